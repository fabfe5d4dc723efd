// The SDL side of `Input`: translating SDL events and owning the game controllers.
#include <SDL2/SDL.h>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace cs {

// Button and axis numbers from SDL are cast straight to these enums further down, so both sides
// must cover the same range.
static_assert(kGamepadButtonCount == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1,
              "GamepadButton follows SDL's button order");
static_assert(kGamepadAxisCount == SDL_CONTROLLER_AXIS_MAX, "GamepadAxis follows SDL's axis order");

// Controllers are closed first, while the SDL subsystem that owns them is still running.
Input::~Input() {
  for (auto& [id, p] : m_pads) closeController(p);
  if (m_gamepadSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Input::openGamepads() {
  // A repeated call skips the initialisation, so the destructor's single quit stays balanced, and
  // only scans for pads again.
  if (!m_gamepadSubsystem) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::warning(std::string("Input: no gamepad support (") + SDL_GetError() + ")");
      return false;
    }
    m_gamepadSubsystem = true;
  }
  // The loop counts device indices, which are positions in SDL's current list and not the lasting
  // ids that key `m_pads`.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) handleControllerAdded(i);
  return true;
}

void Input::handleControllerAdded(int deviceIndex) {
  // Until `openGamepads` has succeeded, device events do nothing here.
  if (!m_gamepadSubsystem) return;
  // SDL announces pads present at start-up as well; one already open is not opened twice.
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // An entry without a controller (an injected pad) or one already marked removed does not count
  // as open, so opening goes ahead.
  if (auto it = m_pads.find(instance);
      it != m_pads.end() && it->second.controller && !it->second.removed)
    return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::warning(std::string("Input: a gamepad could not be opened (") + SDL_GetError() + ")");
    return;
  }
  // Pads are stored under the instance id because SDL's later axis, button and removal events name
  // the pad by it.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Pad& p = padFor(id);
  p.controller = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::info(std::string("Input: gamepad connected: ") + (name ? name : "unnamed"));
}

// Clearing the pointer makes a second call do nothing, so no controller is closed twice. Injected
// pads hold null and pass through untouched.
void Input::closeController(Pad& p) {
  if (p.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
  p.controller = nullptr;
}

// Most input is translated and handed to the same `inject...` functions that scripts use, so real
// and scripted input follow one path.
void Input::handleEvent(const SDL_Event& event) {
  using Phase = PointerEvent::Phase;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key keeps sending key-downs marked as repeats; these are not new presses.
      if (!event.key.repeat)
        injectKey(static_cast<int>(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
      break;

    // The mouse is pointer 0 while its left button is down. SDL also turns touches into
    // mouse events and the mouse into touches; those copies are dropped so nothing counts twice.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // The flag is set before the phase is chosen from it, and it also gates the motion events
      // below.
      m_mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
      handlePointer(m_mouseDown ? Phase::Down : Phase::Up, 0,
                    mousePixels(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Hovering without the button held produces no pointer steps.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
      handlePointer(Phase::Move, 0, mousePixels(event.motion.x, event.motion.y));
      break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Down
                          : event.type == SDL_FINGERUP ? Phase::Up
                                                       : Phase::Move;
      // SDL gives finger positions as fractions of the window, 0..1, not in window units like the
      // mouse, hence the separate handler.
      handleFinger(phase, event.tfinger.touchId, event.tfinger.fingerId,
                   {event.tfinger.x, event.tfinger.y});
      break;
    }

    case SDL_CONTROLLERDEVICEADDED:
      // In this event `which` is a device index; in the removal, axis and button events it is the
      // instance id.
      handleControllerAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (m_pads.count(event.cdevice.which)) Log::info("Input: gamepad disconnected");
      injectGamepadRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      if (event.caxis.axis >= kGamepadAxisCount) break;
      const auto axis = static_cast<GamepadAxis>(event.caxis.axis);
      float value = GamepadLayout::isTrigger(axis)
                        ? GamepadLayout::normalizeTrigger(event.caxis.value)
                        : GamepadLayout::normalizeStick(event.caxis.value);
      // SDL's sticks read +Y downwards; ours read +Y up.
      if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
      injectAxis(axis, value, event.caxis.which);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // SDL can report buttons beyond the D-pad, such as paddles; they have no place in the button
      // bitsets and are dropped.
      if (event.cbutton.button >= kGamepadButtonCount) break;
      injectButton(static_cast<GamepadButton>(event.cbutton.button),
                   event.type == SDL_CONTROLLERBUTTONDOWN, event.cbutton.which);
      break;

    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The event gives window units; keep the pixel ratio the app last told us.
        const float sx = float(m_pixelWidth) / float(m_windowWidth);
        const float sy = float(m_pixelHeight) / float(m_windowHeight);
        const int w = event.window.data1, h = event.window.data2;
        // Both ratios are taken before this call replaces the sizes they come from. A 1280-wide
        // window with 1920 pixels has ratio 1.5, so a new width of 1001 gives 1501.5, rounded to
        // 1502 pixels.
        setWindowSize(w, h, int(float(w) * sx + 0.5f), int(float(h) * sy + 0.5f));
      }
      break;
    default:
      break;
  }
}

}  // namespace cs
