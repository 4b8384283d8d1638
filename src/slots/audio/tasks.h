#pragma once

#include <string>
#include <utility>

#include "core/numbers.h"
#include "engine/animation/curve.h"
#include "plinth/between/tween.h"
#include "slots/animation/ticker.h"
#include "slots/attention/config.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/tile_audio.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/scatter_bucks/scatter_bucks_model.h"
#include "slots/sequences/task.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Audio::Tasks {

// Completes when the fade ends. Without a curve it fades at an even pace.
class FadeBackgroundMusicTask final : public Sequences::AbstractTask {
 public:
  FadeBackgroundMusicTask(float seconds, float targetVolume, Engine::Curve fadeCurve, IAudioSources& sources,
                          Animation::ITicker& ticker);

  // Throws while the last fade is still running.
  void Execute() override;

 private:
  void OnFaded();

  float seconds;
  float targetVolume;
  Engine::Curve fadeCurve;
  IAudioSource& music;
  Animation::ITicker& ticker;
  Core::Own<Between::Runtime::FloatTween> fade;
};

// Muted music plays on unheard.
template <bool Mute>
class MuteBackgroundMusicTask final : public Sequences::AbstractTask {
 public:
  explicit MuteBackgroundMusicTask(IAudioSources& sources) : sources(sources) {}

  void Execute() override {
    sources.Music().SetMute(Mute);
    Complete();
  }

 private:
  IAudioSources& sources;
};

using PauseBackgroundMusicTask = MuteBackgroundMusicTask<true>;
using ResumeBackgroundMusicTask = MuteBackgroundMusicTask<false>;

// Plays the win sound of the first line's symbol, or with `maxWin` of the best line's. The priority symbol
// takes its place when it is on that line.
class PlayAllWinLineSfxTask final : public Sequences::AbstractTask {
 public:
  PlayAllWinLineSfxTask(std::string prioritySymbolId, bool skipable, bool scatterBucks, bool maxWin,
                        IWinDataProvider& wins, IAudioSources& sources, ITileAudioProvider& symbolSounds,
                        IVisibleStoppedTilesModel& tiles, WinSequence::IWinSequenceModel& winSequence,
                        IScatterBucksModel* scatterBucksModel);

  void Execute() override;

 private:
  const WinLineVO* ChooseLine() const;
  std::string ChooseSymbol() const;
  std::string SymbolOf(const WinLineVO& line) const;

  std::string prioritySymbolId;
  bool maxWin;
  IWinDataProvider& wins;
  IAudioSource& source;
  ITileAudioProvider& symbolSounds;
  IVisibleStoppedTilesModel& tiles;
  // Null unless they count.
  IScatterBucksModel* scatterBucksModel;
};

template <auto Operation>
class AudioClipLoopTask final : public Sequences::AbstractTask {
 public:
  AudioClipLoopTask(std::string audioId, IAnimationDrivenAudioPlayerController& controller)
      : audioId(std::move(audioId)), controller(controller) {}

  void Execute() override {
    (controller.*Operation)(audioId);
    Complete();
  }

 private:
  std::string audioId;
  IAnimationDrivenAudioPlayerController& controller;
};

using PlayAudioClipLoopTask =
    AudioClipLoopTask<&IAnimationDrivenAudioPlayerController::PlayIndependentAudioClipLoop>;
using StopAudioClipLoopTask =
    AudioClipLoopTask<&IAnimationDrivenAudioPlayerController::StopIndependentAudioClipLoop>;

// Of several sounds with its id it plays the last, where the controller plays the first.
class PlayAnimationDrivenAudioTask final : public Sequences::AbstractTask {
 public:
  PlayAnimationDrivenAudioTask(const std::string& audioId, AnimationDrivenAudioConfiguration& configuration,
                               IAudioSources& sources);

  void Execute() override;

 private:
  AnimationDrivenAudioVO audio;
  IAudioSources& sources;
};

struct AudioClipProvider : Core::Callback<AudioClip()> {
  using Callback::Callback;
};

// The clip is chosen each time the task runs.
class PlayAudioClipTask final : public Sequences::AbstractTask {
 public:
  PlayAudioClipTask(AudioClipProvider clipProvider, IAudioSources& sources)
      : clipProvider(std::move(clipProvider)), sources(sources) {}

  void Execute() override {
    sources.SoundEffects().PlayOneShot(clipProvider());
    Complete();
  }

 private:
  AudioClipProvider clipProvider;
  IAudioSources& sources;
};

// Draws a member of the enumeration with DrawSoundIndex.
template <SoundEnum T>
class PlayRandomSoundTask final : public Sequences::AbstractTask {
 public:
  PlayRandomSoundTask(IAudioClipModel& clips, IAudioSources& sources) : clips(clips), sources(sources) {}

  void Execute() override {
    const auto& members = Core::TypeOf<T>().enumerators;
    const std::string soundId(Core::At(members, DrawSoundIndex(Core::Count(members))).name);
    sources.SoundEffects().PlayOneShot(clips.GetAudioClip(soundId));
    Complete();
  }

 private:
  IAudioClipModel& clips;
  IAudioSources& sources;
};

// A line pays the symbol that starts free games.
class HasScatterWinLineCondition final : public Sequences::AbstractCondition {
 public:
  HasScatterWinLineCondition(IWinDataProvider& wins, const AttentionConfigVO& attention)
      : wins(wins), freeGameSymbolID(attention.freeGameSymbolID) {}

  bool isMet() override;

 private:
  IWinDataProvider& wins;
  std::string freeGameSymbolID;
};

}  // namespace Qor::Slots::Audio::Tasks
