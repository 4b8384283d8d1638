/*
 * Offers the player a free round in a dialog and closes the pop-up that marks the end of one. A
 * signal makes the first mediator request the offer dialog; the offer's own mediator writes the
 * answer into PlayerModel, and a second signal goes out once that dialog unloads. That signal
 * carries no arguments, so the answer travels through the model. The end pop-up is no dialog but a
 * view hidden by scaling it to zero. Mediators attach their handlers in OnInit and detach them in
 * Cleanup, where a standard exception is logged so that the base cleanup still runs.
 */
#include "games/video_bingo/screens/free_round.h"

#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {

void FreeRoundFTUEView::Describe(Core::TypeTable<FreeRoundFTUEView>& type) {
  type.Base<VBSceneView>().Field("StartFreeRoundPopup", &FreeRoundFTUEView::StartFreeRoundPopup);
}

bool FreeRoundFTUEView::InitView() {
  VBSceneView::InitView();
  InitChildViews(GetNode());
  return true;
}

void FreeRoundFTUEView::InitChildViews(Engine::Node& node) {
  try {
    // The try surrounds the whole loop, so a child that throws ends it: the views after it are not
    // initialised here, yet InitView still returns true.
    for (VBSceneView* view : node.GetAllInChildren<VBSceneView>()) {
      // Skipping this view keeps InitView from initialising itself again through its own search.
      if (view != this) view->Init();
    }
  } catch (const std::exception& error) {
    Core::LogError(std::string("[Exception][FreeRoundFTUEView]: ") + error.what());
  }
}

void FreeRoundFTUEMediator::Describe(Core::TypeTable<FreeRoundFTUEMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&FreeRoundFTUEMediator::Init);
}

void FreeRoundFTUEMediator::Init(FreeRoundFTUEView& view, ShowDialogSignal& showDialog,
                                 ShowFreeRoundFTUE& show) {
  holder = &view;
  showDialogSignal = &showDialog;
  showFreeRoundFTUE = &show;
}

void FreeRoundFTUEMediator::OnInit() {
  VBSceneMediator::OnInit();
  holder->InitView();
  showFreeRoundFTUE->AddListener(this, &FreeRoundFTUEMediator::OnShowFreeRound);
}

