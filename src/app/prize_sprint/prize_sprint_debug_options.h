// The tournament's page of the debug console.
#pragma once

#include <cstdint>

#include "core/container.h"
#include "engine/debug/console.h"

namespace Qor::Modules::PrizeSprint {
class IPrizeSprintService;
}

namespace DebugPanel {

// Adds points for the signed-in player, and starts and stops the backend's simulation of the tournament.
class PrizeSprintSROptions final : public Engine::Debug::OptionsPage, public Core::IInitializable {
 public:
  explicit PrizeSprintSROptions(Qor::Modules::PrizeSprint::IPrizeSprintService& prizeSprint)
      : prizeSprint(prizeSprint) {}

  // Lists the page where there is a console.
  void Initialize() override;
  void Contribute();
  void StartSimulation();
  void StopSimulation();

  std::int32_t ContributionValue = 0;

 private:
  Qor::Modules::PrizeSprint::IPrizeSprintService& prizeSprint;
  Core::Own<Engine::Debug::OptionContainer> options;
};

}  // namespace DebugPanel
