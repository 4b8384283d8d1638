#pragma once

#include <vector>

#include "core/delegate.h"
#include "slots/animation/ticker.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/game_integration/pause.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"
#include "slots/win_presentation/count_up_model.h"

namespace Qor::Slots::WinPresentation::Features::WinCountUp {

using CountUp::IWinCountUpModel;

CORE_ENUM(WinCountUpAbortAudio, WinCountUpAbort);
CORE_ENUM(FreeSpinsWinCountUpAbortAudio, FreeSpinsWinCountUpAbort);
CORE_DELEGATE(TriggerWinCountUp, Core::Action<> completed);
CORE_DELEGATE(CancelWinCountUp);

class WinCountUpModel final : public Core::Object, public IWinCountUpModel {
 public:
  std::int64_t CurrentCountUpWinAmount() const override { return current; }
  void SetCurrentCountUpWinAmount(std::int64_t amount) override {
    current = amount;
    CurrentCountUpWinAmountUpdated.Raise();
  }
  void Complete() override { CountUpComplete.Raise(); }

 private:
  std::int64_t current = 0;
};

// The sound and the length of the count-up, for wins from `WinRangeStart` on.
struct WinCountUpRangeSoundVO {
  static void Describe(Core::TypeTable<WinCountUpRangeSoundVO>& type);

  float WinRangeStart = 0;
  Audio::AudioClip AudioClip;
  float CountUpTime = 0;
  bool IsLoop = false;
};

// The last range that the win reaches; null when there is none or it has no clip.
const WinCountUpRangeSoundVO* FindRangeWithSound(const std::vector<WinCountUpRangeSoundVO>& ranges,
                                                 float win);

struct WinCountUpSettings {
  static void Describe(Core::TypeTable<WinCountUpSettings>& type);

  float winCountUpTimeInSeconds = 5;
  // How long before the end the target is reached.
  float winCountUpTimeOffset = 0.2f;
  // Whether the abort sound also marks a natural end.
  bool baseGameAutomaticAbortSound = false;
  bool freeSpinsAutomaticAbortSound = false;
  std::vector<WinCountUpRangeSoundVO> winCountUpRangeSounds;
  std::vector<WinCountUpRangeSoundVO> freeSpinsWinCountUpRangeSounds;
};

// Rolls the model's amount from zero up to the win.
class WinCountUpController final : public Core::Object {
 public:
  WinCountUpController(WinCountUpSettings settings, IWinCountUpModel& model, IWinDataProvider& wins,
                       ISpinDataProvider& spinData, Animation::ITicker& ticker, Audio::IAudioClipModel& clips,
                       Audio::IAudioSources& sources, GameIntegration::Model::IGamePauseModel* pause)
      : settings(settings),
        model(model),
        wins(wins),
        spinData(spinData),
        ticker(ticker),
        clips(clips),
        sources(sources) {
    if (pause != nullptr) pause->GamePaused.Add(this, &WinCountUpController::ShowTarget);
  }

  void ExecuteWinCountUp(Core::Action<> onCompleted);
  void Execute(std::int64_t targetValue);
  void Abort();

 private:
  void StartSound();
  void OnTick(float seconds);
  // A popup of the host stands the game still: the win that it covers shows whole, and the roll ends when it
  // would have once the popup has gone.
  void ShowTarget();
  void CompleteCountUp();
  void ReportCompletion();
  void PlayAbortSound();

  WinCountUpSettings settings;
  IWinCountUpModel& model;
  IWinDataProvider& wins;
  ISpinDataProvider& spinData;
  Animation::ITicker& ticker;
  Audio::IAudioClipModel& clips;
  Audio::IAudioSources& sources;
  Audio::IAudioSource& audioSource = sources.GetIndependentAudioSource();
  // A range's length stays in force until another range is chosen.
  double totalTimeInSeconds = settings.winCountUpTimeInSeconds;
  double elapsedTime = 0;
  std::int64_t target = 0;
  Core::Event<> completed;
};

class ClearTotalWinTask final : public Sequences::AbstractTask {
 public:
  explicit ClearTotalWinTask(IWinCountUpModel& model) : model(model) {}

  void Execute() override {
    model.SetCurrentCountUpWinAmount(0);
    Complete();
  }

 private:
  IWinCountUpModel& model;
};

class ShowWinWithoutCountupTask final : public Sequences::AbstractTask {
 public:
  ShowWinWithoutCountupTask(IWinCountUpModel& model, IWinDataProvider& wins) : model(model), wins(wins) {}

  void Execute() override {
    model.SetCurrentCountUpWinAmount(wins.TotalWin());
    Complete();
  }

 private:
  IWinCountUpModel& model;
  IWinDataProvider& wins;
};

}  // namespace Qor::Slots::WinPresentation::Features::WinCountUp
