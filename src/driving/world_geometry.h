#pragma once

#include "platform/core/math.h"

namespace cs {

class Mesh;

/// Small mesh helpers the world's generators share.
namespace world {

/// A box of `size` centred at `center`, turned `yawDegrees` about the vertical.
void addBox(Mesh& mesh, const Vec3& center, const Vec3& size, float yawDegrees = 0.0f);
/// A flat rectangle facing up at height `y`, its uvs in metres / `tile` (ground textures).
void addGroundQuad(Mesh& mesh, const Vec2& min, const Vec2& max, float y, float tile);
/// A strip `width` wide from `from` to `to` on the ground at height `y`, uvs along it.
void addGroundStrip(Mesh& mesh, const Vec2& from, const Vec2& to, float width, float y, float tile);
/// The four walls of a block building from `min` to `max` (axis-aligned), one texture cell per
/// `bay` metres across and `floor` metres up (the facade texture holds four by four cells).
void addFacade(Mesh& walls, const Vec3& min, const Vec3& max, float bay, float floor);
/// A vertical cylinder standing on `base`.
void addCylinder(Mesh& mesh, const Vec3& base, float radius, float height, int segments);
/// A low-poly ball (trees' crowns).
void addBall(Mesh& mesh, const Vec3& center, float radius, const Vec3& squash = Vec3(1.0f));

}  // namespace world
}  // namespace cs