void FreeRoundFTUEMediator::Cleanup() {
  try {
    if (showFreeRoundFTUE) showFreeRoundFTUE->RemoveListener(this, &FreeRoundFTUEMediator::OnShowFreeRound);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[FreeRoundFTUEMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void FreeRoundFTUEMediator::OnShowFreeRound() {
  // Without a popup assigned to the view, the request is dropped and no dialog signal is sent.
  if (!holder->StartFreeRoundPopup) return;
  showDialogSignal->Dispatch(std::make_shared<DialogVO>(), holder->StartFreeRoundPopup.Get());
}

void FreeRoundStartFTUEView::Describe(Core::TypeTable<FreeRoundStartFTUEView>& type) {
  type.Base<DialogSceneView>()
      .Field("YesBtn", &FreeRoundStartFTUEView::YesBtn)
      .Field("NoBtn", &FreeRoundStartFTUEView::NoBtn);
}

void FreeRoundStartFTUEMediator::Describe(Core::TypeTable<FreeRoundStartFTUEMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&FreeRoundStartFTUEMediator::Init);
}

void FreeRoundStartFTUEMediator::Init(FreeRoundStartFTUEView& view, PlayerModel& player,
                                      FreeRoundOptionSelectedSignal& selected, DialogManager* manager) {
  offer = &view;
  playerModel = &player;
  freeRoundOptionSelectedSignal = &selected;
  dialogManager = manager;
}

void FreeRoundStartFTUEMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  // An offer without both answers takes neither.
  if (!offer->YesBtn || !offer->NoBtn) return;
  offer->YesBtn->onClick.Add(this, &FreeRoundStartFTUEMediator::OnFreeRoundSelected);
  offer->NoBtn->onClick.Add(this, &FreeRoundStartFTUEMediator::OnFreeRoundUnselected);
}

void FreeRoundStartFTUEMediator::Cleanup() {
  try {
    // Mirrors OnInit, which attaches handlers only when both buttons exist.
    if (offer->YesBtn && offer->NoBtn) {
      offer->YesBtn->onClick.RemoveAll(this);
      offer->NoBtn->onClick.RemoveAll(this);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[FreeRoundStartFTUEMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

void FreeRoundStartFTUEMediator::Answer(bool selected) {
  // The answer must be stored before the dialog goes, because OnUnload tells listeners that a
  // choice can be read.
  playerModel->IsFreeRoundSelected = selected;
  RemovePopup();
}

void FreeRoundStartFTUEMediator::RemovePopup() {
  // Removes whichever dialog the manager holds as current; with no manager the answer is stored
  // but nothing is closed here.
  if (dialogManager != nullptr) dialogManager->RemoveDialog(dialogManager->CurrentDialog());
}

void FreeRoundStartFTUEMediator::OnUnload() {
  DialogSceneViewMediator::OnUnload();
  // Sent on every unload, even one that no button caused; IsFreeRoundSelected then still holds its
  // earlier value.
  freeRoundOptionSelectedSignal->Dispatch();
}

void FreeRoundEndFTUEView::Describe(Core::TypeTable<FreeRoundEndFTUEView>& type) {
  type.Base<VBSceneView>()
      .Field("OKBtn", &FreeRoundEndFTUEView::OKBtn)
      .Field("popupPanel", &FreeRoundEndFTUEView::popupPanel)
      .Field("overlay", &FreeRoundEndFTUEView::overlay);
}

void FreeRoundEndFTUEView::AnimatePopup(float scaleFrom, float scaleTo, float durationInSec) {
  // Stops a running animation first, so that two routines never write the panel's scale in turn.
  _tween.Cancel();
  if (popupPanel) popupPanel->SetLocalScale(scaleFrom);
  // With no duration or an inactive node the end state is set at once, overlay included, and no
  // routine starts.
  if (durationInSec <= 0 || !GetNode().ActiveInHierarchy()) {
    if (popupPanel) popupPanel->SetLocalScale(scaleTo);
    if (overlay) overlay->SetLocalScale(scaleTo);
    return;
  }
  _tween = StartRoutine(Scale(scaleFrom, scaleTo, durationInSec));
}

Core::Routine FreeRoundEndFTUEView::Scale(float scaleFrom, float scaleTo, float durationInSec) {
  for (float t = 0; t < durationInSec;) {
    co_await Core::NextFrame();
    // Time is added after the wait, so the starting scale stays for one frame.
    t += Core::Runtime::Current().Time().delta;
    // The cap stops a long frame from overshooting. From 1 to 0 in 0.1 s, t = 0.05 gives 0.5, and
    // t = 0.12 gives a ratio of 1.2, cut to 1, so the scale ends at exactly 0. The panel is tested
    // each frame because the mediator's Cleanup can clear it.
    if (popupPanel)
      popupPanel->SetLocalScale(scaleFrom + (scaleTo - scaleFrom) * std::min(1.0f, t / durationInSec));
  }
  // The overlay is not animated; it jumps to the final scale once the panel is done.
  if (overlay) overlay->SetLocalScale(scaleTo);
}

void FreeRoundEndFTUEView::Cleanup() {
  try {
    _tween.Cancel();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[FreeRoundEndFTUEView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void FreeRoundEndFTUEMediator::Describe(Core::TypeTable<FreeRoundEndFTUEMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&FreeRoundEndFTUEMediator::Init);
}

void FreeRoundEndFTUEMediator::Init(FreeRoundEndFTUEView& view, PlayerModel& player) {
  popup = &view;
  playerModel = &player;
}

void FreeRoundEndFTUEMediator::OnInit() {
  VBSceneMediator::OnInit();
  popup->InitView();
  if (popup->OKBtn) popup->OKBtn->onClick.Add(this, &FreeRoundEndFTUEMediator::OnFreeRoundClosed);
  // Zero duration hides the pop-up immediately, so it starts out invisible.
  popup->AnimatePopup(1, 0, 0);
}

void FreeRoundEndFTUEMediator::Cleanup() {
  try {
    if (popup->OKBtn) popup->OKBtn->onClick.RemoveAll(this);
    if (popup->popupPanel) popup->popupPanel->Destroy();
    popup->popupPanel = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[FreeRoundEndFTUEMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void FreeRoundEndFTUEMediator::OnFreeRoundClosed() {
  // The session flag is cleared at the click, without waiting for the shrinking to finish.
  playerModel->FreeRoundSession = false;
  popup->AnimatePopup(1, 0, 0.1f);
}

}  // namespace com::qorgames::videobingo
