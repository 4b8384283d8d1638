#include "games/umberline_2/ticker.h"

#include "core/type_registry.h"
#include "engine/scene/scene.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Umberline {

void ULJackpotTickerView::Describe(Core::TypeTable<ULJackpotTickerView>& type) {
  using Self = ULJackpotTickerView;
  type.Base<TickerView>()
      .Inject(&Self::InitCamera)
      .Field("jackpotWinTextHeader", &Self::jackpotWinTextHeader)
      .Method("ResetLightAnimation", &Self::ResetLightAnimation)
      .Method("ShowJackpotWin", &Self::ShowJackpotWin)
      .Method("StopJackpotWinShow", &Self::StopJackpotWinShow)
      .Method("EnableKeypad", &Self::EnableKeypad);
}

void ULJackpotTickerView::StartCelebrationShow() {
  CancelCalls();
  CallLater("ShowJackpotWin", 2);
}

void ULJackpotTickerView::ShowJackpotWin() {
  if (jackpotWinTextHeader) jackpotWinTextHeader->text = "You won " + amount + " Tokens!";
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
  ResetJackpotWin();
  StopToggleWinMessage();
  TriggerAnimation(idleId);
}

void ULJackpotTickerView::OnRetire() {
  if (winShow) winShow->Destroy();
  TickerView::OnRetire();
}

namespace {

class ResetJacpotWinTask final : public Sequences::AbstractTask {
 public:
  void Execute() override {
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
