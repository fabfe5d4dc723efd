// A save the game cannot write: read-only files, folders and disks, and a disk that fills up
// during play. The player's progress must stay visible, nothing written may be claimed as kept
// when it is not, and every such problem is a notice for the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "platform/save/sqlite_open_error.h"
#include "platform/save/sqlite_save_store.h"
#include "platform/save/temp_folder.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeProgress(const fs::path& file) {
  auto store = SqliteSaveStore::open(file);
  store->setInt("Cash", 500);
  store->setString("CurrentCarID", "120");
}

/// Every file of a folder with its bytes, to show nothing changed.
std::string folderContents(const fs::path& folder) {
  std::string out;
  for (const auto& entry : fs::directory_iterator(folder))
    out += entry.path().filename().string() + "=" + readBytes(entry.path()) + ";";
  return out;
}

void expectReadOnlySession(const fs::path& folder, const fs::path& file, SaveAccess access) {
  const std::string before = folderContents(folder);
  Log::Capture log;
  {
    auto store = SqliteSaveStore::open(file, access);
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(store->getInt("Cash"), 500) << "the progress is there";
    EXPECT_EQ(store->getString("CurrentCarID"), "120");
    EXPECT_FALSE(store->isUnsaved("Cash"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("read-only"));
    EXPECT_TRUE(log.contains(file.string()));
    ASSERT_EQ(store->notices().size(), 1u);
    // The session plays on in memory, and says the file does not have it.
    store->setInt("Cash", 900);
    {
      SaveTransaction t(*store);
      store->setInt("Diamond", 3);
      t.commit();
    }
    EXPECT_EQ(store->getInt("Cash"), 900);
    EXPECT_TRUE(store->isUnsaved("Cash"));
    EXPECT_TRUE(store->isUnsaved("Diamond"));
    EXPECT_FALSE(store->isUnsaved("CurrentCarID"));
    EXPECT_EQ(log.lines().size(), 1u) << "one message, not one per write";
  }
  EXPECT_EQ(folderContents(folder), before) << "the file is never touched";
}

TEST(ReadOnlySave, OpensWithTheProgressAndWritesNothing) {
  test::TempFolder folder;
  const fs::path file = folder / "save.db";
  writeProgress(file);
  expectReadOnlySession(folder.path(), file, SaveAccess::ReadOnly);
  EXPECT_EQ(SqliteSaveStore::open(file)->getInt("Cash"), 500);
}

TEST(ReadOnlySave, AFileOrFolderThatTakesNoWritesIsReadAsItIs) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  const struct {
    const char* name;
    bool folderReadOnly;
  } cases[] = {{"read-only file", false}, {"read-only folder", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const fs::path file = folder / "save.db";
    writeProgress(file);
    ::chmod(file.c_str(), 0444);
    if (c.folderReadOnly) ::chmod(folder.path().c_str(), 0555);
    expectReadOnlySession(folder.path(), file, SaveAccess::ReadWrite);
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(file.c_str(), 0644);
  }
}

/// Lets no file of this process grow (or be written) past `bytes` while it lives, as a full
/// disk would; SQLite sees the failed writes and reports them.
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &m_saved);
    m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit full = m_saved;
    full.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    ::signal(SIGXFSZ, m_oldHandler);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit m_saved{};
  sighandler_t m_oldHandler = SIG_DFL;
};

TEST(FullDisk, FailedWritesAreToldAsUnsavedUntilTheDiskTakesThemAgain) {
  test::TempFolder folder;
  const fs::path file = folder / "save.db";
  writeProgress(file);
  Log::Capture log;
  auto store = SqliteSaveStore::open(file);
  {
    FullDisk full;
    store->setInt("Cash", 700);
    EXPECT_EQ(store->getInt("Cash"), 700) << "the session keeps it";
    EXPECT_TRUE(store->isUnsaved("Cash"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("in memory only")) << log.lines()[0];
    EXPECT_TRUE(log.contains("lost at exit"));
    for (int i = 0; i < 300; ++i) store->setInt("Key" + std::to_string(i), i);
    EXPECT_EQ(log.lines().size(), 1u) << "one message, not one per write";
    EXPECT_EQ(store->notices().size(), 1u);
  }
  // The disk has room again: the next write takes every unsaved change with it.
  store->setInt("LevelPoint", 1);
  EXPECT_FALSE(store->isUnsaved("Cash"));
  EXPECT_FALSE(store->isUnsaved("Key299"));
  store.reset();
  auto again = SqliteSaveStore::open(file);
  EXPECT_EQ(again->getInt("Cash"), 700);
  EXPECT_EQ(again->getInt("Key299"), 299);
}

TEST(FullDisk, ChangesThatNeverReachTheFileAreCalledLostAtExit) {
  test::TempFolder folder;
  const fs::path file = folder / "save.db";
  writeProgress(file);
  Log::Capture log;
  {
    auto store = SqliteSaveStore::open(file);
    FullDisk full;
    store->setInt("Cash", 700);
    store.reset();
    // The fold at exit fails too: it must not claim the log holds what never reached it.
    EXPECT_FALSE(log.contains("stay in its log"));
    EXPECT_TRUE(log.contains("1 change(s) that could not be written are kept in memory only"));
    EXPECT_TRUE(log.contains("1 change(s) of this session could not be written to save file"));
  }
  EXPECT_EQ(SqliteSaveStore::open(file)->getInt("Cash"), 500) << "what the file really has";
}

TEST(SaveMessages, DamagedBytesPrintAsOneEscapedLine) {
  EXPECT_EQ(printableSaveText("row 3 missing\nfrom index \x01\xff"),
            "row 3 missing\\x0afrom index \\x01\\xff");
  EXPECT_EQ(printableSaveText("ok"), "ok");
}

}  // namespace
}  // namespace cs
