// What a slot game consults when it chooses its starting bet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/signal_bus.h"
#include "host/game_services.h"

namespace Qor::Slots::Services::BetConfig {

class IUserPreferredBet {
 public:
  // How the player's balance bucket has changed, and their previous bet; nothing and 0 when unknown.
  using BetsCallback = Core::Action<std::optional<std::int32_t>, std::int64_t>;

  virtual ~IUserPreferredBet() = default;

  virtual void FetchUserPreferredBets(BetsCallback onBetsFetched) = 0;
  // The chances of keeping the bet and of raising it by one and by two levels. They add up to 100.
  virtual std::optional<std::vector<std::int32_t>> GetBetIndexPercentage() const = 0;
  virtual void SetUserPreferredBet(std::int64_t betAmount) = 0;
  virtual void ForceSetBetAmount(std::int64_t betAmount, bool equalOrGreaterAmount,
                                 const std::string& featureId) = 0;

  Core::Event<std::int64_t> OnOverrideBetAmount;
  Core::Event<std::int64_t, bool, std::string> OnForceSetBetAmount;
};

}  // namespace Qor::Slots::Services::BetConfig

namespace Qor::Slots::Bets::RoverTag {

// Both values are -1 while unknown.
class IRoverTagModel {
 public:
  virtual ~IRoverTagModel() = default;

  virtual std::int64_t RoverTagValue() const = 0;
  virtual std::int64_t DefaultBetMultiplier() const = 0;
};

// Takes the values from a game's init reply, and keeps them until the game is left.
class RoverTagModel final : public Core::Object, public IRoverTagModel {
 public:
  static constexpr char ROVER_TAG_ID[] = "roverTagId";
  static constexpr char DEFAULT_BET_MULTIPLIER_ID[] = "defaultBetMultiplier";

  RoverTagModel(Modules::Games::IGameInitService& initService, Core::SignalBus& bus);

  std::int64_t RoverTagValue() const override { return roverTagValue; }
  std::int64_t DefaultBetMultiplier() const override { return defaultBetMultiplier; }

 private:
  void OnInitResponse(const Core::Value& reply);
  void Forget();

  std::int64_t roverTagValue = -1;
  std::int64_t defaultBetMultiplier = -1;
};

}  // namespace Qor::Slots::Bets::RoverTag
