/*
 * Puts a game's balance calls and requests through to the framework. The model half reads and
 * writes balances, naming a typed one by the enum name of its BalanceType and turning ids back
 * into types when a change arrives. The service half sends requests whose failure opens a
 * reconnect dialog; its first choice repeats the request, its second ends it with kGivenUp as the
 * amount. Around each try of an adjustment it raises a sent event and then a received event, with
 * isUpdating true in between.
 */
#include "app/game_integration/network_adapters.h"

#include "core/guid.h"
#include "host/purchases.h"

namespace Qor::Services::NetworkServices {
namespace {

constexpr std::int64_t kGivenUp = Plinth::Balance::IBalanceService::kFailed;

}  // namespace

BalanceModel::BalanceModel(Plinth::Balance::IBalanceModel& model,
                           Plinth::FeatureConfig::IFeatureConfigModel& features)
    : model(model), features(features) {
  model.BalanceUpdated.Add(this, &BalanceModel::OnBalanceUpdated);
}

std::int64_t BalanceModel::Balance() const {
  return model.GetBalance();
}

std::int64_t BalanceModel::CreditBalance() const {
  return IsCreditsEnabled() ? model.GetBalance(Core::EnumName(BalanceType::credit)) : 0;
}

void BalanceModel::SetCreditBalance(std::int64_t credits) {
  SetBalance(credits, BalanceType::credit);
}

bool BalanceModel::IsCreditsEnabled() const {
  // Tests whether an answer is stored, not whether it is true. The emplace() below stores false
  // first, so a lookup that writes nothing leaves credits disabled, and that answer is kept as
  // well.
  if (!creditsEnabled) {
    features.TryGetConfigValueAsBool(Modules::Shop::PurchaseServiceConstants::CreditCurrencyFeatureConfig,
                                     creditsEnabled.emplace());
  }
  return *creditsEnabled;
}

void BalanceModel::SetBalance(std::int64_t newBalance, BalanceType type) {
  model.SetBalance(newBalance, Core::EnumName(type));
}

void BalanceModel::AddToBalance(std::int64_t amount, BalanceType type) {
  model.AdjustBalance(amount, Core::EnumName(type));
}

bool BalanceModel::CanWager(std::int64_t amount, BalanceType type) const {
  // A wager of the whole balance is allowed: 100 against 100 passes, 101 does not. With credits
  // disabled CreditBalance() is 0, so a positive credit wager is refused.
  if (type == BalanceType::token) return Balance() >= amount;
  if (type == BalanceType::credit) return CreditBalance() >= amount;
  return false;
}

void BalanceModel::OnBalanceUpdated(const std::string& balanceId, std::int64_t oldAmount,
                                    std::int64_t newAmount) {
  if (const auto type = Core::ParseEnum<BalanceType>(balanceId, true))
    BalanceUpdated.Raise(oldAmount, newAmount, *type);
}

void BalanceService::LoadBalanceAsync(Core::Action<std::int64_t, std::string> onComplete, BalanceType type) {
  // The text is empty on success and on giving up alike, so a caller tells the two apart by the
  // amount.
  const auto complete = [onComplete](std::int64_t amount) { onComplete(amount, ""); };
  const auto retry = [=, this] { LoadBalanceAsync(onComplete, type); };
  const auto onFailure = [=, this] {
    dialog.ShowReconnectDialog({this, retry}, {this, [complete] { complete(kGivenUp); }});
  };
  service.LoadBalanceAsync("", {this, complete}, {this, onFailure});
}

void BalanceService::UpdateBalanceAsync(std::int64_t increment, const std::string& source,
                                        Core::Action<std::int64_t, BalanceType> onComplete,
                                        BalanceType type) {
  // The id is made here and not in Adjust, because a retry calls Adjust again with the id it
  // captured.
  Adjust(increment, source, onComplete, type, Core::Guid::New().ToString());
}

// A retry sends the same adjustment, which the ledger makes once even when the first try's answer was lost.
void BalanceService::Adjust(std::int64_t increment, const std::string& source,
                            Core::Action<std::int64_t, BalanceType> onComplete, BalanceType type,
                            const std::string& clientUuid) {
  const auto onSuccess = [=, this](std::int64_t amount) {
    // The update ends before the caller hears of it, so onComplete may start another one without
    // having its flag cleared afterwards.
    EndUpdate();
    onComplete(amount, type);
  };
  const auto retry = [=, this] { Adjust(increment, source, onComplete, type, clientUuid); };
  // An adjustment whose answer was lost may have been made: one given up reads the balance again, quietly, so
  // that the model shows the backend's amount rather than the one before it.
  const auto giveUp = [=, this] {
    onComplete(kGivenUp, type);
    service.LoadBalanceAsync(Core::EnumName(type), {}, {this, [] {}});
  };
  const auto onFailure = [=, this] {
    // No update counts as in progress while the dialog waits; a retry sets the flag again.
    EndUpdate();
    dialog.ShowReconnectDialog({this, retry}, {this, giveUp});
  };
  // Set before the request goes out, so that an answer arriving at once clears the flag after it
  // was set.
  isUpdating = true;
  OnBalanceUpdateRequestSent.Raise();
  service.UpdateBalanceAsync(Core::EnumName(type), increment, {this, onSuccess}, {this, onFailure}, true,
                             source, false, clientUuid, games.GameId());
}

bool BalanceService::IsBalanceUpdateInProgress() const {
  return isUpdating;
}

void BalanceService::EndUpdate() {
  isUpdating = false;
  OnBalanceUpdateCallbackReceived.Raise();
}

}  // namespace Qor::Services::NetworkServices
