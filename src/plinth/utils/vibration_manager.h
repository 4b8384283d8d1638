/*
 * Declares a vibration service and the scene installer that binds it. Callers use the interface to
 * read or change the switch and to ask for a vibration, and the service passes that on to the
 * device only while the switch is on.
 */
#pragma once

#include <string>

#include "engine/device/device.h"
#include "engine/scene/context.h"

namespace Plinth::VibrationManager {

// The player's vibration switch, which is stored on the device.
class IVibrationManagerService {
 public:
  virtual ~IVibrationManagerService() = default;

  virtual bool IsEnabled() const = 0;
  virtual void SetIsEnabled(bool enabled) = 0;
  // Does nothing while it is switched off.
  virtual void Vibrate() = 0;
};

class VibrationManagerService final : public Core::Object, public IVibrationManagerService {
 public:
  VibrationManagerService(std::string preferenceKey, Engine::Device& device);

  bool IsEnabled() const override { return isEnabled; }
  void SetIsEnabled(bool enabled) override;
  void Vibrate() override;
  void Save();

 private:
  std::string preferenceKey;
  // Held by reference, so the device must outlive the service.
  Engine::Device& device;
  // The constructor replaces this with the stored value.
  bool isEnabled = true;
};

class VibrationManagerInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<VibrationManagerInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  // A different key leaves the choice stored under the old one unread, and vibration starts
  // switched on unless the new key already holds a value.
  std::string preferenceKey = "VibrationEnabled";
};

}  // namespace Plinth::VibrationManager
