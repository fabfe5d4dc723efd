#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/save/memory_save_store.h"
#include "platform/save/sqlite_save_store.h"
#include "platform/save/temp_folder.h"

namespace cs::test {

/// One store implementation, and how to get the same store back after closing it.
struct StoreKind {
  const char* name;
  bool persistent;
};

inline void PrintTo(const StoreKind& kind, std::ostream* out) {
  *out << kind.name;
}

class SaveStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.path().empty());
    open();
  }

  SaveStore& store() { return *m_store; }

  /// Closes and reopens a persistent store; a memory store stays as it is.
  SaveStore& reopen() {
    if (GetParam().persistent) {
      m_store.reset();
      open();
    }
    return *m_store;
  }

 private:
  void open() {
    if (GetParam().persistent) {
      auto sqlite = SqliteSaveStore::open(m_folder / "save.db");
      ASSERT_TRUE(sqlite->isPersistent());
      m_store = std::move(sqlite);
    } else {
      m_store = std::make_unique<MemorySaveStore>();
    }
  }

  test::TempFolder m_folder;
  std::unique_ptr<SaveStore> m_store;
};

}  // namespace cs::test
