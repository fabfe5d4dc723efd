#pragma once

#include <string>
#include <string_view>

namespace cs {

/// The game's persistent key-value store of 32-bit ints, 32-bit floats and strings.
///
/// Keys are case-sensitive ("Cash" and "cash" are two keys). A key holds one kind at a time; a
/// read of an absent key, or of a key holding another kind, returns the given default. Every
/// write is visible to the next read at once and is durable when the call returns, unless it
/// happens inside a `SaveTransaction`, in which case the whole group becomes durable together
/// when the outermost transaction commits.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual bool hasKey(std::string_view key) const = 0;

  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  /// Removes a key; absent keys are ignored.
  virtual void deleteKey(std::string_view key) = 0;

 protected:
  friend class SaveTransaction;
  /// Transactions nest: only the outermost begin/commit touch the database.
  virtual void beginTransaction() = 0;
  virtual void commitTransaction() = 0;
  /// Drops every write since the outermost begin, in memory and on disk.
  virtual void rollbackTransaction() = 0;
};

/// Groups several writes into one atomic change: after a crash at any moment either all of them
/// are stored or none. Commits when `commit()` is called; a scope left without `commit()` (an
/// exception, an early return) rolls back.
class SaveTransaction {
 public:
  explicit SaveTransaction(SaveStore& store) : m_store(store) { m_store.beginTransaction(); }
  ~SaveTransaction() {
    if (!m_done) m_store.rollbackTransaction();
  }
  SaveTransaction(const SaveTransaction&) = delete;
  SaveTransaction& operator=(const SaveTransaction&) = delete;

  void commit() {
    if (!m_done) {
      m_done = true;
      m_store.commitTransaction();
    }
  }

 private:
  SaveStore& m_store;
  bool m_done = false;
};

}  // namespace cs
