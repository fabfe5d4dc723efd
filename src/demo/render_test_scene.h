#pragma once

namespace cs {

class Engine;
class SceneManager;

/// Registers "RenderTest": a car-sized model (painted body with a vinyl, glass cabin, metal
/// rims on tyres, lamps with flares) on an asphalt ground, with paint and metal sample spheres,
/// the afternoon sky, a shadow-casting sun, a blob shadow projector, a spot light and a camera
/// named "Main Camera". Objects a test may look for: "Car", "Car/Body", "Sun", "Sky".
void registerRenderTestScene(SceneManager& scenes);
/// Builds the scene's objects directly into `engine` (what the registered builder runs).
void buildRenderTestScene(Engine& engine);

}  // namespace cs
