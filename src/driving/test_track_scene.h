#pragma once

namespace cs {

class Engine;
class SceneManager;

/// "TestTrack": a wide asphalt pad with cones, a slalom, a drift box and a ramp, a dirt strip and
/// a sandy terrain patch; the saved current car (car "010" when none is saved) built by the car
/// assembly with its paint, rims and upgrades, the chase camera, the on-screen controls (bound
/// to the keyboard and the gamepad) and a readout. Without the car content in the resources the
/// plain test car carrying the current car's record drives instead.
///
/// Needs from the engine: the `PhysicsWorld` (created on the engine before loading), the
/// `UiSystem` service for the controls, and `TheManager::attach`ed save store (current car,
/// levels, controller type, sensitivities; a first run is set up in it). Uses the `Input`
/// service when present (keyboard, gamepad, tilt).
void registerTestTrackScene(SceneManager& scenes);

/// The scene's builder, for tests that build it into an engine of their own.
void buildTestTrackScene(Engine& engine);

}  // namespace cs
