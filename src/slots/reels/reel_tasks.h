// The tasks that start and stop the reels, and choose their grid, stops and motion.
#pragma once

#include <string>
#include <vector>

#include "slots/audio/audio_sources.h"
#include "slots/bets/bet_model.h"
#include "slots/coin_pixie/analytics.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/coin_pixie/multiplier_presenter.h"
#include "slots/keypad/executors.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/event_task.h"
#include "slots/symbols/substitutions.h"

namespace Qor::Slots::Reels::Tasks {

namespace CoinPixie = Features::CoinPixie;

// Numbered the other way round from AnimationReelTriggerMode.
CORE_ENUM(ReelAnimationPhase, REEL_STOP, REEL_BOUNCE_BACK);

// Calls one operation of a service and completes.
template <class Service, void (Service::*Operation)()>
class ServiceCallTask : public Sequences::AbstractTask {
 public:
  explicit ServiceCallTask(Service& service) : service(service) {}

  // Completion follows in the same call, so the operation must have done its work when it returns.
  // If it throws, the task does not complete.
  void Execute() override {
    (service.*Operation)();
    Complete();
  }

 private:
  // Not owned, so the service must outlive the task. The same holds for the references in the
  // other tasks here.
  Service& service;
};

struct InitialiseSpinSchedulerTask final : ServiceCallTask<ISpinScheduler, &ISpinScheduler::Init> {
  using ServiceCallTask::ServiceCallTask;
};
// Counterpart of RestoreSavedTumblingReelsTask, which needs the tiles that this one keeps, so it
// has to run first.
struct SaveTumblingReelsStateTask final
    : ServiceCallTask<ISpinScheduler, &ISpinScheduler::SaveCurrentTilesOnReels> {
  using ServiceCallTask::ServiceCallTask;
};
struct RestoreSavedTumblingReelsTask final
    : ServiceCallTask<ISpinScheduler, &ISpinScheduler::RestoreSavedCurrentTilesOnReels> {
  using ServiceCallTask::ServiceCallTask;
};
// Saves through the reels model, while the tumbling pair above goes through the scheduler.
// ResetReelsStateFromSavedReelsTask reads this state back.
struct SaveReelsStateTask final : ServiceCallTask<IReelsModel, &IReelsModel::SaveReelsState> {
  using ServiceCallTask::ServiceCallTask;
};
struct ResetReelsStateFromSavedReelsTask final
    : ServiceCallTask<IReelsModel, &IReelsModel::ResetReelsStateFromSaved> {
  using ServiceCallTask::ServiceCallTask;
};

// Waits for the next registration, so it must start before "InitialiseSpinScheduler".
class WaitForReelsRegisteredTask final : public Sequences::EventTask {
 public:
  explicit WaitForReelsRegisteredTask(ISpinScheduler& scheduler) : scheduler(scheduler) {}

 private:
  void Wait() override { CompleteOn(scheduler.ReelsRegistered); }

  ISpinScheduler& scheduler;
};

class StartReelsSpinTask final : public Sequences::AbstractTask {
 public:
  StartReelsSpinTask(ISpinScheduler& scheduler, Keypad::IFreeSpinsKeypadExecutor* freeSpinsKeypad)
      : scheduler(scheduler), freeSpinsKeypad(freeSpinsKeypad) {}

  void Execute() override;

 private:
  ISpinScheduler& scheduler;
  // May be null, in which case the spin starts without touching a keypad.
  Keypad::IFreeSpinsKeypadExecutor* freeSpinsKeypad;
};

// Stops the reels on the current result and waits until they rest. A free-token multiplier is presented
// first, over the spinning reels.
class StopReelsSpinTask final : public Sequences::AbstractTask {
 public:
  // The last three exist only in a game with the free-token feature.
  StopReelsSpinTask(ISpinScheduler& scheduler, ISpinDataProvider& spinData, IBetModel& betModel,
                    Audio::IAudioSources& audioSources, Core::SignalBus& bus,
                    CoinPixie::ICoinPixieAwardModel* awardModel,
                    CoinPixie::ICoinPixieTokenMultiplierPresenter* multiplierPresenter,
                    CoinPixie::ICoinPixieAnalyticsService* analytics);

  // Both paths end in StopReels, with or without a multiplier, so the task always requests the
  // stop before it can complete.
  void Execute() override;

 private:
  // Runs only after Execute has found an award. It returns while the entry sequence is still
  // playing, and the music is paused by then.
  void PresentMultiplier();
  // Called when the entry sequence is complete. The stop is not requested until the exit sequence
  // has finished as well, so the reels keep spinning through both.
  void DismissMultiplier();
  // Needs a current spin result, which it hands to the scheduler.
  void StopReels();
  void OnReelsStopped();

  ISpinScheduler& scheduler;
  ISpinDataProvider& spinData;
  IBetModel& betModel;
  Audio::IAudioSources& audioSources;
  Core::SignalBus& bus;
  // Execute tests only this one for null. The presenter and the analytics must therefore be
  // present whenever an award model is.
  Core::Ref<CoinPixie::ICoinPixieAwardModel> awardModel;
  Core::Ref<CoinPixie::ICoinPixieTokenMultiplierPresenter> multiplierPresenter;
  Core::Ref<CoinPixie::ICoinPixieAnalyticsService> analytics;
  // Holds the subscription of the step in progress. It is cleared before each new one is added, so
  // at most one is live, and a repeated event from an earlier step cannot advance the task twice.
  Core::Scope currentStep{this};
};

// Waits for a single reel, where StopReelsSpinTask waits for the whole set. The reel's events are
// looked up when the wait begins, not when the task is built. An event raised before that is not
// noticed, so the task has to start ahead of it.
class WaitForReelEventTask final : public Sequences::EventTask {
 public:
  WaitForReelEventTask(int reelIndex, ReelAnimationPhase phase, IReelsGridStateModel& gridState)
      : reelIndex(reelIndex), phase(phase), gridState(gridState) {}

