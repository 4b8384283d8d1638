/*
 * Runs Umberline's jackpot ticker through bet changes, wins and the return to idle. A bet change
 * recolours the displays and sets their triggers. A celebration starts a chain of delayed calls
 * that puts up the win show, takes it down and switches the keypad on. The isJackpotWon flag ties
 * these steps together: it is set when the celebration starts, keeps ReturnToIdle on its winning
 * branch, and is cleared by ResetJacpotWin, which a sequence task calls.
 */
#include "games/umberline_2/ticker.h"

#include "core/type_registry.h"
#include "engine/scene/scene.h"
#include "host/common.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Umberline {

using Games::Shared::JackpotTicker::kBetFloor;
using Games::Shared::JackpotTicker::TickerDisplay;

void ULAutoScrollabeJackpotWinner::Describe(Core::TypeTable<ULAutoScrollabeJackpotWinner>& type) {
  using Self = ULAutoScrollabeJackpotWinner;
  type.Base<WinnerLine>()
      .Field("_jackpotAnimator", &Self::_jackpotAnimator)
      .Field("_scrollFinishedTrigger", &Self::_scrollFinishedTrigger);
}

void ULAutoScrollabeJackpotWinner::OnScrolledAll() {
  if (_jackpotAnimator) _jackpotAnimator->SetTrigger(_scrollFinishedTrigger);
}

// Withdraws the trigger set by OnScrolledAll, so that one not yet used does not carry over into
// the next scroll.
void ULAutoScrollabeJackpotWinner::OnReset() {
  if (_jackpotAnimator) _jackpotAnimator->ResetTrigger(_scrollFinishedTrigger);
}

void ULJackpotTickerView::Describe(Core::TypeTable<ULJackpotTickerView>& type) {
  using Self = ULJackpotTickerView;
  // The method names must match the strings passed to CallLater, which starts the steps of the win
  // show by name.
  type.Base<TickerView>()
      .Inject(&Self::InitCamera)
      .Field("jackpotWinTextHeader", &Self::jackpotWinTextHeader)
      .Method("ResetLightAnimation", &Self::ResetLightAnimation)
      .Method("ShowJackpotWin", &Self::ShowJackpotWin)
      .Method("StopJackpotWinShow", &Self::StopJackpotWinShow)
      .Method("EnableKeypad", &Self::EnableKeypad);
}

void ULJackpotTickerView::OnBetChanged() {
  // Both triggers are cleared before a new one is set, so that one left from the previous bet does
  // not act alongside it.
  for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
    if (!ticker) continue;
    ticker->ResetTrigger(EligibleTrigger);
    ticker->ResetTrigger(NotEligibleTrigger);
  }
  const std::int64_t bet = bets ? bets->CurrentTotalBet() : 0;
  // The bet must reach both limits, so the higher one decides. Without a bet source the bet counts
  // as 0.
  if (bet >= kBetFloor && bet >= MinimumBet()) {
    TriggerAnimation(idleId);
    for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
      if (!ticker) continue;
      ticker->SetTrigger(EligibleTrigger);
      ticker->ChangeColor(JackpotController::kGreen);
    }
    return;
  }
  ShowDisabledLook();
  for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
    if (ticker) ticker->ChangeColor(JackpotController::kRed);
  }
}

void ULJackpotTickerView::StartJackpotCelebration() {
  TriggerAnimation(activeId);
  TellAll(&TickerDisplay::StartJackpotCelebration, localWinAlertMessage, jackpotStartCelebrationTrigger);
  StartCelebrationShow();
  isJackpotWon = true;
}

// While a win stands, the base version is skipped: the displays get the eligible trigger and the
// win message starts to alternate.
void ULJackpotTickerView::ReturnToIdle() {
  if (!isJackpotWon) return TickerView::ReturnToIdle();
  for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
    if (!ticker) continue;
    ticker->ToggleWinH(initialAnimatorState);
    ticker->SetTrigger(EligibleTrigger);
  }
  StartToggleWinMessage();
}

