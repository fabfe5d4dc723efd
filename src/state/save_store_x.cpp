/*
 * Packs colours and string arrays into text values for the save store and reads them back. Each
 * block's first byte is a kind tag, which the readers check before they use the rest. Readers
 * treat stored text as possibly damaged: they test decoding, size and tag in that order and return
 * an empty result instead of a partial one. Writers build the whole value first and store it with
 * a single call.
 */
#include "state/save_store_x.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "state/base64.h"

namespace cs {
namespace {

constexpr size_t kFloatBytes = 4;
constexpr size_t kMaxStringLength = 255;

void logCorrupt(std::string_view key) {
  Log::error("Corrupt preference file for " + std::string(key));
}

void putFloat(uint8_t* out, float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  // Little-endian whatever the machine: the saves must read the same everywhere.
  for (size_t i = 0; i < kFloatBytes; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

/// True the first time this run that `key` is read holding `value` (a damaged value is told
/// once, however often the car is repainted from it).
bool firstReport(std::string_view key, const std::string& value) {
  // Lives for the whole run and is keyed by key and value together, so a key that later holds a
  // different damaged value is reported again.
  static std::set<std::string> reported;
  return reported.insert(std::string(key) + '\n' + value).second;
}

float getFloat(const uint8_t* in) {
  uint32_t bits = 0;
  // The byte is widened to unsigned 32 bits before the shift; as a plain int, a high byte moved up
  // by 24 could reach the sign bit.
  for (size_t i = 0; i < kFloatBytes; ++i) bits |= uint32_t{in[i]} << (8 * i);
  return std::bit_cast<float>(bits);
}

}  // namespace

bool SaveStoreX::SetColor(SaveStore& store, std::string_view key, const Color& color) {
  // One tag byte and four floats make 17 bytes, with the channels at offsets 1, 5, 9 and 13.
  std::array<uint8_t, 1 + 4 * kFloatBytes> block{};
  block[0] = static_cast<uint8_t>(ArrayKind::Float);
  const float channels[] = {color.r, color.g, color.b, color.a};
  for (size_t i = 0; i < 4; ++i) putFloat(&block[1 + i * kFloatBytes], channels[i]);
  store.setString(key, encodeBase64(block));
  return true;
}

Color SaveStoreX::GetColor(const SaveStore& store, std::string_view key) {
  return ReadColor(store, key).value_or(Color::clear());
}

std::optional<Color> SaveStoreX::ReadColor(const SaveStore& store, std::string_view key,
                                           Report report) {
  if (!store.hasKey(key)) return Color::clear();
  const std::string text = store.getString(key);
  const auto block = decodeBase64(text);
  // A lambda, so that a value is recorded as reported only when an error is about to be logged.
  // `EveryRead` skips the record altogether.
  const auto log = [&] { return report == Report::EveryRead || firstReport(key, text); };
  // The empty test must precede `size() - 1`, which would wrap round on an empty block. A 17-byte
  // block passes with 16 bytes of floats; 18 bytes fail.
  if (!block || block->empty() || (block->size() - 1) % kFloatBytes != 0) {
    if (log()) logCorrupt(key);
    return std::nullopt;
  }
  if ((*block)[0] != static_cast<uint8_t>(ArrayKind::Float)) {
    if (log()) Log::error(std::string(key) + " is not a Float array");
    return std::nullopt;
  }
  // A float array of another length is readable, but not a colour.
  if ((block->size() - 1) / kFloatBytes < 4) return std::nullopt;
  const uint8_t* floats = block->data() + 1;
  // Takes the first four floats after the tag; further ones are ignored.
  return Color{getFloat(floats), getFloat(floats + 4), getFloat(floats + 8), getFloat(floats + 12)};
}

bool SaveStoreX::SetStringArray(SaveStore& store, std::string_view key,
                                const std::vector<std::optional<std::string>>& entries) {
  std::vector<uint8_t> block;
  block.reserve(entries.size() + 1);
  block.push_back(static_cast<uint8_t>(ArrayKind::String));
  std::string joined;
  for (const auto& entry : entries) {
    // Returning from inside the loop leaves whatever the key already held, because the store is
    // written only after every entry has passed.
    if (!entry) {
      Log::error("Can't save null entries in the string array when setting " + std::string(key));
      return false;
    }
    if (entry->size() > kMaxStringLength) {
      Log::error("Strings cannot be longer than 255 characters when setting " + std::string(key));
      return false;
    }
    // The length has to fit one byte, which the limit of 255 above ensures.
    block.push_back(static_cast<uint8_t>(entry->size()));
    joined += *entry;
  }
  // For "ab" and "c" the block is {3, 2, 1}, stored as "AwIB|abc". An empty list stores "Aw==|".
  store.setString(key, encodeBase64(block) + "|" + joined);
  return true;
}

std::vector<std::string> SaveStoreX::GetStringArray(const SaveStore& store, std::string_view key) {
  if (!store.hasKey(key)) return {};
  const std::string value = store.getString(key);
  // Base64 has no "|", so the first one is the separator even when the strings contain bars
  // themselves.
  const size_t bar = value.find('|');
  // The shortest block, the tag alone, is four Base64 characters.
  if (bar == std::string::npos || bar < 4) {
    logCorrupt(key);
    return {};
  }
  const auto block = decodeBase64(std::string_view(value).substr(0, bar));
  if (!block || block->empty()) {
    logCorrupt(key);
    return {};
  }
  if ((*block)[0] != static_cast<uint8_t>(ArrayKind::String)) {
    Log::error(std::string(key) + " is not a string array");
    return {};
  }
  std::vector<std::string> strings;
  strings.reserve(block->size() - 1);
  size_t next = bar + 1;
  for (size_t i = 1; i < block->size(); ++i) {
    const size_t length = (*block)[i];
    // `next` never passes the end of `value`, so the subtraction cannot wrap. A length that
    // reaches beyond the text discards the strings already read.
    if (value.size() - next < length) {
      logCorrupt(key);
      return {};
    }
    strings.push_back(value.substr(next, length));
    next += length;
  }
  return strings;
}

}  // namespace cs
