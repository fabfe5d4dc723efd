#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace cs {

/// Puts its object and every descendant on one layer: by itself when it wakes, or at start
/// with `useStart`, or only when called (`SetLayers`) with `callManually`.
class LayerEditor : public Component {
 public:
  int32_t layerNo = 0;  ///< 0..31
  bool useStart = false;
  bool callManually = false;

  LayerEditor();
  /// Sets the layers now.
  void SetLayers();

  void awake() override;
  void start() override;
};

}  // namespace cs
