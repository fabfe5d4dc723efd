#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cs {

/// The kind of value a key holds; `None` for an absent key.
enum class SaveKind { None, Int, Float, String };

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

  /// Problems with the save the player should hear about (a damaged save set aside, a save
  /// opened read-only, a full disk, progress kept in memory only), oldest first, each once.
  /// The list only grows; a caller shows the entries it has not shown yet.
  virtual std::span<const std::string> notices() const { return {}; }
  /// True when the value a read of `key` gives has not reached the save file (a failed write):
  /// it is this session's only, unless a later write gets it to the file.
  virtual bool isUnsaved(std::string_view /*key*/) const { return false; }

  /// The kind the key holds, for tools that print saved values. The default works on any store
  /// through the typed reads (a read of the held kind ignores its default); stores override it
  /// with a direct lookup.
  virtual SaveKind kindOf(std::string_view key) const {
    if (!hasKey(key)) return SaveKind::None;
    if (getInt(key, 0) == getInt(key, 1)) return SaveKind::Int;
    if (std::bit_cast<std::uint32_t>(getFloat(key, 0.0f)) ==
        std::bit_cast<std::uint32_t>(getFloat(key, 1.0f)))
      return SaveKind::Float;
    return SaveKind::String;
  }

 protected:
  friend class SaveTransaction;
  /// Transactions nest: only the outermost commit makes writes durable; an inner commit hands
  /// its writes to the enclosing transaction.
  virtual void beginTransaction() = 0;
  virtual void commitTransaction() = 0;
  /// Drops every write since the matching begin, in memory and on disk: an inner scope undoes
  /// only its own writes (a savepoint), the outermost one undoes everything.
  virtual void rollbackTransaction() = 0;
};

/// Groups several writes into one atomic change: after a crash at any moment either all of them
/// are stored or none. Commits when `commit()` is called; a scope left without `commit()` (an
/// exception, an early return) rolls back. Scopes nest; see `SaveStore::rollbackTransaction`.
/// Reads inside the scope already see its writes. The store must outlive the transaction.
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
