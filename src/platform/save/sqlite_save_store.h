#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/save/save_cache.h"
#include "platform/save/save_store.h"

namespace cs {

class SqliteConnection;

/// How a save is opened: to play (`ReadWrite`), or only to look at it (`ReadOnly`, which never
/// changes the file).
enum class SaveAccess { ReadWrite, ReadOnly };

/// The game's persistent `SaveStore`: one SQLite database file with one row per key and its
/// kind, and a log of recent changes in front of it (see `SqliteConnection`). Reads are served
/// from an in-memory copy loaded at open. Every write outside a transaction is committed before
/// the call returns and survives the process being killed (WAL with synchronous=NORMAL; a power
/// cut may lose the last moments, never half a transaction). Inside a `SaveTransaction` writes
/// are held in memory, and the outermost commit stores them all as one log entry.
///
/// The store holds an exclusive lock on the file while it lives: a second store on the same
/// file (another running game) runs from memory only and says so in the log.
class SqliteSaveStore final : public SaveStore {
 public:
  /// Opens the save at `file`, creating it and its folders when missing. Never fails: a damaged
  /// file (not a database, corrupt, or another program's database) is moved aside as
  /// `file` + ".bad-N" with one warning naming it and a fresh save is started; a file that takes
  /// no writes (the file, its folder or its disk read-only) is read as it is and the session's
  /// changes stay in memory, with one warning; when no file can be used at all the store keeps
  /// this session's progress in memory and warns once. Each warning is also a notice.
  /// `ReadOnly` reads the save the same way without trying to write it.
  static std::unique_ptr<SqliteSaveStore> open(const std::filesystem::path& file,
                                               SaveAccess access = SaveAccess::ReadWrite);

  ~SqliteSaveStore() override;
  SqliteSaveStore(const SqliteSaveStore&) = delete;
  SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const override;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool hasKey(std::string_view key) const override;
  SaveKind kindOf(std::string_view key) const override;

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;

  std::span<const std::string> notices() const override { return m_notices; }
  bool isUnsaved(std::string_view key) const override;

  /// False when this session runs from memory only (nothing will be kept).
  bool isPersistent() const { return m_connection != nullptr; }
  /// True when the save was read from a file that takes no writes: the progress shown is the
  /// file's, and nothing of this session goes back to it.
  bool isReadOnly() const { return m_readOnly; }
  /// The save file asked for at open.
  const std::filesystem::path& file() const { return m_file; }
  /// Where a damaged save found at open was moved; empty when there was none.
  const std::filesystem::path& damagedCopy() const { return m_damagedCopy; }

 protected:
  void beginTransaction() override;
  void commitTransaction() override;
  void rollbackTransaction() override;

 private:
  explicit SqliteSaveStore(std::filesystem::path file);
  void connect(SaveAccess access);
  /// Loads the save from a private copy of the file (and its log), leaving the file untouched.
  void loadReadOnly(const std::string& why);
  /// One warning line, which is also a notice for the player.
  void warn(std::string text);
  void persist(std::string_view key, const SaveValue& value);
  /// Notes the keys of a write that reached the log (or did not), and says so once.
  void reportWrite(bool succeeded, std::string_view action, std::span<const SaveChange> changes);
  /// Folds the log into the key table once it has grown past its threshold, outside any
  /// transaction only (the cache then holds committed values only).
  void foldIfDue();
  void fold();

  std::filesystem::path m_file;
  std::filesystem::path m_damagedCopy;
  SaveCache m_cache;
  std::unique_ptr<SqliteConnection> m_connection;
  std::vector<std::string> m_notices;
  /// Keys whose latest value could not be written to the file; a fold that succeeds writes
  /// them (it stores every changed key from the in-memory copy).
  std::unordered_set<std::string> m_unsaved;
  bool m_readOnly = false;
  /// Set after a failed write so that a full disk logs once, not on every frame's write.
  bool m_writeFailing = false;
  /// The same for folds, which fail and recover apart from the appends.
  bool m_foldFailing = false;
};

}  // namespace cs
