/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit group and cutting it
 * into four 6-bit values, or the reverse.
 */
#include "state/base64.h"

#include <array>

namespace cs {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kInvalid = -1;

// Inverts the alphabet at compile time; characters outside it, "=" included, stay kInvalid.
constexpr std::array<int, 256> makeDecodeTable() {
  std::array<int, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}

constexpr std::array<int, 256> kDecode = makeDecodeTable();

}  // namespace

std::string encodeBase64(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    // Missing bytes count as zero. The single byte 0x4D gives 0x4D0000, whose first two values are
    // 19 and 16, so the text is "TQ==".
    const uint32_t group = (uint32_t{bytes[i]} << 16) |
                           (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (left > 2 ? uint32_t{bytes[i + 2]} : 0);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  // Reading the second-last character is in range because non-empty text has at least four here.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const size_t sextets = last ? 4 - padding : 4;
    uint32_t group = 0;
    for (size_t j = 0; j < 4; ++j) {
      int value = 0;
      // Only the padding places counted above skip the table, so a stray "=" as in "T===" is
      // rejected at its second character.
      if (j < sextets) {
        value = kDecode[static_cast<uint8_t>(text[i + j])];
        if (value == kInvalid) return std::nullopt;
      }
      group = (group << 6) | static_cast<uint32_t>(value);
    }
    bytes.push_back(static_cast<uint8_t>(group >> 16));
    // Two sextets carry one byte, three carry two, four carry three; leftover low bits are dropped
    // unchecked.
    if (sextets > 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
    if (sextets > 3) bytes.push_back(static_cast<uint8_t>(group));
  }
  return bytes;
}

}  // namespace cs
