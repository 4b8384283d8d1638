// Birch Hollow's spine: bet zones that each play against a backend game id of their own, the meters' start
// values and the feature's fee from the init reply, and the auto-spin reel animation that the game's metadata
// may ask for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/game_activation.h"
#include "host/game_services.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/math_model/init_parser.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/task.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::BirchHollow {

using Bets::BetUpConfigVO;
using Bets::BetUpZoneConfig;
using Bets::IDynamicGameIdModel;

// The reel grid that every zone spins.
inline constexpr char kHitToWinReelGrid[] = "HTWREEL_ALL";

class IBetUpModel {
 public:
  virtual ~IBetUpModel() = default;

  virtual const std::vector<BetUpZoneConfig>& BetUpZones() const = 0;
  virtual std::int32_t BetZoneCount() const = 0;
  // Takes the init reply's list of zones; coin value 1 always joins the lowest.
  virtual void PopulateBetUpConfig(const Core::Value& data) = 0;
  // -1 when no zone is current, but 0 while the zones are unknown.
  virtual std::int32_t GetCurrentBetZoneIndex() const = 0;
  virtual void ShowNotification() {}
  // The base bet of the first zone that holds the coin value, else the current one.
  virtual std::int64_t GetBaseBetForMultiplier(std::int64_t coinValue) const = 0;
  // The last zone's base bet times its last coin value.
  virtual std::int64_t LastBet() const = 0;
  // The meters' start values, reel 0 first.
  virtual const std::vector<float>& GetMultiPlier() const = 0;
  virtual void SetUserMultiplierData(const std::vector<float>& values) = 0;
  // The start values of each bet, which keeps meters of its own: an object keyed by coin value, each entry
  // keyed by reel as the spins give them; none when the reply gives one set for every bet.
  virtual const Core::Value& GetMultiPlierByBet() const = 0;
  virtual void SetUserMultiplierDataByBet(Core::Value values) = 0;
  virtual void SetFeatureFee(std::int32_t fee) = 0;
  virtual std::int32_t GetFeatureFee() const = 0;

  std::optional<BetUpZoneConfig> CurrentBetZoneConfig;
  // The last zone is its own next.
  std::optional<BetUpZoneConfig> NextBetZoneConfig;
  // Carries the index of the zone that has become current.
  Core::Event<std::int32_t> Updated;
};

class BetUpModel final : public Core::Object, public IBetUpModel {
 public:
  BetUpModel(IDynamicGameIdModel& gameId, IBetModel& bets, const BetUpConfigVO& config, IReelsModel& reels);

  const std::vector<BetUpZoneConfig>& BetUpZones() const override { return betUpZones; }
  std::int32_t BetZoneCount() const override;
  void PopulateBetUpConfig(const Core::Value& data) override;
  std::int32_t GetCurrentBetZoneIndex() const override;
  std::int64_t GetBaseBetForMultiplier(std::int64_t coinValue) const override;
  std::int64_t LastBet() const override { return _lastBet; }
  const std::vector<float>& GetMultiPlier() const override { return HitMultiPlierData; }
  void SetUserMultiplierData(const std::vector<float>& values) override { HitMultiPlierData = values; }
  const Core::Value& GetMultiPlierByBet() const override { return HitMultiPlierDataByBet; }
  void SetUserMultiplierDataByBet(Core::Value values) override { HitMultiPlierDataByBet = std::move(values); }
  void SetFeatureFee(std::int32_t fee) override { featureFee = fee; }
  std::int32_t GetFeatureFee() const override { return featureFee; }

  void HideNotification() {}
  // "Bet 1.5K to unlock the ", or empty when there is no next zone.
  std::string GetMinBet() const;

 private:
  void OnBetUpdated();
  std::int32_t ZoneIndexFor(std::int64_t coinValue) const;

  IDynamicGameIdModel& gameId;
  IBetModel& bets;
  const BetUpConfigVO& config;
  IReelsModel& reels;
  std::vector<BetUpZoneConfig> betUpZones;
  bool zonesKnown = false;
  std::int64_t _lastBet = 0;
  std::vector<float> HitMultiPlierData;
  Core::Value HitMultiPlierDataByBet;
  std::int32_t featureFee = 0;
};

// Reads the zones, the meters' start values and the fee: "baseBet" less the number of paylines.
class BetUpInitParser final : public Core::Object, public Parser::IInitParserPostprocessor {
 public:
  explicit BetUpInitParser(IBetUpModel& betUp) : betUp(betUp) {}

  void Parse(const Core::Value& data) override;

  // Grows with every parse: the first parse's values stay in front.
  std::vector<float> HitMultiplier;

 private:
  IBetUpModel& betUp;
};

// Whether the game's metadata asks for the auto-spin reel animation; read once.
class BirchHollowAutospinConfigHandler final : public Core::Object {
 public:
  explicit BirchHollowAutospinConfigHandler(Modules::Games::IGameActivationModel& activation);

  bool HasNewAutospinConfig() const { return hasNewAutospinConfig; }

 private:
  bool hasNewAutospinConfig = false;
};

// Always from the lowest zone's id, which the game id holds until the first bet is set.
class BirchHollowMathModelInitRequestTask final : public Sequences::AbstractTask {
 public:
  BirchHollowMathModelInitRequestTask(Modules::Games::IGameInitService& initService,
                                      const RemoteConfigVO& config, Parser::IInitParser& parser)
      : initService(initService), config(config), parser(parser) {}

  void Execute() override;

 private:
  Modules::Games::IGameInitService& initService;
  const RemoteConfigVO& config;
  Parser::IInitParser& parser;
};

class BirchHollowSetAutospinSpinAnimationConfigurationTask final : public Sequences::AbstractTask {
 public:
  BirchHollowSetAutospinSpinAnimationConfigurationTask(BirchHollowAutospinConfigHandler& handler,
                                                       Reels::IReelsAnimationChanger& changer)
      : handler(handler), changer(changer) {}

  void Execute() override {
    if (handler.HasNewAutospinConfig()) changer.ChangeAnimationConfig(std::string("AUTO_SPIN"));
    Complete();
  }

 private:
  BirchHollowAutospinConfigHandler& handler;
  Reels::IReelsAnimationChanger& changer;
};

}  // namespace Qor::Slots::BirchHollow
