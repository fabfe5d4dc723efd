#pragma once

namespace cs {

class Engine;
class SceneManager;

/// Registers "MainGarage", the game's home: the lit showroom with the whole line-up, its camera
/// rig, and every menu of the garage over it, run by `MainGarageManager`. The canvas is
/// "GarageCanvas"; its objects are named after their roles ("GarageCanvas/Menus/FirstMenu/
/// DriveButton"), so scripts and tests press them by path.
void registerMainGarageScene(SceneManager& scenes);
/// Builds the scene into `engine` (what the registered builder runs).
void buildMainGarageScene(Engine& engine);

}  // namespace cs
