/*
 * Drives the reel decorations and the fixed jackpot. A change to a nonzero bet settles
 * eligibility, labels, colours and popup, and a spin with RWB_SEVEN among its win lines leads to
 * the celebration. ShowJackpotTask notes the symbol when the result arrives, waits for the reels
 * to stop, then reaches JackpotAnimatorView through the shared presenter. The view asks
 * JackpotController whether the bet is eligible, runs the celebration on timers and calls back so
 * the sequence can go on. hasJackpot carries the outcome to the HasJackpot condition. The other
 * tasks complete at once and leave later work to event listeners.
 */
#include "games/umberline_2/jackpot.h"

#include "core/type_registry.h"
#include "plinth/logger/qor_log.h"
#include "slots/anticipation/tasks.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Umberline {

void TriggerOneOfThree(const std::vector<Core::Ref<Engine::Animator>>& animators, Engine::NameId hash,
                       const std::array<Engine::NameId, 3>& set) {
  // Names are compared by hash. A trigger outside the set is still fired, but then nothing is
  // reset, since it does not compete with those three.
  const bool known = std::ranges::any_of(set, [&](Engine::NameId one) { return one.hash == hash.hash; });
  for (const Core::Ref<Engine::Animator>& animator : animators) {
    if (!animator) continue;
    if (known) {
      for (const Engine::NameId one : set) {
        if (one.hash != hash.hash) animator->ResetTrigger(one);
      }
    }
    animator->SetTrigger(hash);
  }
}

void WinningAnimationsController::Describe(Core::TypeTable<WinningAnimationsController>& type) {
  using Self = WinningAnimationsController;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("animators", &Self::animators)
      .Field("idleStr", &Self::idleStr)
      .Field("anticipationStr", &Self::anticipationStr)
      .Field("activeStr", &Self::activeStr)
      .Method("EnableReelsWinningAnimation", &Self::EnableReelsWinningAnimation);
}

void WinningAnimationsController::TriggerAnimation(Engine::NameId hash) {
  TriggerOneOfThree(animators, hash, {idleStr, anticipationStr, activeStr});
}

void WinningAnimationsController::EnableIdleAnimation() {
  // The anticipation clip loops until it is stopped by the same name, so the return to idle has to
  // end it here.
  if (audio) audio->StopIndependentAudioClipLoop(anticipationSound);
  TriggerAnimation(idleStr);
}

void WinningAnimationsController::EnableAnticipationAnimation() {
  if (audio) audio->PlayIndependentAudioClipLoop(anticipationSound);
  TriggerAnimation(anticipationStr);
}

void JackpotController::Describe(Core::TypeTable<JackpotController>& type) {
  using Self = JackpotController;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("minimumBet", &Self::minimumBet)
      .Field("coinFormat", &Self::coinFormat)
      .Field("jackpotTextBase", &Self::jackpotTextBase)
      .Field("jackpotTextPayTable", &Self::jackpotTextPayTable)
      .Field("jackpotTextBaseHeader", &Self::jackpotTextBaseHeader)
      .Field("jackpotTextPayTableHeader", &Self::jackpotTextPayTableHeader)
      .Field("jackpotWinTextHeader", &Self::jackpotWinTextHeader)
      .Field("jackpotWinTextPay", &Self::jackpotWinTextPay)
      .Field("eligibleAmount", &Self::eligibleAmount)
      .Field("betAmount", &Self::betAmount)
      .Field("jackpotEligible", &Self::jackpotEligible)
      .Field("jackpotNotEligible", &Self::jackpotNotEligible)
      .Field("minimumBetPopup", &Self::minimumBetPopup)
      .Field("popUpCloseButtonObj", &Self::popUpCloseButtonObj)
      .Field("jackpotTextAnimPrefab", &Self::jackpotTextAnimPrefab)
      .Field("idleStr", &Self::idleStr)
      .Field("activeStr", &Self::activeStr)
      .Field("disableStr", &Self::disableStr)
      .Field("animatorList", &Self::animatorList)
      .Method("ToggleMinimumBetPopUp", &Self::ToggleMinimumBetPopUp)
      .Method("EnableActiveAnimation", &Self::EnableActiveAnimation);
}

