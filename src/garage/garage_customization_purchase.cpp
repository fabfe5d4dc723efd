// Paying for the item on offer, by cash or by a video, and saving it: each page's keys, the
// purchase's sound, and the page closing on the saved look that now includes the purchase.
#include <algorithm>
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/current_car.h"
#include "garage/customization_rules.h"
#include "garage/garage_customization.h"
#include "garage/garage_rewards_links.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "garage/tuning_color_setter.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/save/save_store.h"
#include "platform/ui/label.h"
#include "state/ad_placements.h"
#include "state/number_format.h"
#include "state/save_store_x.h"
#include "state/the_manager.h"

namespace cs {
void GarageCustomization::ConfirmationAskCustomization() {
  MainGarageManager* g = mgm.get();
  if (!g || !onItemPage() || pressesBlocked()) return;
  // The metal page sells nothing until a finish is chosen.
  if (!ui.installButton || !ui.installButton->activeSelf()) return;
  SaveStore& store = TheManager::store();
  if (store.getInt("Cash") < currentCustomizationPrice) {
    g->NotEnoughCash();
    return;
  }
  menu::show(g->ui.buyConfirmPanel, true);
  if (GameObject* panel = g->ui.buyConfirmPanel.get()) TheManager::AlphaTweener(*panel);
  if (GameObject* pivot = g->ui.buyConfirmPivot.get()) TheManager::ScaleTweener(*pivot);
  g->SetActiveAllButtons(false);
  menu::write(g->ui.confirmPriceLabel, formatNumber(currentCustomizationPrice, NumberFormat::N0));
  menu::write(g->ui.confirmBankLabel, formatNumber(store.getInt("Cash"), NumberFormat::N0));
  menu::show(g->ui.confirmDiamondPart, false);
  menu::show(g->ui.confirmCashPart, true);
}

void GarageCustomization::BuyCustomizationYes() {
  MainGarageManager* g = mgm.get();
  if (!g || !menu::shown(g->ui.buyConfirmPanel)) return;
  menu::show(g->ui.buyConfirmPanel, false);
  g->SetActiveAllButtons(true);
  // The cash may have gone since the question was asked (a second press, a reward panel).
  if (!onItemPage() || TheManager::store().getInt("Cash") < currentCustomizationPrice) return;
  applyChanges(true);
}

void GarageCustomization::ConfirmCustomizationVideo() {
  if (!onItemPage() || pressesBlocked()) return;
  if (!ui.installButton || !ui.installButton->activeSelf()) return;
  Ref<GarageCustomization> self = this;
  const int serial = m_openSerial;
  // Watching the video is the payment: it applies the item and charges no cash. A video that
  // ends after the page closed, or after the item was bought, is stale and applies nothing;
  // a video closed early never calls back at all.
  GarageLinks::ShowVideoAd(AdPlacement::kGarageCustomization, [self, serial](bool rewarded) {
    GarageCustomization* c = self.get();
    if (!c || !rewarded || serial != c->m_openSerial || !c->onItemPage()) return;
    c->applyChanges(false);
  });
}

void GarageCustomization::applyChanges(bool charge) {
  MainGarageManager* g = mgm.get();
  TuningColorSetter* setter = tcs.get();
  if (!g || !setter) return;
  SaveStore& store = TheManager::store();
  const bool metal = currentCustomizationName.ends_with("METAL");
  const Color paint = metal ? setter->colorToSet : setter->color.ToColor();
  {
    SaveTransaction transaction(store);
    if (charge) store.setInt("Cash", store.getInt("Cash") - currentCustomizationPrice);
    const std::string& id = g->currentCarID;
    if (currentCustomizationName == "RIMS") {
      const std::string& rim = rimIDs[size_t(currentArrayNumber)];
      store.setString(id + "CurrentRimID", rim);
      store.setString(id + "CurrentTireSizeID", selectedTireSizeID);
      CurrentCar::currentRimID = rim;
      CurrentCar::currentTireSizeID = selectedTireSizeID;
    } else if (currentCustomizationName == "TUNING STANCE") {
      saveStance(store, id);
    } else if (currentCustomizationName == "WINDOW TINT") {
      SaveStoreX::SetColor(store, id + "CurrentWindowColor", setter->color.ToColor());
    } else if (currentCustomizationName.ends_with("VINYLS")) {
      if (vinylIndex < 0 || vinylIndex >= int(showingVinyls.size())) return;
      store.setString(id + "CurrentVinylType", vinylFamily);
      store.setString(id + "CurrentVinylName", showingVinyls[size_t(vinylIndex)].first);
      SaveStoreX::SetColor(store, id + "CurrentVinylColor", setter->color.ToColor());
    } else if (currentCustomizationName == "SPOILERS" || currentCustomizationName == "HOODS") {
      savePart(store, id);
    } else if (currentCustomizationName == "LEDS") {
      SaveStoreX::SetColor(store, id + "CurrentCarLedColor", setter->color.ToColor());
      store.setInt(id + "CarLedEnabled", 1);
    } else {
      tuning::saveFinish(store, id, currentCustomizationName, paint, setter->softness,
                         setter->metallic);
    }
    transaction.commit();
  }
  const bool fitted = currentCustomizationName == "LEDS" || currentCustomizationName == "RIMS" ||
                      currentCustomizationName == "TUNING STANCE" ||
                      currentCustomizationName == "SPOILERS" || currentCustomizationName == "HOODS";
  // The car's values follow the save: the vinyl now fitted is the one the page shows as
  // installed next time, and the one the car is repainted with as the page closes.
  if (currentCustomizationName.ends_with("VINYLS"))
    CarAssembly::GetCurrentCarValues(engine().resources(), true);
  if (!metal && !fitted && currentCustomizationName != "WINDOW TINT") {
    recentColors.erase(std::remove(recentColors.begin(), recentColors.end(), paint),
                       recentColors.end());
    recentColors.insert(recentColors.begin(), paint);
    if (recentColors.size() > kRecentColours) recentColors.resize(kRecentColours);
  }
  playPurchaseSound(!fitted);
  g->UpdateMainLabels();
  Back();
}

void GarageCustomization::playPurchaseSound(bool paint) {
  MainGarageManager* g = mgm.get();
  AudioSource* fx = g ? g->ui.effectsSource.get() : nullptr;
  if (!fx) return;
  if (paint) {
    if (ui.paintClip) fx->playOneShot(ui.paintClip, 1.0f);
    return;
  }
  const auto& clips = g->ui.installPartClips;
  if (clips.empty()) return;
  const int pick = engine().random().range(0, int(clips.size()));
  fx->playOneShot(clips[size_t(pick)], 0.7f);
}

}  // namespace cs
