#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "host/ab_test.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/audio/audio_source.h"
#include "slots/bets/bet_model.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::WinTiersSystem {

// One step of a celebration. A big tier usually walks up through the lower tiers' animations.
struct WinTiersFlowStep {
  static void Describe(Core::TypeTable<WinTiersFlowStep>& type);

  WinTiers StepTier = WinTiers::SmallWin1;
  float Duration = 0;
  bool Skippable = true;
};

struct WinTierConfig {
  static void Describe(Core::TypeTable<WinTierConfig>& type);

  WinTiers Tier = WinTiers::SmallWin1;
  // In multiples of the total bet; the maximum itself is outside.
  float Minimum = 0;
  float Maximum = 0;
  float ExtraAnimationTime = 0;
  Audio::AudioClip TierSFX;
  Audio::AudioClip TierSFXTerminator;
  std::vector<WinTiersFlowStep> Steps;
};

// Copies share their records, so that the backend's override reaches a model that exists already.
struct WinTiersConfigVo {
  static void Describe(Core::TypeTable<WinTiersConfigVo>& type);
  bool IsValid(std::string& error) const;

  std::vector<std::shared_ptr<WinTierConfig>> winTierConfigs;
  bool hardSyncWithWinRollup = false;
};

// Ranks wins, given as multiples of the bet. The top tier has no upper bound.
class WinTiersModel final : public Core::Object {
 public:
  // Throws std::invalid_argument for a table with a gap or a repeated tier.
  explicit WinTiersModel(WinTiersConfigVo config);

  WinTiers GetTierForWin(float win) const;
  bool IsWinWithinTriggerRangeOfTier(float win, WinTiers tier) const;
  float GetTotalDurationForTier(WinTiers tier) const;
  const std::vector<WinTiersFlowStep>& GetFlowStepsForTier(WinTiers tier) const {
    return ConfigOf(tier).Steps;
  }
  Audio::AudioClip GetTierSFX(WinTiers tier) const { return ConfigOf(tier).TierSFX; }
  Audio::AudioClip GetTierSFXTerminator(WinTiers tier) const { return ConfigOf(tier).TierSFXTerminator; }
  bool IsHardSyncWithWinRollup() const { return config.hardSyncWithWinRollup; }

 private:
  const WinTierConfig& ConfigOf(WinTiers tier) const;
  bool Holds(const WinTierConfig& tier, float win) const;

  WinTiersConfigVo config;
  WinTierConfig unconfigured;
};

class WinIsWithinTierTriggerRange final : public Sequences::AbstractCondition {
 public:
  WinIsWithinTierTriggerRange(WinTiers tier, WinTiersModel& model, IWinDataProvider& wins)
      : tier(tier), model(model), wins(wins) {}

  bool isMet() override { return model.IsWinWithinTriggerRangeOfTier(wins.GetWinAsMultipleOfBet(), tier); }

 private:
  WinTiers tier;
  WinTiersModel& model;
  IWinDataProvider& wins;
};

// Classifies a win for analytics.
class MetricsBigWinTypeCalculator final : public Core::Object {
 public:
  Modules::Games::BigWinType CalculateBigWinType(const WinDataVO& winData, IBetModel& betModel,
                                                 Core::Container& resolver,
                                                 std::int64_t additionalFeatureWin) const;
};

}  // namespace Qor::Slots::WinTiersSystem

namespace Qor::Slots::WinTiersConfig {

struct WinTiersItemVO {
  static void Describe(Core::TypeTable<WinTiersItemVO>& type);

  std::string WinTierName;
  std::int32_t Minimum = 0;
  std::int32_t Maximum = 0;
};

struct WinTierConfigVO : Qor::Services::Analytics::ABTest::ABTestModel {
  static void Describe(Core::TypeTable<WinTierConfigVO>& type);

  bool enabled = false;
  std::vector<std::string> gamesList;
  // Matched to the authored tiers by position.
  std::vector<WinTiersItemVO> WinTiers;
};

// The backend's override of a game's tier bounds.
class IWinTierFeatureConfigModel {
 public:
  virtual ~IWinTierFeatureConfigModel() = default;

  virtual std::int64_t BigWinThreshold() const = 0;
  virtual void FetchWinTierConfig() = 0;
  virtual void UpdateWinTierConfig(const WinTiersSystem::WinTiersConfigVo& target) = 0;

  Core::Event<> WinTiersUpdated;
};

class WinTierFeatureConfigPresenter final : public Core::Object, public IWinTierFeatureConfigModel {
 public:
  static constexpr char WIN_TIER_FEATURE_CONFIG_KEY[] = "casino.games.wintier.config";
  static constexpr char BIG_WIN_KEY[] = "BigWin";

  WinTierFeatureConfigPresenter(Qor::Services::NetworkServices::INetworkFeatureConfig& featureConfig,
                                Qor::Services::Analytics::ABTest::IABTestService* abTests,
                                Core::Container& container);

  std::int64_t BigWinThreshold() const override { return bigWinThreshold; }
  void FetchWinTierConfig() override;
  void UpdateWinTierConfig(const WinTiersSystem::WinTiersConfigVo& target) override;

 private:
  std::string CurrentGameId() const;
  void ReportABTest();

  Qor::Services::NetworkServices::INetworkFeatureConfig& featureConfig;
  Qor::Services::Analytics::ABTest::IABTestService* abTests;
  Core::Container& container;
  std::optional<WinTierConfigVO> config;
  std::int64_t bigWinThreshold = 10;
};

// Applies the override to the win module's tiers as the game loads.
class WinTiersUpdater final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinTiersUpdater>& type);
  void Init(IWinTierFeatureConfigModel& model, const WinTiersSystem::WinTiersConfigVo& tiers);
};

}  // namespace Qor::Slots::WinTiersConfig
