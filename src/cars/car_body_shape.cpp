#include "cars/car_body_shape.h"

#include <algorithm>
#include <cmath>

namespace cs {
namespace {

// How far the nose and tail rounding pull the top down and the bottom up, as shares of their
// rounding lengths: a soft pillow rather than a half-round.
constexpr float kDropShareTop = 0.7f;
constexpr float kDropShareBottom = 0.3f;
// The lowest point of the arch line stays this far below the shoulder, so an arch never cuts
// through a low bonnet.
constexpr float kArchBelowShoulder = 0.02f;
// How far the top of the flank leans in from the body's widest line, metres at most.
constexpr float kShoulderLean = 0.04f;
// How much narrower each side of the body is at the tail than over the rear axle, metres.
constexpr float kTailTaper = 0.035f;
// Dome of the bonnet, roof and boot across the car, as a share of the car's width.
constexpr float kCrownShare = 0.012f;
// How much lower the roof's ends sit than its highest point.
constexpr float kRoofArc = 0.03f;
// The roof's edge rounding, metres, at most this share of the window height.
constexpr float kRoofRadius = 0.075f;
constexpr float kRoofRadiusShare = 0.35f;
// The arch flares swell over this many arch radii along the car.
constexpr float kFlareReachFront = 1.7f;
constexpr float kFlareReachRear = 1.9f;
// Stations of the lower body are at most this far apart, metres.
constexpr float kStationStep = 0.12f;
constexpr float kFarStationStep = 0.4f;
// Behind the rear wheels the bumper's lower edge rises to this share of the wheel radius over
// the first metres of the overhang, so the tyres show under it from a chase camera; a diffuser
// fills the middle.
constexpr float kRearValanceShare = 1.15f;
// There the bumper's lower corners are also cut back this far, metres, showing more tyre.
constexpr float kRearCornerTuck = 0.07f;
constexpr float kRearValanceRamp = 0.3f;
// The chase camera's usual eye, relative to the car: this high above the ground and this far
// behind the midpoint of the axles (the closest of the cars' view distances).
constexpr float kChaseEyeHeight = 2.2f;
constexpr float kChaseEyeBehind = 5.5f;
// The point of the rear tyre the cut of the bumper's corners must uncover: on its rear face at
// this share of the wheel radius above the road, and the tyre from this share of its half width
// inboard of its middle outwards. The cut clears the sight line by a margin, metres.
constexpr float kCutTyreHeightShare = 1.0f;
constexpr float kCutTyreInnerShare = 0.8f;
constexpr float kCutMargin = 0.07f;
// The cut's wall rises over this share of the corner it removes, and keeps this far under the
// shoulder, metres.
constexpr float kCutWallShare = 0.3f;
constexpr float kCutBelowShoulder = 0.08f;
// The cut comes in gradually while its top rises this far above the body's lower edge, metres,
// so the flank's lower edge turns in over several sections instead of folding at one.
constexpr float kCutRampHeight = 0.2f;
// The tail's face is domed, standing out this far at its middle, metres, at most this share of
// its height. The nose keeps a flat face: its top would otherwise turn to the sky and, seen
// from afar, show the sky's colour where the paint's should be.
constexpr float kTailDomeDepth = 0.04f;
constexpr float kNoseDomeDepth = 0.0f;
constexpr float kEndDomeShare = 0.08f;
// Samples of each rounding (nose, tail) and of each half arch.
constexpr int kRoundSamples = 8;
constexpr int kArchSamples = 12;
constexpr int kFarRoundSamples = 3;
constexpr int kFarArchSamples = 6;

float bump(float u) {
  if (std::abs(u) >= 1.0f) return 0.0f;
  const float k = 1.0f - u * u;
  return k * k;
}

/// 0 at the start of a rounding, 1 at its end, following a quarter circle.
float quarter(float q) {
  q = std::clamp(q, 0.0f, 1.0f);
  return 1.0f - std::sqrt(std::max(0.0f, 1.0f - q * q));
}

/// Positions of a quarter-circle rounding of `length` ending at `end`, denser near the end where
/// the curve turns fastest.
void roundingSamples(std::vector<float>& out, float end, float length, float direction,
                     int samples) {
  for (int i = 0; i <= samples; ++i) {
    const float phi = 0.5f * kPi * float(i) / float(samples);
    out.push_back(end - direction * length * (1.0f - std::sin(phi)));
  }
}

/// The left half of a cross-section, its top centre at height `centreY`, and the right half
/// mirrored: left sill over the top to the right sill.
std::vector<Vec2> mirrored(const Vec2* left, int count, float centreY) {
  std::vector<Vec2> ring;
  ring.reserve(size_t(2 * count + 1));
  for (int i = 0; i < count; ++i) ring.push_back(left[i]);
  ring.push_back({0.0f, centreY});
  for (int i = count - 1; i >= 0; --i) ring.push_back({-left[i].x, left[i].y});
  return ring;
}

}  // namespace

CarBodyShape::CarBodyShape(const CarModelDesc& desc, float frontTrackX, float rearTrackX,
                           Detail detail)
    : m_desc(desc), m_detail(detail), m_frontTrackX(frontTrackX), m_rearTrackX(rearTrackX) {
  m_zFrontAxle = 0.5f * desc.wheelbase;
  m_zRearAxle = -0.5f * desc.wheelbase;
  m_zFront = m_zFrontAxle + desc.frontOverhang;
  m_zRear = m_zFront - desc.length;
  m_vinylSpan = 2.0f * desc.width + 2.0f * (desc.beltHeight - desc.rideHeight);
  m_ends[0] = endFace(false);
  m_ends[1] = endFace(true);
}

float CarBodyShape::halfWidthPlain(float z) const {
  const float flare = std::max(m_desc.archFlareFront, m_desc.archFlareRear);
  float w = 0.5f * m_desc.width - flare;
  const float nose = m_desc.noseRound;
  if (z > m_zFront - nose) w -= nose * quarter((z - (m_zFront - nose)) / nose);
  const float tail = m_desc.tailRound;
  if (z < m_zRear + tail) w -= tail * quarter(((m_zRear + tail) - z) / tail);
  // Behind the rear axle the body draws in a little towards the tail, as a car's hips do.
  const float taper = (m_zRearAxle - z) / std::max(m_zRearAxle - m_zRear, 1e-3f);
  if (taper > 0.0f) w -= kTailTaper * taper * taper;
  return w;
}

float CarBodyShape::halfWidth(float z) const {
  const float r = archRadius();
  return halfWidthPlain(z) +
         m_desc.archFlareFront * bump((z - m_zFrontAxle) / (r * kFlareReachFront)) +
         m_desc.archFlareRear * bump((z - m_zRearAxle) / (r * kFlareReachRear));
}

float CarBodyShape::top(float z) const {
  const float zws = zWindshieldBase();
  const float zrb = zRearWindowBase();
  const float belt = m_desc.beltHeight;
  const float beltBack = belt + m_desc.beltRise;
  float t;
  if (z >= zws) {
    const float u = (m_zFront - z) / m_desc.windshieldBase;
    t = m_desc.hoodFrontHeight + (belt - m_desc.hoodFrontHeight) * (2.0f * u - u * u);
  } else if (z >= zrb) {
    t = belt + m_desc.beltRise * (zws - z) / std::max(zws - zrb, 1e-3f);
  } else {
    const float u = (zrb - z) / std::max(zrb - m_zRear, 1e-3f);
    t = beltBack + (m_desc.deckHeight - beltBack) * (2.0f * u - u * u);
  }
  const float nose = m_desc.noseDrop;
  if (z > m_zFront - nose) t -= nose * kDropShareTop * quarter((z - (m_zFront - nose)) / nose);
  const float tail = m_desc.tailDrop;
  if (z < m_zRear + tail) t -= tail * kDropShareTop * quarter(((m_zRear + tail) - z) / tail);
  return t;
}

float CarBodyShape::bottomPlain(float z) const {
  float b = m_desc.rideHeight;
  const float r = archRadius();
  const float frontStart = m_zFrontAxle + r;
  if (z > frontStart) {
    const float q = (z - frontStart) / std::max(m_zFront - frontStart, 1e-3f);
    b += m_desc.frontLift * q * q;
  }
  const float rearStart = m_zRearAxle - r;
  if (z < rearStart) {
    const float q = (rearStart - z) / std::max(rearStart - m_zRear, 1e-3f);
    b += m_desc.rearLift * q * q;
  }
  const float valance = kRearValanceShare * m_desc.wheelRadius;
  b = std::max(b, b + (valance - b) * rearValanceRamp(z));
  const float nose = m_desc.noseDrop;
  if (z > m_zFront - nose) b += nose * kDropShareBottom * quarter((z - (m_zFront - nose)) / nose);
  const float tail = m_desc.tailDrop;
  if (z < m_zRear + tail) b += tail * kDropShareBottom * quarter(((m_zRear + tail) - z) / tail);
  return b;
}

float CarBodyShape::rearValanceRamp(float z) const {
  // The rise starts inside the wheel opening, so the bumper's corner is already up where the
  // opening ends and no tooth of body hangs down behind the wheel.
  const float start = m_zRearAxle - 0.3f * archRadius();
  const float q = std::clamp((start - z) / kRearValanceRamp, 0.0f, 1.0f);
  return q * q * (3.0f - 2.0f * q);
}

float CarBodyShape::archBottom(float z, float zAxle) const {
  const float r = archRadius();
  const float dz = z - zAxle;
  if (std::abs(dz) >= r) return -1.0f;
  const float arch = m_desc.wheelRadius + std::sqrt(r * r - dz * dz);
  return std::min(arch, top(z) - shoulderRadius(z) - kArchBelowShoulder);
}

float CarBodyShape::bottom(float z) const {
  float b = bottomPlain(z);
  b = std::max(b, archBottom(z, m_zFrontAxle));
  b = std::max(b, archBottom(z, m_zRearAxle));
  return b;
}

float CarBodyShape::shoulderRadius(float z) const {
  return std::min(m_desc.topRadius, 0.45f * (top(z) - bottomPlain(z)));
}

std::vector<CarBodyShape::Station> CarBodyShape::bodyStations() const {
  // Plain samples first; arch edges are added as pairs afterwards.
  std::vector<float> zs;
  const float step = far() ? kFarStationStep : kStationStep;
  const int round = far() ? kFarRoundSamples : kRoundSamples;
  const int archSamples = far() ? kFarArchSamples : kArchSamples;
  const int steps = std::max(1, int(std::ceil(m_desc.length / step)));
  for (int i = 0; i <= steps; ++i) zs.push_back(m_zRear + m_desc.length * float(i) / float(steps));
  roundingSamples(zs, m_zFront, m_desc.noseRound, 1.0f, round);
  roundingSamples(zs, m_zFront, m_desc.noseDrop, 1.0f, round);
  roundingSamples(zs, m_zRear, m_desc.tailRound, -1.0f, round);
  roundingSamples(zs, m_zRear, m_desc.tailDrop, -1.0f, round);
  zs.push_back(zWindshieldBase());
  zs.push_back(zRearWindowBase());
  const float zLast = zEnd(true), zFirst = zEnd(false);
  zs.push_back(zFirst);
  zs.push_back(zLast);
  const float r = archRadius();
  for (float axle : {m_zRearAxle, m_zFrontAxle})
    for (int i = 1; i < archSamples; ++i)
      zs.push_back(axle - r * std::cos(kPi * float(i) / float(archSamples)));
  zs.erase(std::remove_if(zs.begin(), zs.end(),
                          [&](float z) {
                            return z < zFirst || z > zLast ||
                                   std::abs(std::abs(z - m_zRearAxle) - r) < 0.01f ||
                                   std::abs(std::abs(z - m_zFrontAxle) - r) < 0.01f;
                          }),
           zs.end());
  std::sort(zs.begin(), zs.end());
  const float merge = far() ? 0.05f : 0.006f;
  zs.erase(std::unique(zs.begin(), zs.end(), [merge](float a, float b) { return b - a < merge; }),
           zs.end());
  zs.back() = zLast;

  std::vector<Station> out;
  out.reserve(zs.size() + 4);
  size_t next = 0;
  const auto flushUntil = [&](float limit) {
    while (next < zs.size() && zs[next] < limit) {
      out.push_back({zs[next], bottom(zs[next])});
      ++next;
    }
  };
  for (float axle : {m_zRearAxle, m_zFrontAxle}) {
    const float rearEdge = axle - r, frontEdge = axle + r;
    flushUntil(rearEdge);
    const float wall =
        std::min(m_desc.wheelRadius, top(rearEdge) - shoulderRadius(rearEdge) - kArchBelowShoulder);
    out.push_back({rearEdge, bottomPlain(rearEdge)});
    out.push_back({rearEdge, std::max(bottomPlain(rearEdge), wall)});
    flushUntil(frontEdge);
    const float wallFront = std::min(
        m_desc.wheelRadius, top(frontEdge) - shoulderRadius(frontEdge) - kArchBelowShoulder);
    out.push_back({frontEdge, std::max(bottomPlain(frontEdge), wallFront)});
    out.push_back({frontEdge, bottomPlain(frontEdge)});
  }
  flushUntil(m_zFront + 1.0f);
  return out;
}

float CarBodyShape::rearCornerCutHeight(float z) const {
  const float r = m_desc.wheelRadius;
  const float h = kCutTyreHeightShare * r;
  const float zTyre = m_zRearAxle - std::sqrt(r * r - (r - h) * (r - h));
  if (z >= zTyre) return 0.0f;
  const float zEye = -kChaseEyeBehind;
  const float s = (zTyre - z) / std::max(zTyre - zEye, 1e-3f);
  return h + (kChaseEyeHeight - h) * s + kCutMargin;
}

float CarBodyShape::rearCornerCutInner(float z) const {
  const float r = m_desc.wheelRadius;
  const float h = kCutTyreHeightShare * r;
  const float zTyre = m_zRearAxle - std::sqrt(r * r - (r - h) * (r - h));
  const float zEye = -kChaseEyeBehind;
  // The tyre's inner part as the eye sees it, carried forward along the sight line to z.
  const float tyreInner = m_rearTrackX - kCutTyreInnerShare * 0.5f * kUnitTyreWidth * wheelScale();
  return tyreInner * std::clamp((z - zEye) / std::max(zTyre - zEye, 1e-3f), 0.0f, 1.0f);
}

std::vector<Vec2> CarBodyShape::bodyRing(float z, float b) const {
  const float w = halfWidth(z);
  const float t = top(z);
  const float r = shoulderRadius(z);
  const float crown = kCrownShare * m_desc.width;
  const float side = std::max(t - r - b, 0.0f);
  const float ramp = rearValanceRamp(z);
  const float tuck = std::min(0.05f + kRearCornerTuck * ramp, 0.3f * (t - b));
  const float lower = std::min(0.1f, 0.3f * side);
  Vec2 left[CarBodyShape::kRingCentre];
  left[0] = {-(w - tuck), b};
  left[1] = {-(w - 0.012f), b + lower};
  left[2] = {-w, b + 0.55f * side};
  // Behind the rear wheels the bumper's lower corners are cut away, up from inboard of the
  // tyres to above the chase camera's sight line to them: from behind, the tyres show under the
  // tail instead of hiding behind it, as a car's do from a following driver's seat.
  const float cutTop = std::min(rearCornerCutHeight(z), t - r - kCutBelowShoulder);
  const float cutInner = std::min(rearCornerCutInner(z), w - tuck);
  if (ramp > 0.0f && cutTop > b && cutInner > 0.0f) {
    const float q = std::clamp((cutTop - b) / kCutRampHeight, 0.0f, 1.0f);
    const float s = ramp * q * q * (3.0f - 2.0f * q);
    const Vec2 corner(-cutInner, b);
    const Vec2 wall(-(cutInner + kCutWallShare * (w - cutInner)), cutTop);
    left[0] += (corner - left[0]) * s;
    left[1] += (wall - left[1]) * s;
    left[2].y = std::max(left[2].y, std::min(left[1].y + 0.04f, t - r - 0.02f));
  }
  // Above its widest line the side leans in towards the shoulder, as a car's flank curves:
  // it catches the horizon and the sky instead of only the ground.
  const float lean = shoulderLean(z);
  left[3] = {-(w - lean), t - r};
  const Vec2 centre(-(w - lean - r), t - r);
  for (int i = 0; i < 2; ++i) {
    const float a = (30.0f + 30.0f * float(i)) * kDegToRad;
    left[4 + i] = centre + Vec2(-r * std::cos(a), r * std::sin(a));
  }
  left[6] = {-(w - lean - r), t};
  const float inner = 0.55f;
  left[7] = {-(w - lean - r) * inner, t + crown * (1.0f - inner * inner)};
  return mirrored(left, kRingCentre, t + crown);
}

namespace {

// Steps along z and round the ring over which the surface normal is measured.
constexpr float kNormalDz = 0.01f, kNormalDr = 0.05f;

/// The point at fractional ring position `ring` of a cross-section, at z.
Vec3 pointOnRing(const std::vector<Vec2>& points, float ring, float z) {
  const float clamped = std::clamp(ring, 0.0f, float(CarBodyShape::kRingPoints - 1));
  const int i = std::min(int(clamped), CarBodyShape::kRingPoints - 2);
  const float f = clamped - float(i);
  const Vec2 p = points[size_t(i)] + (points[size_t(i) + 1] - points[size_t(i)]) * f;
  return {p.x, p.y, z};
}

/// The outward normal from the surface's steps along z and round the ring.
Vec3 normalFrom(const Vec3& alongZ, const Vec3& alongRing) {
  // The ring runs left to right over the top; with z forward, z × ring points outwards.
  Vec3 n = glm::cross(alongZ, alongRing);
  const float length = glm::length(n);
  return length > 1e-9f ? n / length : Vec3(0, 1, 0);
}

}  // namespace

Vec3 CarBodyShape::bodyPoint(float z, float ring) const {
  return pointOnRing(bodyRing(z, bottom(z)), ring, z);
}

Vec3 CarBodyShape::bodyNormal(float z, float ring) const {
  const Vec3 alongZ = bodyPoint(z + kNormalDz, ring) - bodyPoint(z - kNormalDz, ring);
  const Vec3 alongRing = bodyPoint(z, ring + kNormalDr) - bodyPoint(z, ring - kNormalDr);
  return normalFrom(alongZ, alongRing);
}

void CarBodyShape::bodySurfaceColumn(float z, const std::vector<float>& rings,
                                     std::vector<Vec3>& points, std::vector<Vec3>& normals) const {
  const std::vector<Vec2> at = bodyRing(z, bottom(z));
  const float za = z + kNormalDz, zb = z - kNormalDz;
  const std::vector<Vec2> ahead = bodyRing(za, bottom(za)), behind = bodyRing(zb, bottom(zb));
  for (float ring : rings) {
    points.push_back(pointOnRing(at, ring, z));
    normals.push_back(
        normalFrom(pointOnRing(ahead, ring, za) - pointOnRing(behind, ring, zb),
                   pointOnRing(at, ring + kNormalDr, z) - pointOnRing(at, ring - kNormalDr, z)));
  }
}

CarBodyShape::EndFace CarBodyShape::endFace(bool front) const {
  EndFace face;
  const float end = front ? m_zFront : m_zRear;
  face.depth =
      std::min(front ? kNoseDomeDepth : kTailDomeDepth, kEndDomeShare * (top(end) - bottom(end)));
  face.z = front ? end - face.depth : end + face.depth;
  face.ring = bodyRing(face.z, bottom(face.z));
  for (const Vec2& p : face.ring) face.centre += p;
  face.centre /= float(face.ring.size());
  return face;
}

float CarBodyShape::endDome(float x, float y, bool front) const {
  const EndFace& face = m_ends[front];
  if (face.depth <= 0.0f) return 0.0f;
  const std::vector<Vec2>& ring = face.ring;
  const Vec2 centre = face.centre;
  const Vec2 d = Vec2(x, y) - centre;
  // How far out along its ray from the middle the point lies, as a share of the way to the rim.
  float reach = 1e9f;
  for (size_t k = 0; k < ring.size(); ++k) {
    const Vec2 a = ring[k] - centre, b = ring[(k + 1) % ring.size()] - centre;
    const Vec2 e = b - a;
    const float denom = d.x * e.y - d.y * e.x;
    if (std::abs(denom) < 1e-9f) continue;
    const float along = (a.x * e.y - a.y * e.x) / denom;  // where the ray meets the edge's line
    const float onEdge = (a.x * d.y - a.y * d.x) / denom;
    if (along > 0.0f && onEdge >= -1e-4f && onEdge <= 1.0001f) reach = std::min(reach, along);
  }
  const float s = reach < 1e8f ? std::min(1.0f / reach, 1.0f) : 0.0f;
  return face.depth * (1.0f - s * s);
}

float CarBodyShape::cabinTop(float z) const {
  const float zws = zWindshieldBase(), zwt = zWindshieldTop();
  const float zrt = zRearWindowTop(), zrb = zRearWindowBase();
  const float roofEnd = m_desc.height - kRoofArc;
  if (z >= zwt) {
    const float s = std::clamp((zws - z) / std::max(zws - zwt, 1e-3f), 0.0f, 1.0f);
    const float base = top(zws);
    return base + (roofEnd - base) * s * (1.15f - 0.15f * s);
  }
  if (z >= zrt) {
    const float s = (zwt - z) / std::max(zwt - zrt, 1e-3f);
    return roofEnd + kRoofArc * 4.0f * s * (1.0f - s);
  }
  const float s = std::clamp((zrt - z) / std::max(zrt - zrb, 1e-3f), 0.0f, 1.0f);
  const float base = top(zrb);
  return roofEnd + (base - roofEnd) * s * (0.8f + 0.2f * s);
}

float CarBodyShape::shoulderLean(float z) const {
  return std::min(kShoulderLean,
                  0.15f * std::max(top(z) - shoulderRadius(z) - bottomPlain(z), 0.0f));
}

float CarBodyShape::cabinBeltHalfWidth(float z) const {
  return halfWidthPlain(z) - shoulderLean(z) - shoulderRadius(z) - 0.004f;
}

float CarBodyShape::cabinTopHalfWidth(float z) const {
  const float wb = cabinBeltHalfWidth(z);
  const float roof = std::min(0.5f * m_desc.width * m_desc.roofWidth, wb);
  const float full = std::max(m_desc.height - m_desc.beltHeight, 1e-3f);
  const float h = std::max(cabinTop(z) - top(z), 0.0f);
  return wb - (wb - roof) * std::min(1.0f, h / full);
}

std::vector<float> CarBodyShape::cabinStations() const {
  const float zws = zWindshieldBase(), zwt = zWindshieldTop();
  const float zrt = zRearWindowTop(), zrb = zRearWindowBase();
  std::vector<float> zs;
  const auto span = [&](float from, float to, int count) {
    for (int i = 0; i <= count; ++i) zs.push_back(from + (to - from) * float(i) / float(count));
  };
  const int glass = far() ? 2 : 5;
  span(zrb, zrt, glass);
  span(zrt, zwt, std::max(2, int(std::ceil((zwt - zrt) / (far() ? 0.5f : 0.15f)))));
  span(zwt, zws, glass);
  zs.push_back(zSideWindowRear());
  if (m_desc.bPillar) {
    const float mid = 0.5f * (zws + zSideWindowRear()) - 0.05f;
    zs.push_back(mid - 0.04f);
    zs.push_back(mid + 0.04f);
  }
  std::sort(zs.begin(), zs.end());
  zs.erase(std::unique(zs.begin(), zs.end(), [](float a, float b) { return b - a < 0.004f; }),
           zs.end());
  return zs;
}

std::vector<Vec2> CarBodyShape::cabinRing(float z) const {
  const float yb = top(z);
  const float yt = std::max(cabinTop(z), yb);
  const float wb = cabinBeltHalfWidth(z);
  const float wt = cabinTopHalfWidth(z);
  const float h = yt - yb;
  const float rr = std::min(kRoofRadius, kRoofRadiusShare * h);
  const float crown = kCrownShare * m_desc.width * std::min(1.0f, h / 0.2f);
  const float a = 45.0f * kDegToRad;
  Vec2 left[CarBodyShape::kCabinCentre];
  left[0] = {-wb, yb};
  left[1] = {-wt, yt - rr};
  left[2] = {-(wt - rr) - rr * std::cos(a), yt - rr + rr * std::sin(a)};
  left[3] = {-(wt - rr), yt};
  left[4] = {-(wt - rr) * 0.5f, yt + crown * 0.75f};
  return mirrored(left, kCabinCentre, yt + crown);
}

}  // namespace cs
