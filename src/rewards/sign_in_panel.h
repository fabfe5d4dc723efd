#pragma once

#include "platform/ui/ui_builder.h"

namespace cs {

class SignDays;

/// Builds the daily sign-in under `parent` (a canvas or any full-screen widget): an always-active
/// holder "SignIn" carrying `SignDays`, and below it the panel "SignIn/SignPanel" (hidden) with
/// the seven day tiles "Day1".."Day7", the take buttons "Claim", "WatchX2", "Watch", "GiveUp",
/// the close button "Close", the give-up box "Confirm" ("Yes", "No") and the reward popup
/// "Effect" ("OK"). Create it before the scene code that reads "isSigned": the new-day check
/// runs at the controller's start, in creation order. Open it with `GetSignButton::attach` or by
/// showing `SignDays::signPanel`.
SignDays& buildSignInPanel(UiBuilder& b, GameObject& parent);

}  // namespace cs
