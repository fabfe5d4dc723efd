/*
 * Loads the regular and bold faces once, at construction, and afterwards only hands out non-owning
 * pointers to them. Those pointers stay valid as long as the library does.
 */
#include "platform/ui/font_library.h"

#include <string>

#include "platform/core/log.h"

namespace cs {

FontLibrary::FontLibrary(std::filesystem::path fontFolder) : m_fontFolder(std::move(fontFolder)) {
  m_regular = load(kRegularFile);
  m_bold = load(kBoldFile);
}

std::unique_ptr<Font> FontLibrary::load(const char* file) const {
  const std::filesystem::path system = std::filesystem::path(kSystemFolder) / file;
  if (auto f = Font::load(system)) return f;
  // The system copy wins; the second folder is tried only when one was given, and an error is
  // logged only after both attempts fail.
  if (!m_fontFolder.empty())
    if (auto f = Font::load(m_fontFolder / file)) return f;
  std::string where = system.string();
  if (!m_fontFolder.empty()) where += " or " + (m_fontFolder / file).string();
  Log::error("UI font " + std::string(file) + " not found (looked in " + where +
             "); text in it will not be drawn. Install the fonts-dejavu-core package.");
  return nullptr;
}

const Font* FontLibrary::font(FontWeight weight) const {
  // Each weight stands in for the other when its own face is missing, so the result is null only
  // when neither loaded.
  if (weight == FontWeight::Bold && m_bold) return m_bold.get();
  return m_regular ? m_regular.get() : m_bold.get();
}

}  // namespace cs
