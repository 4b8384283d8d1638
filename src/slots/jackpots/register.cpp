/*
 * Registers the two jackpot components by type and the two jackpot tasks under text names, which
 * must stay as they are for anything that refers to them.
 */
#include "slots/jackpots/register.h"

#include "slots/jackpots/hud.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterJackpots(Core::TypeRegistry& registry) {
  using namespace CommonModules::Jackpot;
  registry.Add<JackpotRollUpTextView, JackpotPresenter>();

  RFKTask<SubscribeJackpotHUDToBetChangeEventTask>(registry, "SubscribeJackpotHUDToBetChangeEventTask");
  RFKTask<ShowFinalTickerValuesTask>(registry, "ShowFinalTickerValuesTask");
}

}  // namespace Qor::Slots
