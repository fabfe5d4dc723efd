/*
 * Holds surface properties in name-keyed maps for floats, vectors and textures, with colours
 * stored as vectors. The constructor and setKind() both run setDefaults(), which adds absent
 * entries and leaves existing ones alone. The property setters raise the version even when the
 * value is unchanged, so a cache keyed on it may refresh needlessly but does not miss a set
 * property. Transparency and draw order come from the kind and the optional queue.
 */
#include "platform/render/material.h"

#include "platform/core/image.h"

namespace cs {

Material::Material(ShaderKind kind, std::string name) : m_kind(kind), m_name(std::move(name)) {
  setDefaults();
}

void Material::setDefaults() {
  float gloss = 0.5f;
  switch (m_kind) {
    case ShaderKind::CarPaint:
      gloss = 0.8f;
      break;
    case ShaderKind::Transparent:
      gloss = 0.9f;
      break;
    case ShaderKind::Terrain:
      gloss = 0.1f;
      break;
    default:
      break;
  }
  // Defaults only fill gaps, so changing the kind keeps what was set.
  m_vectors.try_emplace(std::string(kColor), Vec4(1.0f));
  m_vectors.try_emplace(std::string(kOverlayColor), Vec4(1.0f));
  m_vectors.try_emplace(std::string(kMainTexST), Vec4(1, 1, 0, 0));
  m_floats.try_emplace(std::string(kGlossiness), gloss);
  m_floats.try_emplace(std::string(kReflectionGlossiness), 0.8f);
  m_floats.try_emplace(std::string(kMetallic), 0.0f);
  m_floats.try_emplace(std::string(kIntensity), 1.0f);
  m_floats.try_emplace(std::string(kAlpha), 1.0f);
}

void Material::setKind(ShaderKind kind) {
  m_kind = kind;
  setDefaults();
  ++m_version;
}

void Material::setFloat(std::string_view name, float value) {
  auto it = m_floats.find(name);
  // The maps compare with std::less<>, so lookups take the string_view as it is and a std::string
  // is built only for a new name.
  if (it == m_floats.end())
    m_floats.emplace(std::string(name), value);
  else
    it->second = value;
  ++m_version;
}

// The fallback counts only for absent names; "_Alpha", for one, has an entry from construction on,
// so its fallback is not used.
float Material::getFloat(std::string_view name, float fallback) const {
  auto it = m_floats.find(name);
  return it == m_floats.end() ? fallback : it->second;
}

bool Material::hasFloat(std::string_view name) const {
  return m_floats.find(name) != m_floats.end();
}

void Material::setColor(std::string_view name, const Color& value) {
  setVector(name, value.vec());
}

Color Material::getColor(std::string_view name, const Color& fallback) const {
  auto it = m_vectors.find(name);
  if (it == m_vectors.end()) return fallback;
  const Vec4& v = it->second;
  return {v.x, v.y, v.z, v.w};
}

bool Material::hasColor(std::string_view name) const {
  // True for any stored vector, so "_MainTex_ST" counts as well.
  return m_vectors.find(name) != m_vectors.end();
}

void Material::setVector(std::string_view name, const Vec4& value) {
  auto it = m_vectors.find(name);
  if (it == m_vectors.end())
    m_vectors.emplace(std::string(name), value);
  else
    it->second = value;
  ++m_version;
}

Vec4 Material::getVector(std::string_view name, const Vec4& fallback) const {
  auto it = m_vectors.find(name);
  return it == m_vectors.end() ? fallback : it->second;
}

void Material::setTexture(std::string_view name, std::shared_ptr<const Image> texture) {
  auto it = m_textures.find(name);
  if (!texture) {
    // Null erases the entry instead of storing it, so hasTexture() means there is an image.
    if (it != m_textures.end()) m_textures.erase(it);
  } else if (it == m_textures.end()) {
    m_textures.emplace(std::string(name), std::move(texture));
  } else {
    it->second = std::move(texture);
  }
  ++m_version;
}

std::shared_ptr<const Image> Material::getTexture(std::string_view name) const {
  auto it = m_textures.find(name);
  return it == m_textures.end() ? nullptr : it->second;
}

bool Material::hasTexture(std::string_view name) const {
  return m_textures.find(name) != m_textures.end();
}

bool Material::transparent() const {
  switch (m_kind) {
    case ShaderKind::Transparent:
    case ShaderKind::ProjectorShadow:
    case ShaderKind::ProjectorLight:
    case ShaderKind::Particle:
    case ShaderKind::ParticleAdditive:
      return true;
    default:
      // A queue set to 2500 or more makes an otherwise opaque kind transparent: Standard at 2600
      // blends, while the unset value -1 does not.
      return m_renderQueue >= 2500;
  }
}

int Material::renderQueue() const {
  // Negative means unset. transparent() reads the field directly; calling renderQueue() there
  // would recurse without end.
  if (m_renderQueue >= 0) return m_renderQueue;
  return transparent() ? 3000 : 2000;
}

std::shared_ptr<Material> Material::clone() const {
  auto copy = std::make_shared<Material>(m_kind, m_name);
  // The maps replace the defaults the constructor just filled in. The version is not copied, so
  // the clone counts from 0.
  copy->m_floats = m_floats;
  copy->m_vectors = m_vectors;
  copy->m_textures = m_textures;
  copy->m_renderQueue = m_renderQueue;
  return copy;
}

}  // namespace cs
