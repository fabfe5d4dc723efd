// Transactions on both stores: what a committed, rolled-back or nested group leaves behind, in
// memory and, for the SQLite store, in the file after reopening.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/save/save_state.h"
#include "platform/save/save_store_fixture.h"

namespace cs {
namespace {

using test::describeKey;
using test::SaveStoreContract;

/// A sequence of writes with transactions, and the keys it must leave. Before it runs "A" is 1
/// and "B", "C" and "D" are absent.
struct TransactionCase {
  const char* name;
  std::function<void(SaveStore&)> run;
  const char* expected[4];
};

const TransactionCase kTransactionCases[] = {
    // A committed group is kept whole.
    {"commit",
     [](SaveStore& s) {
       SaveTransaction t(s);
       s.setInt("A", 2);
       s.setString("B", "two");
       t.commit();
     },
     {"int 2", "string \"two\"", "absent", "absent"}},
    // Leaving the scope without commit restores overwritten keys, removes new ones and brings
    // back deleted ones.
    {"rollback",
     [](SaveStore& s) {
       SaveTransaction t(s);
       s.setFloat("A", 1.0f);
       s.setInt("B", 5);
       s.deleteKey("A");
       s.setInt("B", 6);
     },
     {"int 1", "absent", "absent", "absent"}},
    // A delete and rewrites inside a committed group are stored as their final state.
    {"delete in commit",
     [](SaveStore& s) {
       SaveTransaction t(s);
       s.deleteKey("A");
       s.setInt("B", 1);
       s.setString("B", "again");
       s.setInt("C", 1);
       s.deleteKey("C");
       t.commit();
     },
     {"absent", "string \"again\"", "absent", "absent"}},
    // Writes after commit() are ordinary single writes.
    {"write after commit",
     [](SaveStore& s) {
       SaveTransaction t(s);
       s.setInt("B", 1);
       t.commit();
       s.setInt("C", 1);
     },
     {"int 1", "int 1", "int 1", "absent"}},
    // An exception through the scope rolls back.
    {"exception",
     [](SaveStore& s) {
       try {
         SaveTransaction t(s);
         s.setInt("A", 9);
         throw std::runtime_error("purchase failed");
       } catch (const std::runtime_error&) {
       }
     },
     {"int 1", "absent", "absent", "absent"}},
    // Inner and outer committed: everything stays.
    {"nested commit",
     [](SaveStore& s) {
       SaveTransaction outer(s);
       s.setInt("B", 1);
       {
         SaveTransaction inner(s);
         s.setInt("C", 1);
         inner.commit();
       }
       s.setInt("D", 1);
       outer.commit();
     },
     {"int 1", "int 1", "int 1", "int 1"}},
    // An inner scope that rolls back undoes only its own writes; the outer still commits.
    {"inner rollback",
     [](SaveStore& s) {
       SaveTransaction outer(s);
       s.setInt("B", 1);
       {
         SaveTransaction inner(s);
         s.setInt("B", 2);
         s.setInt("C", 1);
       }
       s.setInt("D", 1);
       outer.commit();
     },
     {"int 1", "int 1", "absent", "int 1"}},
    // An inner commit is not final: the outer rollback takes it back too.
    {"outer rollback",
     [](SaveStore& s) {
       SaveTransaction outer(s);
       s.setInt("A", 5);
       {
         SaveTransaction inner(s);
         s.setInt("C", 1);
         inner.commit();
       }
     },
     {"int 1", "absent", "absent", "absent"}},
    // Three levels, the middle one rolled back with its committed child.
    {"three levels",
     [](SaveStore& s) {
       SaveTransaction outer(s);
       s.setInt("B", 1);
       {
         SaveTransaction middle(s);
         s.setInt("C", 1);
         {
           SaveTransaction inner(s);
           s.setInt("D", 1);
           inner.commit();
         }
       }
       outer.commit();
     },
     {"int 1", "int 1", "absent", "absent"}},
    // Two scopes one after the other are independent.
    {"sequential",
     [](SaveStore& s) {
       {
         SaveTransaction first(s);
         s.setInt("B", 1);
         first.commit();
       }
       SaveTransaction second(s);
       s.setInt("C", 1);
     },
     {"int 1", "int 1", "absent", "absent"}},
};

TEST_P(SaveStoreContract, Transactions) {
  for (const TransactionCase& row : kTransactionCases) {
    SCOPED_TRACE(row.name);
    for (const char* key : {"B", "C", "D"}) store().deleteKey(key);
    store().setInt("A", 1);
    row.run(store());
    auto check = [&row](const SaveStore& s) {
      const char* keys[] = {"A", "B", "C", "D"};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(describeKey(s, keys[i]), row.expected[i]) << keys[i];
    };
    check(store());
    check(reopen());
  }
}

TEST_P(SaveStoreContract, ReadsInsideATransactionSeeItsWrites) {
  SaveTransaction grant(store());
  store().setInt("120", 1);
  EXPECT_EQ(store().getInt("120"), 1);
  grant.commit();
}

}  // namespace
}  // namespace cs
