#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/gamepad_layout.h"

namespace cs {

class Input;

/// Named actions bound to keys and gamepad controls, so game code asks for "Gas" instead of a
/// key. A button action reads 0..1 (a trigger bound to it reads in between); an axis action
/// reads -1..1. Where several bindings act at once the strongest one wins: a key and a stick
/// never add up past full.
///
/// The game defines its own actions and bindings (the driving ones are in the controls).
class ActionMap {
 public:
  enum class Kind { Button, Axis };

  /// Adds an action without bindings (or changes its kind, keeping its bindings).
  void define(std::string_view action, Kind kind);
  bool has(std::string_view action) const;
  std::vector<std::string> names() const;

  /// Each bind defines the action as a button action if it does not exist yet (as an axis for
  /// the two-sided bindings). Unknown key, button or axis names are ignored and return false.
  bool bindKey(std::string_view action, std::string_view keyName, float scale = 1.0f);
  /// Two keys as one axis: `negativeKey` reads -1, `positiveKey` +1, both or neither 0.
  bool bindKeyAxis(std::string_view action, std::string_view negativeKey,
                   std::string_view positiveKey);
  bool bindButton(std::string_view action, std::string_view buttonName, float scale = 1.0f);
  bool bindButtonAxis(std::string_view action, std::string_view negativeButton,
                      std::string_view positiveButton);
  /// A gamepad axis (dead zone applied) times `scale`; -1 inverts.
  bool bindAxis(std::string_view action, std::string_view axisName, float scale = 1.0f);
  void clearBindings(std::string_view action);

  /// Reads every action from `input`'s state of this frame; called by `Input` at the start of
  /// each frame after the devices are read.
  void update(const Input& input);

  /// 0..1 for a button action, -1..1 for an axis; 0 for unknown actions.
  float value(std::string_view action) const;
  /// Became active this frame (|value| reached 0.5, or a bound key or button went down).
  bool pressed(std::string_view action) const;
  /// Stopped being active this frame.
  bool released(std::string_view action) const;

 private:
  struct Binding {
    enum class Source { Key, KeyAxis, Button, ButtonAxis, Axis };
    Source source = Source::Key;
    int negative = -1;  ///< scancode or button of the negative side (two-sided bindings)
    int positive = -1;  ///< scancode, button or axis
    float scale = 1.0f;
  };
  struct Action {
    Kind kind = Kind::Button;
    std::vector<Binding> bindings;
    float value = 0.0f;
    bool active = false;
    bool pressed = false;
    bool released = false;
  };
  Action& actionFor(std::string_view name, Kind kindIfNew);
  const Action* find(std::string_view name) const;
  static float read(const Binding& binding, const Input& input, bool& pressedEdge,
                    bool& releasedEdge);

  std::map<std::string, Action, std::less<>> m_actions;
};

}  // namespace cs
