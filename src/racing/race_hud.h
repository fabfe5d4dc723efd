#pragma once

#include <functional>
#include <string>

namespace cs {

class Engine;
class UiManager;
class RaceDriveInput;

/// The race screen: place and lap at the top left, the camera button at the top right, the
/// speedometer with gear and revs at the bottom, the cockpit's dashboard readout and mirror
/// frame, the touch pedals and arrows, and the final screen with its restart and exit buttons.
/// Wires every text and group into `ui` and the touch controls into `inputs`.
/// `onReset` runs on the reset key (R, the gamepad's Back): the player's way out when stuck.
void buildRaceHud(Engine& engine, UiManager& ui, RaceDriveInput& inputs,
                  const std::string& exitCaption, std::function<void()> onReset);

/// A screen saying why no race could start, with a button that runs `onBack`.
void buildRaceError(Engine& engine, const std::string& message, std::function<void()> onBack);

}  // namespace cs
