/*
 * Drives the item list, its entries and the level info panel, and adds the view types to the type
 * registry. Mediators hear signals, read the shared model and tell their views what to show. At
 * level start the list's mediator deals item data out to the entries; each entry raises its own
 * signal, and its mediator answers by writing the name and status. Later updates reread the
 * model's status map, while a tap marks its entry at once. Init must run before OnInit, which
 * subscribes, and Cleanup drops those subscriptions.
 */
#include "games/video_bingo/meta/mystery_room/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/meta/mystery_room/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::mystery {

using namespace parts;

// Item list

void MysteryItemMenuView::Describe(Core::TypeTable<MysteryItemMenuView>& type) {
  type.Base<VBSceneView>().Field("MenuItemViews", &MysteryItemMenuView::MenuItemViews);
}

// The list starts hidden; OnStartLevel brings it up once the entries are filled.
bool MysteryItemMenuView::InitView() {
  VBSceneView::InitView();
  HideDialog();
  return true;
}

void MysteryItemMenuMediator::Describe(Core::TypeTable<MysteryItemMenuMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryItemMenuMediator::Init);
}

// Stores addresses and nothing more. OnInit dereferences them without a test, so this has to run
// first.
void MysteryItemMenuMediator::Init(MysteryItemMenuView& view, MetaMysteryModel& newModel,
                                   CollectionsModel& newCollections, StartMysteryLevelSignal& newStart,
                                   ShowItemSelectionFeedBack& newShowFeedBack,
                                   MetaGameMysteryDialogCompleted& newDialogCompleted,
                                   UpdateCollectibleInfoSignal& newCollectibleInfo,
                                   ShowMetaDialog& newShowMetaDialog,
                                   MysteryLevelCompletionSignal& newLevelCompletion,
                                   OnTLCCompleteSignal& newTlcComplete, MetaGameObjectRefs& newRefs) {
  menu = &view;
  model = &newModel;
  collections = &newCollections;
  start = &newStart;
  showFeedBack = &newShowFeedBack;
  dialogCompleted = &newDialogCompleted;
  collectibleInfo = &newCollectibleInfo;
  showMetaDialog = &newShowMetaDialog;
  levelCompletion = &newLevelCompletion;
  tlcComplete = &newTlcComplete;
  refs = &newRefs;
}

void MysteryItemMenuMediator::OnInit() {
  VBSceneMediator::OnInit();
  menu->InitView();
  using Self = MysteryItemMenuMediator;
  start->AddListener(this, &Self::OnStartLevel);
  showFeedBack->AddListener(this, &Self::OnShowFeedBack);
  dialogCompleted->AddListener(this, &Self::OnDialogCompleted);
  collectibleInfo->AddListener(this, &Self::OnCollectibleInfo);
  showMetaDialog->AddListener(this, &Self::OnShowMetaDialog);
  levelCompletion->AddListener(this, &Self::OnLevelCompletion);
  tlcComplete->AddListener(this, &Self::OnTLCComplete);
}

