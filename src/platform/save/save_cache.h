#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/save/save_store.h"

namespace cs {

/// One stored value; the alternative held is the key's kind.
using SaveValue = std::variant<int, float, std::string>;

/// A key changed inside a transaction, with its value now; null `value` means it was deleted.
/// Both point into the cache and stay valid until the cache next changes.
struct SaveChange {
  std::string_view key;
  const SaveValue* value;
};

/// The in-memory copy of a save: every key with its value, plus an undo journal so that nested
/// transaction scopes can be rolled back one at a time. Both save stores serve their reads from
/// it, which keeps a read a single hash lookup.
class SaveCache {
 public:
  /// The value of an int key; `defaultValue` when absent or of another kind.
  int getInt(std::string_view key, int defaultValue) const;
  /// The value of a float key, bit for bit; `defaultValue` when absent or of another kind.
  float getFloat(std::string_view key, float defaultValue) const;
  /// The value of a string key; `defaultValue` when absent or of another kind.
  std::string getString(std::string_view key, std::string_view defaultValue) const;
  /// The stored value, or null when absent. Valid until the next change of the cache.
  const SaveValue* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  /// The kind the key holds; `SaveKind::None` when absent.
  SaveKind kindOf(std::string_view key) const;
  std::size_t size() const { return m_values.size(); }

  /// Sets or replaces a key (a new kind replaces the old one); returns the stored value, valid
  /// until the next change of the cache.
  const SaveValue& set(std::string_view key, SaveValue value);
  /// Removes a key; returns false when it was absent.
  bool erase(std::string_view key);
  /// Forgets every key and every open scope.
  void clear();

  /// Opens a scope: the writes that follow can be undone by `rollbackScope()`.
  void beginScope();
  /// Closes the innermost scope and keeps its writes; they now belong to the enclosing scope.
  void commitScope();
  /// Closes the innermost scope and restores every key it changed to its value at
  /// `beginScope()`. Writes of enclosing scopes are kept.
  void rollbackScope();
  /// Number of open scopes (0 outside any transaction).
  int depth() const { return static_cast<int>(m_scopeStarts.size()); }
  /// Every key changed since the outermost scope began, once each in the order it was first
  /// changed, with its current value: what committing the outermost scope has to store.
  std::vector<SaveChange> pendingChanges() const;

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };
  /// A key's value, and the last call of `pendingChanges()` that listed the key.
  struct Stored {
    SaveValue value;
    mutable std::uint64_t listedBy = 0;
  };
  using Entry = std::pair<const std::string, Stored>;
  /// A key as it was before a write inside a scope; `previous` empty means it was absent. The
  /// key's bytes are kept in `m_journalKeys`, which spares a grant an allocation per key.
  struct Change {
    std::size_t keyStart;
    std::size_t keyLength;
    std::optional<SaveValue> previous;
    /// The key's entry right after the write, null after a delete.
    const Entry* entry;
  };

  std::string_view keyOf(const Change& change) const {
    return std::string_view(m_journalKeys).substr(change.keyStart, change.keyLength);
  }
  void record(std::string_view key, std::optional<SaveValue> previous, const Entry* entry);
  std::vector<SaveChange> pendingChangesByEntry() const;
  std::vector<SaveChange> pendingChangesByKey() const;

  std::unordered_map<std::string, Stored, StringHash, std::equal_to<>> m_values;
  std::vector<Change> m_journal;
  std::string m_journalKeys;
  /// Set once an entry was removed while a scope is open: entries then no longer stand for
  /// their keys one to one (a new key can take a freed entry's place), so the pending changes
  /// are found by key instead.
  bool m_entriesMoved = false;
  /// Calls of `pendingChanges()` so far, to tell which keys the current call has listed.
  mutable std::uint64_t m_listings = 0;
  /// Journal length at the start of each open scope, outermost first.
  std::vector<std::size_t> m_scopeStarts;
};

}  // namespace cs