void JackpotController::Init(IBetModel& betModel, WinningAnimationsController& winningAnimationsController,
                             GameFeatures::Paytable::IPaytablePM& paytablePM,
                             Audio::IAnimationDrivenAudioPlayerController& audioPlayer,
                             Audio::IAudioClipModel&) {
  bets = betModel;
  decorations = winningAnimationsController;
  pm = paytablePM;
  audio = audioPlayer;
  // Subscribed last, since OnBetChanged uses the four references above without checking them.
  betModel.Updated.Add(this, &JackpotController::OnBetChanged);
}

void JackpotController::OnBetChanged() {
  decorations->EnableIdleAnimation();
  const std::int64_t totalBet = bets->CurrentTotalBet();
  if (totalBet == 0) return;
  // The seven's first pay is read once, at the first nonzero bet. If the paytable has no pay for
  // it, winAmount stays 0, and the amounts worked out from it are 0 too.
  if (!winAmountRead) {
    winAmountRead = true;
    const GameFeatures::Paytable::PaysBySymbol& info = pm->GetPaytableInfo();
    if (info.contains(rwbSeven) && !info.at(rwbSeven).empty()) winAmount = info.at(rwbSeven).front().Pay;
  }
  const std::int64_t baseBet = bets->CurrentBaseBet();
  if (totalBet < minimumBet) {
    TriggerAnimation(disableStr);
    // The popup opens once per drop below the minimum. With a minimum of 100,000, bets of 50,000
    // and then 20,000 open it only for the first; a bet of 100,000 sets the flag back to Yes, so
    // the next low bet opens it again.
    if (isPopUpToEnable == IsPopUpToEnable::Yes) {
      audio->PlayOneShotClip(jackpotNotEligibleSound);
      isPopUpToEnable = IsPopUpToEnable::No;
      ToggleMinimumBetPopUp(true);
    }
    // Below the minimum the labels show what the minimum bet would pay, worked out at the first
    // low bet and kept. With a pay of 500, a minimum of 100,000 and a base bet of 1,000, that is
    // 500 times 100, or 50,000.
    if (!notEligibleAmountKnown) {
      notEligibleAmountKnown = true;
      jackpotAmtNotEligible = std::int64_t{winAmount} * (baseBet == 0 ? 0 : minimumBet / baseBet);
    }
    amount = Utils::FormattingTools::FormatCoins(jackpotAmtNotEligible, coinFormat);
    AssignTextToJackpot(jackpotNotEligibleStr, amount);
    UpdateTextColor(kRed);
    isJackpotEligible = IsJackpotEligible::No;
    if (jackpotEligible) jackpotEligible->SetActive(false);
    if (jackpotNotEligible) jackpotNotEligible->SetActive(true);
    return;
  }
  // Integer division gives the coins in the bet: a total of 200,000 over a base of 1,000 is 200,
  // and a pay of 500 makes 100,000. A base bet of zero gives 0 instead of a division by zero, and
  // the product is formed in 64 bits because it can outgrow 32.
  jackpotAmount = std::int64_t{winAmount} * (baseBet == 0 ? 0 : totalBet / baseBet);
  amount = Utils::FormattingTools::FormatCoins(jackpotAmount, coinFormat);
  AssignTextToJackpot(jackpotEligibleStr, amount);
  UpdateTextColor(kGreen);
  isJackpotEligible = IsJackpotEligible::Yes;
  if (jackpotNotEligible) jackpotNotEligible->SetActive(false);
  if (jackpotEligible) jackpotEligible->SetActive(true);
  TriggerAnimation(idleStr);
  // No means a low bet came before, so the sound marks the climb back over the minimum. Starting
  // at an eligible bet is silent, because the flag begins at Yes.
  if (isPopUpToEnable == IsPopUpToEnable::No) audio->PlayOneShotClip(jackpotEligibleSound);
  ToggleMinimumBetPopUp(false);
  isPopUpToEnable = IsPopUpToEnable::Yes;
}

