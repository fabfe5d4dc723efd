#pragma once

#include <vector>

#include "cars/car_model_desc.h"
#include "platform/core/math.h"

namespace cs {

/// The analytic shape of one car, from its model description and wheel track: the side profile,
/// the plan outline and the cross-sections of the lower body and of the cabin, as functions of
/// the position along the car. The car stands on the ground (y = 0), faces +Z, its origin midway
/// between the axles; left is -X. The mesh generators sample these functions.
class CarBodyShape {
 public:
  /// Radius of the wheel that the shared tyre and rim models are made for, metres; a car's wheel
  /// mounts are scaled by `wheelScale` to fit its own wheels.
  static constexpr float kUnitWheelRadius = 0.33f;
  /// Tread width of the shared tyre model, metres.
  static constexpr float kUnitTyreWidth = 0.225f;
  /// Ring indices of the lower body's cross-section (`bodyRing`).
  static constexpr int kRingPoints = 17;
  static constexpr int kRingCentre = 8;    ///< the top centre
  static constexpr int kRingShoulder = 3;  ///< where the side turns into the top (left)
  static constexpr int kRingTopEdge = 6;   ///< where the rounded shoulder meets the top (left)
  /// Ring indices of the cabin's cross-section (`cabinRing`).
  static constexpr int kCabinPoints = 11;
  static constexpr int kCabinCentre = 5;
  static constexpr int kCabinGlassTop = 1;  ///< top of the left side window
  static constexpr int kCabinRoofEdge = 3;  ///< where the left roof edge meets the top

  /// How finely the generators sample the shape: the near model, or the far stand-in with a
  /// fraction of the sections and none of the small details.
  enum class Detail { Near, Far };

  CarBodyShape(const CarModelDesc& desc, float frontTrackX, float rearTrackX,
               Detail detail = Detail::Near);

  const CarModelDesc& desc() const { return m_desc; }
  /// True for the far stand-in: the generators leave out shut lines, fins and the interior.
  bool far() const { return m_detail == Detail::Far; }
  float zFront() const { return m_zFront; }
  float zRear() const { return m_zRear; }
  /// Position along the car of a distance measured back from the front bumper.
  float fromFront(float distance) const { return m_zFront - distance; }
  float zFrontAxle() const { return m_zFrontAxle; }
  float zRearAxle() const { return m_zRearAxle; }
  float frontTrackX() const { return m_frontTrackX; }
  float rearTrackX() const { return m_rearTrackX; }
  float wheelScale() const { return m_desc.wheelRadius / kUnitWheelRadius; }
  float archRadius() const { return m_desc.wheelRadius + m_desc.archGap; }
  float zWindshieldBase() const { return fromFront(m_desc.windshieldBase); }
  float zWindshieldTop() const { return fromFront(m_desc.windshieldTop); }
  float zRearWindowTop() const { return fromFront(m_desc.rearWindowTop); }
  float zRearWindowBase() const { return fromFront(m_desc.rearWindowBase); }
  float zSideWindowRear() const { return fromFront(m_desc.sideWindowRear); }

  // --- Lower body -------------------------------------------------------------------------

  /// Half the body's width at z (arch flares included).
  float halfWidth(float z) const;
  /// Half width without the arch flares (the cabin sits on this).
  float halfWidthPlain(float z) const;
  /// Top of the lower body (hood, belt line, trunk) at z.
  float top(float z) const;
  /// Bottom of the body at z, ignoring the wheel openings.
  float bottomPlain(float z) const;
  /// Bottom at z with the wheel openings: the arch line over a wheel.
  float bottom(float z) const;
  /// Radius of the shoulder rounding at z.
  float shoulderRadius(float z) const;
  /// How far the top of the flank stands in from the body's widest line at z.
  float shoulderLean(float z) const;
  /// Behind the rear wheels the bumper's lower corners are cut away so the tyres show under them
  /// from the chase camera: the height the cut reaches at z (the sight line from the chase
  /// camera's usual place to the lower rear of the tyre, with a margin), and how far out from
  /// the centre line it starts at the bottom. The height is 0 in front of the tyre.
  float rearCornerCutHeight(float z) const;
  float rearCornerCutInner(float z) const;

  struct Station {
    float z;
    float bottom;
  };
  /// The cross-sections the lower body is built from, rear to front. An arch edge appears twice
  /// at the same z (sill height and arch height), which makes the opening's vertical wall.
  std::vector<Station> bodyStations() const;
  /// The cross-section at z with the given bottom: `kRingPoints` points (x, y) from the left
  /// sill over the top to the right sill.
  std::vector<Vec2> bodyRing(float z, float bottom) const;
  /// A point on the lower body's surface at z and ring position `ring` (fractional index).
  Vec3 bodyPoint(float z, float ring) const;
  /// The outward surface normal there (from the neighbouring surface points).
  Vec3 bodyNormal(float z, float ring) const;
  /// `bodyPoint` and `bodyNormal` at z for each of `rings`, appended to `points` and `normals`,
  /// making the cross-sections they need once rather than for every point.
  void bodySurfaceColumn(float z, const std::vector<float>& rings, std::vector<Vec3>& points,
                         std::vector<Vec3>& normals) const;

  // --- End faces ----------------------------------------------------------------------------

  /// The nose (`front`) and the tail end in domed faces over the body's last cross-section,
  /// which stands this far in from the bumper's end so the dome's middle reaches it.
  float endDomeDepth(bool front) const { return m_ends[front].depth; }
  /// Where along the car the last cross-section and the rim of the dome are.
  float zEnd(bool front) const { return m_ends[front].z; }
  /// The middle of the end face (the mean of its ring points), and how far the dome stands out
  /// of `zEnd` at (x, y): from 0 at the rim to `endDomeDepth` at the middle.
  Vec2 endCentre(bool front) const { return m_ends[front].centre; }
  float endDome(float x, float y, bool front) const;

  // --- Cabin ------------------------------------------------------------------------------

  /// Top of the cabin (windshield, roof, rear window) at z, between the rear window's base and
  /// the windshield's base.
  float cabinTop(float z) const;
  /// Half the cabin's width at the belt line, and at the roof, at z.
  float cabinBeltHalfWidth(float z) const;
  float cabinTopHalfWidth(float z) const;
  /// The cabin's cross-sections, rear to front, with a station at every window edge.
  std::vector<float> cabinStations() const;
  /// `kCabinPoints` points from the left belt over the roof to the right belt.
  std::vector<Vec2> cabinRing(float z) const;

  /// Vinyl texture coordinates: u runs 0..1 from the rear bumper to the front bumper, v is 0.5
  /// on the car's centre line and changes by 1 over this many metres round the cross-section.
  float vinylSpan() const { return m_vinylSpan; }
  float vinylU(float z) const { return (z - m_zRear) / m_desc.length; }

 private:
  float archBottom(float z, float zAxle) const;
  /// 0 in front of the rear axle's back, rising smoothly to 1 just behind the rear wheel
  /// opening: how far the raised rear valance has come in at z.
  float rearValanceRamp(float z) const;

  /// The end faces, tail [0] and nose [1], worked out once: the generators ask for them often.
  struct EndFace {
    float depth = 0.0f;
    float z = 0.0f;
    std::vector<Vec2> ring;
    Vec2 centre{0.0f};
  };
  EndFace endFace(bool front) const;

  CarModelDesc m_desc;
  Detail m_detail;
  float m_frontTrackX;
  float m_rearTrackX;
  float m_zFront, m_zRear, m_zFrontAxle, m_zRearAxle;
  float m_vinylSpan;
  EndFace m_ends[2];
};

}  // namespace cs
