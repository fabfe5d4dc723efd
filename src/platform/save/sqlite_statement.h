#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace cs {

/// One prepared SQLite statement, owned; finalized on destruction. Values only ever reach the
/// database as bound parameters, never as SQL text.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  /// Compiles `sql` (one statement) for repeated use; returns an SQLite result code.
  int prepare(sqlite3* db, std::string_view sql);
  /// True once prepared.
  explicit operator bool() const { return m_statement != nullptr; }

  /// Parameters are numbered from 1, as in "?1".
  void bind(int index, std::int64_t value);
  /// The text is not copied: it must stay alive until the statement is reset (`run()` does).
  void bind(int index, std::string_view text);
  /// Binds bytes as a blob; not copied either, like text.
  void bind(int index, std::span<const std::uint8_t> bytes);

  /// One step: SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  /// Steps to the end and resets; SQLITE_OK (0) on success, else the error code.
  int run();
  /// Makes the statement ready to run again and clears its parameters.
  void reset();

  /// Column accessors, valid after `step()` returned SQLITE_ROW. Text stays valid until the next
  /// step or reset.
  int columnType(int column) const;
  std::int64_t columnInt(int column) const;
  std::string_view columnText(int column) const;
  /// The bytes of a blob column (empty for a zero-length blob); valid as long as text is.
  std::span<const std::uint8_t> columnBlob(int column) const;

 private:
  sqlite3_stmt* m_statement = nullptr;
};

}  // namespace cs