void JackpotController::AssignTextToJackpot(const std::string& header, const std::string& content) {
  for (const Core::Ref<Engine::Label>& label :
       {jackpotTextBaseHeader, jackpotTextPayTableHeader, jackpotWinTextHeader}) {
    if (label) label->text = header;
  }
  if (content.empty()) return;
  // This label takes the amount field, not content, so during a win it shows the number while the
  // others read WINNER. The field must be up to date before the call.
  if (eligibleAmount) eligibleAmount->text = amount;
  for (const Core::Ref<Engine::Label>& label : {jackpotTextBase, jackpotTextPayTable, jackpotWinTextPay}) {
    if (label) label->text = content;
  }
}

void JackpotController::UpdateTextColor(Engine::Color colour) {
  for (const Core::Ref<Engine::Label>& label :
       {jackpotTextBase, jackpotTextPayTable, jackpotTextBaseHeader, jackpotTextPayTableHeader}) {
    if (label) label->color = colour;
  }
  // The bet label turns red with the others but goes white, not green, for an eligible bet.
  if (betAmount) betAmount->color = colour == kGreen ? Engine::Color::White() : colour;
}

void JackpotController::ToggleMinimumBetPopUp(bool enabled) {
  if (minimumBetPopup) minimumBetPopup->SetActive(enabled);
  if (popUpCloseButtonObj) popUpCloseButtonObj->SetActive(enabled);
}

void JackpotController::TriggerAnimation(Engine::NameId hash) {
  TriggerOneOfThree(animatorList, hash, {idleStr, disableStr, activeStr});
  // The jackpot text answers to the active trigger alone, and only once InstantiateJackpotAnim has
  // made it; idle and disable pass it by.
  if (hash.hash == Engine::NameId(activeStr).hash && jackpotTextAnimator) {
    jackpotTextAnimator->ResetTrigger(idleStr);
    jackpotTextAnimator->SetTrigger(activeStr);
  }
}

void JackpotController::InstantiateJackpotAnim() {
  // One instance at a time: a second call keeps the current one until DestroyJackpotTextAnim
  // empties the reference. Without a prefab no text is made.
  if (!jackpotTextAnimPrefab || jackpotTextAnim) return;
  Engine::Node& made = jackpotTextAnimPrefab->Instantiate(&GetNode());
  jackpotTextAnim = made;
  jackpotTextAnimator = made.Get<Engine::Animator>();
}

void JackpotController::DestroyJackpotTextAnim() {
  if (jackpotTextAnim) jackpotTextAnim->Destroy();
  // Emptying both references lets the next win make a new instance and keeps triggers from a
  // destroyed animator. The call may come with nothing made, as it does after an ineligible win.
  jackpotTextAnim = {};
  jackpotTextAnimator = {};
}

void JackpotAnimatorView::Describe(Core::TypeTable<JackpotAnimatorView>& type) {
  using Self = JackpotAnimatorView;
  // CallLater names these three methods by string, so the names here and in the calls below must
  // match.
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Method("StopJackpotAnimation", &Self::StopJackpotAnimation)
      .Method("CompleteTask", &Self::CompleteTask)
      .Method("EnableKeypadToaster", &Self::EnableKeypadToaster);
}

void JackpotAnimatorView::OnCreate() {
  controller = GetNode().Get<JackpotController>();
}

void JackpotAnimatorView::Init(IJackpotAnimatorPresenter& presenter, PayTableHandler& payTableHandler,
                               Audio::IAnimationDrivenAudioPlayerController& audioPlayer) {
  presenter.view = *this;
  handler = payTableHandler;
  audio = audioPlayer;
  // Looks again in case Init runs before OnCreate. The controller must sit on the same node;
  // without one, a win is handled as not eligible.
  if (!controller) controller = GetNode().Get<JackpotController>();
}

// For an eligible win the timeline in seconds is: 0 for sound, text and camera, 4 for the
// callback, 5 for the camera's return and the text's removal, 5.5 for the keypad. Otherwise the
// callback runs at once, but the return to the default framing still follows at 5.
void JackpotAnimatorView::StartJackpotAnimation(Core::Action<> done) {
  // Stored first, because the ineligible branch calls CompleteTask before this method returns.
  callback = std::move(done);
  if (controller && controller->isJackpotEligible == IsJackpotEligible::Yes) {
    audio->PlayOneShotClip(jackpotWinSound);
    controller->hasJackpot = HasJackpot::Yes;
    // The instance has to exist before the trigger is fired, or the text would miss it.
    controller->InstantiateJackpotAnim();
    controller->TriggerAnimation(controller->activeStr);
    controller->AssignTextToJackpot("You won " + controller->amount + " Tokens", "WINNER");
    handler->EnableJackpotCamAnimation();
    CallLater("CompleteTask", 4);
  } else {
    if (controller) controller->hasJackpot = HasJackpot::No;
    Plinth::Logger::QorLog::LogDebug("Not eligible");
    CompleteTask();
  }
  CallLater("StopJackpotAnimation", 5);
}

