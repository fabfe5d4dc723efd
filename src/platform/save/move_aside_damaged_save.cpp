/*
 * Finds a free name, renames the main file, then brings its companions along as far as possible.
 * Only a failed rename of the main file is reported; companion errors stay local.
 */
#include "platform/save/move_aside_damaged_save.h"

#include <array>
#include <string>

namespace cs {
namespace {

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  return std::filesystem::path(file.string() + suffix);
}

bool isFree(const std::filesystem::path& target) {
  std::error_code ignored;
  // The link itself is examined, not its target, so a dangling link also counts as taken and is
  // not replaced by the rename.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ignored))) return false;
  // If save.db.bad-1 is gone but save.db.bad-1-wal remains, number 1 is skipped; otherwise the
  // moved file could end up beside another save's log.
  for (const char* companion : kCompanions)
    if (std::filesystem::exists(
            std::filesystem::symlink_status(withSuffix(target, companion), ignored)))
      return false;
  return true;
}

}  // namespace

std::optional<std::filesystem::path> moveAsideDamagedSave(const std::filesystem::path& file,
                                                          std::error_code& error) {
  error.clear();
  std::filesystem::path target;
  for (int n = 1;; ++n) {
    target = withSuffix(file, (".bad-" + std::to_string(n)).c_str());
    if (isFree(target)) break;
  }
  // The main file goes first, so a failure here leaves the whole set under its old names.
  std::filesystem::rename(file, target, error);
  if (error) return std::nullopt;
  // The companions only make sense next to their file; one that cannot follow is removed so the
  // fresh save does not pick up the damaged one's log.
  for (const char* companion : kCompanions) {
    const std::filesystem::path from = withSuffix(file, companion);
    std::error_code companionError;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, companionError))) continue;
    std::filesystem::rename(from, withSuffix(target, companion), companionError);
    if (companionError) std::filesystem::remove(from, companionError);
  }
  return target;
}

}  // namespace cs
