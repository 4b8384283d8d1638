/*
 * Shows two pop-ups over the collection: a tooltip that hides itself after a while and the reward
 * dialog for a finished puzzle. ShowTooltip brings text and position to the tooltip mediator,
 * which places, sizes and fades in the view and restarts the hide timer. The reward dialog takes
 * its message from the value object its view holds. When hidden it dispatches
 * PuzzleRewardPanelClosed, which the spin result command waits for before it goes on.
 */
#include "games/video_bingo/meta/puzzle/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::collection1 {
namespace {

using Constants = MetagameCollection1Constants;

}  // namespace

// The tooltip

void TooltipView::Describe(Core::TypeTable<TooltipView>& type) {
  type.Base<VBSceneView>();
}

bool TooltipView::InitView() {
  VBSceneView::InitView();
  // Both children are looked up by node name and either may be absent: SetText does nothing
  // without the label and skips the background when there is none.
  if (Engine::Node* background = GetNode().Find(NAME_BACKGROUND)) _bg = background->Get<Engine::Image>();
  if (Engine::Node* text = GetNode().Find(NAME_TEXT)) _text = text->Get<Engine::Label>();
  return true;
}

void TooltipView::SetText(const std::string& text) {
  if (!_text) return;
  _text->text = text;
  // Measured after the new text is in, so the background fits it: a preferred size of 120 by 20
  // gives a background of 130 by 25. The label takes the new width and keeps its height.
  const Engine::Vec2 preferred = _text->PreferredSize();
  Engine::Node& textNode = _text->GetNode();
  textNode.SetSize({preferred.x, textNode.Size().y});
  if (_bg) _bg->GetNode().SetSize({preferred.x + 10, preferred.y + 5});
}

void TooltipView::ShowAnimate() {
  ShowQuick();
  MetaUtility::AnimateAlpha(GetNode(), 0, 1, Constants::SHOW_TOOLTIP_ALPHA_TWEEN_DURATION, {},
                            Engine::Ease::OutCirc);
}

void TooltipMediator::Describe(Core::TypeTable<TooltipMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&TooltipMediator::Init);
}

void TooltipMediator::Init(TooltipView& view, ShowTooltip& show) {
  tooltip = &view;
  showTooltip = &show;
}

void TooltipMediator::OnInit() {
  VBSceneMediator::OnInit();
  tooltip->InitView();
  tooltip->HideQuick();
  showTooltip->AddListener(this, &TooltipMediator::OnShowTooltip);
}

void TooltipMediator::Cleanup() {
  try {
    if (showTooltip) showTooltip->RemoveListener(this, &TooltipMediator::OnShowTooltip);
    // The timer's coroutine holds a plain pointer to the view, so it must not run on past this
    // point.
    _anim.Cancel();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[TooltipMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void TooltipMediator::OnShowTooltip(std::string text, glm::vec3 position) {
  tooltip->GetNode().SetPosition(position);
  tooltip->SetText(text);
  tooltip->ShowAnimate();
  // The timer of an earlier tooltip would hide this one too soon, so it is cancelled and the full
  // TOOLTIP_DURATION starts again.
  _anim.Cancel();
  // The view is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
  // while captures would go with the temporary lambda.
  _anim = StartCoroutine([](TooltipView* view) -> Core::Routine {
    co_await Core::Seconds(TOOLTIP_DURATION);
    view->HideQuick();
  }(tooltip));
}

// The reward dialog

void PanelPuzzleRewardView::Describe(Core::TypeTable<PanelPuzzleRewardView>& type) {
  using Self = PanelPuzzleRewardView;
  type.Base<DialogSceneView>()
      .Field("ImgReward", &Self::ImgReward)
      .Field("TxtReward", &Self::TxtReward)
      .Field("TxtCoins", &Self::TxtCoins)
      .Field("coinAnimStartMarker", &Self::coinAnimStartMarker)
      .Field("BtnClose", &Self::BtnClose);
}

void PanelPuzzleRewardMediator::Describe(Core::TypeTable<PanelPuzzleRewardMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PanelPuzzleRewardMediator::Init);
}

void PanelPuzzleRewardMediator::Init(PanelPuzzleRewardView& view, PuzzleRewardPanelClosed& panelClosed,
                                     DialogManager* dialogs, CommonGameObjectRefs* refs) {
  reward = &view;
  closed = &panelClosed;
  dialogManager = dialogs;
  commonGameObjectRefs = refs;
}

void PanelPuzzleRewardMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  // Without the shared refs the dialog is silent; OnShow tests the controller before it plays.
  reward->vbAudioController =
      commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetAudioController() : nullptr;
  reward->GetNode().SetActive(false);
  if (reward->BtnClose) reward->BtnClose->onClick.Add(this, &PanelPuzzleRewardMediator::OnClose);
}

void PanelPuzzleRewardMediator::Cleanup() {
  try {
    if (reward != nullptr && reward->BtnClose) reward->BtnClose->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PanelPuzzleRewardMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

void PanelPuzzleRewardMediator::OnClose() {
  // Nothing is dispatched here: PuzzleRewardPanelClosed goes out from OnHide.
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void PanelPuzzleRewardMediator::OnShow() {
  DialogSceneViewMediator::OnShow();
  // A value object of another type gives null, and the coins label then keeps its text.
  const auto* vo = dynamic_cast<const PuzzleCompletePanelVO*>(reward->vo().get());
  if (reward->TxtCoins && vo != nullptr) reward->TxtCoins->text = vo->message;
  if (reward->vbAudioController != nullptr) reward->vbAudioController->PlaySound("SFX_Node_Complete", false);
  reward->GetNode().SetActive(true);
  MetaUtility::AnimateScale(reward->GetNode(), 0, 1, Constants::SHOW_SCALE_TWEEN_DURATION, {},
                            Engine::Ease::OutCirc);
}

void PanelPuzzleRewardMediator::OnHide() {
  DialogSceneViewMediator::OnHide();
  reward->GetNode().SetActive(false);
  // Sent after the node is hidden, because the listener carries on with the milestone check and
  // the map.
  closed->Dispatch();
}

// Half a second for each power of ten above 100, and at least half a second: 1,000 coins give (3 -
// 2) * 0.5 = 0.5, and 100,000 give (5 - 2) * 0.5 = 1.5. Raising the amount to at least 1 keeps
// log10 finite for zero and negative amounts.
float PanelPuzzleRewardMediator::GetCoinsDuration(std::int64_t coins) {
  return static_cast<float>(
      std::max(std::log10(static_cast<double>(std::max<std::int64_t>(coins, 1))) - 2, 1.0) * 0.5);
}

}  // namespace com::qorgames::videobingo::meta::collection1
