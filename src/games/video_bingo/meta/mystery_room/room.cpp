/*
 * Loads the mystery room and runs play inside it, from a spin result to the finished level. The
 * game mediator builds the room prefab when the level changes and raises the load signal; at level
 * start the room mediator turns on one layout and hands each item its data. Item mediators then
 * take taps, play the find, ask for the feedback dialog and show hint glows. All of them share the
 * model, whose status map and findScriptItem decide what can be tapped and when the room is done.
 * Completion goes through CompleteLevel, whichever handler notices it.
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

// Game screen

void MysteryGameView::Describe(Core::TypeTable<MysteryGameView>& type) {
  using Self = MysteryGameView;
  // The name "AssetList" stands for the member assetReferences; the other fields are listed under
  // their own names.
  type.Base<VBSceneView>()
      .Field("RoomObjectMarker", &Self::RoomObjectMarker)
      .Field("RoomLoadingObject", &Self::RoomLoadingObject)
      .Field("RewardDialog", &Self::RewardDialog)
      .Field("AssetList", &Self::assetReferences);
}

bool MysteryGameView::InitView() {
  VBSceneView::InitView();
  // Inactive views are included, so panels that start hidden are initialised too. The view skips
  // itself, since it is already being initialised, and each call has its own catch so that one
  // failing view does not hold up the rest.
  for (VBSceneView* view : GetNode().GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) {
    if (view == this) continue;
    try {
      view->Init();
    } catch (const std::exception& error) {
      VBLog::LogHandledException(LogException(std::string("[MysteryGameView]: Exception : ") + error.what()));
    }
  }
  return true;
}

void MysteryGameView::Cleanup() {
  try {
    // The room was instantiated at run time by MakeRoom, so it is destroyed explicitly here.
    if (roomObject) roomObject->Destroy();
    roomObject = nullptr;
    RoomObjectMarker = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryGameView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void MysteryGameMediator::Describe(Core::TypeTable<MysteryGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryGameMediator::Init);
}

void MysteryGameMediator::Init(MysteryGameView& view, MetaMysteryModel& newModel,
                               MetaMysteryAssets& newAssets, ProcessMysterySpinResult& newProcess,
                               ShowMysteryLevelRewardPanel& newShowReward, LoadMysteryRoomSignal& newLoadRoom,
                               OnTLCCompleteSignal& newTlcComplete, ShowDialogSignal& newShowDialog,
                               MetaGameObjectRefs& newRefs) {
  game = &view;
  model = &newModel;
  assets = &newAssets;
  process = &newProcess;
  showReward = &newShowReward;
  loadRoom = &newLoadRoom;
  tlcComplete = &newTlcComplete;
  showDialog = &newShowDialog;
  refs = &newRefs;
}

void MysteryGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The references are published and initialised before InitView starts the child views, because
  // the room and item mediators look up sprites and prefabs through assets->References.
  assets->References = game->AssetList();
  if (MetaMysteryAssetReferences* references = game->AssetList()) references->Init();
  game->InitView();
  process->AddListener(this, &MysteryGameMediator::OnProcess);
  showReward->AddListener(this, &MysteryGameMediator::OnShowReward);
}

void MysteryGameMediator::Cleanup() {
  try {
    if (process) process->RemoveListener(this, &MysteryGameMediator::OnProcess);
    if (showReward) showReward->RemoveListener(this, &MysteryGameMediator::OnShowReward);
    // Stops a LoadRoom that is still waiting, as it is started under this key.
    CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryGameMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// A finished game goes through the room command, which marks it with its fanfare and raises the completion
// once.
void MysteryGameMediator::OnProcess() {
  if (model->isMetaGameComplete()) {
    if (game->RoomLoadingObject) game->RoomLoadingObject->SetActive(false);
    loadRoom->Dispatch(false);
    return;
  }
  // A result for the level already on screen keeps the room and only raises the load signal with
  // false. With currentLevelID 2, a result for level 2 ends here, while one for level 3 goes on to
  // build a room.
  if (model->CurrentLevel() == currentLevelID) {
    loadRoom->Dispatch(false);
    return;
  }
  // Set before the load starts, so that another result for the same level arriving during the load
  // takes the branch above and does not build the room twice.
  currentLevelID = model->CurrentLevel();
  CoroutineManager::StartCoroutine(COROUTINE_KEY, LoadRoom(0));
}

// The room is built and its views initialised before the signal goes out, so that they can already
// be listening. The mediator may go away during either wait, so alive is tested after both before
// any member is touched.
Core::Routine MysteryGameMediator::LoadRoom(double delay) {
  const Core::Ref<MysteryGameMediator> alive(this);
  if (game->RoomLoadingObject) game->RoomLoadingObject->SetActive(true);
  ShowSharedButtons(refs, false);
  MakeRoom();
  co_await Core::Seconds(delay);
  if (!alive) co_return;
  loadRoom->Dispatch(true);
  // The loading object stays up for this long after the signal, covering the room while it is set
  // up.
  co_await Core::Seconds(MetaMysteryConstants::ROOM_LOADINGSCREEN_DURATION);
  if (alive && game->RoomLoadingObject) game->RoomLoadingObject->SetActive(false);
}

// The old room goes first, whatever follows. If the references, the prefab or the marker are
// missing, roomObject stays null and no room is shown.
void MysteryGameMediator::MakeRoom() {
  if (game->roomObject) game->roomObject->Destroy();
  game->roomObject = nullptr;
  MetaMysteryAssetReferences* references = game->AssetList();
  if (references == nullptr || !references->RoomPrefab || !game->RoomObjectMarker) return;
  Engine::Node& room = references->RoomPrefab->Instantiate(game->RoomObjectMarker.Get());
  room.SetLocalPosition(Engine::Vec2(0));
  room.SetLocalScale(1);
  room.MoveToFront();
  game->roomObject = &room;
  // Inactive nodes are included, so views in layouts that are switched off get initialised as
  // well.
  for (VBSceneView* view : room.GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) view->Init();
}

void MysteryGameMediator::OnShowReward(std::shared_ptr<MetaMysteryRewardVO> vo) {
  // The reward is moved into the signal, so vo must not be used after this.
  showDialog->Dispatch(std::move(vo), game->RewardDialog.Get());
}

// Room

void MysteryRoomView::Describe(Core::TypeTable<MysteryRoomView>& type) {
  using Self = MysteryRoomView;
  type.Base<VBSceneView>()
      .Field("ImageBackground", &Self::ImageBackground)
      .Field("RoomObjects", &Self::RoomObjects)
      .Field("fade", &Self::fade);
}

// Switches every layout off; InitItemViews later turns on the one that matches RoomId.
bool MysteryRoomView::InitView() {
  VBSceneView::InitView();
  for (const Core::Ref<Engine::Node>& layout : RoomObjects) {
    if (layout) layout->SetActive(false);
  }
  return true;
}

// RoomId must be set before this is called. On a bad id or an empty layout slot the problem is
// logged and ItemViews stays empty, so later ItemView lookups give null.
void MysteryRoomView::InitItemViews() {
  ItemViews.clear();
  // Room ids start at 1: room 3 uses RoomObjects[2], and an unset id of 0 gives -1, which the next
  // test rejects.
  const std::int32_t index = RoomId - 1;
  if (index < 0 || index >= static_cast<std::int32_t>(RoomObjects.size()) || !RoomObjects[index]) {
    VBLog::LogHandledException(LogException(fmt::format("[MysteryRoomView]: No layout for room {}", RoomId)));
    return;
  }
  Engine::Node& layout = *RoomObjects[static_cast<std::size_t>(index)];
  layout.SetActive(true);
  const std::vector<MysteryRoomObjectView*> views =
      layout.GetAllInChildren<MysteryRoomObjectView>(Engine::Inactive::Include);
  ItemViews.resize(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    // Sorts the views so that slot i holds ItemID i + 1, whatever their order in the layout. Views
    // with ids 2, 1 and 4 give three slots: id 1, id 2, and null because there is no id 3. Id 4
    // lies past the end and gets no slot. If two views share an id, the first one found is used.
    const auto found =
        std::ranges::find(views, static_cast<std::int32_t>(i) + 1, &MysteryRoomObjectView::ItemID);
    if (found != views.end()) ItemViews[i] = *found;
  }
  // Runs over all views in the layout, not just those with a slot, so an item that the level does
  // not name stays hidden. It has to finish before InitItem is called on any of them, as the reset
  // would undo the status that InitItem brings in.
  for (MysteryRoomObjectView* view : views) {
    view->Init();
    view->ResetItem();
  }
}

MysteryRoomObjectView* MysteryRoomView::ItemView(std::int32_t itemId) const {
  // Widened before the subtraction, so that even the smallest 32-bit id cannot overflow.
  const std::int64_t index = static_cast<std::int64_t>(itemId) - 1;
  if (index >= 0 && index < static_cast<std::int64_t>(ItemViews.size()) &&
      ItemViews[static_cast<std::size_t>(index)])
    return ItemViews[static_cast<std::size_t>(index)].Get();
  // An id with no view is logged and answered with null, so callers have to test the result.
  VBLog::LogHandledException(
      LogException(fmt::format("[MysteryRoomView]: Room {} has no place for item {}", RoomId, itemId)));
  return nullptr;
}

void MysteryRoomView::SetBGSprite(Engine::Sprite& bgSprite) {
  if (ImageBackground) ImageBackground->sprite = Core::Own<Engine::Sprite>(&bgSprite);
}

void MysteryRoomView::ShowFade() {
  if (fade) fade->SetActive(true);
}

void MysteryRoomView::HideFade() {
  if (fade) fade->SetActive(false);
}

void MysteryRoomView::UnloadRoom() {
  for (const Core::Ref<Engine::Node>& layout : RoomObjects) {
    if (layout) layout->SetActive(false);
  }
  // With the list empty, ItemView answers null for every id until InitItemViews runs again.
  ItemViews.clear();
}

// A level start, a room update and the end of a find script can each notice that the room is
// finished. ClaimCompletion decides which of them goes on; a caller it refuses returns without
// touching the buttons or raising the signal.
void CompleteLevel(MetaMysteryModel& model, MysteryLevelCompletionSignal& completion,
                   MetaGameObjectRefs* refs) {
  if (!model.ClaimCompletion()) return;
  ShowSharedButtons(refs, false);
  completion.Dispatch(true);
}

void MysteryRoomMediator::Describe(Core::TypeTable<MysteryRoomMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryRoomMediator::Init);
}

void MysteryRoomMediator::Init(MysteryRoomView& view, MetaMysteryModel& newModel,
                               MetaMysteryAssets& newAssets, StartMysteryLevelSignal& newStart,
                               UpdateMysteryRoomSignal& newUpdate, UpdateLevelInfoSignal& newLevelInfo,
                               MysteryLevelCompletionSignal& newLevelCompletion,
                               MetaGameObjectRefs& newRefs) {
  room = &view;
  model = &newModel;
  assets = &newAssets;
  start = &newStart;
  update = &newUpdate;
  levelInfo = &newLevelInfo;
  levelCompletion = &newLevelCompletion;
  refs = &newRefs;
}

void MysteryRoomMediator::OnInit() {
  VBSceneMediator::OnInit();
  room->InitView();
  start->AddListener(this, &MysteryRoomMediator::OnStartLevel);
  update->AddListener(this, &MysteryRoomMediator::OnUpdateRoom);
}

void MysteryRoomMediator::Cleanup() {
  try {
    if (start) start->RemoveListener(this, &MysteryRoomMediator::OnStartLevel);
    if (update) update->RemoveListener(this, &MysteryRoomMediator::OnUpdateRoom);
    CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryRoomMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MysteryRoomMediator::OnStartLevel() {
  // Comes first, because InitItemViews picks the layout from RoomId and the sprite lookup below
  // uses it too.
  room->RoomId = model->GetRoomId(model->CurrentLevel());
  room->InitItemViews();
  if (MetaMysteryAssetReferences* references = assets->References.Get()) {
    try {
      room->SetBGSprite(references->GetRoomBGSprite(room->RoomId));
    } catch (const std::out_of_range&) {
    }
  }
  // An id that the layout has no place for is reported and skipped, so that the rest of the room still sets
  // up, takes taps and completes.
  for (const auto& [id, status] : model->currentItemsStatus) {
    const MysteryItemInfo* info = model->GetItemInfo(model->CurrentLevel(), id);
    MysteryRoomObjectView* view = room->ItemView(id);
    if (info != nullptr && view != nullptr) view->InitItem(*info);
  }
  levelInfo->Dispatch();
  ShowSharedButtons(refs, true);
  if (model->CurrentLevel() == MetaMysteryConstants::FADE_PF_ROOM_LEVEL) {
    room->ShowFade();
  } else {
    room->HideFade();
  }
  // A level can start with everything already found, and then completes at once. This stays last:
  // CompleteLevel hides the shared buttons, and the call above would show them again if it ran
  // later.
  if (model->AllRoomObjectsFound()) CompleteLevel(*model, *levelCompletion, refs);
}

// A reply for the room on screen may bring the last find after its script has ended; the room then completes
// here, as it would have at the script's end.
void MysteryRoomMediator::OnUpdateRoom() {
  // While a find script is pending, its end does the completing instead. An empty status map is
  // not taken for a finished room.
  if (!model->FindScriptPending() && !model->currentItemsStatus.empty() && model->AllRoomObjectsFound())
    CompleteLevel(*model, *levelCompletion, refs);
}

// Items

void MysteryRoomObjectView::Describe(Core::TypeTable<MysteryRoomObjectView>& type) {
  using Self = MysteryRoomObjectView;
  type.Base<VBSceneView>()
      .Field("ItemID", &Self::ItemID)
      .Field("ItemImage", &Self::ItemImage)
      .Field("button", &Self::button)
      .Field("foundAnimation", &Self::foundAnimation);
}

bool MysteryRoomObjectView::InitView() {
  VBSceneView::InitView();
  ResetItem();
  return true;
}

// ItemInfo is stored before the signal goes out, since ApplyStatus ignores an item that has none.
void MysteryRoomObjectView::InitItem(const MysteryItemInfo& info) {
  ItemInfo = info;
  InitItemSignal->Dispatch();
}

void MysteryRoomObjectView::SetItemSprite(Engine::Sprite& img) {
  if (ItemImage) ItemImage->sprite = Core::Own<Engine::Sprite>(&img);
}

// LOCKED items are visible but cannot be tapped, UNLOCKED ones are visible and can be, and
// COMPLETED ones are hidden together with their button. A status outside these leaves the item as
// it is.
void MysteryRoomObjectView::UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) {
  switch (status) {
    case ENUM_NODE_PROGRESSION_STATUS::LOCKED:
      ShowItem(true);
      EnableItem(false);
      break;
    case ENUM_NODE_PROGRESSION_STATUS::UNLOCKED:
      ShowItem(true);
      EnableItem(true);
      break;
    case ENUM_NODE_PROGRESSION_STATUS::COMPLETED:
      ShowItem(false);
      break;
    default:
      break;
  }
}

void MysteryRoomObjectView::OnItemClicked() {
  // Taps are switched off before the animation starts, so that a second tap cannot count the same
  // find again.
  EnableItem(false);
  if (foundAnimation) foundAnimation->SetAnimation(FOUND_STATE, false);
}

void MysteryRoomObjectView::ShowAwardText(const Engine::Template& prefabObj, const std::string& text) {
  CoinAnimator::ShowTextFloatEffect(prefabObj, GetNode(), text, 1.0f, {this, [] {}});
}

// Changes only whether the item can be tapped. ShowItem handles visibility, and a LOCKED item
// relies on the two being separate.
void MysteryRoomObjectView::EnableItem(bool isEnabled) {
  if (button) button->SetInteractable(isEnabled);
  if (ItemImage) ItemImage->takesHits = isEnabled;
}

// The reset pose stands at once, since the item is hidden straight after and a hidden rig does not play.
void MysteryRoomObjectView::ResetItem() {
  if (foundAnimation) foundAnimation->ShowPose(RESET_STATE, 0);
  EnableItem(false);
  ShowItem(false);
}

// Switches the image and button nodes, not the view's own node, which is why OnHintGlow has to
// test the image node as well.
void MysteryRoomObjectView::ShowItem(bool show) {
  if (ItemImage) ItemImage->GetNode().SetActive(show);
  if (button) button->GetNode().SetActive(show);
}

void MysteryRoomObjectView::Cleanup() {
  try {
    ItemInfo.reset();
    mysteryModel = nullptr;
    // The mediator tests for this null before it removes its listener.
    InitItemSignal = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void MysteryRoomObjectMediator::Describe(Core::TypeTable<MysteryRoomObjectMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryRoomObjectMediator::Init);
}

void MysteryRoomObjectMediator::Init(MysteryRoomObjectView& view, MetaMysteryModel& newModel,
                                     MetaMysteryAssets& newAssets, UpdateMysteryRoomSignal& newUpdate,
                                     ResetMysteryRoomSignal& newReset, ShowHintGlow& newHintGlow,
                                     OnMysteryObjectClick& newObjectClick,
                                     ShowItemSelectionFeedBack& newShowFeedBack,
                                     MetaGameMysteryDialogCompleted& newDialogCompleted,
                                     UpdateLevelInfoSignal& newLevelInfo,
                                     MysteryLevelCompletionSignal& newLevelCompletion,
                                     MetaGameObjectRefs& newRefs, CommonGameObjectRefs* newCommonRefs) {
  item = &view;
  model = &newModel;
  assets = &newAssets;
  update = &newUpdate;
  reset = &newReset;
  hintGlow = &newHintGlow;
  objectClick = &newObjectClick;
  showFeedBack = &newShowFeedBack;
  dialogCompleted = &newDialogCompleted;
  levelInfo = &newLevelInfo;
  levelCompletion = &newLevelCompletion;
  refs = &newRefs;
  // The one dependency taken by pointer, so it may be null; it is passed on to PlayClip as it is.
  commonRefs = newCommonRefs;
}

// The dialog signal is left out on purpose: every item has a mediator, and only the tapped one
// should hear its feedback end, so FeedBackLater subscribes to it.
void MysteryRoomObjectMediator::OnInit() {
  VBSceneMediator::OnInit();
  item->mysteryModel = model;
  item->InitView();
  using Self = MysteryRoomObjectMediator;
  item->InitItemSignal->AddListener(this, &Self::OnInitItem);
  update->AddListener(this, &Self::ApplyStatus);
  reset->AddListener(this, &Self::OnReset);
  hintGlow->AddListener(this, &Self::OnHintGlow);
  objectClick->AddListener(this, &Self::OnObjectClick);
}

void MysteryRoomObjectMediator::Cleanup() {
  try {
    using Self = MysteryRoomObjectMediator;
    if (item != nullptr && item->InitItemSignal)
      item->InitItemSignal->RemoveListener(this, &Self::OnInitItem);
    if (item != nullptr && item->button) item->button->onClick.RemoveAll(this);
    if (update) update->RemoveListener(this, &Self::ApplyStatus);
    if (reset) reset->RemoveListener(this, &Self::OnReset);
    if (hintGlow) hintGlow->RemoveListener(this, &Self::OnHintGlow);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnObjectClick);
    // Covers a teardown between the feedback request and the end of its dialog, when
    // OnDialogCompleted has not yet removed the listener.
    if (dialogCompleted) dialogCompleted->RemoveListener(this, &Self::OnDialogCompleted);
    glowRoutine.Cancel();
    feedBackRoutine.Cancel();
    DestroyGlow();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MysteryRoomObjectMediator::OnInitItem() {
  if (item->button) {
    // An item can be initialised more than once. Without the removal its handlers would pile up,
    // and one tap would run OnTap several times.
    item->button->onClick.RemoveAll(this);
    item->button->onClick.Add(this, &MysteryRoomObjectMediator::OnTap);
  }
  if (MetaMysteryAssetReferences* references = assets->References.Get()) {
    try {
      item->SetItemSprite(references->GetRoomObjectById(model->RoomId, item->ItemID));
    } catch (const std::out_of_range&) {
    }
  }
  ApplyStatus();
}

// Items without info are not in this level and stay hidden, as the reset left them.
void MysteryRoomObjectMediator::ApplyStatus() {
  const auto status = model->currentItemsStatus.find(item->ItemID);
  if (!item->ItemInfo || status == model->currentItemsStatus.end()) return;
  item->UpdateStatus(status->second);
}

void MysteryRoomObjectMediator::OnTap() {
  if (!item->ItemInfo) return;
  ShowSharedButtons(refs, false);
  item->OnItemClicked();
  // The find is recorded and the script marked as pending before the signal goes out. The mark
  // keeps OnUpdateRoom from completing the room on the last find while the feedback is still to
  // come.
  model->AddItemFound(item->ItemID);
  model->findScriptItem = item->ItemID;
  objectClick->Dispatch(item->ItemID);
  if (MetaMysteryAssetReferences* references = assets->References.Get()) {
    try {
      item->ShowAwardText(references->GetPrefabByName(MetaMysteryConstants::PREFAB_AWARD_TEXT),
                          "+" + std::to_string(item->ItemInfo->award));
    } catch (const std::out_of_range&) {
    }
  }
  PlayClip(commonRefs, "SFX_Mystery_ItemFound");
  feedBackRoutine = Core::StartRoutine(this, FeedBackLater());
  // Reports a single find, not a finished level.
  levelCompletion->Dispatch(false);
}

// The second of waiting leaves time for the find to be seen. The listener is added just before the
// request, so a dialog that ends during Dispatch is still heard, and a routine cancelled during
// the wait leaves no listener behind.
Core::Routine MysteryRoomObjectMediator::FeedBackLater() {
  co_await Core::Seconds(1);
  dialogCompleted->AddListener(this, &MysteryRoomObjectMediator::OnDialogCompleted);
  showFeedBack->Dispatch({model->RoomId, item->ItemID});
}

// Any tap stops every item's pending work; the tapped item's own script is started after this.
void MysteryRoomObjectMediator::OnObjectClick(std::int32_t) {
  // Applies to all items, not just the tapped one. They can be tapped again once ApplyStatus finds
  // them UNLOCKED on the next room update.
  item->EnableItem(false);
  DestroyGlow();
  glowRoutine.Cancel();
  feedBackRoutine.Cancel();
}

void MysteryRoomObjectMediator::OnDialogCompleted(MetaGameDialogType type) {
  // Other dialogs can end while this one is awaited; the listener stays on until the feedback
  // itself completes.
  if (type != MetaGameDialogType::SelectionFeedBack) return;
  dialogCompleted->RemoveListener(this, &MysteryRoomObjectMediator::OnDialogCompleted);
  // Cleared only if the mark is still this item's own. If item 4's feedback ends after item 5 was
  // tapped, findScriptItem stays 5 and the room waits for that script. It has to happen before the
  // pending test below, which would otherwise still see this find.
  if (model->findScriptItem == item->ItemID) model->findScriptItem = 0;
  levelInfo->Dispatch();
  if (!model->FindScriptPending() && model->AllRoomObjectsFound())
    CompleteLevel(*model, *levelCompletion, refs);
}

void MysteryRoomObjectMediator::OnHintGlow(HintInfo info) {
  // Every item hears the hint, so all but the one with the matching id drop out here. A hidden
  // image, as on a completed item, gets no glow either.
  if (info.itemId != item->ItemID || !item->GetNode().ActiveInHierarchy() || !item->ItemImage ||
      !item->ItemImage->GetNode().ActiveInHierarchy())
    return;
  MetaMysteryAssetReferences* references = assets->References.Get();
  if (references == nullptr) return;
  const MetaMysteryLevelInfo* level = model->GetCurrentLevelInfo();
  // Without level info the wait is 0, so the glow is taken away almost as soon as it is made.
  const double wait = level != nullptr ? level->hintRevealTime : 0;
  // Removes the glow of an earlier hint, so that an item carries one at most and glow does not
  // lose track of a node.
  DestroyGlow();
  try {
    // Made as a child of the image and centred on it, so it follows the item's place in the
    // layout.
    Engine::Node& made = references->GetPrefabByName(MetaMysteryConstants::PREFAB_HINT_GLOW)
                             .Instantiate(&item->ItemImage->GetNode());
    made.SetLocalPosition(Engine::Vec2(0));
    made.SetLocalScale(1);
    glow = &made;
  } catch (const std::out_of_range&) {
    return;
  }
  glowRoutine = Core::StartRoutine(this, GlowFor(wait));
}

// A tap on any item ends this early, cancelling the routine and removing the glow itself.
Core::Routine MysteryRoomObjectMediator::GlowFor(double seconds) {
  co_await Core::Seconds(seconds);
  DestroyGlow();
}

// Can be called when there is no glow; clearing the reference makes a repeated call do nothing.
void MysteryRoomObjectMediator::DestroyGlow() {
  if (glow) glow->Destroy();
  glow = nullptr;
}

void MysteryRoomObjectMediator::OnReset() {
  item->ResetItem();
}

}  // namespace com::qorgames::videobingo::meta::mystery
