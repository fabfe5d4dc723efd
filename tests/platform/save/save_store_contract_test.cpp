// Behaviour every SaveStore must share, run against the in-memory store and the SQLite store.
// The SQLite rows are also checked after closing and reopening the file, so each case proves
// both the in-memory copy and what reached the disk.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "platform/save/memory_save_store.h"
#include "platform/save/save_store_fixture.h"

namespace cs {
namespace {

using test::SaveStoreContract;
using test::StoreKind;

constexpr int kIntDefault = 77;
constexpr float kFloatDefault = 2.5f;
constexpr const char* kStringDefault = "fallback";

/// What writing some keys and reading one back must give; an empty expectation means the read
/// returns the caller's default.
struct KindCase {
  const char* name;
  std::function<void(SaveStore&)> write;
  std::string probe;
  std::optional<int> asInt;
  std::optional<float> asFloat;
  std::optional<std::string> asString;
  SaveKind kind;
};

const KindCase kKindCases[] = {
    // Never written: every kind reads its default, 0 / 0.0 / "" when none is given.
    {"absent", [](SaveStore&) {}, "Cash", {}, {}, {}, SaveKind::None},
    // An int answers int reads only.
    {"int", [](SaveStore& s) { s.setInt("Cash", 1500); }, "Cash", 1500, {}, {}, SaveKind::Int},
    // A float answers float reads only; an int read does not convert it.
    {"float",
     [](SaveStore& s) { s.setFloat("AudioVolume", 0.75f); },
     "AudioVolume",
     {},
     0.75f,
     {},
     SaveKind::Float},
    // A string answers string reads only.
    {"string",
     [](SaveStore& s) { s.setString("CurrentCarID", "010"); },
     "CurrentCarID",
     {},
     {},
     "010",
     SaveKind::String},
    // An empty string is a value, not an absence: the default is not returned.
    {"empty string",
     [](SaveStore& s) { s.setString("LastMap", ""); },
     "LastMap",
     {},
     {},
     "",
     SaveKind::String},
    // Zero is stored, not treated as absent.
    {"zero int",
     [](SaveStore& s) { s.setInt("GameStatus", 0); },
     "GameStatus",
     0,
     {},
     {},
     SaveKind::Int},
    // Case matters: "cash" is another key than "Cash".
    {"case of key", [](SaveStore& s) { s.setInt("Cash", 10); }, "cash", {}, {}, {}, SaveKind::None},
    // ...in both directions, with both keys present at once.
    {"both cases",
     [](SaveStore& s) {
       s.setInt("Cash", 10);
       s.setInt("cash", 20);
     },
     "Cash",
     10,
     {},
     {},
     SaveKind::Int},
    // A later write of another kind replaces the key and its kind.
    {"kind replaced",
     [](SaveStore& s) {
       s.setInt("Map1", 1);
       s.setString("Map1", "open");
     },
     "Map1",
     {},
     {},
     "open",
     SaveKind::String},
    // The last write wins.
    {"overwrite",
     [](SaveStore& s) {
       s.setInt("Diamond", 3);
       s.setInt("Diamond", -4);
     },
     "Diamond",
     -4,
     {},
     {},
     SaveKind::Int},
    // Int extremes survive (the store keeps 32-bit ints).
    {"int min",
     [](SaveStore& s) { s.setInt("Low", std::numeric_limits<int>::min()); },
     "Low",
     std::numeric_limits<int>::min(),
     {},
     {},
     SaveKind::Int},
    {"int max",
     [](SaveStore& s) { s.setInt("High", std::numeric_limits<int>::max()); },
     "High",
     std::numeric_limits<int>::max(),
     {},
     {},
     SaveKind::Int},
    // Keys that look like SQL are just keys.
    {"quoted key",
     [](SaveStore& s) { s.setInt("x'); DROP TABLE save_entries; --", 5); },
     "x'); DROP TABLE save_entries; --",
     5,
     {},
     {},
     SaveKind::Int},
    // The empty key is a key like any other.
    {"empty key", [](SaveStore& s) { s.setInt("", 9); }, "", 9, {}, {}, SaveKind::Int},
    // Strings keep every byte: UTF-8, an embedded NUL, "|" as in string arrays.
    {"binary string",
     [](SaveStore& s) { s.setString("Name", std::string("K\xC3\xA4se\0|end", 10)); },
     "Name",
     {},
     {},
     std::string("K\xC3\xA4se\0|end", 10),
     SaveKind::String},
    // A deleted key is absent again.
    {"deleted",
     [](SaveStore& s) {
       s.setInt("car3try", 1);
       s.deleteKey("car3try");
     },
     "car3try",
     {},
     {},
     {},
     SaveKind::None},
    // Deleting an absent key changes nothing.
    {"delete absent",
     [](SaveStore& s) {
       s.setInt("Cup", 2);
       s.deleteKey("Cups");
     },
     "Cup",
     2,
     {},
     {},
     SaveKind::Int},
};

void expectReads(const SaveStore& store, const KindCase& row) {
  EXPECT_EQ(store.getInt(row.probe, kIntDefault), row.asInt.value_or(kIntDefault));
  EXPECT_EQ(store.getInt(row.probe), row.asInt.value_or(0));
  EXPECT_EQ(store.getFloat(row.probe, kFloatDefault), row.asFloat.value_or(kFloatDefault));
  EXPECT_EQ(store.getFloat(row.probe), row.asFloat.value_or(0.0f));
  EXPECT_EQ(store.getString(row.probe, kStringDefault), row.asString.value_or(kStringDefault));
  EXPECT_EQ(store.getString(row.probe), row.asString.value_or(""));
  EXPECT_EQ(store.hasKey(row.probe), row.kind != SaveKind::None);
  EXPECT_EQ(store.kindOf(row.probe), row.kind);
}

TEST_P(SaveStoreContract, KindsDefaultsAndKeys) {
  for (const KindCase& row : kKindCases) {
    SCOPED_TRACE(row.name);
    store().deleteKey(row.probe);
    row.write(store());
    expectReads(store(), row);
    expectReads(reopen(), row);
  }
}

const float kTrickyFloats[] = {
    0.1f,                                      // not exact in decimal or in double rounding
    -0.0f,                                     // equal to 0.0f but a different bit pattern
    std::numeric_limits<float>::denorm_min(),  // smallest denormal
    -std::numeric_limits<float>::denorm_min() * 3,
    std::numeric_limits<float>::min(),  // smallest normal
    std::numeric_limits<float>::max(),
    -std::numeric_limits<float>::max(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::bit_cast<float>(std::uint32_t{0x7fc12345}),  // quiet NaN with a payload
    std::bit_cast<float>(std::uint32_t{0xffc00001}),  // negative NaN
    16777216.0f,                                      // 2^24, last exactly counted integer
    0.97f,                                            // the stock paint softness
    0.621371f,                                        // the mile factor
};

TEST_P(SaveStoreContract, FloatsKeepTheirExactBits) {
  for (std::size_t i = 0; i < std::size(kTrickyFloats); ++i)
    store().setFloat("F" + std::to_string(i), kTrickyFloats[i]);
  auto check = [](const SaveStore& s) {
    for (std::size_t i = 0; i < std::size(kTrickyFloats); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(s.getFloat("F" + std::to_string(i))),
                std::bit_cast<std::uint32_t>(kTrickyFloats[i]));
    }
  };
  check(store());
  check(reopen());
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveStoreContract,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace cs

namespace cs {
namespace {

/// A store that leaves `kindOf` to the interface's own fallback.
class PlainStore final : public SaveStore {
 public:
  int getInt(std::string_view key, int d) const override { return m_inner.getInt(key, d); }
  float getFloat(std::string_view key, float d) const override { return m_inner.getFloat(key, d); }
  std::string getString(std::string_view key, std::string_view d) const override {
    return m_inner.getString(key, d);
  }
  bool hasKey(std::string_view key) const override { return m_inner.hasKey(key); }
  void setInt(std::string_view key, int v) override { m_inner.setInt(key, v); }
  void setFloat(std::string_view key, float v) override { m_inner.setFloat(key, v); }
  void setString(std::string_view key, std::string_view v) override { m_inner.setString(key, v); }
  void deleteKey(std::string_view key) override { m_inner.deleteKey(key); }

 protected:
  void beginTransaction() override {}
  void commitTransaction() override {}
  void rollbackTransaction() override {}

 private:
  MemorySaveStore m_inner;
};

TEST(SaveStoreKindOf, FallbackTellsKindsApartThroughTypedReads) {
  PlainStore store;
  store.setInt("Zero", 0);  // equal to one of the probe defaults
  store.setInt("One", 1);   // equal to the other
  store.setFloat("Nan", std::bit_cast<float>(std::uint32_t{0x7fc00000}));  // NaN != NaN
  store.setFloat("FloatOne", 1.0f);
  store.setString("Empty", "");
  EXPECT_EQ(store.kindOf("Zero"), SaveKind::Int);
  EXPECT_EQ(store.kindOf("One"), SaveKind::Int);
  EXPECT_EQ(store.kindOf("Nan"), SaveKind::Float);
  EXPECT_EQ(store.kindOf("FloatOne"), SaveKind::Float);
  EXPECT_EQ(store.kindOf("Empty"), SaveKind::String);
  EXPECT_EQ(store.kindOf("Missing"), SaveKind::None);
}

}  // namespace
}  // namespace cs
