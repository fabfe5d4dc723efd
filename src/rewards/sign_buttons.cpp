/*
 * Connects buttons to a panel they show or hide. Each attach() adds a component to the button's
 * object, stores the panel and sets the button's click handler, replacing one set before; the
 * handler tests its Ref, so a click after the component is gone does nothing.
 */
#include "rewards/sign_buttons.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace cs {

void GetSignButton::OnClick() {
  if (signPanel) signPanel->setActive(true);
}

GetSignButton& GetSignButton::attach(Button& button, GameObject& panel) {
  auto& c = button.gameObject().addComponent<GetSignButton>();
  c.signPanel = &panel;
  Ref<GetSignButton> self(&c);
  button.onClick = [self](const UiPointerEvent&) {
    if (self) self->OnClick();
  };
  return c;
}

void CloseSignButton::OnClick() {
  if (signPanel) signPanel->setActive(false);
}

CloseSignButton& CloseSignButton::attach(Button& button, GameObject& panel) {
  auto& c = button.gameObject().addComponent<CloseSignButton>();
  c.signPanel = &panel;
  Ref<CloseSignButton> self(&c);
  button.onClick = [self](const UiPointerEvent&) {
    if (self) self->OnClick();
  };
  return c;
}

}  // namespace cs
