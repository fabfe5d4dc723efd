#pragma once

#include <filesystem>
#include <memory>

#include "platform/ui/font.h"

namespace cs {

enum class FontWeight { Regular, Bold };

/// The UI's typefaces: DejaVu Sans and DejaVu Sans Bold, from the system's font folder or, failing
/// that, from `fontFolder` (the game's assets/fonts). A missing face is logged once, clearly, and
/// labels in it then draw nothing; the rest of the UI works on.
class FontLibrary {
 public:
  static constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

  explicit FontLibrary(std::filesystem::path fontFolder = {});
  /// Null when the face could not be loaded. Bold falls back to regular when only that exists.
  const Font* font(FontWeight weight) const;

 private:
  std::unique_ptr<Font> load(const char* file) const;

  std::filesystem::path m_fontFolder;
  std::unique_ptr<Font> m_regular;
  std::unique_ptr<Font> m_bold;
};

}  // namespace cs
