/*
 * Shows dialogs one at a time over a paused game. A show command gives the dialog its data and
 * hands it to DialogManager, which queues it by priority and, once nothing else is on screen,
 * pauses the game, raises the blocker, and calls Load and then Show. Closing runs Hide and Unload
 * and brings up the next in line, or resumes the game when none is left. The dialog views announce
 * steps such as loading through signals, and their mediators answer by calling the matching
 * handler on the same view.
 */
#include "games/video_bingo/screens/dialog_bases.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "games/video_bingo/services/asset_manager.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {

// IDialog is an interface beside the component type, so each component is asked by a dynamic cast.
// The first match wins; a null node or one without a dialog gives null.
IDialog* DialogOf(Engine::Node* node) {
  if (node == nullptr) return nullptr;
  for (const Core::Own<Engine::Component>& component : node->Components()) {
    if (auto* dialog = dynamic_cast<IDialog*>(component.Get())) return dialog;
  }
  return nullptr;
}

void DialogSceneView::Describe(Core::TypeTable<DialogSceneView>& type) {
  type.Base<VBSceneView>().Field("restPlace", &DialogSceneView::restPlace);
}

bool DialogSceneView::InitView() {
  VBSceneView::InitView();
  // The home is recorded only while no parent is known. A later call may come while the dialog
  // sits under the manager, and recording that place would lose the real home.
  if (!parentTransform) {
    initPosition = GetNode().Position();
    parentTransform = GetNode().Parent();
  }
  GetNode().SetActive(false);
  return true;
}

void DialogSceneView::Load() {
  // A dialog opened again in the frame it was closed still has its return pending, which would
  // pull it out of the manager at the end of that frame.
  returnRoutine.Cancel();
  btns.clear();
  // Inactive buttons are included, so that Cleanup also clears the handlers of those that were
  // hidden at load time.
  for (Engine::Button* button : GetNode().GetAllInChildren<Engine::Button>(Engine::Inactive::Include))
    btns.emplace_back(button);
  loadSignal->Dispatch();
}

void DialogSceneView::OnUnload() {
  const auto goBack = [](DialogSceneView& view) {
    // The recorded position is a world position, and the change of parent keeps world placement,
    // so the dialog ends up where InitView found it.
    view.GetNode().SetPosition(view.initPosition);
    if (view.parentTransform) view.GetNode().SetParent(view.parentTransform.Get(), Engine::Keep::World);
  };
  // A dialog switched off goes back at once, since nothing of it is drawn meanwhile.
  if (!restPlace) {
    GetNode().SetActive(false);
    goBack(*this);
    return;
  }
  // A dialog with a rest place stays active, and its return waits for the end of the frame. The
  // routine is kept so that Load can cancel it.
  returnRoutine = StartRoutine([](DialogSceneView* view, auto back) -> Core::Routine {
    co_await Core::EndOfFrame();
    back(*view);
  }(this, goBack));
}

