// The customisation menu's objects: the group and part buttons, the colour picker with its
// swatch, hex value and recent colours, the softness slider and the purchase panel.
#include <memory>
#include <string>

#include "garage/color_picker_button.h"
#include "garage/customization_sounds.h"
#include "garage/garage_customization.h"
#include "garage/garage_scene_parts.h"
#include "garage/garage_scene_vinyls.h"
#include "garage/metallic_button.h"
#include "garage/tuning_color_setter.h"
#include "garage/tuning_stance_setter.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/resources.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/ui_images.h"

namespace cs {
namespace {

using HAlign = Label::HAlign;
using Kind = UiBuilder::ButtonKind;

// A shorter form of the kit's text helper for this menu: always bold, and left-aligned unless told
// otherwise.
Label& text(UiBuilder& b, GameObject& parent, const char* name, const UiLayout& layout,
            const std::string& s, float size, const Color& color, HAlign align = HAlign::Left) {
  Label& l = b.label(parent, name, layout, s, size, FontWeight::Bold, align);
  l.setColor(color);
  return l;
}

// Does for the customisation menu what the kit's `bind` does for the garage manager: the handler
// holds a `Ref`, so a press after the menu has gone does nothing.
Button& bindTo(Button& button, GarageCustomization& menu, void (GarageCustomization::*fn)()) {
  Ref<GarageCustomization> c = &menu;
  button.onClick = [c, fn](const UiPointerEvent&) {
    if (GarageCustomization* m = c.get()) (m->*fn)();
  };
  return button;
}

// One button of a row. `name` becomes the object's name and so part of its path, `caption` is the
// text the player sees, and `action` is the menu method a press runs.
struct Row {
  const char* name;
  const char* caption;
  void (GarageCustomization::*action)();
};

/// A row of equal buttons along the bottom left, as the showroom's customisation row.
GameObject& buttonRow(GarageSceneKit& kit, GameObject& parent, GarageCustomization& menu,
                      const char* name, std::initializer_list<Row> rows) {
  GameObject& group =
      kit.b.group(parent, name, UiLayout::at(UiAnchor::BottomLeft, {36, 20}, {1100, 62}))
          .gameObject();
  float x = 0.0f;
  for (const Row& r : rows) {
    bindTo(kit.b.button(group, r.name, UiLayout::at(UiAnchor::Left, {x, 0}, {140, 62}), r.caption,
                        Kind::Quiet),
           menu, r.action);
    // 140 for the button plus a gap of 8. Seven buttons end at 1028, inside the group's 1100; an
    // eighth would end at 1176.
    x += 148.0f;
  }
  return group;
}

// Builds the square, the hue strip, the swatch and the recent colours. Both surfaces work on the
// one colour setter `menu.tcs`, which reports changes back to the menu. The setter must therefore
// be assigned before this runs.
void buildPicker(GarageSceneKit& kit, GarageCustomization& menu, GameObject& panel) {
  const UiTheme& t = kit.b.theme();
  CustomizationUi& ui = menu.ui;
  // One tiny image is shared by the bar, the swatch and the recent colours; each sprite's own
  // colour does the tinting.
  auto white = std::make_shared<Image>(1, 1);
  const Vec2 field{250, 250};
  PickerSurface& square = kit.b.add<PickerSurface>(
      panel, "SaturationBrightness", UiLayout::at(UiAnchor::TopLeft, {22, -64}, field));
  square.setColor(Color::white());
  square.setCornerRadius(8.0f);
  auto& sb = square.gameObject().addComponent<ColorPickerButton>();
  sb.kind = ColorPickerButton::Kind::SaturationBrightness;
  // The layout and the picker must agree on the size, so change `field` and not just one of its
  // uses. `stripSize` plays the same part for the strip.
  sb.designSize = field;
  const Vec2 stripSize{34, 250};
  PickerSurface& strip = kit.b.add<PickerSurface>(
      panel, "HueStrip", UiLayout::at(UiAnchor::TopLeft, {290, -64}, stripSize));
  // This picture takes a size but no colour, so it is made once. The square is given no image in
  // this function.
  strip.setImage(ColorPickerButton::makeHueStripImage(180));
  strip.setColor(Color::white());
  strip.setCornerRadius(6.0f);
  auto& hue = strip.gameObject().addComponent<ColorPickerButton>();
  hue.kind = ColorPickerButton::Kind::HueStrip;
  hue.designSize = stripSize;
  // Handles: a ring on the square, a bar across the strip; they never take the touch.
  Sprite& ring = kit.b.sprite(square.gameObject(), "Handle",
                              UiLayout::centeredAt(UiAnchor::BottomLeft, {0, 0}, {26, 26}),
                              makeCircleImage(64, 6.0f), Color::white());
  ring.setRaycastTarget(false);
  // 17 is half the strip's width of 34, which centres the bar; at 44 wide it sticks out 5 units on
  // each side.
  Sprite& bar = kit.b.sprite(strip.gameObject(), "Handle",
                             UiLayout::centeredAt(UiAnchor::BottomLeft, {17, 0}, {44, 10}), white,
                             Color::white());
  bar.setCornerRadius(4.0f);
  bar.setRaycastTarget(false);
  sb.handle = &ring;
  hue.handle = &bar;
  // Each surface gets the picker on its own object. Crossing the pairs would break them, because a
  // picker's `kind` and `designSize` describe its own surface.
  square.picker = &sb;
  strip.picker = &hue;
  // Enter or the pad's A on a focused surface buys the colour; a pointer's click does not.
  for (PickerSurface* surface : {&square, &strip}) {
    Ref<GarageCustomization> c = &menu;
    // The handler tells the two kinds of press apart by the sign of `pointerId`: -1 leads to the
    // same question as the Install button, while 0 or more does nothing here.
    surface->onClick = [c](const UiPointerEvent& e) {
      if (GarageCustomization* m = c.get(); m && e.pointerId < 0) m->ConfirmationAskCustomization();
    };
  }
  for (ColorPickerButton* p : {&sb, &hue}) {
    // Both pickers share this setter, so the strip and the square change parts of one colour and
    // not two separate ones.
    p->tcs = menu.tcs;
    Ref<GarageCustomization> c = &menu;
    p->onTouched = [c] {
      if (GarageCustomization* m = c.get()) m->PickerTouched();
    };
  }

  // The chosen colour beside the field, its hex value, and the recent colours.
  Sprite& swatch =
      kit.b.sprite(panel, "Swatch", UiLayout::at(UiAnchor::TopLeft, {340, -64}, {70, 70}), white,
                   Color::white());
  swatch.setCornerRadius(10.0f);
  ui.swatch = &swatch;
  // Starts as white in hex to agree with the white swatch until the first colour arrives.
  ui.hexLabel = &text(kit.b, panel, "Hex", UiLayout::at(UiAnchor::TopLeft, {334, -142}, {86, 24}),
                      "#FFFFFF", 15.0f, t.text, HAlign::Center);
  text(kit.b, panel, "RecentTitle", UiLayout::at(UiAnchor::TopLeft, {22, -326}, {200, 20}),
       "RECENT", 13.0f, t.textMuted);
  // Positions run 22, 70, 118 and so on: 38 for the dot and 10 between. Eight dots end at 396 of
  // the panel's 430, so a larger `kRecentColours` needs a new layout.
  for (size_t i = 0; i < GarageCustomization::kRecentColours; ++i) {
    Sprite& s =
        kit.b.sprite(panel, ("Recent" + std::to_string(i)).c_str(),
                     UiLayout::at(UiAnchor::TopLeft, {22 + 48.0f * float(i), -350}, {38, 38}),
                     white, Color::white());
    // Half of the 38 units of width, which turns the square sprite into a circle.
    s.setCornerRadius(19.0f);
    Ref<GarageCustomization> c = &menu;
    // The captured index must match the sprite's place in `recentSwatches`. It does, because
    // sprites are pushed in loop order.
    s.onClick = [c, i](const UiPointerEvent&) {
      if (GarageCustomization* m = c.get()) m->PickRecent(i);
    };
    // An empty place stays hidden, so no white dot passes for a recent colour.
    s.gameObject().setActive(false);
    ui.recentSwatches.push_back(&s);
  }
  Ref<GarageCustomization> c = &menu;
  // Closes the loop: a picker changes the setter, the setter calls its receivers, and this one
  // passes the colour to the menu. It is added, not assigned, so other receivers stay, and a
  // second build on the same setter would add it twice.
  menu.tcs->colorChangeReceivers.push_back([c](const HSBColor& color) {
    if (GarageCustomization* m = c.get()) m->showColorFromPicker(color);
  });
}

// Lays out one button per entry of `kMetalFinishes`. The finish's data is copied onto the button's
// `MetallicButton`, so a new table entry needs no further wiring here.
void buildMetalSelector(GarageSceneKit& kit, GarageCustomization& menu, GameObject& root) {
  const UiTheme& t = kit.b.theme();
  Panel& panel =
      kit.b.panel(root, "MetalSelector", UiLayout::at(UiAnchor::Right, {-36, 60}, {430, 410}));
  panel.style().cornerRadius = 14.0f;
  GameObject& p = panel.gameObject();
  text(kit.b, p, "Heading", UiLayout::at(UiAnchor::TopLeft, {22, -18}, {300, 30}), "FINISH", 22.0f,
       t.text);
  for (size_t i = 0; i < std::size(kMetalFinishes); ++i) {
    const MetalFinish& f = kMetalFinishes[i];
    // Two columns, filled row by row: entry 0 is at (22, -62), 1 at (222, -62), 2 at (22, -144).
    // The division `i / 2` must stay in whole numbers, or entries of one row would sit at
    // different heights. Four rows, eight finishes, fit the panel's height of 410.
    const float x = 22.0f + 200.0f * float(i % 2);
    const float y = -62.0f - 82.0f * float(i / 2);
    Button& b = kit.b.button(p, f.name, UiLayout::at(UiAnchor::TopLeft, {x, y}, {186, 70}), "",
                             Kind::Quiet);
    // A glow with a smaller solid disc on top, both in the finish's colour and centred at 32.
    // Neither takes touches, so a press on them still reaches the button.
    Sprite& chip = kit.b.sprite(b.gameObject(), "Chip",
                                UiLayout::centeredAt(UiAnchor::Left, {32, 0}, {44, 44}),
                                makeGlowImage(96), f.color);
    chip.setRaycastTarget(false);
    Sprite& core = kit.b.sprite(b.gameObject(), "Core",
                                UiLayout::centeredAt(UiAnchor::Left, {32, 0}, {30, 30}),
                                makeCircleImage(64), f.color);
    core.setRaycastTarget(false);
    // The left inset of 62 clears the glow, which ends at 32 + 22 = 54.
    text(kit.b, b.gameObject(), "Name", UiLayout::fill(62, 0, 6, 0), f.name, 14.0f, t.text);
    auto& metal = b.gameObject().addComponent<MetallicButton>();
    metal.tcs = menu.tcs;
    // Here `mgm` is the customisation menu, while in the menu itself a field of the same name
    // holds the garage manager.
    metal.mgm = &menu;
    metal.metallicColor = f.color;
    metal.metallic = f.metallic;
    metal.priceMultiplier = f.priceMultiplier;
    Ref<MetallicButton> ref = &metal;
    // Goes through the `MetallicButton` and not straight to the menu, because the finish and its
    // price multiplier are stored there.
    b.onClick = [ref](const UiPointerEvent&) {
      if (MetallicButton* m = ref.get()) m->OnClick();
    };
  }
  menu.ui.metalSelector = &p;
  p.setActive(false);
}

// Writes the two sliders into the stance setter and the percent labels into the menu's `ui`.
// `menu.stance` is used without a check, so it must be set beforehand.
void buildStancePanel(GarageSceneKit& kit, GarageCustomization& menu, GameObject& root) {
  const UiTheme& t = kit.b.theme();
  Panel& panel =
      kit.b.panel(root, "StancePanel", UiLayout::at(UiAnchor::Right, {-36, 60}, {430, 220}));
  panel.style().cornerRadius = 14.0f;
  GameObject& p = panel.gameObject();
  text(kit.b, p, "Heading", UiLayout::at(UiAnchor::TopLeft, {22, -18}, {300, 30}), "STANCE", 22.0f,
       t.text);
  auto& setter = menu.stance;
  Ref<GarageCustomization> c = &menu;
  // The slider sits 30 units below its title: camber has its title at -64 and slider at -94, ride
  // height -134 and -164. The percent label is returned through the last argument.
  const auto row = [&](const char* name, const char* title, float y, Ref<Label>& percentLabel) {
    text(kit.b, p, (std::string(name) + "Title").c_str(),
         UiLayout::at(UiAnchor::TopLeft, {22, y}, {120, 24}), title, 15.0f, t.textMuted);
    Slider& s = kit.b.slider(p, name, UiLayout::at(UiAnchor::TopLeft, {22, y - 30}, {300, 30}));
    // The new value is dropped: one handler without arguments serves both sliders, and the setter
    // holds both.
    s.onValueChanged = [c](float) {
      if (GarageCustomization* m = c.get()) m->StanceSlidersChanged();
    };
    percentLabel = &text(kit.b, p, (std::string(name) + "Percent").c_str(),
                         UiLayout::at(UiAnchor::TopLeft, {336, y - 30}, {72, 28}), " 0%", 15.0f,
                         t.text, HAlign::Right);
    return &s;
  };
  setter->camberSlider = row("Camber", "CAMBER", -64, menu.ui.camberPercent);
  setter->heightSlider = row("Height", "RIDE HEIGHT", -134, menu.ui.heightPercent);
  menu.ui.stancePanel = &p;
  p.setActive(false);
}

// Builds the panel the rims page uses. The two labels start empty: `refreshRimButtons` writes the
// rim's name and `SetRimSize` the size, so nothing useful shows until `OpenRims` has run.
void buildRimsPanel(GarageSceneKit& kit, GarageCustomization& menu, GameObject& root) {
  const UiTheme& t = kit.b.theme();
  Panel& panel =
      kit.b.panel(root, "RimsPanel", UiLayout::at(UiAnchor::Right, {-36, 60}, {430, 220}));
  panel.style().cornerRadius = 14.0f;
  GameObject& p = panel.gameObject();
  CustomizationUi& ui = menu.ui;
  text(kit.b, p, "Heading", UiLayout::at(UiAnchor::TopLeft, {22, -18}, {300, 30}), "RIMS", 22.0f,
       t.text);
  // Returns a pointer so that the button can go straight into `ui`, where `refreshRimButtons`
  // switches it on and off at the ends of the range.
  const auto small = [&](const char* name, Vec2 at, const char* caption,
                         void (GarageCustomization::*fn)()) {
    return &bindTo(
        kit.b.button(p, name, UiLayout::at(UiAnchor::TopLeft, at, {56, 48}), caption, Kind::Quiet),
        menu, fn);
  };
  ui.previousRimButton = small("PreviousRim", {22, -62}, "<", &GarageCustomization::PreviousRim);
  // Fills the space between the arrows, 86 to 344, with 8 units free on each side. Starting 10
  // lower and being 20 shorter than the buttons puts it on their middle line; the size label
  // follows the same sums.
  ui.rimNameLabel =
      &text(kit.b, p, "RimName", UiLayout::at(UiAnchor::TopLeft, {86, -72}, {258, 28}), "", 17.0f,
            t.text, HAlign::Center);
  ui.nextRimButton = small("NextRim", {352, -62}, ">", &GarageCustomization::NextRim);
  ui.smallerRimButton =
      small("SmallerRim", {22, -140}, "-", &GarageCustomization::SmallerRimButton);
  ui.rimSizeLabel =
      &text(kit.b, p, "RimSize", UiLayout::at(UiAnchor::TopLeft, {86, -150}, {258, 28}), "", 17.0f,
            t.text, HAlign::Center);
  ui.largerRimButton = small("LargerRim", {352, -140}, "+", &GarageCustomization::LargerRimButton);
  ui.rimsPanel = &p;
  p.setActive(false);
}

}  // namespace

// Creates the menu's components on one object, links them, then builds the visible parts under a
// fading root. The linking comes first because the panel builders already read `menu.tcs` and
// `menu.stance`.
void buildGarageCustomizationUi(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  // A child of the manager's object, which is still inactive during the scene build, so these
  // components start together with the manager and find their fields set.
  GameObject& owner = kit.engine.createObject("Customization", &kit.garage.gameObject());
  auto& setter = owner.addComponent<TuningColorSetter>();
  auto& menu = owner.addComponent<GarageCustomization>();
  auto& stance = owner.addComponent<TuningStanceSetter>();
  stance.mgm = &menu;
  menu.stance = &stance;
  menu.mgm = &kit.garage;
  menu.tcs = &setter;
  kit.garage.customization = &menu;
  CustomizationUi& ui = menu.ui;
  // Registered before the two loads below, which ask for their sounds by name.
  registerCustomizationSounds(kit.engine.resources());
  ui.paintClip = kit.engine.resources().load<AudioClip>("GarageSounds/Paint");
  ui.selectorClickClip = kit.engine.resources().load<AudioClip>("GarageSounds/SelectorClick");

  GameObject& root = kit.fadingPanel(kit.menus, "CustomizationMenu", UiLayout::fill());
  ui.menu = &root;
  // Buttons appear from left to right in the order listed. This row stays active, so it is what
  // the player sees when the menu opens.
  ui.visualButtons =
      &buttonRow(kit, root, menu, "VisualButtons",
                 {{"PaintButton", "PAINT", &GarageCustomization::OpenPaint},
                  {"MetalButton", "METAL", &GarageCustomization::OpenMetal},
                  {"VinylsButton", "VINYLS", &GarageCustomization::OpenVinyls},
                  {"LedsButton", "LEDS", &GarageCustomization::OpenLeds},
                  {"TintButton", "WINDOW TINT", &GarageCustomization::OpenWindowTint},
                  {"RimsButton", "RIMS", &GarageCustomization::OpenRims},
                  {"StanceButton", "STANCE", &GarageCustomization::OpenTuningStance}});
  ui.metalButtons = &buttonRow(kit, root, menu, "MetalButtons",
                               {{"FullBody", "FULL BODY", &GarageCustomization::OpenFullMetal},
                                {"Rims", "RIMS", &GarageCustomization::OpenRimMetal},
                                {"Calipers", "CALIPERS", &GarageCustomization::OpenCaliperMetal},
                                {"Hood", "HOOD", &GarageCustomization::OpenHoodMetal},
                                {"Roof", "ROOF", &GarageCustomization::OpenRoofMetal},
                                {"Spoiler", "SPOILER", &GarageCustomization::OpenSpoilerMetal}});
  // The metal and paint rows occupy the same spot as the visual row, so only one of the three
  // should be active at a time.
  ui.metalButtons->setActive(false);
  ui.paintButtons = &buttonRow(kit, root, menu, "PaintButtons",
                               {{"FullBody", "FULL BODY", &GarageCustomization::OpenFullPaint},
                                {"Rims", "RIMS", &GarageCustomization::OpenRimPaint},
                                {"Calipers", "CALIPERS", &GarageCustomization::OpenCaliperPaint},
                                {"Hood", "HOOD", &GarageCustomization::OpenHoodPaint},
                                {"Roof", "ROOF", &GarageCustomization::OpenRoofPaint},
                                {"Spoiler", "SPOILER", &GarageCustomization::OpenSpoilerPaint}});
  ui.paintButtons->setActive(false);

  // The picker sits right of the car, the purchase panel under it.
  Panel& pickerPanel =
      kit.b.panel(root, "Picker", UiLayout::at(UiAnchor::Right, {-36, 60}, {430, 410}));
  pickerPanel.style().cornerRadius = 14.0f;
  ui.picker = &pickerPanel.gameObject();
  text(kit.b, *ui.picker, "Heading", UiLayout::at(UiAnchor::TopLeft, {22, -18}, {300, 30}),
       "COLOUR", 22.0f, t.text);
  buildPicker(kit, menu, *ui.picker);
  ui.picker->setActive(false);

  // Sits just under the picker. That panel is centred 60 above the middle and 410 high, so it ends
  // 145 below; this group is centred at 168 below and 44 high, so it starts at 146.
  GameObject& soft =
      kit.b.group(root, "Softness", UiLayout::at(UiAnchor::Right, {-36, -168}, {430, 44}))
          .gameObject();
  text(kit.b, soft, "Title", UiLayout::at(UiAnchor::Left, {22, 0}, {110, 24}), "GLOSS", 15.0f,
       t.textMuted);
  Slider& slider = kit.b.slider(soft, "Slider", UiLayout::at(UiAnchor::Left, {110, 0}, {230, 28}));
  Ref<GarageCustomization> c = &menu;
  slider.onValueChanged = [c](float v) {
    if (GarageCustomization* m = c.get()) m->SoftnessChanged(v);
  };
  ui.softness = &slider;
  ui.softnessPercent =
      &text(kit.b, soft, "Percent", UiLayout::at(UiAnchor::Left, {350, 0}, {70, 24}), " 0%", 15.0f,
            t.text, HAlign::Right);
  // Mind the names: `ui.softness` is the slider itself, while `ui.softnessSlider` is the whole
  // group with title and percentage, the one to show or hide.
  ui.softnessSlider = &soft;
  soft.setActive(false);

  // The tint slider sits where the gloss slider does (they are never shown together).
  GameObject& tintGroup =
      kit.b.group(root, "Tint", UiLayout::at(UiAnchor::Right, {-36, -168}, {430, 44})).gameObject();
  text(kit.b, tintGroup, "Title", UiLayout::at(UiAnchor::Left, {22, 0}, {110, 24}), "TINT", 15.0f,
       t.textMuted);
  Slider& tint =
      kit.b.slider(tintGroup, "Slider", UiLayout::at(UiAnchor::Left, {110, 0}, {230, 28}));
  // Copies the same `c` as the gloss slider's handler, so this one too does nothing once the menu
  // has gone.
  tint.onValueChanged = [c](float v) {
    if (GarageCustomization* m = c.get()) m->TintChanged(v);
  };
  ui.tint = &tint;
  ui.tintPercent =
      &text(kit.b, tintGroup, "Percent", UiLayout::at(UiAnchor::Left, {350, 0}, {70, 24}), " 0%",
            15.0f, t.text, HAlign::Right);
  // The same split as with gloss: `ui.tint` is the slider and `ui.tintSlider` the group to show or
  // hide.
  ui.tintSlider = &tintGroup;
  tintGroup.setActive(false);

  // The metal, stance and rims panels are anchored at the same point as the picker, so they would
  // cover one another. Each of those builders leaves its panel hidden, and a page should show just
  // the one it needs.
  buildMetalSelector(kit, menu, root);
  buildGarageVinylUi(kit, menu, root);
  buildStancePanel(kit, menu, root);
  buildRimsPanel(kit, menu, root);

  Panel& buy =
      kit.b.panel(root, "Purchase", UiLayout::at(UiAnchor::BottomRight, {-36, 20}, {430, 130}));
  buy.style().cornerRadius = 14.0f;
  GameObject& p = buy.gameObject();
  ui.customizationPanel = &p;
  ui.nameLabel = &text(kit.b, p, "Name", UiLayout::at(UiAnchor::TopLeft, {20, -14}, {390, 26}), "",
                       19.0f, t.text);
  // The price has a group of its own so that it can be shown or hidden while the name and the
  // buttons stay, as the rims page does through `ui.costPanel`.
  GameObject& cost =
      kit.b.group(p, "Cost", UiLayout::at(UiAnchor::TopLeft, {20, -44}, {200, 24})).gameObject();
  ui.costPanel = &cost;
  ui.customizationCostLabel =
      &text(kit.b, cost, "Price", UiLayout::fill(), "0", 18.0f, t.accent, HAlign::Left);
  // The button's own caption is empty; its word is a separate label kept in `ui.installTextLabel`,
  // so that pages can change it without touching the button.
  Button& install =
      bindTo(kit.b.button(p, "Install", UiLayout::at(UiAnchor::BottomLeft, {20, 14}, {190, 52}), "",
                          Kind::Primary),
             menu, &GarageCustomization::ConfirmationAskCustomization);
  ui.installButton = &install.gameObject();
  ui.installTextLabel = &text(kit.b, install.gameObject(), "Text", UiLayout::fill(), "PAINT", 19.0f,
                              t.text, HAlign::Center);
  // A second way to get the item, with its own menu method; it does not pass through the question
  // the Install button asks.
  Button& video =
      bindTo(kit.b.button(p, "Video", UiLayout::at(UiAnchor::BottomRight, {-20, 14}, {190, 52}),
                          "WATCH VIDEO", Kind::Quiet),
             menu, &GarageCustomization::ConfirmCustomizationVideo);
  ui.videoButton = &video.gameObject();
  // Has the same corner and size as the "Painted" label below, so showing both would print one
  // word over the other.
  Label& installed =
      text(kit.b, p, "Installed", UiLayout::at(UiAnchor::TopRight, {-20, -44}, {180, 24}),
           "INSTALLED", 16.0f, t.success, HAlign::Right);
  ui.installedSprite = &installed.gameObject();
  installed.gameObject().setActive(false);
  Label& painted =
      text(kit.b, p, "Painted", UiLayout::at(UiAnchor::TopRight, {-20, -44}, {180, 24}), "CURRENT",
           16.0f, t.success, HAlign::Right);
  ui.paintedSprite = &painted.gameObject();
  painted.gameObject().setActive(false);
  p.setActive(false);
  // The sub-rows, panels and slider groups made in this function are hidden one by one as well, so
  // activating the root alone does not bring them up.
  root.setActive(false);
}

}  // namespace cs
