/*
 * Frees cached assets that can be made again, and reads and lists files below the data root. A
 * file that cannot be opened gives no value, and a folder that cannot be opened gives an empty
 * list.
 */
#include "platform/core/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace cs {

int Resources::unloadUnused() {
  int freed = 0;
  for (auto& [key, entry] : m_entries) {
    // A count of 1 means the cache holds the only reference. Entries without a factory stay,
    // because materialize could not rebuild them.
    if (entry.factory && entry.asset && entry.asset.use_count() == 1) {
      entry.asset.reset();
      ++freed;
    }
  }
  return freed;
}

std::optional<std::string> Resources::readText(std::string_view relative) const {
  std::ifstream in(filePath(relative), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::vector<std::string> Resources::listFiles(std::string_view relativeFolder,
                                              std::string_view extension) const {
  std::vector<std::string> out;
  std::error_code ec;
  const auto folder = filePath(relativeFolder);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // The size test comes first because the subtraction below would wrap for a name shorter than
    // the extension.
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
      out.push_back((std::filesystem::path(relativeFolder) / name).generic_string());
  }
  // Directory iteration has no specified order.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace cs
