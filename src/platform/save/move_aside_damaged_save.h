#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace cs {

/// Renames a damaged save `file` to `file` + ".bad-N", with the first N from 1 that is free
/// for the file and its companions, and moves its SQLite companions ("-wal", "-shm",
/// "-journal") along as ".bad-N-wal" and so on, so the set can still be opened for a look.
/// Returns the new name of the file, or nothing (with `error` set) when it could not be moved.
std::optional<std::filesystem::path> moveAsideDamagedSave(const std::filesystem::path& file,
                                                          std::error_code& error);

}  // namespace cs
