// The open world's gift offer on the HUD: the plain and the upgraded gift button (each with the
// video cooldown ring), the box that says what a video gives, and the notice of what it gave.
#include <string>

#include "driving/menu_controller.h"
#include "driving/timed_hide.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/filled_sprite.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_builder.h"
#include "rewards/ask_reward_panel.h"
#include "rewards/rewarded_ad_timer.h"

namespace cs {

namespace {

using A = UiAnchor;
using L = UiLayout;

// Builds one of the two gift buttons. Both calls use the same name-independent layout, so the two
// lie exactly on top of each other and no more than one should be active at a time.
Button& giftButton(UiBuilder& ui, GameObject& hud, MenuController& menu, const char* name,
                   const char* caption, const Color& color) {
  Button& b = ui.button(hud, name, L::centeredAt(A::TopLeft, {105.0f, -40.0f}, {170.0f, 54.0f}), "",
                        UiBuilder::ButtonKind::Quiet);
  // The handler keeps a reference to the menu, so the menu has to outlive the button. The other
  // handlers built here rely on the same rule.
  b.onClick = [&menu](const UiPointerEvent&) { menu.OpenGiftOffer(); };
  GameObject& g = b.gameObject();
  // The ring is made of stacked discs: the track, the radial fill over it, then a smaller disc in
  // the button's own colour that hides the middle. With 32 and 22 across, a rim (32 - 22) / 2 = 5
  // units wide stays visible. The creation order matters, since later siblings cover earlier ones,
  // and a corner radius of half the size is what makes each square round.
  Sprite& back = ui.sprite(g, "RingBack", L::centeredAt(A::Left, {26.0f, 0.0f}, {32.0f, 32.0f}),
                           nullptr, ui.theme().track);
  back.setCornerRadius(16.0f);
  FilledSprite& ring =
      ui.filledSprite(g, "CooldownRing", L::centeredAt(A::Left, {26.0f, 0.0f}, {32.0f, 32.0f}),
                      FilledSprite::Method::Radial360, nullptr, color);
  ring.setCornerRadius(16.0f);
  Sprite& hole = ui.sprite(g, "RingHole", L::centeredAt(A::Left, {26.0f, 0.0f}, {22.0f, 22.0f}),
                           nullptr, ui.theme().buttonQuiet);
  hole.setCornerRadius(11.0f);
  Sprite& box = ui.sprite(g, "GiftBox", L::centeredAt(A::Left, {26.0f, 0.0f}, {12.0f, 10.0f}),
                          nullptr, color);
  box.setCornerRadius(3.0f);
  ui.label(g, "Caption", L::centeredAt(A::Left, {105.0f, 0.0f}, {120.0f, 30.0f}), caption, 19.0f,
           FontWeight::Bold)
      .setColor(color);
  // The timer sits on the button's own object and is given both the button and the fill sprite, so
  // each gift button carries its own cooldown display.
  auto& cooldown = g.addComponent<RewardedAdTimer>();
  cooldown.button = &b;
  cooldown.sprite = &ring;
  return b;
}

// Adds one centred line of bold text, y units from the parent's top, where negative goes down. The
// label is returned so that callers can keep its object.
Label& line(UiBuilder& ui, GameObject& parent, const char* name, float y, const char* text,
            const Color& color) {
  Label& l = ui.label(parent, name, L::centeredAt(A::Top, {0.0f, y}, {400.0f, 30.0f}), text, 24.0f,
                      FontWeight::Bold);
  l.setColor(color);
  return l;
}

void buildAskBox(UiBuilder& ui, GameObject& root, MenuController& menu) {
  Panel& box =
      ui.panel(root, "GiftOffer", L::centeredAt(A::Center, {0.0f, 40.0f}, {440.0f, 230.0f}));
  GameObject& b = box.gameObject();
  ui.label(b, "Title", L::centeredAt(A::Top, {0.0f, -32.0f}, {400.0f, 34.0f}), "FREE GIFT", 30.0f,
           FontWeight::Bold)
      .setColor(ui.theme().accent);
  ui.label(b, "Hint", L::centeredAt(A::Top, {0.0f, -64.0f}, {400.0f, 22.0f}),
           "Watch a short video to get", 17.0f);
  auto& ask = b.addComponent<AskRewardPanel>();
  ask.obj1 = &line(ui, b, "Plain", -100.0f, "1 DIAMOND", ui.theme().diamond).gameObject();
  // The group fills the box, so its lines measure from the same top edge as the plain line, and
  // switching this one object shows or hides both bonus lines.
  Widget& bonus = ui.group(b, "Bonus", L::fill());
  ask.obj2 = &bonus.gameObject();
  ask.obj2_1 = &line(ui, bonus.gameObject(), "Diamonds", -96.0f, "5 DIAMONDS", ui.theme().diamond)
                    .gameObject();
  ask.obj2_2 =
      &line(ui, bonus.gameObject(), "Cash", -124.0f, "1,000 CASH", ui.theme().cash).gameObject();
  Button& watch = ui.button(b, "WatchButton",
                            L::centeredAt(A::Bottom, {-90.0f, 40.0f}, {160.0f, 50.0f}), "WATCH");
  watch.onClick = [&menu](const UiPointerEvent&) { menu.AskRewarded(); };
  Button& close =
      ui.button(b, "CloseButton", L::centeredAt(A::Bottom, {90.0f, 40.0f}, {160.0f, 50.0f}),
                "NO THANKS", UiBuilder::ButtonKind::Quiet);
  close.onClick = [&menu](const UiPointerEvent&) { menu.CloseGiftOffer(); };
  b.setActive(false);
  menu.giftAskParent = &b;
}

void buildSuccess(UiBuilder& ui, GameObject& root, MenuController& menu) {
  Widget& notice =
      ui.group(root, "GiftSuccess", L::centeredAt(A::Center, {0.0f, 120.0f}, {400.0f, 90.0f}));
  GameObject& n = notice.gameObject();
  auto& success = n.addComponent<RewardSuccess>();
  // The normal and the diamond line share the height -10 because they are alternatives; the cash
  // line has its own place below at -42.
  success.objNormal = &line(ui, n, "Normal", -10.0f, "+1 DIAMOND", ui.theme().diamond).gameObject();
  success.objDiamond =
      &line(ui, n, "Diamonds", -10.0f, "+5 DIAMONDS", ui.theme().diamond).gameObject();
  success.objCash = &line(ui, n, "Cash", -42.0f, "+1,000 CASH", ui.theme().cash).gameObject();
  // Each child is used as a label without a null check, so anything added to the notice before
  // this loop must carry a Label.
  for (GameObject* l : n.children()) l->getComponent<Label>()->style().outlineWidth = 2.0f;
  n.addComponent<TimedHide>().seconds = 2.5f;
  n.setActive(false);
  menu.giftSuccessParent = &n;
}

}  // namespace

// The buttons hang under the HUD group and disappear with it, while the box and the notice hang
// under the root and do not depend on it. The upgraded button starts hidden because it occupies
// the plain one's place.
void buildGiftOffer(UiBuilder& ui, GameObject& root, GameObject& hud, MenuController& menu) {
  menu.gift1 = &giftButton(ui, hud, menu, "GiftButton", "GIFT", ui.theme().diamond).gameObject();
  menu.gift2 =
      &giftButton(ui, hud, menu, "BigGiftButton", "BIG GIFT", ui.theme().cash).gameObject();
  menu.gift2->setActive(false);
  buildAskBox(ui, root, menu);
  buildSuccess(ui, root, menu);
}

}  // namespace cs
