/*
 * Ranks a win, given as a multiple of the bet, against a table of tiers, and lets a backend
 * configuration move the bounds of that table. The model checks its table once, when it is built,
 * but reads the bounds anew on each lookup. Both halves meet in the shared records:
 * WinTiersUpdater has the override fetched and then applied, the presenter writes the new bounds
 * into the records, and a model holding the same pointers ranks by them from then on. An override
 * is checked as a whole before the first record changes, because the model doesn't check again.
 */
#include "slots/win_tiers/model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "core/json_mapping.h"
#include "core/runtime.h"
#include "slots/bets/bet_up.h"
#include "slots/logging/log.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::WinTiersSystem {

void WinTiersFlowStep::Describe(Core::TypeTable<WinTiersFlowStep>& type) {
  using Self = WinTiersFlowStep;
  type.Field("StepTier", &Self::StepTier)
      .Field("Duration", &Self::Duration)
      .Field("Skippable", &Self::Skippable);
}

void WinTierConfig::Describe(Core::TypeTable<WinTierConfig>& type) {
  using Self = WinTierConfig;
  type.Field("Tier", &Self::Tier)
      .Field("Minimum", &Self::Minimum)
      .Field("Maximum", &Self::Maximum)
      .Field("ExtraAnimationTime", &Self::ExtraAnimationTime)
      .Field("TierSFX", &Self::TierSFX)
      .Field("TierSFXTerminator", &Self::TierSFXTerminator)
      .Field("Steps", &Self::Steps);
}

void WinTiersConfigVo::Describe(Core::TypeTable<WinTiersConfigVo>& type) {
  using Self = WinTiersConfigVo;
  type.Field("winTierConfigs", &Self::winTierConfigs)
      .Field("hardSyncWithWinRollup", &Self::hardSyncWithWinRollup);
}

// Accepts a table whose ranges, ordered by minimum, start at 0 and each begin where the one before
// ends. Ranges 0 to 2 and 2 to 5 pass; 0 to 2 and 3 to 5 fail at the second tier. An empty table
// passes, and error is written only on failure.
bool WinTiersConfigVo::IsValid(std::string& error) const {
  constexpr double kTolerance = 0.0001;
  // Copies only the pointers, so sorting leaves the authored order alone, which the override
  // relies on to match tiers by position.
  auto sorted = winTierConfigs;
  std::ranges::stable_sort(sorted, {}, &WinTierConfig::Minimum);
  if (!sorted.empty() && sorted.front()->Minimum != 0) {
    error = "Minimum value has to be 0";
    return false;
  }
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (std::abs(double{sorted[i]->Minimum} - sorted[i - 1]->Maximum) <= kTolerance) continue;
    error = "Values must be continuous, problem at " + Core::EnumName(sorted[i]->Tier);
    return false;
  }
  return true;
}

WinTiersModel::WinTiersModel(WinTiersConfigVo tiers) : config(std::move(tiers)) {
  if (std::string error; !config.IsValid(error)) {
    throw std::invalid_argument(
        "Please fix the following config error in RFK Configuration -> Win features -> Win Tiers Config: " +
        error);
  }
  // ConfigOf stops at the first record of a tier, so a second one could never be reached through
  // it. IsValid doesn't look for repeats.
  std::set<WinTiers> seen;
  for (const auto& tier : config.winTierConfigs) {
    if (!seen.insert(tier->Tier).second)
      throw std::invalid_argument("Win tier listed twice: " + Core::EnumName(tier->Tier));
  }
}

WinTiers WinTiersModel::GetTierForWin(float win) const {
  for (const auto& tier : config.winTierConfigs) {
    if (Holds(*tier, win)) return tier->Tier;
  }
  // A negative win or an empty table ends up here, and the caller still gets a tier.
  Log::INFO("{0} value not in win tier range, returning WinTiers.SmallWin1", win);
  return WinTiers::SmallWin1;
}

