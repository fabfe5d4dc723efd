/*
 * Gathers key, pointer and gamepad changes as they arrive and publishes them once per frame. The
 * inject and handle functions write live state and pending edges; `newFrame` copies these into the
 * sets that the queries read, so a change becomes visible at the next frame. Since edges are kept
 * apart from held state, a tap between two frames still shows as pressed and released. Tilt and
 * actions are updated last because they read the fresh snapshot.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace cs {

namespace {
// Code 0 counts as no key. The key queries and `injectKey` go through this test, which keeps their
// set indices in range.
bool validKey(int scancode) {
  return scancode > 0 && scancode < KeyNames::kCount;
}
}  // namespace

Input::Input(InputDesc desc)
    : m_stickDeadZone(std::clamp(desc.stickDeadZone, 0.0f, 0.99f)),
      m_triggerDeadZone(std::clamp(desc.triggerDeadZone, 0.0f, 0.99f)),
      m_tilt(std::move(desc.tilt)),
      m_actions(std::move(desc.actions)) {}

void Input::beginFrame(Engine& engine) {
  newFrame(engine.time().unscaledDelta());
}

// Starts a new snapshot. Pending edges are cleared once copied, so each is seen for exactly one
// frame.
void Input::newFrame(float realSeconds) {
  m_keyHeld = m_keyLive;
  m_keyPressed = m_keyPendingDown;
  m_keyReleased = m_keyPendingUp;
  m_keyPendingDown.reset();
  m_keyPendingUp.reset();

  m_framePointerEvents = std::move(m_pendingPointerEvents);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  m_pendingPointerEvents.clear();
  m_framePointers.clear();
  for (const auto& [id, position] : m_livePointers) m_framePointers.push_back({id, position});
  // The listener runs after keys and pointers are current but before the pads are, so gamepad
  // queries made from it still give the previous frame. Pointer events injected from it wait for
  // the next frame.
  if (m_pointerListener)
    for (const PointerEvent& e : m_framePointerEvents) m_pointerListener(e);

  for (auto it = m_pads.begin(); it != m_pads.end();) {
    Pad& p = it->second;
    // A removed pad lives through one more snapshot, so that its last releases can be read, and is
    // erased by the one after.
    if (p.removed && p.reported) {
      it = m_pads.erase(it);
      continue;
    }
    p.held = p.live;
    p.pressed = p.pendingDown;
    p.released = p.pendingUp;
    p.pendingDown.reset();
    p.pendingUp.reset();
    const auto raw = [&](GamepadAxis a) { return p.raw[static_cast<std::size_t>(a)]; };
    // Both axes of a stick go in together because the dead zone works on the length of the vector,
    // not on each axis.
    const Vec2 left = GamepadLayout::applyStickDeadZone(
        {raw(GamepadAxis::LeftX), raw(GamepadAxis::LeftY)}, m_stickDeadZone);
    const Vec2 right = GamepadLayout::applyStickDeadZone(
        {raw(GamepadAxis::RightX), raw(GamepadAxis::RightY)}, m_stickDeadZone);
    p.axes = {
        left.x,
        left.y,
        right.x,
        right.y,
        GamepadLayout::applyTriggerDeadZone(raw(GamepadAxis::LeftTrigger), m_triggerDeadZone),
        GamepadLayout::applyTriggerDeadZone(raw(GamepadAxis::RightTrigger), m_triggerDeadZone)};
    if (p.removed) p.reported = true;
    ++it;
  }

  m_tilt.update(realSeconds, tiltTarget());
  m_actions.update(*this);
}

float Input::tiltTarget() const {
  const TiltSettings& s = m_tilt.settings();
  const bool left = keyHeld(s.leftKey);
  const bool right = keyHeld(s.rightKey);
  // Keys override the stick. Left and right together give 0 and do not fall through to it; with
  // `keyTilt` at 0.6, right alone gives 0.6.
  if (left || right) return (float(right) - float(left)) * std::clamp(s.keyTilt, 0.0f, 1.0f);
  return s.useStick ? gamepadAxis(s.stickAxis) : 0.0f;
}

Vec3 Input::acceleration() const {
  const float x = tilt();
  // Builds a unit vector from the tilt: x = 0.6 gives z = -0.8. The `max` keeps the root real if x
  // goes beyond 1 in size.
  return {x, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x * x))};
}

// --- keyboard ------------------------------------------------------------------------------

bool Input::keyHeld(int scancode) const {
  return validKey(scancode) && m_keyHeld.test(std::size_t(scancode));
}
bool Input::keyPressed(int scancode) const {
  return validKey(scancode) && m_keyPressed.test(std::size_t(scancode));
}
bool Input::keyReleased(int scancode) const {
  return validKey(scancode) && m_keyReleased.test(std::size_t(scancode));
}

void Input::injectKey(int scancode, bool down) {
  if (!validKey(scancode)) return;
  const auto k = std::size_t(scancode);
  if (m_keyLive.test(k) == down) return;  // auto-repeat and duplicates carry no edge
  // Edges are flags, not counts: down, up and down again within one frame make a single press.
  m_keyLive.set(k, down);
  (down ? m_keyPendingDown : m_keyPendingUp).set(k);
}

bool Input::injectKey(std::string_view name, bool down) {
  const int code = KeyNames::scancode(name);
  if (code < 0) return false;
  injectKey(code, down);
  // True means the name is known, even if the key was already in that state.
  return true;
}

// --- pointers ------------------------------------------------------------------------------

bool Input::pointerDown(int id) const {
  return std::any_of(m_framePointers.begin(), m_framePointers.end(),
                     [id](const Pointer& p) { return p.id == id; });
}

std::optional<Vec2> Input::pointerPosition(int id) const {
  for (const Pointer& p : m_framePointers)
    if (p.id == id) return p.position;
  return std::nullopt;
}

void Input::injectPointer(PointerEvent::Phase phase, int id, Vec2 position) {
  handlePointer(phase, id, position);
}

void Input::handlePointer(PointerEvent::Phase phase, int id, Vec2 position) {
  using Phase = PointerEvent::Phase;
  const bool down = m_livePointers.count(id) > 0;
  if (phase == Phase::Down && down) phase = Phase::Move;  // a second press of a held pointer
  if (phase != Phase::Down && !down) return;              // hover, or a release we never saw begin
  if (phase == Phase::Up || phase == Phase::Cancel) {
    m_livePointers.erase(id);
  } else {
    m_livePointers[id] = position;
  }
  // Successive moves of one pointer collapse into the newest position. Only the last queued event
  // is considered, so the order between pointers is kept: moves of 1, 1, 2, 1 leave three events.
  if (phase == Phase::Move && !m_pendingPointerEvents.empty()) {
    PointerEvent& last = m_pendingPointerEvents.back();
    if (last.phase == Phase::Move && last.id == id) {
      last.position = position;
      return;
    }
  }
  m_pendingPointerEvents.push_back({phase, id, position});
}

void Input::handleFinger(PointerEvent::Phase phase, int64_t device, int64_t finger,
                         Vec2 normalized) {
  // Finger positions arrive as fractions of the window: 0.5 on a width of 1920 pixels is 960.
  const Vec2 position{normalized.x * float(m_pixelWidth), normalized.y * float(m_pixelHeight)};
  auto it = std::find_if(m_touches.begin(), m_touches.end(),
                         [&](const Touch& t) { return t.device == device && t.finger == finger; });
  if (phase == PointerEvent::Phase::Down && it == m_touches.end()) {
    // Takes the lowest free id from 1 up, so with 1 and 3 touching, a new finger gets 2. Ids are
    // reused after a finger lifts.
    int id = 1;
    while (std::any_of(m_touches.begin(), m_touches.end(),
                       [id](const Touch& t) { return t.id == id; }))
      ++id;
    m_touches.push_back({device, finger, id});
    handlePointer(phase, id, position);
    return;
  }
  if (it == m_touches.end()) return;
  // Copied before the erase below invalidates `it`. A repeated `Down` of a known finger also gets
  // here, and `handlePointer` turns it into a move.
  const int id = it->id;
  if (phase == PointerEvent::Phase::Up || phase == PointerEvent::Phase::Cancel) m_touches.erase(it);
  handlePointer(phase, id, position);
}

void Input::setWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
  // Sizes are kept at 1 or more because `mousePixels` divides by them.
  m_windowWidth = std::max(width, 1);
  m_windowHeight = std::max(height, 1);
  m_pixelWidth = pixelWidth > 0 ? pixelWidth : m_windowWidth;
  m_pixelHeight = pixelHeight > 0 ? pixelHeight : m_windowHeight;
}

Vec2 Input::mousePixels(int x, int y) const {
  // Scales window units to pixels: in a window 800 wide backed by 1600 pixels, x = 100 becomes
  // 200.
  return {float(x) * float(m_pixelWidth) / float(m_windowWidth),
          float(y) * float(m_pixelHeight) / float(m_windowHeight)};
}

void Input::releaseAll() {
  // Held keys are queued as releases before the live set is emptied, so the next frame reports
  // them as let go.
  m_keyPendingUp |= m_keyLive;
  m_keyLive.reset();
  // The ids are copied first because each cancel erases from `m_livePointers`, which would break a
  // loop over it.
  std::vector<int> ids;
  for (const auto& [id, position] : m_livePointers) ids.push_back(id);
  for (int id : ids) handlePointer(PointerEvent::Phase::Cancel, id, m_livePointers[id]);
  // A later lift of one of these fingers finds no entry and is ignored, so no second end is
  // reported.
  m_touches.clear();
  m_mouseDown = false;
  for (auto& [id, p] : m_pads) {
    // A pad with no device behind it (a script's) is let go only by whoever holds it: no
    // release of its can be lost while the window is away.
    if (!p.controller) continue;
    p.pendingUp |= p.live;
    p.live.reset();
    p.raw.fill(0.0f);
  }
}

// --- gamepads ------------------------------------------------------------------------------

Input::Pad& Input::padFor(int id) {
  // Creates the pad if the id is new, so injecting an axis or button is enough to make one appear.
  Pad& p = m_pads[id];
  if (p.removed) {
    // Plugged back in before its removal was reported: it is simply there again.
    p.removed = false;
    p.reported = false;
  }
  return p;
}

const Input::Pad* Input::pad(int id) const {
  auto it = m_pads.find(id);
  return it == m_pads.end() || it->second.removed ? nullptr : &it->second;
}

std::vector<int> Input::gamepads() const {
  std::vector<int> ids;
  for (const auto& [id, p] : m_pads)
    if (!p.removed) ids.push_back(id);
  return ids;
}

int Input::gamepadCount() const {
  return static_cast<int>(gamepads().size());
}

float Input::gamepadAxis(GamepadAxis axis, int padId) const {
  const auto a = static_cast<std::size_t>(axis);
  if (padId >= 0) {
    const Pad* p = pad(padId);
    return p ? p->axes[a] : 0.0f;
  }
  // A negative `padId` means all pads, and the largest deflection in either direction wins: -0.8
  // beats 0.5.
  float best = 0.0f;
  for (const auto& [id, p] : m_pads)
    if (!p.removed && std::abs(p.axes[a]) > std::abs(best)) best = p.axes[a];
  return best;
}

bool Input::gamepadButtonHeld(GamepadButton button, int padId) const {
  const auto b = static_cast<std::size_t>(button);
  if (padId >= 0) {
    const Pad* p = pad(padId);
    return p && p->held.test(b);
  }
  return std::any_of(m_pads.begin(), m_pads.end(),
                     [b](const auto& e) { return e.second.held.test(b); });
}

bool Input::gamepadButtonPressed(GamepadButton button, int padId) const {
  const auto b = static_cast<std::size_t>(button);
  if (padId >= 0) {
    const Pad* p = pad(padId);
    return p && p->pressed.test(b);
  }
  return std::any_of(m_pads.begin(), m_pads.end(),
                     [b](const auto& e) { return e.second.pressed.test(b); });
}

bool Input::gamepadButtonReleased(GamepadButton button, int padId) const {
  const auto b = static_cast<std::size_t>(button);
  if (padId >= 0) {
    // An unplugged pad still reports the releases of its last frame.
    auto it = m_pads.find(padId);
    return it != m_pads.end() && it->second.released.test(b);
  }
  return std::any_of(m_pads.begin(), m_pads.end(),
                     [b](const auto& e) { return e.second.released.test(b); });
}

void Input::setStickDeadZone(float deadZone) {
  // The finite test is needed because `std::clamp` lets NaN through. A new value takes effect when
  // `newFrame` next computes the axes.
  if (std::isfinite(deadZone)) m_stickDeadZone = std::clamp(deadZone, 0.0f, 0.99f);
}

void Input::setTriggerDeadZone(float deadZone) {
  if (std::isfinite(deadZone)) m_triggerDeadZone = std::clamp(deadZone, 0.0f, 0.99f);
}

void Input::injectGamepadAdded(int id) {
  padFor(id);
}

void Input::injectGamepadRemoved(int id) {
  auto it = m_pads.find(id);
  if (it == m_pads.end() || it->second.removed) return;
  Pad& p = it->second;
  closeController(p);
  // Must come before the reset, which would lose the record of which buttons were down.
  p.pendingUp |= p.live;
  p.live.reset();
  p.raw.fill(0.0f);
  p.removed = true;
  // Makes `newFrame` publish the releases once before it drops the pad.
  p.reported = false;
}

void Input::injectAxis(GamepadAxis axis, float value, int id) {
  if (!std::isfinite(value)) return;
  const float lo = GamepadLayout::isTrigger(axis) ? 0.0f : -1.0f;
  // Stored without a dead zone; `newFrame` applies it to the reading before queries see it.
  padFor(id).raw[static_cast<std::size_t>(axis)] = std::clamp(value, lo, 1.0f);
}

bool Input::injectAxis(std::string_view axisName, float value, int id) {
  const auto axis = GamepadLayout::axis(axisName);
  if (axis) injectAxis(*axis, value, id);
  return axis.has_value();
}

void Input::injectButton(GamepadButton button, bool down, int id) {
  Pad& p = padFor(id);
  const auto b = static_cast<std::size_t>(button);
  // A repeat of the current state adds no edge, though `padFor` has already created or revived the
  // pad.
  if (p.live.test(b) == down) return;
  p.live.set(b, down);
  (down ? p.pendingDown : p.pendingUp).set(b);
}

bool Input::injectButton(std::string_view buttonName, bool down, int id) {
  const auto button = GamepadLayout::button(buttonName);
  if (button) injectButton(*button, down, id);
  return button.has_value();
}

}  // namespace cs
