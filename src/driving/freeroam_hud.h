#pragma once

namespace cs {

class Engine;
class MenuController;

/// The driving screen of the open world, filled into `menu`'s references: the on-screen
/// controls of the saved controller type (bound to the keyboard and the gamepad), the speed
/// dial with gear, revs and nitro gauges, the top bar, the stunt pop-up with its cash bonus,
/// the pickup notices, the shop-entry panel, the pause menu and the fader.
void buildFreeroamHud(Engine& engine, MenuController& menu);

}  // namespace cs
