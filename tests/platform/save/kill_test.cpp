// A writer process is killed with SIGKILL at random moments, again and again. After every kill
// the save must open cleanly, hold every write the writer saw return, bit for bit, and never
// half a grant: the file holds the state after the last reported step, or after the one step
// that may have finished between its return and its report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/save/kill_script.h"
#include "platform/save/memory_save_store.h"
#include "platform/save/sqlite_save_store.h"
#include "platform/save/temp_folder.h"

namespace cs {
namespace {

using test::KillScript;

/// Rounds of open, write and kill. A round lasts a set time however slow the writes are, so the
/// sanitizer build runs as many rounds in about the same time.
constexpr int kRounds = 50;
/// Kills land anywhere from during the open to a few thousand steps in.
constexpr int kLongestRunMicroseconds = 12000;
/// Stops a writer that was somehow never killed.
constexpr std::int64_t kMostStepsPerRound = 2'000'000;

bool writeAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

/// The child: opens the save and runs the script from `firstStep`, reporting each step number
/// on `reportFd` after its call returned. Never returns.
[[noreturn]] void runWriter(const std::filesystem::path& file, std::int64_t firstStep,
                            int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto store = SqliteSaveStore::open(file);
  if (!store->isPersistent()) _exit(3);
  for (std::int64_t step = firstStep; step < firstStep + kMostStepsPerRound; ++step) {
    KillScript::apply(*store, step);
    if (!writeAll(reportFd, &step, sizeof step)) _exit(4);
  }
  _exit(0);
}

/// The parent's view of one writer: every step number it reported, in order.
class ReportReader {
 public:
  explicit ReportReader(int fd) : m_fd(fd) {}

  /// Reads what is there until `deadline`, or until the pipe closes when `deadline` is null.
  template <class OnStep>
  void read(const std::chrono::steady_clock::time_point* deadline, OnStep onStep) {
    for (;;) {
      int timeoutMs = -1;
      if (deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            *deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        timeoutMs = static_cast<int>((left.count() + 999) / 1000);
      }
      pollfd wait = {m_fd, POLLIN, 0};
      if (poll(&wait, 1, timeoutMs) <= 0) continue;
      char chunk[4096];
      const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
      if (got == 0) return;
      if (got < 0) {
        if (errno == EINTR) continue;
        return;
      }
      m_pending.append(chunk, static_cast<std::size_t>(got));
      std::size_t used = 0;
      for (; used + sizeof(std::int64_t) <= m_pending.size(); used += sizeof(std::int64_t)) {
        std::int64_t step = 0;
        std::memcpy(&step, m_pending.data() + used, sizeof step);
        onStep(step);
      }
      m_pending.erase(0, used);
    }
  }

 private:
  int m_fd;
  std::string m_pending;
};

TEST(SaveKill, EveryReturnedWriteSurvivesAndNoGrantIsHalfWritten) {
  test::TempFolder folder;
  const auto file = folder / "save.db";
  MemorySaveStore model;  // the state after every step the writers reported
  std::int64_t nextStep = 1;
  std::int64_t grantsReported = 0;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> runMicroseconds(0, kLongestRunMicroseconds);

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      runWriter(file, nextStep, pipeFds[1]);
    }
    close(pipeFds[1]);

    bool inOrder = true;
    auto onStep = [&](std::int64_t step) {
      if (step != nextStep) inOrder = false;
      KillScript::apply(model, step);
      if (step % 8 == 0) ++grantsReported;
      nextStep = step + 1;
    };
    ReportReader reports(pipeFds[0]);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::microseconds(runMicroseconds(random));
    reports.read(&deadline, onStep);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    reports.read(nullptr, onStep);  // what was in the pipe when it died
    close(pipeFds[0]);
    ASSERT_TRUE(inOrder);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with status " << status;

    Log::Capture log;
    auto store = SqliteSaveStore::open(file);
    ASSERT_TRUE(store->isPersistent());
    ASSERT_TRUE(store->damagedCopy().empty());
    ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_NE(KillScript::grantGeneration(*store), -1) << "half a grant was stored";

    const std::string stored = KillScript::state(*store);
    if (stored != KillScript::state(model)) {
      // The step after the last report may have returned just before the kill.
      SaveTransaction probe(model);
      KillScript::apply(model, nextStep);
      ASSERT_EQ(stored, KillScript::state(model)) << "after step " << nextStep - 1;
      probe.commit();
      ++nextStep;
    }
  }
  // Guards the test itself: kills that all landed before the first write would prove nothing.
  EXPECT_GT(grantsReported, 0);
  EXPECT_GT(nextStep, kRounds);
}

}  // namespace
}  // namespace cs
