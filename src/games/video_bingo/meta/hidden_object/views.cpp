/*
 * Runs the screens of a hidden-object mini-game: views hold the parts filled in by content, and
 * mediators connect them to models and signals. An open signal builds a room from a template, and
 * each object offered there gets a clickable item and, while there is space, a sidebar slot. A
 * found object is crossed out in its slot, which then asks for the next queued object; once the
 * model's list of active objects is empty, the level-complete sequence plays, the room is reset
 * and the decoration dialog opens. The chosen option then appears on the level's map node. The
 * mediators share MetaHiddenObjectModel for the active objects, hint cooldown and miss count, so
 * the order of signals and of changes to that model matters.
 */
#include "games/video_bingo/meta/hidden_object/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::hiddenobject {
namespace {

// A part the content leaves empty is skipped, so callers can list all their parts without testing
// each one.
void ShowNode(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void Interactable(const Core::Ref<Engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

// A rig without the named state is left as it is, so differing art does not need a special case in
// the callers.
void PlaySkeleton(const Core::Ref<Engine::Skeleton>& skeleton, const char* state) {
  if (skeleton && skeleton->HasAnimation(state)) skeleton->SetAnimation(state, false);
}

// The reset paths use this to undo an animation played earlier, because the same item or slot is
// shown again afterwards.
void PoseSkeleton(const Core::Ref<Engine::Skeleton>& skeleton, const char* state) {
  if (skeleton && skeleton->HasAnimation(state)) skeleton->ShowPose(state, 0);
}

// Works on its own copy of the text and changes the first match alone. A text without the mark
// comes back unchanged, and a text with two different marks needs two calls, as OnClickNode does
// for its "{0}" and "{1}".
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
  const std::size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

// Cuts at the last slash, so "rooms/props/coin" gives "coin" and "coin" stays "coin". Init keys
// its maps with this, so lookups must pass the short name.
std::string TemplateName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

// Status message

void StatusMessage::Describe(Core::TypeTable<StatusMessage>& type) {
  type.Base<Engine::Component>()
      .Field("locationName", &StatusMessage::locationName)
      .Field("status", &StatusMessage::status)
      .Field("collectibleReq", &StatusMessage::collectibleReq);
}

// Fills whichever labels exist, shows the message and starts its hide timer afresh, so the full
// display time counts from the latest call.
void StatusMessage::SetText(const std::string& location, const std::string& statusText,
                            const std::string& required) {
  GetNode().SetActive(true);
  if (locationName) locationName->text = location;
  if (status) status->text = statusText;
  if (collectibleReq) collectibleReq->text = required;
  // The timer of an earlier message may still be running; left alone it would hide this message
  // too soon.
  hide.Cancel();
  hide = Core::StartRoutine(this, HideAfterSeconds(HIDE_AFTER_SECONDS));
}

// Goes through SetText, so a status on its own also shows the node and restarts the hide timer.
void StatusMessage::SetStatusText(const std::string& text) {
  SetText("", text, "");
}

Core::Routine StatusMessage::HideAfterSeconds(double seconds) {
  co_await Core::Seconds(seconds);
  GetNode().SetActive(false);
}

// Reference cache

void HiddenObjectReferenceCache::Describe(Core::TypeTable<HiddenObjectReferenceCache>& type) {
  using Self = HiddenObjectReferenceCache;
  type.Base<Engine::Component>()
      .Field("Prefabs", &Self::Prefabs)
      .Field("Sprites", &Self::Sprites)
      .Field("skeletalAnims", &Self::skeletalAnims)
      .Field("statusMessage", &Self::statusMessage);
}

// Rebuilds both name maps from the lists. The maps hold plain pointers while Prefabs and Sprites
// keep the ownership, so this must run again whenever those lists change. Empty entries are
// skipped, and of two assets with the same short name the later one wins.
void HiddenObjectReferenceCache::Init() {
  prefabMap.clear();
  spriteMap.clear();
  for (const Core::Own<Engine::Template>& prefab : Prefabs) {
    if (prefab) prefabMap[TemplateName(prefab->AssetName())] = prefab.Get();
  }
  for (const Core::Own<Engine::Sprite>& sprite : Sprites) {
    if (sprite) spriteMap[TemplateName(sprite->AssetName())] = sprite.Get();
  }
}

// An unknown name is logged and then thrown, so a caller for whom the prefab is mere decoration
// has to catch. The award text and the completion particle do so and carry on without the effect.
// Before Init the map is empty and any name fails.
const Engine::Template& HiddenObjectReferenceCache::GetPrefabByName(const std::string& name) const {
  const auto found = prefabMap.find(name);
  if (found == prefabMap.end()) {
    const LogException error(
        fmt::format("[HiddenObjectReferenceCache]: Prefab with id {} could not be found1", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

// Fails in the same way as GetPrefabByName: the miss is logged first and then thrown.
Engine::Sprite& HiddenObjectReferenceCache::GetSpriteByName(const std::string& name) const {
  const auto found = spriteMap.find(name);
  if (found == spriteMap.end()) {
    const LogException error(
        fmt::format("[HiddenObjectReferenceCache]: Sprite with id {} could not be found2", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

// Unlike the two lookups above, a miss returns null, which callers must test. The search compares
// node names, not asset names, and returns the first match in list order.
Engine::Skeleton* HiddenObjectReferenceCache::GetSkeletalAnimByName(const std::string& name) const {
  for (const Core::Ref<Engine::Skeleton>& skeleton : skeletalAnims) {
    if (skeleton && skeleton->GetNode().name == name) return skeleton.Get();
  }
  return nullptr;
}

// Level

void HiddenObjectLevelView::Describe(Core::TypeTable<HiddenObjectLevelView>& type) {
  type.Base<Engine::Component>()
      .Field("roomTemplateId", &HiddenObjectLevelView::roomTemplateId)
      .Field("hiddenObjects", &HiddenObjectLevelView::hiddenObjects);
}

// Returns null both for an id the room does not contain and for a list whose matching entry is
// empty or gone, so callers test the result.
HiddenObjectItemView* HiddenObjectLevelView::Find(std::int32_t id) const {
  for (const Core::Ref<HiddenObjectItemView>& item : hiddenObjects) {
    if (item && item->id == id) return item.Get();
  }
  return nullptr;
}

// Ids without an item in this room are passed over.
void HiddenObjectLevelView::HideObjects(const std::vector<MetaObjectInfo>& objects) {
  for (const MetaObjectInfo& object : objects) {
    if (HiddenObjectItemView* item = Find(object.id)) item->ToggleItem(false);
  }
}

// Sets up each offered object that has an item in this room. The first MAX_OBJECTS_TO_DISPLAY go
// to the sidebar, and the rest wait in the queue in the order given. An object without an item is
// skipped before the count, so it takes no sidebar place.
void HiddenObjectLevelView::InitLevel(const std::vector<MetaObjectInfo>& objects) {
  objectMediatorQueue.clear();
  std::int32_t listed = 0;
  for (const MetaObjectInfo& object : objects) {
    HiddenObjectItemView* item = Find(object.id);
    if (item == nullptr) continue;
    // This has to come before the sidebar signal: InitItem stores the object info, and
    // InitSidebarItem returns without doing anything while that info is missing.
    item->initItemSignal->Dispatch(object);
    if (listed < MetagameHiddenObjectConstants::MAX_OBJECTS_TO_DISPLAY) {
      ++listed;
      item->sidebarSignal->Dispatch();
    } else {
      objectMediatorQueue.emplace_back(item);
      // InitItem has just made the item clickable. A queued object is not in the sidebar or the
      // active list yet, so clicks stay off until ShowNextItemInQueue reaches it.
      item->ToggleItemInteractable(false);
    }
  }
}

// Moves one waiting object into play per call, oldest first. Entries whose item has been destroyed
// are dropped on the way, and an empty queue does nothing.
void HiddenObjectLevelView::ShowNextItemInQueue() {
  while (!objectMediatorQueue.empty()) {
    // Taken as a copy, because the erase below removes the element that a reference into the queue
    // would point to.
    const Core::Ref<HiddenObjectItemView> next = objectMediatorQueue.front();
    objectMediatorQueue.erase(objectMediatorQueue.begin());
    if (!next) continue;
    // Undoes the lock that InitLevel set; the signal after it adds the item to the active list and
    // asks for a sidebar slot.
    next->ToggleItemInteractable(true);
    next->sidebarSignal->Dispatch();
    return;
  }
}

// Game screen

void HiddenObjectGameView::Describe(Core::TypeTable<HiddenObjectGameView>& type) {
  using Self = HiddenObjectGameView;
  type.Base<VBSceneView>()
      .Field("roomsParentTransform", &Self::roomsParentTransform)
      .Field("levelTemplateViews", &Self::levelTemplateViews)
      .Field("sidebarItemViews", &Self::sidebarItemViews)
      .Field("backgroundButton", &Self::backgroundButton)
      .Field("sidebarTitleText", &Self::sidebarTitleText)
      .Field("backToBingoButton", &Self::backToBingoButton)
      .Field("levelCompleteAnim", &Self::levelCompleteAnim)
      .Field("_assets", &Self::_assets);
}

// Sets up the nested scene views as well as this one. Each is tried on its own, so one that throws
// is logged and the others still get their turn.
bool HiddenObjectGameView::InitView() {
  VBSceneView::InitView();
  for (VBSceneView* view : GetNode().GetAllInChildren<VBSceneView>()) {
    // The search can return this view too, and its own set-up is already under way.
    if (view == this) continue;
    try {
      view->Init();
    } catch (const std::exception& error) {
      VBLog::LogHandledException(
          LogException(std::string("[HiddenObjectGameView]: Exception : ") + error.what()));
    }
  }
  // Hidden after the search above, which, unlike the one in OpenRoom, does not ask for inactive
  // nodes.
  GetNode().SetActive(false);
  if (levelCompleteAnim) levelCompleteAnim->GetNode().SetActive(false);
  ResetLevel();
  return true;
}

// Gives back the buttons that PlayLevelCompleteAnim locks and returns the fanfare to its starting
// pose. It runs at set-up and on every reset signal that the game mediator receives.
void HiddenObjectGameView::ResetLevel() {
  Interactable(backToBingoButton, true);
  Interactable(backgroundButton, true);
  if (metaGameObjectRefs != nullptr && metaGameObjectRefs->GetMetagameHelpBtn() != nullptr)
    metaGameObjectRefs->GetMetagameHelpBtn()->SetInteractable(true);
  if (levelCompleteAnim) levelCompleteAnim->SetToSetupPose();
}

// Locks the buttons, waits, plays the fanfare for the length of its clip and then calls back. The
// callback also runs when the content has no fanfare, so the level still moves on. The locks stay
// on until ResetLevel, which the callback's reset signal brings about.
Core::Routine HiddenObjectGameView::PlayLevelCompleteAnim(Core::Action<> callback) {
  Interactable(backToBingoButton, false);
  Interactable(backgroundButton, false);
  if (metaGameObjectRefs != nullptr && metaGameObjectRefs->GetMetagameHelpBtn() != nullptr)
    metaGameObjectRefs->GetMetagameHelpBtn()->SetInteractable(false);
  if (levelCompleteAnim) levelCompleteAnim->GetNode().SetActive(true);
  // The last sidebar slot needs 1.5 seconds to cross out and hide, so a pause of two seconds lets
  // that finish before the fanfare starts.
  co_await Core::Seconds(2);
  if (levelCompleteAnim) {
    const std::string clip = "Play";
    levelCompleteAnim->SetAnimation(clip, false);
    co_await Core::Seconds(levelCompleteAnim->Length(clip));
    levelCompleteAnim->GetNode().SetActive(false);
  }
  if (callback) callback();
}

void HiddenObjectGameMediator::Describe(Core::TypeTable<HiddenObjectGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HiddenObjectGameMediator::Init);
}

// Keeps plain pointers without owning anything, so the injected objects have to outlive this
// mediator. Listening starts in OnInit.
void HiddenObjectGameMediator::Init(HiddenObjectGameView& view, MetaHiddenObjectModel& newModel,
                                    MetaHiddenObjectAssets& newAssets, INodeProgressionModel& newProgression,
                                    MetaGameObjectRefs& newRefs, OnHiddenObjectClick& newObjectClick,
                                    ShowMissedClickHintSignal& newMissedClick,
                                    ShowSidebarItem& newSidebarItem, OpenProgressionMiniGame& newOpen,
                                    LevelCompleteSignal& newLevelComplete, ResetHiddenObjectLevel& newReset,
                                    ShowDecorativeOptionsDialog& newDecorations,
                                    ShowNextItemInQueue& newNextItem) {
  game = &view;
  model = &newModel;
  assets = &newAssets;
  nodeProgression = &newProgression;
  refs = &newRefs;
  objectClick = &newObjectClick;
  missedClick = &newMissedClick;
  sidebarItem = &newSidebarItem;
  open = &newOpen;
  levelComplete = &newLevelComplete;
  reset = &newReset;
  decorations = &newDecorations;
  nextItem = &newNextItem;
}

// Prepares the shared references before the view, and the view before the listeners, so that no
// signal reaches a half-prepared screen.
void HiddenObjectGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  currentLevelView = nullptr;
  // Items and map nodes reach the reference cache through this shared object; they skip their
  // effects while it is empty.
  assets->References = game->AssetList();
  if (HiddenObjectReferenceCache* cache = game->AssetList()) cache->Init();
  // InitView calls ResetLevel, which reaches the help button through these references and would
  // pass it over if they were still null.
  game->metaGameObjectRefs = refs;
  game->InitView();
  using Self = HiddenObjectGameMediator;
  open->AddListener(this, &Self::OpenMinigame);
  levelComplete->AddListener(this, &Self::OnLevelComplete);
  reset->AddListener(this, &Self::ResetLevel);
  sidebarItem->AddListener(this, &Self::OnShowSidebarItem);
  objectClick->AddListener(this, &Self::OnHiddenObjectClicked);
  nextItem->AddListener(this, &Self::OnNextItem);
  if (game->backgroundButton) game->backgroundButton->onClick.Add(this, &Self::OnBackgroundClicked);
  if (game->backToBingoButton) game->backToBingoButton->onClick.Add(this, &Self::OnBackToBingoButtonPressed);
}

// Undoes OnInit in reverse dependence: running routines stop first, then the listeners go. Each
// pointer is tested because Init may not have run, and an exception is logged here so that the
// base clean-up still follows.
void HiddenObjectGameMediator::Cleanup() {
  try {
    // OpenRoom, StartLevel, the fanfare and Continue are all started under this key, so one call
    // covers them.
    CoroutineManager::RemoveManager(COROUTINE_KEY);
    using Self = HiddenObjectGameMediator;
    if (open) open->RemoveListener(this, &Self::OpenMinigame);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnLevelComplete);
    if (reset) reset->RemoveListener(this, &Self::ResetLevel);
    if (sidebarItem) sidebarItem->RemoveListener(this, &Self::OnShowSidebarItem);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnHiddenObjectClicked);
    if (nextItem) nextItem->RemoveListener(this, &Self::OnNextItem);
    if (game != nullptr && game->backgroundButton) game->backgroundButton->onClick.RemoveAll(this);
    if (game != nullptr && game->backToBingoButton) game->backToBingoButton->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectGameMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// A room already in progress opens without a delay, while a newly unlocked one waits 1.5 seconds.
// Any other status opens nothing.
void HiddenObjectGameMediator::OpenMinigame() {
  const ENUM_NODE_PROGRESSION_STATUS status = nodeProgression->CurrentNodeStatus();
  if (status == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS) {
    CoroutineManager::StartCoroutine(COROUTINE_KEY, OpenRoom(0));
  } else if (status == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED) {
    CoroutineManager::StartCoroutine(COROUTINE_KEY, OpenRoom(1.5));
  }
}

// An unconfigured current level has no room: nothing opens, and the miss is reported.
Core::Routine HiddenObjectGameMediator::OpenRoom(double delay) {
  // The mediator may be destroyed while the routine waits. Members are therefore touched after the
  // wait only once this reference has been tested.
  const Core::Ref<HiddenObjectGameMediator> alive(this);
  // The outer back button is hidden while the room is open; the failure branch below and the ways
  // out of the room show it again.
  if (refs->GetBackToBingoBtn() != nullptr) refs->GetBackToBingoBtn()->GetNode().SetActive(false);
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(false);
  co_await Core::Seconds(delay);
  if (!alive) co_return;
  const std::int32_t room = model->GetRoomTemplateId();
  // Room ids count from 1 and the list from 0. With three templates, ids 1 to 3 are accepted and
  // id 3 uses entry 2; ids 0 and 4, or an empty entry, are reported instead.
  if (room < 1 || room > static_cast<std::int32_t>(game->levelTemplateViews.size()) ||
      !game->levelTemplateViews[static_cast<std::size_t>(room - 1)]) {
    VBLog::LogHandledException(LogException(fmt::format(
        "[HiddenObjectGameMediator]: No room for level {} (room {})", model->CurrentLevel(), room)));
    if (refs->GetBackToBingoBtn() != nullptr) refs->GetBackToBingoBtn()->GetNode().SetActive(true);
    co_return;
  }
  // A room that still stands and was made from the same template is used again; a different one is
  // destroyed before its replacement is made.
  if (!currentLevelView || currentLevelView->roomTemplateId != room) {
    if (currentLevelView) currentLevelView->GetNode().Destroy();
    Engine::Node& made =
        game->levelTemplateViews[static_cast<std::size_t>(room - 1)]->Instantiate(&game->GetNode());
    // Parks the new room far out of sight while its views are set up. StartLevel moves it to the
    // origin a second later.
    made.SetLocalPosition(Engine::Vec3(-100000));
    made.SetLocalScale(1);
    currentLevelView = made.Get<HiddenObjectLevelView>();
    // Inactive nodes are included so that views switched off in the template get their set-up as
    // well.
    for (VBSceneView* view : made.GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) view->Init();
  }
  CoroutineManager::StartCoroutine(COROUTINE_KEY, StartLevel());
}

// Brings the prepared room into place, works out which objects remain to be found and reveals the
// screen last, so the arranging is not seen.
Core::Routine HiddenObjectGameMediator::StartLevel() {
  const Core::Ref<HiddenObjectGameMediator> alive(this);
  co_await Core::Seconds(1);
  // A reset during the wait destroys the room and clears currentLevelView, and then there is
  // nothing left to start.
  if (!alive || !currentLevelView) co_return;
  Engine::Node& room = currentLevelView->GetNode();
  if (game->roomsParentTransform) {
    room.SetParent(game->roomsParentTransform.Get());
    room.MoveToBack();
  }
  room.SetLocalPosition(Engine::Vec3(0));
  room.SetLocalScale(1);
  const MetaLevelInfo* level = model->GetLevel(model->CurrentLevel());
  if (level == nullptr) co_return;
  // The hint mediator reads this when the hint button is pressed, so each level can have its own
  // cooldown.
  model->hintCooldownDuration = static_cast<float>(level->refreshTime);
  if (game->sidebarTitleText) game->sidebarTitleText->text = level->name;
  std::vector<MetaObjectInfo> offered = level->objects;
  // The conditional produces a temporary optional, and binding it to a const reference keeps it
  // alive to the end of the routine.
  const std::optional<MetaHiddenObjectSaveData>& saved =
      model->resultVO != nullptr ? model->resultVO->metaGameWins.saveData : std::nullopt;
  // Saved progress counts only when it belongs to the current level and lists some objects.
  // Otherwise the level starts with its full set.
  if (saved && !saved->objectsState.empty() && saved->levelId == model->CurrentLevel()) {
    // Keeps the level's own order and takes just the objects saved as still hidden. With objects
    // 1, 2 and 3 and object 2 saved as found, 1 and 3 are offered; an object that the save does
    // not mention is left out too.
    offered.clear();
    for (const MetaObjectInfo& object : level->objects) {
      for (const ObjectState& state : saved->objectsState) {
        if (state.id == object.id && state.IsHidden) offered.push_back(object);
      }
    }
    // Everything is switched off here, and InitLevel then switches the offered objects back on
    // through InitItem. In the opposite order the offered ones would vanish as well.
    currentLevelView->HideObjects(level->objects);
  }
  currentLevelView->InitLevel(offered);
  game->GetNode().SetActive(true);
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(true);
}

// Takes the first slot whose id is 0, the mark of a free slot, so object ids must not be 0. When
// every slot is taken the request is dropped. Without a room, template id 0 is passed on, which
// selects no icon list.
void HiddenObjectGameMediator::OnShowSidebarItem(MetaObjectInfo info) {
  for (const Core::Ref<HiddenObjectSidebarItemView>& slot : game->sidebarItemViews) {
    if (slot && slot->id == 0) {
      slot->InitSidebarItem(info, currentLevelView ? currentLevelView->roomTemplateId : 0);
      return;
    }
  }
}

// Finding any object starts the count of missed clicks again, so the three misses must come in a
// row.
void HiddenObjectGameMediator::OnHiddenObjectClicked(std::int32_t) {
  model->backgroundClickCount = 0;
}

void HiddenObjectGameMediator::OnNextItem() {
  if (currentLevelView) currentLevelView->ShowNextItemInQueue();
}

// The first and second misses just count. The third sets the count back to 0 and asks for the hint
// text, so the next request takes three more misses.
void HiddenObjectGameMediator::OnBackgroundClicked() {
  if (++model->backgroundClickCount < 3) return;
  model->backgroundClickCount = 0;
  missedClick->Dispatch();
}

// The fanfare runs under the shared key, which lets Cleanup stop it before it calls back into this
// mediator.
void HiddenObjectGameMediator::OnLevelComplete() {
  CoroutineManager::StartCoroutine(
      COROUTINE_KEY,
      game->PlayLevelCompleteAnim({this, &HiddenObjectGameMediator::OnFanfareAnimationComplete}));
}

// The reset goes out first, clearing the room, the slots and the hint, and then the screen is
// hidden before the decoration step begins.
void HiddenObjectGameMediator::OnFanfareAnimationComplete() {
  reset->Dispatch();
  game->GetNode().SetActive(false);
  CoroutineManager::StartCoroutine(COROUTINE_KEY, Continue());
}

// Leads from the finished room to the decoration dialog. The back button is visible again but
// locked, so the player cannot leave before choosing.
Core::Routine HiddenObjectGameMediator::Continue() {
  const Core::Ref<HiddenObjectGameMediator> alive(this);
  co_await Core::Seconds(0.5);
  if (!alive) co_return;
  if (Engine::Button* back = refs->GetBackToBingoBtn()) {
    back->GetNode().SetActive(true);
    back->SetInteractable(false);
  }
  // The reset has just enabled this button again, so it is locked once more here;
  // OnLevelOptionReceived on the map unlocks it after the choice.
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(false);
  decorations->Dispatch();
}

// Leaves the room before it is finished. The room is reset and the outer buttons return before the
// progress is saved, and unlike a completed level no decoration dialog follows.
void HiddenObjectGameMediator::OnBackToBingoButtonPressed() {
  reset->Dispatch();
  if (refs->GetBackToBingoBtn() != nullptr) refs->GetBackToBingoBtn()->GetNode().SetActive(true);
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(true);
  game->GetNode().SetActive(false);
  if (MetagameContainer* container = refs->GetMetaGameContainer()) container->SaveMetagameData(true);
}

// Destroys the room instead of keeping it, so the next opening builds a new one. The reference is
// cleared as well, which StartLevel and OnShowSidebarItem test.
void HiddenObjectGameMediator::ResetLevel() {
  game->ResetLevel();
  if (currentLevelView) currentLevelView->GetNode().Destroy();
  currentLevelView = nullptr;
}

// Items

void HiddenObjectItemView::Describe(Core::TypeTable<HiddenObjectItemView>& type) {
  type.Base<VBSceneView>()
      .Field("button", &HiddenObjectItemView::button)
      .Field("foundAnimation", &HiddenObjectItemView::foundAnimation)
      .Field("id", &HiddenObjectItemView::id);
}

bool HiddenObjectItemView::InitView() {
  VBSceneView::InitView();
  ResetLevel();
  return true;
}

void HiddenObjectItemView::ToggleItemInteractable(bool on) {
  Interactable(button, on);
}

void HiddenObjectItemView::ToggleItem(bool on) {
  GetNode().SetActive(on);
}

// Returns the item to its unfound look. It is visible but not clickable until InitItem gives it an
// object; the node is switched on before the rig is posed.
void HiddenObjectItemView::ResetLevel() {
  ToggleItem(true);
  PoseSkeleton(foundAnimation, RESET_STATE);
  ToggleItemInteractable(false);
}

void HiddenObjectItemMediator::Describe(Core::TypeTable<HiddenObjectItemMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HiddenObjectItemMediator::Init);
}

void HiddenObjectItemMediator::Init(HiddenObjectItemView& view, MetaHiddenObjectModel& newModel,
                                    MetaHiddenObjectAssets& newAssets, OnHiddenObjectClick& newObjectClick,
                                    ShowSidebarItem& newSidebarItem, LevelCompleteSignal& newLevelComplete,
                                    ResetHiddenObjectLevel& newReset, CommonGameObjectRefs* newCommonRefs) {
  item = &view;
  model = &newModel;
  assets = &newAssets;
  objectClick = &newObjectClick;
  sidebarItem = &newSidebarItem;
  levelComplete = &newLevelComplete;
  reset = &newReset;
  commonRefs = newCommonRefs;
}

// The view is put into its reset state before the mediator listens to the two signals that
// InitLevel sends to each item.
void HiddenObjectItemMediator::OnInit() {
  VBSceneMediator::OnInit();
  item->InitView();
  using Self = HiddenObjectItemMediator;
  item->initItemSignal->AddListener(this, &Self::InitItem);
  item->sidebarSignal->AddListener(this, &Self::InitSidebarItem);
}

// The signals belong to the item view, so both the view and each signal are tested before the
// listeners are taken off.
void HiddenObjectItemMediator::Cleanup() {
  try {
    using Self = HiddenObjectItemMediator;
    if (item != nullptr && item->initItemSignal) item->initItemSignal->RemoveListener(this, &Self::InitItem);
    if (item != nullptr && item->sidebarSignal)
      item->sidebarSignal->RemoveListener(this, &Self::InitSidebarItem);
    if (item != nullptr && item->button) item->button->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectItemMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Makes the item stand for one object of the level: stores its info, then makes it clickable and
// visible, which also undoes HideObjects.
void HiddenObjectItemMediator::InitItem(MetaObjectInfo info) {
  item->objectInfo = info;
  if (item->button) {
    // Clearing first keeps one listener per item; a second InitItem would otherwise make a single
    // click count twice.
    item->button->onClick.RemoveAll(this);
    item->button->onClick.Add(this, &HiddenObjectItemMediator::OnHiddenObjectClicked);
  }
  item->ToggleItemInteractable(true);
  item->ToggleItem(true);
}

// Enters the item in the active list, from which hints are drawn and whose emptying ends the
// level, and then asks for a sidebar slot. An item that InitItem has not reached has no info and
// is ignored.
void HiddenObjectItemMediator::InitSidebarItem() {
  if (!item->objectInfo) return;
  model->activeObjectsInLevel.emplace_back(item);
  sidebarItem->Dispatch(*item->objectInfo);
}

// Handles a find: the state changes and signals come first, then the award text and sound, and the
// check for the end of the level comes last, after the sidebar has heard of the click.
void HiddenObjectItemMediator::OnHiddenObjectClicked() {
  if (!item->objectInfo || !item->button || !item->button->IsInteractable()) return;
  // Locked at once, so a second click on the same object stops at the test above and is not
  // counted again.
  item->ToggleItemInteractable(false);
  PlaySkeleton(item->foundAnimation, HiddenObjectItemView::FOUND_STATE);
  model->AddRevealedObject({item->id});
  objectClick->Dispatch(item->id);
  // The floating award text is an extra. Without a cache or its prefab the find still counts and
  // the level can still end.
  if (HiddenObjectReferenceCache* cache = assets->References.Get()) {
    try {
      const Engine::Template& text = cache->GetPrefabByName(MetagameHiddenObjectConstants::PREFAB_AWARD_TEXT);
      CoinAnimator::ShowTextFloatEffect(text, item->GetNode(),
                                        Replace(MetagameHiddenObjectConstants::AWARD_TEXT_STRING, "{0}",
                                                std::to_string(item->objectInfo->award)),
                                        1.0f, {this, [] {}});
    } catch (const std::exception&) {
    }
  }
  if (commonRefs != nullptr) {
    if (VBAudioController* audio = commonRefs->GetAudioController())
      audio->PlaySound("SFX_HiddenObjectFound", false);
  }
  // Removes this item and also any reference whose item is gone, since a dead entry would keep the
  // list from ever becoming empty.
  std::erase_if(model->activeObjectsInLevel, [this](const Core::Ref<HiddenObjectItemView>& active) {
    return !active || active.Get() == item;
  });
  if (model->activeObjectsInLevel.empty()) levelComplete->Dispatch();
}

// Sidebar

void HiddenObjectSidebarItemView::Describe(Core::TypeTable<HiddenObjectSidebarItemView>& type) {
  using Self = HiddenObjectSidebarItemView;
  type.Base<VBSceneView>()
      .Field("text", &Self::text)
      .Field("foundAnimation", &Self::foundAnimation)
      .Field("shipItems", &Self::shipItems)
      .Field("planeItems", &Self::planeItems)
      .Field("carItems", &Self::carItems);
}

bool HiddenObjectSidebarItemView::InitView() {
  VBSceneView::InitView();
  ResetLevel();
  return true;
}

// An icon array too short for the object's id shows no icon.
void HiddenObjectSidebarItemView::InitSidebarItem(const MetaObjectInfo& objectInfo,
                                                  std::int32_t roomTemplateId) {
  // The slot may still show the cross-out of its previous object, so the rig is put back before
  // the slot is shown.
  PoseSkeleton(foundAnimation, CROSS_OUT_RESET_STATE);
  id = objectInfo.id;
  // Slots are reused, so the previous object's icon has to go before a new one is chosen;
  // otherwise two icons could overlap.
  ShowNode(currentIcon, false);
  currentIcon = nullptr;
  // Each room template has its own icon list: 1 takes the ships, 2 the planes and 3 the cars. Any
  // other id gives no list and leaves the name without an icon.
  const std::vector<Core::Ref<Engine::Node>>* icons = roomTemplateId == 1   ? &shipItems
                                                      : roomTemplateId == 2 ? &planeItems
                                                      : roomTemplateId == 3 ? &carItems
                                                                            : nullptr;
  // Object ids count from 1, so id 3 takes icon 2 of the list. The range test comes before the
  // index is formed.
  if (icons != nullptr && objectInfo.id >= 1 && objectInfo.id <= static_cast<std::int32_t>(icons->size())) {
    currentIcon = (*icons)[static_cast<std::size_t>(objectInfo.id - 1)];
    ShowNode(currentIcon, true);
  }
  if (text) text->text = objectInfo.name;
  GetNode().SetActive(true);
}

// Sets the id to 0, which marks the slot free for OnShowSidebarItem, and restores the rig before
// the node is hidden.
void HiddenObjectSidebarItemView::ResetLevel() {
  id = 0;
  PoseSkeleton(foundAnimation, CROSS_OUT_RESET_STATE);
  GetNode().SetActive(false);
}

void HiddenObjectSidebarItemMediator::Describe(Core::TypeTable<HiddenObjectSidebarItemMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HiddenObjectSidebarItemMediator::Init);
}

void HiddenObjectSidebarItemMediator::Init(HiddenObjectSidebarItemView& view,
                                           OnHiddenObjectClick& newObjectClick,
                                           ShowNextItemInQueue& newNextItem,
                                           ResetHiddenObjectLevel& newReset) {
  slot = &view;
  objectClick = &newObjectClick;
  nextItem = &newNextItem;
  reset = &newReset;
}

void HiddenObjectSidebarItemMediator::OnInit() {
  VBSceneMediator::OnInit();
  slot->InitView();
  objectClick->AddListener(this, &HiddenObjectSidebarItemMediator::OnObjectClick);
  // The listener here is the slot view itself, not the mediator, so Cleanup has to remove it with
  // the same object and method.
  reset->AddListener(slot, &HiddenObjectSidebarItemView::ResetLevel);
}

void HiddenObjectSidebarItemMediator::Cleanup() {
  try {
    if (objectClick) objectClick->RemoveListener(this, &HiddenObjectSidebarItemMediator::OnObjectClick);
    if (reset && slot != nullptr) reset->RemoveListener(slot, &HiddenObjectSidebarItemView::ResetLevel);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectSidebarItemMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Every slot hears every find and answers to its own object alone. Id 0 is refused because it
// would match all the free slots.
void HiddenObjectSidebarItemMediator::OnObjectClick(std::int32_t id) {
  if (id == 0 || slot->id != id) return;
  Core::StartRoutine(this, RemoveSidebarItem());
}

// Crosses the object out, leaves 1.5 seconds for that to be seen, hides the slot and then asks for
// the next object.
Core::Routine HiddenObjectSidebarItemMediator::RemoveSidebarItem() {
  PlaySkeleton(slot->foundAnimation, HiddenObjectSidebarItemView::CROSS_OUT_STATE);
  // Cleared before the wait, so a repeated signal for the same object no longer matches this slot.
  slot->id = 0;
  co_await Core::Seconds(1.5);
  slot->GetNode().SetActive(false);
  // Comes after the hiding: the next object may be given this very slot, and hiding it later would
  // take the new entry off the screen.
  if (nextItem) nextItem->Dispatch();
}

// Hints

void HiddenObjectHintView::Describe(Core::TypeTable<HiddenObjectHintView>& type) {
  using Self = HiddenObjectHintView;
  type.Base<VBSceneView>()
      .Field("hintButton", &Self::hintButton)
      .Field("hintCooldown", &Self::hintCooldown)
      .Field("hintCooldownValueText", &Self::hintCooldownValueText)
      .Field("missedClickHint1", &Self::missedClickHint1)
      .Field("missedClickHint2", &Self::missedClickHint2)
      .Field("hintOverlay", &Self::hintOverlay)
      .Field("hintHighlight", &Self::hintHighlight);
}

bool HiddenObjectHintView::InitView() {
  VBSceneView::InitView();
  ShowNode(hintCooldown, false);
  ShowNode(missedClickHint1, false);
  ShowNode(missedClickHint2, false);
  ShowNode(hintOverlay, false);
  ShowNode(hintHighlight, false);
  return true;
}

// The button and the cooldown display take turns: showing one hides the other.
void HiddenObjectHintView::ShowHintButton(bool on) {
  if (hintButton) hintButton->GetNode().SetActive(on);
  ShowNode(hintCooldown, !on);
}

// While a hint is on screen its button cannot be pressed. This changes whether the button
// responds, whereas ShowHintButton changes whether it is seen.
void HiddenObjectHintView::ToggleHint(bool on) {
  Interactable(hintButton, !on);
  ShowNode(hintOverlay, on);
  ShowNode(hintHighlight, on);
}

// Drops the fraction and does not go below zero: 75.4 seconds reads "in 1:15", 5 reads "in 0:05"
// and -1 reads "in 0:00".
void HiddenObjectHintView::SetHintCooldownLabel(float seconds) {
  const std::int32_t whole = static_cast<std::int32_t>(std::max(seconds, 0.0f));
  if (hintCooldownValueText) hintCooldownValueText->text = fmt::format("in {}:{:02}", whole / 60, whole % 60);
}

// Switching on chooses one of two texts, depending on whether a hint can be used now. While one is
// showing, further requests are ignored, so the two never overlap. Switching off hides both,
// because the caller need not know which was chosen.
void HiddenObjectHintView::ToggleMissedClickHint(bool on, bool hintAvailable) {
  if (!on) {
    ShowNode(missedClickHint1, false);
    ShowNode(missedClickHint2, false);
    _isShowingHint = false;
    return;
  }
  if (_isShowingHint) return;
  _isShowingHint = true;
  ShowNode(hintAvailable ? missedClickHint1 : missedClickHint2, true);
}

void HiddenObjectHintMediator::Describe(Core::TypeTable<HiddenObjectHintMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HiddenObjectHintMediator::Init);
}

void HiddenObjectHintMediator::Init(HiddenObjectHintView& view, MetaHiddenObjectModel& newModel,
                                    ShowMissedClickHintSignal& newMissedClick,
                                    OnHiddenObjectClick& newObjectClick, OpenProgressionMiniGame& newOpen,
                                    LevelCompleteSignal& newLevelComplete, ResetHiddenObjectLevel& newReset) {
  hint = &view;
  model = &newModel;
  missedClick = &newMissedClick;
  objectClick = &newObjectClick;
  open = &newOpen;
  levelComplete = &newLevelComplete;
  reset = &newReset;
}

void HiddenObjectHintMediator::OnInit() {
  VBSceneMediator::OnInit();
  hint->InitView();
  using Self = HiddenObjectHintMediator;
  open->AddListener(this, &Self::OnOpenMinigame);
  missedClick->AddListener(this, &Self::OnMissedClick);
  objectClick->AddListener(this, &Self::OnObjectClick);
  levelComplete->AddListener(this, &Self::OnLevelComplete);
  reset->AddListener(this, &Self::ResetLevel);
  if (hint->hintButton) hint->hintButton->onClick.Add(this, &Self::OnHintButtonPressed);
}

// The routines are cancelled first, since they use the view and the model at each step.
void HiddenObjectHintMediator::Cleanup() {
  try {
    cooldown.Cancel();
    display.Cancel();
    using Self = HiddenObjectHintMediator;
    if (open) open->RemoveListener(this, &Self::OnOpenMinigame);
    if (missedClick) missedClick->RemoveListener(this, &Self::OnMissedClick);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnObjectClick);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnLevelComplete);
    if (reset) reset->RemoveListener(this, &Self::ResetLevel);
    if (hint != nullptr && hint->hintButton) hint->hintButton->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectHintMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Decides how the hint button starts in this room. A cooldown saved for the same level goes on
// from its remaining time; without one, or with one from another level, the hint is ready at once.
void HiddenObjectHintMediator::OnOpenMinigame() {
  model->isHintAvailable = true;
  const std::optional<MetaHiddenObjectSaveData>& saved =
      model->resultVO != nullptr ? model->resultVO->metaGameWins.saveData : std::nullopt;
  if (saved && saved->levelId == model->CurrentLevel() && saved->currentCoolDownTime > 0) {
    model->currentHintCooldownTime = saved->currentCoolDownTime;
    hint->ShowHintButton(false);
    cooldown.Cancel();
    cooldown = Core::StartRoutine(this, BeginHintCooldown(saved->currentCoolDownTime));
    return;
  }
  model->currentHintCooldownTime = 0;
  hint->ShowHintButton(true);
}

// Counts down in steps of one second and gives the button back at the end. A start of 2.5 shows 2,
// 1 and 0 and lasts three seconds, since the part second takes a full step.
Core::Routine HiddenObjectHintMediator::BeginHintCooldown(float seconds) {
  model->isHintAvailable = false;
  for (float left = seconds; left > 0; left -= 1) {
    // The remaining time is written to the model at every step, so it stays there if the routine
    // is cancelled midway.
    model->currentHintCooldownTime = left;
    hint->SetHintCooldownLabel(left);
    co_await Core::Seconds(1);
  }
  model->currentHintCooldownTime = 0;
  model->isHintAvailable = true;
  hint->ShowHintButton(true);
}

// Clears away any hint still showing before starting another. Without EndHint, ShowHint could
// record the overlay as the object's own parent and the object would not return to its room.
void HiddenObjectHintMediator::OnHintButtonPressed() {
  interruptHint = false;
  display.Cancel();
  EndHint();
  display = Core::StartRoutine(this, ShowHint());
}

// Lifts one randomly chosen active object onto the overlay with the highlight behind it, holds it
// for the display time and puts everything back through EndHint.
Core::Routine HiddenObjectHintMediator::ShowHint() {
  // The cooldown runs from the press, not from the end of the display. With a duration of zero or
  // less there is none, and the button stays in view.
  if (model->hintCooldownDuration > 0) {
    cooldown.Cancel();
    cooldown = Core::StartRoutine(this, BeginHintCooldown(model->hintCooldownDuration));
    hint->ShowHintButton(false);
  }
  // Items that have been destroyed are left out, so the random index always lands on a live one.
  std::vector<Core::Ref<HiddenObjectItemView>> candidates;
  for (const Core::Ref<HiddenObjectItemView>& item : model->activeObjectsInLevel) {
    if (item) candidates.push_back(item);
  }
  if (candidates.empty() || !hint->hintOverlay) co_return;
  // Using the result as an index relies on Range leaving out its upper bound: three candidates
  // give 0, 1 or 2.
  Engine::Node& object = candidates[static_cast<std::size_t>(Core::SharedRandom().Range(
                                        0, static_cast<std::int32_t>(candidates.size())))]
                             ->GetNode();
  // The object and its parent are noted before the move, because EndHint has no other way to find
  // where the object belongs.
  hinted = &object;
  hintedParent = object.Parent();
  // Keeping the world position makes the object appear to stay where it is while it changes
  // parents.
  object.SetParent(hint->hintOverlay.Get(), Engine::Keep::World);
  if (hint->hintHighlight) {
    hint->hintHighlight->SetParent(&object);
    hint->hintHighlight->MoveToBack();
    hint->hintHighlight->SetLocalPosition(Engine::Vec2(0));
    hint->hintHighlight->SetLocalScale(1);
  }
  ++model->hintsUsedInCurrentLevel;
  hint->ToggleHint(true);
  // Waits in steps of a thirtieth of a second so that interruptHint is looked at often and can end
  // the display early.
  for (double left = MetagameHiddenObjectConstants::HINT_DISPLAY_DURATION; left > 0 && !interruptHint;
       left -= 1.0 / 30)
    co_await Core::Seconds(1.0 / 30);
  interruptHint = false;
  EndHint();
}

// Puts the hinted object back under its own parent and the highlight back beside the overlay; a room being
// reset ends a running hint this way before the room goes.
void HiddenObjectHintMediator::EndHint() {
  // Also reached when no hint is showing. Both references are then empty and nothing is moved; the
  // same test covers an object or parent that has been destroyed.
  if (hinted && hintedParent) hinted->SetParent(hintedParent.Get(), Engine::Keep::World);
  hinted = nullptr;
  hintedParent = nullptr;
  // The highlight was made a child of the hinted object, so it has to be taken off before a reset
  // destroys the room, or it would be destroyed along with it.
  if (hint->hintHighlight && hint->hintOverlay && hint->hintOverlay->Parent() != nullptr)
    hint->hintHighlight->SetParent(hint->hintOverlay->Parent());
  hint->ToggleHint(false);
}

// One text at a time: misses reported while it is still showing are ignored and do not prolong it.
void HiddenObjectHintMediator::OnMissedClick() {
  if (isShowingMissedClickHint) return;
  Core::StartRoutine(this, ShowMissedClickHint());
}

// Chooses the text by the hint's state at the start; if the cooldown ends meanwhile, the text
// stays the same until it is hidden.
Core::Routine HiddenObjectHintMediator::ShowMissedClickHint() {
  isShowingMissedClickHint = true;
  hint->ToggleMissedClickHint(true, model->isHintAvailable);
  for (double left = MetagameHiddenObjectConstants::HINT_TEXTDISPLAY_DURATION; left > 0 && !interruptHint;
       left -= 1.0 / 30)
    co_await Core::Seconds(1.0 / 30);
  hint->ToggleMissedClickHint(false, false);
  interruptHint = false;
  isShowingMissedClickHint = false;
}

// No hint can be asked for during the fanfare; ResetLevel unlocks the button again.
void HiddenObjectHintMediator::OnLevelComplete() {
  Interactable(hint->hintButton, false);
}

// Ends hint and cooldown with the room. Whether the button or the cooldown is shown next is
// settled by OnOpenMinigame.
void HiddenObjectHintMediator::ResetLevel() {
  // Cancelling stops ShowHint before it reaches its own EndHint, which is why EndHint is called
  // here directly.
  display.Cancel();
  EndHint();
  // The model keeps the remaining time from the last step, since the lines that set it to 0 at the
  // end of the countdown are not reached.
  cooldown.Cancel();
  Interactable(hint->hintButton, true);
}

// Tutorial

void HiddenObjectFTUEView::Describe(Core::TypeTable<HiddenObjectFTUEView>& type) {
  using Self = HiddenObjectFTUEView;
  type.Base<VBSceneView>()
      .Field("ftuePanels", &Self::ftuePanels)
      .Field("inputBlocker", &Self::inputBlocker)
      .Field("backgroundOverlay", &Self::backgroundOverlay)
      .Field("sidebarOverlay", &Self::sidebarOverlay)
      .Field("sidebarButtonOverlay", &Self::sidebarButtonOverlay)
      .Field("ftueSidebarItem", &Self::ftueSidebarItem)
      .Field("ftueGameItem", &Self::ftueGameItem)
      .Field("ftueHintItem", &Self::ftueHintItem);
}

// Starts with every panel and overlay off, whatever the content has switched on, since BeginFTUE
// turns on just what each step needs.
bool HiddenObjectFTUEView::InitView() {
  VBSceneView::InitView();
  for (const Core::Ref<Engine::Node>& node :
       {inputBlocker, backgroundOverlay, sidebarOverlay, sidebarButtonOverlay, ftueSidebarItem, ftueGameItem,
        ftueHintItem})
    ShowNode(node, false);
  for (std::size_t i = 0; i < ftuePanels.size(); ++i) ShowPanel(i, false);
  return true;
}

// An index beyond the list is ignored, so content with fewer than four panels still runs through
// the steps.
void HiddenObjectFTUEView::ShowPanel(std::size_t index, bool shown) {
  if (index < ftuePanels.size()) ShowNode(ftuePanels[index], shown);
}

// Plays four panels by the clock, 24 seconds in all: six each for the first two, four and two for
// the third, and six for the last. The input blocker stays on throughout. At each change the new
// panel is shown before the old one is hidden, so there is no gap between them.
Core::Routine HiddenObjectFTUEView::BeginFTUE() {
  ShowNode(inputBlocker, true);
  ShowPanel(0, true);
  ShowNode(ftueSidebarItem, true);
  ShowNode(backgroundOverlay, true);
  ShowNode(sidebarButtonOverlay, true);
  co_await Core::Seconds(6);
  ShowPanel(1, true);
  ShowNode(sidebarOverlay, true);
  ShowNode(ftueGameItem, true);
  ShowPanel(0, false);
  ShowNode(backgroundOverlay, false);
  co_await Core::Seconds(6);
  ShowPanel(2, true);
  ShowPanel(1, false);
  ShowNode(sidebarOverlay, false);
  ShowNode(ftueGameItem, false);
  co_await Core::Seconds(4);
  // Four seconds into the third panel the sample sidebar item is crossed out as a real one would
  // be, and the panel stays two more seconds for that to be seen. The rig is looked for among
  // inactive nodes too.
  if (ftueSidebarItem) {
    if (auto* cross = ftueSidebarItem->GetInChildren<Engine::Skeleton>(Engine::Inactive::Include))
      cross->SetAnimation(HiddenObjectSidebarItemView::CROSS_OUT_STATE, false);
  }
  co_await Core::Seconds(2);
  ShowPanel(3, true);
  ShowNode(backgroundOverlay, true);
  ShowNode(ftueHintItem, true);
  ShowPanel(2, false);
  ShowNode(sidebarButtonOverlay, false);
  co_await Core::Seconds(6);
  ShowPanel(3, false);
  // The other overlays were hidden in earlier steps, so these four are what is left to clear.
  for (const Core::Ref<Engine::Node>& node : {inputBlocker, backgroundOverlay, ftueHintItem, ftueSidebarItem})
    ShowNode(node, false);
}

void HiddenObjectFTUEMediator::Describe(Core::TypeTable<HiddenObjectFTUEMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HiddenObjectFTUEMediator::Init);
}

void HiddenObjectFTUEMediator::Init(HiddenObjectFTUEView& view, MetaHiddenObjectModel& newModel,
                                    INodeProgressionModel& newProgression, OpenProgressionMiniGame& newOpen) {
  ftue = &view;
  model = &newModel;
  progression = &newProgression;
  open = &newOpen;
}

void HiddenObjectFTUEMediator::OnInit() {
  VBSceneMediator::OnInit();
  ftue->InitView();
  open->AddListener(this, &HiddenObjectFTUEMediator::BeginFTUE);
}

// The sequence is stopped before the listener goes, so it does not go on changing the view after
// the clean-up.
void HiddenObjectFTUEMediator::Cleanup() {
  try {
    running.Cancel();
    if (open) open->RemoveListener(this, &HiddenObjectFTUEMediator::BeginFTUE);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectFTUEMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// The tutorial belongs to the first level while its node is newly unlocked. Reopening that level
// once it is in progress does not show it again.
void HiddenObjectFTUEMediator::BeginFTUE() {
  if (model->CurrentLevel() != 1 ||
      progression->CurrentNodeStatus() != ENUM_NODE_PROGRESSION_STATUS::UNLOCKED)
    return;
  running.Cancel();
  running = Core::StartRoutine(this, ftue->BeginFTUE());
}

// Map

void MetaProgressionNodeView::Describe(Core::TypeTable<MetaProgressionNodeView>& type) {
  using Self = MetaProgressionNodeView;
  type.Base<NodeSceneView>()
      .Field("option1", &Self::option1)
      .Field("option2", &Self::option2)
      .Field("_AddOnOption", &Self::_AddOnOption)
      .Field("_LockIcon", &Self::_LockIcon)
      .Field("_CurProgressIcon", &Self::_CurProgressIcon)
      .Field("inProgressFxRef", &Self::inProgressFxRef)
      .Field("completionFxRef", &Self::completionFxRef);
}

bool MetaProgressionNodeView::InitView() {
  NodeSceneView::InitView();
  ShowNode(option1, false);
  ShowNode(option2, false);
  return true;
}

// The shared update comes first and this game's icons are set on top of it. ShowInProgressFx runs
// last, because it hides the lock that a locked status has just shown.
void MetaProgressionNodeView::UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) {
  NodeSceneView::UpdateStatus(status);
  ShowNode(_LockIcon, status == ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  ShowNode(_CurProgressIcon, false);
  // The node that the player is working towards can still be locked. It is marked as in progress
  // all the same, which sets it apart from the locked nodes further on.
  const bool current = progressionModel != nullptr && progressionModel->CurrentNode() == nodeID &&
                       progressionModel->CurrentNodeStatus() == ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  if (status == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED ||
      status == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS || current)
    ShowInProgressFx();
}

// The progress icon does not depend on the assets; the fireflies need the cache and a marker for
// their place, and are left out without them.
void MetaProgressionNodeView::ShowInProgressFx() {
  ShowNode(_LockIcon, false);
  ShowNode(_CurProgressIcon, true);
  if (assetManager == nullptr || !assetManager->References || !inProgressFxRef) return;
  // The rig is not copied: it is one shared object that moves under whichever node asks last, so
  // one node at a time has it.
  if (Engine::Skeleton* fireFlies =
          assetManager->References->GetSkeletalAnimByName(MetagameHiddenObjectConstants::INPROGRESS_FX)) {
    Engine::Node& fx = fireFlies->GetNode();
    fx.SetActive(true);
    fx.SetParent(&GetNode());
    // Set after the change of parent, as the marker's position and scale are local values meant to
    // apply under this node.
    fx.SetLocalPosition(inProgressFxRef->LocalPosition());
    fx.SetLocalScale(inProgressFxRef->LocalScale());
  }
}

// 0 means that nothing has been chosen, 1 picks the first picture and any other number the second.
// A picture already showing ends the call, so it can be repeated for the same node.
void MetaProgressionNodeView::SetOption(std::int32_t option) {
  if (option == 0) return;
  const Core::Ref<Engine::Node>& chosen = option == 1 ? option1 : option2;
  if (!chosen || chosen->ActiveSelf()) return;
  chosen->SetActive(true);
  // An add-on decorates the node's usual picture and leaves it in place. Any other option replaces
  // that picture, so the three status views are hidden.
  if (!_AddOnOption) {
    ShowNode(lockedView, false);
    ShowNode(unlockedView, false);
    ShowNode(completedView, false);
  }
}

// Turns a node from in progress to decorated: the icons and fireflies go at once, a particle
// plays, and ChangeState then brings in the new look.
void MetaProgressionNodeView::PlayCompletionFx(std::int32_t option) {
  ShowNode(_LockIcon, false);
  ShowNode(_CurProgressIcon, false);
  if (assetManager != nullptr && assetManager->References) {
    if (Engine::Skeleton* fireFlies =
            assetManager->References->GetSkeletalAnimByName(MetagameHiddenObjectConstants::INPROGRESS_FX))
      fireFlies->GetNode().SetActive(false);
    // A missing particle is let pass, so the node still goes on to its completed state.
    try {
      const Engine::Template& particle =
          assetManager->References->GetPrefabByName(MetagameHiddenObjectConstants::COMPLETION_PARTICLE);
      // Without a marker for the effect, the node itself serves as its parent.
      Engine::Node& made = particle.Instantiate(completionFxRef ? completionFxRef.Get() : &GetNode());
      made.SetLocalScale(1);
      made.SetLocalPosition(Engine::Vec2(0));
      made.DestroyAfter(2);
    } catch (const std::exception&) {
    }
  }
  Core::StartRoutine(this, ChangeState(option, 1));
}

// Called with 1 second, it marks the node completed after one second and shows the option after
// two, which is also when the particle is removed.
Core::Routine MetaProgressionNodeView::ChangeState(std::int32_t option, double seconds) {
  co_await Core::Seconds(seconds);
  UpdateStatus(ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
  // The status update may show the plain completed picture; a node that is not an add-on hides it
  // so that the chosen option can take its place.
  if (!_AddOnOption) ShowNode(completedView, false);
  co_await Core::Seconds(1);
  SetOption(option);
}

// The shared node's set-up is called from this one, so that the view is handed over as this game's node.
void MetaProgressionNodeMediator::Describe(Core::TypeTable<MetaProgressionNodeMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaProgressionNodeMediator::Init);
}

void MetaProgressionNodeMediator::Init(MetaProgressionNodeView& view, INodeProgressionModel& newProgression,
                                       MetaHiddenObjectAssets& newAssets, CommonGameObjectRefs* commonRefs) {
  NodeSceneViewMediator::Init(view, commonRefs);
  node = &view;
  progression = &newProgression;
  assets = &newAssets;
}

void MetaProgressionNodeMediator::OnInit() {
  // UpdateStatus passes over the current-node test and the fireflies while these two are null, so
  // they are handed over before the shared set-up runs.
  node->progressionModel = progression;
  node->assetManager = assets;
  NodeSceneViewMediator::OnInit();
}

void MetaProgressionMapView::Describe(Core::TypeTable<MetaProgressionMapView>& type) {
  type.Base<ProgressionMapSceneView>()
      .Field("decorativeOptionsDialog", &MetaProgressionMapView::decorativeOptionsDialog)
      .Field("referenceCache", &MetaProgressionMapView::referenceCache);
}

// Needs the signal that the map mediator hands over in OnInit; before that, or without a dialog in
// the content, nothing opens.
void MetaProgressionMapView::ShowDecorativeOptionsDialog() {
  if (showDialogSignal != nullptr && decorativeOptionsDialog)
    showDialogSignal->Dispatch(std::make_shared<DialogVO>(), decorativeOptionsDialog.Get());
}

// The shared map's set-up is called from this one, so that the view is handed over as this game's map.
void MetaProgressionMapMediator::Describe(Core::TypeTable<MetaProgressionMapMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaProgressionMapMediator::Init);
}

void MetaProgressionMapMediator::Init(MetaProgressionMapView& view, INodeProgressionModel& progression,
                                      OnUpdateProgressionData& update, OpenProgressionMiniGame& openMiniGame,
                                      EnableUIInteraction& enable, MetaGameBinder& binder,
                                      OnSelectDecorativeOption& newOnSelect,
                                      ProcessMetaSpinResult& newProcess, MetaHiddenObjectModel& newModel,
                                      ShowDialogSignal& newShowDialog,
                                      ShowDecorativeOptionsDialog& newShowDecorations,
                                      CollectionsModel& newCollections, MetaGameObjectRefs& newRefs) {
  ProgressionMapSceneViewMediator::Init(view, progression, update, openMiniGame, enable, binder);
  mapView = &view;
  onSelectOption = &newOnSelect;
  processResult = &newProcess;
  hiddenObjectModel = &newModel;
  showDialog = &newShowDialog;
  showDecorations = &newShowDecorations;
  collections = &newCollections;
  refs = &newRefs;
}

void MetaProgressionMapMediator::OnInit() {
  ProgressionMapSceneViewMediator::OnInit();
  // The message starts hidden and appears when OnClickNode gives it a text.
  if (mapView->referenceCache && mapView->referenceCache->statusMessage)
    mapView->referenceCache->statusMessage->GetNode().SetActive(false);
  mapView->showDialogSignal = showDialog;
  using Self = MetaProgressionMapMediator;
  onSelectOption->AddListener(this, &Self::OnLevelOptionReceived);
  processResult->AddListener(this, &Self::ProcessSpinResult);
  showDecorations->AddListener(this, &Self::ShowDecorativeOptions);
}

void MetaProgressionMapMediator::Cleanup() {
  try {
    using Self = MetaProgressionMapMediator;
    if (onSelectOption) onSelectOption->RemoveListener(this, &Self::OnLevelOptionReceived);
    if (processResult) processResult->RemoveListener(this, &Self::ProcessSpinResult);
    if (showDecorations) showDecorations->RemoveListener(this, &Self::ShowDecorativeOptions);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaProgressionMapMediator]: Cleanup: Error", error));
  }
  ProgressionMapSceneViewMediator::Cleanup();
}

// Puts the chosen options back on their nodes. Levels without a node of this game's kind are
// skipped by the cast, and SetOption ignores options already showing, so this can run after every
// result.
void MetaProgressionMapMediator::ProcessSpinResult() {
  for (const auto& [level, option] : hiddenObjectModel->selectedDecorativeOptions) {
    if (auto* node = dynamic_cast<MetaProgressionNodeView*>(mapView->GetNodeForLevel(level)))
      node->SetOption(option);
  }
}

// Plays the change on the chosen level's node and unlocks the help button that Continue had locked
// for the dialog. The button is unlocked even if the level has no node.
void MetaProgressionMapMediator::OnLevelOptionReceived(OptionsVO options) {
  if (auto* node = dynamic_cast<MetaProgressionNodeView*>(mapView->GetNodeForLevel(options.levelId)))
    node->PlayCompletionFx(options.selectedOption);
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(true);
}

void MetaProgressionMapMediator::ShowDecorativeOptions() {
  mapView->ShowDecorativeOptionsDialog();
}

// One message serves the whole map: it is moved under the clicked node and placed at that node's
// marker, or at its origin when there is none.
void MetaProgressionMapMediator::OnClickNode(NodeSceneView& node) {
  StatusMessage* message = mapView->referenceCache && mapView->referenceCache->statusMessage
                               ? mapView->referenceCache->statusMessage.Get()
                               : nullptr;
  if (message == nullptr) return;
  message->GetNode().SetParent(&node.GetNode());
  message->GetNode().SetLocalPosition(node.statusPos ? node.statusPos->LocalPosition() : Engine::Vec3(0));
  message->GetNode().SetLocalScale(1);
  const std::int32_t required = hiddenObjectModel->GetCollectiblesRequiredForLevel(node.nodeID);
  // Does not go below zero: with 10 required, owning 4 leaves 6 and owning 12 leaves 0.
  const std::int32_t left = std::max(0, required - collections->GetCollectiblesCount());
  const std::string pearlsLeft =
      Replace(MetagameHiddenObjectConstants::UNLOCKED_STATUS_TEXT, "{0}", std::to_string(left));
  std::string text;
  switch (progressionModel->GetNodeStatus(node.nodeID)) {
    case ENUM_NODE_PROGRESSION_STATUS::UNLOCKED:
    case ENUM_NODE_PROGRESSION_STATUS::INPROGRESS:
      text = pearlsLeft;
      break;
    case ENUM_NODE_PROGRESSION_STATUS::COMPLETED:
      // The inner call puts in the location and the outer one the room, as each call fills a
      // single mark.
      text = Replace(Replace(MetagameHiddenObjectConstants::COMPLETED_STATUS_TEXT, "{0}",
                             hiddenObjectModel->GetLocationName(node.nodeID)),
                     "{1}", hiddenObjectModel->GetRoomName(node.nodeID));
      break;
    case ENUM_NODE_PROGRESSION_STATUS::LOCKED:
      // The current node is locked for want of collectibles, so it tells how many are missing.
      // Nodes further on give the general locked text.
      text = progressionModel->CurrentNode() == node.nodeID
                 ? pearlsLeft
                 : std::string(MetagameHiddenObjectConstants::LOCKED_STATUS_TEXT);
      break;
    default:
      break;
  }
  message->SetStatusText(text);
}

// Decorations

void DecorativeOptionsDialog::Describe(Core::TypeTable<DecorativeOptionsDialog>& type) {
  using Self = DecorativeOptionsDialog;
  type.Base<DialogSceneView>()
      .Field("option1", &Self::option1)
      .Field("option2", &Self::option2)
      .Field("options1", &Self::options1)
      .Field("options2", &Self::options2);
}

void DecorativeOptionsDialogMediator::Describe(Core::TypeTable<DecorativeOptionsDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DecorativeOptionsDialogMediator::Init);
}

void DecorativeOptionsDialogMediator::Init(DecorativeOptionsDialog& view,
                                           OnSelectDecorativeOption& newOptions,
                                           MetaHiddenObjectModel& newModel,
                                           CommonGameObjectRefs* newCommonRefs,
                                           DialogManager* newDialogManager) {
  dialog = &view;
  optionsSignal = &newOptions;
  model = &newModel;
  commonRefs = newCommonRefs;
  dialogManager = newDialogManager;
}

void DecorativeOptionsDialogMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  if (dialog->option1) dialog->option1->onClick.Add(this, &DecorativeOptionsDialogMediator::OnSelectOption1);
  if (dialog->option2) dialog->option2->onClick.Add(this, &DecorativeOptionsDialogMediator::OnSelectOption2);
}

void DecorativeOptionsDialogMediator::Cleanup() {
  try {
    if (dialog != nullptr && dialog->option1) dialog->option1->onClick.RemoveAll(this);
    if (dialog != nullptr && dialog->option2) dialog->option2->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[DecorativeOptionsDialogMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

// Hides the pictures of all levels in both lists, since the dialog is reused from level to level.
void DecorativeOptionsDialogMediator::ResetAll() {
  for (const auto* list : {&dialog->options1, &dialog->options2}) {
    for (const Core::Ref<Engine::Node>& picture : *list) ShowNode(picture, false);
  }
}

// Shows the pair of pictures for the current level. Clearing first removes the pair from the
// previous showing.
void DecorativeOptionsDialogMediator::OnShow() {
  DialogSceneViewMediator::OnShow();
  ResetAll();
  // Levels count from 1, so level 2 shows entry 1 of each list. Level 0 gives -1 and shows
  // nothing, and the wider type keeps the subtraction from overflowing.
  const std::int64_t index = static_cast<std::int64_t>(model->CurrentLevel()) - 1;
  for (const auto* list : {&dialog->options1, &dialog->options2}) {
    if (index >= 0 && index < static_cast<std::int64_t>(list->size()))
      ShowNode((*list)[static_cast<std::size_t>(index)], true);
  }
}

// Reports the choice together with the level it belongs to, which the map uses to find the node.
// Closing comes last, as it may take this mediator down with the dialog.
void DecorativeOptionsDialogMediator::Select(std::int32_t option) {
  if (commonRefs != nullptr) {
    if (VBAudioController* audio = commonRefs->GetAudioController())
      audio->PlaySound("SFX_DecorativeSelected", false);
  }
  optionsSignal->Dispatch({model->CurrentLevel(), option});
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

// Lists the views and components but none of the mediators; a new view in these screens has to be
// added here to be registered with the others.
void Register(Core::TypeRegistry& registry) {
  registry
      .Add<MetagameHiddenObject, StatusMessage, HiddenObjectReferenceCache, HiddenObjectLevelView,
           HiddenObjectGameView, HiddenObjectItemView, HiddenObjectSidebarItemView, HiddenObjectHintView,
           HiddenObjectFTUEView, MetaProgressionNodeView, MetaProgressionMapView, DecorativeOptionsDialog>();
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