bool WinTiersModel::IsWinWithinTriggerRangeOfTier(float win, WinTiers tier) const {
  const WinTierConfig& record = ConfigOf(tier);
  // A tier without a record holds no win. That test has to come first, because Holds dereferences
  // the top record, which an empty table doesn't have.
  if (&record == &unconfigured || !Holds(record, win)) return false;
  Log::INFO("{0}", Core::EnumName(tier));
  return true;
}

// With an extra time of 1.5 and steps of 2 and 3 seconds the result is 6.5; a tier without a
// record gives 0.
float WinTiersModel::GetTotalDurationForTier(WinTiers tier) const {
  float seconds = ConfigOf(tier).ExtraAnimationTime;
  for (const WinTiersFlowStep& step : ConfigOf(tier).Steps) seconds += step.Duration;
  return seconds;
}

const WinTierConfig& WinTiersModel::ConfigOf(WinTiers tier) const {
  const auto found = std::ranges::find(config.winTierConfigs, tier, &WinTierConfig::Tier);
  return found == config.winTierConfigs.end() ? unconfigured : **found;
}

// The top tier is found anew each time, since an override may move the bounds.
bool WinTiersModel::Holds(const WinTierConfig& tier, float win) const {
  const auto top = std::ranges::max_element(config.winTierConfigs, {}, &WinTierConfig::Minimum);
  // With tiers 0 to 2, 2 to 5 and 5 to 10, a win of 2 belongs to the second and a win of 500 to
  // the third, whose own maximum is ignored.
  const float maximum = top->get() == &tier ? std::numeric_limits<float>::max() : tier.Maximum;
  return tier.Minimum <= win && win < maximum;
}

Modules::Games::BigWinType MetricsBigWinTypeCalculator::CalculateBigWinType(
    const WinDataVO& winData, IBetModel& betModel, Core::Container& resolver,
    std::int64_t additionalFeatureWin) const {
  using Modules::Games::BigWinType;
  const auto* model = resolver.TryResolve<WinTiersModel>();
  if (model == nullptr) return BigWinType::None;
  // The average bet divides the win only from 1 upward; below that the current total bet does. A
  // win of 900 with 100 more from a feature, at a bet of 50, ranks as 20.
  const std::int64_t bet =
      betModel.CurrentTotalAverageBet >= 1 ? betModel.CurrentTotalAverageBet : betModel.CurrentTotalBet();
  const float win = static_cast<float>(winData.TotalWin + additionalFeatureWin) / static_cast<float>(bet);
  if (model->IsWinWithinTriggerRangeOfTier(win, WinTiers::BigWin)) return BigWinType::BigWin;
  // The result doesn't tell these three tiers apart.
  for (const WinTiers tier : {WinTiers::HugeWin, WinTiers::MegaWin, WinTiers::UltimateWin}) {
    if (model->IsWinWithinTriggerRangeOfTier(win, tier)) return BigWinType::HugeWin;
  }
  return BigWinType::None;
}

}  // namespace Qor::Slots::WinTiersSystem

