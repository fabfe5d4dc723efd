/*
 * Drives a market panel that trades diamonds for cash and deals a three-card gift round, with the
 * save store as the source of every balance. onEnable() picks the market or the loading-gift
 * layout. An exchange goes from AskConfirmation() to Confirm(), which relies on the diamond count
 * read by the first. A gift round goes from ShowRandomGiftPanel() through turnCard() and
 * revealCard() to grantGift(), and m_revealed limits it to one card until the panel is shown
 * again.
 */
#include "rewards/shop_manager.h"

#include "cars/assembly/car_assembly.h"
#include "cars/stock_car_properties.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "rewards/ads_control.h"
#include "state/ad_placements.h"
#include "state/number_format.h"
#include "state/scene_names.h"
#include "state/the_manager.h"

namespace cs {

namespace {
// Accepts an unset reference and skips objects already in the wanted state, so callers can list
// optional objects without checks.
void show(const Ref<GameObject>& o, bool active) {
  if (o && o->activeSelf() != active) o->setActive(active);
}
std::string n0(int value) {
  return formatNumber(value, NumberFormat::N0);
}
}  // namespace

void ShopManager::awake() {
  TheManager::shopManager = this;
  registerOperation("AskConfirmation", [this] { AskConfirmation(); });
  registerOperation("Confirm", [this] { Confirm(); });
  registerOperation("CloseConfirmation", [this] { CloseConfirmation(); });
  registerOperation("CloseNotEnoughDiamonds", [this] { CloseNotEnoughDiamonds(); });
  registerOperation("Card1", [this] { Card1(); });
  registerOperation("Card2", [this] { Card2(); });
  registerOperation("Card3", [this] { Card3(); });
  registerOperation("ContinueEndButton", [this] { ContinueEndButton(); });
  registerOperation("SkipLoadReward", [this] { SkipLoadReward(); });
}

void ShopManager::onDestroy() {
  // Clears the shared pointer only while it still names this panel; a newer panel may have
  // registered itself before the old one is destroyed.
  if (TheManager::shopManager.get() == this) TheManager::shopManager.reset();
}

void ShopManager::onEnable() {
  SetWalletValues();
  AdsControl* ads = AdsControl::instance();
  // With no AdsControl the panel acts as the market, so ads cannot be null in the mode 2 branch. A
  // mode other than 1 or 2 refreshes the wallet and leaves the layout alone.
  const int mode = ads ? ads->marketType : 1;
  if (mode == 2) {
    show(loadingBg, true);
    show(giftCloseBtn, true);
    for (auto& icon : loadingADicon) show(icon, true);
    show(Obj[2], true);
    show(Obj[0], false);
    show(Obj[1], false);
    ShowRandomGiftPanel();
    ads->EnterAdScene(2, AdPlacement::kLoadingScreen);
  } else if (mode == 1) {
    show(loadingBg, false);
    show(giftCloseBtn, false);
    for (auto& icon : loadingADicon) show(icon, false);
    show(Obj[2], false);
    show(Obj[0], true);
    show(Obj[1], true);
  }
}

void ShopManager::SetWalletValues() {
  const SaveStore& s = TheManager::store();
  const std::string& p = TheManager::currentPlayerName;
  if (cashLabel) cashLabel->setText(n0(s.getInt(p + "Cash")));
  if (diamondLabel) diamondLabel->setText(n0(s.getInt(p + "Diamond")));
}

void ShopManager::SetActiveAllButtons(bool enabled) {
  for (auto& b : allButtons)
    if (b) b->setInteractable(enabled);
}

// --- Exchange ------------------------------------------------------------------------------------

void ShopManager::AskConfirmation() {
  // Kept in the member because Confirm() subtracts from this reading. Having exactly
  // requiredDiamond is enough: with the default of 20, a balance of 20 opens the confirmation and
  // 19 the refusal.
  currentDiamond = TheManager::store().getInt(TheManager::currentPlayerName + "Diamond");
  if (currentDiamond < requiredDiamond) {
    show(notEnoughDiamondParent, true);
    if (notEnoughDiamondParent) TheManager::AlphaTweener(*notEnoughDiamondParent);
    if (notEnoughDiamondPivot) TheManager::ScaleTweener(*notEnoughDiamondPivot);
  } else {
    if (confirmationLabel)
      confirmationLabel->setText("Are you sure you wish to get " + n0(cashToBuy) +
                                 " Cash in exchange for " + n0(requiredDiamond) + " Diamonds?");
    if (confirmationParent) TheManager::AlphaTweener(*confirmationParent);
    show(confirmationParent, true);
    m_confirmOpen = true;
  }
  // Both dialogs block the buttons behind them, so each way of closing one has to call
  // SetActiveAllButtons(true).
  SetActiveAllButtons(false);
}

void ShopManager::Confirm() {
  // Only the open confirmation pays: without it the diamonds read would be stale or none.
  if (!m_confirmOpen) return;
  m_confirmOpen = false;
  SaveStore& s = TheManager::store();
  const std::string& p = TheManager::currentPlayerName;
  currentCash = s.getInt(p + "Cash");
  // Both balances change in one transaction, so neither side of the trade is saved alone. With the
  // default prices, 3000 cash and 25 diamonds become 13000 cash and 5 diamonds.
  SaveTransaction t(s);
  s.setInt(p + "Cash", currentCash + cashToBuy);
  s.setInt(p + "Diamond", currentDiamond - requiredDiamond);
  t.commit();
  show(confirmationParent, false);
  SetActiveAllButtons(true);
  SetWalletValues();
}

void ShopManager::CloseConfirmation() {
  m_confirmOpen = false;
  SetActiveAllButtons(true);
  show(confirmationParent, false);
}

void ShopManager::CloseNotEnoughDiamonds() {
  SetActiveAllButtons(true);
  show(notEnoughDiamondParent, false);
}

void ShopManager::CloseMarket() {
  if (TheManager::marketParent)
    TheManager::marketParent->setActive(false);
  else
    gameObject().setActive(false);
}

// --- Gift cards ----------------------------------------------------------------------------------

void ShopManager::ShowRandomGiftPanel() {
  // Opens a new round: without this reset, revealCard() would return at once after the first
  // round.
  m_revealed = false;
  show(continueGiftButton, false);
  show(giftParent, true);
  if (giftTitleParent) TheManager::PositionTweener(*giftTitleParent);
  if (giftBackgroundPivot) TheManager::ScaleTweener(*giftBackgroundPivot);
  if (giftCardsParent) TheManager::AlphaTweener(*giftCardsParent);
  for (auto& b : cardButtons) show(b, true);
  static constexpr float kScales[kCardCount] = {1.0f, 1.1f, 1.0f};
  static constexpr float kX[kCardCount] = {-260.0f, 0.0f, 260.0f};
  // Puts back what the last reveal animated: scale, position, rotation and opacity. The gift sides
  // go transparent so the cards lie face down again.
  for (int i = 0; i < kCardCount; ++i) {
    if (!cards[i]) continue;
    cards[i]->transform().setLocalScale({kScales[i], kScales[i], 1.0f});
    cards[i]->transform().setLocalPosition({kX[i], -61.0f, -44.0f});
    cards[i]->transform().setLocalEulerAngles({0, 0, 0});
    if (auto* w = cards[i]->getComponent<Widget>()) w->setAlpha(1.0f);
    if (cardGiftSides[i]) cardGiftSides[i]->setAlpha(0.0f);
  }
  if (giftCardsParent) giftCardsParent->transform().setLocalScale({0.8f, 0.8f, 1.0f});
  show(selectedCardGlow, false);
  if (scaleParentStartCard) TheManager::ScaleTweener(*scaleParentStartCard);
}

void ShopManager::turnCard(int k) {
  if (engine().scenes().activeScene() == SceneName::kSceneLoader) {
    // The callback may run after the panel is gone, so it holds a Ref and tests it instead of
    // capturing this. An unwatched video reveals nothing and leaves m_revealed false, so a card
    // can still be turned.
    Ref<ShopManager> self(this);
    if (AdsControl* ads = AdsControl::instance())
      ads->ShowVideoAd(AdPlacement::kLoadingScreen, [self, k](bool watched) {
        if (!watched || !self) return;
        if (AdsControl* a = AdsControl::instance()) a->SendEvent_analytics("loading_rv");
        self->revealCard(k);
      });
  } else {
    revealCard(k);
  }
  // Starts at once, without waiting for the video or the reveal, so the player gets a way to
  // continue even when no card was turned.
  startRoutine(continueAfterDelay());
}

Routine ShopManager::continueAfterDelay() {
  float waited = 0.0f;
  while (waited < kContinueDelaySeconds) {
    co_await next_frame();
    waited += engine().time().unscaledDelta();
  }
  show(continueGiftButton, true);
}

void ShopManager::revealCard(int k) {
  // The range test has to come before the arrays are indexed with k, and m_revealed makes a second
  // card in the same round do nothing.
  if (m_revealed || k < 0 || k >= kCardCount) return;
  m_revealed = true;
  ++m_turned;
  if (cards[k]) {
    TheManager::PositionTweener(*cards[k]);
    TheManager::RotationTweener(*cards[k]);
  }
  for (int i = 0; i < kCardCount; ++i) {
    if (i == k || !cards[i]) continue;
    TheManager::ScaleTweener(*cards[i]);
    TheManager::AlphaTweener(*cards[i]);
  }
  for (auto& b : cardButtons) show(b, false);
  show(loadingADicon[k], false);
  if (cardGiftSides[k]) {
    cardGiftSides[k]->setAlpha(1.0f);
    TheManager::AlphaTweener(cardGiftSides[k]->gameObject());
  }
  // Points the shared displays at the turned card. This must happen before RandomGift(), because
  // grantGift() writes the result through these members.
  giftCashLabel = giftCashLabels[k];
  giftDiamondLabel = giftDiamondLabels[k];
  giftCashParent = giftCashParents[k];
  giftDiamondParent = giftDiamondParents[k];
  giftCarParent = giftCars[k];
  if (giftCardsParent) TheManager::ScaleTweener(*giftCardsParent);
  RandomGift();
  if (selectedCardGlow && cards[k]) {
    GameObject& card = *cards[k];
    selectedCardGlow->setParent(&card, false);
    // The glow goes behind the card: its other parts are laid over it again, in their order.
    std::vector<GameObject*> parts;
    // The children are copied to a separate list first, since setParent() below changes the list
    // being walked.
    for (GameObject* part : card.children())
      if (part != selectedCardGlow.get()) parts.push_back(part);
    for (GameObject* part : parts) {
      part->setParent(nullptr, false);
      part->setParent(&card, false);
    }
    selectedCardGlow->transform().setLocalPosition({0, 0, 0});
    TheManager::AlphaTweener(*selectedCardGlow);
    show(selectedCardGlow, true);
    selectedCardGlow->transform().setLocalScale({1, 1, 1});
  }
  if (cardScaleParent) TheManager::ScaleTweener(*cardScaleParent);
}

// Each id serves as the save key, as part of the prefab path and as the name of the child to show,
// so the three must agree. The order decides which unowned car is given first.
const std::array<const char*, 19>& ShopManager::giftCars_list() {
  static const std::array<const char*, 19> kCars = {"010", "040", "050", "080", "090", "095", "100",
                                                    "110", "120", "125", "130", "140", "150", "155",
                                                    "160", "170", "190", "195", "200"};
  return kCars;
}

void ShopManager::RandomGift() {
  grantGift(engine().random().range(1, 101));
}

void ShopManager::grantGift(int r) {
  show(giftCashParent, false);
  show(giftDiamondParent, false);
  show(giftCarParent, false);
  SaveStore& s = TheManager::store();
  const std::string& p = TheManager::currentPlayerName;
  // Adds the amount to the current player's balance and shows it on the turned card. The wallet
  // labels stay as they are until ContinueEndButton() refreshes them.
  auto money = [&](bool diamonds, int amount) {
    const std::string key = p + (diamonds ? "Diamond" : "Cash");
    s.setInt(key, s.getInt(key) + amount);
    show(diamonds ? giftDiamondParent : giftCashParent, true);
    if (Label* l = (diamonds ? giftDiamondLabel : giftCashLabel).get()) l->setText(n0(amount));
  };
  struct Band {
    int upTo;
    bool diamonds;
    int amount;
  };
  // upTo is inclusive and must rise from band to band, since the first match wins. A roll of 60 is
  // above 52 but not above 67, so it gives 5000 cash, a 15 in 100 chance. Rolls 93 to 100 pass
  // every band and go on to the cars.
  static constexpr Band kBands[] = {{18, true, 1},     {35, false, 1000}, {52, true, 2},
                                    {67, false, 5000}, {75, true, 5},     {82, false, 10000},
                                    {88, true, 12},    {90, true, 15},    {92, false, 15000}};
  for (const Band& band : kBands)
    if (r <= band.upTo) return money(band.diamonds, band.amount);

  for (const char* car : giftCars_list()) {
    // Trial cars count as owned here, because a car gift writes 1 under the same key.
    if (s.getInt(car) != 0) continue;
    const auto record =
        engine().resources().load<StockCarProperties>(std::string("CarPrefabs/") + car + "_Car");
    // A listed car the game does not carry is passed over for the next one.
    if (!record) continue;
    show(giftCarParent, true);
    // The ownership, the car's settings and the trial flag are saved together, and the current car
    // values are read again only after the commit.
    SaveTransaction t(s);
    s.setInt(car, 1);
    AdsControl::SetCarPrefs(*record);
    s.setInt(std::string(car) + "Test", 1);
    t.commit();
    CarAssembly::GetCurrentCarValues(engine().resources(), true);
    if (giftCarParent)
      for (GameObject* child : giftCarParent->children()) child->setActive(child->name() == car);
    return;
  }
  // Reached when no listed car is both unowned and loadable, so a car roll still pays something:
  // 20 diamonds.
  money(true, 20);
}

// Ends the gift round. In market mode the panel stays open with its buttons working again; in
// loading-gift mode it closes as well.
void ShopManager::ContinueEndButton() {
  show(giftParent, false);
  SetActiveAllButtons(true);
  SetWalletValues();
  AdsControl* ads = AdsControl::instance();
  if (ads && ads->marketType == 2) SkipLoadReward();
}

void ShopManager::SkipLoadReward() {
  show(giftParent, false);
  if (TheManager::marketParent)
    TheManager::marketParent->setActive(false);
  else
    gameObject().setActive(false);
}

}  // namespace cs
