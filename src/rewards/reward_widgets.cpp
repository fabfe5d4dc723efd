/*
 * Supplies the small building blocks that the reward screens share: currency icons, wallet pills,
 * modal panels and the reward popup. The larger pieces are made from the smaller ones, with
 * walletPill and popup using the icons and popup standing on modalPanel. Sizes are derived from
 * the given layout, so one icon serves at several scales. The functions keep no state; the caller
 * gets references to the parts it has to update or wire up.
 */
#include "rewards/reward_widgets.h"

#include "platform/ui/ui_images.h"
#include "platform/ui/ui_tweens.h"

namespace cs {

namespace RewardWidgets {

Widget& cashIcon(UiBuilder& b, GameObject& parent, std::string name, const UiLayout& layout) {
  Sprite& coin = b.sprite(parent, std::move(name), layout, makeCircleImage(96), b.theme().cash);
  coin.setRaycastTarget(false);
  Label& sign = b.label(coin.gameObject(), "Sign", UiLayout::fill(), "$", layout.size.y * 0.62f,
                        FontWeight::Bold);
  sign.setColor({0.05f, 0.25f, 0.05f, 1.0f});
  return coin;
}

Widget& diamondIcon(UiBuilder& b, GameObject& parent, std::string name, const UiLayout& layout) {
  Widget& holder = b.group(parent, std::move(name), layout);
  const float side = layout.size.y * 0.62f;
  Sprite& gem = b.sprite(holder.gameObject(), "Gem",
                         UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {side, side}), nullptr,
                         b.theme().diamond);
  gem.setCornerRadius(side * 0.12f);
  gem.setRaycastTarget(false);
  gem.transform().setLocalEulerAngles({0, 0, 45});
  Sprite& shine = b.sprite(gem.gameObject(), "Shine",
                           UiLayout::centeredAt(UiAnchor::Center, {-side * 0.15f, side * 0.15f},
                                                {side * 0.35f, side * 0.35f}),
                           nullptr, {1, 1, 1, 0.55f});
  shine.setCornerRadius(side * 0.06f);
  shine.setRaycastTarget(false);
  return holder;
}

// Returns the amount label, which shows "0" until the caller sets it. In a pill of 230 by 50 the
// icon is 36 wide and covers 8 to 44, and the label gets 230 - 36 - 34 = 160, covering 52 to 212.
// The 34 is the left margin of 8, a gap of 8 and the right margin of 18.
Label& walletPill(UiBuilder& b, GameObject& parent, std::string name, const UiLayout& layout,
                  bool diamonds) {
  Panel& pill = b.panel(parent, std::move(name), layout);
  pill.style().cornerRadius = layout.size.y * 0.5f;
  const float icon = layout.size.y - 14.0f;
  const UiLayout at = UiLayout::at(UiAnchor::Left, {8, 0}, {icon, icon});
  if (diamonds)
    diamondIcon(b, pill.gameObject(), "Icon", at);
  else
    cashIcon(b, pill.gameObject(), "Icon", at);
  return b.label(
      pill.gameObject(), "Amount",
      UiLayout::at(UiAnchor::Right, {-18, 0}, {layout.size.x - icon - 34, layout.size.y}), "0",
      layout.size.y * 0.5f, FontWeight::Bold, Label::HAlign::Right);
}

// Returns the card and not the holder. To show or hide the whole modal with its scrim, use the
// card's parent, as popup does. An empty title leaves out both the heading and its stripe.
Panel& modalPanel(UiBuilder& b, GameObject& parent, std::string name, Vec2 size,
                  const std::string& title) {
  Widget& holder = b.group(parent, name, UiLayout::fill());
  b.scrim(holder.gameObject(), "Scrim");
  Panel& panel =
      b.panel(holder.gameObject(), "Panel", UiLayout::centeredAt(UiAnchor::Center, {0, 0}, size));
  panel.style().cornerRadius = b.theme().panelRadius * 1.5f;
  if (!title.empty()) {
    b.label(panel.gameObject(), "Title", UiLayout::at(UiAnchor::Top, {0, -18}, {size.x - 40, 46}),
            title, b.theme().headingSize, FontWeight::Bold);
    b.sprite(panel.gameObject(), "TitleStripe", UiLayout::at(UiAnchor::Top, {0, -68}, {70, 5}),
             nullptr, b.theme().accent)
        .setCornerRadius(2.5f);
  }
  // Panels pop in: scale from 0.85 with a quick ease whenever they are shown.
  auto& pop = holder.gameObject().addComponent<ScaleTween>();
  // A card of 520 by 330 thus opens at about 478 by 304.
  pop.from = {0.92f, 0.92f, 1.0f};
  pop.to = {1.0f, 1.0f, 1.0f};
  pop.duration = 0.18f;
  pop.playOnEnable = true;
  return panel;
}

// The cash and diamond icons share one spot and both start active, so whoever fills in the popup
// must leave just the fitting one shown. The OK button has no handler yet; the host adds it.
Popup popup(UiBuilder& b, GameObject& parent, std::string name) {
  Popup p;
  Panel& panel = modalPanel(b, parent, std::move(name), {520, 330}, "REWARD");
  p.root = panel.gameObject().parent();
  GameObject& card = panel.gameObject();
  Sprite& glow = b.sprite(card, "Glow", UiLayout::centeredAt(UiAnchor::Center, {0, 10}, {420, 260}),
                          makeGlowImage(128), fade(b.theme().accent, 0.25f));
  glow.setRaycastTarget(false);
  p.cash = &cashIcon(b, card, "Cash", UiLayout::centeredAt(UiAnchor::Center, {0, 40}, {80, 80}))
                .gameObject();
  p.diamond =
      &diamondIcon(b, card, "Diamond", UiLayout::centeredAt(UiAnchor::Center, {0, 40}, {80, 80}))
           .gameObject();
  p.text = &b.label(card, "Text", UiLayout::centeredAt(UiAnchor::Center, {0, -30}, {480, 50}), "",
                    34.0f, FontWeight::Bold);
  // Keeps a long reward text within its 480 wide box.
  p.text->style().shrinkToFit = true;
  p.ok = &b.button(card, "OK", UiLayout::at(UiAnchor::Bottom, {0, 24}, {200, 56}), "OK");
  p.root->setActive(false);
  return p;
}

}  // namespace RewardWidgets

}  // namespace cs
