/*
 * Checks the analytics log as a round trip: events go in through JsonLinesAnalytics and come back
 * as raw text through contents() or parsed through readJsonLinesLog. A fake clock fixes the time
 * stamps, so whole lines can be compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/json_lines_analytics.h"

namespace cs {
namespace {

class AnalyticsLogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("cs_analytics_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leaves no folder behind, so a log opened straight after this needs its folder created first.
    std::filesystem::remove_all(m_dir);
    m_path = m_dir / "analytics.jsonl";
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string contents() const {
    std::ifstream in(m_path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  FakeClock m_clock{{2026, 3, 4, 5, 6, 7}};
  std::filesystem::path m_dir, m_path;
};

TEST_F(AnalyticsLogFile, EveryEventIsOneLineWithTimeNameAndParameters) {
  {
    // The log is destroyed at the end of this inner scope, before its file is read back.
    JsonLinesAnalytics log(m_path, m_clock);
    ASSERT_TRUE(log.isOpen());
    log.logEvent("show_rv");
    // 61 seconds carry into the minutes: 05:06:07 becomes 05:07:08 in the second line.
    m_clock.advanceSeconds(61);
    log.logEvent("rv_show", {{"service", "attribution"}});
  }
  EXPECT_EQ(contents(),
            "{\"event\":\"show_rv\",\"params\":{},\"time\":\"2026-03-04T05:06:07\"}\n"
            "{\"event\":\"rv_show\",\"params\":{\"service\":\"attribution\"},"
            "\"time\":\"2026-03-04T05:07:08\"}\n");
  const auto events = readJsonLinesLog(m_path);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].name, "rv_show");
  EXPECT_EQ(events[1].params.at("service"), "attribution");
}

// A line cut short by a power loss must not swallow the next run's first event.
TEST_F(AnalyticsLogFile, ALineCutShortIsSkippedAndTheNextRunStartsOnANewLine) {
  std::filesystem::create_directories(m_dir);
  // One whole line, then a second that stops inside a string with no newline after it. Appending
  // straight to that would join loading_rv to the fragment and lose both.
  std::ofstream(m_path) << "{\"event\":\"d11_retention\",\"params\":{},\"time\":\"2026-03-04T0"
                           "5:06:07\"}\n{\"event\":\"show_r";
  {
    JsonLinesAnalytics log(m_path, m_clock);
    log.logEvent("loading_rv");
  }
  const auto events = readJsonLinesLog(m_path);
  // The whole old line and the new event remain; the fragment counts for nothing.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "d11_retention");
  EXPECT_EQ(events[1].name, "loading_rv");
}

TEST_F(AnalyticsLogFile, AnUnopenableLogDropsEventsWithoutFailing) {
  std::filesystem::create_directories(m_path);  // a directory where the file should be
  JsonLinesAnalytics log(m_path, m_clock);
  EXPECT_FALSE(log.isOpen());
  log.logEvent("show_rv");
  EXPECT_TRUE(readJsonLinesLog(m_dir / "missing.jsonl").empty());
}

}  // namespace
}  // namespace cs
