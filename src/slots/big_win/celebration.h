/*
 * Counts a big win up through its configured tiers, plays the sounds that go with it and tells
 * those who wait when it is over. A flow enters through IBigWinBridge. BigWinPresentationModel
 * reads the tiers from IBigWinConfigModel, holds the running tween and the tier indices, and works
 * with IBigWinSoundDriver for the audio. The same class faces the views as
 * IBigWinPresentationModel: they follow its events and report the end of their animation through
 * its Notify methods.
 */
#pragma once

#include <optional>

#include "core/delegate.h"
#include "engine/scene/context.h"
#include "host/game_events.h"
#include "slots/animation/count_up_tween.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/bets/bet_model.h"
#include "slots/big_win/models.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/time/timers.h"
#include "slots/utils/scene_installer.h"

namespace Qor::Slots::WinPresentation::Features::BigWin {

CORE_ENUM(BigWinSounds, BIG_WIN_TRANSITION, BIG_WIN_END, BIG_WIN_COIN_SHOWER, BIG_WIN_FG_COIN_SHOWER);
// Carries the same kind of callback as IBigWinBridge::StartForDelegate, so whoever asks for a
// celebration can continue after it.
CORE_DELEGATE(StartBigWin, Core::Action<> completeCallback);
CORE_DELEGATE(AbortBigWin);
CORE_DELEGATE(WaitForBigWinTapToSkip, Core::Action<> completeCallback);
CORE_DELEGATE(WaitForBigWinCountupComplete, Core::Action<> completeCallback);

struct BigWinVO {
  static void Describe(Core::TypeTable<BigWinVO>& type);

  bool StartFromAcummulatedWinInFreespins = false;
  // BigWinConfigModel hands this list out as stored, without sorting, so the ascending order that
  // IBigWinConfigModel states must already be in the data.
  std::vector<BigWinTierVO> BigWinTiers;
  // Zero-based: with the default, analytics report a big win from BigWinTiers[2] and a huge win
  // from BigWinTiers[3]. An index past the end of the list counts there as a tier not reached.
  std::int32_t BigWinTierIndex = 2;
};

struct BigWinInstallerConfigVO {
  static void Describe(Core::TypeTable<BigWinInstallerConfigVO>& type);

  // Keeps the first tier's music through the later ones.
  bool shouldNotRestartOnTier = false;
  Audio::AudioClipMap bigWinSounds;
  Audio::RandomAudioClipProvider voiceOverSounds;
  BigWinVO bigWinVO;
  std::vector<BigWinSmallTierSoundsVO> smallerTiersSounds;
};

// Answers from its own copy of the installer's config. The vectors are returned by reference into
// that copy, so a caller must not keep them longer than the model lives.
class BigWinConfigModel final : public Core::Object, public IBigWinConfigModel {
 public:
  explicit BigWinConfigModel(BigWinInstallerConfigVO config) : config(config) {}

  const std::vector<BigWinSmallTierSoundsVO>& SmallerTierSounds() const override {
    return config.smallerTiersSounds;
  }
  const std::vector<BigWinTierVO>& BigWinTiers() const override { return config.bigWinVO.BigWinTiers; }
  bool ShouldNotRestartOnTier() const override { return config.shouldNotRestartOnTier; }
  bool StartFromAccumulatedWinInFreespins() const override {
    return config.bigWinVO.StartFromAcummulatedWinInFreespins;
  }
  std::int32_t BigWinTierIndex() const override { return config.bigWinVO.BigWinTierIndex; }

 private:
  BigWinInstallerConfigVO config;
};

class IBigWinSoundDriver {
 public:
  virtual ~IBigWinSoundDriver() = default;

  // Mutes the game's music until a finale.
  virtual void PlayTier(const Audio::AudioClip& clip, bool playTransition, bool shouldNotRestartOnTier) = 0;
  virtual void PlayFinale() = 0;
  virtual void PlayCoinShowerSound() = 0;
  virtual void PlayFGCoinShowerSound() = 0;
  virtual void PlaySmallTierCountupSound(const Audio::AudioClip& clip) = 0;
  virtual void PlaySmallTierFinale(const Audio::AudioClip& clip) = 0;
};

// Asks for a separate source per kind of sound, so a coin shower can loop on one while a small
// tier's count-up clip plays on another.
class BigWinSoundDriver final : public Core::Object, public IBigWinSoundDriver {
 public:
  BigWinSoundDriver(Audio::IAudioSources& sources, Audio::IAudioClipModel& clips)
      : sources(sources), clips(clips) {}

  void PlayTier(const Audio::AudioClip& clip, bool playTransition, bool shouldNotRestartOnTier) override;
  void PlayFinale() override;
  // Loops on the same source as PlayFGCoinShowerSound, so the two differ only in the clip they
  // look up. Small tiers use PlayOneShot instead, which does not repeat.
  void PlayCoinShowerSound() override {
    coinShower.PlayLoop(clips.GetAudioClip(BigWinSounds::BIG_WIN_COIN_SHOWER));
  }
  void PlayFGCoinShowerSound() override {
    coinShower.PlayLoop(clips.GetAudioClip(BigWinSounds::BIG_WIN_FG_COIN_SHOWER));
  }
  void PlaySmallTierCountupSound(const Audio::AudioClip& clip) override { smallerTiers.PlayOneShot(clip); }
  void PlaySmallTierFinale(const Audio::AudioClip& clip) override;

