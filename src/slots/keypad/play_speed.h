// The controls for autoplay and fast play.
#pragma once

#include "engine/render/sprite.h"
#include "slots/autoplay/autoplay.h"
#include "slots/autoplay/fastplay.h"
#include "slots/keypad/modes.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/signals.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::Keypad {

class IAutoplayRequests {
 public:
  virtual ~IAutoplayRequests() = default;
  virtual void RequestCancelAutoPlay() = 0;
  // Asks for the first spin too.
  virtual void RequestStartAutoSpins(int spinsRequested) = 0;

  Core::Event<bool> AutoplayStateUpdated;
  Core::Event<int> SpinLeftUpdated;
};

class IAutospinPresenter : public IAutoplayRequests {
 public:
  // Autoplay was cancelled with spins left, by the player or by the game.
  Core::Event<> AutoplayCancelled;
};

class IAutoSpinButtonPM : public IAutoplayRequests {
 public:
  Core::Event<bool> EnabledUpdated;
  Core::Event<bool> AutoSpinsCounterVisibilityRequested;
};

class IAutoSpinButtonExecutor : public IEnableExecutor {
 public:
  // These act only during autoplay.
  virtual void HideAutoSpinCounter() = 0;
  virtual void ShowAutoSpinCounter() = 0;
};

// The model of the element AutoSpin.
class AutoSpinPresenter final : public Core::Object, public IAutospinPresenter {
 public:
  AutoSpinPresenter(IAutoSpinModel& model, SpinRequestedSignal& spinRequested);

  void RequestCancelAutoPlay() override { model.CancelAutoSpins(); }
  void RequestStartAutoSpins(int spinsRequested) override;

 private:
  IAutoSpinModel& model;
  SpinRequestedSignal& spinRequested;
};

// The model of AutoSpinWidgetView. The counter of the last spin stays until its reels have stopped.
class AutoSpinButtonPM final : public Core::Object, public IAutoSpinButtonPM, public IAutoSpinButtonExecutor {
 public:
  AutoSpinButtonPM(IAutoSpinModel& model, SpinRequestedSignal& spinRequested, IReelsContainerPM* reels);

  void RequestCancelAutoPlay() override { model.CancelAutoSpins(); }
  void RequestStartAutoSpins(int spinsRequested) override;
  void Enable() override { EnabledUpdated.Raise(true); }
  void Disable() override { EnabledUpdated.Raise(false); }
  void HideAutoSpinCounter() override;
  void ShowAutoSpinCounter() override;

 private:
  void OnAutoSpinsUpdated();
  void EndCounter();

  IAutoSpinModel& model;
  SpinRequestedSignal& spinRequested;
  IReelsContainerPM* reels;
  Core::Handle waitForReels;
};

// Opens the selector of counts, which closes at every spin and at a press outside the element's node.
class AutoSpin : public BaseButtonElement {
 public:
  static void Describe(Core::TypeTable<AutoSpin>& type);
  void Init(IAutospinPresenter& autospinPresenter, Audio::IAudioSources& sources,
            Audio::IAudioClipModel& clips);

  KeypadElementID ID() const override { return KeypadElementID::AUTO_SPIN_WIDGET; }
  void Hide() override { SetActiveIfPresent(AutoSpinNotInProgress, false); }
  void Show() override { SetActiveIfPresent(AutoSpinNotInProgress, true); }

  void RequestAutospins(int count);
  void RequestStopAutoSpin();
  void ToggleSpinSelectionPanel() { SetSelectorOpen(!selectorOpened); }

  Core::Ref<Engine::Node> AutoSpinInProgress;
  Core::Ref<Engine::Node> AutoSpinNotInProgress;
  Core::Ref<Engine::Animator> SelectionPanelAnimator;
  TextFieldWrapper SpinsLeftText;

 protected:
  void OnUpdate() override;

 private:
  void SetSelectorOpen(bool open);
  void ShowStopped();

  Core::Ref<IAutospinPresenter> presenter;
  KeypadSounds sounds;
  bool selectorOpened = false;
};

// A start button whose action is authored.
class AutoSpinStart : public BaseButtonElement {
 public:
  KeypadElementID ID() const override { return KeypadElementID::AUTO_SPIN_WIDGET; }
};

// Shown and hidden by the modes, and never disabled.
class AutoSpinStop : public BaseKeypadElement {
 public:
  KeypadElementID ID() const override { return KeypadElementID::AUTO_SPIN_STOP; }
};

// The autoplay button of a keypad without a mode table. Its node has a ButtonSwitch.
class AutoSpinWidgetView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AutoSpinWidgetView>& type);
  void Init(IAutoSpinButtonPM& buttonPM, Audio::IAudioSources& sources, Audio::IAudioClipModel& clips);

  void RequestAutospins(int count);
  void RequestStopAutoSpin();
  void ToggleSpinSelectionPanel() { SetSelectorOpen(!selectorOpened); }
  void DeactivateAutoSpinsRemainingWidget() { SetActiveIfPresent(AutoSpinCounterView, false); }

  Core::Ref<Engine::Node> AutoSpinCounterView;
  Core::Ref<Engine::Node> SelectionPanel;
  Core::Ref<Engine::Animator> SelectionPanelAnimator;
  TextFieldWrapper SpinsLeftText;

 private:
  void SetSelectorOpen(bool open);

  Core::Ref<IAutoSpinButtonPM> pm;
  KeypadSounds sounds;
  bool selectorOpened = false;
};

class IFastPlayButtonPM {
 public:
  virtual ~IFastPlayButtonPM() = default;
  virtual void ToggleFastPlay() = 0;

  Core::Event<bool> FastPlayUpdated;
  Core::Event<bool> EnabledUpdated;
};

class IFastPlayButtonExecutor : public IEnableExecutor {};

class FastPlayButtonPM final : public Core::Object, public IFastPlayButtonPM, public IFastPlayButtonExecutor {
 public:
  explicit FastPlayButtonPM(IFastplayModel& fastplayModel);

  void ToggleFastPlay() override { fastplayModel.ToggleFastPlay(); }
  void Enable() override { EnabledUpdated.Raise(true); }
  void Disable() override { EnabledUpdated.Raise(false); }

 private:
  IFastplayModel& fastplayModel;
};

// Shows on its node's image whether fast play is on.
class FastPlayButtonView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FastPlayButtonView>& type);
  void Init(IFastPlayButtonPM& fastPlayButtonPM, Audio::IAudioSources& sources,
            Audio::IAudioClipModel& clips);

  void OnTouch() { pm->ToggleFastPlay(); }

  Core::Own<Engine::Sprite> enabledSprite;
  Core::Own<Engine::Sprite> disabledSprite;

 private:
  void OnFastPlayUpdated(bool on);

  Core::Ref<IFastPlayButtonPM> pm;
  KeypadSounds sounds;
};

}  // namespace Qor::Slots::Keypad
