/*
 * Registers the four bet tasks by quoted names, which need not match the class:
 * ResetSetAverageBetTask is entered as "ResetAverageBetTask".
 */
#include "slots/bets/register.h"

#include "slots/bets/default_bet.h"
#include "slots/bets/tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterBets(Core::TypeRegistry& registry) {
  RFKTask<Bets::WaitForBetChangeTask>(registry, "WaitForBetChange");
  RFKTask<Bets::ResetSetAverageBetTask>(registry, "ResetAverageBetTask");
  RFKTask<Bets::LoadAvailableCoinValuesTask>(registry, "LoadAvailableCoinValues");
  RFKTask<Bets::PublishBetUpAnalyticsTask>(registry, "PublishBetUpAnalytics");
}

}  // namespace Qor::Slots
