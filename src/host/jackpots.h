// Progressive jackpots: pots that the backend keeps for a game, and that grow while anyone plays it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/callback.h"
#include "core/date_time.h"
#include "core/value.h"
#include "plinth/feature_config/feature.h"

namespace Weft::SDK::slots::Model {
struct SlotsV1SpinResponseModel;
}

namespace Qor::Services::ProgressiveJackpot {

// A winning pattern of exactly this many of the symbol wins the tier.
struct JackpotTierTrigger {
  std::string Symbol;
  std::int32_t Ocurrences = 0;
};

struct ProgressiveJackpotTierConfigModel {
  void AddTrigger(const std::string& symbol, std::int32_t ocurrences) {
    Triggers.push_back({symbol, ocurrences});
  }
  // The first of a spin's win patterns that meets a trigger, shared with the list; absent when none does.
  Core::Value FindWinningPattern(const Core::Value& winPatterns) const;

  std::string Tier;
  // When the present pot began.
  Core::DateTime StartDate;
  Core::DateTime CurrentDate;
  std::int64_t Seed = 0;
  // Per millisecond.
  double FeedRate = 0;
  std::int64_t LastFeed = 0;
  std::int64_t MinimumBet = 0;
  std::vector<JackpotTierTrigger> Triggers;
};

struct ProgressiveJackpotConfigModel {
  void AddTier(const ProgressiveJackpotTierConfigModel& tier) { Tiers.push_back(tier); }

  std::string GameID;
  bool JackpotAvailable = false;
  std::vector<ProgressiveJackpotTierConfigModel> Tiers;
  bool IsSlotsGame = false;
};

struct ProgressiveJackpotWinnerModel {
  std::string Name;
  std::int64_t Amount = 0;
  Core::DateTime Date;
};

struct ProgressiveJackpotTierStatusModel {
  std::string Tier;
  std::int64_t LastFeed = 0;
  Core::DateTime StartDate;
  Core::DateTime CurrentDate;
  std::optional<ProgressiveJackpotWinnerModel> LastWinner;
};

struct ProgressiveJackpotStatusModel {
  void AddTierStatus(ProgressiveJackpotTierStatusModel status) { TierStatus.push_back(std::move(status)); }

  std::string GameID;
  std::vector<ProgressiveJackpotTierStatusModel> TierStatus;
};

// A claim pays only when it is approved and not locked.
struct ClaimProgressiveJackpotResultModel {
  std::string GameID;
  std::string Tier;
  Core::DateTime ClaimDate;
  std::int64_t Amount = 0;
  bool Approved = false;
  bool Locked = false;
};

struct ProgressiveJackpotBingoAwardModel {
  std::int64_t Award = 0;
  bool Won = false;
  std::string GameID;
  std::string Tier;
};

// What became of a slot spin, for the game's analytics.

struct ProgressiveJackpotEnabledSignal {
  bool IsJackpotEnabled = false;
};

struct ProgressiveJackpotQualifiedSignal {
  bool IsQualifiedForJackpot = false;
};

// Comes with every spin, before any claim.
struct ProgressiveJackpotNoWinSignal {};

struct ProgressiveJackpotWinSignal {
  std::int64_t JackpotAmountWin = 0;
};

struct ProgressiveJackpotSeedValueSignal {
  std::int64_t JackpotSeedValue = 0;
};

// Between the service, the games and the meters.

struct ProgressiveJackpotDefaultBetSignal {
  std::string GameID;
  std::int64_t DefaultBet = 0;
};

struct ProgressiveJackpotLocalWinSignal {
  std::string GameID;
  std::string Tier;
  std::int64_t Award = 0;
  Core::DateTime WinDate;
};

struct ProgressiveJackpotCelebrationSignal {
  enum class CelebrationAction : std::int32_t { StartCelebration, EndCelebration };

