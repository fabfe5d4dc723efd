#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/save/save_store.h"

namespace cs {

/// Colours and string arrays kept in the save store as single string values, in the layout the
/// saved games already hold: the Base64 text of a block that starts with an array-kind tag.
///
/// A colour is the 17-byte block {tag 0 (float array), r, g, b, a as little-endian IEEE-754
/// 32-bit floats}; opaque white is "AAAAgD8AAIA/AACAPwAAgD8=". A string array is the Base64 text
/// of {tag 3, one length byte per string}, then "|", then the strings joined; lengths count bytes.
/// Unreadable values are logged (one error line) and read as if absent.
class SaveStoreX {
 public:
  /// The kind tags of the block's first byte.
  enum class ArrayKind : uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
  };

  /// Stores `color` under `key` as one string value. Always succeeds.
  static bool SetColor(SaveStore& store, std::string_view key, const Color& color);

  /// The colour under `key`; transparent black (0, 0, 0, 0) when absent or unreadable.
  static Color GetColor(const SaveStore& store, std::string_view key);

  /// How often a damaged value is logged.
  enum class Report { EveryRead, OncePerValue };

  /// As `GetColor`, but tells an unreadable value apart: nullopt when the key holds something
  /// that is not a colour (logged as `GetColor` logs it), transparent black when it is absent.
  /// Callers with a better value than transparent black for a damaged key use this; those that
  /// read the same keys again and again (repainting a car) log each damaged value once a run.
  static std::optional<Color> ReadColor(const SaveStore& store, std::string_view key,
                                        Report report = Report::EveryRead);

  /// Stores `entries` under `key`. A missing entry (nullopt) or one longer than 255 bytes logs why
  /// and stores nothing; the result tells whether the array was stored.
  static bool SetStringArray(SaveStore& store, std::string_view key,
                             const std::vector<std::optional<std::string>>& entries);

  /// The string array under `key`; empty when absent, unreadable or not a string array.
  static std::vector<std::string> GetStringArray(const SaveStore& store, std::string_view key);
};

}  // namespace cs
