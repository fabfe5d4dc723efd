/*
 * Assembles the market's widget tree in code and hands the pieces to a ShopManager, which owns the
 * behaviour: the buttons do nothing but call its methods. OpenMarket is the way in; it builds the
 * tree on first use, records the mode in AdsControl and then shows the market, which wakes the
 * controller. The tree holds the exchange panel, two message boxes and the gift-card panel as
 * siblings under one root. Animations are prepared here as disabled tweens, so this code fixes
 * their start and end values but starts none of them.
 */
#include "rewards/market_panel.h"

#include <string>

#include "platform/ui/alpha_tween.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/rotation_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/ui_images.h"
#include "rewards/ads_control.h"
#include "rewards/car_icon.h"
#include "rewards/reward_widgets.h"
#include "rewards/shop_manager.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {

namespace {

using Kind = UiBuilder::ButtonKind;
// Cards are 220 wide and 260 apart, which leaves 40 between neighbours. Raising kCardCount without
// adding a position here still compiles, and the new card lands at 0 on top of the middle one.
constexpr float kCardX[ShopManager::kCardCount] = {-260.0f, 0.0f, 260.0f};

// The lambda keeps a Ref and tests it at each click, so a button does nothing when the reference
// is empty.
void bind(Button& button, Ref<ShopManager> shop, void (ShopManager::*action)()) {
  button.onClick = [shop, action](const UiPointerEvent&) {
    if (shop) (shop.get()->*action)();
  };
}

// Adds the tween switched off, so that building or showing the object does not play it. The caller
// still has to set the start and end values.
template <class T>
T& tween(GameObject& o, float duration) {
  T& t = o.addComponent<T>();
  t.duration = duration;
  t.setEnabled(false);
  return t;
}

// A confirmation-style box over the market; returns its holder (hidden).
GameObject& box(UiBuilder& b, GameObject& parent, const char* name, const char* title, Label*& text,
                GameObject*& pivot) {
  Panel& panel = RewardWidgets::modalPanel(b, parent, name, {600, 300}, title);
  text = &b.label(panel.gameObject(), "Text",
                  UiLayout::centeredAt(UiAnchor::Center, {0, 6}, {540, 90}), "", 24.0f);
  text->style().wrap = true;
  // The panel's parent serves as the holder, so modalPanel must return a panel that has one. The
  // fade goes on the holder and covers the whole box, while the scaling goes on the panel alone.
  GameObject& holder = *panel.gameObject().parent();
  auto& fade = tween<AlphaTween>(holder, 0.2f);
  fade.from = 0.0f;
  fade.to = 1.0f;
  auto& pop = tween<ScaleTween>(panel.gameObject(), 0.25f);
  pop.from = {0.85f, 0.85f, 1.0f};
  pop.to = {1.0f, 1.0f, 1.0f};
  // Callers put their buttons on the pivot, so these grow together with the panel.
  pivot = &panel.gameObject();
  holder.setActive(false);
  return holder;
}

// Builds card k, counted from 0 but named from 1, in layers: the back, the gift face over it, a
// clear button over both and the badge on top. Every piece is stored in the controller's arrays
// under the same k, so all those arrays must keep the same order.
void buildCard(UiBuilder& b, ShopManager& shop, GameObject& cardsParent, int k) {
  const UiTheme& t = b.theme();
  const std::string n = std::to_string(k + 1);
  Widget& card = b.group(cardsParent, "Card" + n,
                         UiLayout::centeredAt(UiAnchor::Center, {kCardX[k], -61}, {220, 300}));
  GameObject& c = card.gameObject();
  uint8_t top[4] = {255, 120, 40, 255}, bottom[4] = {150, 30, 10, 255};
  Sprite& back =
      b.sprite(c, "Back", UiLayout::fill(), makeGradientImage(4, 128, top, bottom), Color::white());
  back.setRaycastTarget(false);
  b.sprite(c, "BackInset", UiLayout::fill(12, 12, 12, 12), nullptr, {1, 1, 1, 0.12f})
      .setCornerRadius(12);
  b.label(c, "Question", UiLayout::fill(), "?", 120.0f, FontWeight::Bold);

  // Square like the card's back, so none of the back shows round its corners.
  Color faceColor = lighten(t.panelRaised, 0.04f);
  // The theme colour may be translucent, and the revealed face has to hide the back completely.
  faceColor.a = 1.0f;
  Sprite& face = b.sprite(c, "GiftSide", UiLayout::fill(), nullptr, faceColor);
  face.setRaycastTarget(false);
  // The face stays active and is merely transparent; the reveal tween below brings it in by
  // raising its alpha from 0 to 1.
  face.setAlpha(0.0f);
  GameObject& f = face.gameObject();
  // Each card carries all three kinds of gift in the same place, and all are hidden at the end.
  // Showing a gift means filling in its label and activating one display.
  Widget& cashDisplay = b.group(f, "Cash", UiLayout::fill());
  RewardWidgets::cashIcon(b, cashDisplay.gameObject(), "Icon",
                          UiLayout::centeredAt(UiAnchor::Center, {0, 30}, {90, 90}));
  Label& cashText = b.label(cashDisplay.gameObject(), "Amount",
                            UiLayout::centeredAt(UiAnchor::Center, {0, -52}, {200, 40}), "", 34.0f,
                            FontWeight::Bold);
  cashText.setColor(t.cash);
  Widget& diamondDisplay = b.group(f, "Diamond", UiLayout::fill());
  RewardWidgets::diamondIcon(b, diamondDisplay.gameObject(), "Icon",
                             UiLayout::centeredAt(UiAnchor::Center, {0, 30}, {100, 100}));
  Label& diamondText = b.label(diamondDisplay.gameObject(), "Amount",
                               UiLayout::centeredAt(UiAnchor::Center, {0, -52}, {200, 40}), "",
                               34.0f, FontWeight::Bold);
  diamondText.setColor(t.diamond);
  Widget& carDisplay = b.group(f, "Car", UiLayout::fill());
  // The groups of the single cars overlap and are left active; only their common parent is hidden.
  // Before that parent is shown, all but the chosen car must be switched off.
  for (const char* id : ShopManager::giftCars_list()) {
    Widget& one = b.group(carDisplay.gameObject(), id, UiLayout::fill());
    // Derives a steady colour from the id, which must begin with a number because std::stoi throws
    // otherwise. For id 10 the remainder is 3 and hue about 0.43, giving red 0.61, green 0.69 and
    // blue 0.59. Ids that differ by a multiple of 7 share a colour.
    const float hue = static_cast<float>(std::stoi(id) % 7) / 7.0f;
    carIcon(b, one.gameObject(), "Icon",
            UiLayout::centeredAt(UiAnchor::Center, {0, 34}, {170, 100}),
            {0.35f + 0.6f * hue, 0.9f - 0.5f * hue, 0.3f + 0.5f * (1 - hue), 1.0f});
    b.label(one.gameObject(), "Name", UiLayout::centeredAt(UiAnchor::Center, {0, -48}, {200, 34}),
            std::string("CAR ") + id, 28.0f, FontWeight::Bold);
    Label& trial = b.label(one.gameObject(), "Trial",
                           UiLayout::centeredAt(UiAnchor::Center, {0, -82}, {200, 24}),
                           "ONE TRIAL DRIVE", t.captionSize, FontWeight::Bold);
    trial.setColor(t.secondary);
  }
  for (Widget* w : {&cashDisplay, &diamondDisplay, &carDisplay}) w->gameObject().setActive(false);

  // The button covers the whole card to take the tap anywhere on it. With no caption, shadow or
  // fill it leaves the card visible, and just the pressed tint shows.
  Button& button = b.button(c, "Card" + n + "Button", UiLayout::fill(), "", Kind::Quiet);
  button.setColor({0, 0, 0, 0});
  button.style().shadow = false;
  button.style().pressedColor = {1, 1, 1, 0.12f};

  Sprite& adIcon = b.sprite(c, "VideoBadge", UiLayout::at(UiAnchor::TopRight, {-10, -10}, {70, 28}),
                            nullptr, t.secondary);
  adIcon.setCornerRadius(14);
  // The badge lies over the button, so it must let taps through to it.
  adIcon.setRaycastTarget(false);
  b.label(adIcon.gameObject(), "Text", UiLayout::fill(), "VIDEO", t.captionSize - 2,
          FontWeight::Bold)
      .setColor({0.02f, 0.1f, 0.16f, 1.0f});

  // The card has one tween of each type and the face has its own AlphaTween, so a lookup by type
  // on either object is unambiguous.
  auto& lift = tween<PositionTween>(c, 0.35f);
  // The start repeats the x and y of the card's layout above; change them together, or the card
  // jumps when the lift begins. It rises by 20 units.
  lift.from = {kCardX[k], -61, -44};
  lift.to = {kCardX[k], -41, -44};
  auto& wobble = tween<RotationTween>(c, 0.45f);
  wobble.from = {0, 0, -10};
  wobble.to = {0, 0, 0};
  // This tween and the dimming end away from the card's built look, so a card that is used again
  // needs its scale and alpha restored first.
  auto& shrink = tween<ScaleTween>(c, 0.3f);
  shrink.from = {1, 1, 1};
  shrink.to = {0.88f, 0.88f, 1};
  auto& dim = tween<AlphaTween>(c, 0.3f);
  dim.from = 1.0f;
  dim.to = 0.45f;
  auto& reveal = tween<AlphaTween>(f, 0.35f);
  reveal.from = 0.0f;
  reveal.to = 1.0f;

  shop.cards[k] = &c;
  shop.cardButtons[k] = &button.gameObject();
  shop.cardGiftSides[k] = &face;
  shop.giftCars[k] = &carDisplay.gameObject();
  shop.giftCashParents[k] = &cashDisplay.gameObject();
  shop.giftDiamondParents[k] = &diamondDisplay.gameObject();
  shop.giftCashLabels[k] = &cashText;
  shop.giftDiamondLabels[k] = &diamondText;
  shop.loadingADicon[k] = &adIcon.gameObject();
  Ref<ShopManager> self(&shop);
  // The handlers take no argument, so each card needs its own method. Every index above 1 falls
  // through to Card3.
  bind(button, self,
       k == 0   ? &ShopManager::Card1
       : k == 1 ? &ShopManager::Card2
                : &ShopManager::Card3);
}

// Builds the gift-card panel, stores its parts in the controller and leaves it hidden. The cards
// are created on the way, so the controller's card arrays are filled once this returns.
void buildGiftPanel(UiBuilder& b, ShopManager& shop, GameObject& root) {
  const UiTheme& t = b.theme();
  Widget& gift = b.group(root, "Gift", UiLayout::fill());
  GameObject& g = gift.gameObject();
  b.scrim(g, "Scrim");
  Panel& bg =
      b.panel(g, "Background", UiLayout::centeredAt(UiAnchor::Center, {0, -10}, {900, 560}));
  bg.style().cornerRadius = 24.0f;
  auto& bgPop = tween<ScaleTween>(bg.gameObject(), 0.3f);
  bgPop.from = {0.9f, 0.9f, 1};
  bgPop.to = {1, 1, 1};

  Widget& title = b.group(g, "Title", UiLayout::centeredAt(UiAnchor::Center, {0, 215}, {800, 90}));
  b.label(title.gameObject(), "Text", UiLayout::at(UiAnchor::Top, {0, 0}, {800, 50}),
          "PICK A GIFT CARD", t.titleSize - 6, FontWeight::Bold);
  Label& sub = b.label(title.gameObject(), "Sub", UiLayout::at(UiAnchor::Top, {0, -52}, {800, 28}),
                       "Cash, diamonds, or a car to try", 20.0f);
  sub.setColor(t.textMuted);
  auto& drop = tween<PositionTween>(title.gameObject(), 0.35f);
  // The title drops 35 units and ends at the y of 215 given in its layout, so the two values
  // belong together.
  drop.from = {0, 250, 0};
  drop.to = {0, 215, 0};

  // Three nested groups each carry a ScaleTween, because on one object they would overwrite each
  // other's scale. Nested scales multiply: with all three at their start the cards would show at
  // 1.04 * 0.95 * 0.8, about 0.79.
  Widget& scaleParent = b.group(g, "CardScale", UiLayout::fill());
  Widget& startScale = b.group(scaleParent.gameObject(), "StartScale", UiLayout::fill());
  Widget& cards = b.group(startScale.gameObject(), "Cards",
                          UiLayout::centeredAt(UiAnchor::Center, {0, 40}, {900, 420}));
  auto& cardsFade = tween<AlphaTween>(cards.gameObject(), 0.3f);
  cardsFade.from = 0.0f;
  cardsFade.to = 1.0f;
  auto& cardsGrow = tween<ScaleTween>(cards.gameObject(), 0.3f);
  cardsGrow.from = {0.8f, 0.8f, 1};
  cardsGrow.to = {1, 1, 1};
  auto& startPop = tween<ScaleTween>(startScale.gameObject(), 0.3f);
  startPop.from = {0.95f, 0.95f, 1};
  startPop.to = {1, 1, 1};
  auto& endPop = tween<ScaleTween>(scaleParent.gameObject(), 0.25f);
  endPop.from = {1.04f, 1.04f, 1};
  endPop.to = {1, 1, 1};
  for (int k = 0; k < ShopManager::kCardCount; ++k) buildCard(b, shop, cards.gameObject(), k);

  // The glow is 250 by 330, so it reaches 15 past a card on every side. It is built at the centre
  // of the group, not on a card, and has to be moved to the chosen one before it is shown.
  Sprite& glow =
      b.sprite(cards.gameObject(), "SelectedGlow",
               UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {250, 330}), nullptr, {0, 0, 0, 0});
  glow.setRaycastTarget(false);
  Sprite& ring = b.sprite(glow.gameObject(), "Ring", UiLayout::fill(), makeCircleImage(64, 0),
                          fade(t.accent, 0.0f));
  ring.setRaycastTarget(false);
  // The negative margins push the halo 60 beyond the glow on each side, to 370 by 450.
  Sprite& halo = b.sprite(glow.gameObject(), "Halo", UiLayout::fill(-60, -60, -60, -60),
                          makeGlowImage(128), fade(t.accent, 0.5f));
  halo.setRaycastTarget(false);
  auto& glowFade = tween<AlphaTween>(glow.gameObject(), 0.4f);
  glowFade.from = 0.0f;
  glowFade.to = 1.0f;
  glow.gameObject().setActive(false);

