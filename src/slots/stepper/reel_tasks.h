// What a flow chooses a stepper's stop with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "slots/precog/precog_model.h"
#include "slots/sequences/task.h"
#include "slots/stepper/stepper_reels.h"

namespace Qor::Slots::Reels::Stepper {

using NumberOfReels = Core::Named<int, "NumberOfReels">;
using NumberOfTilesPerReel = Core::Named<std::vector<int>, "NumberOfTilesPerReel">;

// What SetReelsNudgeTask looks for and the values it may send. With every field at its default no
// precog matches, so that task leaves the nudge as it is.
struct NudgeConfiguration {
  static void Describe(Core::TypeTable<NudgeConfiguration>& type);

  // The precog whose spins nudge.
  std::string nudgeId;
  // Reel indices from 0, compared with the x of a winning cell.
  std::vector<int> ReelsThatNudge;
  // Whole symbol ids, compared exactly with those of the stopped tiles.
  std::vector<std::string> SymbolsThatNudge;
  // Values of the animator's "Nudge".
  float NudgeResetValue = 0;
  // Sent when the listed symbol stands above the winning cell, at y - 1.
  float NudgeUpValue = 0;
  // Sent when it stands below, at y + 1.
  float NudgeDownValue = 0;
};

// Puts the nudge back to its reset value whatever precog is selected, and sends that value without
// cutting it to a whole number.
class ResetReelsNudgeTask final : public Sequences::AbstractTask {
 public:
  ResetReelsNudgeTask(IReelsContainerStepperExecutor& reels, const NudgeConfiguration& config)
      : reels(reels), config(config) {}
  void Execute() override;

 private:
  IReelsContainerStepperExecutor& reels;
  // A copy, so the task does not depend on the lifetime of the configuration it was built from.
  NudgeConfiguration config;
};

// Under the nudging precog, nudges from a listed symbol above or below a winning one.
class SetReelsNudgeTask final : public Sequences::AbstractTask {
 public:
  SetReelsNudgeTask(IReelsContainerStepperExecutor& reels, const NudgeConfiguration& config,
                    GameFeatures::Precog::IPrecogModel& precog, IWinDataProvider& wins,
                    IVisibleStoppedTilesModel& stoppedTiles, NumberOfTilesPerReel reelHeights);
  void Execute() override;

 private:
  // Falls back to the reset value when no win line gives a nudge.
  float ChooseNudge() const;
  // Empty when neither neighbour holds a listed symbol, which tells ChooseNudge to try the next
  // line.
  std::optional<float> NudgeAt(GridCoord winningCell) const;
  bool HasNudgingSymbol(GridCoord cell) const;

  IReelsContainerStepperExecutor& reels;
  NudgeConfiguration config;
  GameFeatures::Precog::IPrecogModel& precog;
  IWinDataProvider& wins;
  IVisibleStoppedTilesModel& stoppedTiles;
  // Visible rows of each reel, indexed by reel; a row is valid from 0 up to this height,
  // exclusive.
  std::vector<int> reelHeights;
};

// The spin type it sends is fixed to the anticipation one. The type given here goes into the
// animator's separate "Anticipation" float, so the two must not be mixed up.
class SetReelsAnticipationTask final : public Sequences::AbstractTask {
 public:
  SetReelsAnticipationTask(int type, bool skippable, IReelsContainerStepperExecutor& reels)
      : type(type), skippable(skippable), reels(reels) {}
  void Execute() override;

 private:
  int type;
  bool skippable;
  IReelsContainerStepperExecutor& reels;
};

// Writes one animator parameter through the setter given as a template argument, so the bool and
// float tasks share this code. The animator must have reached the presenter before Execute, which
// uses it without waiting.
template <class T, void (Engine::Animator::*Set)(Engine::NameId, T)>
class SetMainStepperAnimatorParameterTask final : public Sequences::AbstractTask {
 public:
  SetMainStepperAnimatorParameterTask(std::string parameter, T value,
                                      IMainStepperAnimatorPresenter& mainAnimator)
      : parameter(parameter), value(value), mainAnimator(mainAnimator) {}

  void Execute() override {
    (mainAnimator.Animator()->Component().*Set)(parameter, value);
    Complete();
  }

 private:
  Engine::NameId parameter;
  T value;
  IMainStepperAnimatorPresenter& mainAnimator;
};

using SetMainStepperAnimatorBoolParameterTask =
    SetMainStepperAnimatorParameterTask<bool, &Engine::Animator::SetBool>;
using SetMainStepperAnimatorFloatParameterTask =
    SetMainStepperAnimatorParameterTask<float, &Engine::Animator::SetFloat>;

// Sets a float of the main animator to the bit mask of the reels that show a symbol; reel 0 is the lowest
// bit.
class ShowAnimationInReelIfSymbolPresentTask final : public Sequences::AbstractTask {
 public:
  ShowAnimationInReelIfSymbolPresentTask(std::string symbolId, std::string parameter,
                                         IMainStepperAnimatorPresenter& mainAnimator,
                                         IVisibleStoppedTilesModel& stoppedTiles, NumberOfReels reelCount);
  void Execute() override;

 private:
  std::string symbolId;
  // Made from the string once, on construction, and used again at each run.
  Engine::NameId parameter;
  IMainStepperAnimatorPresenter& mainAnimator;
  IVisibleStoppedTilesModel& stoppedTiles;
  int reelCount;
};

// Holds from the moment SetReelsPrecog is called until the next spin starts, when the presenter
// clears the flag. It reads the flag afresh each time it is asked.
class HasPrecogCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasPrecogCondition(IReelsContainerStepperExecutor& reels) : reels(reels) {}
  bool isMet() override { return reels.PrecogIsDecided(); }

 private:
  IReelsContainerStepperExecutor& reels;
};

// The same for SetReelsAnticipation. The two flags are separate, so deciding an anticipation does
// not make HasPrecog true.
class IsAnticipationDecidedCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsAnticipationDecidedCondition(IReelsContainerStepperExecutor& reels) : reels(reels) {}
  bool isMet() override { return reels.AnticipationIsDecided(); }

 private:
  IReelsContainerStepperExecutor& reels;
};

}  // namespace Qor::Slots::Reels::Stepper
