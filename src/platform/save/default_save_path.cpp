/*
 * Builds the save path purely from strings and the environment: nothing here checks or creates a
 * folder, so the returned path may not exist yet.
 */
#include "platform/save/default_save_path.h"

#include <cstdlib>

namespace cs {
namespace {

constexpr const char* kGameFolder = "countersteer";
constexpr const char* kFileName = "save.db";

bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace

std::filesystem::path defaultSavePath() {
  return defaultSavePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path defaultSavePath(const char* xdgDataHome, const char* home) {
  // With XDG_DATA_HOME "data" and HOME "/home/u", this test fails and the result is
  // /home/u/.local/share/countersteer/save.db.
  if (isSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute())
    return std::filesystem::path(xdgDataHome) / kGameFolder / kFileName;
  if (isSet(home))
    return std::filesystem::path(home) / ".local" / "share" / kGameFolder / kFileName;
  return std::filesystem::path(kGameFolder) / kFileName;
}

}  // namespace cs
