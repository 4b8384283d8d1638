#pragma once

#include "core/type_registry.h"
#include "engine/scene/context.h"

namespace Qor::Modules::Promotions {

// Binds the promotions: the trigger subscriptions, one organiser for each feature service, the pop-ups'
// download queue and loader, and the store's promotion presenter.
class PromotionsInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Promotions

namespace Qor::Modules {

void RegisterPromotions(Core::TypeRegistry& registry);

}  // namespace Qor::Modules
