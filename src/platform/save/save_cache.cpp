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
  return it == m_values.end() ? nullptr : &it->second.value;
}

SaveKind SaveCache::kindOf(std::string_view key) const {
  const SaveValue* value = find(key);
  if (!value) return SaveKind::None;
  if (std::holds_alternative<int>(*value)) return SaveKind::Int;
  if (std::holds_alternative<float>(*value)) return SaveKind::Float;
  return SaveKind::String;
}

const SaveValue& SaveCache::set(std::string_view key, SaveValue value) {
  const bool inScope = !m_scopeStarts.empty();
  auto it = m_values.find(key);
  if (it == m_values.end()) {
    it = m_values.emplace(std::string(key), Stored{std::move(value)}).first;
    if (inScope) record(key, std::nullopt, &*it);
    return it->second.value;
  }
  // The old value is about to be replaced, so the journal takes it instead of a copy.
  if (inScope) record(key, std::move(it->second.value), &*it);
  it->second.value = std::move(value);
  return it->second.value;
}

bool SaveCache::erase(std::string_view key) {
  auto it = m_values.find(key);
  if (it == m_values.end()) return false;
  if (!m_scopeStarts.empty()) {
    record(key, std::move(it->second.value), nullptr);
    m_entriesMoved = true;
  }
  m_values.erase(it);
  return true;
}

void SaveCache::record(std::string_view key, std::optional<SaveValue> previous,
                       const Entry* entry) {
  m_journal.push_back({m_journalKeys.size(), key.size(), std::move(previous), entry});
  m_journalKeys.append(key);
}

void SaveCache::clear() {
  m_values.clear();
  m_journal.clear();
  m_journalKeys.clear();
  m_scopeStarts.clear();
  m_entriesMoved = false;
}

void SaveCache::beginScope() {
  m_scopeStarts.push_back(m_journal.size());
}

void SaveCache::commitScope() {
  if (m_scopeStarts.empty()) return;
  m_scopeStarts.pop_back();
  // Outside every scope nothing can be undone any more.
  if (m_scopeStarts.empty()) {
    m_journal.clear();
    m_journalKeys.clear();
    m_entriesMoved = false;
  }
}

void SaveCache::rollbackScope() {
  if (m_scopeStarts.empty()) return;
  const std::size_t start = m_scopeStarts.back();
  m_scopeStarts.pop_back();
  // Restoring removes and re-creates entries.
  if (m_journal.size() > start) m_entriesMoved = true;
  // Newest first, so a key written several times ends at its oldest remembered value.
  while (m_journal.size() > start) {
    Change& change = m_journal.back();
    const std::string_view key = keyOf(change);
    if (change.previous)
      m_values.insert_or_assign(std::string(key), Stored{std::move(*change.previous)});
    else if (auto it = m_values.find(key); it != m_values.end())
      m_values.erase(it);
    m_journalKeys.resize(change.keyStart);
    m_journal.pop_back();
  }
  if (m_scopeStarts.empty()) m_entriesMoved = false;
}

std::vector<SaveChange> SaveCache::pendingChanges() const {
  return m_entriesMoved ? pendingChangesByKey() : pendingChangesByEntry();
}

// While no entry was removed, each entry stands for one key and holds its current value, so
// repeats are found by marking entries: no key is hashed or compared, no value looked up and
// nothing sorted. This is the path of every grant and purchase.
std::vector<SaveChange> SaveCache::pendingChangesByEntry() const {
  const std::uint64_t listing = ++m_listings;
  std::vector<SaveChange> changes;
  changes.reserve(m_journal.size());
  for (const Change& change : m_journal) {
    const Stored& stored = change.entry->second;
    if (stored.listedBy == listing) continue;
    stored.listedBy = listing;
    changes.push_back({change.entry->first, &stored.value});
  }
  return changes;
}

// After a removal, repeats are found by sorting the keys' hashes, not the keys (a grant's keys
// share long prefixes, which makes string compares dear), and equal hashes are told apart by
// comparing keys within their (nearly always single-key) run.
std::vector<SaveChange> SaveCache::pendingChangesByKey() const {
  struct Slot {
    std::size_t hash;
    std::size_t index;
    bool operator<(const Slot& other) const {
      return hash != other.hash ? hash < other.hash : index < other.index;
    }
  };
  std::vector<Slot> slots;
  slots.reserve(m_journal.size());
  for (std::size_t index = 0; index < m_journal.size(); ++index)
    slots.push_back({StringHash{}(keyOf(m_journal[index])), index});
  std::sort(slots.begin(), slots.end());
  std::vector<bool> repeat(m_journal.size(), false);
  for (std::size_t runStart = 0, runEnd = 0; runStart < slots.size(); runStart = runEnd) {
    runEnd = runStart + 1;
    while (runEnd < slots.size() && slots[runEnd].hash == slots[runStart].hash) ++runEnd;
    // Within a run slots are in journal order, so the first of each key is the one kept.
    for (std::size_t later = runStart + 1; later < runEnd; ++later)
      for (std::size_t earlier = runStart; earlier < later; ++earlier)
        if (!repeat[slots[earlier].index] &&
            keyOf(m_journal[slots[earlier].index]) == keyOf(m_journal[slots[later].index])) {
          repeat[slots[later].index] = true;
          break;
        }
  }
  std::vector<SaveChange> changes;
  changes.reserve(m_journal.size());
  for (std::size_t index = 0; index < m_journal.size(); ++index)
    if (!repeat[index]) {
      const std::string_view key = keyOf(m_journal[index]);
      changes.push_back({key, find(key)});
    }
  return changes;
}

}  // namespace cs
