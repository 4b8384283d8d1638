/*
 * Fetches the bet a player last used in a configured game and reports the first bet of the visit
 * back. The configuration is read once, after the first login; until then no game counts as
 * configured. FetchUserPreferredBets starts both halves: it arms the listener for the first spin
 * and then asks for the history.
 */
#include "app/games/user_preferred_bet.h"

#include <algorithm>
#include <numeric>

#include "core/json_mapping.h"
#include "host/play_signals.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/weft_tools.h"

namespace Qor::Slots::Services::BetConfig {

using Modules::Games::GameActivationState;
using Plinth::QorLog;

void UserPreferredBetData::Describe(Core::TypeTable<UserPreferredBetData>& type) {
  type.Field("gameIds", &UserPreferredBetData::gameIds)
      .Field("betIndexPercentage", &UserPreferredBetData::betIndexPercentage);
}

UserPreferredBet::UserPreferredBet(const Weft::SDK::WeftEnvironment& environment,
                                   const Weft::SDK::WeftOptions& options,
                                   Plinth::Balance::IBalanceModel& balance,
                                   Plinth::Authentication::IAuthenticationService& authentication,
                                   Plinth::Authentication::IUserService& userService,
                                   Modules::Games::IGameActivationModel& activation, Core::SignalBus& bus)
    : Feature(UserPreferredBetEnabledKey),
      client(Weft::SDK::betconfig::WeftBetconfigClient::Builder().Build(environment, options)),
      balance(balance),
      authentication(authentication),
      activation(activation),
      bus(bus) {
  // Clears the override event when the game is left, so that nothing registered for one game acts
  // on the next.
  activation.StateChanged.Add(this, [this](GameActivationState state) {
    if (state == GameActivationState::NotRequested) OnOverrideBetAmount.Clear();
  });
  firstLogin = userService.LoginFinished.Add(this, &UserPreferredBet::ReadConfiguration);
}

void UserPreferredBet::FetchUserPreferredBets(BetsCallback onBetsFetched) {
  using Result = Weft::SDK::betconfig::Result::GetUserBetHistoryResult;
  // An unlisted game is answered at once, inside this call, and its spins are not reported.
  if (std::ranges::find(data.gameIds, activation.GameId()) == data.gameIds.end()) {
    onBetsFetched(std::nullopt, 0);
    return;
  }
  // Armed before the request goes out, so the first bet is reported even if the fetch fails or is
  // still under way.
  AwaitFirstSpin();

  const auto onFailure = [onBetsFetched](const Result& result) {
    QorLog::LogError("Fetch User Preferred Bet, Failure with {0}, {1}", result.WeftError(),
                     result.WeftError().message);
    // A failure gives the same answer as an unlisted game, so the caller always gets its callback
    // and needs one fallback.
    onBetsFetched(std::nullopt, 0);
  };
  const auto onSuccess = [onBetsFetched](const Result& result) {
    const auto history =
        result.BetConfigResponseModel.value_or(Weft::SDK::betconfig::Model::BetConfigResponseModel());
    QorLog::LogDebug("Fetch User Preferred Bet, Success, bucketDelta = {0}, previousBet = {1}",
                     history.bucketId, history.defaultbet);
    // A bucket counts only together with a bet. Bucket 2 with bet 500 gives (2, 500), while bucket
    // 2 without a bet gives (nullopt, 0).
    onBetsFetched(history.defaultbet ? history.bucketId : std::nullopt, history.defaultbet.value_or(0));
  };
  const auto onResult = [=, this](const Result& result) {
    Plinth::Networking::WEFTTools::ProcessResult(result, {this, onSuccess}, {this, onFailure});
  };
  client->getUserBetHistory({.balance = std::to_string(balance.GetBalance())},
                            authentication.CurrentSession().SessionToken, {this, onResult});
}

std::optional<std::vector<std::int32_t>> UserPreferredBet::GetBetIndexPercentage() const {
  const std::vector<std::int32_t>& shares = data.betIndexPercentage;
  // Shares of 20, 30 and 50 pass; 20, 30 and 40 add up to 90 and give nullopt. The sum starts as a
  // 64-bit zero so that large configured values cannot overflow it.
  if (shares.size() != 3 || std::accumulate(shares.begin(), shares.end(), std::int64_t{0}) != 100)
    return std::nullopt;
  return shares;
}

void UserPreferredBet::ReadConfiguration() {
  // Later logins in the same run do not read the configuration again.
  firstLogin.Cancel();
  std::string json;
  if (!IsActive() || !FeatureConfigs().TryGetConfigValueAsString(UserPreferredBetConfigKey, json)) return;
  try {
    // If parsing throws, the assignment does not happen and `data` stays empty, which leaves every
    // game unlisted.
    data = Core::FromJson<UserPreferredBetData>(json, Core::JsonNulls::Ignore);
  } catch (const std::exception& error) {
    QorLog::LogHandledException(error);
  }
}

void UserPreferredBet::AwaitFirstSpin() {
  using Modules::Games::SpinSuccessSignal;
  // A second fetch before any spin would otherwise leave two listeners and report the bet twice.
  firstSpin.Clear();
  bus.Subscribe<SpinSuccessSignal>(&firstSpin,
                                   [this](const SpinSuccessSignal& spin) { ReportBet(spin.TotalBet); });
  // Leaving without a spin reports nothing, and the next game's spin is not mistaken for this
  // one's.
  bus.Subscribe<Modules::Games::GameClosedSignal>(&firstSpin, [this] { firstSpin.Clear(); });
}

void UserPreferredBet::ReportBet(std::int64_t totalBet) {
  // Dropping both listeners first makes this one report per fetch.
  firstSpin.Clear();
  QorLog::LogDebug("Send User Preferrd Bet to create user bet history");
  // No reply handler is passed, so a lost report goes unnoticed by the game. The balance is read
  // now, after the spin's success signal.
  client->createUserBetHistory({.currentBet = totalBet, .currentBalance = balance.GetBalance()},
                               authentication.CurrentSession().SessionToken, nullptr);
}

}  // namespace Qor::Slots::Services::BetConfig
