#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace cs::json_fields {

/// Readers for the typed fields of the car data files. Each stores the value and returns an
/// empty string, or returns what the value should have been ("a whole number in the 32-bit
/// range") and leaves `out` as it was, so a caller can name the field and the expected kind in
/// one message.
std::string read(const nlohmann::json& value, std::string& out);
std::string read(const nlohmann::json& value, int32_t& out);
std::string read(const nlohmann::json& value, bool& out);
/// Any finite number that fits a 32-bit float (whole numbers too).
std::string read(const nlohmann::json& value, float& out);
/// [r, g, b, a], four numbers.
std::string read(const nlohmann::json& value, Color& out);
/// An array of numbers.
std::string read(const nlohmann::json& value, std::vector<float>& out);

/// "field \"name\" must be <expected>", the common wording of a mistyped field.
std::string mistyped(const std::string& field, const std::string& expected);
/// "field \"name\" is missing".
std::string missing(const std::string& field);
/// "" when `value` lies in lo..hi, else "field \"name\" must lie in lo..hi, not value".
std::string outOfRange(const std::string& field, double value, double lo, double hi);

}  // namespace cs::json_fields
