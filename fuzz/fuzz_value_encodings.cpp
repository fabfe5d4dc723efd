// Any text as a saved colour or string array and as Base64: reading never crashes, a colour is
// transparent black or four floats, and Base64 that decodes encodes back to text that decodes
// to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/save/memory_save_store.h"
#include "state/base64.h"
#include "state/save_store_x.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  cs::Log::Capture quiet;  // the corruption messages are expected here

  if (const auto bytes = cs::decodeBase64(text)) {
    const std::string encoded = cs::encodeBase64(*bytes);
    const auto back = cs::decodeBase64(encoded);
    if (!back || *back != *bytes) std::abort();
  }

  cs::MemorySaveStore store;
  store.setString("CurrentBodyColor", text);
  store.setString("PlayerNames", text);
  (void)cs::SaveStoreX::GetColor(store, "CurrentBodyColor");
  const auto names = cs::SaveStoreX::GetStringArray(store, "PlayerNames");
  std::size_t total = 0;
  for (const std::string& name : names) total += name.size();
  if (total > size) std::abort();  // the strings come out of the text, never beyond it
  return 0;
}
