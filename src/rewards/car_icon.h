#pragma once

#include <string>

#include "platform/ui/ui_builder.h"

namespace cs {

/// A small side view of a car (body, cabin, two wheels) in `color`, for prize tiles.
Widget& carIcon(UiBuilder& b, GameObject& parent, std::string name, const UiLayout& layout,
                const Color& color);

}  // namespace cs
