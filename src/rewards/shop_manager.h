#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Button;
class GameObject;
class Label;
class Widget;

/// The market panel: the wallet, the diamond-to-cash exchange and the gift-card game (three
/// face-down cards, one turned for a random gift of cash, diamonds or a trial car). Its mode is
/// `AdsControl::marketType`: 1 market, 2 loading gift (where a turn costs a watched video when
/// the running scene is "SceneLoader"). Every gift and the exchange are one save transaction.
class ShopManager : public Component {
 public:
  static constexpr int kCardCount = 3;
  /// Seconds before the continue button shows after a card is turned (real time: the market may
  /// have paused the game).
  static constexpr float kContinueDelaySeconds = 5.0f;

  std::array<Ref<GameObject>, 3> Obj;  ///< two market-mode objects, then the loading-gift one
  Ref<GameObject> giftCloseBtn;
  Ref<GameObject> loadingBg;
  std::array<Ref<GameObject>, 3> loadingADicon;
  int currentCash = 0;
  int currentDiamond = 0;
  Ref<GameObject> notEnoughDiamondParent;
  Ref<GameObject> notEnoughDiamondPivot;
  Ref<GameObject> confirmationParent;
  Ref<Label> confirmationLabel;
  int requiredDiamond = 20;  ///< diamonds one exchange takes
  int cashToBuy = 10000;     ///< cash one exchange gives
  std::vector<Ref<Button>> allButtons;
  Ref<Label> cashLabel;
  Ref<Label> diamondLabel;
  Ref<GameObject> giftParent;
  Ref<GameObject> giftTitleParent;
  Ref<GameObject> giftBackgroundPivot;
  Ref<GameObject> giftCardsParent;
  std::array<Ref<GameObject>, kCardCount> cards;
  std::array<Ref<GameObject>, kCardCount> cardButtons;
  std::array<Ref<Widget>, kCardCount> cardGiftSides;
  std::array<Ref<GameObject>, kCardCount> giftCars;  ///< one child per car, named by car id
  std::array<Ref<GameObject>, kCardCount> giftCashParents;
  std::array<Ref<GameObject>, kCardCount> giftDiamondParents;
  std::array<Ref<Label>, kCardCount> giftCashLabels;
  std::array<Ref<Label>, kCardCount> giftDiamondLabels;
  Ref<GameObject> giftCarParent;
  Ref<GameObject> giftCashParent;
  Ref<GameObject> giftDiamondParent;
  Ref<Label> giftCashLabel;
  Ref<Label> giftDiamondLabel;
  Ref<GameObject> continueGiftButton;
  Ref<GameObject> selectedCardGlow;
  Ref<GameObject> cardScaleParent;
  Ref<GameObject> scaleParentStartCard;

  /// The gift car list, in the order a car gift picks from.
  static const std::array<const char*, 19>& giftCars_list();

  // Exchange.
  void AskConfirmation();
  /// Pays the exchange: cash + `cashToBuy`, and the diamonds read when the confirmation opened
  /// minus `requiredDiamond`. Only while the confirmation is open.
  void Confirm();
  void CloseConfirmation();
  void CloseNotEnoughDiamonds();
  // Gift cards.
  void Card1() { turnCard(0); }
  void Card2() { turnCard(1); }
  void Card3() { turnCard(2); }
  void ContinueEndButton();
  void SkipLoadReward();
  void SetWalletValues();
  void ShowRandomGiftPanel();
  void SetActiveAllButtons(bool enabled);
  /// Draws a gift (1..100 on the engine's random source) and grants it.
  void RandomGift();
  /// Grants the gift of the table's band `roll` (1..100); the displays of the card just turned
  /// show it. A car gift is the first unowned car of the list, as a trial car.
  void grantGift(int roll);
  /// Hides the market (the close button in market mode).
  void CloseMarket();

  bool confirmationOpen() const { return m_confirmOpen; }
  int cardsTurned() const { return m_turned; }

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void turnCard(int k);
  void revealCard(int k);
  Routine continueAfterDelay();
  bool m_confirmOpen = false;
  int m_turned = 0;
  bool m_revealed = false;
};

}  // namespace cs
