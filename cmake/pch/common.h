#pragma once

// The headers nearly every file of the game includes, parsed once per build instead of once per
// file: the standard library and GLM. Only stable outside headers belong here; a header of our
// own would rebuild every file whenever it changed. The GLM settings are the engine's own
// (platform/core/math.h), so a file sees the same GLM with or without this header.
#define GLM_FORCE_RADIANS
#define GLM_ENABLE_EXPERIMENTAL

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
