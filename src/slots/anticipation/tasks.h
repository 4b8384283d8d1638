#pragma once

#include <initializer_list>

#include "host/timers.h"
#include "slots/anticipation/views.h"
#include "slots/autoplay/fastplay.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/event_task.h"

// A task that names a reel which the game does not have logs that and completes.
namespace Qor::Slots::GameFeatures::Anticipation {

CORE_ENUM(ReelEvent, SLOW_DOWN, BOUNCE_BACK, STOP);
CORE_ENUM(AnticipationReelTriggerMode, SLOW_DOWN, REEL_STOP);

// Throws std::out_of_range for a number that names no mode.
Core::Event<int>& EventOf(IReelSpinEventDispatcher& reel, ReelEvent mode);
// Logs the first of these reels that is not registered.
bool CheckReelsExist(const IReelsGridStateModel& gridState, std::initializer_list<int> reelIndexes);

class HideAnticipationTask final : public Sequences::AbstractTask {
 public:
  explicit HideAnticipationTask(IAnticipationPresentationModel& presentation) : presentation(presentation) {}

  void Execute() override {
    presentation.Hide();
    Complete();
  }

 private:
  IAnticipationPresentationModel& presentation;
};

// Completes when the reel before the given one has stopped.
class WaitForReelToStopTask : public Sequences::EventTask {
 public:
  WaitForReelToStopTask(int reelIndex, IReelsGridStateModel& gridState)
      : reelIndex(reelIndex), gridState(gridState) {}

 protected:
  virtual void OnPreviousReelStopped() { Complete(); }

  int reelIndex;
  IReelsGridStateModel& gridState;

 private:
  void Wait() override;
};

// Has the scene's effect shown over the reel when the one before it has stopped.
class ScheduleShowAnticipationTask final : public WaitForReelToStopTask {
 public:
  ScheduleShowAnticipationTask(int reelToShowAttentionOn, IAnticipationPresentationModel& presentation,
                               IReelsGridStateModel& gridState)
      : WaitForReelToStopTask(reelToShowAttentionOn, gridState), presentation(presentation) {}

 private:
  void OnPreviousReelStopped() override;

  IAnticipationPresentationModel& presentation;
};

class SetAnticipationSpinConfigTask final : public Sequences::AbstractTask {
 public:
  explicit SetAnticipationSpinConfigTask(IReelsAnimationChanger& changer) : changer(changer) {}

  void Execute() override {
    changer.ChangeAnimationConfig(ReelAnimationConfig::ANTICIPATION);
    Complete();
  }

 private:
  IReelsAnimationChanger& changer;
};

class SetStandardAnimationConfigTask final : public Sequences::AbstractTask {
 public:
  SetStandardAnimationConfigTask(IReelsAnimationChanger& changer, IFastplayModel& fastplay)
      : changer(changer), fastplay(fastplay) {}

  void Execute() override {
    changer.ChangeAnimationConfig(fastplay.IsEnabled() ? ReelAnimationConfig::FAST_PLAY
                                                       : ReelAnimationConfig::REGULAR);
    Complete();
  }

 private:
  IReelsAnimationChanger& changer;
  IFastplayModel& fastplay;
};

// Shows an effect of its own over a reel, from a moment of the trigger reel to a moment of that reel. It
// shows nothing after a quick stop, or when the second moment comes first.
class ShowAnticipationTask : public Sequences::EventTask {
 public:
  ShowAnticipationTask(int triggerReel, ReelEvent triggerMode, int anticipationReel,
                       ReelEvent anticipationMode, Core::Container& instantiator);

  void Complete() override;

 protected:
  void Wait() override;

  // It has no clip, unless a derived task gives it one.
  Audio::IAudioSource& audioSource;

 private:
  void OnTrigger();
  void OnEnd();
  Engine::Vec2 ReelCenter() const { return tilesGrid.GetReelCenterPointWorldPosition(anticipationReel); }

  int triggerReel;
  ReelEvent triggerMode;
  int anticipationReel;
  ReelEvent anticipationMode;
  Core::Container& instantiator;
  ISpinScheduler& scheduler;
  ITilesGridInfoModel& tilesGrid;
  IReelsGridStateModel& gridState;
  const AnticipationConfigVO& config;
  Core::Ref<AnticipationOnReelView> view;
  Core::Handle triggerStep;
  Core::Handle endStep;
};

// The same with the anticipation sound, until the reel stops. It gives up ten seconds after it was executed.
class ShowAnticipationOnReelTask final : public ShowAnticipationTask {
 public:
  ShowAnticipationOnReelTask(int anticipationReelIndex, int triggerReelIndex,
                             AnticipationReelTriggerMode triggerMode,
                             Common::Utils::TimeScheduler& timeScheduler, Audio::IAudioClipModel& clips,
                             Core::Container& instantiator);

 private:
  void Wait() override;

  Common::Utils::TimeScheduler& timeScheduler;
  Audio::IAudioClipModel& clips;
};

}  // namespace Qor::Slots::GameFeatures::Anticipation
