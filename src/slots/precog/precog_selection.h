/*
 * Chooses a precog by name and lets a flow branch on that name. PrecogModel holds the configured
 * choices and the single selected name, and SelectPrecogTask brings together the dice, the
 * override and the animation table that go with a selection. HasThisPrecogCondition meets the task
 * only through IPrecogModel, so it sees whatever name the model holds at the moment it is asked.
 */
#pragma once

#include "core/random.h"
#include "slots/debug/precog_override.h"
#include "slots/precog/precog_model.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/symbol_combinations.h"
#include "slots/sequences/task.h"
#include "slots/stepper/stepper_reels.h"

namespace Qor::Slots::GameFeatures::Precog {

struct PrecogAnimationValues {
  static void Describe(Core::TypeTable<PrecogAnimationValues>& type);

  int parameterValue = 0;
  bool skippable = false;
  bool force = false;
};

// The configuration keeps these pairs in a plain vector, so nothing here stops a key from
// appearing twice.
struct PrecogAnimationKeyPair {
  static void Describe(Core::TypeTable<PrecogAnimationKeyPair>& type);

  std::string key;
  PrecogAnimationValues values;
};

// What the reels' animator is told for each precog name.
struct PrecogAnimationConfiguration {
  static void Describe(Core::TypeTable<PrecogAnimationConfiguration>& type);

  std::vector<PrecogAnimationKeyPair> animationConfigs;
};

class PrecogModel final : public Core::Object, public IPrecogModel {
 public:
  PrecogModel(Reels::Utils::SymbolCombinationHelper& combinations, IWinDataProvider& wins,
              IFreeSpinsModel& freeSpins)
      : combinations(combinations), wins(wins), freeSpins(freeSpins) {}

  // Empty until a selection stores a name. The caller gets a copy, which a later selection does
  // not change.
  std::string SelectedPrecog() const override { return selected; }
  // Replaces the whole list but leaves the selected name as it was.
  void Configure(std::vector<PrecogConfigurationVO> all) override { configurations = std::move(all); }
  std::string SelectPrecog(float winTypeDiceRoll, float precogDiceRoll,
                           const std::string& precogOverride) override;

 private:
  bool HasAnySymbolCombinationOnReels(const std::vector<std::string>& patterns) const;
  bool IsActive(const PrecogConfigurationWinTypeVO& winType) const;

  Reels::Utils::SymbolCombinationHelper& combinations;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  std::vector<PrecogConfigurationVO> configurations;
  std::string selected;
};

class SelectPrecogTask final : public Sequences::AbstractTask {
 public:
  // The task keeps its own copy of the animations; the model and the reels are held by reference
  // and must outlive it.
  SelectPrecogTask(IPrecogModel& model, const PrecogAnimationConfiguration& animations,
                   Reels::Stepper::IReelsContainerStepperExecutor& reels, Debug::PrecogOverrider overrider);
  void Execute() override;

 private:
  IPrecogModel& model;
  PrecogAnimationConfiguration animations;
  Reels::Stepper::IReelsContainerStepperExecutor& reels;
  Debug::PrecogOverrider overrider;
  Core::Random dice;
};

class HasThisPrecogCondition final : public Sequences::AbstractCondition {
 public:
  HasThisPrecogCondition(std::string precog, IPrecogModel& model) : precog(std::move(precog)), model(model) {}
  // Compares the exact text, case included, and reads the model afresh on each call.
  bool isMet() override { return model.SelectedPrecog() == precog; }

 private:
  std::string precog;
  IPrecogModel& model;
};

}  // namespace Qor::Slots::GameFeatures::Precog
