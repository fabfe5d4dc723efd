#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

/// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /"), padded with "=" to a multiple of four
/// characters.
std::string encodeBase64(std::span<const uint8_t> bytes);

/// Decodes padded standard Base64. Text whose length is not a multiple of four, with characters
/// outside the alphabet, or with "=" anywhere but the last one or two places gives no bytes.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

}  // namespace cs
