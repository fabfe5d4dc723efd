/*
 * Checks a material as a store of named floats, colours, vectors and textures whose starting
 * values, transparency and queue come from its shader kind. Each test makes its own materials, so
 * no state passes between them. Values are written through setters and read back by name, with a
 * fallback for names that were never set. Writes must also raise the version, which lets a reader
 * notice a change by comparing numbers, and a clone must take the values along while sharing the
 * images.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/image.h"
#include "platform/render/material.h"

namespace cs {
namespace {

TEST(Material, DefaultsDependOnTheKind) {
  struct Row {
    ShaderKind kind;
    float glossiness;
    bool transparent;
    int queue;
  };
  // Only glossiness, transparency and queue differ between the kinds; the other defaults are the
  // same for each row and are checked in the loop. In these rows transparent kinds queue at 3000
  // and opaque ones at 2000.
  const Row rows[] = {
      {ShaderKind::CarPaint, 0.8f, false, 2000},         // glossy paint, opaque
      {ShaderKind::Standard, 0.5f, false, 2000},         // middle of the road
      {ShaderKind::Transparent, 0.9f, true, 3000},       // glass: smooth, blended late
      {ShaderKind::Terrain, 0.1f, false, 2000},          // matte ground
      {ShaderKind::ProjectorShadow, 0.5f, true, 3000},   // decals blend over surfaces
      {ShaderKind::ParticleAdditive, 0.5f, true, 3000},  // sparks add light
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.kind));
    const Material m(row.kind);
    EXPECT_FLOAT_EQ(m.getFloat(Material::kGlossiness), row.glossiness);
    EXPECT_EQ(m.transparent(), row.transparent);
    EXPECT_EQ(m.renderQueue(), row.queue);
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.getColor(Material::kOverlayColor), Color::white());
    EXPECT_FLOAT_EQ(m.getFloat(Material::kMetallic), 0.0f);
    EXPECT_FLOAT_EQ(m.getFloat(Material::kIntensity), 1.0f);
    EXPECT_FLOAT_EQ(m.getFloat(Material::kAlpha), 1.0f);
    EXPECT_EQ(m.getVector(Material::kMainTexST), Vec4(1, 1, 0, 0));
    EXPECT_FALSE(m.hasTexture(Material::kMainTex));
  }
}

TEST(Material, NamedPropertiesReadBackWhatWasSet) {
  Material m(ShaderKind::CarPaint, "carpaint_main");
  m.setColor({0.2f, 0.3f, 0.4f, 0.0f});  // an absent saved colour paints transparent black
  // 0.92 × 0.5 = 0.46, kept apart from the reflection glossiness of 0.5 set next: the two names
  // must not share a value.
  m.setFloat(Material::kGlossiness, 0.92f * 0.5f);
  m.setFloat(Material::kReflectionGlossiness, 0.5f);
  m.setFloat(Material::kMetallic, 0.75f);
  m.setColor(Material::kOverlayColor, {1.0f, 0.0f, 0.0f, 0.5f});
  // A name without a constant is accepted like the built-in ones.
  m.setFloat("_Custom", 3.0f);
  EXPECT_EQ(m.color(), Color(0.2f, 0.3f, 0.4f, 0.0f));
  // The unnamed colour is the same value as the one stored under kColor, so either way of reading
  // sees it.
  EXPECT_EQ(m.getColor(Material::kColor), m.color());
  EXPECT_FLOAT_EQ(m.getFloat(Material::kGlossiness), 0.46f);
  EXPECT_FLOAT_EQ(m.getFloat(Material::kReflectionGlossiness), 0.5f);
  EXPECT_FLOAT_EQ(m.getFloat(Material::kMetallic), 0.75f);
  EXPECT_EQ(m.getColor(Material::kOverlayColor), Color(1.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_FLOAT_EQ(m.getFloat("_Custom"), 3.0f);
  EXPECT_EQ(m.name(), "carpaint_main");
}

// The material is const, so asking for an unknown name cannot add it. A float falls back to 0 or
// to the caller's value, a colour to clear and a texture to null.
TEST(Material, UnknownNamesGiveTheFallback) {
  const Material m;
  EXPECT_FALSE(m.hasFloat("_Nope"));
  EXPECT_FLOAT_EQ(m.getFloat("_Nope"), 0.0f);
  EXPECT_FLOAT_EQ(m.getFloat("_Nope", 7.0f), 7.0f);
  EXPECT_EQ(m.getColor("_Nope"), Color::clear());
  EXPECT_EQ(m.getTexture("_Nope"), nullptr);
}

TEST(Material, TexturesAreSharedAndCanBeCleared) {
  Material m(ShaderKind::CarPaint);
  auto vinyl = std::make_shared<Image>(4, 4, 0xffffff80u);
  m.setTexture(Material::kOverlayMainTex, vinyl);
  EXPECT_TRUE(m.hasTexture(Material::kOverlayMainTex));
  // The material holds the very image it was given, not a copy of its pixels.
  EXPECT_EQ(m.getTexture(Material::kOverlayMainTex).get(), vinyl.get());
  // Setting null counts as removing the texture: hasTexture must turn false, not report an entry
  // that holds nothing.
  m.setTexture(Material::kOverlayMainTex, nullptr);
  EXPECT_FALSE(m.hasTexture(Material::kOverlayMainTex));
}

TEST(Material, EveryChangeBumpsTheVersion) {
  Material m;
  uint64_t last = m.version();
  // Tells whether the version rose since the last call and then takes the new version as the base,
  // so each check covers just the setter before it. Any rise will do, so a setter may raise it by
  // more than one.
  auto changed = [&] {
    const bool bumped = m.version() > last;
    last = m.version();
    return bumped;
  };
  m.setFloat(Material::kMetallic, 1.0f);
  EXPECT_TRUE(changed());
  m.setColor({1, 0, 0, 1});
  EXPECT_TRUE(changed());
  m.setVector(Material::kMainTexST, {2, 2, 0, 0});
  EXPECT_TRUE(changed());
  m.setTexture(Material::kMainTex, std::make_shared<Image>(1, 1));
  EXPECT_TRUE(changed());
  m.setKind(ShaderKind::Unlit);
  EXPECT_TRUE(changed());
  (void)m.getFloat(Material::kMetallic);
  EXPECT_FALSE(changed()) << "reading changes nothing";
}

TEST(Material, CloneIsIndependentButSharesTextures) {
  Material original(ShaderKind::CarPaint, "carpaint_hood");
  auto vinyl = std::make_shared<Image>(2, 2);
  original.setTexture(Material::kOverlayMainTex, vinyl);
  original.setFloat(Material::kMetallic, 0.3f);
  auto copy = original.clone();
  // The clone is changed after the copy is made, and the original must keep its 0.3 and its white.
  // The image is still one object, so editing its pixels would show in both.
  copy->setFloat(Material::kMetallic, 0.9f);
  copy->setColor({0, 0, 1, 1});
  EXPECT_FLOAT_EQ(original.getFloat(Material::kMetallic), 0.3f);
  EXPECT_EQ(original.color(), Color::white());
  EXPECT_EQ(copy->kind(), ShaderKind::CarPaint);
  EXPECT_EQ(copy->name(), "carpaint_hood");
  EXPECT_EQ(copy->getTexture(Material::kOverlayMainTex).get(), vinyl.get());
}

TEST(Material, ChangingTheKindKeepsWhatWasSet) {
  Material m(ShaderKind::Standard);
  m.setFloat(Material::kGlossiness, 0.33f);
  // Car paint starts at 0.8, but a value set by hand outlives the change of kind, so 0.33 stays.
  m.setKind(ShaderKind::CarPaint);
  EXPECT_FLOAT_EQ(m.getFloat(Material::kGlossiness), 0.33f);
  // Transparency follows the queue: car paint is opaque at its default 2000 and counts as
  // transparent once moved to 3100.
  m.setRenderQueue(3100);
  EXPECT_TRUE(m.transparent());
  EXPECT_EQ(m.renderQueue(), 3100);
}

}  // namespace
}  // namespace cs
