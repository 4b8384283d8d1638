// Binds the events feature and its event core, and names their types for content.
#pragma once

#include "engine/scene/context.h"

namespace Core {
class TypeRegistry;
}

namespace Qor::Brightwell::Achievements {

// The event core: tracking, the backend adapter, the model and services, the analytics, the screens'
// presenters and the event signals.
class AchievementsInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Brightwell::Achievements

namespace Qor::Modules::Events {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::Events
