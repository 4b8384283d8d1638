#pragma once

#include <deque>
#include <map>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/input/gestures.h"
#include "engine/render/label.h"
#include "slots/animation/count_up_tween.h"
#include "slots/animation/state_events.h"
#include "slots/animation/ticker.h"
#include "slots/audio/audio_sources.h"
#include "slots/game_integration/pause.h"
#include "slots/win_presentation/components.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::WinTiersSystem {

class WinTiersView;

// On the idle state of each step.
class WinTiersIdleMechanimEvent final : public MechanimAnimationEvent {};
// On the state after an outro.
class WinTiersEndMechanimEvent final : public MechanimAnimationEvent {};
// On the states from which a touch may skip.
class WinTiersTouchScreenAnywhereToSkipMechanimEvent final : public MechanimAnimationEvent {};

// Times the steps of a tier itself; its view's animator only plays what it selects.
class WinTiersPresentation : public Core::Object, public IWinTiersPresentation {
 public:
  WinTiersPresentation(WinTiersModel& model, WinSequence::IWinSequenceModel& winSequence,
                       Animation::ITicker& ticker,
                       const Modules::Games::PublishBigWinAwardedEvent& publishAwarded,
                       const Modules::Games::PublishBigWinSkippedEvent& publishSkipped, IBetModel& bets,
                       ISpinDataProvider& spinData, Audio::IAudioClipModel& clips,
                       const WinPresentation::Features::WinComponentsConfigVO& components,
                       GameIntegration::Model::IGamePauseModel* pause)
      : model(model),
        winSequence(winSequence),
        ticker(ticker),
        publishAwarded(publishAwarded),
        publishSkipped(publishSkipped),
        bets(bets),
        spinData(spinData),
        clips(clips),
        components(components) {
    if (pause != nullptr) pause->GamePaused.Add(this, &WinTiersPresentation::FinishCountUp);
  }

  // The value of "TierIndex" that shows each tier; 0 shows none.
  static inline const std::map<WinTiers, int> WinTiersToAnimationTriggerIndex{
      {WinTiers::SmallWin1, 1},  {WinTiers::SmallWin2, 2},  {WinTiers::MediumWin1, 3},
      {WinTiers::MediumWin2, 4}, {WinTiers::BigWin, 5},     {WinTiers::HugeWin, 6},
      {WinTiers::MegaWin, 7},    {WinTiers::UltimateWin, 8}};

  bool IsShowingWin() const override { return showingWin; }
  void ShowWin(WinTiers tier, std::int64_t startingWinAmount, std::int64_t totalWinAmount,
               float outroTimeDelay, Core::Action<> onCompleteCallback) override;
  void Skip(WinSequence::Skip::SkipWinSequenceBehaviour behaviour) override;

  void SetView(WinTiersView& tiersView);
  void OnIdleEntered();
  void OnEnded();
  bool CanSkipByTouch() const { return !steps.empty() && steps.front().Skippable; }
  void OnTouched() {
    winSequence.RequestSkipWinSequence(WinSequence::Skip::SkipWinSequenceBehaviour::WaitForAnimation);
  }

 private:
  void StartCountUp(std::int64_t start, float seconds);
  void StopCountUp();
  // A popup of the host stands the game still: the win that it covers shows whole, and the steps of the tier
  // go on once it has gone.
  void FinishCountUp();
  void PlayCountUpSound();
  void TransitionToNextStep();
  void TickIdle(float seconds);
  void TickOutro(float seconds);
  void PlayTerminator();

  WinTiersModel& model;
  WinSequence::IWinSequenceModel& winSequence;
  Animation::ITicker& ticker;
  const Modules::Games::PublishBigWinAwardedEvent& publishAwarded;
  const Modules::Games::PublishBigWinSkippedEvent& publishSkipped;
  IBetModel& bets;
  ISpinDataProvider& spinData;
  Audio::IAudioClipModel& clips;
  const WinPresentation::Features::WinComponentsConfigVO& components;
  Core::Ref<WinTiersView> view;
  std::deque<WinTiersFlowStep> steps;
  std::optional<WinTiers> currentStepTier;
  std::optional<Animation::CountUpTween> countUp;
  std::int64_t total = 0;
  float outroDelay = 0;
  float elapsedInIdle = 0;
  float elapsedAfterCountUp = 0;
  double stepStartedAt = 0;
  bool showingWin = false;
  bool abortSoundDue = true;
  Core::Action<> onComplete;
  Core::Scope skipping{this};
  Core::Scope counting{this};
  // The wait in a step's idle state, or before the outro.
  Core::Scope waiting{this};
};

// The animator, labels and sounds of the tier celebration.
class WinTiersView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinTiersView>& type);
  void Init(WinTiersPresentation& tiersPresentation, Audio::IAudioSources& sources,
            Core::Named<bool, "AudioOnlyFromAnimation"> audioOnlyFromAnimation);

  virtual void ShowAmount(std::int64_t amount);
  void ShowTier(WinTiers tier);
  void ShowOutro() { WinTiersAnimator->SetTrigger("TriggerOutro"); }
  void ShowFastOutro() { WinTiersAnimator->SetTrigger("TriggerFastOutro"); }
  void PlayTierSound(const Audio::AudioClip& clip);
  void PlayTerminator(const Audio::AudioClip& clip);
  // Replaces what the count-up source plays.
  void PlayCountUpSound(const Audio::AudioClip& clip, bool loop);
  void StopCountUpSound();

  Core::Ref<Engine::Animator> WinTiersAnimator;
  Core::Ref<Engine::Label> OptionalKeypadAmountText;

 protected:
  void OnStart() override;

 private:
  void OnEnded();
  void ListenForTouch();

  Core::Ref<Engine::Label> amountText;
  // Its presence switches the count-up sound on.
  Core::Ref<Engine::SoundSource> countupAudio;
  Core::Ref<WinTiersPresentation> presentation;
  Core::Ref<Audio::IAudioSource> tierSource;
  Core::Ref<Audio::IAudioSource> countUpSource;
  Core::Own<Engine::TouchRecognizer> touch;
};

class WinTiersInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit WinTiersInstaller(WinTiersConfigVo config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  WinTiersConfigVo config;
};

}  // namespace Qor::Slots::WinTiersSystem
