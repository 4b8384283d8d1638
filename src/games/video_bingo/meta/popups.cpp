/*
 * Runs the dialogs around the metagame: milestone popups, first-time help and the collections
 * panel, plus a click handler that reports taps. A mediator stores what Init hands it, prepares
 * its view in OnInit and then adds its listeners, which Cleanup takes off again; that order
 * matters where the view creates its signal in InitView. Dialogs are opened by sending a signal
 * with a DialogVO and the view. They are closed through DialogManager::RemoveCurrent, which names
 * no dialog, so a close acts on whichever one is current.
 */
#include "games/video_bingo/meta/popups.h"

#include "core/type_registry.h"
#include "engine/scene/context.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo::meta {

// Milestone popups

void MilestoneCompletePopup::Describe(Core::TypeTable<MilestoneCompletePopup>& type) {
  type.Base<VBSceneView>().Field("popups", &MilestoneCompletePopup::popups);
}

// Prepares the dialogs up front. An empty slot is skipped but keeps its place, because
// GetDialogById uses the position in the list as the id.
bool MilestoneCompletePopup::InitView() {
  VBSceneView::InitView();
  for (const Core::Ref<DialogSceneView>& dialog : popups) {
    if (dialog) dialog->Init();
  }
  return true;
}

// The id is an index, and -1 stands for the last popup. With three popups, -1 and 2 both give the
// third, while 3 and -2 are logged and give null. An empty list answers -1 with null and logs
// nothing, and an unset slot also comes back as null, so callers have to test the result.
DialogSceneView* MilestoneCompletePopup::GetDialogById(std::int32_t id) const {
  if (id == -1) return popups.empty() ? nullptr : popups.back().Get();
  // The size is cast to a signed type so that the comparison stays signed. The check also has to
  // come before the cast to size_t below, which would turn a negative id into a huge index.
  if (id < -1 || id >= static_cast<std::int32_t>(popups.size())) {
    VBLog::LogHandledException(LogException("Missing Popup for MileStoneID : " + std::to_string(id)));
    return nullptr;
  }
  return popups[static_cast<std::size_t>(id)].Get();
}

void MilestoneCompletePopup::Cleanup() {
  VBSceneView::Cleanup();
  popups.clear();
}

void MilestoneCompletePopupMediator::Describe(Core::TypeTable<MilestoneCompletePopupMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MilestoneCompletePopupMediator::Init);
}

// Keeps the addresses only; nothing is subscribed until OnInit, which uses these members without
// testing them.
void MilestoneCompletePopupMediator::Init(MilestoneCompletePopup& view, ShowCompletionPopup& show,
                                          ShowDialogSignal& showDialog) {
  popup = &view;
  showCompletionPopupSignal = &show;
  showDialogSignal = &showDialog;
}

void MilestoneCompletePopupMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The dialogs are initialised before the listener is added, so a request to show one cannot
  // reach a dialog that is not ready.
  popup->InitView();
  showCompletionPopupSignal->AddListener(this, &MilestoneCompletePopupMediator::ShowPopup);
}

void MilestoneCompletePopupMediator::Cleanup() {
  // The test covers a Cleanup that runs without Init having stored the signal.
  if (showCompletionPopupSignal)
    showCompletionPopupSignal->RemoveListener(this, &MilestoneCompletePopupMediator::ShowPopup);
  VBSceneMediator::Cleanup();
}

// An unknown or unset milestone sends nothing. Each popup that is shown gets a fresh DialogVO, so
// no settings carry over from one to the next.
void MilestoneCompletePopupMediator::ShowPopup(std::int32_t milestoneId) {
  if (DialogSceneView* dialog = popup->GetDialogById(milestoneId))
    showDialogSignal->Dispatch(std::make_shared<DialogVO>(), dialog);
}

// First-time popups

void FTUEInfo::Describe(Core::TypeTable<FTUEInfo>& type) {
  type.Field("ShowInScreen", &FTUEInfo::ShowInScreen).Field("Popups", &FTUEInfo::Popups);
}

void MetagameFTUEView::Describe(Core::TypeTable<MetagameFTUEView>& type) {
  type.Base<VBSceneView>().Field("metaFTUEDialogs", &MetagameFTUEView::metaFTUEDialogs);
}

// Initialises the popups of all screens at once, whichever screen the player is on.
bool MetagameFTUEView::InitView() {
  VBSceneView::InitView();
  for (const FTUEInfo& info : metaFTUEDialogs) {
    for (const Core::Ref<DialogSceneView>& dialog : info.Popups) {
      if (dialog) dialog->Init();
    }
  }
  return true;
}