void DialogSceneView::Cleanup() {
  initViewSignal = nullptr;
  showSignal = nullptr;
  hideSignal = nullptr;
  loadSignal = nullptr;
  unloadSignal = nullptr;
  try {
    for (const Core::Ref<Engine::Button>& button : btns) {
      if (button) button->onClick.Clear();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[DialogSceneView]: Cleanup: Error", error));
  }
  btns.clear();
}

// Load on the view dispatches loadSignal, which arrives at OnLoad here and goes back to the view's
// own OnLoad; the other three signals take the same round trip.
void DialogSceneViewMediator::OnInit() {
  VBSceneMediator::OnInit();
  DialogSceneView* dialog = SceneDialog();
  if (dialog == nullptr) return;
  dialog->InitView();
  dialog->showSignal->AddListener(this, &DialogSceneViewMediator::OnShow);
  dialog->hideSignal->AddListener(this, &DialogSceneViewMediator::OnHide);
  dialog->loadSignal->AddListener(this, &DialogSceneViewMediator::OnLoad);
  dialog->unloadSignal->AddListener(this, &DialogSceneViewMediator::OnUnload);
}

void DialogSceneViewMediator::Cleanup() {
  VBSceneMediator::Cleanup();
  try {
    // The view's Cleanup sets all its signals to null together, so testing one of them answers for
    // the four.
    if (DialogSceneView* dialog = SceneDialog(); dialog != nullptr && dialog->showSignal) {
      dialog->showSignal->RemoveListener(this, &DialogSceneViewMediator::OnShow);
      dialog->hideSignal->RemoveListener(this, &DialogSceneViewMediator::OnHide);
      dialog->loadSignal->RemoveListener(this, &DialogSceneViewMediator::OnLoad);
      dialog->unloadSignal->RemoveListener(this, &DialogSceneViewMediator::OnUnload);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[DialogSceneViewMediator]: Cleanup: Error", error));
  }
}

void DialogSceneViewMediator::OnHide() {
  if (DialogSceneView* dialog = SceneDialog()) dialog->OnHide();
}

void DialogSceneViewMediator::OnShow() {
  if (DialogSceneView* dialog = SceneDialog()) dialog->OnShow();
}

void DialogSceneViewMediator::OnLoad() {
  if (DialogSceneView* dialog = SceneDialog()) dialog->OnLoad();
}

void DialogSceneViewMediator::OnUnload() {
  if (DialogSceneView* dialog = SceneDialog()) dialog->OnUnload();
}

void DialogView::Describe(Core::TypeTable<DialogView>& type) {
  type.Base<VBView>();
}

void DialogView::Load() {
  clickButtons.clear();
  for (Engine::Button* button : GetNode().GetAllInChildren<Engine::Button>(Engine::Inactive::Include)) {
    // The handler is registered under this view, which lets Unload remove it without touching
    // handlers that others put on the same button.
    button->onClick.Add(this, [this, button] { OnClick(*button); });
    clickButtons.emplace_back(button);
  }
  loadSignal->Dispatch();
}

// Shrinks the dialog to a tenth of its size; PopQueue sets the scale back to 1 the next time it is
// shown.
void DialogView::Hide() {
  Engine::Tweens::Scale(GetNode(), Engine::Vec3(0.1f), HIDE_SECONDS);
}

void DialogView::Unload() {
  for (const Core::Ref<Engine::Button>& button : clickButtons) {
    if (button) button->onClick.RemoveAll(this);
  }
  clickButtons.clear();
  unloadSignal->Dispatch();
}

void DialogMediator::OnRegister() {
  VBBaseMediator::OnInit();
  DialogView* dialog = Dialog();
  if (dialog == nullptr) return;
  dialog->InitView();
  dialog->showSignal->AddListener(this, &DialogMediator::OnShow);
  dialog->hideSignal->AddListener(this, &DialogMediator::OnHide);
  dialog->loadSignal->AddListener(this, &DialogMediator::OnLoad);
  dialog->unloadSignal->AddListener(this, &DialogMediator::OnUnload);
}

void DialogMediator::Cleanup() {
  if (DialogView* dialog = Dialog(); dialog != nullptr) {
    dialog->showSignal->RemoveListener(this, &DialogMediator::OnShow);
    dialog->hideSignal->RemoveListener(this, &DialogMediator::OnHide);
    dialog->loadSignal->RemoveListener(this, &DialogMediator::OnLoad);
    dialog->unloadSignal->RemoveListener(this, &DialogMediator::OnUnload);
  }
  VBMediator::Cleanup();
}

void DialogMediator::OnHide() {
  if (DialogView* dialog = Dialog()) dialog->OnHide();
}

void DialogMediator::OnShow() {
  if (DialogView* dialog = Dialog()) dialog->OnShow();
}

void DialogMediator::OnLoad() {
  if (DialogView* dialog = Dialog()) dialog->OnLoad();
}

void DialogMediator::OnUnload() {
  if (DialogView* dialog = Dialog()) dialog->OnUnload();
}

void DialogManager::Describe(Core::TypeTable<DialogManager>& type) {
  using Self = DialogManager;
  type.Base<Engine::Component>()
      .Field("top", &Self::top)
      .Field("bottom", &Self::bottom)
      .Field("left", &Self::left)
      .Field("right", &Self::right)
      .Field("fullscreen", &Self::fullscreen)
      .Field("helpScreen", &Self::helpScreen)
      .Inject(&Self::Inject);
}

// All three pointers may be null and are tested at each use. The blockers start switched off.
void DialogManager::Inject(PauseGameSignal* pause, ResumeGameSignal* resume, CommonGameObjectRefs* refs) {
  pauseGameSignal = pause;
  resumeGameSignal = resume;
  commonGameObjectRefs = refs;
  ResetBlocker();
}

// Searches only the waiting dialogs. The one on screen has left the queue, which is why AddDialog
// checks it separately.
std::int32_t DialogManager::GetIndex(const IDialog& dialog) const {
  for (std::size_t i = 0; i < _dialogArray.size(); ++i) {
    if (_dialogArray[i] == &dialog) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Gives false for the dialog on screen and throws for one that is already waiting, since a second
// entry would show it twice. A newcomer of higher priority goes ahead in the queue but does not
// displace the current dialog.
bool DialogManager::AddDialog(IDialog& dialog) {
  // The one on screen stays there.
  if (&dialog == current) {
    VBLog::LeaveBreadcrumb("[DialogManager]: the dialog is on screen already");
    return false;
  }
  if (GetIndex(dialog) != -1) {
    const LogException error(
        "[DialogManager]: Dialog already added / not removed from list last time when it is open!!!");
    VBLog::LogHandledException(error);
    throw error;
  }
  // Before the first that waits with a lower priority; equal priorities keep their order.
  auto at = std::find_if(_dialogArray.begin(), _dialogArray.end(), [&](const IDialog* waiting) {
    return static_cast<std::int32_t>(waiting->priority()) < static_cast<std::int32_t>(dialog.priority());
  });
  _dialogArray.insert(at, &dialog);
  // Kept inactive while it waits; PopQueue switches it on, which may happen within the very next
  // call.
  dialog.gameObj().SetActive(false);
  ShowNext();
  return true;
}

// While the manager is disabled the queue is kept but not shown, and the game is resumed instead
// of being held for it.
void DialogManager::ShowNext() {
  if (current != nullptr) return;
  if (_enabled) {
    PopQueue();
  } else if (resumeGameSignal != nullptr) {
    resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  }
}

// Disabling leaves the current dialog on screen and only holds back those that follow; enabling
// takes up the queue again.
void DialogManager::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (enabled) ShowNext();
}

void DialogManager::PopQueue() {
  if (_dialogArray.empty()) {
    if (resumeGameSignal != nullptr) resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
    return;
  }
  if (pauseGameSignal != nullptr) pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  ShowFullScreenBlocker();
  // Made current and taken off the queue before Load and Show run, so that a dialog added from
  // inside those calls waits its turn.
  current = _dialogArray.front();
  _dialogArray.pop_front();
  Engine::Node& node = current->gameObj();
  node.SetActive(true);
  current->Load();
  node.SetParent(&GetNode());
  // Position and scale are relative to the parent, so they are set after the dialog has moved
  // under the manager.
  node.SetLocalPosition(Engine::Vec3(0));
  node.SetLocalScale(1);
  // Drawn above the blocker.
  node.MoveToFront();
  current->Show();
}

// Only the dialog on screen can be removed; for a waiting one the answer is false and it stays
// queued.
bool DialogManager::RemoveDialog(IDialog* dialog) {
  if (dialog == nullptr || dialog != current) return false;
  dialog->Hide();
  dialog->Unload();
  ResetBlocker();
  // Cleared before ShowNext, which does nothing while a dialog is current. The blocker is reset
  // earlier still, since ShowNext may raise it again for the next dialog.
  current = nullptr;
  ShowNext();
  return true;
}

void DialogManager::ResetBlocker() {
  for (const Core::Ref<Engine::Node>* blocker : {&top, &bottom, &left, &right, &fullscreen}) {
    if (*blocker) (*blocker)->SetActive(false);
  }
}

void DialogManager::ShowFullScreenBlocker() {
  ResetBlocker();
  if (fullscreen) fullscreen->SetActive(true);
}

// Frames a free window of w by h centred on (cx, cy), with the origin in the middle of the screen.
// On 1280 by 720, a window of 200 by 100 at (100, 50) has edges t = 100, b = 0, l = 0 and r = 200.
// The top blocker is then 260 high, centred at y = 230, and the right one 440 wide, centred at x =
// 420.
void DialogManager::UpdateBlocker(float cx, float cy, float w, float h) {
  ResetBlocker();
  Engine::Vec2 screen(1280, 720);
  if (commonGameObjectRefs != nullptr && commonGameObjectRefs->GetRoot() != nullptr)
    screen = commonGameObjectRefs->GetRoot()->Size();
  const float W = screen.x;
  const float H = screen.y;
  const float t = cy + h / 2;
  const float b = cy - h / 2;
  const float l = cx - w / 2;
  const float r = cx + w / 2;
  const auto place = [](const Core::Ref<Engine::Node>& blocker, Engine::Vec3 at, Engine::Vec2 size) {
    if (!blocker) return;
    blocker->SetActive(true);
    blocker->SetLocalPosition(at);
    // A window reaching past the screen's edge would give a negative size: with t = 400 and H =
    // 720 the top height is -40, which becomes 0.
    blocker->SetSize(glm::max(size, Engine::Vec2(0)));
  };
  place(top, {0, (t + H / 2) / 2, 1}, {W, H / 2 - t});
  place(bottom, {0, (b - H / 2) / 2, 1}, {W, b + H / 2});
  place(left, {(l - W / 2) / 2, cy, 1}, {l + W / 2, h});
  place(right, {(r + W / 2) / 2, cy, 1}, {W / 2 - r, h});
}

// The waiting dialogs are only forgotten, whereas the blockers are destroyed along with the
// manager.
void DialogManager::OnDestroy() {
  try {
    _dialogArray.clear();
    current = nullptr;
    for (Core::Ref<Engine::Node>* blocker : {&top, &bottom, &left, &right, &fullscreen}) {
      if (*blocker) (*blocker)->Destroy();
      *blocker = nullptr;
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[DialogManager]: Cleanup: Error", error));
  }
}

void VBDialogCommand::Describe(Core::TypeTable<VBDialogCommand>& type) {
  type.Base<VBCommand>().Inject(&VBDialogCommand::InjectDialogs);
}

void VBDialogCommand::InjectDialogs(AssetManager* assets, CommonGameObjectRefs* refs,
                                    DialogManager* manager) {
  assetManager = assets;
  commonGameObjectRefs = refs;
  dialogManager = manager;
}

void ShowDialogCommand::Describe(Core::TypeTable<ShowDialogCommand>& type) {
  type.Base<VBDialogCommand>().Inject(&ShowDialogCommand::Init);
}

void ShowDialogCommand::Init(DialogVOPtr newVo, IDialog* newView) {
  vo = std::move(newVo);
  view = newView;
}

void ShowDialogCommand::Execute() {
  if (view == nullptr || dialogManager == nullptr) {
    VBLog::LogHandledException(LogException("[ShowDialogCommand]: no dialog to show"));
    return;
  }
  view->SetVo(vo);
  VBLog::LeaveBreadcrumb("[ShowDialogCommand]: " + view->gameObj().name);
  // The data is set first, so it is already in place when a scene dialog initializes and when the
  // manager loads it.
  if (auto* scene = dynamic_cast<VBSceneView*>(view)) scene->Init();
  dialogManager->AddDialog(*view);
}

void CommandCreateHelpScreen::Describe(Core::TypeTable<CommandCreateHelpScreen>& type) {
  type.Base<ShowDialogCommand>().Inject(&CommandCreateHelpScreen::InitAnalytics);
}

void CommandCreateHelpScreen::Execute() {
  ShowDialogCommand::Execute();
  // The event is sent even when the help screen was on screen already, but not when AddDialog
  // throws, as the exception leaves Execute above.
  if (vbSendAnalytics != nullptr) vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BtnHelp, {}});
}

void HideDialogCommand::Describe(Core::TypeTable<HideDialogCommand>& type) {
  type.Base<VBDialogCommand>();
}

void HideDialogCommand::Execute() {
  VBLog::LeaveBreadcrumb("[HideDialogCommand]: hide current");
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void ShowFullScreenRaycastBlockerCommand::Describe(
    Core::TypeTable<ShowFullScreenRaycastBlockerCommand>& type) {
  type.Base<VBCommand>().Inject(&ShowFullScreenRaycastBlockerCommand::Init);
}

// This is the same blocker that dialogs use, so closing a dialog switches it off too.
void ShowFullScreenRaycastBlockerCommand::Execute() {
  VBLog::LeaveBreadcrumb("[ShowFullScreenRaycastBlockerCommand]");
  if (dialogManager != nullptr) dialogManager->ShowFullScreenBlocker();
}

void HideFullScreenRaycastBlockerCommand::Describe(
    Core::TypeTable<HideFullScreenRaycastBlockerCommand>& type) {
  type.Base<VBCommand>().Inject(&HideFullScreenRaycastBlockerCommand::Init);
}

void HideFullScreenRaycastBlockerCommand::Execute() {
  VBLog::LeaveBreadcrumb("[HideFullScreenRaycastBlockerCommand]");
  if (dialogManager != nullptr) dialogManager->ClearBlockers();
}

}  // namespace com::qorgames::videobingo
