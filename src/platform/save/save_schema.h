#pragma once

#include <cstdint>

struct sqlite3;

namespace cs {

/// The tables of a save file and the version of their layout. Version 1 had the key table
/// only; version 2 adds the change log beside it (see `SqliteConnection`).
///
/// Every step throws `SqliteOpenError` when the file cannot be used.
class SaveSchema {
 public:
  /// The layout this game writes; a file of a higher version was written by a newer game.
  static constexpr std::int64_t kVersion = 2;

  /// Lays the tables out in an empty database, or checks those of an existing save: ours, not
  /// newer, and of a layout this game knows. Returns the file's version, which may be older
  /// than `kVersion`; nothing is changed in an existing file.
  static std::int64_t createOrCheck(sqlite3* db);
  /// Brings a sound file of an older `version` up to `kVersion` in one transaction, keeping
  /// every key. Call only once the file's contents have been read and found sound, so that a
  /// damaged file is set aside as it was found.
  static void upgrade(sqlite3* db, std::int64_t version);
};

}  // namespace cs
