#include "state/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cs {
namespace {

TEST(RoundToEvenTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float value;
    int expected;
  };
  const Case cases[] = {
      {0.5f, 0},                // half below one goes down to even 0
      {1.5f, 2},                // and up to 2
      {2.5f, 2},                // the classic: not 3
      {3.5f, 4},                //
      {-0.5f, 0},               // negatives mirror
      {-1.5f, -2},              //
      {-2.5f, -2},              //
      {2.4999998f, 2},          // the float just below a half rounds down
      {2.5000002f, 3},          // the float just above rounds up
      {0.1f * 25.0f, 2},        // the float product is exactly 2.5; in double it would be above
      {16777216.0f, 16777216},  // whole floats beyond 2^24 stay as they are
      {-7.0f, -7},              //
      {1e10f, std::numeric_limits<int>::max()},   // saturates
      {-1e10f, std::numeric_limits<int>::min()},  //
      {std::nanf(""), 0},                         // no number, no count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundToEven(c.value), c.expected);
  }
}

TEST(NumberFormatTest, EachFormatShowsItsDigits) {
  struct Case {
    double value;
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      // "n0": grouped thousands, no decimals
      {0, "n0", "0"},
      {999, "n0", "999"},
      {1000, "n0", "1,000"},
      {1234567, "n0", "1,234,567"},
      {-1234567, "n0", "-1,234,567"},
      {2147483647, "n0", "2,147,483,647"},
      {1234.5, "n0", "1,234"},  // exact half to even
      {1235.5, "n0", "1,236"},  //
      {-0.4, "n0", "0"},        // rounds to zero: no sign
      // "n2": grouped, two decimals
      {1234.5, "n2", "1,234.50"},
      {0, "n2", "0.00"},
      {0.125, "n2", "0.12"},  // an exact binary half at the second decimal goes to even
      {0.375, "n2", "0.38"},  //
      {1.005, "n2", "1.00"},  // 1.005 is stored a little below, so it rounds down
      {-1234567.891, "n2", "-1,234,567.89"},
      {-0.001, "n2", "0.00"},              //
      {999999.999, "n2", "1,000,000.00"},  // rounding carries into a new group
      // "f0": no decimals, no grouping
      {1234567, "f0", "1234567"},
      {2.5, "f0", "2"},
      {-3.5, "f0", "-4"},
      {0.4, "f0", "0"},
      // "#": integer digits only, nothing for zero
      {0, "#", ""},
      {0.4, "#", ""},
      {0.5, "#", ""},  // rounds to even 0
      {5, "#", "5"},
      {1234, "#", "1234"},
      {-7, "#", "-7"},
      {2.5, "#", "2"},
      // "00": at least two digits
      {0, "00", "00"},
      {5, "00", "05"},
      {59, "00", "59"},
      {123, "00", "123"},
      {-5, "00", "-05"},
      {8.5, "00", "08"},
      {9.5, "00", "10"},
      // an unknown format shows like "f0"
      {1234.5, "x", "1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
    EXPECT_EQ(formatNumber(c.value, c.format), c.expected);
  }
}

TEST(NumberFormatTest, IntsAndFloatsArriveExactly) {
  // Above 2^24 a float cannot hold every int; the formatter must not go through one.
  EXPECT_EQ(formatNumber(16777217, NumberFormat::N0), "16,777,217");
  // A float shows its own value, not a longer double's.
  EXPECT_EQ(formatNumber(0.1f * 25.0f, NumberFormat::F0), "2");
}

}  // namespace
}  // namespace cs
