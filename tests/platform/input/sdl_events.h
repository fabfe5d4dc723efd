/*
 * Small builders that let the input tests feed Input::handleEvent without a window or a device.
 * Each sets the event's type and the fields that identify and describe the input. Press or release
 * is carried by the type alone, as the state fields are not filled in.
 */
#pragma once

#include <SDL2/SDL.h>

// SDL events built by hand, as the app's event loop would hand them over. Nothing here needs
// SDL_Init: an event is plain data.
namespace cs::test {

inline SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

inline SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                             Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Mouse positions are whole window coordinates, unlike a finger's fractions.
inline SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// The type is passed straight in, since a finger can go down, move or lift. x and y run from 0 to
// 1 across the window.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL sticks run from -32768 to 32767 with down positive on Y; triggers run from 0 to 32767.
inline SDL_Event controllerAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

inline SDL_Event controllerButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// For a size change data1 and data2 are the new width and height; a focus event leaves them at 0.
inline SDL_Event windowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

}  // namespace cs::test
