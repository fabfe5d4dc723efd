// The change log's entries are the only copy of recent writes until they are folded into the key
// table, so their encoding must give back every value bit for bit, keep its byte layout from
// one version of the game to the next, and refuse anything it did not write.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/save/save_log_codec.h"

namespace cs {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// A change to encode; no value is a delete.
struct Change {
  std::string key;
  std::optional<SaveValue> value;
};

float floatBits(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}

Bytes encode(const std::vector<Change>& changes) {
  std::vector<SaveChange> views;
  for (const Change& change : changes)
    views.push_back({change.key, change.value ? &*change.value : nullptr});
  Bytes entry;
  SaveLogCodec::encode(views, entry);
  return entry;
}

/// A value as text with floats as their bit pattern, so that -0.0 and NaN payloads compare.
std::string describe(const std::optional<SaveValue>& value) {
  if (!value) return "deleted";
  if (const int* number = std::get_if<int>(&*value)) return "int " + std::to_string(*number);
  if (const float* real = std::get_if<float>(&*value)) {
    char bits[16];
    std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<std::uint32_t>(*real));
    return std::string("float ") + bits;
  }
  return "string \"" + std::get<std::string>(*value) + "\"";
}

struct RoundTripCase {
  const char* name;
  std::vector<Change> changes;
};

std::vector<RoundTripCase> roundTripCases() {
  std::vector<Change> grant;
  for (int i = 0; i < 45; ++i) {
    const std::string key = "120CurrentPart" + std::to_string(i);
    if (i % 3 == 0)
      grant.push_back({key, SaveValue(i)});
    else if (i % 3 == 1)
      grant.push_back({key, SaveValue(0.97f + static_cast<float>(i))});
    else
      grant.push_back({key, SaveValue(std::string("010"))});
  }
  std::vector<Change> many;  // a count that needs two varint bytes
  for (int i = 0; i < 300; ++i) many.push_back({"Key" + std::to_string(i), std::nullopt});
  return {
      // Int extremes and zero: all four bytes and the sign survive.
      {"ints",
       {{"Low", SaveValue(std::numeric_limits<int>::min())},
        {"High", SaveValue(std::numeric_limits<int>::max())},
        {"Zero", SaveValue(0)},
        {"Minus one", SaveValue(-1)}}},
      // Floats whose bits a conversion would lose: -0.0, NaN payloads, a denormal, infinity.
      {"float bits",
       {{"NegativeZero", SaveValue(-0.0f)},
        {"QuietNaN", SaveValue(floatBits(0x7FC12345u))},
        {"SignallingNaN", SaveValue(floatBits(0x7F800001u))},
        {"NegativeNaN", SaveValue(floatBits(0xFFFFFFFFu))},
        {"Denormal", SaveValue(floatBits(0x00000001u))},
        {"Infinity", SaveValue(std::numeric_limits<float>::infinity())}}},
      // Strings: empty, every byte kept, and lengths needing two and three varint bytes.
      {"strings",
       {{"Empty", SaveValue(std::string())},
        {"Binary", SaveValue(std::string("K\xC3\xA4se\0|end", 10))},
        {"Long", SaveValue(std::string(200, 'x'))},
        {"Longer", SaveValue(std::string(20000, 'y'))}}},
      // Keys: empty, long, binary, and two that differ only in case.
      {"keys",
       {{"", SaveValue(9)},
        {std::string(300, 'k'), SaveValue(1)},
        {std::string("a\0b", 3), SaveValue(2)},
        {"Cash", SaveValue(10)},
        {"cash", SaveValue(20)}}},
      // Keys that are prefixes of their neighbours, longer and shorter, and repeats.
      {"shared prefixes",
       {{"120", SaveValue(1)},
        {"120Gear", SaveValue(2)},
        {"120", SaveValue(3)},
        {"12", SaveValue(4)},
        {"120Gearbox", SaveValue(5)},
        {"120Gearbox", std::nullopt},
        {"", SaveValue(6)},
        {"7", SaveValue(7)}}},
      // Deletes carry no value; a string and a delete of the same key stay in order.
      {"deletes", {{"car3try", std::nullopt}, {"Map1", SaveValue(std::string("open"))}}},
      // A car grant's worth of keys of all three kinds.
      {"grant", grant},
      // More changes than one count byte holds.
      {"many changes", many},
  };
}

TEST(SaveLogCodec, RoundTripsEveryKindBitForBit) {
  for (const RoundTripCase& row : roundTripCases()) {
    SCOPED_TRACE(row.name);
    const Bytes entry = encode(row.changes);
    const SaveLogDecoded decoded = SaveLogCodec::decode(entry);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    ASSERT_EQ(decoded.changes.size(), row.changes.size());
    for (std::size_t i = 0; i < row.changes.size(); ++i) {
      EXPECT_EQ(decoded.changes[i].key, row.changes[i].key) << "change " << i;
      EXPECT_EQ(describe(decoded.changes[i].value), describe(row.changes[i].value))
          << "change " << i;
    }
  }
}

