#include "plinth/balance/balance_model.h"

#include "core/numbers.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::Balance {

std::int64_t BalanceModel::GetBalance(const std::string& balanceId) const {
  const std::string id = Resolve(balanceId);
  const auto found = balances.find(id);
  if (found != balances.end()) return found->second;
  QorLog::LogError("balance {0} does not exist", id);
  return 0;
}

bool BalanceModel::HasBalance(std::int64_t amount, const std::string& balanceId) const {
  return GetBalance(balanceId) >= amount;
}

void BalanceModel::SetBalance(std::int64_t newBalance, const std::string& balanceId) {
  const std::string id = Resolve(balanceId);
  const auto found = balances.find(id);
  Store({id, found != balances.end() ? found->second : newBalance, newBalance});
  BalanceSet.Raise(id);
}

void BalanceModel::AdjustBalance(std::int64_t amount, const std::string& balanceId) {
  const std::int64_t oldValue = GetBalance(balanceId);
  Store({Resolve(balanceId), oldValue, Core::SaturatingAdd(oldValue, amount)});
}

void BalanceModel::Store(const BalanceUpdate& update) {
  balances[update.BalanceId] = update.Value;
  BalanceUpdated.Raise(update.BalanceId, update.OldValue, update.Value);
  if (update.BalanceId == defaultBalanceId) DefaultBalanceUpdated.Raise(update.OldValue, update.Value);
  BalanceUpdatedStream.Raise(update);
}

}  // namespace Plinth::Balance
