#include "platform/save/save_cache.h"

#include <algorithm>

namespace cs {

int SaveCache::getInt(std::string_view key, int defaultValue) const {
  const SaveValue* value = find(key);
  const int* held = value ? std::get_if<int>(value) : nullptr;
  return held ? *held : defaultValue;
}

float SaveCache::getFloat(std::string_view key, float defaultValue) const {
  const SaveValue* value = find(key);
  const float* held = value ? std::get_if<float>(value) : nullptr;
  return held ? *held : defaultValue;
}

std::string SaveCache::getString(std::string_view key, std::string_view defaultValue) const {
  const SaveValue* value = find(key);
  const std::string* held = value ? std::get_if<std::string>(value) : nullptr;
  return held ? *held : std::string(defaultValue);
}

const SaveValue* SaveCache::find(std::string_view key) const {
  auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second;
}

SaveKind SaveCache::kindOf(std::string_view key) const {
  const SaveValue* value = find(key);
  if (!value) return SaveKind::None;
  if (std::holds_alternative<int>(*value)) return SaveKind::Int;
  if (std::holds_alternative<float>(*value)) return SaveKind::Float;
  return SaveKind::String;
}

void SaveCache::set(std::string_view key, SaveValue value) {
  const bool inScope = !m_scopeStarts.empty();
  auto it = m_values.find(key);
  if (it == m_values.end()) {
    it = m_values.emplace(std::string(key), std::move(value)).first;
    if (inScope) m_journal.push_back({it->first, std::nullopt});
    return;
  }
  // The old value is about to be replaced, so the journal takes it instead of a copy.
  if (inScope) m_journal.push_back({it->first, std::move(it->second)});
  it->second = std::move(value);
}

bool SaveCache::erase(std::string_view key) {
  auto it = m_values.find(key);
  if (it == m_values.end()) return false;
  if (!m_scopeStarts.empty()) m_journal.push_back({it->first, std::move(it->second)});
  m_values.erase(it);
  return true;
}

void SaveCache::clear() {
  m_values.clear();
  m_journal.clear();
  m_scopeStarts.clear();
}

void SaveCache::beginScope() {
  m_scopeStarts.push_back(m_journal.size());
}

void SaveCache::commitScope() {
  if (m_scopeStarts.empty()) return;
  m_scopeStarts.pop_back();
  // Outside every scope nothing can be undone any more.
  if (m_scopeStarts.empty()) m_journal.clear();
}

void SaveCache::rollbackScope() {
  if (m_scopeStarts.empty()) return;
  const std::size_t start = m_scopeStarts.back();
  m_scopeStarts.pop_back();
  // Newest first, so a key written several times ends at its oldest remembered value.
  while (m_journal.size() > start) {
    Change& change = m_journal.back();
    if (change.previous)
      m_values.insert_or_assign(std::move(change.key), std::move(*change.previous));
    else
      m_values.erase(change.key);
    m_journal.pop_back();
  }
}

std::vector<SaveChange> SaveCache::pendingChanges() const {
  std::vector<SaveChange> changes;
  changes.reserve(m_journal.size());
  for (const Change& change : m_journal) changes.push_back({change.key, nullptr});
  // Sorting finds the repeats without a node per key, and hands the rows to the file in key
  // order, which is the order of its B-tree.
  const auto byKey = [](const SaveChange& a, const SaveChange& b) { return a.key < b.key; };
  const auto sameKey = [](const SaveChange& a, const SaveChange& b) { return a.key == b.key; };
  std::sort(changes.begin(), changes.end(), byKey);
  changes.erase(std::unique(changes.begin(), changes.end(), sameKey), changes.end());
  for (SaveChange& change : changes) change.value = find(change.key);
  return changes;
}

}  // namespace cs
