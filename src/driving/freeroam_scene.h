#pragma once

namespace cs {

class Engine;
class SceneManager;

/// "Freeroam": the open world's first region, a city with a drift lot, ramps, a dirt road and
/// sandy hills, built from the data files under assets/world/freeroam by the world's
/// generators; the player's car, its HUD and the pause menu.
void registerFreeroamScene(SceneManager& scenes);
void buildFreeroamScene(Engine& engine);

}  // namespace cs
