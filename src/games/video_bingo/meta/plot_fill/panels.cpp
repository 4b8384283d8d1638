/*
 * Connects the plot fill screen's first-time popups and tap panel to the signals and models behind
 * them. A tap disables the button, sends the sowing through the clicked signal and starts a
 * waiting routine; the level update raises a flag, and the routine's next pass starts the farm
 * animation. On the tap-complete signal the panel weighs the player's collectibles against the
 * level's requirement again. A failed move ends the wait and refreshes the offer. OnInit adds the
 * listeners and Cleanup takes them off, so Init must have stored the pointers before either side
 * of the work begins.
 */
#include "games/video_bingo/meta/plot_fill/views.h"

#include <algorithm>

#include "engine/render/graphic.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/plot_fill/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::plotFill {
using namespace screen;

// First-time popups

void PlotFillFtuePopupView::Describe(Core::TypeTable<PlotFillFtuePopupView>& type) {
  type.Base<VBSceneView>()
      .Field("okButton", &PlotFillFtuePopupView::okButton)
      .Field("ftueId", &PlotFillFtuePopupView::ftueId);
}

void PlotFillFtuePopupMediator::Describe(Core::TypeTable<PlotFillFtuePopupMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlotFillFtuePopupMediator::Init);
}

// Keeps bare addresses and owns none of the objects, so the view and both signals have to outlive
// their use here. It must run before OnInit, which dereferences the view and the show signal
// untested.
void PlotFillFtuePopupMediator::Init(PlotFillFtuePopupView& view, ShowPlotFillFtue& show,
                                     PlotFillFtueClosed& closed) {
  popup = &view;
  showPlotFillFtue = &show;
  plotFillFtueClosed = &closed;
}

void PlotFillFtuePopupMediator::OnInit() {
  VBSceneMediator::OnInit();
  popup->InitView();
  // The popup starts hidden and waits for OnShow to receive its id.
  popup->HideFtuePopUp();
  if (popup->okButton) popup->okButton->onClick.Add(this, &PlotFillFtuePopupMediator::OnOk);
  showPlotFillFtue->AddListener(this, &PlotFillFtuePopupMediator::OnShow);
}

void PlotFillFtuePopupMediator::Cleanup() {
  // The pointer tests let teardown go through when a member is null. The listeners come off before
  // the base cleanup runs.
  Guarded("[PlotFillFtuePopupMediator]: Cleanup: Error : ", [&] {
    if (popup != nullptr && popup->okButton) popup->okButton->onClick.RemoveAll(this);
    if (showPlotFillFtue) showPlotFillFtue->RemoveListener(this, &PlotFillFtuePopupMediator::OnShow);
  });
  VBSceneMediator::Cleanup();
}

// The signal carries an id to its listening popups, and each mediator compares it with its own
// view's ftueId. With a ftueId of 2, an id of 2 shows this popup, while an id of 3 leaves it as it
// was, shown or hidden.
void PlotFillFtuePopupMediator::OnShow(std::int32_t id) {
  if (id == popup->ftueId) popup->ShowFtuePopUp();
}

void PlotFillFtuePopupMediator::OnOk() {
  // A click that reaches a popup inactive in the hierarchy is dropped, so it cannot announce a
  // close.
  if (!popup->GetNode().ActiveInHierarchy()) return;
  plotFillFtueClosed->Dispatch();
  popup->HideFtuePopUp();
}

void PlotFillLevelRewardMediator::Describe(Core::TypeTable<PlotFillLevelRewardMediator>& type) {
  type.Base<LevelRewardDialogMediator>().Inject(&PlotFillLevelRewardMediator::Init);
}

// The tap panel

void PlotFillTapPanelView::Describe(Core::TypeTable<PlotFillTapPanelView>& type) {
  using Self = PlotFillTapPanelView;
  type.Base<VBSceneView>()
      .Field("CollectibleForTapText", &Self::CollectibleForTapText)
      .Field("TapButton", &Self::TapButton)
      .Field("Info_TapToSow", &Self::Info_TapToSow)
      .Field("Info_GetMore", &Self::Info_GetMore)
      .Field("LoadingObj", &Self::LoadingObj);
}

void PlotFillTapPanelView::ToggleTapButton(bool on) {
  if (TapButton) TapButton->SetInteractable(on);
}

void PlotFillTapPanelView::SetCollectibleInfo(std::int32_t count, std::int32_t required) {
  parts::SetText(CollectibleForTapText, parts::Ratio(count, required));
}

