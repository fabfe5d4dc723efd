/*
 * Translates between key names and SDL scancodes: look-ups by name go through a normalised table
 * built once on first use, while the reverse asks SDL directly.
 */
#include "platform/input/key_names.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>

#include <cctype>
#include <unordered_map>

namespace cs {

static_assert(KeyNames::kCount == SDL_NUM_SCANCODES);

namespace {

// Used for both the table's keys and the queries, so "Left Shift", "left_shift" and "LeftShift"
// all become "leftshift".
std::string normalise(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ' ' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

const std::unordered_map<std::string, int>& table() {
  // SDL's name table is static data: reading it needs no SDL_Init, so tests and headless runs
  // can use key names freely.
  static const std::unordered_map<std::string, int> kTable = [] {
    std::unordered_map<std::string, int> t;
    // Code 0 is SDL's unknown key, so the table starts at 1.
    for (int code = 1; code < SDL_NUM_SCANCODES; ++code) {
      const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
      if (n && *n) t.emplace(normalise(n), code);
    }
    const std::pair<const char*, SDL_Scancode> aliases[] = {
        {"enter", SDL_SCANCODE_RETURN},  {"esc", SDL_SCANCODE_ESCAPE},
        {"shift", SDL_SCANCODE_LSHIFT},  {"ctrl", SDL_SCANCODE_LCTRL},
        {"control", SDL_SCANCODE_LCTRL}, {"alt", SDL_SCANCODE_LALT},
        {"spacebar", SDL_SCANCODE_SPACE}};
    // `emplace` keeps an existing entry, so an alias never replaces a name SDL already uses.
    for (const auto& [alias, code] : aliases) t.emplace(alias, code);
    return t;
  }();
  return kTable;
}

}  // namespace

int KeyNames::scancode(std::string_view name) {
  const auto it = table().find(normalise(name));
  return it == table().end() ? -1 : it->second;
}

std::string KeyNames::name(int scancode) {
  // The -1 of a failed look-up ends here too and yields an empty name.
  if (scancode <= 0 || scancode >= kCount) return {};
  const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  return n ? n : "";
}

}  // namespace cs
