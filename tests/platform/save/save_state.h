#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/save/save_store.h"

namespace cs::test {

/// One key as text: its kind and exact value (floats as their bit pattern), so two stores can
/// be compared key by key and a mismatch reads plainly in a failure.
inline std::string describeKey(const SaveStore& store, std::string_view key) {
  switch (store.kindOf(key)) {
    case SaveKind::None:
      return "absent";
    case SaveKind::Int:
      return "int " + std::to_string(store.getInt(key));
    case SaveKind::Float: {
      char bits[16];
      std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<std::uint32_t>(store.getFloat(key)));
      return std::string("float bits ") + bits;
    }
    case SaveKind::String:
      return "string \"" + store.getString(key) + "\"";
  }
  return "?";
}

}  // namespace cs::test