void ULJackpotTickerView::DisplayLocalWinner(const std::string& winnerName, std::int64_t winAmount) {
  TellAll(&TickerDisplay::DisplayLocalWinner, winnerName,
          Common::Utils::FormattingTools::FormatCoins(winAmount));
  if (jackpotWinTextHeader) jackpotWinTextHeader->text = "You won " + amount + " Tokens!";
}

void ULJackpotTickerView::DisplayWinner(const std::string& winnerName, std::int64_t winAmount) {
  TellAll(&TickerDisplay::DisplayWinner, winnerName, Common::Utils::FormattingTools::FormatCoins(winAmount),
          winnerAlertMessage, jackpotWonTrigger);
}

void ULJackpotTickerView::StartCelebrationShow() {
  // Pending calls are dropped so that a second win restarts the timing. Counted from here, the
  // show opens at 2 seconds, closes at 14, and the keypad comes on at 14.5.
  CancelCalls();
  CallLater("ShowJackpotWin", 2);
}

void ULJackpotTickerView::ShowJackpotWin() {
  if (jackpotWinTextHeader) jackpotWinTextHeader->text = "You won " + amount + " Tokens!";
  if (audio) audio->PlayOneShotClip(jackpotWinSound);
  // A show still up from an earlier win is destroyed first, because winShow can refer to only one
  // and the older node would otherwise stay in the scene.
  if (winShow) winShow->Destroy();
  winShow = {};
  if (jackpotTextAnimPrefab) {
    // Over the camera's framing, which moves the reels and this plate away.
    Engine::Node& show =
        jackpotTextAnimPrefab->Instantiate(handler ? &handler->GetNode() : GetNode().Parent());
    winShow = show;
    jackpotTextAnimator = show.Get<Engine::Animator>();
    if (Engine::Node* words = show.Find("Amount"); words && words->Get<Engine::Label>())
      words->Get<Engine::Label>()->text = "You won " + amount + " Tokens!";
  }
  if (handler) handler->EnableJackpotCamAnimation();
  TriggerAnimation(activeId);
  CallLater("StopJackpotWinShow", 12);
}

void ULJackpotTickerView::StopJackpotWinShow() {
  if (handler) handler->EnableDefaultCamAnimationFromJackpot();
  if (winShow) winShow->Destroy();
  winShow = {};
  jackpotTextAnimator = {};
  CallLater("EnableKeypad", 0.5);
}

void ULJackpotTickerView::EnableKeypad() {
  if (handler && handler->keypadObject) handler->keypadObject->SetActive(true);
}

void ULJackpotTickerView::ResetJacpotWin() {
  if (!isJackpotWon) return;
  // Must be cleared before ReturnToIdle, which would otherwise take its winning branch and never
  // reach the base version.
  isJackpotWon = false;
  ReturnToIdle();
  StopToggleWinMessage();
  TriggerAnimation(idleId);
}

void ULJackpotTickerView::OnRetire() {
  // The show hangs under the paytable handler's node or this node's parent, not under this node,
  // so it has to be destroyed explicitly.
  if (winShow) winShow->Destroy();
  TickerView::OnRetire();
}

namespace {

class ResetJacpotWinTask final : public Sequences::AbstractTask {
 public:
  void Execute() override {
    // The view is kept after the first successful search, which includes inactive nodes so that a
    // hidden ticker is found. The task completes even without a view, so the sequence can go on.
    if (!view) {
      if (Engine::Scene* scene = Engine::Scene::TryCurrent())
        view = scene->Find<ULJackpotTickerView>(Engine::Inactive::Include);
    }
    if (view) view->ResetJacpotWin();
    Complete();
  }

 private:
  Core::Ref<ULJackpotTickerView> view;
};

}  // namespace

void RegisterTicker(Core::TypeRegistry& registry) {
  registry.Add<ULAutoScrollabeJackpotWinner, ULJackpotTicker, ULJackpotTickerView>();
  RFKTask<ResetJacpotWinTask>(registry, "ULResetJacpotWinTask");
}

}  // namespace Qor::Slots::Umberline
