#pragma once

namespace cs {

class Engine;
class SceneManager;

/// Name of the scene that shows every widget and preset tween of the UI toolkit.
inline constexpr const char* kUiGallerySceneName = "UiGallery";

/// Registers "UiGallery": panels, labels in several sizes, buttons (one disabled), a slider,
/// horizontal and radial filled sprites, a colour chooser that centres on its swatches, a
/// texture view and looping tweens, on a 1280x720 canvas named "Canvas".
void registerUiGalleryScene(SceneManager& scenes);
/// Builds the gallery's objects into the engine (what the scene's builder does).
void buildUiGallery(Engine& engine);

}  // namespace cs
