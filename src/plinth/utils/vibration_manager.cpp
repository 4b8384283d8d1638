/*
 * Keeps the vibration switch in memory and writes each change to the device's preferences at once.
 * The installer binds the service with the key under which the switch is stored.
 */
#include "plinth/utils/vibration_manager.h"

namespace Plinth::VibrationManager {

VibrationManagerService::VibrationManagerService(std::string preferenceKey, Engine::Device& device)
    : preferenceKey(std::move(preferenceKey)), device(device) {
  // A missing value counts as on, and any stored number but 1 as off. The setter writes the result
  // back, so a first run stores 1. The member is named through this because the parameter of the
  // same name has been moved from.
  SetIsEnabled(device.preferences.GetInt(this->preferenceKey, 1) == 1);
}

void VibrationManagerService::SetIsEnabled(bool enabled) {
  isEnabled = enabled;
  Save();
}

void VibrationManagerService::Vibrate() {
  if (isEnabled) device.Vibrate();
}

void VibrationManagerService::Save() {
  device.preferences.SetInt(preferenceKey, isEnabled ? 1 : 0);
  device.preferences.Save();
}

void VibrationManagerInstaller::Describe(Core::TypeTable<VibrationManagerInstaller>& type) {
  type.Base<Component>().Field("preferenceKey", &VibrationManagerInstaller::preferenceKey);
}

void VibrationManagerInstaller::InstallBindings(Core::Container& container) {
  container.Bind<VibrationManagerService>().As<IVibrationManagerService>().With(preferenceKey);
}

}  // namespace Plinth::VibrationManager
