/*
 * Declares the preferred-bet feature and its JSON configuration. A game fetches its bet through
 * the interface, while login, activation and spin events drive the private methods.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/game_activation.h"
#include "host/preferred_bet.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/feature_config/feature.h"
#include "weft/environment.h"
#include "weft/families/betconfig.h"

namespace Qor::Slots::Services::BetConfig {

struct UserPreferredBetData {
  static void Describe(Core::TypeTable<UserPreferredBetData>& type);

  // Matched exactly against the id of the active game; an empty list turns the fetch off for all
  // games.
  std::vector<std::string> gameIds;
  // Used only if it holds three shares that add up to 100.
  std::vector<std::int32_t> betIndexPercentage;
};

// For the configured games, asks the backend for the player's last bet, and reports the first bet of a visit.
class UserPreferredBet final : public Plinth::FeatureConfig::Feature, public IUserPreferredBet {
 public:
  static constexpr char UserPreferredBetEnabledKey[] = "userPreferredBet.isEnabled";
  // Names a string value that itself holds JSON for UserPreferredBetData.
  static constexpr char UserPreferredBetConfigKey[] = "userPreferredBet.config";

  UserPreferredBet(const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                   Plinth::Balance::IBalanceModel& balance,
                   Plinth::Authentication::IAuthenticationService& authentication,
                   Plinth::Authentication::IUserService& userService,
                   Modules::Games::IGameActivationModel& activation, Core::SignalBus& bus);

  // Calls back with a bucket and a bet, or with nullopt and 0 when there is nothing to prefer.
  void FetchUserPreferredBets(BetsCallback onBetsFetched) override;
  std::optional<std::vector<std::int32_t>> GetBetIndexPercentage() const override;
  // Only tells the event's listeners; nothing is stored or sent to the backend.
  void SetUserPreferredBet(std::int64_t betAmount) override { OnOverrideBetAmount.Raise(betAmount); }
  // Not supported.
  void ForceSetBetAmount(std::int64_t, bool, const std::string&) override {}

 private:
  void ReadConfiguration();
  void AwaitFirstSpin();
  void ReportBet(std::int64_t totalBet);

  Core::Own<Weft::SDK::betconfig::WeftBetconfig> client;
  Plinth::Balance::IBalanceModel& balance;
  Plinth::Authentication::IAuthenticationService& authentication;
  Modules::Games::IGameActivationModel& activation;
  Core::SignalBus& bus;

  UserPreferredBetData data;
  // Cancelled by its own first call, so the configuration is read once.
  Core::Handle firstLogin;
  // Holds the spin and game-closed listeners together, so one Clear drops both.
  Core::Scope firstSpin{this};
};

}  // namespace Qor::Slots::Services::BetConfig
