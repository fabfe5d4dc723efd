#pragma once

namespace cs {

class Engine;
class SceneManager;

/// "TestTrack": a wide asphalt pad with cones, a slalom, a drift box and a ramp, a dirt strip and
/// a sandy terrain patch; the plain test car with car "010"'s record and upgrades, the chase
/// camera, the on-screen controls (bound to the keyboard and the gamepad) and a readout.
///
/// Needs from the engine: the `PhysicsWorld` (created on the engine before loading), the
/// `UiSystem` service for the controls, and `TheManager::attach`ed save store (levels, controller
/// type, sensitivities). Uses the `Input` service when present (keyboard, gamepad, tilt).
void registerTestTrackScene(SceneManager& scenes);

/// The scene's builder, for tests that build it into an engine of their own.
void buildTestTrackScene(Engine& engine);

}  // namespace cs
