#include "slots/autoplay/register.h"

#include "slots/autoplay/autoplay.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterAutoplay(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Autoplay;
  registry.Add<GameFeatures::GameFeaturesMonoInstaller>();

  RFKTask<UpdateAutoSpinModelTask>(registry, "UpdateAutoSpinModel");
  RFKTask<DisableAutoSpinTask>(registry, "DisableAutoSpin");
  RFKTask<GiftSpinSetIncomingBet>(registry, "GiftSpinSetIncomingBetTask");
  RFKCondition<IsAutoSpinCondition>(registry, "IsAutoSpin");
  RFKCondition<IsNotAutoSpinCondition>(registry, "IsNotAutoSpin");
}

}  // namespace Qor::Slots
