/*
 * Turns numbers into label text and rounds floats to int. The text path formats the magnitude
 * first, then groups, pads or blanks the digits, and puts the sign on last, so the digit helpers
 * never meet a "-". The overload taking a format name only picks the enum value and forwards.
 */
#include "state/number_format.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace cs {
namespace {

// Digits of |value| with `decimals` places, rounded by the C library's conversion, which rounds
// the exact binary value and sends exact halves to even.
std::string fixedDigits(double magnitude, int decimals) {
  // Room for the largest double: 309 integer digits, a point, two decimals and the terminator.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
  return buffer;
}

std::string groupThousands(const std::string& digits) {
  const size_t point = digits.find('.');
  const size_t integerLength = point == std::string::npos ? digits.size() : point;
  std::string grouped;
  grouped.reserve(digits.size() + integerLength / 3);
  for (size_t i = 0; i < integerLength; ++i) {
    // A comma goes in where the digits still to come are a multiple of three: "1234567" gets one
    // before index 1 (six left) and index 4 (three left).
    if (i > 0 && (integerLength - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  // Copies the point and the decimals; without a point this appends nothing.
  grouped.append(digits, integerLength);
  return grouped;
}

bool allZero(const std::string& digits) {
  return digits.find_first_not_of("0.") == std::string::npos;
}

}  // namespace

int roundToEven(float value) {
  if (std::isnan(value)) return 0;
  const float lower = std::floor(value);
  // Exact in float: below 2^24 the fraction is representable, above it every float is whole.
  const float fraction = value - lower;
  float rounded = lower;
  // For -2.5, `lower` is -3 and odd, so it moves up to -2; for -3.5, `lower` is -4 and even, so it
  // stays.
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) rounded += 1.0f;
  // Converting an out-of-range float to int is undefined, hence the limits first. The upper test
  // includes 2^31, which does not fit; the lower one leaves out -2^31, which does.
  if (rounded >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (rounded < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

std::string formatNumber(double value, NumberFormat format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

  const int decimals = format == NumberFormat::N2 ? 2 : 0;
  std::string digits = fixedDigits(std::fabs(value), decimals);
  // Judged on the rounded digits, not on `value`, so -0.4 without decimals counts as zero and
  // loses its sign.
  const bool zero = allZero(digits);
  switch (format) {
    case NumberFormat::N0:
    case NumberFormat::N2:
      digits = groupThousands(digits);
      break;
    case NumberFormat::F0:
      break;
    case NumberFormat::Digits:
      if (zero) return {};
      break;
    case NumberFormat::TwoDigits:
      if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
      break;
  }
  return value < 0 && !zero ? "-" + digits : digits;
}

std::string formatNumber(double value, std::string_view format) {
  if (format == "n0" || format == "N0") return formatNumber(value, NumberFormat::N0);
  if (format == "n2" || format == "N2") return formatNumber(value, NumberFormat::N2);
  if (format == "#") return formatNumber(value, NumberFormat::Digits);
  if (format == "00") return formatNumber(value, NumberFormat::TwoDigits);
  return formatNumber(value, NumberFormat::F0);
}

}  // namespace cs
