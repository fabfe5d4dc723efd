/*
 * Answers permission questions with a fixed yes and runs the flows that hang on them. One
 * component polls and records the outcome in `permitted`; the other goes from `request` to a
 * grant, which starts a delayed garage reload, or to a denial, which is counted in the save store.
 */
#include "state/permissions.h"

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "state/scene_names.h"
#include "state/the_manager.h"

namespace cs {

namespace {
// Carries no data: the check asks only whether an object of this type loads from the path.
struct TestObjectMarker {};
}  // namespace

bool Permissions::granted(const char*) {
  return true;
}

bool Permissions::CheckPermissions() {
  // Not a phone: nothing to ask for.
  return true;
}

void Permissions::registerTestObject(Resources& resources) {
  resources.put<TestObjectMarker>(kTestObjectPath, std::make_shared<TestObjectMarker>());
}

bool Permissions::gameDataReadable(Resources& resources) {
  return resources.load<TestObjectMarker>(kTestObjectPath) != nullptr;
}

void PermissionRequester::start() {
  startRoutine(run());
}

Routine PermissionRequester::run() {
  for (;;) {
    co_await wait_seconds(0.3f);
    for (const char* p : Permissions::kRequested) {
      if (Permissions::granted(p)) {
        permitted = true;
        Log::info(std::string("it has RequestUserPermission: ") + p);
      } else {
        permitted = false;
        Log::info(std::string("add RequestUserPermission: ") + p);
      }
    }
    // The wait comes before the test, so the routine lives on for 120 s even after a grant.
    co_await wait_seconds(120.0f);
    if (permitted) co_return;
  }
}

void AskPermissionButton::onEnable() {
  request();
}

void AskPermissionButton::OnClick() {
  request();
}

void AskPermissionButton::request() {
  // The desktop answers at once: every permission is granted.
  bool all = true;
  // Once one permission is refused, `&&` skips the remaining queries.
  for (const char* p : Permissions::kRequested) all = all && Permissions::granted(p);
  if (all)
    PermissionGranted();
  else
    PermissionDenied();
}

void AskPermissionButton::PermissionGranted() {
  // A grant must also pass the platform check; failing it counts as a denial and starts no reload.
  if (!Permissions::CheckPermissions()) return PermissionDenied();
  startRoutine(reloadLater());
}

void AskPermissionButton::PermissionDenied() {
  SaveStore& s = TheManager::store();
  s.setInt("DeniedPermission", s.getInt("DeniedPermission") + 1);
}

Routine AskPermissionButton::reloadLater() {
  co_await wait_seconds(0.5f);
  if (reloadGarage)
    reloadGarage();
  else
    engine().scenes().load(SceneName::kMainGarage);
}

}  // namespace cs
