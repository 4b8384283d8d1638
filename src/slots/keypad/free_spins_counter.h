// The counter of remaining and total free spins.
#pragma once

#include <string>

#include "core/container.h"
#include "plinth/between/tween.h"
#include "slots/free_spins/retrigger_config.h"
#include "slots/keypad/spin_buttons.h"
#include "slots/providers/free_spins_model.h"
#include "slots/spin/spin_service.h"
#include "slots/time/timers.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::Keypad {

class IRemainingFreeSpinsPM {
 public:
  virtual ~IRemainingFreeSpinsPM() = default;

  // The remaining spins and the total.
  Core::Event<int, int> ShowRemainingFS;
  Core::Event<int> ShowTotalFS;
  Core::Event<> PlayAudio;
  Core::Event<> StopAudio;
};

// A count-up that starts while another runs completes that one first.
class IRemainingFreeSpinsExecutor {
 public:
  virtual ~IRemainingFreeSpinsExecutor() = default;
  // Counts up the total alone. The interval is the seconds for each step.
  virtual void UpdateRemaingFreeSpinsWithCountup(float timeInterval, Audio::AudioClip countupAudioClip,
                                                 Core::Action<> onComplete) = 0;
  virtual void UpdateRemaingAndTotalFSWithCountup(float timeInterval, Audio::AudioClip countupAudioClip,
                                                  Core::Action<> onComplete) = 0;
};

// Shows each result's counts at once, and works out a total where the replies give none.
class RemainingFreeSpinsPM final : public Core::Object, public IRemainingFreeSpinsPM {
 public:
  explicit RemainingFreeSpinsPM(IFreeSpinsModel& provider);

 private:
  void OnUpdated();

  IFreeSpinsModel& provider;
  int calculatedTotalFreespins = 0;
};

// Holds back the spins that a retrigger adds until the flow has them counted up.
class RemainingFreeSpinsRetriggerPM final : public Core::Object,
                                            public IRemainingFreeSpinsExecutor,
                                            public IRemainingFreeSpinsPM,
                                            public Core::ITickable {
 public:
  RemainingFreeSpinsRetriggerPM(IFreeSpinsModel& provider, QorTime::ITime& time,
                                Audio::IAudioSources& audioSources,
                                Core::Named<bool, "AudioOnlyFromAnimation"> audioOnlyFromAnimation,
                                ITumblingOnSessionChecker* tumblingChecker);

  void UpdateRemaingFreeSpinsWithCountup(float timeInterval, Audio::AudioClip countupAudioClip,
                                         Core::Action<> onComplete) override;
  void UpdateRemaingAndTotalFSWithCountup(float timeInterval, Audio::AudioClip countupAudioClip,
                                          Core::Action<> onComplete) override;
  void Tick() override;

 private:
  struct Counts {
    int remaining = 0;
    int total = 0;
  };

  void OnUpdated();
  bool RollsUpFromZero() const { return provider.IsEnteringFreespins() && provider.ShouldDoInitialRollUp(); }
  void StartCountup(bool onlyTotal, float timeInterval, const Audio::AudioClip& clip,
                    Core::Action<> onComplete);
  void StartSound(const Audio::AudioClip& clip);
  void FinishCountup();

  IFreeSpinsModel& provider;
  QorTime::ITime& time;
  ITumblingOnSessionChecker* tumblingChecker;
  // None when the sound is left to animations.
  Core::Ref<Audio::IAudioSource> audioSource;
  Counts current;
  Counts next;
  bool totalOnly = false;
  Core::Own<Between::Runtime::IntTween> countupTween;
  Core::Action<> onCountupCompleted;
};

template <auto Countup>
class RetriggerCountupTask final : public Sequences::AbstractTask {
 public:
  RetriggerCountupTask(IRemainingFreeSpinsExecutor& counter,
                       GameFeatures::Freespins::FreeSpinsRetriggerConfigVO config)
      : counter(counter), config(std::move(config)) {}

  void Execute() override {
    (counter.*Countup)(config.countupTimeInterval, config.countupAudioClip, {this, [this] { Complete(); }});
  }

 private:
  IRemainingFreeSpinsExecutor& counter;
  GameFeatures::Freespins::FreeSpinsRetriggerConfigVO config;
};

using RemainingFreeSpinsRetriggerCountupTask =
    RetriggerCountupTask<&IRemainingFreeSpinsExecutor::UpdateRemaingFreeSpinsWithCountup>;
using RemainingAndTotalFSRetriggerCountupTask =
    RetriggerCountupTask<&IRemainingFreeSpinsExecutor::UpdateRemaingAndTotalFSWithCountup>;

// A counter that is a button too.
class FreeSpinsCounterElement : public BaseButtonElement {
 public:
  static void Describe(Core::TypeTable<FreeSpinsCounterElement>& type);
  void Init(IRemainingFreeSpinsPM& pm, IStopSpinButtonPM& stopSpinButtonPm);

  virtual void Stop() { stopButton->RequestStopSpin(); }

  TextFieldWrapper remainingText;
  TextFieldWrapper totalText;
  // When false, it shows the spins already played.
  bool reverseOrder = true;

 private:
  Core::Ref<IStopSpinButtonPM> stopButton;
};

// Plays the count-up's loop when its node has an AnimationDrivenAudioPlayer.
class RemainingFreeSpins : public FreeSpinsCounterElement {
 public:
  static void Describe(Core::TypeTable<RemainingFreeSpins>& type);
  void Init(IRemainingFreeSpinsPM& pm);

  KeypadElementID ID() const override { return KeypadElementID::REMAINING_FREESPINS_BOX; }

  std::string countupAudioId;
};

class RemainingFreeSpinsSkip : public FreeSpinsCounterElement {
 public:
  static void Describe(Core::TypeTable<RemainingFreeSpinsSkip>& type);
  void Init(WinSequence::IWinSequenceModel& model, Audio::IAudioClipModel& clips,
            Audio::IAudioSources& sources);

  KeypadElementID ID() const override { return KeypadElementID::REMAINING_FREESPINS_BOX_SKIP; }
  void Stop() override;
  void Skip();

  bool shouldActAsStopToo = false;

 private:
  Core::Ref<WinSequence::IWinSequenceModel> winSequenceModel;
  KeypadSounds sounds;
};

// A plain counter. Without a `remainingText` it writes into its own node's label once it is enabled.
class RemainingFreeSpinsView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RemainingFreeSpinsView>& type);
  void Init(IRemainingFreeSpinsPM& pm);

  TextFieldWrapper remainingText;
  TextFieldWrapper totalText;
  bool reverseOrder = true;

 protected:
  void OnEnable() override;
  void OnDisable() override { ShowRemaining(0); }

 private:
  void ShowRemaining(int spins);

  std::string initialText = "0";
};

}  // namespace Qor::Slots::Keypad
