#pragma once

#include <filesystem>

namespace cs {

/// Where the game keeps its save unless told otherwise:
/// `$XDG_DATA_HOME/countersteer/save.db`, else `$HOME/.local/share/countersteer/save.db`, else
/// `countersteer/save.db` below the working folder. A relative XDG_DATA_HOME is ignored, as the
/// XDG base-directory rules ask.
std::filesystem::path defaultSavePath();

/// The same rule on given values; null or empty means unset.
std::filesystem::path defaultSavePath(const char* xdgDataHome, const char* home);

}  // namespace cs