void PlotFillTapPanelMediator::Describe(Core::TypeTable<PlotFillTapPanelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlotFillTapPanelMediator::Init);
}

// The last argument is a pointer and may be null, so it is handed on to parts::PlaySound as it is;
// the other arguments are references and must exist.
void PlotFillTapPanelMediator::Init(PlotFillTapPanelView& view, MetaPlotFillModel& model, PlayerModel& player,
                                    CollectionsModel& collections, ProcessPlotFillSpinResult& process,
                                    OnLoadNewLevelSignal& load, OnUpdateLevelSignal& update,
                                    OnTapPanelClickedSignal& clicked, OnTapCompleteSignal& tapComplete,
                                    OnTLCCompleteSignal& tlc, StartFarmAnimSignal& start,
                                    PlotFillMoveFailedSignal& failed, MetaGameObjectRefs& metaRefs,
                                    CommonGameObjectRefs* refs) {
  panel = &view;
  plotFillModel = &model;
  playerModel = &player;
  collectionsModel = &collections;
  processResult = &process;
  onLoadNewLevelSignal = &load;
  onUpdateLevelSignal = &update;
  onTapPanelClickedSignal = &clicked;
  onTapCompleteSignal = &tapComplete;
  onTLCCompleteSignal = &tlc;
  startFarmAnimSignal = &start;
  moveFailed = &failed;
  metaGameObjectRefs = &metaRefs;
  commonGameObjectRefs = refs;
}

void PlotFillTapPanelMediator::OnInit() {
  VBSceneMediator::OnInit();
  panel->InitView();
  if (panel->TapButton) panel->TapButton->onClick.Add(this, &PlotFillTapPanelMediator::OnTapPanelClicked);
  // Panel and indicator start hidden. OnProcessResult, for a new player, or OnLoadNewLevel brings
  // the panel up.
  panel->ShowTapPanel(false);
  parts::Show(panel->LoadingObj, false);
  using Self = PlotFillTapPanelMediator;
  onLoadNewLevelSignal->AddListener(this, &Self::OnLoadNewLevel);
  onUpdateLevelSignal->AddListener(this, &Self::OnUpdateLevel);
  onTapCompleteSignal->AddListener(this, &Self::OnTapComplete);
  processResult->AddListener(this, &Self::OnProcessResult);
  onTLCCompleteSignal->AddListener(this, &Self::OnTLCComplete);
  moveFailed->AddListener(this, &Self::OnMoveFailed);
}

void PlotFillTapPanelMediator::Cleanup() {
  Guarded(" [PlotFillTapPanelMediator]: Cleanup: Error : ", [&] {
    using Self = PlotFillTapPanelMediator;
    if (panel != nullptr && panel->TapButton) panel->TapButton->onClick.RemoveAll(this);
    if (onLoadNewLevelSignal) onLoadNewLevelSignal->RemoveListener(this, &Self::OnLoadNewLevel);
    if (onUpdateLevelSignal) onUpdateLevelSignal->RemoveListener(this, &Self::OnUpdateLevel);
    if (onTapCompleteSignal) onTapCompleteSignal->RemoveListener(this, &Self::OnTapComplete);
    if (processResult) processResult->RemoveListener(this, &Self::OnProcessResult);
    if (onTLCCompleteSignal) onTLCCompleteSignal->RemoveListener(this, &Self::OnTLCComplete);
    if (moveFailed) moveFailed->RemoveListener(this, &Self::OnMoveFailed);
    // The Loading routine reads the view and the model through this mediator, so its manager is
    // removed along with the listeners.
    CoroutineManager::RemoveManager(COROUTINES_MANAGER_NAME);
  });
  VBSceneMediator::Cleanup();
}

// The model answers 0 for a level missing from its configuration, so the requirement shown is then
// 0.
void PlotFillTapPanelMediator::UpdateLevelInfo() {
  panel->SetCollectibleInfo(collectionsModel->GetCollectiblesCount(),
                            plotFillModel->GetCollectiblesRequiredForLevel(plotFillModel->CurrentLevel()));
}

void PlotFillTapPanelMediator::UpdateTapPanelState() {
  // Holding exactly the requirement is enough: 30 of 30 offers the sowing, 29 of 30 does not. A
  // level missing from the configuration requires 0 and therefore also counts as enough.
  const bool enough = collectionsModel->GetCollectiblesCount() >=
                      plotFillModel->GetCollectiblesRequiredForLevel(plotFillModel->CurrentLevel());
  parts::ShowOffer(panel->Info_TapToSow, panel->Info_GetMore, panel->TapButton, enough);
  parts::Show(panel->LoadingObj, false);
}

