// The spin, stop and skip buttons. Each has one model, an element for the mode table, and a view that follows
// the model's events instead.
#pragma once

#include <string>

#include "core/signal_bus.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/autoplay/autoplay.h"
#include "slots/keypad/modes.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/signals.h"
#include "slots/win_presentation/scheduler.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Keypad {

using WinPresentation::System::AbortWinPresentationRequestedSignal;

class ISpinButtonExecutor : public IControlExecutor {
 public:
  virtual void RequestSpin() = 0;
};

class ISpinButtonPM : public IControlEvents {};

class IStopButtonExecutor : public IControlExecutor {};

class IStopSpinButtonPM : public IControlEvents {
 public:
  virtual void RequestStopSpin() = 0;
  virtual void RequestSkipWin() = 0;
};

class ISkipWinPresentationButtonExecutor : public IControlExecutor {};

class ISkipWinPresentationButtonPM : public IControlEvents {
 public:
  virtual void RequestSkipWinPresentation() = 0;
};

// A button that a game may keep from being enabled during autoplay.
template <class Executor, class Events>
class AutoplayLockedPM : public ControlPM<Executor, Events> {
 public:
  void Enable() override {
    if (!autoplayLocksControl || !autoSpinModel.IsAutoSpins()) ControlPM<Executor, Events>::Enable();
  }

 protected:
  AutoplayLockedPM(bool autoplayLocksControl, IAutoSpinModel& autoSpinModel)
      : autoplayLocksControl(autoplayLocksControl), autoSpinModel(autoSpinModel) {}

 private:
  bool autoplayLocksControl;
  IAutoSpinModel& autoSpinModel;
};

// Also tells the app of every spin request, whoever makes it.
class SpinButtonPM final : public AutoplayLockedPM<ISpinButtonExecutor, ISpinButtonPM> {
 public:
  SpinButtonPM(bool autoplayDisablesControl, IAutoSpinModel& autoSpins, SpinRequestedSignal& spinRequested,
               Core::SignalBus& signalBus);

  void RequestSpin() override { spinRequested.Fire(); }

 private:
  SpinRequestedSignal& spinRequested;
};

// Comes back when autoplay is cancelled while the reels spin.
class StopSpinButtonPM final : public AutoplayLockedPM<IStopButtonExecutor, IStopSpinButtonPM> {
 public:
  StopSpinButtonPM(bool autoSpinDisablesControl, IAutoSpinModel& autoSpins, ISpinScheduler& spinScheduler,
                   AbortWinPresentationRequestedSignal& abortRequested);

  void RequestStopSpin() override { spinScheduler.RequestQuickStop(); }
  void RequestSkipWin() override { abortRequested.Fire(); }

 private:
  void OnAutoSpinsCancelled();

  ISpinScheduler& spinScheduler;
  AbortWinPresentationRequestedSignal& abortRequested;
};

class SkipWinPresentationButtonPM final
    : public AutoplayLockedPM<ISkipWinPresentationButtonExecutor, ISkipWinPresentationButtonPM> {
 public:
  SkipWinPresentationButtonPM(bool autoplayLocksControl, IAutoSpinModel& autoSpins,
                              AbortWinPresentationRequestedSignal& abortRequested)
      : AutoplayLockedPM(autoplayLocksControl, autoSpins), abortRequested(abortRequested) {}

  void RequestSkipWinPresentation() override;

 private:
  AbortWinPresentationRequestedSignal& abortRequested;
};

class SpinButton : public BaseButtonElement {
 public:
  static void Describe(Core::TypeTable<SpinButton>& type);
  void Init(ISpinButtonExecutor& spinButtonExecutor, Audio::IAudioClipModel& clips,
            Audio::IAudioSources& sources);

  KeypadElementID ID() const override { return KeypadElementID::SPIN_BUTTON; }
  void Spin();

 private:
  Core::Ref<ISpinButtonExecutor> executor;
  KeypadSounds sounds;
};

