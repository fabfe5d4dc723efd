#pragma once

#include "platform/save/save_cache.h"
#include "platform/save/save_store.h"

namespace cs {

/// A `SaveStore` that lives only in memory: the store for tests, and the fallback when no save
/// file can be written. It behaves like the persistent store in every way a caller can see,
/// transactions included (a rolled-back scope restores the keys it changed).
class MemorySaveStore final : public SaveStore {
 public:
  int getInt(std::string_view key, int defaultValue = 0) const override;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool hasKey(std::string_view key) const override;
  SaveKind kindOf(std::string_view key) const override;

  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;

  /// Number of keys stored.
  std::size_t size() const { return m_cache.size(); }

 protected:
  void beginTransaction() override;
  void commitTransaction() override;
  void rollbackTransaction() override;

 private:
  SaveCache m_cache;
};

}  // namespace cs
