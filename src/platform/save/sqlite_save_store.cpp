#include "platform/save/sqlite_save_store.h"

#include <string>

#include "platform/core/log.h"
#include "platform/save/move_aside_damaged_save.h"
#include "platform/save/sqlite_connection.h"

namespace cs {

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::open(const std::filesystem::path& file) {
  std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(file));
  store->connect();
  return store;
}

SqliteSaveStore::SqliteSaveStore(std::filesystem::path file) : m_file(std::move(file)) {}

SqliteSaveStore::~SqliteSaveStore() {
  // A transaction still open here has uncommitted values in the cache; they must not be folded.
  if (m_connection && m_cache.depth() == 0 && m_connection->hasUnfoldedLog()) fold();
}

void SqliteSaveStore::connect() {
  const std::string name = m_file.string();
  auto result = SqliteConnection::open(m_file, m_cache);
  if (result.failure == SqliteConnection::Failure::Damaged) {
    std::error_code error;
    auto movedTo = moveAsideDamagedSave(m_file, error);
    if (!movedTo) {
      Log::warning("Save file " + name + " is damaged (" + result.reason +
                   ") and cannot be moved aside (" + error.message() +
                   "); this session's progress is kept in memory only");
      return;
    }
    m_damagedCopy = *movedTo;
    Log::warning("Save file " + name + " is damaged (" + result.reason + "); moved it aside as " +
                 m_damagedCopy.string() + " and started a new save");
    result = SqliteConnection::open(m_file, m_cache);
  }
  if (result.failure != SqliteConnection::Failure::None) {
    Log::warning("Cannot use save file " + name + " (" + result.reason +
                 "); this session's progress is kept in memory only");
    return;
  }
  m_connection = std::move(result.connection);
  // What the last session left in the log goes into the key table now, so that the log starts
  // this session empty.
  if (m_connection->hasUnfoldedLog()) fold();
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
  if (!m_cache.erase(key) || !m_connection || m_cache.depth() > 0) return;
  const SaveChange change{key, nullptr};
  reportWrite(m_connection->append({&change, 1}), "delete a key from");
  foldIfDue();
}

// Inside a transaction a write only changes the in-memory copy, whose journal knows how to undo
// it; the outermost commit then stores every changed key as one log entry. That keeps a
// rollback free and makes a grant a single row on disk.
void SqliteSaveStore::persist(std::string_view key, const SaveValue& value) {
  if (!m_connection || m_cache.depth() > 0) return;
  const SaveChange change{key, &value};
  reportWrite(m_connection->append({&change, 1}), "write");
  foldIfDue();
}

void SqliteSaveStore::beginTransaction() {
  m_cache.beginScope();
}

void SqliteSaveStore::commitTransaction() {
  if (m_cache.depth() == 1 && m_connection) {
    const std::vector<SaveChange> changes = m_cache.pendingChanges();
    if (!changes.empty()) reportWrite(m_connection->append(changes), "write a group of keys to");
  }
  m_cache.commitScope();
  foldIfDue();
}

void SqliteSaveStore::rollbackTransaction() {
  m_cache.rollbackScope();
}

void SqliteSaveStore::foldIfDue() {
  if (m_connection && m_cache.depth() == 0 && m_connection->foldDue()) fold();
}

void SqliteSaveStore::fold() {
  if (m_connection->fold(m_cache)) {
    m_foldFailing = false;
    return;
  }
  if (m_foldFailing) return;
  m_foldFailing = true;
  // Nothing is lost: the log still holds every change, and the next fold tries again.
  Log::warning("Cannot fold the change log into save file " + m_file.string() + " (" +
               m_connection->lastError() + "); the changes stay in its log for now");
}

void SqliteSaveStore::reportWrite(bool succeeded, std::string_view action) {
  if (succeeded) {
    m_writeFailing = false;
    return;
  }
  if (m_writeFailing) return;
  m_writeFailing = true;
  // The in-memory copy keeps the change, so the session plays on; only the file falls behind.
  Log::warning("Cannot " + std::string(action) + " save file " + m_file.string() + " (" +
               m_connection->lastError() + "); the change is kept for this session only");
}

}  // namespace cs