void PlotFillTapPanelMediator::ResetTapPanelState() {
  parts::WithdrawOffer(panel->Info_TapToSow, panel->Info_GetMore, panel->TapButton);
}

void PlotFillTapPanelMediator::OnProcessResult() {
  // This early showing is for new players, with the offer withdrawn until OnUpdateLevel sets it.
  // For other players OnLoadNewLevel shows the panel and sets the offer together.
  if (!playerModel->IsUserNewToMetagame()) return;
  ResetTapPanelState();
  panel->ShowTapPanel(true);
}

void PlotFillTapPanelMediator::OnLoadNewLevel() {
  // Once the meta game is complete there is no further level to pay for, so the panel is hidden
  // and its numbers stay untouched.
  const bool complete = plotFillModel->isMetaGameComplete();
  panel->ShowTapPanel(!complete);
  if (complete) return;
  UpdateLevelInfo();
  if (!playerModel->IsUserNewToMetagame()) UpdateTapPanelState();
}

void PlotFillTapPanelMediator::OnTapPanelClicked() {
  // The button goes off before the signal is sent, so a second tap cannot start another sowing
  // while this one is waiting.
  panel->ToggleTapButton(false);
  parts::PlaySound(commonGameObjectRefs, "Click");
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, false);
  // The true reaches OnMetaPlotFillNodeCompletionCommand as its tap argument and makes the request
  // a sowing rather than a level completion.
  onTapPanelClickedSignal->Dispatch(true);
  panel->ShowTapToSow(false);
  parts::Show(panel->LoadingObj, true);
  // Both flags are set before the routine starts, because Loading tests them on its first pass.
  // Clearing stopLoading also discards a flag left by a level update that came when nothing was
  // waiting.
  checkForLoading = true;
  stopLoading = false;
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, Loading());
}

void PlotFillTapPanelMediator::OnUpdateLevel() {
  Core::LogWarning("TAP PANEL   ::::   OnUpdateTapResult()");
  UpdateLevelInfo();
  if (playerModel->IsUserNewToMetagame()) UpdateTapPanelState();
  // The indicator is not hidden here; Loading sees the flag on its next pass, hides it and starts
  // the farm.
  stopLoading = true;
}

// The indicator turns until the sowing's reply has been taken; the farm then plays it.
Core::Routine PlotFillTapPanelMediator::Loading() {
  while (checkForLoading) {
    if (stopLoading) {
      checkForLoading = false;
      parts::Show(panel->LoadingObj, false);
      // A reply without a plot result has nothing to play, so the wait ends without starting the
      // animation.
      if (plotFillModel->currentPlotResult) startFarmAnimSignal->Dispatch();
      UpdateLevelInfo();
      co_return;
    }
    if (panel->LoadingObj) {
      Engine::Node& indicator = *panel->LoadingObj;
      // The turn scales with frame time and so keeps its speed at any frame rate: a delta of 0.02
      // changes the angle by -4.
      indicator.SetLocalAngle(indicator.LocalEuler().z + Core::Time().delta * -200.0f);
    }
    co_await Core::NextFrame();
  }
}

void PlotFillTapPanelMediator::OnTapComplete() {
  // A completed level takes no more sowings, so the offer is withdrawn instead of being worked out
  // from the player's collectibles.
  if (plotFillModel->isLevelComplete) {
    ResetTapPanelState();
    return;
  }
  UpdateTapPanelState();
}

// A failed or unplayable sowing ends the wait, and the panel offers what the player holds again.
void PlotFillTapPanelMediator::OnMoveFailed() {
  // Clearing checkForLoading ends the loop without the farm signal, even if the routine gets one
  // more pass.
  checkForLoading = false;
  stopLoading = false;
  CoroutineManager::StopAllCoroutines(COROUTINES_MANAGER_NAME);
  parts::Show(panel->LoadingObj, false);
  // The panel stays as OnLoadNewLevel left it when the meta game is complete; no offer may come
  // back.
  if (plotFillModel->isMetaGameComplete()) return;
  UpdateLevelInfo();
  if (plotFillModel->isLevelComplete) {
    ResetTapPanelState();
    return;
  }
  UpdateTapPanelState();
}

}  // namespace com::qorgames::videobingo::meta::plotFill
