/*
 * Keeps the live jackpots by game ID and stands between the games, the meters and the jackpot
 * backend. Each jackpot in the map calls back into this same service: it polls through
 * GetJackpotStatus and reads the two time-outs every second, so the service must outlive the
 * jackpots it owns. Games and meters work through the interface with a game ID and a tier name and
 * never hold a jackpot themselves. Claims report through callbacks, one for a paid claim and one
 * for a failed one. StopJackpotsTask reaches the service through the same interface.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/jackpots/live_jackpot.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/orchestration/task.h"
#include "weft/environment.h"
#include "weft/families/jackpots.h"

namespace Qor::Services::ProgressiveJackpot {

// All in seconds.
struct ProgressiveJackpotSettings {
  static constexpr std::int32_t DefaultPollFrequencyGildedEngine = 60;
  static constexpr std::int32_t DefaultPollFrequencyBingo = 30;
  static constexpr std::int32_t DefaultPollFrequencySlots = 10;
  // Keep this below the stop time-out. CheckDisconnection tests the stop first and sends one
  // signal a second, so with 90 and 180 the warning comes at 90 silent seconds and the stop at
  // 180, but with equal values the warning would follow the stop a second later.
  static constexpr std::int32_t DefaultTimeoutForWarning = 90;
  static constexpr std::int32_t DefaultTimeoutForStop = 180;

  static void Describe(Core::TypeTable<ProgressiveJackpotSettings>& type);

  std::int32_t GildedEnginePollFrequency = DefaultPollFrequencyGildedEngine;
  std::int32_t BingoPollFrequency = DefaultPollFrequencyBingo;
  std::int32_t SlotsPollFrequency = DefaultPollFrequencySlots;
  std::int32_t WarningTimeout = DefaultTimeoutForWarning;
  std::int32_t StopTimeout = DefaultTimeoutForStop;
};

// Keeps one live jackpot for each game that has asked for it, and claims its tiers from the backend.
class ProgressiveJackpotService final : public Plinth::FeatureConfig::Feature,
                                        public IProgressiveJackpotService {
 public:
  ProgressiveJackpotService(std::string featureKey, std::string featureName, std::string settingsKey,
                            std::string gldnJackpotKey, const Weft::SDK::WeftEnvironment& environment,
                            const Weft::SDK::WeftOptions& options,
                            Plinth::Authentication::IAuthenticationService& authentication,
                            Core::SignalBus& bus);

  void GetJackpotConfiguration(const std::string& gameID,
                               Core::Action<ProgressiveJackpotConfigModel> callback) override;
  // An empty status leaves the jackpot's count of silent seconds running on towards the time-outs;
  // one with a value sets it back to zero.
  void GetJackpotStatus(const std::string& gameID, StatusCallback callback) override;
  // `tierStartDate` tells which pot is meant, since a tier's StartDate is replaced by every status
  // and every claim.
  void ClaimJackpot(const std::string& gameID, const std::string& tier, Core::DateTime tierStartDate,
                    const Core::Value& claimData, ClaimCallback callback,
                    Core::Action<> onClaimFailed) override;
  std::int32_t WarningTimeout() const override;
  std::int32_t StopTimeout() const override;
  bool IsServiceDown() const override;
  void GetJackpotConfiguration(const std::string& gameID, Core::Action<> onConfigurationSuccess,
                               Core::Action<> onConfigurationFailed) override;
  // The meter subscribes to the jackpot signals only once this is true, and until then it retries
  // a limited number of times.
  bool IsJackpotAvailable(const std::string& gameID) const override;
  void ReleaseJackpotData(const std::string& gameID) override;
  void ReleaseAllJackpots() override;
  void ProcessSlotsJackpot(const std::string& gameID, const SpinReply& spinData, std::int64_t tokensBet,
                           Core::Action<const SpinReply&> onEndProcessing,
                           Core::Action<> onProcessingFailed) override;
  void ClaimBingoJackpot(const std::string& gameID, std::int32_t highestBingoOnCard,
                         std::int32_t gameSessionCount, const std::string& jackpotTier,
                         Core::Action<ProgressiveJackpotBingoAwardModel> onClaimSuccess,
                         Core::Action<> onClaimFailed) override;
  void ClaimGldnJackpot(const std::string& gameID, const std::string& jackpotTier, bool rigged,
                        Core::Action<std::int64_t> onClaimSuccess, Core::Action<> onClaimFailed) override;
  std::vector<std::string> GetJackpotTiers(const std::string& gameID) const override;
  // The meter quotes this figure with the minimum bet when the current bet does not qualify, while
  // GetJackpotValue is the amount it counts up.
  std::int64_t GetJackpotBaseValue(const std::string& gameID, const std::string& tier) const override;
  std::int64_t GetJackpotValue(const std::string& gameID, const std::string& tier) const override;
  std::int64_t GetMinimumBet(const std::string& gameID, const std::string& tier) const override;
  // The meter ignores winners dated at or before this, so that old wins are not announced when a
  // game opens.
  Core::DateTime GetJackpotInitializationDate(const std::string& gameID,
                                              const std::string& tier) const override;
  // Growth per millisecond: the meter multiplies it by elapsed milliseconds.
  double GetIncrement(const std::string& gameID, const std::string& tier) const override;
  void SetBet(std::int64_t bet) override;
  void SetBet(const std::string& gameID, std::int64_t bet) override;
  bool IsElegible(const std::string& gameID, const std::string& tier) const override;

  // Not part of the interface, so only code that holds the concrete service can call it.
  std::int64_t GetJackpotSeedValue(const std::string& gameID, const std::string& tier) const;

 private:
  using Jackpot = AbstractProgressiveJackpotBase;

  // Letting the jackpots go ends the timers they started in Initialize, so no poll outlives the
  // feature.
  void OnRetire() override { ReleaseAllJackpots(); }
  // A jackpot takes its poll frequency once, at construction, so one already running keeps its
  // rate whatever is loaded here. The time-outs are asked of the service each second.
  void ReloadSettings();
  // Construction alone gives a jackpot without tiers or timers; Initialize must follow it.
  Core::Own<Jackpot> MakeJackpot(const ProgressiveJackpotConfigModel& config);
  // These two give null for a game that is not available.
  Jackpot* FindJackpot(const std::string& gameID) const;
  AbstractProgressiveJackpotTierBase* FindTier(const std::string& gameID, const std::string& tier) const;

  // Calls `onPaid` only for a claim that is approved and not locked.
  void ClaimTier(const std::string& gameID, const std::string& tier, const Core::Value& claimData,
                 ClaimCallback onPaid, Core::Action<> onFailed);
  void AnnounceLocalWin(const std::string& gameID, const std::string& tier,
                        const ClaimProgressiveJackpotResultModel& claim) const;
  void RestartTier(const std::string& gameID, const std::string& tier,
                   const ClaimProgressiveJackpotResultModel& claim) const;
  void ClaimSlotsTier(const std::string& gameID, const std::string& tier, const SpinReply& spin,
                      std::int64_t tokensBet, const Core::Value& pattern,
                      Core::Action<const SpinReply&> onPaid, Core::Action<> onFailed);
  const std::string& SessionToken() const { return authentication.CurrentSession().SessionToken; }

  std::string settingsKey;
  std::string gldnJackpotKey;
  Plinth::Authentication::IAuthenticationService& authentication;
  Core::SignalBus& bus;
  Core::Own<Weft::SDK::jackpots::WeftJackpotsClient> client;
  ProgressiveJackpotSettings settings;
  // Owns the jackpots. Erasing an entry ends that game's polling and invalidates pointers got from
  // FindJackpot and FindTier.
  std::map<std::string, Core::Own<Jackpot>> jackpots;
  // The status poll's reply handler, which is made again only for another callback.
  Weft::SDK::ResultCallback<Weft::SDK::jackpots::Result::GetJackpotStatusResult> statusReply;
  // Tells whether `statusReply` still fits. A jackpot passes the same callback on each poll, so
  // repeated polls of one game need no new handler.
  StatusCallback statusReplyFor;
  bool isTimedOut = false;
};

// Releases every jackpot, so that none goes on polling.
class StopJackpotsTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit StopJackpotsTask(IProgressiveJackpotService& service) : service(service) {}

  void Execute() override;

 private:
  IProgressiveJackpotService& service;
};

}  // namespace Qor::Services::ProgressiveJackpot