// Signals that are still null are skipped. An exception is logged here and goes no further, so the
// base Cleanup still runs.
void MysteryItemMenuMediator::Cleanup() {
  try {
    using Self = MysteryItemMenuMediator;
    if (start) start->RemoveListener(this, &Self::OnStartLevel);
    if (showFeedBack) showFeedBack->RemoveListener(this, &Self::OnShowFeedBack);
    if (dialogCompleted) dialogCompleted->RemoveListener(this, &Self::OnDialogCompleted);
    if (collectibleInfo) collectibleInfo->RemoveListener(this, &Self::OnCollectibleInfo);
    if (showMetaDialog) showMetaDialog->RemoveListener(this, &Self::OnShowMetaDialog);
    if (levelCompletion) levelCompletion->RemoveListener(this, &Self::OnLevelCompletion);
    if (tlcComplete) tlcComplete->RemoveListener(this, &Self::OnTLCComplete);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemMenuMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MysteryItemMenuMediator::OnStartLevel() {
  // Counts the slots used, not the items seen, so an id without info leaves no gap: with ids 1, 2
  // and 3 and no info for 2, item 1 takes slot 0 and item 3 takes slot 1. A null slot still uses
  // up its index, and items beyond the last slot are not listed.
  std::size_t next = 0;
  for (const auto& [id, status] : model->currentItemsStatus) {
    if (next >= menu->MenuItemViews.size()) break;
    const MysteryItemInfo* info = model->GetItemInfo(model->CurrentLevel(), id);
    if (info == nullptr) continue;
    if (MysteryItemMenuObjectView* entry = menu->MenuItemViews[next++].Get()) entry->InitItem(*info);
  }
  menu->ShowDialog();
}

void MysteryItemMenuMediator::ShowButtons(bool shown) {
  ShowSharedButtons(refs, shown);
}

// Clears the screen for a script; OnDialogCompleted brings the buttons back, and the list too if
// it may be shown.
void MysteryItemMenuMediator::OnScriptAboutToPlay() {
  menu->HideDialog();
  ShowButtons(false);
}

void MysteryItemMenuMediator::OnDialogCompleted(MetaGameDialogType type) {
  // The list returns only if the collectibles held still allow a pick, and not after the outro.
  // The shared buttons return in every case.
  if (type != MetaGameDialogType::Outro &&
      MetaMysteryModel::CanAffordPick(collections->GetCollectiblesCount(), collections->maxRequired))
    menu->ShowDialog();
  ShowButtons(true);
}

void MysteryItemMenuMediator::OnCollectibleInfo(bool show) {
  if (show) {
    menu->ShowDialog();
  } else {
    menu->HideDialog();
  }
}

void MysteryItemMenuMediator::OnLevelCompletion(bool isNodeComplete) {
  // A tap on an item raises this signal with false, which must leave the list up; CompleteLevel
  // raises it with true.
  if (isNodeComplete) menu->HideDialog();
}

void MysteryItemMenuMediator::OnTLCComplete() {
  menu->HideDialog();
}

void MysteryItemMenuObjectView::Describe(Core::TypeTable<MysteryItemMenuObjectView>& type) {
  using Self = MysteryItemMenuObjectView;
  type.Base<VBSceneView>()
      .Field("ItemNameText", &Self::ItemNameText)
      .Field("ItemFoundMarker", &Self::ItemFoundMarker);
}

bool MysteryItemMenuObjectView::InitView() {
  VBSceneView::InitView();
  ResetItem();
  return true;
}

// Both fields are set before the signal goes out, because OnFill reads ItemInfo for the name and
// ApplyStatus reads ItemId. Not to be called after Cleanup, which drops the signal.
void MysteryItemMenuObjectView::InitItem(const MysteryItemInfo& itemInfo) {
  ItemInfo = itemInfo;
  ItemId = itemInfo.id;
  InitItemSignal->Dispatch();
}

void MysteryItemMenuObjectView::SetItemName(const std::string& value) {
  SetText(ItemNameText, value);
}

// Called on every room update, not just when the status changes, so an UNLOCKED entry starts its
// pulse again from full size each time. A status outside the three cases leaves the entry as it
// is.
void MysteryItemMenuObjectView::UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) {
  switch (status) {
    case ENUM_NODE_PROGRESSION_STATUS::LOCKED:
      Show(ItemFoundMarker, false);
      break;
    case ENUM_NODE_PROGRESSION_STATUS::UNLOCKED:
      Show(ItemFoundMarker, false);
      StartPulse();
      break;
    case ENUM_NODE_PROGRESSION_STATUS::COMPLETED:
      SetItemFound();
      break;
    default:
      break;
  }
}

void MysteryItemMenuObjectView::SetItemFound() {
  StopPulse();
  Show(ItemFoundMarker, true);
}

// An ItemId of 0 marks the entry as empty; ApplyStatus and OnObjectClick both test for it.
void MysteryItemMenuObjectView::ResetItem() {
  StopPulse();
  ItemId = 0;
  ItemInfo.reset();
  SetText(ItemNameText, "");
  Show(ItemFoundMarker, false);
}

// The old routine is stopped first, so that two of them never set the scale of the same label.
void MysteryItemMenuObjectView::StartPulse() {
  StopPulse();
  if (ItemNameText) pulse = Core::StartRoutine(this, Pulse());
}

// Cancelling can leave the label at any size between 0.9 and 1, so the scale is put back to 1.
void MysteryItemMenuObjectView::StopPulse() {
  pulse.Cancel();
  if (ItemNameText) ItemNameText->GetNode().SetLocalScale(1);
}

// To 0.9 of its size over 0.85 s and back, until stopped.
Core::Routine MysteryItemMenuObjectView::Pulse() {
  constexpr double kHalf = 0.85;
  for (double elapsed = 0;; elapsed += 1.0 / 60) {
    // The phase runs from 0 to 2 over 1.7 s, and its second half is folded back. At 0.425 s it is
    // 0.5, giving a scale of 0.95; at 0.85 s it is 1, giving 0.9; at 1.275 s it is 1.5, folded to
    // 0.5, giving 0.95 again.
    const double phase = std::fmod(elapsed, 2 * kHalf) / kHalf;
    const double toward = phase <= 1 ? phase : 2 - phase;
    // Tested on every pass, since the label may be gone after the wait.
    if (ItemNameText) ItemNameText->GetNode().SetLocalScale(static_cast<float>(1 - 0.1 * toward));
    co_await Core::Seconds(1.0 / 60);
  }
}

void MysteryItemMenuObjectView::Cleanup() {
  try {
    // Has to come before ItemNameText is cleared, or the label's scale would not be restored.
    StopPulse();
    ItemNameText = nullptr;
    ItemFoundMarker = nullptr;
    InitItemSignal = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemMenuObjectView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void MysteryItemMenuObjectMediator::Describe(Core::TypeTable<MysteryItemMenuObjectMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryItemMenuObjectMediator::Init);
}

void MysteryItemMenuObjectMediator::Init(MysteryItemMenuObjectView& view, MetaMysteryModel& newModel,
                                         UpdateMysteryRoomSignal& newUpdate,
                                         OnMysteryObjectClick& newObjectClick,
                                         ResetMysteryRoomSignal& newReset) {
  entry = &view;
  model = &newModel;
  update = &newUpdate;
  objectClick = &newObjectClick;
  reset = &newReset;
}

// InitView empties the entry before anything is subscribed, so a fill that comes later is not
// wiped by it.
void MysteryItemMenuObjectMediator::OnInit() {
  VBSceneMediator::OnInit();
  entry->InitView();
  using Self = MysteryItemMenuObjectMediator;
  entry->InitItemSignal->AddListener(this, &Self::OnFill);
  update->AddListener(this, &Self::ApplyStatus);
  objectClick->AddListener(this, &Self::OnObjectClick);
  reset->AddListener(this, &Self::OnReset);
}

void MysteryItemMenuObjectMediator::Cleanup() {
  try {
    using Self = MysteryItemMenuObjectMediator;
    // The view's own Cleanup nulls this signal, so it may already be gone here.
    if (entry != nullptr && entry->InitItemSignal) entry->InitItemSignal->RemoveListener(this, &Self::OnFill);
    if (update) update->RemoveListener(this, &Self::ApplyStatus);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnObjectClick);
    if (reset) reset->RemoveListener(this, &Self::OnReset);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemMenuObjectMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// The status is applied straight away, because update signals that came while the entry was empty
// were ignored by ApplyStatus.
void MysteryItemMenuObjectMediator::OnFill() {
  if (entry->ItemInfo) entry->SetItemName(entry->ItemInfo->name);
  ApplyStatus();
}

// An id that the status map does not hold leaves the entry unchanged.
void MysteryItemMenuObjectMediator::ApplyStatus() {
  if (entry->ItemId == 0) return;
  const auto status = model->currentItemsStatus.find(entry->ItemId);
  if (status != model->currentItemsStatus.end()) entry->UpdateStatus(status->second);
}

void MysteryItemMenuObjectMediator::OnObjectClick(std::int32_t id) {
  // Marks the entry from the tap itself, without waiting for a room update. The test for 0 is
  // needed because an empty entry also has ItemId 0 and would otherwise match.
  if (id != 0 && id == entry->ItemId) entry->SetItemFound();
}

void MysteryItemMenuObjectMediator::OnReset() {
  entry->ResetItem();
}

// Level panel

void MysteryLevelInfoView::Describe(Core::TypeTable<MysteryLevelInfoView>& type) {
  using Self = MysteryLevelInfoView;
  type.Base<VBSceneView>()
      .Field("TotalCollectibleText", &Self::TotalCollectibleText)
      .Field("CollectibleForPickText", &Self::CollectibleForPickText)
      .Field("TokenAwardText", &Self::TokenAwardText);
}

void MysteryLevelInfoView::SetLevelInfo(std::int32_t collectibleForPick, std::int32_t award,
                                        std::int32_t collectibleCount) {
  SetText(CollectibleForPickText, std::to_string(collectibleForPick));
  // A negative award is shown as 0. Cast without the clamp, -1 would become 18446744073709551615.
  SetText(TokenAwardText, Utility::FormatNumber(static_cast<std::uint64_t>(std::max(award, 0))));
  UpdateCollectibleCount(collectibleCount);
}

void MysteryLevelInfoView::UpdateCollectibleCount(std::int32_t count) {
  SetText(TotalCollectibleText, std::to_string(count));
}

void MysteryLevelInfoMediator::Describe(Core::TypeTable<MysteryLevelInfoMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryLevelInfoMediator::Init);
}

void MysteryLevelInfoMediator::Init(MysteryLevelInfoView& view, MetaMysteryModel& newModel,
                                    CollectionsModel& newCollections, LoadMysteryRoomSignal& newLoadRoom,
                                    UpdateLevelInfoSignal& newLevelInfo,
                                    OnTLCCompleteSignal& newTlcComplete) {
  panel = &view;
  model = &newModel;
  collections = &newCollections;
  loadRoom = &newLoadRoom;
  levelInfo = &newLevelInfo;
  tlcComplete = &newTlcComplete;
}

void MysteryLevelInfoMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Hidden until a new room loads or level info arrives.
  panel->ShowLevelInfo(false);
  using Self = MysteryLevelInfoMediator;
  loadRoom->AddListener(this, &Self::OnLoadRoom);
  levelInfo->AddListener(this, &Self::OnLevelInfo);
  tlcComplete->AddListener(this, &Self::OnTLCComplete);
}

void MysteryLevelInfoMediator::Cleanup() {
  try {
    using Self = MysteryLevelInfoMediator;
    if (loadRoom) loadRoom->RemoveListener(this, &Self::OnLoadRoom);
    if (levelInfo) levelInfo->RemoveListener(this, &Self::OnLevelInfo);
    if (tlcComplete) tlcComplete->RemoveListener(this, &Self::OnTLCComplete);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryLevelInfoMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MysteryLevelInfoMediator::OnLoadRoom(bool loadNewRoom) {
  // The signal carries false when the level is unchanged or the game is finished; the panel then
  // stays as it was. The texts are not set here but by OnLevelInfo.
  if (loadNewRoom && !model->isMetaGameComplete()) panel->ShowLevelInfo(true);
}

// Raised at level start and again after each selection feedback dialog, so the collectible count
// is read afresh after a pick.
void MysteryLevelInfoMediator::OnLevelInfo() {
  panel->ShowLevelInfo(true);
  panel->SetLevelInfo(model->PickCost(), model->GetAwardForLevel(model->CurrentLevel()),
                      collections->GetCollectiblesCount());
}

void MysteryLevelInfoMediator::OnTLCComplete() {
  panel->ShowLevelInfo(false);
}

// Reward panel

void MysteryLevelRewardMediator::Describe(Core::TypeTable<MysteryLevelRewardMediator>& type) {
  // Here the type adds just its injected Init to what LevelRewardDialogMediator provides.
  type.Base<LevelRewardDialogMediator>().Inject(&MysteryLevelRewardMediator::Init);
}

// The list holds the views of this screen with its asset references; the mediators above are not
// among them.
void Register(Core::TypeRegistry& registry) {
  registry.Add<MetagameMystery, MetaMysteryAssetReferences, MysteryGameView, MysteryRoomView,
               MysteryRoomObjectView, MysteryItemMenuView, MysteryItemMenuObjectView, MysteryLevelInfoView,
               MetaGameMysteryDialogView, MetaGameMysteryFTUEDialogView, MetaGameMysteryHintView,
               MysteryLevelRewardView>();
}

}  // namespace com::qorgames::videobingo::meta::mystery
