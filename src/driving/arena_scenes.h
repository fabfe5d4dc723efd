#pragma once

namespace cs {

class SceneManager;

/// The maps menu's small scenes, each an arena on `ArenaManager` built from its data folder:
/// "DriftArena" (a floodlit drift lot beside a row of offices, world/drift_arena) and
/// "StuntArena" (a walled lot of ramps, world/stunt_arena). The HUD, scoring and pause menu are
/// the open world's.
void registerArenaScenes(SceneManager& scenes);

}  // namespace cs
