/*
 * Enters the balance components and the two wager conditions in the registry. The conditions go in
 * without their class suffix, so HasEnoughCoinsCondition is named HasEnoughCoins.
 */
#include "slots/balance/register.h"

#include "slots/balance/balance_box.h"
#include "slots/balance/balance_display.h"
#include "slots/balance/conditions.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterBalance(Core::TypeRegistry& registry) {
  using namespace Balance;
  registry.Add<BalanceBoxView, BalanceView, BalanceHidder, BalanceMonoInstaller>();
  RFKCondition<HasEnoughCoinsCondition>(registry, "HasEnoughCoins");
  RFKCondition<NotEnoughCoinsCondition>(registry, "NotEnoughCoins");
}

}  // namespace Qor::Slots
