/*
 * Makes the feature known to the type registry in one call: first its components, then the markers
 * of its animation states, then the tasks and conditions that sequences refer to by name.
 */
#include "slots/coin_pixie/register.h"

#include "core/type_registry.h"
#include "slots/coin_pixie/installer.h"
#include "slots/coin_pixie/views.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterCoinPixie(Core::TypeRegistry& registry) {
  using namespace Features::CoinPixie;
  registry
      .Add<CoinPixieTokenAwardView, CoinPixieTokenMultipierView, CoinPixieAudio, CoinPixieMonoInstaller>();
  // The views look these markers up by type in the animator, once per showing.
  registry.Add<CoinPixieTokenAwardIdleAnimEvent, CoinPixieTokenAwardSimpleWinOneAnimEvent,
               CoinPixieTokenAwardSimpleWinTwoAnimEvent, CoinPixieTokenAwardMidWinAnimEvent,
               CoinPixieTokenAwardBigWinAnimEvent, CoinPixieAwardFakeOutAnimEvent,
               CoinPixieTokenAwardMeterDropAnimEvent>();
  registry.Add<TokenMultipierCoinIdleAnimStateEvent, TokenMultipierPixieExitAnimStateEvent,
               TokenMultiplierCoinSlamStateEvent>();

  // The text is the id under which a sequence finds the type, so changing it breaks the sequences
  // that use it.
  RFKTask<SetupCoinPixieTask>(registry, "SetupCoinPixieTask");
  RFKTask<CoinPixieAwardTokenTask>(registry, CPXConstants::TOKEN_AWARD_TASK_ID);
  RFKTask<UpdateMultiplierWinAmountTask>(registry, "UpdateMultiplierWinAmountTask");
  RFKCondition<IsCoinPixieNeedToBeTrigger>(registry, "IsCoinPixieNeedToBeTrigger");
  RFKCondition<SpinResultHasCPXCondition>(registry, CPXConstants::SPIN_RESULT_HAS_CPX_CONDITION_ID);
  RFKCondition<IsSpinResultCoinPixieAwardTokenCondition>(registry, CPXConstants::TOKEN_AWARD_CONDITION_ID);
}

}  // namespace Qor::Slots
