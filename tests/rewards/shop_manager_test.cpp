/*
 * Exercises the market in its two modes: mode 1 exchanges diamonds for cash behind a confirmation,
 * and mode 2 deals gift cards. The exchange is followed through question, answer and repeated
 * answer. Gifts are checked by passing a roll straight to the grant, which makes the random table
 * testable band by band, and then through the cards themselves. The scene name matters too,
 * because on the loading screen a card is paid for with a video and elsewhere it turns at once.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "rewards/market_panel.h"
#include "rewards/shop_manager.h"
#include "rewards_world.h"

namespace cs {
namespace {

class Market : public test::RewardsWorld {
 protected:
  ShopManager& openMarket(int mode, const char* scene = "Panel") {
    ShopManager* shop = nullptr;
    // The build step may write to the local pointer because open loads the scene before it
    // returns.
    open([&](UiBuilder& b, GameObject& canvas) { shop = &OpenMarket(b, canvas, mode); }, scene);
    frame();
    return *shop;
  }
};

TEST_F(Market, TheExchangeTakesTheDiamondsReadWhenTheConfirmationOpened) {
  m_store.setInt("Diamond", 25);
  m_store.setInt("Cash", 100);
  ShopManager& shop = openMarket(1);
  EXPECT_EQ(shop.cashLabel->text(), "100");
  shop.AskConfirmation();
  EXPECT_EQ(shop.confirmationLabel->text(),
            "Are you sure you wish to get 10,000 Cash in exchange for 20 Diamonds?");
  EXPECT_FALSE(shop.allButtons[0]->interactable()) << "the market waits for the answer";
  // A change between question and answer tells the two readings apart: 25 - 20 leaves 5, while 40
  // - 20 would leave 20.
  m_store.setInt("Diamond", 40);  // diamonds won elsewhere while the box was open
  shop.Confirm();
  EXPECT_EQ(m_store.getInt("Cash"), 10100);
  EXPECT_EQ(m_store.getInt("Diamond"), 5) << "25 read at the question, minus 20";
  EXPECT_TRUE(shop.allButtons[0]->interactable());
  EXPECT_EQ(shop.cashLabel->text(), "10,100");
  // No question is open any more, so this second answer must change nothing.
  shop.Confirm();
  EXPECT_EQ(m_store.getInt("Cash"), 10100) << "a confirmation pays once";
}

TEST_F(Market, TooFewDiamondsOnlySaySo) {
  // One diamond below the price of 20.
  m_store.setInt("Diamond", 19);
  ShopManager& shop = openMarket(1);
  shop.AskConfirmation();
  EXPECT_TRUE(shop.notEnoughDiamondParent->activeSelf());
  EXPECT_FALSE(shop.confirmationParent->activeSelf());
  // The confirmation never opened, so answering it anyway must leave both balances alone.
  shop.Confirm();
  EXPECT_EQ(m_store.getInt("Diamond"), 19);
  EXPECT_EQ(m_store.getInt("Cash"), 0);
  shop.CloseNotEnoughDiamonds();
  EXPECT_FALSE(shop.notEnoughDiamondParent->activeSelf());
  EXPECT_TRUE(shop.allButtons[0]->interactable());
}

// Each band of the gift table at its edges.
TEST_F(Market, GiftBandsPayWhatTheTableSays) {
  struct Case {
    int roll, cash, diamonds;
    const char* label;
  };
  // Rows come in pairs, the first and last roll of a band: 1 to 18 pays one diamond, 19 to 35 pays
  // 1,000 cash, and so on up to 92. Higher rolls give cars and are tested below.
  const Case cases[] = {
      {1, 0, 1, "1"},         {18, 0, 1, "1"},          {19, 1000, 0, "1,000"},
      {35, 1000, 0, "1,000"}, {36, 0, 2, "2"},          {52, 0, 2, "2"},
      {53, 5000, 0, "5,000"}, {67, 5000, 0, "5,000"},   {68, 0, 5, "5"},
      {75, 0, 5, "5"},        {76, 10000, 0, "10,000"}, {82, 10000, 0, "10,000"},
      {83, 0, 12, "12"},      {88, 0, 12, "12"},        {89, 0, 15, "15"},
      {90, 0, 15, "15"},      {91, 15000, 0, "15,000"}, {92, 15000, 0, "15,000"},
  };
  ShopManager& shop = openMarket(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    // The contents are replaced but the object stays the same, so the manager attached to it in
    // SetUp keeps working.
    m_store = {};
    // The grant writes to whichever card's widgets are current. No card is turned here, so the
    // first card's are selected by hand.
    shop.giftCashLabel = shop.giftCashLabels[0];
    shop.giftDiamondLabel = shop.giftDiamondLabels[0];
    shop.giftCashParent = shop.giftCashParents[0];
    shop.giftDiamondParent = shop.giftDiamondParents[0];
    shop.giftCarParent = shop.giftCars[0];
    shop.grantGift(c.roll);
    EXPECT_EQ(m_store.getInt("Cash"), c.cash);
    EXPECT_EQ(m_store.getInt("Diamond"), c.diamonds);
    Label* shownLabel = (c.cash ? shop.giftCashLabel : shop.giftDiamondLabel).get();
    EXPECT_EQ(shownLabel->text(), c.label);
    // The same widgets serve all the rows, so a grant has to hide the other kind as well as show
    // its own.
    EXPECT_EQ(shop.giftCashParent->activeSelf(), c.cash > 0);
    EXPECT_EQ(shop.giftDiamondParent->activeSelf(), c.diamonds > 0);
  }
}

TEST_F(Market, ACarGiftIsTheFirstUnownedCarOfTheListAsATrialCar) {
  ShopManager& shop = openMarket(2);
  shop.giftCarParent = shop.giftCars[1];
  shop.giftDiamondParent = shop.giftDiamondParents[1];
  shop.giftDiamondLabel = shop.giftDiamondLabels[1];
  // With "010" owned, the next car in the list is "040".
  m_store.setInt("010", 1);
  // 93 is the first roll past the cash and diamond bands.
  shop.grantGift(93);
  EXPECT_EQ(m_store.getInt("040"), 1);
  EXPECT_EQ(m_store.getInt("040Test"), 1);
  EXPECT_TRUE(m_store.hasKey("040CurrentRimID"));
  EXPECT_TRUE(shop.giftCarParent->activeSelf());
  // The gift holds one child per car, and only the one named after the won car may show.
  for (GameObject* child : shop.giftCarParent->children())
    EXPECT_EQ(child->activeSelf(), child->name() == "040") << child->name();

  for (const char* car : ShopManager::giftCars_list()) m_store.setInt(car, 1);
  const int diamonds = m_store.getInt("Diamond");
  shop.grantGift(100);
  EXPECT_EQ(m_store.getInt("Diamond"), diamonds + 20) << "every car owned: 20 diamonds";
}

TEST_F(Market, OnTheLoadingScreenACardCostsAVideoAndContinueShowsAfterFiveSeconds) {
  ShopManager& shop = openMarket(2, "SceneLoader");
  EXPECT_TRUE(shop.giftParent->activeSelf());
  EXPECT_TRUE(shop.giftCloseBtn->activeSelf());
  EXPECT_FALSE(shop.Obj[0]->activeSelf());
  EXPECT_EQ(m_video.enteredScenarios.back(), "loadingScreen");
  m_engine->time().setTimeScale(0.0f);  // a paused game still counts the delay
  shop.Card2();
  EXPECT_EQ(shop.cardsTurned(), 0) << "no card before the video";
  m_video.closeVideo();
  // The delay is five seconds, and with the time scale at 0 only unscaled time can let it run out.
  runSeconds(5.2f);
  EXPECT_TRUE(shop.continueGiftButton->activeSelf()) << "continue shows even without a card";
  EXPECT_EQ(shop.cardsTurned(), 0);

  // The video closed early did not use up the deal, so another card can still be tried.
  shop.Card1();
  m_video.finishVideo();
  EXPECT_EQ(shop.cardsTurned(), 1);
  // One event for two videos: the one closed early is not counted.
  EXPECT_EQ(m_analytics.count("loading_rv"), 1);
  EXPECT_FALSE(shop.cardButtons[0]->activeSelf());
  shop.ContinueEndButton();
  EXPECT_FALSE(TheManager::marketParent->activeSelf())
      << "continue in loading-gift mode closes the market";
}

TEST_F(Market, ElsewhereACardTurnsAtOnce) {
  ShopManager& shop = openMarket(2);
  // The gift is random, so cash, diamonds and car flags are added up: whichever kind is won raises
  // the sum. In a fresh save a car gift would be "010", the first in the list.
  const int before = m_store.getInt("Cash") + m_store.getInt("Diamond") + m_store.getInt("040");
  shop.Card3();
  EXPECT_EQ(shop.cardsTurned(), 1);
  EXPECT_TRUE(m_video.shownPlacements.empty());
  const int after = m_store.getInt("Cash") + m_store.getInt("Diamond") + m_store.getInt("010") +
                    m_store.getInt("040");
  EXPECT_GT(after, before) << "something was won";
  shop.Card1();
  EXPECT_EQ(shop.cardsTurned(), 1) << "one card per deal";
}

}  // namespace
}  // namespace cs
