#pragma once

#include <string>
#include <string_view>

namespace cs {

/// Rounds to the nearest integer, exact halves to the even neighbour (2.5 gives 2, 3.5 gives 4,
/// -2.5 gives -2). The argument is a 32-bit float: callers compute their products in float first,
/// so the same value rounds the same way everywhere. NaN gives 0; values beyond the int range
/// saturate to its ends.
int roundToEven(float value);

/// The number formats of the game's labels.
enum class NumberFormat {
  N0,         ///< "n0": grouped thousands, no decimals: "1,234,567"
  N2,         ///< "n2": grouped thousands, two decimals: "1,234.50"
  F0,         ///< "f0": no decimals, no grouping: "1234567"
  Digits,     ///< "#": the integer digits only, and nothing at all for zero: "1234", ""
  TwoDigits,  ///< "00": at least two digits, zero padded: "05", "123"
};

/// Formats `value` in `format`. Rounding to the shown digits takes exact halves of the binary
/// value to the even neighbour, as `roundToEven` does. Negative numbers keep their "-"; a value
/// that rounds to zero shows without a sign ("0", "0.00", "00", and "" for "#").
/// NaN and infinities show as "NaN", "Infinity" and "-Infinity". `value` is double so that every
/// int and every float arrives exactly.
std::string formatNumber(double value, NumberFormat format);

/// The same, with the format named as the labels name it ("n0", "n2", "f0", "#", "00"). An
/// unknown format name falls back to "f0".
std::string formatNumber(double value, std::string_view format);

}  // namespace cs
