/*
 * Pins down the text form of colours and string arrays in the save store, and what reading gives
 * when the text does not fit. A colour is Base64 over a tag byte 0 and four little-endian floats.
 * A string array is Base64 over a tag byte 3 and one length byte per string, then a '|' and the
 * strings joined. To imitate damaged saves, tests put raw text into the store directly, then check
 * both the fallback value and the captured log lines.
 */
#include "state/save_store_x.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/log.h"
#include "state/base64.h"
#include "state/recording_save_store.h"

namespace cs {
namespace {

using test::RecordingSaveStore;

// The Base64 text of a block: a tag byte, then each float little-endian.
std::string floatBlock(uint8_t tag, std::initializer_list<float> values) {
  // For tag 0 and the single value 1.0, whose bits are 3F800000 in hex, the bytes are 00 00 00 80
  // 3F and the text is "AAAAgD8=".
  std::vector<uint8_t> block{tag};
  for (const float value : values) {
    const auto bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  return encodeBase64(block);
}

// Ordinary float comparison calls -0.0 and 0.0 equal, so a lost sign would go unnoticed; comparing
// bits reveals it.
bool sameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST(Base64Test, MatchesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe\xfd", "//79"},  // the last two letters of the alphabet
  };
  for (const auto& [plain, encoded] : cases) {
    SCOPED_TRACE(encoded);
    // Measuring with strlen works because no plain text in the table contains a zero byte.
    const std::vector<uint8_t> bytes(plain, plain + std::strlen(plain));
    EXPECT_EQ(encodeBase64(bytes), encoded);
    EXPECT_EQ(decodeBase64(encoded), bytes);
  }
}

TEST(Base64Test, RefusesTextThatIsNotPaddedBase64) {
  // The faults are a length that is not a multiple of four, characters outside the alphabet, and
  // padding that is misplaced or followed by more data. "Zg==Zg==" has a proper length and still
  // fails, as padding may only end the text.
  for (const char* text : {"Zg=", "Zg", "Zm9v!A==", "Z===", "Zg=a", "=Zg=", "Zg==Zg==", "Zm 9"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(decodeBase64(text));
  }
}

class SaveStoreXTest : public ::testing::Test {
 protected:
  RecordingSaveStore m_store;
  Log::Capture m_log;
};

TEST_F(SaveStoreXTest, OpaqueWhiteHasItsKnownText) {
  EXPECT_TRUE(SaveStoreX::SetColor(m_store, "010CurrentVinylColor", Color::white()));
  // Comparing with fixed text catches a format change that a round trip would miss, when writer
  // and reader change together.
  EXPECT_EQ(m_store.getString("010CurrentVinylColor"), "AAAAgD8AAIA/AACAPwAAgD8=");
  EXPECT_EQ(SaveStoreX::GetColor(m_store, "010CurrentVinylColor"), Color::white());
}

TEST_F(SaveStoreXTest, ColoursComeBackBitForBit) {
  const Color cases[] = {
      {0.1f, 0.2f, 0.3f, 0.4f},           // ordinary paint
      {0, 0, 0, 0},                       // transparent black, as written for windows
      {-0.0f, 1e-40f, 3.4e38f, 0.5f},     // signed zero, a denormal, a huge emissive
      {2.0f, 1.0f / 3.0f, 0.97f, 0.55f},  // beyond 1 and not short in binary
  };
  for (const Color& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b << " " << c.a);
    SaveStoreX::SetColor(m_store, "c", c);
    // One tag byte and four floats of 4 bytes make 17 bytes, which Base64 pads to six groups of
    // four characters.
    EXPECT_EQ(m_store.getString("c").size(), 24u);
    const Color back = SaveStoreX::GetColor(m_store, "c");
    EXPECT_TRUE(sameBits(back.r, c.r) && sameBits(back.g, c.g) && sameBits(back.b, c.b) &&
                sameBits(back.a, c.a));
  }
  EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(SaveStoreXTest, UnreadableColoursReadTransparentWithTheirMessage) {
  struct Case {
    const char* what;
    std::string stored;
    const char* message;  // nullptr: read as transparent without a message
  };
  // Three outcomes are covered. Text that does not decode to a tag and whole floats counts as
  // corrupt: 14 bytes leave 13 after the tag, and 20 characters decode to 15 bytes, leaving 14. A
  // well-formed block with another tag gets the message about the wrong kind. A float block with
  // fewer than four values reads as transparent silently.
  const Case cases[] = {
      {"three floats and a stray byte", encodeBase64(std::vector<uint8_t>(14, 0)),
       "Corrupt preference file for k"},
      {"a block cut to 15 bytes", floatBlock(0, {1, 1, 1, 1}).substr(0, 20),
       "Corrupt preference file for k"},
      {"no Base64 at all", "white", "Corrupt preference file for k"},
      {"an empty string", "", "Corrupt preference file for k"},
      {"a string array", "AwMFAA==|010Alice", "Corrupt preference file for k"},
      {"the colour kind's own tag", floatBlock(7, {1, 1, 1, 1}), "k is not a Float array"},
      {"an int array", floatBlock(1, {1, 1, 1, 1}), "k is not a Float array"},
      {"three floats", floatBlock(0, {1, 1, 1}), nullptr},
      {"no floats", floatBlock(0, {}), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_store.setString("k", c.stored);
    // The capture gathers lines across the loop, so it is emptied before each read.
    m_log.clear();
    EXPECT_EQ(SaveStoreX::GetColor(m_store, "k"), Color::clear());
    if (c.message)
      EXPECT_EQ(m_log.lines(), std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(m_log.lines().empty());
  }
}

TEST_F(SaveStoreXTest, AbsentOrOtherKindColoursReadTransparent) {
  EXPECT_EQ(SaveStoreX::GetColor(m_store, "010CurrentBodyColor"), Color::clear());
  EXPECT_TRUE(m_log.lines().empty()) << "an absent key is not an error";
  // The key now exists but holds an int, so unlike the absent key it is reported.
  m_store.setInt("010CurrentBodyColor", 5);
  EXPECT_EQ(SaveStoreX::GetColor(m_store, "010CurrentBodyColor"), Color::clear());
  EXPECT_EQ(m_log.lines(),
            std::vector<std::string>{"Corrupt preference file for 010CurrentBodyColor"});
}

TEST_F(SaveStoreXTest, AFloatArrayLongerThanAColourGivesItsFirstFour) {
  // The fifth value, 9.0, is ignored. Extra floats are accepted, while fewer than four give
  // transparent.
  m_store.setString("k", floatBlock(0, {0.25f, 0.5f, 0.75f, 1.0f, 9.0f}));
  EXPECT_EQ(SaveStoreX::GetColor(m_store, "k"), Color(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST_F(SaveStoreXTest, StringArraysKeepTheirLayout) {
  ASSERT_TRUE(SaveStoreX::SetStringArray(m_store, "PlayerNames", {"010", "Alice", ""}));
  // Tag 3 and the lengths 3, 5, 0 in Base64, then the strings joined.
  EXPECT_EQ(m_store.getString("PlayerNames"), "AwMFAA==|010Alice");
  EXPECT_EQ(SaveStoreX::GetStringArray(m_store, "PlayerNames"),
            (std::vector<std::string>{"010", "Alice", ""}));

  // With no strings the block is the tag byte alone, and the separator is still written.
  ASSERT_TRUE(SaveStoreX::SetStringArray(m_store, "Empty", {}));
  EXPECT_EQ(m_store.getString("Empty"), "Aw==|");
  EXPECT_TRUE(SaveStoreX::GetStringArray(m_store, "Empty").empty());

  // A length is stored in one byte, so 255 is the longest that fits. The second entry contains a
  // '|' itself: Base64 has no such character, so the first one in the text is the separator and
  // later ones belong to the strings.
  const std::string longest(255, 'x');
  ASSERT_TRUE(SaveStoreX::SetStringArray(m_store, "Long", {longest, "a|b"}));
  EXPECT_EQ(SaveStoreX::GetStringArray(m_store, "Long"),
            (std::vector<std::string>{longest, "a|b"}));
  EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(SaveStoreXTest, UnreadableStringArraysReadEmptyWithTheirMessage) {
  struct Case {
    const char* what;
    std::string stored;
    const char* message;
  };
  // In "AwMF|010Al" the lengths 3 and 5 ask for 8 characters but only 5 follow. "AAM=" decodes to
  // tag 0 and a length of 3, so it is readable but of the wrong kind. The colour text is reported
  // as corrupt, not as another kind, because it has no separator.
  const Case cases[] = {
      {"a block shorter than four characters", "Aw=|abc", "Corrupt preference file for k"},
      {"no separator", "AwMFAA==010Alice", "Corrupt preference file for k"},
      {"a block that is not Base64", "A!MF|abc", "Corrupt preference file for k"},
      {"a block of padding only", "====|abc", "Corrupt preference file for k"},
      {"fewer characters than the lengths say", "AwMF|010Al", "Corrupt preference file for k"},
      {"a float array", "AAM=|abc", "k is not a string array"},
      {"a colour", "AAAAgD8AAIA/AACAPwAAgD8=", "Corrupt preference file for k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_store.setString("k", c.stored);
    m_log.clear();
    EXPECT_TRUE(SaveStoreX::GetStringArray(m_store, "k").empty());
    EXPECT_EQ(m_log.lines(), std::vector<std::string>{c.message});
  }
}

TEST_F(SaveStoreXTest, AnAbsentStringArrayIsEmptyWithoutAMessage) {
  EXPECT_TRUE(SaveStoreX::GetStringArray(m_store, "PlayerNames").empty());
  EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(SaveStoreXTest, RefusedStringArraysStoreNothing) {
  SaveStoreX::SetStringArray(m_store, "k", {"kept"});
  // Forgetting the preparing write lets the loop demand that no refused call writes at all.
  m_store.clearWrites();
  struct Case {
    const char* what;
    // Optional entries let a missing string differ from an empty one, which is allowed.
    std::vector<std::optional<std::string>> entries;
    const char* message;
  };
  // In both cases a valid entry comes before the bad one, so the refusal must cover the whole
  // array and not just the offending string. 256 is one more than a length byte can hold.
  const Case cases[] = {
      {"a missing entry",
       {"a", std::nullopt, "c"},
       "Can't save null entries in the string array when setting k"},
      {"an entry of 256 characters",
       {"a", std::string(256, 'x')},
       "Strings cannot be longer than 255 characters when setting k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_log.clear();
    EXPECT_FALSE(SaveStoreX::SetStringArray(m_store, "k", c.entries));
    EXPECT_EQ(m_log.lines(), std::vector<std::string>{c.message});
    EXPECT_TRUE(m_store.writes().empty());
    // The earlier array must still be readable, so a refused call leaves the old value in place.
    EXPECT_EQ(SaveStoreX::GetStringArray(m_store, "k"), std::vector<std::string>{"kept"});
  }
}

}  // namespace
}  // namespace cs
