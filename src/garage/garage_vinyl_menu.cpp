// The vinyl pages: the three families, stepping through a family's vinyls on the car, the
// colour picker tinting the vinyl, and the mark on the vinyl the car already wears.
#include <string>

#include "cars/current_car.h"
#include "garage/garage_customization.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "garage/tuning_color_setter.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_theme.h"
#include "state/the_manager.h"

namespace cs {
namespace {

/// The vinyl page's view: the car's flank.
constexpr CameraView kVinylView{-130, -5, 0.2f, 1.1f, 9};

/// The vinyl's own name: the last part of its resource path.
std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void GarageCustomization::OpenVinyls() {
  openGroupPage("VinylsMain");
}

void GarageCustomization::OpenPlainVinyls() {
  openVinylPage("Plain", "PLAIN VINYLS", 2000);
}
void GarageCustomization::OpenColorfulVinyls() {
  openVinylPage("Colorful", "COLORFUL VINYLS", 2500);
}
void GarageCustomization::OpenCamouflageVinyls() {
  openVinylPage("Camouflage", "CAMOUFLAGE VINYLS", 2500);
}

void GarageCustomization::openVinylPage(const char* family, const char* name, int basePrice) {
  TuningColorSetter* setter = tcs.get();
  if (!setter || !beginItemPage("VinylsMain")) return;
  MainGarageManager& g = *mgm;
  menu::show(ui.vinylButtons, false);
  m_page = "Vinyls";
  tweenPageCamera(g, kVinylView);
  if (vinylFamily != family || showingVinyls.empty()) {
    vinylFamily = family;
    showingVinyls.clear();
    for (auto& [path, image] : engine().resources().loadAll<Image>(std::string("Vinyls/") + family))
      showingVinyls.emplace_back(nameOf(path), image);
  }
  setter->transparency = 1.0f;
  setter->paintingType = "vinyl";
  setter->colorToSet = Color::white();
  menu::show(ui.picker, true);
  setter->SetThumpPositions();
  showColorFromPicker(setter->color);
  offer(name, TheManager::paintPrice(basePrice), "PAINT");

  // The car's own vinyl is the one on show when it is of this family; otherwise the family
  // starts at its blank vinyl, shown on the car at once.
  rememberedVinylIndex = -1000;
  vinylIndex = 0;
  if (CurrentCar::currentVinylType == family)
    for (size_t i = 0; i < showingVinyls.size(); ++i)
      if (showingVinyls[i].first == CurrentCar::currentVinylID)
        vinylIndex = rememberedVinylIndex = int(i);
  if (rememberedVinylIndex < 0) {
    UpdateShowingTexture();
  } else {
    // The car wears this vinyl in its saved colour; the blank one takes no colour.
    menu::show(ui.picker, vinylIndex != 0);
  }
  menu::show(ui.vinylSelector, true);
  markInstalledVinyl();
  refreshVinylSelector();
}

void GarageCustomization::stepVinyl(int direction) {
  MainGarageManager* g = mgm.get();
  if (!g || m_page != "Vinyls" || pressesBlocked()) return;
  const int next = vinylIndex + direction;
  if (next < 0 || next >= int(showingVinyls.size())) return;
  vinylIndex = next;
  if (g->ui.clickSource && ui.selectorClickClip)
    g->ui.clickSource->playOneShot(ui.selectorClickClip, 0.6f);
  UpdateShowingTexture();
  markInstalledVinyl();
  refreshVinylSelector();
}

void GarageCustomization::UpdateShowingTexture() {
  TuningColorSetter* setter = tcs.get();
  if (!setter || vinylIndex < 0 || vinylIndex >= int(showingVinyls.size())) return;
  menu::show(ui.picker, vinylIndex != 0);
  const std::shared_ptr<const Image>& texture = showingVinyls[size_t(vinylIndex)].second;
  CarMaterials& m = CurrentCar::materials;
  for (Material* part : {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get()})
    if (part) part->setTexture(Material::kOverlayMainTex, texture);
  setter->colorToSet = Color::white();
  setter->SetThumpPositions();
  setter->ApplyColor();
}

void GarageCustomization::markInstalledVinyl() {
  const bool installed = vinylIndex == rememberedVinylIndex;
  menu::show(ui.installButton, !installed);
  menu::show(ui.costPanel, !installed);
  menu::show(ui.installedSprite, installed);
}

void GarageCustomization::refreshVinylSelector() {
  const int count = int(showingVinyls.size());
  refreshSelector(vinylIndex == 0
                      ? std::string("NONE")
                      : "VINYL " + std::to_string(vinylIndex) + " / " + std::to_string(count - 1),
                  vinylIndex, count);
}

void GarageCustomization::refreshSelector(const std::string& name, int index, int count) {
  menu::write(ui.vinylNameLabel, name);
  if (Button* b = ui.previousVinylButton.get()) b->setInteractable(index > 0);
  if (Button* b = ui.nextVinylButton.get()) b->setInteractable(index + 1 < count);
  // The dots: one per item, centred, the one on show lit.
  constexpr float kGap = 18.0f;
  const UiTheme theme;
  for (size_t i = 0; i < ui.selectorDots.size(); ++i) {
    Sprite* dot = ui.selectorDots[i].get();
    if (!dot) continue;
    const bool used = int(i) < count;
    dot->gameObject().setActive(used);
    if (!used) continue;
    dot->setLayout(UiLayout::centeredAt(
        UiAnchor::Center, {(float(i) - 0.5f * float(count - 1)) * kGap, 0.0f}, {10, 10}));
    dot->setColor(int(i) == index ? theme.accent : theme.textMuted);
  }
}

void GarageCustomization::NextItem() {
  if (m_page == "Vinyls") stepVinyl(1);
  if (m_page == "Spoilers" || m_page == "Hoods") stepPart(1);
}

void GarageCustomization::PreviousItem() {
  if (m_page == "Vinyls") stepVinyl(-1);
  if (m_page == "Spoilers" || m_page == "Hoods") stepPart(-1);
}

}  // namespace cs
