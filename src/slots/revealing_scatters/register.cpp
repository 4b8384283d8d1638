/*
 * Adds the components and the two sequence tasks of the scatter reveal to the type registry.
 */
#include "slots/revealing_scatters/register.h"

#include "slots/revealing_scatters/views.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterRevealingScatters(Core::TypeRegistry& registry) {
  using namespace GameFeatures::RevealingScatter;
  registry.Add<RevealingScatterVisualElements, RevealingScatterView, BackgroundParticlesView,
               RevealingScatterContainerView, RevealingScatterInstaller, ScatterIdleMechanimEvent,
               ScatterFadeMechanimEvent>();

  RFKTask<RevealScatterSymbolsTask>(registry, "RevealScatterSymbols").Description = "Reveal scatters";
  // This one looks for the fixed symbol "S", while the task above takes its symbol from the
  // settings.
  RFKTask<ShowRevealingScatterTask>(registry, "ShowRevealingScatter");
}

}  // namespace Qor::Slots
