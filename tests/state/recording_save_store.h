#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/save/save_store.h"

namespace cs::test {

/// An in-memory save store that records every write in order, with the transaction depth it
/// happened at, and can be told to fail a write the way a killed process would stop one.
/// Rolled-back scopes restore the keys as they were at their begin, like the real store.
class RecordingSaveStore final : public SaveStore {
 public:
  using Value = std::variant<int, float, std::string>;

  struct Write {
    std::string key;
    Value value;
    int depth;  ///< open transactions around the write; 0 is a write on its own
  };

  /// Thrown by the write that `failAtWrite` names, before it changes anything.
  struct Killed : std::runtime_error {
    Killed() : std::runtime_error("killed during a write") {}
  };

  int getInt(std::string_view key, int defaultValue = 0) const override {
    return read<int>(key, defaultValue);
  }
  float getFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return read<float>(key, defaultValue);
  }
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override {
    return read<std::string>(key, std::string(defaultValue));
  }
  bool hasKey(std::string_view key) const override { return m_values.contains(std::string(key)); }

  void setInt(std::string_view key, int value) override { write(key, value); }
  void setFloat(std::string_view key, float value) override { write(key, value); }
  void setString(std::string_view key, std::string_view value) override {
    write(key, std::string(value));
  }
  void deleteKey(std::string_view key) override { m_values.erase(std::string(key)); }

  const std::vector<Write>& writes() const { return m_writes; }
  void clearWrites() { m_writes.clear(); }
  const std::map<std::string, Value, std::less<>>& values() const { return m_values; }
  /// Outermost transactions committed so far.
  int commits() const { return m_commits; }
  /// Makes the n-th write from now (0 = the next one) throw `Killed`.
  void failAtWrite(int n) { m_failIn = n; }

 protected:
  void beginTransaction() override { m_snapshots.push_back(m_values); }
  void commitTransaction() override {
    m_snapshots.pop_back();
    if (m_snapshots.empty()) ++m_commits;
  }
  void rollbackTransaction() override {
    m_values = m_snapshots.back();
    m_snapshots.pop_back();
  }

 private:
  template <class T>
  T read(std::string_view key, T defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end() || !std::holds_alternative<T>(found->second)) return defaultValue;
    return std::get<T>(found->second);
  }

  void write(std::string_view key, Value value) {
    if (m_failIn >= 0 && m_failIn-- == 0) throw Killed();
    m_writes.push_back({std::string(key), value, static_cast<int>(m_snapshots.size())});
    m_values.insert_or_assign(std::string(key), std::move(value));
  }

  std::map<std::string, Value, std::less<>> m_values;
  std::vector<std::map<std::string, Value, std::less<>>> m_snapshots;
  std::vector<Write> m_writes;
  int m_commits = 0;
  int m_failIn = -1;
};

}  // namespace cs::test
