#pragma once

#include <array>
#include <functional>

#include "platform/core/component.h"

namespace cs {

class Resources;

/// The permissions the game asks for on a phone, and their desktop form: on the desktop every
/// permission counts as granted, so the permission panel never blocks the garage.
namespace Permissions {
inline constexpr std::array<const char*, 2> kRequested = {
    "android.permission.READ_PHONE_STATE", "android.permission.READ_EXTERNAL_STORAGE"};
/// The resource whose loading proves the game's data readable.
inline constexpr const char* kTestObjectPath = "Misc/TestObject";
/// Whether a permission is granted (always, on the desktop).
bool granted(const char* permission);
/// True when the platform is not a phone, or either permission is granted.
bool CheckPermissions();
/// Registers the "Misc/TestObject" marker the garage's data check loads.
void registerTestObject(Resources& resources);
/// The garage's data check: "Misc/TestObject" loads.
bool gameDataReadable(Resources& resources);
}  // namespace Permissions

/// The garage's permission routine: after 0.3 s, checks each permission in order (logging
/// "it has RequestUserPermission: " or "add RequestUserPermission: " with its name); the mark of
/// the last one counts; when not permitted it waits 120 s and asks again.
class PermissionRequester : public Component {
 public:
  bool permitted = false;
  void start() override;

 private:
  Routine run();
};

/// The button on the permission panel: asks for both permissions when shown and when pressed.
/// A grant with `CheckPermissions` true reloads the garage after 0.5 s (`reloadGarage`); a
/// refusal adds 1 to "DeniedPermission".
class AskPermissionButton : public Component {
 public:
  /// Reloads "MainGarage" (the scene sets it; default: load it through the engine).
  std::function<void()> reloadGarage;

  void onEnable() override;
  void OnClick();
  void PermissionGranted();
  void PermissionDenied();

 private:
  void request();
  Routine reloadLater();
};

}  // namespace cs