namespace Qor::Slots::WinTiersConfig {

void WinTiersItemVO::Describe(Core::TypeTable<WinTiersItemVO>& type) {
  using Self = WinTiersItemVO;
  type.Field("WinTierName", &Self::WinTierName)
      .Field("Minimum", &Self::Minimum)
      .Field("Maximum", &Self::Maximum);
}

void WinTierConfigVO::Describe(Core::TypeTable<WinTierConfigVO>& type) {
  using Self = WinTierConfigVO;
  type.Base<ABTestModel>()
      .Field("enabled", &Self::enabled)
      .Field("gamesList", &Self::gamesList)
      .Field("WinTiers", &Self::WinTiers);
}

WinTierFeatureConfigPresenter::WinTierFeatureConfigPresenter(
    Qor::Services::NetworkServices::INetworkFeatureConfig& featureConfig,
    Qor::Services::Analytics::ABTest::IABTestService* abTests, Core::Container& container)
    : featureConfig(featureConfig), abTests(abTests), container(container) {
  WinTiersUpdated.Add(this, &WinTierFeatureConfigPresenter::ReportABTest);
}

// Leaves the configuration as it was when the key is missing, the text is empty or parsing throws.
// The tiers themselves don't change until UpdateWinTierConfig.
void WinTierFeatureConfigPresenter::FetchWinTierConfig() {
  std::string text;
  if (!featureConfig.TryGetConfigValueAsString(WIN_TIER_FEATURE_CONFIG_KEY, text) || text.empty()) return;
  try {
    config = Core::FromJson<WinTierConfigVO>(text);
  } catch (const std::exception& error) {
    Core::LogError(error.what());
  }
}

// Although target is const, the records behind its pointers are not, and they are what changes
// here. Surplus backend items are ignored, and surplus tiers keep their bounds.
void WinTierFeatureConfigPresenter::UpdateWinTierConfig(const WinTiersSystem::WinTiersConfigVo& target) {
  if (!config || !config->enabled || std::ranges::count(config->gamesList, CurrentGameId()) == 0) return;
  const std::size_t count = std::min(target.winTierConfigs.size(), config->WinTiers.size());
  // The bounds must stay continuous from 0 as the authored ones are, or wins would fall between tiers.
  WinTiersSystem::WinTiersConfigVo moved;
  // The trial runs on copies of the records, since a write to the shared ones would reach the
  // model before the check.
  for (std::size_t i = 0; i < target.winTierConfigs.size(); ++i) {
    auto& record = *moved.winTierConfigs.emplace_back(
        std::make_shared<WinTiersSystem::WinTierConfig>(*target.winTierConfigs[i]));
    if (i >= count) continue;
    record.Minimum = static_cast<float>(config->WinTiers[i].Minimum);
    record.Maximum = static_cast<float>(config->WinTiers[i].Maximum);
  }
  // Tiers 0 to 2, 2 to 5 and 5 to 10 with two items 0 to 3 and 3 to 6 fail, as the third tier
  // still starts at 5; the whole override is then dropped.
  if (std::string error; !moved.IsValid(error)) {
    return Log::ERROR("The backend's win tiers are ignored: {0}", error);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const WinTiersItemVO& item = config->WinTiers[i];
    target.winTierConfigs[i]->Minimum = static_cast<float>(item.Minimum);
    target.winTierConfigs[i]->Maximum = static_cast<float>(item.Maximum);
    // Names play no part in matching; this one only picks the item whose minimum becomes the
    // threshold.
    if (item.WinTierName == BIG_WIN_KEY) bigWinThreshold = item.Minimum;
  }
  WinTiersUpdated.Raise();
}

// Only games with bet zones have an id that changes.
std::string WinTierFeatureConfigPresenter::CurrentGameId() const {
  const auto* dynamicId = container.TryResolve<Bets::IDynamicGameIdModel>();
  if (dynamicId != nullptr && !dynamicId->CurrentGameId.empty()) return dynamicId->CurrentGameId;
  return container.Resolve<RemoteConfigVO>().GameId;
}

void WinTierFeatureConfigPresenter::ReportABTest() {
  // Unsubscribing before the checks limits the report to the first applied override, even if
  // nothing is sent then.
  WinTiersUpdated.Remove(this, &WinTierFeatureConfigPresenter::ReportABTest);
  if (abTests == nullptr || !config || !config->enabled) return;
  if (abTests->RegisterForABTest(WIN_TIER_FEATURE_CONFIG_KEY, *config) &&
      abTests->ContainsCustomLocation(WIN_TIER_FEATURE_CONFIG_KEY)) {
    abTests->SendABTestForCustomLocation(WIN_TIER_FEATURE_CONFIG_KEY);
  }
}

void WinTiersUpdater::Describe(Core::TypeTable<WinTiersUpdater>& type) {
  using Self = WinTiersUpdater;
  type.Base<Engine::Component>().Inject(&Self::Init);
}

void WinTiersUpdater::Init(IWinTierFeatureConfigModel& model, const WinTiersSystem::WinTiersConfigVo& tiers) {
  // The fetch must come first: without a configuration the update returns early and the authored
  // bounds stay.
  model.FetchWinTierConfig();
  model.UpdateWinTierConfig(tiers);
}

}  // namespace Qor::Slots::WinTiersConfig
