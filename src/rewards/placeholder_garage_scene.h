#pragma once

namespace cs {

class SceneManager;

/// A stand-in "MainGarage" until the real garage lands: the first-run setup at creation, the
/// wallet, the daily sign-in (opened by itself while "isSigned" is 0), the market, and buttons
/// to drive the test track or the open world through the loading scene. The menu music plays.
void registerPlaceholderGarageScene(SceneManager& scenes);

}  // namespace cs