void JackpotAnimatorView::CompleteTask() {
  callback.Take()();
}

void JackpotAnimatorView::StopJackpotAnimation() {
  handler->EnableDefaultCamAnimationFromJackpot();
  if (controller) controller->DestroyJackpotTextAnim();
  CallLater("EnableKeypadToaster", 0.5);
}

void JackpotAnimatorView::EnableKeypadToaster() {
  if (handler->keypadObject) handler->keypadObject->SetActive(true);
}

namespace {

using Reels::ISpinScheduler;

class WinningAnimationsTask final : public Sequences::AbstractTask {
 public:
  explicit WinningAnimationsTask(WinningAnimationsController& decorations) : decorations(decorations) {}
  void Execute() override {
    decorations.EnableReelsWinningAnimation();
    Complete();
  }

 private:
  WinningAnimationsController& decorations;
};

class ClearWinningAnimationsTask final : public Sequences::AbstractTask {
 public:
  ClearWinningAnimationsTask(WinningAnimationsController& decorations, ISpinScheduler& scheduler,
                             Audio::IAnimationDrivenAudioPlayerController& audio)
      : decorations(decorations), scheduler(scheduler), audio(audio) {}

  void Execute() override {
    // One wait for the reels, however often the task runs before they stop.
    waiting.Clear();
    scheduler.Completed.Add(&waiting, [this] {
      audio.StopIndependentAudioClipLoop("SFX_ReelSpin");
      // The listener serves one stop only, so later spins do not reach it unless the task runs
      // again.
      waiting.Clear();
    });
    decorations.EnableIdleAnimation();
    Complete();
  }

 private:
  WinningAnimationsController& decorations;
  ISpinScheduler& scheduler;
  Audio::IAnimationDrivenAudioPlayerController& audio;
  Core::Scope waiting{this};
};

using GameFeatures::Anticipation::ReelEvent;

// Starts the anticipation when one reel reaches the chosen event, and returns to idle when the
// whole spin completes.
class ShowAnticipationAnimationTask final : public Sequences::AbstractTask {
 public:
  ShowAnticipationAnimationTask(int triggerReel, ReelEvent triggerMode,
                                WinningAnimationsController& decorations, IReelsGridStateModel& gridState,
                                ISpinScheduler& scheduler)
      : triggerReel(triggerReel),
        triggerMode(triggerMode),
        decorations(decorations),
        gridState(gridState),
        scheduler(scheduler) {}

  void Execute() override {
    if (!subscribed) {
      subscribed = true;
      scheduler.Completed.Add(this, [this] { decorations.EnableIdleAnimation(); });
    }
    if (!scheduler.IsQuickStopRequested()) AddReelCallBackEvent();
    Complete();
  }

 private:
  Core::Event<int>& EventOf(IReelSpinEventDispatcher& reel) const {
    switch (triggerMode) {
      case ReelEvent::SLOW_DOWN:
        return reel.SlowDownStarted;
      case ReelEvent::BOUNCE_BACK:
        return reel.BounceBackStarted;
      case ReelEvent::STOP:
        return reel.SpinCompleted;
    }
    throw std::out_of_range("mode");
  }

  void AddReelCallBackEvent() {
    // Drops a listener left by an earlier run whose reel event never came, so one event starts one
    // anticipation.
    listening.Clear();
    EventOf(gridState.GetReelSpinEvents(triggerReel)).Add(&listening, [this] { TriggerReelEventComplete(); });
  }

  void TriggerReelEventComplete() {
    listening.Clear();
    // A quick stop can be requested between Execute and the reel event, so it is checked again
    // here.
    if (!scheduler.IsQuickStopRequested()) decorations.EnableAnticipationAnimation();
  }