// Returns the first entry for the screen; a second entry for the same screen would not be reached.
// Null means no entry, while an entry without popups gives an empty list. The pointer leads into
// metaFTUEDialogs and is no longer valid once Cleanup clears it.
const std::vector<Core::Ref<DialogSceneView>>* MetagameFTUEView::GetPopupForScreen(
    ENUM_META_FTUE_SCREEN screen) const {
  const auto found = std::ranges::find(metaFTUEDialogs, screen, &FTUEInfo::ShowInScreen);
  return found != metaFTUEDialogs.end() ? &found->Popups : nullptr;
}

// Asks for at least one entry that is not for META_GAME and has popups. An entry with an empty
// list does not count, so a screen that is merely named does not cause a copy to be placed.
bool MetagameFTUEView::ShowsOnBingoScreens() const {
  return std::ranges::any_of(metaFTUEDialogs, [](const FTUEInfo& info) {
    return info.ShowInScreen != ENUM_META_FTUE_SCREEN::META_GAME && !info.Popups.empty();
  });
}

// The built template is never brought to life: only the copy of its list is, and the rest goes with the
// frame.
MetagameFTUEView* MetagameFTUEView::PlaceOnBingoScreen(const Engine::Template& metaGame,
                                                       Engine::Node& screen) {
  // `built` owns the whole tree until the function returns, and `list` points into that tree. The
  // result therefore has to come from the placed copy, never from `list`.
  const Core::Own<Engine::Node> built = metaGame.Build();
  const auto* refs = built->Get<MetaGameObjectRefs>();
  const auto* list = refs != nullptr ? dynamic_cast<MetagameFTUEView*>(refs->GetFTUEView()) : nullptr;
  const auto* context = screen.Get<Engine::Context>();
  // Leaves before anything is copied when there is no list, when its popups are all for the meta
  // game screen, or when the screen has no context to supply a container.
  if (list == nullptr || !list->ShowsOnBingoScreens() || context == nullptr) return nullptr;
  // The copy becomes a child of the screen and gets the container of the screen's own context, so
  // its dependencies come from there and not from the template.
  Engine::Node& placed =
      Engine::Instantiate(Engine::Copy(list->GetNode()), &screen, &context->GetContainer());
  auto* view = placed.Get<MetagameFTUEView>();
  if (view != nullptr) view->Init();
  return view;
}

// The manager is null until the mediator's OnInit hands it over, and a call before that does
// nothing.
void MetagameFTUEView::CloseActivePopup() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void MetagameFTUEView::Cleanup() {
  metaFTUEDialogs.clear();
  VBSceneView::Cleanup();
}

void MetagameFTUEMediator::Describe(Core::TypeTable<MetagameFTUEMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetagameFTUEMediator::Init);
}

void MetagameFTUEMediator::Init(MetagameFTUEView& view, MetaFTUEShowIntroSignal& intro,
                                MetaFTUEShowHowToPlaySignal& howToPlay, MetaFTUEShowInfoSignal& info,
                                PlayerModel& player, ShowDialogSignal& showDialog, DialogManager* dialogs) {
  ftue = &view;
  onIntroSignal = &intro;
  onHowToPlaySignal = &howToPlay;
  onShowInfoSignal = &info;
  playerModel = &player;
  showDialogSignal = &showDialog;
  dialogManager = dialogs;
}

void MetagameFTUEMediator::OnInit() {
  VBSceneMediator::OnInit();
  ftue->InitView();
  // The view has no injection of its own, so it gets the manager from here; CloseActivePopup
  // depends on it.
  ftue->dialogManager = dialogManager;
  using Self = MetagameFTUEMediator;
  onIntroSignal->AddListener(this, &Self::OnShowWager);
  onHowToPlaySignal->AddListener(this, &Self::OnShowMainScreen);
  onShowInfoSignal->AddListener(this, &Self::OnShowMetaScreen);
}

