/*
 * Starts the built game as a child process through the shell and judges it from outside, by its
 * exit status, its statistics file and its log. The two runs that should succeed share one helper,
 * which builds the command, waits for the game to end and parses the file into records for the
 * test to check. The failing run builds its own command, because it expects a non-zero status and
 * reads the log instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace cs {
namespace {

// The fields stand in the order of the numbers on a line; times are in milliseconds.
struct StatsLine {
  long frame = 0;
  double frameMs = 0, simMs = 0, uiMs = 0, renderMs = 0;
};

// Runs the game with `--stats` and reads back every line; a line of any other shape fails.
std::vector<StatsLine> runWithStats(const std::string& name, const std::string& options) {
  // A folder of this run's own: other runs of the tests may share the machine's temp folder.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("cs_stats_" + name + "_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto stats = dir / "frames.txt";
  // A file left by an earlier process with the same id would otherwise be read as this run's
  // output.
  std::filesystem::remove(stats);
  // Leak reports are off because they would turn a finished run's exit status non-zero and fail
  // the check below.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(COUNTERSTEER_EXE) + " " +
                          options + " --stats " + stats.string() + " --save " +
                          (dir / "save.db").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
  std::vector<StatsLine> lines;
  std::ifstream in(stats);
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream fields(text);
    StatsLine l;
    std::string extra;
    const bool read = bool(fields >> l.frame >> l.frameMs >> l.simMs >> l.uiMs >> l.renderMs);
    // The sixth read must fail: "1 2 3 4 5" passes, "1 2 3 4" and "1 2 3 4 5 6" do not.
    EXPECT_TRUE(read && !(fields >> extra)) << "not five numbers: '" << text << "'";
    lines.push_back(l);
  }
  return lines;
}

TEST(FrameStatsTest, HeadlessRunWritesOneLinePerFrameOfTimesThatAddUp) {
  const auto lines = runWithStats("headless", "--headless --scene TestTrack --frames 12");
  ASSERT_EQ(lines.size(), 12u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const StatsLine& l = lines[i];
    // Frames count from 1, without gaps.
    EXPECT_EQ(l.frame, long(i) + 1);
    EXPECT_GT(l.frameMs, 0.0);
    EXPECT_GE(l.simMs, 0.0);
    EXPECT_GE(l.uiMs, 0.0);
    EXPECT_EQ(l.renderMs, 0.0) << "nothing draws without a window";
    // Processor time of one thread fits in the wall time (with the clocks' rounding).
    EXPECT_LE(l.simMs + l.uiMs, l.frameMs + 0.5);
  }
}

TEST(FrameStatsTest, WindowRunCountsTheRenderer) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const auto lines = runWithStats("window", "--scene RenderTest --frames 5 --size 320x180");
  ASSERT_EQ(lines.size(), 5u);
  for (const StatsLine& l : lines) EXPECT_GT(l.renderMs, 0.0);
}

TEST(FrameStatsTest, AnUnwritableFileStopsTheGameWithAMessage) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("cs_stats_bad_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string cmd = std::string(COUNTERSTEER_EXE) +
                          " --headless --frames 1 --stats /nonexistent-dir/frames.txt --save " +
                          (dir / "save.db").string() + " > " + (dir / "log.txt").string() + " 2>&1";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  std::ifstream log(dir / "log.txt");
  std::stringstream text;
  text << log.rdbuf();
  // A crash would also give a non-zero status, so the log must name the cause.
  EXPECT_NE(text.str().find("frame statistics"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace cs
