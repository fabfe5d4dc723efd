/*
 * Covers the prize wheel from its number helpers to the finished spin. The helpers are tested
 * alone; the wheel is built in a scene and either drawn from many times for its statistics or spun
 * once and followed frame by frame. A spin fixes and grants its prize at the click, and the halo
 * then only has to arrive at the slot already chosen. The tests therefore check the save straight
 * after the click and the display after the stop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"
#include "rewards/prize_wheel_view.h"
#include "rewards/random_tool_methods.h"
#include "rewards/rotary_table_panel.h"
#include "rewards_world.h"

namespace cs {
namespace {

TEST(RandomToolMethods, BaseNumberIsTenToTheMostDecimals) {
  struct Case {
    std::vector<double> p;
    int64_t base;
  };
  // The entry with the most decimals decides: 0.125 has three, so the base is 1000 even though 0.5
  // needs only one.
  const Case cases[] = {
      {{0.05, 0.06, 0.18, 0.15, 0.15, 0.15, 0.18, 0.08}, 100},
      {{0.5, 0.25, 0.125, 0.125}, 1000},
      {{1.0, 2.0}, 0},  // no fractional part
      {{}, 0},
      {{0.1, 0.9}, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(RandomToolMethods::GetBaseNumber(c.p), c.base);
}

TEST(RandomToolMethods, RandomNumbersStayInTheirHalfOpenRange) {
  Random random(3);
  for (int i = 0; i < 2000; ++i) {
    const int64_t n = RandomToolMethods::GetRandomNumber(&random, 1, 101);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 101);
  }
  // Equal bounds leave an empty half-open range; the lower bound itself is returned.
  EXPECT_EQ(RandomToolMethods::GetRandomNumber(&random, 5, 5), 5);
  // Both bounds lie above 32 bits, so a result cut to an int would fall outside the range.
  const int64_t big =
      RandomToolMethods::GetRandomNumber(&random, int64_t{1} << 33, int64_t{1} << 35);
  EXPECT_GE(big, int64_t{1} << 33);
  EXPECT_LT(big, int64_t{1} << 35);
  // Without a generator the function must still deliver a number in range.
  const int64_t any = RandomToolMethods::GetRandomNumber(nullptr, 10, 20);
  EXPECT_GE(any, 10);
  EXPECT_LT(any, 20);
}

class PrizeWheel : public test::RewardsWorld {
 protected:
  void SetUp() override {
    RewardsWorld::SetUp();
    open([this](UiBuilder& b, GameObject& canvas) {
      m_wheel = &buildPrizeWheel(b, canvas, {}, {});
    });
  }
  // Set by the build step in SetUp; the engine owns the component.
  RotaryTablePanel* m_wheel = nullptr;
};

// 100,000 draws on the seeded source against the table's weights: a chi-square test at a level
// a correct draw fails about once in a million runs (14 degrees of freedom would be far looser).
TEST_F(PrizeWheel, DrawsFollowTheTableWeights) {
  Random random(2024);
  m_wheel->random = &random;
  constexpr int kDraws = 100000;
  std::array<int, 8> counts{};
  // The checked access makes an index outside the eight slots fail the test instead of writing
  // past the array.
  for (int i = 0; i < kDraws; ++i) ++counts.at(m_wheel->RandomPrizeIndex());
  double chi2 = 0.0;
  for (int s = 0; s < 8; ++s) {
    const double expected = RotaryTablePanel::prizeTable()[s].probability * kDraws;
    chi2 += (counts[s] - expected) * (counts[s] - expected) / expected;
  }
  // Eight counts that must add up to the fixed number of draws leave seven free.
  EXPECT_LT(chi2, 35.0) << "7 degrees of freedom";
  // The band is 500 either side of 5000, the count a weight of 0.05 gives in 100,000 draws.
  EXPECT_GT(counts[0], 4500);
  EXPECT_LT(counts[0], 5500);
}

TEST_F(PrizeWheel, ThePrizeIsGrantedAtTheDrawAndTheHaloStopsOnItAfterTheSlowingRun) {
  m_wheel->OnClickDrawFun();
  const int slot = m_wheel->rewardIndex;
  const auto& prize = RotaryTablePanel::prizeTable()[slot];
  EXPECT_EQ(m_store.getInt("Cash"), prize.cash) << "granted before the halo moves";
  EXPECT_EQ(m_store.getInt("Diamond"), prize.diamonds);
  // carID is a C string, and its first character tells whether the drawn prize includes a car.
  if (prize.carID[0]) {
    EXPECT_EQ(m_store.getInt(prize.carID), 1);
    EXPECT_EQ(m_store.getInt(std::string(prize.carID) + "Test"), 1) << "a trial car";
    EXPECT_EQ(m_store.getString("CurrentCarID"), "") << "the current car stays";
  }
  const double started = m_engine->time().time();
  double stopped = -1;
  // Twelve simulated seconds bound the wait. The latest stop allowed below is 4.2 + 8 * 0.6 = 9.0
  // s, one full round at the slowest step after the slowing run.
  for (int i = 0; i < 30 * 12 && stopped < 0; ++i) {
    frame();
    if (m_wheel->drawEnd) stopped = m_engine->time().time();
  }
  ASSERT_GT(stopped, 0) << "the halo stops";
  EXPECT_GE(stopped - started, 4.2 - 0.05) << "the whole slowing sequence runs first";
  EXPECT_LE(stopped - started, 4.2 + 8 * 0.6 + 0.1)
      << "then the first arrival on the prize ends it";
  EXPECT_EQ(m_wheel->haloIndex, slot);
  EXPECT_TRUE(m_wheel->effect->activeSelf());
  EXPECT_EQ(m_wheel->text->text(), prize.text);
  EXPECT_NEAR(m_wheel->rewardTime, 0.6f, 1e-4);
}

TEST_F(PrizeWheel, ASecondSpinDuringASpinIsIgnored) {
  m_wheel->OnClickDrawFun();
  runSeconds(1.0f);
  const int cash = m_store.getInt("Cash"), diamonds = m_store.getInt("Diamond");
  const int slot = m_wheel->rewardIndex;
  // The direct call goes round the disabled button, so the method itself must refuse. One second
  // is well inside the 4.2 that a spin lasts at least.
  m_wheel->OnClickDrawFun();
  EXPECT_EQ(m_store.getInt("Cash"), cash);
  EXPECT_EQ(m_store.getInt("Diamond"), diamonds);
  EXPECT_EQ(m_wheel->rewardIndex, slot);
  EXPECT_FALSE(m_wheel->spinButton->interactable());
  runSeconds(10.0f);
  EXPECT_TRUE(m_wheel->drawEnd);
  EXPECT_TRUE(m_wheel->spinButton->interactable());
}

TEST_F(PrizeWheel, ACarAlreadyOwnedGivesNothingButStillShowsThePopup) {
  m_store.setInt("050", 1);
  m_wheel->UnlockCar("050");
  // A missing "Test" key shows that a car the player owns is not turned into a trial car.
  EXPECT_FALSE(m_store.hasKey("050Test"));
  m_wheel->UnlockCar("090");
  EXPECT_EQ(m_store.getInt("090"), 1);
  EXPECT_EQ(m_store.getInt("090Test"), 1);
  m_wheel->ShowPrize("Congratulations on getting a new car", "car");
  EXPECT_FALSE(m_wheel->cash->activeSelf());
  EXPECT_FALSE(m_wheel->diamond->activeSelf());
}

}  // namespace
}  // namespace cs