  int triggerReel;
  ReelEvent triggerMode;
  WinningAnimationsController& decorations;
  IReelsGridStateModel& gridState;
  ISpinScheduler& scheduler;
  bool subscribed = false;
  Core::Scope listening{this};
};

class CheckResponseReceivedTask final : public Sequences::AbstractTask {
 public:
  explicit CheckResponseReceivedTask(WinningAnimationsController& decorations) : decorations(decorations) {}
  void Execute() override {
    // Each run flips the flag, so its value depends on how often the task has run: two runs bring
    // it back.
    decorations.isResponseReceieved = decorations.isResponseReceieved == IsResponseReceieved::No
                                          ? IsResponseReceieved::Yes
                                          : IsResponseReceieved::No;
    Complete();
  }

 private:
  WinningAnimationsController& decorations;
};

class ShowJackpotTask final : public Sequences::AbstractTask {
 public:
  ShowJackpotTask(IJackpotAnimatorPresenter& presenter, SpinResultReceivedSignal& results,
                  ISpinScheduler& scheduler)
      : presenter(presenter) {
    // Subscribed at construction rather than in Execute, so a result that arrives before the task
    // runs is still noted.
    results.Event.Add(this, &ShowJackpotTask::OnSpinResultReceived);
    scheduler.Completed.Add(this, &ShowJackpotTask::OnSpinCompleted);
  }

  // Leaves the task open for OnSpinCompleted to finish. It has to run before the reels stop, or it
  // waits for the next stop.
  void Execute() override { running = true; }

 private:
  void OnSpinResultReceived(const SpinResultPtr& result) {
    // Each result overwrites the flag, so a jackpot does not carry over to the next one. A single
    // line of the seven is enough.
    jackpot = std::ranges::any_of(result->WinData.WinLines, [](const WinLineVO& line) {
      return line.SymbolID == JackpotController::rwbSeven;
    });
  }

  void OnSpinCompleted() {
    // Stops that come while the task is not running are ignored, and clearing running keeps a
    // later stop from completing it again.
    if (!running) return;
    running = false;
    if (jackpot && presenter.view) {
      presenter.view->StartJackpotAnimation({this, [this] { Complete(); }});
      return;
    }
    // Clears the outcome of an earlier win, which the HasJackpot condition would otherwise still
    // report.
    if (presenter.view && presenter.view->Controller())
      presenter.view->Controller()->hasJackpot = HasJackpot::No;
    Complete();
  }

  IJackpotAnimatorPresenter& presenter;
  bool jackpot = false;
  bool running = false;
};

class WinTierCondition final : public Sequences::AbstractCondition {
 public:
  explicit WinTierCondition(IJackpotAnimatorPresenter& presenter) : presenter(presenter) {}
  bool isMet() override {
    // Worth asking only after ShowJackpot has completed, since its run sets the flag. Without a
    // view or a controller the condition is not met.
    return presenter.view && presenter.view->Controller() && presenter.view->Controller()->GetHasJackpot();
  }

 private:
  IJackpotAnimatorPresenter& presenter;
};

}  // namespace

void RegisterJackpot(Core::TypeRegistry& registry) {
  registry.AddAs<WinningAnimationsController>("ULWinningAnimationsController");
  registry.AddAs<JackpotController>("ULJackpotController");
  registry.AddAs<JackpotAnimatorView>("ULJackpotAnimatorView");
  RFKTask<WinningAnimationsTask>(registry, "ShowWinningAnimation");
  RFKTask<ClearWinningAnimationsTask>(registry, "ClearWinningAnimations");
  // The two parameters choose the reel and the event, so one task class can serve several
  // anticipations.
  RFKTask<ShowAnticipationAnimationTask>(
      registry, "ShowAnticipationAnimation",
      {RFKParameter<int>("TriggerReel"), RFKParameter<ReelEvent>("TriggerMode")});
  RFKTask<CheckResponseReceivedTask>(registry, "CheckResponseReceivedTask");
  RFKTask<ShowJackpotTask>(registry, "ShowJackpot");
  RFKCondition<WinTierCondition>(registry, "HasJackpot");
}

}  // namespace Qor::Slots::Umberline
