#pragma once

namespace cs {

class SceneManager;

/// Registers the start scene ("Start": `AdsControl`, then the garage) and the loading scene
/// ("SceneLoader": the prize wheel before the open world, then a loading screen whose bar
/// follows the next scene's work).
void registerStartScene(SceneManager& scenes);
void registerSceneLoaderScene(SceneManager& scenes);

}  // namespace cs
