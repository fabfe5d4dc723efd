#include "platform/save/sqlite_save_store.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/save/move_aside_damaged_save.h"
#include "platform/save/sqlite_connection.h"

namespace cs {
namespace {

/// True when `file` exists and this process may not write it or create files beside it (a
/// read-only file, folder or disk). SQLite would open such a file read-only, or fail at the
/// first write, and the game would then start as if the save were empty.
bool existsButTakesNoWrites(const std::filesystem::path& file) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) return false;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return ::access(file.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0;
}

/// A private folder under the system's temp folder, removed with what it holds.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path(m_error) / "countersteer-save-XXXXXX").string();
    if (!m_error && ::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::error_code m_error;
  std::filesystem::path m_path;
};

}  // namespace

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::open(const std::filesystem::path& file,
                                                       SaveAccess access) {
  std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(file));
  store->connect(access);
  return store;
}

SqliteSaveStore::SqliteSaveStore(std::filesystem::path file) : m_file(std::move(file)) {}

SqliteSaveStore::~SqliteSaveStore() {
  // A transaction still open here has uncommitted values in the cache; they must not be folded.
  if (m_connection && m_cache.depth() == 0 && m_connection->hasUnfoldedLog()) fold();
  // Sessions without a file said so at open; one with a file that stopped taking writes says
  // what it could not keep.
  if (m_connection && !m_unsaved.empty())
    Log::error(std::to_string(m_unsaved.size()) + " change(s) of this session could not be " +
               "written to save file " + m_file.string() + " and are lost");
}

void SqliteSaveStore::warn(std::string text) {
  Log::warning(text);
  m_notices.push_back(std::move(text));
}

void SqliteSaveStore::connect(SaveAccess access) {
  const std::string name = m_file.string();
  if (access == SaveAccess::ReadOnly) {
    loadReadOnly("opened only to be read");
    return;
  }
  if (existsButTakesNoWrites(m_file)) {
    loadReadOnly("the file or its folder is read-only");
    return;
  }
  auto result = SqliteConnection::open(m_file, m_cache);
  if (result.failure == SqliteConnection::Failure::ReadOnly) {
    loadReadOnly(result.reason);
    return;
  }
  if (result.failure == SqliteConnection::Failure::Damaged) {
    std::error_code error;
    auto movedTo = moveAsideDamagedSave(m_file, error);
    if (!movedTo) {
      warn("Save file " + name + " is damaged (" + result.reason + ") and cannot be moved aside (" +
           error.message() + "); this session's progress is kept in memory only");
      return;
    }
    m_damagedCopy = *movedTo;
    warn("Save file " + name + " is damaged (" + result.reason + "); moved it aside as " +
         m_damagedCopy.string() + " and started a new save");
    result = SqliteConnection::open(m_file, m_cache);
  }
  if (result.failure != SqliteConnection::Failure::None) {
    warn("Cannot use save file " + name + " (" + result.reason +
         "); this session's progress is kept in memory only");
    return;
  }
  m_connection = std::move(result.connection);
  // What the last session left in the log goes into the key table now, so that the log starts
  // this session empty.
  if (m_connection->hasUnfoldedLog()) fold();
}

