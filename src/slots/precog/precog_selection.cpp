/*
 * Picks a precog name by two weighted draws, first among the win types that the current win
 * satisfies, then among the precogs of the type drawn. SelectPrecogTask rolls the dice, asks the
 * model and sends the matching animation value to the reels. The win, the free spins and the
 * symbol combinations are read while SelectPrecog runs, so they must be up to date before the task
 * executes.
 */
#include "slots/precog/precog_selection.h"

#include <algorithm>
#include "core/runtime.h"

namespace Qor::Slots::GameFeatures::Precog {

namespace {

// Null when the weights sum to nothing, or rounding carries the roll past the end.
template <class Items, class Weight>
auto PickByWeight(const Items& items, float roll, Weight weightOf) -> decltype(&*items.begin()) {
  // Summed in 64 bits, since several 32-bit weights can exceed the 32-bit range.
  std::int64_t total = 0;
  for (const auto& item : items) total += weightOf(item);
  if (total == 0) return nullptr;
  for (const auto& item : items) {
    const float share = static_cast<float>(weightOf(item)) / static_cast<float>(total);
    // With weights 1 and 3 the shares are 0.25 and 0.75: a roll of 0.5 passes the first, drops to
    // 0.25 and takes the second.
    if (roll < share) return &item;
    roll -= share;
  }
  return nullptr;
}

}  // namespace

void PrecogAnimationValues::Describe(Core::TypeTable<PrecogAnimationValues>& type) {
  using Self = PrecogAnimationValues;
  type.Field("parameterValue", &Self::parameterValue)
      .Field("skippable", &Self::skippable)
      .Field("force", &Self::force);
}

void PrecogAnimationKeyPair::Describe(Core::TypeTable<PrecogAnimationKeyPair>& type) {
  type.Field("key", &PrecogAnimationKeyPair::key).Field("values", &PrecogAnimationKeyPair::values);
}

void PrecogAnimationConfiguration::Describe(Core::TypeTable<PrecogAnimationConfiguration>& type) {
  type.Field("animationConfigs", &PrecogAnimationConfiguration::animationConfigs);
}

bool PrecogModel::HasAnySymbolCombinationOnReels(const std::vector<std::string>& patterns) const {
  return patterns.empty() || std::ranges::any_of(patterns, [this](const std::string& pattern) {
           return combinations.HasSymbolCombinationOnReels(pattern, true);
         });
}

bool PrecogModel::IsActive(const PrecogConfigurationWinTypeVO& winType) const {
  return HasAnySymbolCombinationOnReels(winType.Combinations) &&
         wins.GetWinAsMultipleOfBet() >= static_cast<float>(winType.MinTimesBet) &&
         std::ssize(wins.GetWinLines()) >= winType.MinPayLines &&
         freeSpins.FreeSpinsAwarded() >= winType.MinFreespinsWon;
}

std::string PrecogModel::SelectPrecog(float winTypeDiceRoll, float precogDiceRoll,
                                      const std::string& precogOverride) {
  // Cleared first, so that no return below leaves an earlier choice standing.
  selected.clear();
  // A roll of 0 or less selects nothing, even when there is an override.
  if (winTypeDiceRoll <= 0 || precogDiceRoll <= 0) return selected;
  std::vector<PrecogConfigurationVO> active = configurations;
  // Filtering a copy keeps the configurations whole for the next call, and shares the weights
  // among the active types alone.
  std::erase_if(active, [this](const PrecogConfigurationVO& type) { return !IsActive(type.WinType); });

  // An override skips both draws, but it still needs an active type that gives it a weight of at
  // least 1; otherwise nothing is selected.
  if (!precogOverride.empty()) {
    for (const PrecogConfigurationVO& type : active) {
      for (const auto& [name, weight] : type.PrecogSelectionWeights) {
        if (name == precogOverride && weight >= 1) selected = name;
      }
    }
    return selected;
  }
  const auto* type =
      PickByWeight(active, winTypeDiceRoll, [](const auto& each) { return each.WinTypeSelectionWeight; });
  if (type == nullptr) return selected;
  const auto* precog = PickByWeight(type->PrecogSelectionWeights, precogDiceRoll,
                                    [](const auto& each) { return each.second; });
  if (precog != nullptr) selected = precog->first;
  return selected;
}

SelectPrecogTask::SelectPrecogTask(IPrecogModel& model, const PrecogAnimationConfiguration& animations,
                                   Reels::Stepper::IReelsContainerStepperExecutor& reels,
                                   Debug::PrecogOverrider overrider)
    : model(model),
      animations(animations),
      reels(reels),
      overrider(std::move(overrider)),
      dice(Core::SharedRandom().NextBits()) {}

void SelectPrecogTask::Execute() {
  // Drawn in separate statements, because C++ does not fix the order in which arguments are
  // evaluated.
  const float winTypeRoll = dice.NextFloat();
  const float precogRoll = dice.NextFloat();
  const std::string name = model.SelectPrecog(winTypeRoll, precogRoll, overrider());
  const auto animation = std::ranges::find(animations.animationConfigs, name, &PrecogAnimationKeyPair::key);
  // No name, or one without an animation, leaves the reels alone; the task completes either way.
  if (!name.empty() && animation != animations.animationConfigs.end())
    reels.SetReelsPrecog(animation->values.parameterValue, false);
  Complete();
}

}  // namespace Qor::Slots::GameFeatures::Precog
