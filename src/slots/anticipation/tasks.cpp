/*
 * Runs anticipation effects as tasks that wait for reel events. Wait checks the reels and
 * subscribes, and the handlers lead to Complete. The show task creates its view at the trigger
 * event and asks it to end at the end event, and the view's callback then completes the task. The
 * on-reel variant sets a sound and a time limit before it takes the same path.
 */
#include "slots/anticipation/tasks.h"

#include <stdexcept>

#include "slots/logging/log.h"

namespace Qor::Slots::GameFeatures::Anticipation {
namespace {

constexpr double kAnticipationTimeoutSeconds = 10;

}  // namespace

Core::Event<int>& EventOf(IReelSpinEventDispatcher& reel, ReelEvent mode) {
  switch (mode) {
    case ReelEvent::SLOW_DOWN:
      return reel.SlowDownStarted;
    case ReelEvent::BOUNCE_BACK:
      return reel.BounceBackStarted;
    case ReelEvent::STOP:
      return reel.SpinCompleted;
  }
  throw std::out_of_range(Core::Format("The argument \"mode\" is out of range: {0}", static_cast<int>(mode)));
}

// The lookup is made only to see whether it throws. Callers run this first so that their own
// GetReelSpinEvents calls do not throw out of the task.
bool CheckReelsExist(const IReelsGridStateModel& gridState, std::initializer_list<int> reelIndexes) {
  for (const int reel : reelIndexes) {
    try {
      gridState.GetReelSpinEvents(reel);
    } catch (const std::exception& error) {
      Log::ERROR("There is no reel {0} to listen to: {1}", reel, error.what());
      return false;
    }
  }
  return true;
}

void WaitForReelToStopTask::Wait() {
  // For reelIndex 3 this listens to reel 2. Only that reel is checked here, not reel 3 itself.
  if (!CheckReelsExist(gridState, {reelIndex - 1})) return Complete();
  gridState.GetReelSpinEvents(reelIndex - 1).SpinCompleted.Add(&run, [this] { OnPreviousReelStopped(); });
}

void ScheduleShowAnticipationTask::OnPreviousReelStopped() {
  // Wait checked only the reel before this one, so the reel itself is checked now. The task
  // completes either way.
  if (CheckReelsExist(gridState, {reelIndex})) presentation.ShowOnReel(reelIndex);
  Complete();
}

ShowAnticipationTask::ShowAnticipationTask(int triggerReel, ReelEvent triggerMode, int anticipationReel,
                                           ReelEvent anticipationMode, Core::Container& instantiator)
    : audioSource(instantiator.Resolve<Audio::IAudioSources>().GetIndependentAudioSource()),
      triggerReel(triggerReel),
      triggerMode(triggerMode),
      anticipationReel(anticipationReel),
      anticipationMode(anticipationMode),
      instantiator(instantiator),
      scheduler(instantiator.Resolve<ISpinScheduler>()),
      tilesGrid(instantiator.Resolve<ITilesGridInfoModel>()),
      gridState(instantiator.Resolve<IReelsGridStateModel>()),
      config(instantiator.Resolve<AnticipationConfigVO>()) {}

void ShowAnticipationTask::Wait() {
  if (scheduler.IsQuickStopRequested() || !CheckReelsExist(gridState, {triggerReel, anticipationReel}))
    return Complete();
  triggerStep =
      EventOf(gridState.GetReelSpinEvents(triggerReel), triggerMode).Add(&run, [this] { OnTrigger(); });
  endStep =
      EventOf(gridState.GetReelSpinEvents(anticipationReel), anticipationMode).Add(&run, [this] { OnEnd(); });
}

void ShowAnticipationTask::OnTrigger() {
  if (view || scheduler.IsQuickStopRequested()) return Complete();
  // The effect is created once, so later events of the trigger reel are of no interest.
  triggerStep.Cancel();
  view = config.anticipationPrefab->Instantiate(nullptr, &instantiator).Require<AnticipationOnReelView>();
  if (Engine::Animator* animator = view->Animator()) animator->SetInt("AnticipationReel", anticipationReel);
  view->RequestStart(ReelCenter(), audioSource);
}

void ShowAnticipationTask::OnEnd() {
  endStep.Cancel();
  // The end event came before the trigger, so there is no effect to play out.
  if (!view) return Complete();
  // The task stays open until the view reports that its effect is over. Skip plays the fast
  // variant and Stop the outro.
  const Core::Action<> complete{&run, [this] { Complete(); }};
  if (scheduler.IsQuickStopRequested()) {
    view->Skip(ReelCenter(), complete);
  } else {
    view->Stop(complete);
  }
}

// This can also run while the effect is still playing, for example on the timeout, so it removes
// the view and stops the sound itself before the base class completes the task.
void ShowAnticipationTask::Complete() {
  if (view) view->GetNode().Destroy();
  view.Reset();
  audioSource.Stop();
  EventTask::Complete();
}

ShowAnticipationOnReelTask::ShowAnticipationOnReelTask(int anticipationReelIndex, int triggerReelIndex,
                                                       AnticipationReelTriggerMode triggerMode,
                                                       Common::Utils::TimeScheduler& timeScheduler,
                                                       Audio::IAudioClipModel& clips,
                                                       Core::Container& instantiator)
    : ShowAnticipationTask(
          triggerReelIndex,
          triggerMode == AnticipationReelTriggerMode::SLOW_DOWN ? ReelEvent::SLOW_DOWN : ReelEvent::STOP,
          anticipationReelIndex, ReelEvent::STOP, instantiator),
      timeScheduler(timeScheduler),
      clips(clips) {}

void ShowAnticipationOnReelTask::Wait() {
  // The time runs from here and not from the trigger: if the trigger reel slows down after 7
  // seconds, 3 are left for the effect.
  timeScheduler.StartTimer(Core::TimeSpan::FromSeconds(kAnticipationTimeoutSeconds),
                           {&run, [this] { Complete(); }});
  // The clip must be set before the events are awaited, because OnTrigger has the view play this
  // source.
  audioSource.SetClip(clips.GetAudioClip(AnticipationSFX::AnticipationLoop));
  ShowAnticipationTask::Wait();
}

}  // namespace Qor::Slots::GameFeatures::Anticipation