  // Starts hidden, unlike the skip button below, which is left active and handed over as
  // giftCloseBtn for the controller to switch.
  Button& cont = b.button(g, "Continue",
                          UiLayout::centeredAt(UiAnchor::Center, {0, -250}, {240, 60}), "CONTINUE");
  cont.gameObject().setActive(false);
  Button& skip =
      b.button(g, "SkipGift", UiLayout::centeredAt(UiAnchor::Center, {410, 235}, {56, 56}), "X",
               Kind::Quiet);

  Ref<ShopManager> self(&shop);
  bind(cont, self, &ShopManager::ContinueEndButton);
  bind(skip, self, &ShopManager::SkipLoadReward);
  shop.giftParent = &g;
  shop.giftTitleParent = &title.gameObject();
  shop.giftBackgroundPivot = &bg.gameObject();
  shop.giftCardsParent = &cards.gameObject();
  shop.continueGiftButton = &cont.gameObject();
  shop.selectedCardGlow = &glow.gameObject();
  shop.cardScaleParent = &scaleParent.gameObject();
  shop.scaleParentStartCard = &startScale.gameObject();
  shop.giftCloseBtn = &skip.gameObject();
  g.setActive(false);
}

}  // namespace

// Builds the whole tree and returns with the market still inactive. The controller is added early
// because the buttons bind to it and the price labels read its fields.
ShopManager& buildMarketPanel(UiBuilder& b, GameObject& parent) {
  const UiTheme& t = b.theme();
  Widget& market = b.group(parent, "Market", UiLayout::fill());
  GameObject& m = market.gameObject();
  // Created inactive so the controller's enable step runs when the market is first opened.
  m.setActive(false);
  ShopManager& shop = m.addComponent<ShopManager>();
  Ref<ShopManager> self(&shop);

  uint8_t top[4] = {20, 26, 40, 255}, bottom[4] = {6, 7, 11, 255};
  Sprite& loadingBg = b.sprite(m, "LoadingBackdrop", UiLayout::fill(),
                               makeGradientImage(4, 256, top, bottom), Color::white());
  b.scrim(m, "Scrim");

  Panel& panel = b.panel(m, "Panel", UiLayout::centeredAt(UiAnchor::Center, {0, -10}, {1000, 560}));
  panel.style().cornerRadius = 24.0f;
  GameObject& p = panel.gameObject();
  Widget& header = b.group(p, "Header", UiLayout::fill());
  b.label(header.gameObject(), "Title", UiLayout::at(UiAnchor::Top, {0, -20}, {600, 50}), "MARKET",
          t.titleSize, FontWeight::Bold);
  b.sprite(header.gameObject(), "TitleStripe", UiLayout::at(UiAnchor::Top, {0, -76}, {70, 5}),
           nullptr, t.accent)
      .setCornerRadius(2.5f);
  // The last argument picks the currency: false for cash, true for diamonds. The cash pill ends at
  // 26 + 184 = 210, which leaves 12 before the diamond pill.
  Label& cash =
      RewardWidgets::walletPill(b, header.gameObject(), "CashPill",
                                UiLayout::at(UiAnchor::TopLeft, {26, -24}, {184, 48}), false);
  Label& diamonds =
      RewardWidgets::walletPill(b, header.gameObject(), "DiamondPill",
                                UiLayout::at(UiAnchor::TopLeft, {222, -24}, {130, 48}), true);
  Button& close =
      b.button(header.gameObject(), "CloseMarket",
               UiLayout::at(UiAnchor::TopRight, {-20, -20}, {56, 56}), "X", Kind::Quiet);
  bind(close, self, &ShopManager::CloseMarket);

  // The exchange.
  Panel& exchange =
      b.panel(p, "Exchange", UiLayout::centeredAt(UiAnchor::Center, {-230, -40}, {420, 340}));
  exchange.setColor(t.panelRaised);
  GameObject& e = exchange.gameObject();
  b.label(e, "Title", UiLayout::at(UiAnchor::Top, {0, -20}, {380, 34}), "DIAMONDS TO CASH", 26.0f,
          FontWeight::Bold);
  RewardWidgets::diamondIcon(b, e, "From",
                             UiLayout::centeredAt(UiAnchor::Center, {-110, 30}, {90, 90}));
  // Both amounts are turned into text once, here; changing requiredDiamond or cashToBuy later does
  // not update the labels.
  b.label(e, "FromAmount", UiLayout::centeredAt(UiAnchor::Center, {-110, -36}, {140, 34}),
          formatNumber(shop.requiredDiamond, NumberFormat::N0), 30.0f, FontWeight::Bold)
      .setColor(t.diamond);
  b.label(e, "Arrow", UiLayout::centeredAt(UiAnchor::Center, {0, 30}, {60, 60}), ">", 48.0f,
          FontWeight::Bold)
      .setColor(t.textMuted);
  RewardWidgets::cashIcon(b, e, "To", UiLayout::centeredAt(UiAnchor::Center, {110, 30}, {84, 84}));
  b.label(e, "ToAmount", UiLayout::centeredAt(UiAnchor::Center, {110, -36}, {160, 34}),
          formatNumber(shop.cashToBuy, NumberFormat::N0), 30.0f, FontWeight::Bold)
      .setColor(t.cash);
  Button& exchangeButton =
      b.button(e, "ExchangeButton", UiLayout::at(UiAnchor::Bottom, {0, 24}, {240, 60}), "EXCHANGE");
  // A click only asks; the exchange itself is bound to the "Yes" button of the confirmation box
  // below.
  bind(exchangeButton, self, &ShopManager::AskConfirmation);

  // How to earn more.
  Panel& tips = b.panel(p, "Earn", UiLayout::centeredAt(UiAnchor::Center, {230, -40}, {420, 340}));
  tips.setColor(t.panelRaised);
  b.label(tips.gameObject(), "Title", UiLayout::at(UiAnchor::Top, {0, -20}, {380, 34}), "EARN MORE",
          26.0f, FontWeight::Bold);
  Label& tipText =
      b.label(tips.gameObject(), "Text", UiLayout::fill(30, 30, 30, 70),
              "Drift and jump for cash bonuses.\n\nSign in every day for seven rewards.\n\n"
              "Spin the prize wheel on the way to free roam.",
              21.0f, FontWeight::Regular, Label::HAlign::Left);
  tipText.style().wrap = true;
  tipText.setColor(t.textMuted);

  // The loading-gift mode's header.
  Widget& giftHeader = b.group(m, "LoadingGiftHeader", UiLayout::band(UiAnchor::Top, 60, -20));
  b.label(giftHeader.gameObject(), "Text", UiLayout::fill(), "A GIFT FOR THE ROAD", t.headingSize,
          FontWeight::Bold);

  // box fills in both pointers before it returns, which is why they can be dereferenced right
  // after the call. The confirmation text stays empty here and its label goes to the controller.
  Label* confirmText = nullptr;
  GameObject* confirmPivot = nullptr;
  GameObject& confirmation = box(b, m, "Confirmation", "EXCHANGE", confirmText, confirmPivot);
  Button& yes = b.button(*confirmPivot, "Yes",
                         UiLayout::at(UiAnchor::BottomRight, {-40, 26}, {200, 58}), "YES");
  Button& no = b.button(*confirmPivot, "No",
                        UiLayout::at(UiAnchor::BottomLeft, {40, 26}, {200, 58}), "NO", Kind::Quiet);
  bind(yes, self, &ShopManager::Confirm);
  bind(no, self, &ShopManager::CloseConfirmation);
  Label* poorText = nullptr;
  GameObject* poorPivot = nullptr;
  GameObject& notEnough =
      box(b, m, "NotEnoughDiamonds", "NOT ENOUGH DIAMONDS", poorText, poorPivot);
  poorText->setText("Collect diamonds in free roam, on the prize wheel or from the daily sign-in.");
  Button& ok = b.button(*poorPivot, "OK", UiLayout::at(UiAnchor::Bottom, {0, 26}, {200, 58}), "OK");
  bind(ok, self, &ShopManager::CloseNotEnoughDiamonds);

  // Added after the other children, so the gift panel lies above the exchange panel and the boxes.
  buildGiftPanel(b, shop, m);

  // Keep this order, since the entries carry no other mark of what they are. The header is a child
  // of the panel and disappears with it, while the gift header is independent.
  shop.Obj = {&panel.gameObject(), &header.gameObject(), &giftHeader.gameObject()};
  shop.loadingBg = &loadingBg.gameObject();
  shop.notEnoughDiamondParent = &notEnough;
  shop.notEnoughDiamondPivot = poorPivot;
  shop.confirmationParent = &confirmation;
  shop.confirmationLabel = confirmText;
  // Holds just the buttons of the main panel; those of the boxes and the gift panel are left out.
  shop.allButtons = {&close, &exchangeButton};
  shop.cashLabel = &cash;
  shop.diamondLabel = &diamonds;
  // Registered last, once the controller's fields are filled; OpenMarket needs both entries to
  // reuse this market.
  TheManager::marketParent = &m;
  TheManager::shopManager = &shop;
  return shop;
}

// Builds a new market if either registered reference is empty. Otherwise it reuses the existing
// one, which stays under its first parent, and ignores `parent`.
ShopManager& OpenMarket(UiBuilder& b, GameObject& parent, int mode) {
  ShopManager* shop = TheManager::shopManager.get();
  if (!shop || !TheManager::marketParent) shop = &buildMarketPanel(b, parent);
  // Must come before the market is activated, because the enable step acts on the mode. Without an
  // AdsControl the requested mode is dropped.
  if (AdsControl* ads = AdsControl::instance()) ads->marketType = mode;
  GameObject& market = *TheManager::marketParent;
  // Shown again from hidden, so the controller's enable step deals with the mode.
  market.setActive(false);
  market.setActive(true);
  return *shop;
}

}  // namespace cs
