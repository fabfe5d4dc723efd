#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class Material;
class Mesh;
class VehicleController;

/// The black marks a sliding tyre lays on the road: one trail per wheel, built of short quads on
/// the ground while the wheel skids, in one mesh that holds at most `capacity` of them (a
/// ring: the oldest goes first). Each quad starts as dark as its wheel's skid and fades out over
/// `lifetime` seconds. No marks on the terrain or the dirt road, where the wheels throw dust.
/// It sits on its own object at the world's origin (the marks stay where they were laid) and
/// follows `car`, which need not be set before the object starts.
class TyreMarks : public Component {
 public:
  static constexpr float kSegmentLength = 0.35f;  ///< metres of travel per quad
  static constexpr float kMinSkid = 0.15f;        ///< a wheel's skid intensity that marks
  static constexpr float kWidthShare = 0.55f;     ///< mark width as a share of the wheel radius
  static constexpr float kLift = 0.015f;          ///< metres above the ground, against flicker
  static constexpr float kFadeInterval = 0.25f;   ///< seconds between two fade updates

  Ref<VehicleController> car;
  /// Most quads on the ground at once; read when the first quad is laid.
  int capacity = 1600;
  float lifetime = 30.0f;  ///< seconds for a mark to fade away

  /// Quads on the ground now (faded ones included until their slot is reused or they expire).
  int segmentCount() const { return m_live; }
  /// The darkest opacity of any live quad, 0..1 (0 without marks).
  float strongestMark() const;
  const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }

  void awake() override;
  void lateUpdate() override;

 private:
  struct Segment {
    float born = 0.0f;      ///< game time, seconds
    float strength = 0.0f;  ///< opacity at birth, 0..1
    bool live = false;
  };
  struct Trail {
    bool open = false;  ///< the last point belongs to a running mark
    Vec3 left{0.0f}, right{0.0f}, centre{0.0f};
  };
  void layWheel(std::size_t index, float now);
  void addSegment(const Vec3& l0, const Vec3& r0, const Vec3& l1, const Vec3& r1, const Vec3& up,
                  float strength, float now);
  void fade(float now);
  void writeAlpha(int slot, float alpha);

  std::shared_ptr<Mesh> m_mesh;
  std::shared_ptr<Material> m_material;
  std::vector<Segment> m_segments;
  std::vector<Trail> m_trails;
  int m_next = 0;  ///< the slot the next quad takes
  int m_live = 0;
  float m_lastFade = 0.0f;
  bool m_dirty = false;
};

}  // namespace cs
