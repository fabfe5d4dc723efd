/*
 * Forwards each call to one SaveCache, which holds the values, the undo journal and the open
 * scopes, so nothing reaches the disk.
 */
#include "platform/save/memory_save_store.h"

namespace cs {

int MemorySaveStore::getInt(std::string_view key, int defaultValue) const {
  return m_cache.getInt(key, defaultValue);
}

float MemorySaveStore::getFloat(std::string_view key, float defaultValue) const {
  // Kinds are not converted: a key set to the int 3 reads here as `defaultValue`, not 3.0.
  return m_cache.getFloat(key, defaultValue);
}

std::string MemorySaveStore::getString(std::string_view key, std::string_view defaultValue) const {
  return m_cache.getString(key, defaultValue);
}

bool MemorySaveStore::hasKey(std::string_view key) const {
  return m_cache.contains(key);
}

SaveKind MemorySaveStore::kindOf(std::string_view key) const {
  return m_cache.kindOf(key);
}

void MemorySaveStore::setInt(std::string_view key, int value) {
  m_cache.set(key, value);
}

void MemorySaveStore::setFloat(std::string_view key, float value) {
  m_cache.set(key, value);
}

void MemorySaveStore::setString(std::string_view key, std::string_view value) {
  // SaveValue holds a std::string, which a string_view does not convert to implicitly.
  m_cache.set(key, std::string(value));
}

void MemorySaveStore::deleteKey(std::string_view key) {
  m_cache.erase(key);
}

void MemorySaveStore::beginTransaction() {
  m_cache.beginScope();
}

void MemorySaveStore::commitTransaction() {
  // An inner commit keeps the journal, so rolling back the enclosing scope still undoes these
  // writes.
  m_cache.commitScope();
}

void MemorySaveStore::rollbackTransaction() {
  m_cache.rollbackScope();
}

}  // namespace cs
