/*
 * Wraps presentation features as tasks that a sequence can run. The event tasks first arrange to
 * complete on the feature's own event and then start the feature, so the sequence waits until it
 * reports its end. The other two do their work inside Execute and complete at once.
 */
#pragma once

#include "slots/audio/tasks.h"
#include "slots/big_win/celebration.h"
#include "slots/free_spins/presenters.h"
#include "slots/sequences/event_task.h"
#include "slots/win_presentation/components.h"
#include "slots/win_presentation/five_of_a_kind.h"

namespace Qor::Slots::WinPresentation::System::Tasks {

class ShowFiveOfAKindTask final : public Sequences::EventTask {
 public:
  explicit ShowFiveOfAKindTask(Features::FiveOAK::IFiveOakPresentationModel& model) : model(model) {}

 private:
  void Wait() override {
    // Listen first: the model may raise the event inside the request, and the task would then miss
    // its end.
    CompleteOn(model.AnimationCompleted);
    model.RequestFiveOfAKind();
  }

  Features::FiveOAK::IFiveOakPresentationModel& model;
};

class ShowBigWinTask final : public Sequences::EventTask {
 public:
  ShowBigWinTask(Features::BigWin::IBigWinBridge& bridge, IWinDataProvider& wins)
      : bridge(bridge), wins(wins) {}

 private:
  void Wait() override {
    // Without a big win the bridge is not started, so its event would not come to end the task.
    if (!wins.HasBigWin()) return Complete();
    CompleteOn(bridge.BigWinCompleted);
    bridge.Start();
  }

  Features::BigWin::IBigWinBridge& bridge;
  IWinDataProvider& wins;
};

// Popup is a type with a Completed event and a Show method.
template <class Popup>
class ShowFreespinsPopupTask final : public Sequences::EventTask {
 public:
  explicit ShowFreespinsPopupTask(Popup& popup) : popup(popup) {}

 private:
  void Wait() override {
    CompleteOn(popup.Completed);
    popup.Show();
  }

  Popup& popup;
};

using ShowFreespinsAwardedTask = ShowFreespinsPopupTask<GameFeatures::Freespins::IFreeSpinsAwardedExecutor>;
using ShowFreespinsRewardTask = ShowFreespinsPopupTask<GameFeatures::Freespins::IFreeSpinsRewardExecutor>;

class ShowFreespinsTotalWinInNormalWinTask final : public Sequences::AbstractTask {
 public:
  ShowFreespinsTotalWinInNormalWinTask(Features::CountUp::IWinCountUpModel& model, IFreeSpinsModel& freeSpins)
      : model(model), freeSpins(freeSpins) {}

  void Execute() override {
    // With no running total the count-up amount keeps its former value.
    if (const auto total = Features::FindRunningTotalWin(freeSpins)) model.SetCurrentCountUpWinAmount(*total);
    Complete();
  }

 private:
  Features::CountUp::IWinCountUpModel& model;
  IFreeSpinsModel& freeSpins;
};

// Starts the music and completes without waiting, as looping music has no end.
class PlayBGMTask final : public Sequences::AbstractTask {
 public:
  PlayBGMTask(Audio::Tasks::AudioClipProvider clipProvider, Audio::IAudioSources& sources)
      : clipProvider(clipProvider), sources(sources) {}

  void Execute() override {
    sources.Music().SetLoop(true);
    // The provider is asked on each run, so the clip can differ between runs.
    sources.Music().SetClip(clipProvider());
    sources.Music().Play();
    Complete();
  }

 private:
  Audio::Tasks::AudioClipProvider clipProvider;
  Audio::IAudioSources& sources;
};

}  // namespace Qor::Slots::WinPresentation::System::Tasks