void MetagameFTUEMediator::Cleanup() {
  // A failure while removing listeners is logged and goes no further, so the base cleanup below
  // still runs. The listeners may already be off at this point, because each handler removes
  // itself once it has shown its popups.
  try {
    using Self = MetagameFTUEMediator;
    if (onIntroSignal) onIntroSignal->RemoveListener(this, &Self::OnShowWager);
    if (onHowToPlaySignal) onHowToPlaySignal->RemoveListener(this, &Self::OnShowMainScreen);
    if (onShowInfoSignal) onShowInfoSignal->RemoveListener(this, &Self::OnShowMetaScreen);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetagameFTUEMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Shows the wager popups once. For a player who is not new the method returns before the removal,
// so the listener stays and the question is asked again next time. The listener goes before the
// popups are sent, so a signal raised while they open cannot show them twice.
void MetagameFTUEMediator::OnShowWager() {
  if (!playerModel->IsUserNewToMetagame()) return;
  onIntroSignal->RemoveListener(this, &MetagameFTUEMediator::OnShowWager);
  ShowPopupsForScreen(ENUM_META_FTUE_SCREEN::WAGER);
}

// Follows the same once-only order as OnShowWager, but with its own signal, so showing one
// screen's popups leaves the other screens' still to come.
void MetagameFTUEMediator::OnShowMainScreen() {
  if (!playerModel->IsUserNewToMetagame()) return;
  onHowToPlaySignal->RemoveListener(this, &MetagameFTUEMediator::OnShowMainScreen);
  ShowPopupsForScreen(ENUM_META_FTUE_SCREEN::MAIN_GAME);
}

void MetagameFTUEMediator::OnShowMetaScreen() {
  if (!playerModel->IsUserNewToMetagame()) return;
  onShowInfoSignal->RemoveListener(this, &MetagameFTUEMediator::OnShowMetaScreen);
  ShowPopupsForScreen(ENUM_META_FTUE_SCREEN::META_GAME);
}

// Sends one request per popup in list order, without waiting for the previous one to close.
// Spacing them out is left to whoever receives the signal.
void MetagameFTUEMediator::ShowPopupsForScreen(ENUM_META_FTUE_SCREEN screen) {
  const std::vector<Core::Ref<DialogSceneView>>* popups = ftue->GetPopupForScreen(screen);
  if (popups == nullptr) return;
  for (const Core::Ref<DialogSceneView>& popup : *popups) {
    if (popup) showDialogSignal->Dispatch(std::make_shared<DialogVO>(), popup.Get());
  }
}

void MetagameFTUEDialogSceneView::Describe(Core::TypeTable<MetagameFTUEDialogSceneView>& type) {
  type.Base<DialogSceneView>()
      .Field("ScreenType", &MetagameFTUEDialogSceneView::ScreenType)
      .Field("ButtonClose", &MetagameFTUEDialogSceneView::ButtonClose);
}

void MetagameFTUEDialogSceneView::RemovePopup() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

// The node is switched off after the base has unloaded, so the base still works on an active node.
void MetagameFTUEDialogSceneView::Unload() {
  DialogSceneView::Unload();
  GetNode().SetActive(false);
}

void MetagameFTUEDialogSceneMediator::Describe(Core::TypeTable<MetagameFTUEDialogSceneMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetagameFTUEDialogSceneMediator::Init);
}

void MetagameFTUEDialogSceneMediator::Init(MetagameFTUEDialogSceneView& view, OnMetaFTUEPopupClosed& closed,
                                           PlayerModel& player, ShowFreeRoundFTUE& freeRound,
                                           DialogManager* dialogs) {
  dialog = &view;
  onFTUEPopupClosed = &closed;
  playerModel = &player;
  showFreeRoundFTUE = &freeRound;
  dialogManager = dialogs;
}

void MetagameFTUEDialogSceneMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  dialog->dialogManager = dialogManager;
  // The close button is optional; without one the dialog has to be closed by some other route,
  // such as RemovePopup.
  if (dialog->ButtonClose) dialog->ButtonClose->onClick.Add(this, &MetagameFTUEDialogSceneMediator::OnClick);
}

void MetagameFTUEDialogSceneMediator::Cleanup() {
  try {
    // Only this mediator's handlers are taken off the button, so those added by others stay.
    if (dialog != nullptr && dialog->ButtonClose) dialog->ButtonClose->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetagameFTUEDialogSceneMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

// The current dialog is removed before the free round popup is requested. In the reverse order
// RemoveCurrent could take down the popup that had just opened. Only the wager dialog leads on to
// it.
void MetagameFTUEDialogSceneMediator::OnClick() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
  if (dialog->ScreenType == ENUM_META_FTUE_SCREEN::WAGER) ShowFreeGamePopup();
}

void MetagameFTUEDialogSceneMediator::ShowFreeGamePopup() {
  if (playerModel->IsFreeRoundEnabled) showFreeRoundFTUE->Dispatch();
}

// Reports the closing on unload and not on the click, so a dialog that is removed without its
// button being pressed is reported too.
void MetagameFTUEDialogSceneMediator::OnUnload() {
  DialogSceneViewMediator::OnUnload();
  onFTUEPopupClosed->Dispatch();
}

// Collections

void CollectionPanelSceneView::Describe(Core::TypeTable<CollectionPanelSceneView>& type) {
  type.Base<VBSceneView>()
      .Field("collectionsView", &CollectionPanelSceneView::collectionsView)
      .Method("ShowBadgesView", &CollectionPanelSceneView::ShowBadgesView);
}

bool CollectionPanelSceneView::InitView() {
  VBSceneView::InitView();
  // Created here and not with the view, so a listener can be added only after InitView. Running
  // InitView again would replace the signal and leave earlier listeners on the old one.
  showCollectionsSignal = Core::Make<injection::Signal<>>();
  if (collectionsView) collectionsView->Init();
  return true;
}

// Does nothing before InitView or after Cleanup, when there is no signal.
void CollectionPanelSceneView::ShowBadgesView() {
  if (showCollectionsSignal) showCollectionsSignal->Dispatch();
}

void CollectionPanelSceneView::Cleanup() {
  try {
    VBSceneView::Cleanup();
    showCollectionsSignal = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[CollectionPanelSceneView]: Cleanup: Error", error));
  }
}

void CollectionPanelSceneMediator::Describe(Core::TypeTable<CollectionPanelSceneMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CollectionPanelSceneMediator::Init);
}

