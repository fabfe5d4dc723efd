// What the car picks up and drives into: cash notes, diamonds, collectible items, the shop
// entrances and the restart zones.
#include <string>

#include "driving/game_play_manager.h"
#include "driving/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/save/save_store.h"
#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {

namespace {
// Records rewards straight in the save store and shows HUD groups for them. Shop entry takes two
// steps: ShopTrigger remembers the shop and shows the prompt, then EnterShop acts on it. A restart
// zone also works in two halves: RestartZone stops the engine and gravity and sets m_respawnAt,
// and finishRespawn must follow to restore both.
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void MenuController::GeneralCash(int amount) {
  if (Label* l = generalCashLabel.get()) l->setText("+" + formatNumber(amount, NumberFormat::N0));
  show(cashGroupParent, true);
  if (GameObject* g = cashGroupParent.get()) TheManager::AlphaTweener(*g);
  if (AudioSource* a = effectAudioSource.get(); a && m_cashClip) a->playOneShot(m_cashClip);
  TheManager::AddLevelPoints(10.0f);
  SaveStore& store = TheManager::store();
  // Saved before the top bar refresh, so 500 on top of 1200 is already stored as 1700 by then.
  store.setInt("Cash", store.getInt("Cash") + amount);
  UpdateTopBar();
}

void MenuController::DiamondCollect(const std::string& id) {
  SaveStore& store = TheManager::store();
  // The count rises on every call, whatever the flag for this id says, so call this once per
  // diamond.
  store.setInt("Diamond", store.getInt("Diamond") + 1);
  store.setInt("DiamondCollected" + id, 1);
  show(diamondGroupParent, true);
  if (GameObject* g = diamondGroupParent.get()) TheManager::AlphaTweener(*g);
  if (AudioSource* a = effectAudioSource.get(); a && m_cashClip) a->playOneShot(m_cashClip, 0.8f);
  TheManager::AddLevelPoints(100.0f);
  UpdateTopBar();
}

void MenuController::GeneralItem(const std::string& type, const std::string& id) {
  // Type and id join into one key: "CollectibleMap" and "3" set "CollectibleMap3".
  TheManager::store().setInt(type + id, 1);
  if (type == "CollectibleMap") {
    show(mapCollectedParent, true);
    if (GameObject* g = mapCollectedParent.get()) TheManager::AlphaTweener(*g);
  }
}

void MenuController::ShopTrigger(const std::string& name, bool inside) {
  if (!inside) {
    show(shopEntryParent, false);
    return;
  }
  shopSceneToOpen = name;
  if (Label* l = shopTitleLabel.get()) {
    if (name == "TuningShop") l->setText("TUNING SHOP");
    if (name == "CarShop") l->setText("CAR SHOP");
  }
  if (Label* l = shopTextLabel.get()) {
    if (name == "TuningShop") l->setText("Enter to install better car parts.");
    if (name == "CarShop") l->setText("Enter to buy a new car.");
  }
  show(shopEntryParent, true);
  if (GameObject* g = shopEntryParent.get()) TheManager::AlphaTweener(*g);
}

// Goes straight to LeaveScene, past the fade of startLeaving; the stored name only has to be
// non-empty.
void MenuController::EnterShop() {
  // Both shops are rooms of the garage.
  if (!shopSceneToOpen.empty()) LeaveScene("MainGarage");
}

void MenuController::RestartZone(GameObject& target) {
  VehicleController* c = car();
  if (!c || !c->rigidbody()) return;
  // The fader covers a second in which the car slows and floats, then it is put back.
  show(faderParent, true);
  if (GameObject* f = faderParent.get()) TheManager::AlphaTweener(*f);
  c->killEngine();
  Rigidbody& body = *c->rigidbody();
  // A sixth of the speed is left, so 30 becomes 5, and without gravity the car floats on instead
  // of falling.
  body.setVelocity(body.velocity() / 6.0f);
  body.setUseGravity(false);
  m_respawnTarget = &target;
  m_respawnAt = m_clock + 1.0;
}

void MenuController::finishRespawn() {
  // Deadline and fader are cleared before the early return, so a missing car cannot leave the
  // screen covered.
  m_respawnAt = 0.0;
  show(faderParent, false);
  VehicleController* c = car();
  GameObject* target = m_respawnTarget.get();
  if (!c || !c->rigidbody()) return;
  Rigidbody& body = *c->rigidbody();
  body.setUseGravity(true);
  UseTPSCamera();
  c->startEngine();
  if (target)
    body.teleport(target->transform().position() + Vec3(0.0f, 3.0f, 0.0f),
                  target->transform().rotation());
  // Speed kept from the old spot would carry the car off its marker, and the wheels hold a spin of
  // their own.
  body.setVelocity(Vec3(0.0f));
  body.setAngularVelocity(Vec3(0.0f));
  for (WheelCollider* wheel : c->wheels()) wheel->setAngularVelocity(0.0f);
}

}  // namespace cs
