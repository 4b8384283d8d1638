#pragma once

#include <cstdint>

#include "plinth/between/tween.h"
#include "slots/animation/ease_type.h"
#include "slots/animation/markers.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/providers/free_spins_model.h"
#include "slots/utils/formatting_tools.h"
#include "slots/utils/text_field_wrapper.h"

// The popups that the tasks of a round of free spins put up. Each destroys itself when it has played.
namespace Qor::Slots::GameFeatures::Freespins {

// These two count when their state is left, in the intro and in the retrigger popup.
class UniversalFreeSpinsIntroPopupIntroCompletedEvent final : public MechanimAnimationEvent {};
class UniversalFreeSpinsIntroPopupOutroCompletedEvent final : public MechanimAnimationEvent {};
// These two count when their state is entered.
class UniversalFreeSpinsOutroPopupIntroCompletedEvent final : public MechanimAnimationEvent {};
class UniversalFreeSpinsOutroPopupOutroCompletedEvent final : public MechanimAnimationEvent {};
class LastFreeSpinAnimationEvent final : public MechanimAnimationEvent {};

// A popup that the animator on its node plays.
class FreeSpinsPopup : public Engine::Component {
 public:
  Core::Action<> CompletedCallback;

 protected:
  Engine::Animator& GetAnimator() const { return GetNode().Require<Engine::Animator>(); }
  void Finish();
};

// Announces a number of spins, holds, and ends on a trigger.
class FreeSpinsCountPopup : public FreeSpinsPopup {
 public:
  static void Describe(Core::TypeTable<FreeSpinsCountPopup>& type);

  virtual void SetFreespins(int count);

  // Seconds to hold.
  float Time = 0;

 protected:
  explicit FreeSpinsCountPopup(const char* endingTrigger) : endingTrigger(endingTrigger) {}

  void OnStart() override;
  virtual void OnIntroCompleted();
  void StartEnding();

  TextFieldWrapper freespinsText;
  int freespins = 0;

 private:
  const char* endingTrigger;
};

// The spins and the multiplier of a round that begins. A roll-up takes the place of the hold.
class UniversalFreeSpinsIntroPopup : public FreeSpinsCountPopup {
 public:
  static constexpr const char* TRIGGER_ENDING = "EndIntroPopup";

  static void Describe(Core::TypeTable<UniversalFreeSpinsIntroPopup>& type);
  UniversalFreeSpinsIntroPopup() : FreeSpinsCountPopup(TRIGGER_ENDING) {}
  void Init(Audio::IAudioSources* sources) { audioSources = sources; }

  void SetFreespins(int count) override;
  void SetMultiplier(int multiplier);

 protected:
  void OnIntroCompleted() override;
  void OnDestroy() override;

 private:
  Core::Routine RollUp();

  TextFieldWrapper multiplierText;
  bool rollUp = false;
  // Seconds for each spin.
  float interval = 0.2f;
  EaseType easeType = EaseType::Linear;
  Audio::AudioClip audioClip;
  Core::Ref<Audio::IAudioSources> audioSources;
  Core::Ref<Audio::IAudioSource> tickSource;
};

// The spins that a free spin has added.
class UniversalReTriggerFreeSpinsPopup : public FreeSpinsCountPopup {
 public:
  static constexpr const char* TRIGGER_ENDING = "EndRetriggerPopup";

  static void Describe(Core::TypeTable<UniversalReTriggerFreeSpinsPopup>& type);
  UniversalReTriggerFreeSpinsPopup() : FreeSpinsCountPopup(TRIGGER_ENDING) {}
  void Init(Audio::IAudioSources& sources, Audio::IAudioClipModel& clips);

 protected:
  void OnStart() override;

 private:
  Core::Ref<Audio::IAudioSources> audioSources;
  Core::Ref<Audio::IAudioClipModel> audioClipModel;
};

// The total of a round that has ended.
class UniversalFreeSpinsOutroPopup : public FreeSpinsPopup {
 public:
  // The animator's tiers count from 1.
  static constexpr const char* TRIGGER_TIER_INDEX = "TierIndex";
  static constexpr const char* TRIGGER_OUTRO = "TriggerOutro";

  static void Describe(Core::TypeTable<UniversalFreeSpinsOutroPopup>& type);

  int TierIndex = 0;
  std::int64_t WinAmount = 0;
  // To hold.
  float Seconds = 0;

 protected:
  void OnStart() override;

 private:
  void Hold();

  TextFieldWrapper winText;
  Utils::CoinFormat coinFormat = Utils::CoinFormat::Commas;
  Core::Handle timer;
};

// Announces the last spin of a round.
class LastFreeSpinPopupView : public FreeSpinsPopup {
 public:
  Core::Event<> OnComplete;

 protected:
  void OnStart() override;
};

// Writes the round's multiplier into the label on its node whenever it is enabled.
class FreeSpinsMultiplierValueView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FreeSpinsMultiplierValueView>& type);
  void Init(IFreeSpinsModel& model) { freeSpinsModel = model; }

 private:
  void OnEnable() override;

  Core::Ref<IFreeSpinsModel> freeSpinsModel;
};

}  // namespace Qor::Slots::GameFeatures::Freespins