void CollectionPanelSceneMediator::Init(CollectionPanelSceneView& view, ShowCollectionsPanel& show) {
  panel = &view;
  showBadgesPanel = &show;
}

void CollectionPanelSceneMediator::OnInit() {
  VBSceneMediator::OnInit();
  // One DialogVO is made here and sent again each time the panel opens, unlike the popups above,
  // which get a new one per request. A change made to it therefore lasts until the next opening.
  badgeDialogVO = std::make_shared<DialogVO>();
  // Has to come before the next line, which uses the signal that InitView creates.
  panel->InitView();
  panel->showCollectionsSignal->AddListener(this, &CollectionPanelSceneMediator::OnShowCollections);
}

void CollectionPanelSceneMediator::Cleanup() {
  if (panel != nullptr && panel->showCollectionsSignal) panel->showCollectionsSignal->RemoveAllListeners();
  VBSceneMediator::Cleanup();
}

void CollectionPanelSceneMediator::OnShowCollections() {
  showBadgesPanel->Dispatch(badgeDialogVO, panel->collectionsView.Get());
}

void CollectionSceneView::Describe(Core::TypeTable<CollectionSceneView>& type) {
  using Self = CollectionSceneView;
  type.Base<VBSceneView>()
      .Field("disabledState", &Self::disabledState)
      .Field("enabledState", &Self::enabledState)
      .Field("id", &Self::id)
      .Field("collectionName", &Self::collectionName);
}

// A collection starts in its locked look. Running this again after Unlock would lock it in
// appearance once more, so unlocks have to be applied after it.
bool CollectionSceneView::InitView() {
  VBSceneView::InitView();
  if (disabledState) disabledState->SetActive(true);
  if (enabledState) enabledState->SetActive(false);
  return true;
}

void CollectionSceneView::Unlock() {
  if (disabledState) disabledState->SetActive(false);
  if (enabledState) enabledState->SetActive(true);
}

void CollectionSceneViewMediator::Describe(Core::TypeTable<CollectionSceneViewMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CollectionSceneViewMediator::Init);
}

void CollectionSceneViewMediator::OnInit() {
  VBSceneMediator::OnInit();
  collection->InitView();
}

void CollectionsDialogSceneView::Describe(Core::TypeTable<CollectionsDialogSceneView>& type) {
  type.Base<DialogSceneView>().Method("ClosePopup", &CollectionsDialogSceneView::ClosePopup);
}

// Ids run from 0 without gaps, so that a view's place is its id.
bool CollectionsDialogSceneView::InitView() {
  DialogSceneView::InitView();
  closeSignal = Core::Make<injection::Signal<>>();
  // Inactive children are included, since a view left out here could not be unlocked or named
  // later.
  const std::vector<CollectionSceneView*> found =
      GetNode().GetAllInChildren<CollectionSceneView>(Engine::Inactive::Include);
  _collections.clear();
  // Sorts the views by looking for id 0, then 1, and so on. Views found with ids 2, 0, 1 are
  // stored as 0, 1, 2. With ids 0, 1, 3 the search stops at 2, so the view with id 3 is not
  // stored; of two views with the same id only the first is taken.
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto view = std::ranges::find(found, static_cast<std::int32_t>(i), &CollectionSceneView::id);
    if (view != found.end()) _collections.emplace_back(*view);
  }
  return true;
}

void CollectionsDialogSceneView::UnlockCollectionById(std::int32_t id) {
  for (const Core::Ref<CollectionSceneView>& collection : _collections) {
    if (collection && collection->id == id) collection->Unlock();
  }
}

