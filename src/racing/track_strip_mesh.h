#pragma once

#include <functional>

#include "platform/render/mesh.h"

namespace cs {

struct TrackLayout;

/// A flat band along the track between two signed offsets from the centre line (> 0 right),
/// at `height`, with texture coordinates running `uPerMetre` across and `vPerMetre` along. A
/// sample where `keep` says no breaks the band there (kerbs only in corners, run-off gravel only
/// where it is wanted). `inner`/`outer` may vary per sample.
Mesh trackStrip(const TrackLayout& layout, const std::function<float(std::size_t)>& inner,
                const std::function<float(std::size_t)>& outer, float height, float uPerMetre,
                float vPerMetre, const std::function<bool(std::size_t)>& keep = {});

/// An upright wall along one side at the layout's barrier offsets: `height` tall, `thickness`
/// deep, faces towards the road and away from it, and a top.
Mesh trackWall(const TrackLayout& layout, bool right, float height, float thickness);

}  // namespace cs
