/*
 * Turns one JSON value at a time into a typed field, testing its type before asking the library to
 * convert it. Each reader writes `out` only after the whole value has passed, and otherwise
 * answers with the expected kind as text. `mistyped` then puts the field's name around that text,
 * so a reader never learns which field it serves.
 */
#include "cars/json_fields.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace cs::json_fields {
namespace {

using Json = nlohmann::json;

// The value is examined as a double, where 1e39 is still finite though too large for a float; the
// magnitude test turns it away.
bool isFiniteFloat(const Json& value) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

}  // namespace

std::string read(const Json& value, std::string& out) {
  if (!value.is_string()) return "a string";
  out = value.get<std::string>();
  return {};
}

std::string read(const Json& value, int32_t& out) {
  constexpr const char* kExpected = "a whole number in the 32-bit range";
  // True for unsigned values too, but false for 2.0, which the library parses as floating point.
  if (!value.is_number_integer()) return kExpected;
  // Unsigned values are compared as uint64_t, because one above the int64_t maximum would turn
  // negative if read as signed.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return kExpected;
    out = static_cast<int32_t>(number);
    return {};
  }
  const auto number = value.get<int64_t>();
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
    return kExpected;
  out = static_cast<int32_t>(number);
  return {};
}

std::string read(const Json& value, bool& out) {
  if (!value.is_boolean()) return "true or false";
  out = value.get<bool>();
  return {};
}

std::string read(const Json& value, float& out) {
  if (!isFiniteFloat(value)) return "a number";
  out = value.get<float>();
  return {};
}

std::string read(const Json& value, Color& out) {
  constexpr const char* kExpected = "a colour [r, g, b, a] of four numbers";
  if (!value.is_array() || value.size() != 4) return kExpected;
  for (const auto& channel : value)
    if (!isFiniteFloat(channel)) return kExpected;
  out = Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
              value[3].get<float>());
  return {};
}

std::string read(const Json& value, std::vector<float>& out) {
  constexpr const char* kExpected = "an array of numbers";
  if (!value.is_array()) return kExpected;
  // Numbers gather in a local vector so that a bad item halfway leaves `out` untouched.
  std::vector<float> numbers;
  numbers.reserve(value.size());
  for (const auto& item : value) {
    if (!isFiniteFloat(item)) return kExpected;
    numbers.push_back(item.get<float>());
  }
  out = std::move(numbers);
  return {};
}

std::string mistyped(const std::string& field, const std::string& expected) {
  return "field \"" + field + "\" must be " + expected;
}

std::string missing(const std::string& field) {
  return "field \"" + field + "\" is missing";
}

std::string outOfRange(const std::string& field, double value, double lo, double hi) {
  // NaN fails both comparisons and is therefore reported as out of range.
  if (value >= lo && value <= hi) return {};
  // Whole numbers as they are written; others with a 32-bit float's digits.
  const auto text = [](double v) {
    std::ostringstream out;
    // The 1e15 bound keeps the cast within long long: 3e38 is whole as well, but is printed as
    // 3e+38.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
      out << static_cast<long long>(v);
    else
      out << std::setprecision(7) << v;
    return out.str();
  };
  return "field \"" + field + "\" must lie in " + text(lo) + ".." + text(hi) + ", not " +
         text(value);
}

}  // namespace cs::json_fields
