// Any bytes as one entry of the save's change log: decoding never crashes, and the changes of
// an entry that decodes come back the same, bit for bit, after encoding them again.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "platform/save/save_log_codec.h"

namespace {

bool sameValue(const cs::SaveValue& a, const cs::SaveValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

bool sameChanges(const cs::SaveLogDecoded& a, const cs::SaveLogDecoded& b) {
  if (a.changes.size() != b.changes.size()) return false;
  for (std::size_t i = 0; i < a.changes.size(); ++i) {
    const cs::SaveLogChange& x = a.changes[i];
    const cs::SaveLogChange& y = b.changes[i];
    if (x.key != y.key || x.value.has_value() != y.value.has_value()) return false;
    if (x.value && !sameValue(*x.value, *y.value)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cs::SaveLogDecoded decoded = cs::SaveLogCodec::decode({data, size});
  if (!decoded.ok()) return 0;
  std::vector<cs::SaveChange> changes;
  changes.reserve(decoded.changes.size());
  for (const cs::SaveLogChange& change : decoded.changes)
    changes.push_back({change.key, change.value ? &*change.value : nullptr});
  std::vector<std::uint8_t> again;
  cs::SaveLogCodec::encode(changes, again);
  const cs::SaveLogDecoded redecoded = cs::SaveLogCodec::decode(again);
  if (!redecoded.ok() || !sameChanges(decoded, redecoded)) std::abort();
  return 0;
}
