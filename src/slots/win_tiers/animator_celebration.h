/*
 * Declares a celebration in which the animator's states decide when things happen. The presenter
 * holds the amounts and the callback, the view passes tiers and amounts to animator and labels,
 * and small hooks on the states turn entry and exit into presenter calls. Which hook runs when is
 * set by three fields, so timing is changed in the animator and not in this code. The installer
 * binds the presenter as IWinTiersPresentation.
 */
#pragma once

#include "engine/animation/animator.h"
#include "engine/input/gestures.h"
#include "engine/render/label.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::WinTiersSystem {

// Declared early because the presenter and the view refer to each other.
class WinTierAnimatorView;

// The celebration of games whose animator drives everything, through hooks on its states.
class WinTierAnimatorPresenter : public Core::Object, public IWinTiersPresentation {
 public:
  // All four are kept by reference and must outlive the presenter.
  WinTierAnimatorPresenter(IBetModel& bets, WinSequence::IWinSequenceModel& winSequence,
                           const Modules::Games::PublishBigWinSkippedEvent& publishSkipped,
                           const Modules::Games::PublishBigWinAwardedEvent& publishAwarded)
      : bets(bets),
        winSequence(winSequence),
        publishSkipped(publishSkipped),
        publishAwarded(publishAwarded) {}

  bool IsShowingWin() const override { return showingWin; }
  // The outro delay is not used.
  void ShowWin(WinTiers tier, std::int64_t startingWinAmount, std::int64_t totalWinAmount,
               float outroTimeDelay, Core::Action<> onCompleteCallback) override;
  // Completion still waits for the animator to leave the tier.
  void Skip(WinSequence::Skip::SkipWinSequenceBehaviour behaviour) override;

  // Starts the count anew, cancelling one already under way.
  void StartRollup(float duration);
  // Can be called repeatedly: each call shows the end amount, but only a running count triggers
  // Stop.
  void StopRollup();
  void EnableSkipButton() { SetSkipButton(true); }
  void DisableSkipButton() { SetSkipButton(false); }
  void AddTouchAnywhereToSkip();
  // Dropping the recognizer ends the listening.
  void RemoveTouchAnywhereToSkip() { touch = nullptr; }
  // These two ignore a tier other than the one on show.
  void EnterWinTierAnimatorState(WinTiers tier);
  void ExitWinTierAnimatorState(WinTiers tier);

  // Set by the view's Init; ShowWin needs it.
  Core::Ref<WinTierAnimatorView> View;

 private:
  Core::Routine Rollup(float duration);
  void ShowAmount(std::int64_t amount);
  void SetSkipButton(bool enabled);

  IBetModel& bets;
  WinSequence::IWinSequenceModel& winSequence;
  const Modules::Games::PublishBigWinSkippedEvent& publishSkipped;
  const Modules::Games::PublishBigWinAwardedEvent& publishAwarded;
  // Keeps its value after the win, so hooks of other tiers stay ignored.
  WinTiers shownTier = WinTiers::SmallWin1;
  std::int64_t start = 0;
  std::int64_t end = 0;
  bool showingWin = false;
  // True from StartRollup to the first StopRollup, and guards against a second Stop trigger.
  bool rolling = false;
  Core::Action<> onComplete;
  Core::Handle rollup;
  // Null while touches are not listened for.
  Core::Own<Engine::TouchRecognizer> touch;
};

class WinTierAnimatorView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinTierAnimatorView>& type);
  void Init(WinTierAnimatorPresenter& presenter);

  void StartTier(WinTiers tier);
  void StopTier() { animator->SetTrigger("Stop"); }
  void ResetTier();
  void ShowAmount(std::int64_t amount);

 private:
  Core::Ref<Engine::Animator> animator;
  Utils::CoinFormat coinFormat{};
  // Either label may be missing.
  Core::Ref<Engine::Label> textUI;
  Core::Ref<Engine::Label> textTMP;
};

CORE_ENUM(StateType, STATE, STATE_MACHINE);
CORE_ENUM(ExecutionType, EXECUTE_ON_ENTRY, EXECUTE_ON_EXIT);
CORE_ENUM(ActivationType, ACTIVATING, DEACTIVATING);

// A hook that switches something on or off as its state, or its machine of states, is entered or left.
class WinTierAnimatorState : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<WinTierAnimatorState>& type);

  bool State() const { return stateType == StateType::STATE; }
  bool StateMachine() const { return !State(); }
  bool OnEntry() const { return executionType == ExecutionType::EXECUTE_ON_ENTRY; }
  bool OnExit() const { return !OnEntry(); }

  void OnStateEnter(Engine::Animator&, const Engine::StateInfo&, int) override {
    RunIf(State() && OnEntry());
  }
  void OnStateExit(Engine::Animator&, const Engine::StateInfo&, int) override { RunIf(State() && OnExit()); }
  void OnStateMachineEnter(Engine::Animator&, std::int32_t) override { RunIf(StateMachine() && OnEntry()); }
  void OnStateMachineExit(Engine::Animator&, std::int32_t) override { RunIf(StateMachine() && OnExit()); }

  // Filled in by the view's Init.
  Core::Ref<WinTierAnimatorPresenter> Presenter;

 protected:
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;

 private:
  // With STATE, EXECUTE_ON_EXIT and DEACTIVATING, leaving the state calls Deactivate, and the
  // other three events do nothing.
  void RunIf(bool due);

  StateType stateType = StateType::STATE;
  ExecutionType executionType = ExecutionType::EXECUTE_ON_ENTRY;
  ActivationType activationType = ActivationType::ACTIVATING;
};

// Activation starts the count and deactivation jumps to its end, so a pair of hooks can bracket
// it.
class WinTierAnimatorStateRollup final : public WinTierAnimatorState {
 public:
  static void Describe(Core::TypeTable<WinTierAnimatorStateRollup>& type);

 private:
  void Activate() override { Presenter->StartRollup(duration); }
  void Deactivate() override { Presenter->StopRollup(); }

  float duration = 0;
};

// Has no effect in a scene without the skip button.
class WinTierAnimatorStateSkipButtonController final : public WinTierAnimatorState {
  void Activate() override { Presenter->EnableSkipButton(); }
  void Deactivate() override { Presenter->DisableSkipButton(); }
};

class WinTierAnimatorStateSkipTouchAnywhere final : public WinTierAnimatorState {
  void Activate() override { Presenter->AddTouchAnywhereToSkip(); }
  void Deactivate() override { Presenter->RemoveTouchAnywhereToSkip(); }
};

// Marks the span of one tier; its deactivation is what completes the win.
class WinTierAnimatorStateTier final : public WinTierAnimatorState {
 public:
  static void Describe(Core::TypeTable<WinTierAnimatorStateTier>& type);

 private:
  void Activate() override { Presenter->EnterWinTierAnimatorState(tier); }
  void Deactivate() override { Presenter->ExitWinTierAnimatorState(tier); }

  // Must equal the tier on show, or the presenter ignores both calls.
  WinTiers tier = WinTiers::SmallWin1;
};

class WinTierAnimatorInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit WinTierAnimatorInstaller(WinTiersConfigVo config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  WinTiersConfigVo config;
};

}  // namespace Qor::Slots::WinTiersSystem
