#pragma once

namespace cs {

/// The game's scenes by name.
namespace SceneName {
/// The first scene of a run: holds the advert glue, then goes to the garage.
inline constexpr const char* kStart = "Start";
inline constexpr const char* kMainGarage = "MainGarage";
/// The loading scene between the garage and every driving scene.
inline constexpr const char* kSceneLoader = "SceneLoader";
inline constexpr const char* kFreeroam = "Freeroam";
}  // namespace SceneName

}  // namespace cs
