#pragma once

#include <memory>
#include <string>
#include <vector>

#include "garage/hsb_color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class Button;
class ColorPickerButton;
class Label;
class MainGarageManager;
class Material;
class Slider;
class Sprite;
class TuningColorSetter;
class Widget;

/// The customisation menu's objects, laid out by the garage scene builder.
struct CustomizationUi {
  Ref<GameObject> menu;            ///< the whole menu ("CUSTOMIZE")
  Ref<GameObject> visualButtons;   ///< the group buttons of page "Main"
  Ref<GameObject> paintButtons;    ///< the paint page's part buttons
  Ref<GameObject> picker;          ///< hue strip, field, swatch, hex and recent colours
  Ref<GameObject> softnessSlider;  ///< its group (slider and percentage)
  Ref<Slider> softness;
  Ref<Label> softnessPercent;
  Ref<Sprite> swatch;  ///< the chosen colour beside the page
  Ref<Label> hexLabel;
  std::vector<Ref<Sprite>> recentSwatches;  ///< pressed to take that colour again
  Ref<GameObject> customizationPanel;       ///< the purchase panel: price, cash and video buttons
  Ref<Label> nameLabel;
  Ref<GameObject> costPanel;
  Ref<Label> customizationCostLabel;
  Ref<GameObject> installButton;
  Ref<Label> installTextLabel;
  Ref<GameObject> videoButton;
  Ref<GameObject> installedSprite;
  Ref<GameObject> paintedSprite;
};

/// The customisation menu of the garage ("Visual"): the paint pages with the colour picker and
/// their purchase, cash or video. Every change is a live preview on the car's shared materials
/// until it is paid for; leaving a page unpaid paints the saved look back. A component beside
/// the garage's controller, which forwards its customisation buttons and back presses here.
class GarageCustomization : public Component {
 public:
  /// The most colours the recent row keeps (newest first).
  static constexpr size_t kRecentColours = 6;

  Ref<MainGarageManager> mgm;
  Ref<TuningColorSetter> tcs;
  CustomizationUi ui;

  // --- state ----------------------------------------------------------------------------------
  std::string currentCustomizationName;
  int currentCustomizationPrice = 0;
  /// Colours bought or tried in this garage visit, newest first.
  std::vector<Color> recentColors;

  // --- button actions (garage_paint_menu.cpp) -----------------------------------------------
  void OpenVisual();
  void OpenPaint();
  void OpenFullPaint();
  void OpenRimPaint();
  void OpenCaliperPaint();
  void OpenHoodPaint();
  void OpenRoofPaint();
  void OpenSpoilerPaint();
  /// Pay with cash: opens the confirmation (or the market when the cash is short).
  void ConfirmationAskCustomization();
  /// Pay by watching a video: a finished video applies the item without charging cash.
  void ConfirmCustomizationVideo();
  /// The confirmation's yes: charges the price and saves the item.
  void BuyCustomizationYes();
  /// The softness slider moved (it does not re-apply by itself: the next pick does).
  void SoftnessChanged(float slider);
  /// One of the recent colours was pressed.
  void PickRecent(size_t index);
  /// The picker was touched: the install button and the cost come back.
  void PickerTouched();
  /// The back action while the menu is open: closes the page (restoring the saved look) or the
  /// menu. False when the menu is not open.
  bool Back();
  /// The picker's colour changed: the swatch and the hex value follow it.
  void showColorFromPicker(const HSBColor& color);

  /// The page on show: "Main", "PaintMain" or "Paint".
  const std::string& page() const { return m_page; }

 private:
  struct PaintPage;
  void openPaintPage(const PaintPage& page);
  /// Saves the item on offer; `charge` also takes its price from "Cash".
  void applyChanges(bool charge);
  void restoreSavedLook();
  void refreshRecent();
  bool pressesBlocked() const;

  std::string m_page = "Main";
  Vec3 m_homeCameraPosition{0.0f};  ///< the showroom view the menu goes back to
  Vec3 m_homeCentreRotation{0.0f};
  bool m_paying = false;  ///< a video or a confirmation is open: one purchase at a time
  int m_openSerial = 0;   ///< a page opening starts a new purchase; late videos are stale
};

}  // namespace cs
