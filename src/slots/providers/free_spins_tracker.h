#pragma once

#include "host/game_events.h"
#include "slots/bets/bet_model.h"
#include "slots/free_spins/retrigger_config.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/spin/signals.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::Services::Providers {

// What a follower of free-spin rounds answers from its counts, its configuration and the last result; the
// follower decides the phase and keeps the counts.
class FreeSpinsCounts : public Core::Object, public IFreeSpinsModel {
 public:
  using Config = GameFeatures::Freespins::FreeSpinsRetriggerConfigVO;

  bool IsRetriggeringFreespins() const override { return retriggering; }

  std::int32_t FreeSpinsAwarded() const override { return awarded; }
  std::int32_t RemainingFreeSpins() const override { return remaining; }
  std::int32_t TotalFreeSpins() const override { return total; }
  std::int32_t FreeSpinsMultiplier() const override { return multiplier; }

  // What the last spin of a round added to the running total; 0 outside a round.
  std::int64_t LastSpinRunningTotalWin() const override;
  std::int64_t BaseGameTotalWin() const override { return baseGameTotalWin; }
  Core::Value GameSpecificValues() const override;

  bool HasRetriggerFeature() const override { return config.hasRetriggerFeature; }
  bool RunningTotalShouldIncludeBaseGameWin() const override {
    return config.runningTotalShouldIncludeBaseGameWin;
  }
  bool ShouldDoInitialRollUp() const override { return config.shouldDoInitialRollUp; }
  bool PlaySoundEachTick() const override { return config.playSoundEachTick; }
  Slots::EaseType EaseType() const override { return config.easeType; }

  void UpdateFreeSpinsModel() override { Updated.Raise(); }

 protected:
  FreeSpinsCounts() = default;
  explicit FreeSpinsCounts(const Config& config) : config(config) {}

  bool Has(std::string_view key) const { return result && result->GameSpecificValues.Contains(key); }

  Config config;
  SpinResultPtr result;
  bool retriggering = false;
  std::int32_t awarded = 0;
  std::int32_t remaining = 0;
  std::int32_t total = 0;
  std::int32_t multiplier = 0;
  std::int64_t baseGameTotalWin = 0;
};

// Follows the spin results through rounds of free spins, and reports the rounds to the host.
class FreeSpinsModel final : public FreeSpinsCounts {
 public:
  static void Describe(Core::TypeTable<FreeSpinsModel>& type);

  FreeSpinsModel(const Config* config, const Modules::Games::PublishFreeSpinsStart& publishStart,
                 const Modules::Games::PublishFreeSpinsCompleted& publishCompleted,
                 const Modules::Games::PublishFreeSpinsExtra& publishExtra, IBetModel& bets,
                 ISpinDataProvider* spinData,
                 Core::Named<const bool*, "ShouldUpdateFSFromTask"> updateFromTask,
                 SpinResultReceivedSignal& received, SkipSpinResultReceivedAnalyticsSignal* uncounted);
  // Not in the constructor, because the partner's parser depends on this model in turn.
  void Init(ITumblingOnSessionChecker* checker) { tumblingChecker = checker; }

  bool IsEnteringFreespins() const override { return phase == Phase::Entering; }
  bool IsInFreespins() const override { return phase == Phase::Inside; }
  bool IsExitingFreeSpins() const override { return phase == Phase::Exiting; }
  // Throws outside a round, whose results carry no running total.
  std::int64_t GetRunningTotalWin() const override;

  void OnSpinResult(const SpinResultPtr& spin);

 private:
  enum class Phase { Outside, Entering, Inside, Exiting };

  static Phase PhaseOf(const SpinResultVO& spin);
  void StartCounts();
  void AdvanceCounts();
  bool UsedUpASpin() const;
  std::int32_t CountOf(std::string_view key) const { return result->GetGameSpecificValue<std::int32_t>(key); }

  Modules::Games::PublishFreeSpinsStart publishStart;
  Modules::Games::PublishFreeSpinsCompleted publishCompleted;
  Modules::Games::PublishFreeSpinsExtra publishExtra;
  IBetModel& bets;
  ISpinDataProvider* spinData;
  ITumblingOnSessionChecker* tumblingChecker = nullptr;
  bool shouldUpdateFromTask;

  Phase phase = Phase::Outside;
};

}  // namespace Qor::Slots::Services::Providers