// Only unlocks: a collection whose id is absent from the list keeps its state and is not locked
// again. Ids without a view are passed over.
void CollectionsDialogSceneView::UpdateUnlockedCollections(std::vector<std::int32_t> ids) {
  for (const std::int32_t id : ids) UnlockCollectionById(id);
}

// Never fails: an id without a view gives "none", which then goes into the analytics events as the
// name.
std::string CollectionsDialogSceneView::CollectionIdToName(std::int32_t id) const {
  for (const Core::Ref<CollectionSceneView>& collection : _collections) {
    if (collection && collection->id == id) return collection->collectionName;
  }
  return "none";
}

void CollectionsDialogSceneView::ClosePopup() {
  if (closeSignal) closeSignal->Dispatch();
}

void CollectionsDialogSceneViewMediator::Describe(Core::TypeTable<CollectionsDialogSceneViewMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&CollectionsDialogSceneViewMediator::Init);
}

void CollectionsDialogSceneViewMediator::Init(CollectionsDialogSceneView& view, CollectionUnlocked& unlocked,
                                              UpdateUnlockedCollectionStatus& status,
                                              VbSendAnalytics& analytics, DialogManager* dialogs) {
  collections = &view;
  collectionUnlocked = &unlocked;
  updateUnlockedCollectionStatus = &status;
  sendAnalytics = &analytics;
  dialogManager = dialogs;
}

void CollectionsDialogSceneViewMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  // Creates closeSignal, which is used a few lines down, and collects the views that an unlock has
  // to find.
  collections->InitView();
  using Self = CollectionsDialogSceneViewMediator;
  collectionUnlocked->AddListener(this, &Self::OnCollectionUnlocked);
  // This listener is the view itself and not the mediator, so Cleanup has to remove it with the
  // same view pointer and method.
  updateUnlockedCollectionStatus->AddListener(collections,
                                              &CollectionsDialogSceneView::UpdateUnlockedCollections);
  collections->closeSignal->AddListener(this, &Self::OnClickCloseBtn);
}

void CollectionsDialogSceneViewMediator::Cleanup() {
  using Self = CollectionsDialogSceneViewMediator;
  if (collectionUnlocked) collectionUnlocked->RemoveListener(this, &Self::OnCollectionUnlocked);
  if (updateUnlockedCollectionStatus && collections != nullptr)
    updateUnlockedCollectionStatus->RemoveListener(collections,
                                                   &CollectionsDialogSceneView::UpdateUnlockedCollections);
  if (collections != nullptr && collections->closeSignal) collections->closeSignal->RemoveAllListeners();
  DialogSceneViewMediator::Cleanup();
}

// Updates the dialog first, then sends two analytics events with the same name, "unlock" followed
// by "add".
void CollectionsDialogSceneViewMediator::OnCollectionUnlocked(std::int32_t id) {
  collections->OnCollectionUnlocked(id);
  const std::string name = collections->CollectionIdToName(id);
  sendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::CollectionItem, {name, std::string("unlock")}});
  sendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::CollectionItem, {name, std::string("add")}});
}

void CollectionsDialogSceneViewMediator::OnUnload() {
  DialogSceneViewMediator::OnUnload();
  // Puts the dialog back at its starting position, so a move made while it was open does not carry
  // over to the next opening.
  collections->GetNode().SetLocalPosition(collections->initPosition);
}

void CollectionsDialogSceneViewMediator::OnClickCloseBtn() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

// Click handler

void ClickHandler::Describe(Core::TypeTable<ClickHandler>& type) {
  type.Base<Engine::Component>().Inject(&ClickHandler::Inject);
}

// Reports where the press began, which can differ from where the pointer was released.
void ClickHandler::OnTap(const Engine::Pointer& pointer) {
  if (onClick) onClick->Dispatch(pointer.pressPosition);
}

// Pairs only the two first-time views with their mediators; the milestone and collection views are
// not bound by this call.
void BindFirstTimePopups(injection::ViewMediatorBinder& binder) {
  binder.BindViewMediator<MetagameFTUEView, MetagameFTUEMediator>();
  binder.BindViewMediator<MetagameFTUEDialogSceneView, MetagameFTUEDialogSceneMediator>();
}

// Lists the views and the click handler but no mediators. A new view with a Describe has to be
// added here to be known to the registry.
void RegisterPopups(Core::TypeRegistry& registry) {
  registry.Add<MilestoneCompletePopup, MetagameFTUEView, MetagameFTUEDialogSceneView,
               CollectionPanelSceneView, CollectionSceneView, CollectionsDialogSceneView, ClickHandler>();
}

}  // namespace com::qorgames::videobingo::meta
