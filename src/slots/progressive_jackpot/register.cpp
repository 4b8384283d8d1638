/*
 * Registers the ticker's components for scenes, and the jackpot tasks and conditions under the
 * names by which flows call them.
 */
#include "slots/progressive_jackpot/register.h"

#include "slots/progressive_jackpot/tasks.h"
#include "slots/progressive_jackpot/views.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterProgressiveJackpot(Core::TypeRegistry& registry) {
  using namespace ProgressiveJackpot;
  // These three describe their own fields, which link the view to its tickers and each ticker to
  // its scroller.
  registry.Add<JackpotAutoScroller, JackpotTicker, JackpotTickerView>();

  RFKTask<InitializeProgressiveJackpotTask>(registry, "InitializeProgressiveJackpot");
  RFKTask<ClearProgressiveJackpotDataTask>(registry, "ClearProgressiveJackpotData");
  // One task serves both ends of a celebration; the parameter says which.
  RFKTask<FireJackpotTickerCelebrationTask>(registry, "FireJackpotTickerCelebration",
                                            {RFKParameter<CelebrationAction>("CelebrationAction")});
  RFKTask<SetJackpotDisplayToWinAmount>(registry, "SetJackpotDisplayToWinAmount");
  RFKCondition<IsJackpotAvailableCondition>(registry, "IsJackpotAvailable");
  RFKCondition<IsSpinResultJackpotCondition>(registry, "IsSpinResultJackpot");
}

}  // namespace Qor::Slots
