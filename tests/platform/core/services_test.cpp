/*
 * Checks services that run without an Engine: seeded random numbers, calendar arithmetic, the
 * typed asset store and the Euler/quaternion conversions. Each test builds its own objects, so
 * none depends on another having run.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/clock.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"

namespace cs {
namespace {

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const uint32_t x = a.nextU32();
    EXPECT_EQ(x, b.nextU32());
    differs |= x != c.nextU32();
  }
  EXPECT_TRUE(differs);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The upper end is left out: 3 to 7 can give 3, 4, 5 and 6, which is why 4 distinct values are
    // expected below. The float range may reach its maximum.
    const int v = a.range(3, 7);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
    seen.insert(v);
    const float f = a.range(-2.0f, 5.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 5.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its minimum";
}

TEST(Clock, DatesRoundTripAcrossMonthsYearsAndLeapDays) {
  const DateTime dates[] = {{1970, 1, 1, 0, 0, 0},
                            {2024, 2, 29, 23, 59, 59},
                            {2026, 12, 31, 12, 0, 0},
                            {2000, 3, 1, 6, 30, 0}};
  for (const auto& d : dates) {
    SCOPED_TRACE(d.isoDate());
    EXPECT_EQ(DateTime::fromTotalSeconds(d.totalSeconds()), d);
  }
  FakeClock clock({2026, 12, 31, 23, 0, 0});
  clock.advanceSeconds(3600);
  EXPECT_EQ(clock.now().isoDate(), "2027-01-01");
  EXPECT_EQ(DateTime({2027, 1, 1}).dayNumber() - DateTime({2026, 12, 31}).dayNumber(), 1);
}

TEST(Resources, FolderLoadsAreSortedByPathAndTyped) {
  Resources res;
  res.put<int>("Cars/b", std::make_shared<int>(2));
  res.put<int>("Cars/a", std::make_shared<int>(1));
  // Begins with the same letters as the folder but lies outside it, so the load must pass it over.
  // With the float left out too, a, b and c remain.
  res.put<int>("Carsx/c", std::make_shared<int>(9));
  res.put<float>("Cars/f", std::make_shared<float>(1.5f));
  int made = 0;
  res.provide<int>("Cars/c", [&] {
    ++made;
    return std::make_shared<int>(3);
  });
  auto all = res.loadAll<int>("Cars");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, "Cars/a");
  EXPECT_EQ(*all[2].second, 3);
  EXPECT_EQ(res.load<float>("Cars/a"), nullptr) << "a path holding another type reads as absent";
  EXPECT_EQ(res.load<int>("Cars/zzz"), nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(res.unloadUnused(), 0) << "still held by the caller";
  all.clear();
  // Of the five assets just the provided one is freed, because its factory can make it again.
  // Those stored with put stay, though the store alone holds them.
  EXPECT_EQ(res.unloadUnused(), 1);
  EXPECT_EQ(*res.load<int>("Cars/c"), 3);
  EXPECT_EQ(made, 2) << "freed factory assets are made again";
}

TEST(Math, EulerDegreesRoundTrip) {
  const Vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {350, 90.5f, 5}, {45, 270, 180}};
  for (const auto& a : angles) {
    const Quat q = quatFromEulerDegrees(a);
    const Quat back = quatFromEulerDegrees(eulerDegreesFromQuat(q));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1. The
    // angles are not compared, since 350 degrees may come back as -10.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
  // Yaw 90 turns forward (+Z) to +X.
  const Vec3 f = quatFromEulerDegrees({0, 90, 0}) * Vec3(0, 0, 1);
  EXPECT_NEAR(f.x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace cs
