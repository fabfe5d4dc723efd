#pragma once

#include "platform/core/math.h"

namespace cs {

/// The look shared by every menu and the driving HUD: dark translucent panels with soft shadows,
/// one hot accent for what the player should press, bold white type. Builders take colours and
/// sizes from here instead of inventing their own, so the screens read as one game. Sizes are
/// design pixels of the 1280x720 canvas.
struct UiTheme {
  // Surfaces.
  Color backdrop{0.035f, 0.04f, 0.055f, 1.0f};    ///< behind everything when no 3D view shows
  Color panel{0.06f, 0.075f, 0.10f, 0.86f};       ///< dark translucent panel
  Color panelRaised{0.11f, 0.13f, 0.17f, 0.94f};  ///< cards and rows on a panel
  Color panelBorder{1.0f, 1.0f, 1.0f, 0.09f};     ///< hairline that lifts a panel off the scene
  Color shadow{0.0f, 0.0f, 0.0f, 0.5f};
  Color scrim{0.0f, 0.0f, 0.0f, 0.55f};  ///< dims the screen behind a modal panel

  // Accents and states.
  Color accent{1.0f, 0.40f, 0.08f, 1.0f};  ///< racing orange: the main call to action
  Color accentPressed{0.80f, 0.27f, 0.02f, 1.0f};
  Color secondary{0.14f, 0.76f, 0.98f, 1.0f};     ///< nitro cyan: gauges, selection marks
  Color buttonQuiet{0.17f, 0.20f, 0.26f, 0.96f};  ///< secondary buttons
  Color buttonQuietPressed{0.11f, 0.13f, 0.17f, 0.96f};
  Color buttonDisabled{0.27f, 0.29f, 0.33f, 0.9f};
  Color focusRing{1.0f, 1.0f, 1.0f, 0.95f};
  Color track{1.0f, 1.0f, 1.0f, 0.13f};  ///< empty part of sliders and bars
  Color success{0.25f, 0.86f, 0.45f, 1.0f};
  Color danger{0.96f, 0.26f, 0.24f, 1.0f};
  Color cash{0.46f, 0.92f, 0.38f, 1.0f};
  Color diamond{0.42f, 0.80f, 1.0f, 1.0f};

  // Type.
  Color text{0.97f, 0.98f, 1.0f, 1.0f};
  Color textMuted{0.62f, 0.67f, 0.75f, 1.0f};
  Color textShadow{0.0f, 0.0f, 0.0f, 0.55f};
  float titleSize = 46.0f;
  float headingSize = 30.0f;
  float bodySize = 22.0f;
  float buttonTextSize = 24.0f;
  float captionSize = 16.0f;

  // Shapes.
  float panelRadius = 16.0f;
  float buttonRadius = 11.0f;
  float smallRadius = 6.0f;
  float borderWidth = 1.5f;
  float shadowSoftness = 22.0f;
  Vec2 shadowOffset{0.0f, -6.0f};
  float spacing = 16.0f;
  /// How much lighter the top of a panel or button is than its bottom (a gentle sheen).
  float sheen = 0.07f;
};

/// `c` lightened towards white by `amount` (0..1), alpha kept.
Color lighten(const Color& c, float amount);
/// `c` darkened towards black by `amount` (0..1), alpha kept.
Color darken(const Color& c, float amount);
/// `c` with its alpha multiplied by `factor`.
Color fade(const Color& c, float factor);

}  // namespace cs
