#pragma once

#include "engine/scene/context.h"

namespace Plinth::Analytics {

// Those of start-up, consent, login and the generic popup.
void DeclareFrameworkSignals(Core::Container& container);

// Declares those signals, and binds the service that posts events to the backend.
class AnalyticsMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Plinth::Analytics
