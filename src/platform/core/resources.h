#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace cs {

class Engine;
class GameObject;

/// An asset that builds an object tree when instantiated (a car model, a camera rig, an effect).
struct Prefab {
  std::function<GameObject&(Engine&)> instantiate;
};

/// Assets by resource path ("CarPrefabs/010_Car"), typed. Paths are registered by the content
/// code at start-up, either with the asset itself or with a factory that makes it on first use;
/// loading an unknown path, or a path that holds another type, gives null. Folder loads return
/// every asset of the type under "Folder/", sorted by path, so listings are the same on every run.
class Resources {
 public:
  /// `root` is the data folder on disk (assets/), for `filePath` and `readText`.
  explicit Resources(std::filesystem::path root = {}) : m_root(std::move(root)) {}

  template <class T>
  void put(std::string path, std::shared_ptr<T> asset) {
    Entry& e = m_entries[key<T>(std::move(path))];
    e.asset = std::move(asset);
    e.factory = nullptr;
  }
  /// Registers a factory that is called (once) on the first load of `path`.
  template <class T>
  void provide(std::string path, std::function<std::shared_ptr<T>()> factory) {
    Entry& e = m_entries[key<T>(std::move(path))];
    e.asset.reset();
    e.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
  }
  template <class T>
  std::shared_ptr<T> load(std::string_view path) {
    auto it = m_entries.find({std::type_index(typeid(T)), std::string(path)});
    if (it == m_entries.end()) return nullptr;
    return std::static_pointer_cast<T>(materialize(it->second));
  }
  template <class T>
  bool has(std::string_view path) const {
    return m_entries.count({std::type_index(typeid(T)), std::string(path)}) > 0;
  }
  /// Every asset of type T whose path starts with `folder` + "/" (any depth), sorted by path.
  template <class T>
  std::vector<std::pair<std::string, std::shared_ptr<T>>> loadAll(std::string_view folder) {
    std::vector<std::pair<std::string, std::shared_ptr<T>>> out;
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    const std::type_index type(typeid(T));
    for (auto it = m_entries.lower_bound({type, prefix});
         it != m_entries.end() && it->first.first == type &&
         it->first.second.compare(0, prefix.size(), prefix) == 0;
         ++it) {
      out.emplace_back(it->first.second, std::static_pointer_cast<T>(materialize(it->second)));
    }
    return out;
  }
  template <class T>
  void remove(std::string_view path) {
    m_entries.erase({std::type_index(typeid(T)), std::string(path)});
  }

  /// Drops cached assets that were made by a factory and that nobody else holds any more; they
  /// are made again on their next load. Returns how many were freed.
  int unloadUnused();

  const std::filesystem::path& root() const { return m_root; }
  /// `root` / `relative`.
  std::filesystem::path filePath(std::string_view relative) const { return m_root / relative; }
  /// The whole text of a data file below the root, or nothing when it cannot be read.
  std::optional<std::string> readText(std::string_view relative) const;
  /// Files directly in `relativeFolder` whose name ends with `extension`, sorted, as paths
  /// relative to the root.
  std::vector<std::string> listFiles(std::string_view relativeFolder,
                                     std::string_view extension) const;

 private:
  using Key = std::pair<std::type_index, std::string>;
  struct Entry {
    std::shared_ptr<void> asset;
    std::function<std::shared_ptr<void>()> factory;
  };
  template <class T>
  static Key key(std::string path) {
    return {std::type_index(typeid(T)), std::move(path)};
  }
  static std::shared_ptr<void> materialize(Entry& e) {
    if (!e.asset && e.factory) e.asset = e.factory();
    return e.asset;
  }

  std::filesystem::path m_root;
  std::map<Key, Entry> m_entries;
};

}  // namespace cs
