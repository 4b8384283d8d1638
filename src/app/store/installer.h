#pragma once

#include <string>

#include "engine/scene/context.h"

namespace Qor::Modules::Purchases {

// Binds the app's store service, so the backend installer's BindDefaultStoreService must be off.
class BrightwellStoreInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<BrightwellStoreInstaller>& type);

  void InstallBindings(Core::Container& container) override;

 private:
  std::string medallionAdjustmentSource = "bundlePurchase";
};

}  // namespace Qor::Modules::Purchases