// Once pressed, it gives its place to the disabled spin button.
class StopButton : public BaseButtonElement {
 public:
  static void Describe(Core::TypeTable<StopButton>& type);
  void Init(IStopSpinButtonPM& stopSpinButtonPM, Audio::IAnimationDrivenAudioPlayerController& audio);

  KeypadElementID ID() const override { return KeypadElementID::STOP_BUTTON; }
  void Stop();

  Core::Ref<SpinButton> spinButton;
  bool tapAnyWhereToStop = false;
  std::string AudioID = "snd_spin";

 protected:
  void OnUpdate() override;

 private:
  Core::Ref<IStopSpinButtonPM> pm;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audioPlayer;
};

class SkipWinPresentationButton : public BaseButtonElement {
 public:
  static void Describe(Core::TypeTable<SkipWinPresentationButton>& type);
  void Init(WinSequence::IWinSequenceModel& model, Audio::IAudioClipModel& clips,
            Audio::IAudioSources& sources);

  KeypadElementID ID() const override { return KeypadElementID::SKIP_WIN_PRESENTATION_BUTTON; }
  void SkipWinPresentation();

  WinSequence::Skip::SkipWinSequenceBehaviour skipBehaviour =
      WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip;

 private:
  Core::Ref<WinSequence::IWinSequenceModel> winSequenceModel;
  KeypadSounds sounds;
};

// Keeps the button on its node in step with a model's events.
class ControlButtonView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ControlButtonView>& type);

  // The two looks, which are swapped only when both are set.
  Core::Ref<Engine::Node> enabledStateObject;
  Core::Ref<Engine::Node> disabledStateObject;

 protected:
  void Follow(IControlEvents& events);
  virtual void SetShown(bool shown) { GetNode().SetActive(shown); }
  virtual void SetAvailable(bool available);
  virtual void SwapLooks(bool available);
};

// Follows its model only from its first activation on.
class SpinButtonView : public ControlButtonView {
 public:
  static void Describe(Core::TypeTable<SpinButtonView>& type);
  void Init(ISpinButtonExecutor& spinButtonExecutor, ISpinButtonPM& spinButtonPM,
            Audio::IAudioClipModel& clips, Audio::IAudioSources& sources);

  void Spin();

 protected:
  void OnEnable() override;

 private:
  Core::Ref<ISpinButtonExecutor> executor;
  Core::Ref<ISpinButtonPM> pm;
  KeypadSounds sounds;
  bool needsComponentInitialization = true;
};

class StopSpinButtonView : public ControlButtonView {
 public:
  static void Describe(Core::TypeTable<StopSpinButtonView>& type);
  void Init(IStopSpinButtonPM& stopSpinButtonPM);

  void OnTouch();

  // Never swaps the looks.
  bool noFeedbackMode = false;
  // The copy on the free-spins keypad, which never changes.
  bool freeSpinsMode = false;

 protected:
  void SetShown(bool shown) override;
  void SetAvailable(bool available) override;
  void SwapLooks(bool available) override;

 private:
  Core::Ref<IStopSpinButtonPM> pm;
};

class SkipWinPresentationButtonView : public ControlButtonView {
 public:
  static void Describe(Core::TypeTable<SkipWinPresentationButtonView>& type);
  void Init(ISkipWinPresentationButtonPM& skipButtonPM, Audio::IAudioClipModel& clips,
            Audio::IAudioSources& sources);

  void OnTouch();

  // The copy on the free-spins keypad, which keeps its look and only ignores touches while disabled.
  bool freeSpinsMode = false;

 protected:
  void SetShown(bool shown) override;
  void SetAvailable(bool available) override;

 private:
  Core::Ref<ISkipWinPresentationButtonPM> pm;
  KeypadSounds sounds;
  bool freeSpinsEnabled = true;
};

}  // namespace Qor::Slots::Keypad
