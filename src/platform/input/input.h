#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/action_map.h"
#include "platform/input/gamepad_layout.h"
#include "platform/input/key_names.h"
#include "platform/input/pointer_event.h"
#include "platform/input/tilt_emulator.h"

union SDL_Event;

namespace cs {

struct InputDesc {
  float stickDeadZone = 0.2f;     ///< 0..1 of full deflection, radial
  float triggerDeadZone = 0.05f;  ///< 0..1 of full pull
  TiltSettings tilt{};
  ActionMap actions;  ///< the game's actions and their bindings; none by default
};

/// The player's input: keyboard, the mouse as pointer 0, touches, gamepads, the (emulated) tilt
/// and the driving actions on top. Devices report through `handleEvent` (the app feeds it every
/// SDL event) or the `inject...` functions (scripts, tests: no window or SDL needed); everything
/// reported between two frames becomes that frame's state when `beginFrame` runs, and stays the
/// same for the whole frame. A key pressed and released between two frames still shows as
/// pressed and released in the next one.
///
/// Install first among the subsystems, so its `beginFrame` finalises the frame before the UI
/// reads `pointerEvents`: `engine.setService<Input>(&input); engine.addSubsystem(input);`.
class Input : public EngineSubsystem {
 public:
  explicit Input(InputDesc desc = {});
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // --- frame -----------------------------------------------------------------------------
  void beginFrame(Engine& engine) override;
  /// What `beginFrame` does, with the frame's real seconds (the tilt's smoothing runs in real
  /// time): finalises edges, pointer events, gamepad readings, tilt and actions.
  void newFrame(float realSeconds);

  // --- events from SDL -------------------------------------------------------------------
  /// Takes one SDL event; ignores those that are not input. Touch positions are mapped to
  /// pixels with the window size, which follows the window's resize events.
  void handleEvent(const SDL_Event& event);
  /// Starts SDL's game-controller support and opens the pads already plugged in. Optional:
  /// without it gamepads are simply absent. Returns false (and logs why) when SDL refuses.
  bool openGamepads();
  /// The window's size in SDL's window units and, when high-DPI differs, in drawable pixels;
  /// pointer positions are reported in drawable pixels.
  void setWindowSize(int width, int height, int pixelWidth = 0, int pixelHeight = 0);

  // --- keyboard (by SDL scancode or by name, see `KeyNames`) -------------------------------
  bool keyHeld(int scancode) const;
  bool keyPressed(int scancode) const;   ///< went down this frame
  bool keyReleased(int scancode) const;  ///< went up this frame
  bool keyHeld(std::string_view name) const { return keyHeld(KeyNames::scancode(name)); }
  bool keyPressed(std::string_view name) const { return keyPressed(KeyNames::scancode(name)); }
  bool keyReleased(std::string_view name) const { return keyReleased(KeyNames::scancode(name)); }
  bool anyKeyPressed() const { return m_keyPressed.any(); }

  // --- pointers (mouse and touch) ---------------------------------------------------------
  /// This frame's pointer steps in the order they happened (moves of one pointer between two
  /// other steps are merged into the latest position): what the UI consumes.
  const std::vector<PointerEvent>& pointerEvents() const { return m_framePointerEvents; }
  /// Called with each of the frame's pointer steps, in order, as `beginFrame` finalises them:
  /// the hook through which the UI hears pointers in the first step of the frame. Null removes it.
  void setPointerListener(std::function<void(const PointerEvent&)> listener) {
    m_pointerListener = std::move(listener);
  }
  /// Pointers down at this frame, lowest id first.
  const std::vector<Pointer>& pointers() const { return m_framePointers; }
  bool pointerDown(int id) const;
  std::optional<Vec2> pointerPosition(int id) const;

  // --- gamepads ----------------------------------------------------------------------------
  /// Ids of the connected pads (SDL instance ids, or the ids used when injecting).
  std::vector<int> gamepads() const;
  int gamepadCount() const;
  /// The axis after the dead zone; `pad` -1 means whichever pad deflects it most.
  float gamepadAxis(GamepadAxis axis, int pad = -1) const;
  bool gamepadButtonHeld(GamepadButton button, int pad = -1) const;
  bool gamepadButtonPressed(GamepadButton button, int pad = -1) const;
  bool gamepadButtonReleased(GamepadButton button, int pad = -1) const;
  float stickDeadZone() const { return m_stickDeadZone; }
  void setStickDeadZone(float deadZone);
  float triggerDeadZone() const { return m_triggerDeadZone; }
  void setTriggerDeadZone(float deadZone);

