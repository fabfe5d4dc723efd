/*
 * Follows the car's wheels on each fixed step to tell ground from air, and turns trigger events
 * into calls on `menuController`. Landing clears `touched` and the controller's restart flags,
 * while collisions and restart zones set `touched`, so the physics step and the event handlers
 * work on the same state. Without a controller the grounded state is still tracked, but triggers
 * do nothing.
 */
#include "driving/car_collision.h"

#include <string>

#include "driving/menu_controller.h"
#include "driving/trigger_markers.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/the_manager.h"

namespace cs {

VehicleController* CarCollision::controller() const {
  return gameObject().getComponent<VehicleController>();
}

void CarCollision::fixedUpdate() {
  VehicleController* c = controller();
  // With no wheels the loop would leave `all` true and count as a landing, so an empty list stops
  // here.
  if (!c || c->wheels().empty()) return;
  bool all = true, any = false;
  for (const WheelCollider* wheel : c->wheels()) {
    all = all && wheel->isGrounded();
    any = any || wheel->isGrounded();
  }
  // The two states use different tests, so a partly lifted car doesn't flicker: with two of four
  // wheels down, a flying car still counts as flying and a grounded one as grounded.
  if (!grounded) {
    if (!all) return;
    grounded = true;
    firstTimeGrounded = true;
    touched = false;
    if (menuController) menuController->resetingCar = menuController->restartingCar = false;
    return;
  }
  if (any) return;
  // Stored at the moment of take-off, before the car has travelled any further through the air.
  if (menuController) menuController->jumpedPoint = transform().position();
  grounded = false;
  // The car leaves the ground without spin.
  if (Rigidbody* body = c->rigidbody()) body->setAngularVelocity(Vec3(0.0f));
}

void CarCollision::onCollisionEnter(const CollisionEvent& event) {
  // Contacts count only in flight; bumps on the ground, or with destructible props, leave
  // `touched` as it was.
  if (TheManager::menu || grounded) return;
  if (event.other && event.other->compareTag("destructibleProp")) return;
  touched = true;
}

// A new zone starts at 0, so with three colliders the entries give 1, 2, 3 and only the first
// returns true.
bool CarCollision::firstIn(GameObject& zone) {
  return ++m_inside[&zone] == 1;
}

// Three colliders leaving count 2, 1, 0; the last one returns true and drops the entry, so the
// next visit starts afresh. An exit with no recorded entry returns false.
bool CarCollision::lastOut(GameObject& zone) {
  auto it = m_inside.find(&zone);
  if (it == m_inside.end()) return false;
  if (--it->second > 0) return false;
  m_inside.erase(it);
  return true;
}

void CarCollision::onTriggerEnter(const TriggerEvent& event) {
  MenuController* m = menuController;
  GameObject* t = event.other;
  if (!m || !t || t->destroyed()) return;
  const std::string& tag = t->tag();
  const bool zone = tag == "interactiveTrigger" || tag == "ShopTrigger" || tag == "detailArea";
  // Only these three tags are counted, because their exits are handled too. The other tags act on
  // every entry that reaches them.
  if (zone && !firstIn(*t)) return;
  if (tag == "interactiveTrigger") {
    if (auto* marker = t->getComponent<InteractiveTrigger>();
        marker && !marker->voidEnterName.empty())
      m->invoke(marker->voidEnterName, 0.0f);
  } else if (tag == "ShopTrigger") {
    m->ShopTrigger(t->name(), true);
  } else if (tag == "restartZone") {
    // One restart at a time: the flag set below blocks further entries until `fixedUpdate` sees a
    // landing and clears it.
    if (m->restartingCar) return;
    touched = true;
    m->FinishedScore();
    auto* points = t->getComponent<RestartCarPositions>();
    GameObject* target = points ? points->nearest(transform().position()) : nullptr;
    // A zone without restart points, or with none found, moves nothing, yet the score is finished
    // and the flag is set all the same.
    if (target) m->RestartZone(*target);
    m->restartingCar = true;
  } else if (tag == "cash") {
    m->GrowGiftOffer(true);
    engine().destroy(*t);
    m->GeneralCash(200);
  } else if (tag == "item") {
    if (auto* item = t->getComponent<ItemProperties>())
      m->GeneralItem(item->itemType, item->itemID);
    engine().destroy(*t);
  } else if (tag == "diamond") {
    m->GrowGiftOffer(false);
    if (auto* diamond = t->getComponent<DiamondProperties>()) m->DiamondCollect(diamond->diamondID);
    engine().destroy(*t);
  } else if (tag == "detailArea") {
    // Only the first child is switched; the area's own object stays active, so it can still report
    // the exit that turns the child off.
    if (!t->children().empty()) t->children().front()->setActive(true);
  } else if (tag == "doubleScore") {
    m->DoubleScoreTrigger(*t);
  } else if (tag == "repairPickup") {
    m->RepairCarTrigger(*t);
  } else if (tag == "tirePickup") {
    m->TireTrigger(*t);
  }
}

void CarCollision::onTriggerExit(const TriggerEvent& event) {
  MenuController* m = menuController;
  GameObject* t = event.other;
  if (!m || !t || t->destroyed()) return;
  const std::string& tag = t->tag();
  const bool zone = tag == "interactiveTrigger" || tag == "ShopTrigger" || tag == "detailArea";
  if (zone && !lastOut(*t)) return;
  if (tag == "detailArea") {
    if (!t->children().empty()) t->children().front()->setActive(false);
  } else if (tag == "interactiveTrigger") {
    if (auto* marker = t->getComponent<InteractiveTrigger>();
        marker && !marker->voidExitName.empty())
      m->invoke(marker->voidExitName, 0.0f);
  } else if (tag == "ShopTrigger") {
    m->ShopTrigger(t->name(), false);
  }
}

}  // namespace cs
