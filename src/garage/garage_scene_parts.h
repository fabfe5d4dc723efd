#pragma once

// The pieces of the garage scene's builder, one file each: the 3D showroom, the top bar and the
// showroom's panels, the upgrade, drive and maps menus, the settings and prompts, and the
// Controls page.

#include <functional>
#include <string>

#include "garage/garage_ui.h"
#include "garage/main_garage_manager.h"
#include "platform/ui/ui_builder.h"

namespace cs {

class ControlsPage;

/// What every part of the builder works with.
struct GarageSceneKit {
  Engine& engine;
  UiBuilder& b;
  MainGarageManager& garage;
  GarageUi& ui;
  GameObject& canvas;  ///< the canvas root
  GameObject& menus;   ///< `ui.mainMenuParent`: hidden under the market

  /// The button calls the garage's `action` (the garage is looked up at press time, so a press
  /// after the scene ended does nothing).
  Button& bind(Button& button, void (MainGarageManager::*action)());
  Button& bind(Button& button, std::function<void(MainGarageManager&)> action);
  /// A button with a caption and an action.
  Button& action(GameObject& parent, std::string name, const UiLayout& layout, std::string caption,
                 void (MainGarageManager::*fn)(),
                 UiBuilder::ButtonKind kind = UiBuilder::ButtonKind::Quiet);
  /// A fading panel with its preset fade-in tween (the show animation of every garage panel).
  GameObject& fadingPanel(GameObject& parent, std::string name, const UiLayout& layout);
  /// A full-screen modal: a dimming scrim and a centred panel (returned) with a scale-in pivot.
  GameObject& modal(std::string name, Vec2 size, Ref<GameObject>* pivotOut = nullptr);
  /// A label of `size` points in `color`, bold and left-aligned unless told.
  Label& text(GameObject& parent, const char* name, const UiLayout& layout, const std::string& s,
              float size, const Color& color, Label::HAlign align = Label::HAlign::Left,
              FontWeight weight = FontWeight::Bold);
};

void buildGarageRoom(Engine& engine, GarageUi& ui);
void buildGarageTopBar(GarageSceneKit& kit);
void buildGarageShowroomUi(GarageSceneKit& kit);
void buildGarageUpgradeUi(GarageSceneKit& kit);
void buildGarageDriveAndMapsUi(GarageSceneKit& kit);
void buildGarageSettingsUi(GarageSceneKit& kit);
void buildGaragePrompts(GarageSceneKit& kit);
/// The rating, enjoying, follow and career prompts (garage_scene_prompts.cpp).
void buildGaragePromptPanels(GarageSceneKit& kit);
/// The customisation menu and its colour picker (garage_scene_customization.cpp).
void buildGarageCustomizationUi(GarageSceneKit& kit);
ControlsPage& buildGarageControlsPage(GarageSceneKit& kit);

}  // namespace cs
