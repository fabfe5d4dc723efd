#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Button;
class GameObject;

/// Opens the sign-in panel (the garage's sign-in button).
class GetSignButton : public Component {
 public:
  Ref<GameObject> signPanel;
  void OnClick();
  /// Puts the component on `button`'s object, aimed at `panel`, and binds the click.
  static GetSignButton& attach(Button& button, GameObject& panel);
};

/// Closes the sign-in panel (its close button).
class CloseSignButton : public Component {
 public:
  Ref<GameObject> signPanel;
  void OnClick();
  static CloseSignButton& attach(Button& button, GameObject& panel);
};

}  // namespace cs