// SQLite cannot read a save in write-ahead mode where it may not create files, and a read-only
// reader would skip what a killed session left in the log. A copy in a private folder is read
// the normal way instead (checks, keys, log), and the player's file is never touched.
void SqliteSaveStore::loadReadOnly(const std::string& why) {
  const std::string name = m_file.string();
  ScratchFolder scratch;
  std::error_code error;
  if (scratch.path().empty()) error = std::make_error_code(std::errc::io_error);
  const std::filesystem::path copy = scratch.path() / "save.db";
  if (!error) std::filesystem::copy_file(m_file, copy, error);
  const std::filesystem::path wal(name + "-wal");
  std::error_code ignored;
  if (!error && std::filesystem::exists(wal, ignored))
    std::filesystem::copy_file(wal, copy.string() + "-wal", error);
  // The copies take the original's permissions; they are ours to write.
  for (const std::filesystem::path& made : {copy, std::filesystem::path(copy.string() + "-wal")})
    if (!error && std::filesystem::exists(made, ignored))
      std::filesystem::permissions(
          made, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
  if (error) {
    warn("Cannot read save file " + name + " (" + why + "; " + error.message() +
         "); this session's progress is kept in memory only");
    return;
  }
  const auto result = SqliteConnection::open(copy, m_cache);
  if (result.failure != SqliteConnection::Failure::None) {
    warn("Cannot read save file " + name + " (" + why + "; " + result.reason +
         "); this session's progress is kept in memory only");
    return;
  }
  m_readOnly = true;
  warn("Save file " + name + " is read-only (" + why +
       "): your progress is loaded, but nothing changed in this session can be saved");
}

bool SqliteSaveStore::isUnsaved(std::string_view key) const {
  return m_unsaved.count(std::string(key)) > 0;
}

int SqliteSaveStore::getInt(std::string_view key, int defaultValue) const {
  return m_cache.getInt(key, defaultValue);
}

float SqliteSaveStore::getFloat(std::string_view key, float defaultValue) const {
  return m_cache.getFloat(key, defaultValue);
}

std::string SqliteSaveStore::getString(std::string_view key, std::string_view defaultValue) const {
  return m_cache.getString(key, defaultValue);
}

bool SqliteSaveStore::hasKey(std::string_view key) const {
  return m_cache.contains(key);
}

SaveKind SqliteSaveStore::kindOf(std::string_view key) const {
  return m_cache.kindOf(key);
}

void SqliteSaveStore::setInt(std::string_view key, int value) {
  persist(key, m_cache.set(key, value));
}

void SqliteSaveStore::setFloat(std::string_view key, float value) {
  persist(key, m_cache.set(key, value));
}

void SqliteSaveStore::setString(std::string_view key, std::string_view value) {
  persist(key, m_cache.set(key, std::string(value)));
}

void SqliteSaveStore::deleteKey(std::string_view key) {
  if (!m_cache.erase(key) || m_cache.depth() > 0) return;
  const SaveChange change{key, nullptr};
  if (!m_connection) {
    m_unsaved.insert(std::string(key));
    return;
  }
  reportWrite(m_connection->append({&change, 1}), "delete a key from", {&change, 1});
  foldIfDue();
}

// Inside a transaction a write only changes the in-memory copy, whose journal knows how to undo
// it; the outermost commit then stores every changed key as one log entry. That keeps a
// rollback free and makes a grant a single row on disk.
void SqliteSaveStore::persist(std::string_view key, const SaveValue& value) {
  if (m_cache.depth() > 0) return;
  if (!m_connection) {
    // Read-only or memory-only: the session has it, the file never will.
    m_unsaved.insert(std::string(key));
    return;
  }
  const SaveChange change{key, &value};
  reportWrite(m_connection->append({&change, 1}), "write", {&change, 1});
  foldIfDue();
}

void SqliteSaveStore::beginTransaction() {
  m_cache.beginScope();
}

void SqliteSaveStore::commitTransaction() {
  if (m_cache.depth() == 1) {
    const std::vector<SaveChange> changes = m_cache.pendingChanges();
    if (!m_connection)
      for (const SaveChange& change : changes) m_unsaved.insert(std::string(change.key));
    else if (!changes.empty())
      reportWrite(m_connection->append(changes), "write a group of keys to", changes);
  }
  m_cache.commitScope();
  foldIfDue();
}

void SqliteSaveStore::rollbackTransaction() {
  m_cache.rollbackScope();
}

void SqliteSaveStore::foldIfDue() {
  if (!m_connection || m_cache.depth() != 0) return;
  // Once writes go through again, a fold stores what earlier failed writes left in memory only.
  if (m_connection->foldDue() || (!m_unsaved.empty() && !m_writeFailing)) fold();
}

void SqliteSaveStore::fold() {
  if (m_connection->fold(m_cache)) {
    m_foldFailing = false;
    m_unsaved.clear();
    return;
  }
  if (m_foldFailing) return;
  m_foldFailing = true;
  if (m_unsaved.empty()) {
    // Nothing is lost: the log still holds every change, and the next fold tries again.
    warn("Cannot fold the change log into save file " + m_file.string() + " (" +
         m_connection->lastError() + "); the changes stay in its log for now");
  } else {
    warn("Cannot fold the change log into save file " + m_file.string() + " (" +
         m_connection->lastError() + "); " + std::to_string(m_unsaved.size()) +
         " change(s) that could not be written are kept in memory only");
  }
}

void SqliteSaveStore::reportWrite(bool succeeded, std::string_view action,
                                  std::span<const SaveChange> changes) {
  for (const SaveChange& change : changes) {
    if (succeeded)
      m_unsaved.erase(std::string(change.key));
    else
      m_unsaved.insert(std::string(change.key));
  }
  if (succeeded) {
    m_writeFailing = false;
    return;
  }
  if (m_writeFailing) return;
  m_writeFailing = true;
  // The in-memory copy keeps the change, so the session plays on; only the file falls behind.
  warn("Cannot " + std::string(action) + " save file " + m_file.string() + " (" +
       m_connection->lastError() +
       "); the change is kept in memory only, and is lost at exit unless the file takes writes "
       "again before then");
}

}  // namespace cs
