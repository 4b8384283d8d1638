/*
 * Starts the two balance tasks and turns the service's replies into completion or failure.
 * Offline, both fail before the base class's execution starts.
 */
#include "plinth/balance/balance_tasks.h"

#include "engine/net/network.h"

namespace Plinth::Balance {

void FetchBalanceTask::Execute() {
  if (!Engine::Network::Current().IsReachable()) return OnFailure();
  TimedAbstractTask::Execute();
  balanceService.LoadBalanceAsync(balanceId, {this, &FetchBalanceTask::OnLoaded},
                                  {this, &FetchBalanceTask::OnFailure});
}

void FetchBalanceTask::OnLoaded(std::int64_t amount) {
  // Not only kFailed: an amount of -5 fails too.
  if (amount < 0) return OnFailure();
  Complete();
}

void FetchBalanceTask::OnFailure() {
  if (abortOnFailure) abortOnFailure->Abort();
}

void FetchAllSupportedBalancesTask::Execute() {
  if (!Engine::Network::Current().IsReachable()) return Fail();
  TimedAbstractTask::Execute();
  LoadFrom(0);
}

// Each reply starts the next load, so one request is out at a time; past the last id, or with no
// ids, the task completes.
void FetchAllSupportedBalancesTask::LoadFrom(std::size_t index) {
  if (index == balanceIds.size()) return Complete();
  balanceService.LoadBalanceAsync(balanceIds[index], {this, [this, index] { LoadFrom(index + 1); }},
                                  {this, &FetchAllSupportedBalancesTask::Fail});
}

}  // namespace Plinth::Balance
