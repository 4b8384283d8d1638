#pragma once

#include "engine/scene/context.h"

namespace Plinth::Purchases {

// Binds the purchase service and the interactive one. The store service is the backend installer's.
class PurchasesMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Plinth::Purchases