 private:
  void StopLoop();

  Audio::IAudioSources& sources;
  Audio::IAudioClipModel& clips;
  // This and the next two members are initialised from sources, and members are initialised in the
  // order of their declaration. Moving them above sources would use a reference that is not bound
  // yet.
  Audio::IAudioSource& loop = sources.GetIndependentAudioSource();
  Audio::IAudioSource& coinShower = sources.GetIndependentAudioSource();
  Audio::IAudioSource& smallerTiers = sources.GetIndependentAudioSource();
  bool isLoopPlaying = false;
};

// How a flow starts the celebration.
class IBigWinBridge {
 public:
  virtual ~IBigWinBridge() = default;
  virtual void Start() = 0;
  virtual void StartForDelegate(Core::Action<> completeCallback) = 0;

  // Serves those who begin with Start, which takes no callback, or who did not begin the
  // celebration themselves.
  Core::Event<> BigWinCompleted;
};

// Counts through the big-win tiers, one after another.
class BigWinPresentationModel final : public Core::Object,
                                      public IBigWinPresentationModel,
                                      public IBigWinBridge,
                                      public Core::ITickable {
 public:
  // Keeps references only, so each collaborator must outlive the model. Nothing is counted or
  // played until a start call.
  BigWinPresentationModel(QorTime::ITime& time, IBigWinConfigModel& config, IWinDataProvider& wins,
                          IFreeSpinsModel& freeSpins, IBigWinSoundDriver& sounds,
                          const Modules::Games::PublishBigWinAwardedEvent& publishAwarded,
                          const Modules::Games::PublishBigWinSkippedEvent& publishSkipped, IBetModel& bets)
      : time(time),
        config(config),
        wins(wins),
        freeSpins(freeSpins),
        sounds(sounds),
        publishAwarded(publishAwarded),
        publishSkipped(publishSkipped),
        bets(bets) {}

  void Start() override;
  void StartForDelegate(Core::Action<> completeCallback) override;
  void Tick() override;

  void NotifyAnimationCompleted() override;
  void NotifySkipAnimationCompleted() override;
  // BigWinView answers by dropping its touch recogniser. The model itself stores nothing about the
  // request.
  void RequestDisableSkip() override { DisableSkipRequested.Raise(); }
  void RequestEnableSkip() override;
  void Skip() override;
  // Adds to the waiters instead of replacing them, so several callers can wait for the same
  // moment.
  void WaitForTapToSkip(Core::Action<> completeCallback) override { skipWaiters.Add(completeCallback); }
  void WaitForBigWinCountUpComplete(Core::Action<> completeCallback) override {
    countWaiters.Add(completeCallback);
  }
  // The last call wins. BigWinView::Init makes one with its own field, so that setting replaces
  // the default of false below.
  void SetSkipMode(bool force) override { forceSkipMode = force; }
  void DispatchCountupCompleted();

 private:
  int FindReachedTier() const;
  // Null when the reached tier has the full set of sounds.
  const BigWinSmallTierSoundsVO* SmallTierSounds() const;
  void PlayOpening();
  void PlayFinale();
  void BeginTier();
  void Advance(float seconds);
  void ShowValue(std::int64_t value);

  QorTime::ITime& time;
  IBigWinConfigModel& config;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  IBigWinSoundDriver& sounds;
  const Modules::Games::PublishBigWinAwardedEvent& publishAwarded;
  const Modules::Games::PublishBigWinSkippedEvent& publishSkipped;
  IBetModel& bets;
  // Present while the counter runs.
  std::optional<Animation::CountUpTween> countUp;
  // Both indices refer to the ascending tier list. Their distance matters for the timing, because
  // a tier's seconds are listed by how many tiers higher the win reaches: at tier 1 with a win
  // that reaches tier 3, that is 2.
  int currentTierIndex = 0;
  int reachedTierIndex = 0;
  std::int64_t bet = 0;
  std::int64_t freespinsAcummulatedWins = 0;
  bool forceSkipMode = false;
  // Kept as three events because the waits end at different moments: the end of the celebration,
  // the point where skipping becomes possible, and the end of the count.
  Core::Event<> completionWaiters;
  Core::Event<> skipWaiters;
  Core::Event<> countWaiters;
};

class BigWinNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  // Inside the initialiser the name means the parameter, not the member, so the caller's copy is
  // moved into place without copying the vectors again.
  explicit BigWinNormalInstaller(BigWinInstallerConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  BigWinInstallerConfigVO config;
};

// The same from a scene.
class BigWinInstaller final : public SceneInstaller<BigWinNormalInstaller, BigWinInstallerConfigVO> {
 public:
  // Naming the config as a base makes its described fields part of the component itself, so a
  // scene sets them there.
  static void Describe(Core::TypeTable<BigWinInstaller>& type) {
    type.Base<Engine::InstallerComponent>().Base<BigWinInstallerConfigVO>();
  }
};

}  // namespace Qor::Slots::WinPresentation::Features::BigWin
