/*
 * Declares two tasks that fill the balance model through the balance service, one for a single id
 * and one for the configured list. They report failure differently: the first aborts the object it
 * was given, the second raises an event and leaves the rest to its listeners.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/orchestration/task.h"

namespace Plinth::Balance {

// Loads one balance, and aborts `abortOnFailure` (normally its sequence) when it cannot.
class FetchBalanceTask final : public Orchestration::TimedAbstractTask, public Orchestration::IAbortable {
 public:
  FetchBalanceTask(IBalanceService& balanceService, Orchestration::IAbortable& abortOnFailure,
                   std::string balanceId)
      : balanceService(balanceService), abortOnFailure(abortOnFailure), balanceId(std::move(balanceId)) {}

  void Execute() override;
  // Ends the task the same way as a successful load.
  void Abort() override { Complete(); }

 private:
  void OnLoaded(std::int64_t amount);
  void OnFailure();

  IBalanceService& balanceService;
  // Tested before use: when it is empty, a failure does nothing more.
  Core::Ref<Orchestration::IAbortable> abortOnFailure;
  std::string balanceId;
};

// Loads the supported balances one after the other, and stops at the first that fails.
class FetchAllSupportedBalancesTask final : public Orchestration::TimedAbstractTask,
                                            public Orchestration::IAbortable {
 public:
  FetchAllSupportedBalancesTask(IBalanceService& balanceService, const BalanceConfig& config)
      : balanceService(balanceService), balanceIds(config.SupportedIds) {}

  void Execute() override;
  void Abort() override { Complete(); }

  Core::Event<Orchestration::ITask&> OnTaskFail;

 private:
  void LoadFrom(std::size_t index);
  // Does not complete the task; a listener can do so through Abort.
  void Fail() { OnTaskFail.Raise(*this); }

  IBalanceService& balanceService;
  std::vector<std::string> balanceIds;
};

}  // namespace Plinth::Balance
