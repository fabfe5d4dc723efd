#pragma once

#include <cstddef>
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

  /// Sets or replaces a key (a new kind replaces the old one).
  void set(std::string_view key, SaveValue value);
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
  /// Every key changed since the outermost scope began, once each, sorted by key, with its
  /// current value: what committing the outermost scope has to store.
  std::vector<SaveChange> pendingChanges() const;

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
      return std::hash<std::string_view>{}(text);
    }
  };
  /// A key as it was before a write inside a scope; `previous` empty means it was absent.
  struct Change {
    std::string key;
    std::optional<SaveValue> previous;
  };

  std::unordered_map<std::string, SaveValue, StringHash, std::equal_to<>> m_values;
  std::vector<Change> m_journal;
  /// Journal length at the start of each open scope, outermost first.
  std::vector<std::size_t> m_scopeStarts;
};

}  // namespace cs