  std::string GameID;
  std::string Tier;
  CelebrationAction Action{};
};

struct ProgressiveJackpotStatusSignal {
  std::string GameID;
  std::string Tier;
  std::int64_t LastFeed = 0;
  Core::DateTime StartDate;
  Core::DateTime CurrentDate;
  std::string LastWinnerName;
  Core::DateTime LastWinnerDate;
  std::int64_t LastWinnerAmount = 0;
};

// No status has come for too long.
struct ProgressiveJackpotTimeoutSignal {
  enum class TimeoutType : std::int32_t { Warning, Stop };

  std::string GameID;
  TimeoutType Type{};
};

// A status has come after a time-out of the type Stop.
struct ProgressiveJackpotTimeoutRecoverSignal {};

// A game's jackpot is available from a successful GetJackpotConfiguration until it is released. Questions
// about one that is not give nothing, 0 or false; a tier that an available jackpot lacks throws.
class IProgressiveJackpotService : public virtual Plinth::FeatureConfig::IFeatureModel {
 public:
  using SpinReply = Weft::SDK::slots::Model::SlotsV1SpinResponseModel;
  using StatusCallback = Core::Action<std::optional<ProgressiveJackpotStatusModel>>;
  using ClaimCallback = Core::Action<ClaimProgressiveJackpotResultModel>;

  // These three ask the backend and keep nothing.
  virtual void GetJackpotConfiguration(const std::string& gameID,
                                       Core::Action<ProgressiveJackpotConfigModel> callback) = 0;
  virtual void GetJackpotStatus(const std::string& gameID, StatusCallback callback) = 0;
  virtual void ClaimJackpot(const std::string& gameID, const std::string& tier, Core::DateTime tierStartDate,
                            const Core::Value& claimData, ClaimCallback callback,
                            Core::Action<> onClaimFailed) = 0;

  // In seconds without a status.
  virtual std::int32_t WarningTimeout() const = 0;
  virtual std::int32_t StopTimeout() const = 0;
  virtual bool IsServiceDown() const = 0;

  virtual void GetJackpotConfiguration(const std::string& gameID, Core::Action<> onConfigurationSuccess,
                                       Core::Action<> onConfigurationFailed) = 0;
  virtual bool IsJackpotAvailable(const std::string& gameID) const = 0;
  virtual void ReleaseJackpotData(const std::string& gameID) = 0;
  virtual void ReleaseAllJackpots() = 0;

  // Claims a tier that the spin has won, and hands the reply back with the award written into it.
  virtual void ProcessSlotsJackpot(const std::string& gameID, const SpinReply& spinData,
                                   std::int64_t tokensBet, Core::Action<const SpinReply&> onEndProcessing,
                                   Core::Action<> onProcessingFailed) = 0;
  virtual void ClaimBingoJackpot(const std::string& gameID, std::int32_t highestBingoOnCard,
                                 std::int32_t gameSessionCount, const std::string& jackpotTier,
                                 Core::Action<ProgressiveJackpotBingoAwardModel> onClaimSuccess,
                                 Core::Action<> onClaimFailed) = 0;
  virtual void ClaimGldnJackpot(const std::string& gameID, const std::string& jackpotTier, bool rigged,
                                Core::Action<std::int64_t> onClaimSuccess, Core::Action<> onClaimFailed) = 0;

  // By rising minimum bet.
  virtual std::vector<std::string> GetJackpotTiers(const std::string& gameID) const = 0;
  virtual std::int64_t GetJackpotBaseValue(const std::string& gameID, const std::string& tier) const = 0;
  // At the current bet.
  virtual std::int64_t GetJackpotValue(const std::string& gameID, const std::string& tier) const = 0;
  virtual std::int64_t GetMinimumBet(const std::string& gameID, const std::string& tier) const = 0;
  virtual Core::DateTime GetJackpotInitializationDate(const std::string& gameID,
                                                      const std::string& tier) const = 0;
  // Per millisecond.
  virtual double GetIncrement(const std::string& gameID, const std::string& tier) const = 0;

  // For every game.
  virtual void SetBet(std::int64_t bet) = 0;
  virtual void SetBet(const std::string& gameID, std::int64_t bet) = 0;
  virtual bool IsElegible(const std::string& gameID, const std::string& tier) const = 0;
};

}  // namespace Qor::Services::ProgressiveJackpot