  // --- tilt ----------------------------------------------------------------------------------
  /// The tilt of the "phone", -1 (left) .. 1 (right), smoothed.
  float tilt() const { return m_tilt.value(); }
  /// The accelerometer reading in g for a phone held in landscape: x is the tilt, gravity takes
  /// the rest along -z.
  Vec3 acceleration() const;
  TiltEmulator& tiltEmulator() { return m_tilt; }
  /// Replaces the emulation with a fixed reading (scripts); `clearTilt` hands it back.
  void setTilt(float tilt) { m_tilt.setOverride(tilt); }
  void clearTilt() { m_tilt.clearOverride(); }

  // --- actions ---------------------------------------------------------------------------------
  ActionMap& actions() { return m_actions; }
  const ActionMap& actions() const { return m_actions; }
  float action(std::string_view name) const { return m_actions.value(name); }
  bool actionPressed(std::string_view name) const { return m_actions.pressed(name); }
  bool actionReleased(std::string_view name) const { return m_actions.released(name); }

  // --- injection (headless scripts and tests) -------------------------------------------------
  /// False for an unknown key name.
  bool injectKey(std::string_view name, bool down);
  void injectKey(int scancode, bool down);
  void injectPointer(PointerEvent::Phase phase, int id, Vec2 position);
  void injectGamepadAdded(int pad);
  void injectGamepadRemoved(int pad);
  /// A raw reading before the dead zone: sticks -1..1, triggers 0..1. Adds the pad if needed.
  void injectAxis(GamepadAxis axis, float value, int pad = 0);
  bool injectAxis(std::string_view axisName, float value, int pad = 0);
  void injectButton(GamepadButton button, bool down, int pad = 0);
  bool injectButton(std::string_view buttonName, bool down, int pad = 0);
  /// Lets go of every key, pointer and real pad's buttons and sticks (the window lost focus:
  /// their releases would never come). Pointers end with `Cancel`. Injected pads (a script's)
  /// keep what they hold.
  void releaseAll();

 private:
  using Buttons = std::bitset<kGamepadButtonCount>;
  struct Pad {
    void* controller = nullptr;                  ///< SDL_GameController*, null for injected pads
    std::array<float, kGamepadAxisCount> raw{};  ///< live readings before the dead zone
    Buttons live, pendingDown, pendingUp;
    std::array<float, kGamepadAxisCount> axes{};  ///< this frame, dead zone applied
    Buttons held, pressed, released;
    bool removed = false;   ///< unplugged: reports its releases for one frame, then goes
    bool reported = false;  ///< the frame with those releases has begun
  };
  struct Touch {
    int64_t device = 0;
    int64_t finger = 0;
    int id = 0;
  };

  Pad& padFor(int pad);
  const Pad* pad(int id) const;
  void closeController(Pad& pad);
  void handlePointer(PointerEvent::Phase phase, int id, Vec2 position);
  void handleFinger(PointerEvent::Phase phase, int64_t device, int64_t finger, Vec2 normalized);
  void handleControllerAdded(int deviceIndex);
  Vec2 mousePixels(int x, int y) const;
  float tiltTarget() const;

  // Keyboard: live state and edges since the last frame, then this frame's state.
  std::bitset<KeyNames::kCount> m_keyLive, m_keyPendingDown, m_keyPendingUp;
  std::bitset<KeyNames::kCount> m_keyHeld, m_keyPressed, m_keyReleased;

  std::vector<PointerEvent> m_pendingPointerEvents, m_framePointerEvents;
  std::map<int, Vec2> m_livePointers;
  std::vector<Pointer> m_framePointers;
  std::vector<Touch> m_touches;
  std::function<void(const PointerEvent&)> m_pointerListener;
  bool m_mouseDown = false;

  std::map<int, Pad> m_pads;
  float m_stickDeadZone;
  float m_triggerDeadZone;
  bool m_gamepadSubsystem = false;  ///< we initialised SDL's controller subsystem

  int m_windowWidth = 1280, m_windowHeight = 720;
  int m_pixelWidth = 1280, m_pixelHeight = 720;

  TiltEmulator m_tilt;
  ActionMap m_actions;
};

}  // namespace cs
