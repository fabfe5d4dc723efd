#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/save/save_cache.h"

namespace cs {

/// One change read back from a log entry: the key and its new value, or no value for a delete.
struct SaveLogChange {
  std::string key;
  std::optional<SaveValue> value;
};

/// What decoding one log entry gave: its changes in order, or why the entry is malformed.
struct SaveLogDecoded {
  std::vector<SaveLogChange> changes;
  std::string error;  ///< Empty when the entry is sound.
  bool ok() const { return error.empty(); }
};

/// The byte layout of one entry of the save's change log: everything one committed write
/// changed, packed so that storing it is a single row append whatever the number of keys.
///
/// An entry is a varint count of changes, then for each change an op byte (0 int, 1 float,
/// 2 string, 3 delete), its key, then the value: an int as 4 bytes little-endian, a float as
/// its 32-bit pattern the same way, a string as a varint length and its bytes; a delete has
/// none. A key is written as the number of leading bytes it shares with the key of the change
/// before (a varint, 0 for the first change), then the varint length and bytes of the rest: a
/// grant writes one car's keys one after another, and they share the car id and more, so an
/// entry takes about a third of the bytes and fewer of SQLite's pages. Varints are unsigned
/// LEB128 (7 bits a byte, low bits first) in their shortest form. The count makes an entry cut
/// short at a change boundary detectable, and every entry is checked to end exactly after its
/// last change.
class SaveLogCodec {
 public:
  static constexpr std::uint8_t kOpInt = 0;
  static constexpr std::uint8_t kOpFloat = 1;
  static constexpr std::uint8_t kOpString = 2;
  static constexpr std::uint8_t kOpErase = 3;

  /// Replaces `entry` with the encoding of `changes`, in their order (a null value is a
  /// delete). Reuses the buffer's memory.
  static void encode(std::span<const SaveChange> changes, std::vector<std::uint8_t>& entry);

  /// Reads an entry written by `encode`. Anything else, such as a cut-short or padded entry, an
  /// unknown op, a varint too long or not in its shortest form, a key sharing more bytes than
  /// the key before it has, or an entry without changes, gives an error saying what is wrong.
  static SaveLogDecoded decode(std::span<const std::uint8_t> entry);
};

}  // namespace cs
