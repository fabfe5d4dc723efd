#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace cs {

/// How many segments approximate a quarter circle of `radiusPixels` on screen: enough that the
/// flats are under about a pixel, few enough that a menu of panels stays cheap.
int cornerSegments(float radiusPixels);

/// The outline of a rectangle with rounded corners, counter-clockwise in a y-up space. `radius`
/// is clamped to half the shorter side; 0 gives the four corners.
std::vector<Vec2> roundedRectOutline(const UiRect& rect, float radius, int segmentsPerCorner);

/// The part of `rect` swept by a clock hand from 12 o'clock through `fillAmount` (0..1) of a turn,
/// clockwise or not, as a fan: the centre first, then the boundary in sweep order. Empty for 0;
/// the four corners (no centre) for 1.
std::vector<Vec2> radialFillOutline(const UiRect& rect, float fillAmount, bool clockwise);

/// Texture coordinate of a point of `rect` when the whole rectangle shows `uvRect` of an image
/// (`uvRect.min` is the image's top-left texture coordinate; the rectangle's space is y up).
Vec2 uvInRect(const UiRect& rect, const UiRect& uvRect, Vec2 point);

}  // namespace cs