TEST(SaveLogCodec, KeepsItsByteLayout) {
  // Saves written by earlier builds must keep reading, so the layout is pinned byte for byte.
  const Bytes entry = encode({{"120Gear", SaveValue(-2)},
                              {"120Grip", SaveValue(1.0f)},
                              {"12", SaveValue(std::string("hi"))},
                              {"D", std::nullopt}});
  const Bytes parts[] = {
      // Four changes.
      {4},
      // An int; shares nothing; "120Gear"; -2, little-endian.
      {0, 0, 7, '1', '2', '0', 'G', 'e', 'a', 'r', 0xFE, 0xFF, 0xFF, 0xFF},
      // A float; shares "120G"; "rip"; the bits of 1.0f.
      {1, 4, 3, 'r', 'i', 'p', 0x00, 0x00, 0x80, 0x3F},
      // A string; shares all of "12"; nothing more; two bytes of text.
      {2, 2, 0, 2, 'h', 'i'},
      // A delete; shares nothing; "D"; no value.
      {3, 0, 1, 'D'},
  };
  Bytes expected;
  for (const Bytes& part : parts) expected.insert(expected.end(), part.begin(), part.end());
  EXPECT_EQ(entry, expected);
  // A length of 200 takes two varint bytes, low seven bits first.
  const Bytes longKey = encode({{std::string(200, 'k'), std::nullopt}});
  ASSERT_GE(longKey.size(), 5u);
  EXPECT_EQ(longKey[3], 0xC8);
  EXPECT_EQ(longKey[4], 0x01);
}

TEST(SaveLogCodec, RejectsEveryEntryCutShort) {
  const Bytes entry = encode({{"Cash", SaveValue(1500)},
                              {"AudioVolume", SaveValue(0.75f)},
                              {"CurrentCarID", SaveValue(std::string("010"))},
                              {"car3try", std::nullopt}});
  // Every cut, at a change boundary too, loses something a whole entry has.
  for (std::size_t length = 0; length < entry.size(); ++length) {
    SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
    const SaveLogDecoded decoded =
        SaveLogCodec::decode(std::span<const std::uint8_t>(entry.data(), length));
    EXPECT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.changes.empty());
  }
}

struct MalformedCase {
  const char* name;
  Bytes entry;
};

const MalformedCase kMalformedCases[] = {
    // A row with no changes is never written.
    {"no changes", {0}},
    // The op after the last known one.
    {"unknown op", {1, 4, 0, 1, 'A'}},
    {"op of all ones", {1, 0xFF, 0, 1, 'A'}},
    // A count of two with one change behind it.
    {"count too high", {2, 3, 0, 1, 'A'}},
    // A whole change, then a stray byte.
    {"trailing byte", {1, 3, 0, 1, 'A', 0}},
    // A second whole change the count does not cover.
    {"trailing change", {1, 3, 0, 1, 'A', 3, 0, 1, 'B'}},
    // The first key cannot share bytes with a key before it.
    {"first key shares", {1, 3, 1, 1, 'A'}},
    // The second key shares two bytes of a one-byte key.
    {"shares too much", {2, 3, 0, 1, 'A', 3, 2, 1, 'B'}},
    // The key's length points past the end.
    {"key past the end", {1, 3, 0, 5, 'A', 'B'}},
    // The string's length points past the end.
    {"string past the end", {1, 2, 0, 1, 'A', 9, 'h', 'i'}},
    // A length written in two bytes that fits in one.
    {"varint not shortest", {1, 3, 0, 0x81, 0x00, 'A'}},
    // A count in more bytes than any 64-bit number needs.
    {"varint too long",
     {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 3, 0, 1, 'A'}},
    // Ten bytes, but the last one sets bits above the 64th.
    {"varint over 64 bits", {1, 3, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    // A key length near 2^64 must not wrap around the bounds check.
    {"huge key length", {1, 3, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'A'}},
    // A count of billions over a few bytes must fail, not reserve memory for them.
    {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 3, 0, 1, 'A'}},
};

TEST(SaveLogCodec, RejectsMalformedEntries) {
  for (const MalformedCase& row : kMalformedCases) {
    SCOPED_TRACE(row.name);
    const SaveLogDecoded decoded = SaveLogCodec::decode(row.entry);
    EXPECT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.changes.empty());
  }
}

}  // namespace
}  // namespace cs