 private:
  void Wait() override;

  int reelIndex;
  // REEL_STOP waits for the end of the reel's spin, and the other value for the start of its
  // bounce, which comes earlier.
  ReelAnimationPhase phase;
  IReelsGridStateModel& gridState;
};

// Makes one of the reel grids current.
class SelectReelGridTask : public Sequences::AbstractTask {
 public:
  SelectReelGridTask(IReelsModel& reelsModel, ISpinDataProvider& spinData)
      : spinData(spinData), reelsModel(reelsModel) {}

  void Execute() override;

 protected:
  // Asked on each Execute, so an id taken from the spin data reflects the result at that moment,
  // not at construction.
  virtual std::string GridId() const = 0;

  // Here for the subclasses that read their id from a result. Those with a fixed id do not use it.
  ISpinDataProvider& spinData;

 private:
  IReelsModel& reelsModel;
};

struct LoadBaseGameGridIdTask final : SelectReelGridTask {
  using SelectReelGridTask::SelectReelGridTask;
  std::string GridId() const override { return "BASEGAME"; }
};
struct LoadFreeSpinsGridIdTask final : SelectReelGridTask {
  using SelectReelGridTask::SelectReelGridTask;
  std::string GridId() const override { return "FREESPINS"; }
};
// Follows the grid named by the current spin data, where the two tasks above name theirs outright.
struct LoadReelGridIdTask final : SelectReelGridTask {
  using SelectReelGridTask::SelectReelGridTask;
  std::string GridId() const override { return spinData.CurrentReelGridId(); }
};
struct RestoreSavedReelGridIdTask final : SelectReelGridTask {
  using SelectReelGridTask::SelectReelGridTask;
  // The saved result is used without a null test, so this task may run only when there is one.
  std::string GridId() const override { return spinData.SavedSpinResult()->ReelGridId; }
};

// Overwrites the stops of the current result, from the leftmost reel.
class SetReelStopsTask final : public Sequences::AbstractTask {
 public:
  // The text is parsed once, here. Empty parts are dropped, so they do not take up a reel: the
  // stops after them move one reel to the left.
  SetReelStopsTask(const std::string& stops, ISpinDataProvider& spinData);
  void Execute() override;

 private:
  // The position is the reel and the value its stop: 4, 0, 7 puts reel 0 on stop 4, reel 1 on stop
  // 0 and reel 2 on stop 7.
  std::vector<int> stops;
  // The current result is fetched during Execute, so it must exist by then but not yet at
  // construction.
  ISpinDataProvider& spinData;
};

// Changes the defaults in the reels model and leaves the spin result alone, unlike
// SetReelStopsTask.
class SetDefaultReelsPositionTask final : public Sequences::AbstractTask {
 public:
  SetDefaultReelsPositionTask(const std::string& defaultStops, IReelsModel& reelsModel);
  void Execute() override;

 private:
  std::vector<int> defaultStops;
  IReelsModel& reelsModel;
};

// Puts the reels back on the stops of the saved result.
class RestoreReelsFromSavedReelsTask final : public Sequences::AbstractTask {
 public:
  RestoreReelsFromSavedReelsTask(bool shouldRebuildVisibleTiles, ISpinScheduler& scheduler,
                                 ISpinDataProvider& spinData)
      : shouldRebuildVisibleTiles(shouldRebuildVisibleTiles), scheduler(scheduler), spinData(spinData) {}

  void Execute() override;

 private:
  // When false, only the stops are forced and the tiles model is left as it is.
  bool shouldRebuildVisibleTiles;
  ISpinScheduler& scheduler;
  ISpinDataProvider& spinData;
};

// Puts the oldest parsed replacements into force.
class SetReelReplacementsTask final : public Sequences::AbstractTask {
 public:
  SetReelReplacementsTask(Symbols::IReelsReplacementModel& replacements,
                          Symbols::ISubstitutionModel& substitutions)
      : replacements(replacements), substitutions(substitutions) {}

  void Execute() override;

 private:
  Symbols::IReelsReplacementModel& replacements;
  Symbols::ISubstitutionModel& substitutions;
};

// Takes the set by name, so it also reaches a title's additional sets, which have no value in
// ReelAnimationConfig.
class SetReelAnimationConfigStringTask : public Sequences::AbstractTask {
 public:
  SetReelAnimationConfigStringTask(std::string setName, IReelsAnimationChanger& changer)
      : setName(std::move(setName)), changer(changer) {}

  void Execute() override;

 private:
  std::string setName;
  IReelsAnimationChanger& changer;
};

// For the standard sets. The enum value is turned into its name once, at construction, and then
// takes the same path as any other name.
class SetReelAnimationConfigTask final : public SetReelAnimationConfigStringTask {
 public:
  SetReelAnimationConfigTask(ReelAnimationConfig set, IReelsAnimationChanger& changer)
      : SetReelAnimationConfigStringTask(Core::EnumName(set), changer) {}
};

}  // namespace Qor::Slots::Reels::Tasks
