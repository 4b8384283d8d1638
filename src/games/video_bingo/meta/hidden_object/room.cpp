/*
 * Plays a hidden-object room from opening to completion. The game mediator creates the room,
 * waits, and has the level view hand out its objects: some are listed in the sidebar, the rest
 * queue up. A click on an object goes out as a signal that crosses out its sidebar slot, and the
 * freed slot asks the queue for the next object. The model's list of active objects is shared by
 * the item mediators, and when a find empties it, the fanfare plays, the room is reset and the
 * decoration choice opens. The room's views must be initialised before the level starts, because
 * the level reaches its items through signals.
 */
#include "games/video_bingo/meta/hidden_object/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/hidden_object/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

using namespace parts;

// Reference cache

void HiddenObjectReferenceCache::Describe(Core::TypeTable<HiddenObjectReferenceCache>& type) {
  using Self = HiddenObjectReferenceCache;
  type.Base<Engine::Component>()
      .Field("Prefabs", &Self::Prefabs)
      .Field("Sprites", &Self::Sprites)
      .Field("skeletalAnims", &Self::skeletalAnims)
      .Field("statusMessage", &Self::statusMessage);
}

// Indexes the prefabs and sprites by name for the two lookups below, which find nothing until this
// has run. Clearing first makes it repeatable. The maps hold bare pointers into the owning lists,
// so those lists must not change afterwards without another Init. If two assets share a name, the
// later one wins.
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

// Reports an unknown name and throws, so a reference returned from here is always valid. Callers
// that can do without the prefab catch the exception and need not log it again.
const Engine::Template& HiddenObjectReferenceCache::GetPrefabByName(const std::string& name) const {
  const auto found = prefabMap.find(name);
  if (found == prefabMap.end()) {
    const LogException error(
        Replace("[HiddenObjectReferenceCache]: Prefab with id {0} could not be found1", "{0}", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

// Same contract as GetPrefabByName: an unknown name is logged and thrown.
Engine::Sprite& HiddenObjectReferenceCache::GetSpriteByName(const std::string& name) const {
  const auto found = spriteMap.find(name);
  if (found == spriteMap.end()) {
    const LogException error(
        Replace("[HiddenObjectReferenceCache]: Sprite with id {0} could not be found2", "{0}", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

// Unlike the two lookups above it searches the list directly, needs no Init and returns null for
// an unknown name, which callers test. The name compared is that of the skeleton's node, and the
// first match counts.
Engine::Skeleton* HiddenObjectReferenceCache::GetSkeletalAnimByName(const std::string& name) const {
  for (const Core::Ref<Engine::Skeleton>& skeleton : skeletalAnims) {
    if (skeleton && skeleton->GetNode().name == name) return skeleton.Get();
  }
  return nullptr;
}

// Level

void HiddenObjectLevelView::Describe(Core::TypeTable<HiddenObjectLevelView>& type) {
  type.Base<VBView>()
      .Field("roomTemplateId", &HiddenObjectLevelView::roomTemplateId)
      .Field("hiddenObjects", &HiddenObjectLevelView::hiddenObjects);
}

// Starts with an empty queue; InitLevel fills it when the level begins.
bool HiddenObjectLevelView::InitView() {
  VBView::InitView();
  objectMediatorQueue.clear();
  return true;
}

// Null means that this room has no such object, or that its reference is gone. InitLevel and
// HideObjects skip those ids.
HiddenObjectItemView* HiddenObjectLevelView::Find(std::int32_t id) const {
  for (const Core::Ref<HiddenObjectItemView>& item : hiddenObjects) {
    if (item && item->id == id) return item.Get();
  }
  return nullptr;
}

// Works through each item's signal, so the item's mediator must be listening already; otherwise
// the object stays visible.
void HiddenObjectLevelView::HideObjects(const std::vector<MetaObjectInfo>& objects) {
  for (const MetaObjectInfo& object : objects) {
    if (HiddenObjectItemView* item = Find(object.id)) item->hideSignal->Dispatch();
  }
}

// Hands the objects to their items and splits them between sidebar and queue. If the limit were 3
// and five objects were found, the first three would be listed and the last two would wait. An id
// without an item in the room uses up no place.
void HiddenObjectLevelView::InitLevel(const std::vector<MetaObjectInfo>& objects) {
  objectMediatorQueue.clear();
  std::int32_t listed = 0;
  for (const MetaObjectInfo& object : objects) {
    HiddenObjectItemView* item = Find(object.id);
    if (item == nullptr) continue;
    // Has to precede the sidebar signal, which is ignored while the item has no object info.
    item->initItemSignal->Dispatch(object);
    if (listed < MetagameHiddenObjectConstants::MAX_OBJECTS_TO_DISPLAY) {
      ++listed;
      item->sidebarSignal->Dispatch();
    } else {
      objectMediatorQueue.emplace_back(item);
      // The init signal has just made the item clickable. A waiting object is locked again, so
      // that it cannot be found before it is listed.
      item->ToggleItemInteractable(false);
    }
  }
}

// Brings one waiting object into play: unlocks it and lists it. Entries whose item has been
// destroyed are discarded on the way, and an empty queue does nothing.
void HiddenObjectLevelView::ShowNextItemInQueue() {
  while (!objectMediatorQueue.empty()) {
    // Copied and not bound by reference, as the erase on the next line would leave a reference
    // pointing at another element or past the end.
    const Core::Ref<HiddenObjectItemView> next = objectMediatorQueue.front();
    objectMediatorQueue.erase(objectMediatorQueue.begin());
    if (!next) continue;
    next->ToggleItemInteractable(true);
    next->sidebarSignal->Dispatch();
    return;
  }
}

// Destroys the entire room node. The game mediator forgets the room at the same signal, so the
// next opening creates a new one.
void HiddenObjectLevelView::ResetLevel() {
  GetNode().Destroy();
}

// Lets go of the items before the base cleans up; a failure is logged and does not stop the base
// part.
void HiddenObjectLevelView::Cleanup() {
  try {
    objectMediatorQueue.clear();
    hiddenObjects.clear();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectLevelView]: Cleanup: Error", error));
  }
  VBView::Cleanup();
}

void HiddenObjectLevelMediator::Describe(Core::TypeTable<HiddenObjectLevelMediator>& type) {
  type.Base<VBMediator>().Inject(&HiddenObjectLevelMediator::Init);
}

void HiddenObjectLevelMediator::Init(HiddenObjectLevelView& view, ShowNextItemInQueue& nextItem,
                                     ResetHiddenObjectLevel& reset) {
  level = &view;
  showNextItemInQueue = &nextItem;
  resetHiddenObjectLevel = &reset;
}

// Runs at binding and again at registration; the second subscription replaces the first.
void HiddenObjectLevelMediator::OnInit() {
  VBMediator::OnInit();
  using Self = HiddenObjectLevelMediator;
  showNextItemInQueue->RemoveListener(this, &Self::OnShowNextItemInQueue);
  resetHiddenObjectLevel->RemoveListener(this, &Self::OnResetLevel);
  showNextItemInQueue->AddListener(this, &Self::OnShowNextItemInQueue);
  resetHiddenObjectLevel->AddListener(this, &Self::OnResetLevel);
}

// Takes back the two listeners so that a reset or a queue request does not reach a level that no
// longer exists.
void HiddenObjectLevelMediator::Cleanup() {
  try {
    using Self = HiddenObjectLevelMediator;
    if (showNextItemInQueue) showNextItemInQueue->RemoveListener(this, &Self::OnShowNextItemInQueue);
    if (resetHiddenObjectLevel) resetHiddenObjectLevel->RemoveListener(this, &Self::OnResetLevel);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectLevelMediator]: Cleanup: Error", error));
  }
  VBMediator::Cleanup();
}

void HiddenObjectLevelMediator::OnShowNextItemInQueue() {
  level->ShowNextItemInQueue();
}

void HiddenObjectLevelMediator::OnResetLevel() {
  level->ResetLevel();
}

// Game screen

void HiddenObjectGameView::Describe(Core::TypeTable<HiddenObjectGameView>& type) {
  using Self = HiddenObjectGameView;
  type.Base<VBSceneView>()
      .Field("sidebarItemsTransform", &Self::sidebarItemsTransform)
      .Field("sidebarButtonsTransform", &Self::sidebarButtonsTransform)
      .Field("phoneButtonsAnchorTransform", &Self::phoneButtonsAnchorTransform)
      .Field("roomsParentTransform", &Self::roomsParentTransform)
      .Field("rightSidebarPanel", &Self::rightSidebarPanel)
      .Field("levelTemplateViews", &Self::levelTemplateViews)
      .Field("sidebarItemViews", &Self::sidebarItemViews)
      .Field("backgroundButton", &Self::backgroundButton)
      .Field("sidebarTitleText", &Self::sidebarTitleText)
      .Field("backToBingoButton", &Self::backToBingoButton)
      .Field("levelCompleteAnim", &Self::levelCompleteAnim)
      .Field("_assets", &Self::_assets);
}

bool HiddenObjectGameView::InitView() {
  VBSceneView::InitView();
  // Child views are looked up among active ones, so this has to happen before the screen is
  // switched off on the next line.
  InitChildViews(GetNode());
  GetNode().SetActive(false);
  if (levelCompleteAnim) levelCompleteAnim->GetNode().SetActive(false);
  ResetLevel();
  return true;
}

// Every active view below the root but the screen itself; a failure is reported and the others go on.
void HiddenObjectGameView::InitChildViews(Engine::Node& root) {
  for (VBSceneView* view : root.GetAllInChildren<VBSceneView>()) {
    if (view == this) continue;
    try {
      view->Init();
    } catch (const std::exception& error) {
      VBLog::LogHandledException(
          LogException(std::string("[HiddenObjectGameView]: Exception : ") + error.what()));
    }
  }
}

// Puts the object into the first slot whose id is 0, the mark of a free slot. With no free slot
// the object is not listed.
void HiddenObjectGameView::InitNextSidebarItem(const MetaObjectInfo& objectInfo,
                                               std::int32_t roomTemplateId) {
  for (const Core::Ref<HiddenObjectSidebarItemView>& slot : sidebarItemViews) {
    if (slot && slot->id == 0) {
      slot->InitSidebarItem(objectInfo, roomTemplateId);
      return;
    }
  }
}

// Moves the buttons to their phone anchor. The item list is moved only for the old toolbar, and a
// missing configuration counts as the new one.
void HiddenObjectGameView::SetPhoneLayout() {
  if (sidebarButtonsTransform && phoneButtonsAnchorTransform) {
    sidebarButtonsTransform->SetParent(phoneButtonsAnchorTransform.Get());
    sidebarButtonsTransform->SetLocalPosition(Engine::Vec2(0));
  }
  const bool newToolbar = configModel == nullptr || configModel->IsNewToolbarActive;
  if (!newToolbar && sidebarItemsTransform) sidebarItemsTransform->SetLocalPosition(Engine::Vec2(0));
}

// Undoes the locks that PlayLevelCompleteAnim sets and rewinds the animation for the next level.
// It also serves the first set-up.
void HiddenObjectGameView::ResetLevel() {
  Interactable(backToBingoButton, true);
  Interactable(backgroundButton, true);
  if (metaGameObjectRefs != nullptr && metaGameObjectRefs->GetMetagameHelpBtn() != nullptr)
    metaGameObjectRefs->GetMetagameHelpBtn()->SetInteractable(true);
  if (levelCompleteAnim) levelCompleteAnim->SetToSetupPose();
}

// Locks the buttons, waits 2 seconds, plays the clip once and calls back; with a clip of 3 seconds
// the callback comes after 5. Without an animation the callback still runs after the pause, so the
// level can always move on. The buttons stay locked here and are released by ResetLevel.
Core::Routine HiddenObjectGameView::PlayLevelCompleteAnim(Core::Action<> callback) {
  Interactable(backToBingoButton, false);
  Interactable(backgroundButton, false);
  if (metaGameObjectRefs != nullptr && metaGameObjectRefs->GetMetagameHelpBtn() != nullptr)
    metaGameObjectRefs->GetMetagameHelpBtn()->SetInteractable(false);
  if (levelCompleteAnim) levelCompleteAnim->GetNode().SetActive(true);
  co_await Core::Seconds(2);
  if (levelCompleteAnim) {
    const std::string clip = "Play";
    levelCompleteAnim->SetAnimation(clip, false);
    // The wait is taken from the clip's own length, so a longer clip is not cut off when its node
    // is hidden.
    co_await Core::Seconds(levelCompleteAnim->Length(clip));
    levelCompleteAnim->GetNode().SetActive(false);
  }
  if (callback) callback();
}

// Forgets what the mediator lent to the view. The slots are cleared as references and not
// destroyed here.
void HiddenObjectGameView::Cleanup() {
  try {
    sidebarItemViews.clear();
    _assets = nullptr;
    configModel = nullptr;
    metaGameObjectRefs = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectGameView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void HiddenObjectGameMediator::Describe(Core::TypeTable<HiddenObjectGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&HiddenObjectGameMediator::Init);
}

void HiddenObjectGameMediator::Init(HiddenObjectGameView& view, MetaHiddenObjectModel& newModel,
                                    MetaHiddenObjectAssets& newAssets, ConfigModel& newConfig,
                                    INodeProgressionModel& newProgression, MetaGameObjectRefs& newRefs,
                                    OnHiddenObjectClick& newObjectClick,
                                    ShowMissedClickHintSignal& newMissedClick,
                                    ShowSidebarItem& newSidebarItem, OpenProgressionMiniGame& newOpen,
                                    LevelCompleteSignal& newLevelComplete, ResetHiddenObjectLevel& newReset,
                                    ShowDecorativeOptionsDialog& newDecorations) {
  game = &view;
  model = &newModel;
  assets = &newAssets;
  configModel = &newConfig;
  nodeProgression = &newProgression;
  refs = &newRefs;
  objectClick = &newObjectClick;
  missedClick = &newMissedClick;
  sidebarItem = &newSidebarItem;
  open = &newOpen;
  levelComplete = &newLevelComplete;
  reset = &newReset;
  decorations = &newDecorations;
}

// Prepares the shared assets, then the view, and subscribes last, so that no signal finds the
// screen half built.
void HiddenObjectGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  currentLevelView = nullptr;
  assets->References = game->AssetList();
  // Fills the lookup maps before an item or a map node asks for a prefab by name.
  if (HiddenObjectReferenceCache* cache = game->AssetList()) cache->Init();
  game->configModel = configModel;
  // Given before InitView, which runs ResetLevel and can release the help button only if the
  // references are there.
  game->metaGameObjectRefs = refs;
  game->InitView();
  using Self = HiddenObjectGameMediator;
  open->AddListener(this, &Self::OpenMinigame);
  levelComplete->AddListener(this, &Self::OnLevelComplete);
  reset->AddListener(this, &Self::ResetLevel);
  sidebarItem->AddListener(this, &Self::OnShowSidebarItem);
  objectClick->AddListener(this, &Self::OnHiddenObjectClicked);
  if (game->backgroundButton) game->backgroundButton->onClick.Add(this, &Self::OnBackgroundClicked);
  if (game->backToBingoButton) game->backToBingoButton->onClick.Add(this, &Self::OnBackToBingoButtonPressed);
}

// Removes the coroutine group first and the listeners after it, so the signals cannot reach a
// screen that is being taken down. The button handlers need the view, hence the check for it.
void HiddenObjectGameMediator::Cleanup() {
  try {
    CoroutineManager::RemoveManager(COROUTINE_KEY);
    using Self = HiddenObjectGameMediator;
    if (open) open->RemoveListener(this, &Self::OpenMinigame);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnLevelComplete);
    if (reset) reset->RemoveListener(this, &Self::ResetLevel);
    if (sidebarItem) sidebarItem->RemoveListener(this, &Self::OnShowSidebarItem);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnHiddenObjectClicked);
    if (game != nullptr && game->backgroundButton) game->backgroundButton->onClick.RemoveAll(this);
    if (game != nullptr && game->backToBingoButton) game->backToBingoButton->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectGameMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Opens the room at once for a level already begun and after 1.5 seconds for one just unlocked. In
// any other status the signal is ignored.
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
  // The mediator may be destroyed during a wait. This reference turns empty in that case, and
  // testing it after the wait keeps the routine from touching members that are gone.
  const Core::Ref<HiddenObjectGameMediator> alive(this);
  // Both outer buttons are put out of reach before the wait, so that the player cannot leave or
  // open help while the room is on its way.
  if (refs->GetBackToBingoBtn() != nullptr) refs->GetBackToBingoBtn()->GetNode().SetActive(false);
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(false);
  co_await Core::Seconds(delay);
  if (!alive) co_return;
  const bool phone = ConfigModel::isPhone();
  if (game->rightSidebarPanel) game->rightSidebarPanel->SetActive(phone);
  if (phone) game->SetPhoneLayout();
  const std::int32_t room = model->GetRoomTemplateId();
  // Template ids count from 1, so id 3 uses index 2. An id of 0, one beyond the list or an empty
  // entry ends in the report, with the outer back button restored so that the player is not stuck.
  if (room < 1 || room > static_cast<std::int32_t>(game->levelTemplateViews.size()) ||
      !game->levelTemplateViews[static_cast<std::size_t>(room - 1)]) {
    VBLog::LogHandledException(LogException(fmt::format(
        "[HiddenObjectGameMediator]: No room for level {} (room {})", model->CurrentLevel(), room)));
    if (refs->GetBackToBingoBtn() != nullptr) refs->GetBackToBingoBtn()->GetNode().SetActive(true);
    co_return;
  }
  // A room already standing from the same template is used again; a different one is destroyed
  // before its successor is made.
  if (!currentLevelView || currentLevelView->roomTemplateId != room) {
    if (currentLevelView) currentLevelView->GetNode().Destroy();
    Engine::Node& made =
        game->levelTemplateViews[static_cast<std::size_t>(room - 1)]->Instantiate(&game->GetNode());
    // Kept far outside the screen while its views are initialised. StartLevel brings it to the
    // origin.
    made.SetLocalPosition(Engine::Vec3(-100000));
    made.SetLocalScale(1);
    currentLevelView = made.Get<HiddenObjectLevelView>();
    if (currentLevelView) currentLevelView->ForceInitView();
    // Inactive views are included, since hidden items need set-up as well: StartLevel sends them
    // signals, and an item that is not initialised would miss them.
    for (VBSceneView* view : made.GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) view->Init();
  }
  CoroutineManager::StartCoroutine(COROUTINE_KEY, StartLevel());
}

// Waits a second more, then moves the room into place and fills it. From the open signal this
// makes 1 second for a level in progress and 2.5 for an unlocked one.
Core::Routine HiddenObjectGameMediator::StartLevel() {
  const Core::Ref<HiddenObjectGameMediator> alive(this);
  co_await Core::Seconds(1);
  // A reset during the wait empties currentLevelView, and then there is no room left to start.
  if (!alive || !currentLevelView) co_return;
  Engine::Node& room = currentLevelView->GetNode();
  if (game->roomsParentTransform) {
    // The parent is set before position and scale, because both are relative to it.
    room.SetParent(game->roomsParentTransform.Get());
    room.MoveToBack();
  }
  room.SetLocalPosition(Engine::Vec3(0));
  room.SetLocalScale(1);
  const MetaLevelInfo* level = model->GetLevel(model->CurrentLevel());
  if (level == nullptr) co_return;
  model->hintCooldownDuration = static_cast<float>(level->refreshTime);
  if (game->sidebarTitleText) game->sidebarTitleText->text = level->name;
  // A copy, since the list may be filtered below while the configured level must stay whole.
  std::vector<MetaObjectInfo> offered = level->objects;
  // The two branches differ in type, so the expression yields a temporary optional holding a copy
  // of the saved data. Binding it to a const reference keeps that copy alive until the end of the
  // scope.
  const std::optional<MetaHiddenObjectSaveData>& saved =
      model->resultVO != nullptr ? model->resultVO->metaGameWins.saveData : std::nullopt;
  // Saved progress counts only if it belongs to the current level. With objects 1, 3 and 18
  // configured and 3 and 18 saved as hidden, just those two are offered; an object missing from
  // the saved list is left out too.
  if (saved && !saved->objectsState.empty() && saved->levelId == model->CurrentLevel()) {
    offered.clear();
    for (const MetaObjectInfo& object : level->objects) {
      for (const ObjectState& state : saved->objectsState) {
        if (state.id == object.id && state.IsHidden) offered.push_back(object);
      }
    }
    // Hides the full set first. InitLevel then shows the offered objects again, which leaves the
    // ones found earlier out of sight.
    currentLevelView->HideObjects(level->objects);
  }
  currentLevelView->InitLevel(offered);
  // The screen is switched on after the level is filled, so the player does not see it being
  // assembled.
  game->GetNode().SetActive(true);
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(true);
}

// Without a room the template id is 0, which gives the slot a name but no icon.
void HiddenObjectGameMediator::OnShowSidebarItem(MetaObjectInfo info) {
  game->InitNextSidebarItem(info, currentLevelView ? currentLevelView->roomTemplateId : 0);
}

// A find breaks the run of misses, so the hint needs three fresh ones.
void HiddenObjectGameMediator::OnHiddenObjectClicked(std::int32_t) {
  model->backgroundClickCount = 0;
}

// The third miss in a row asks for the hint and starts the count over. Two misses, a find and
// another miss leave the count at 1. The count is kept in the model.
void HiddenObjectGameMediator::OnBackgroundClicked() {
  if (++model->backgroundClickCount < 3) return;
  model->backgroundClickCount = 0;
  missedClick->Dispatch();
}

// The rest of the sequence hangs on the callback, which leads to the reset and the decoration
// dialog.
void HiddenObjectGameMediator::OnLevelComplete() {
  CoroutineManager::StartCoroutine(
      COROUTINE_KEY,
      game->PlayLevelCompleteAnim({this, &HiddenObjectGameMediator::OnFanfareAnimationComplete}));
}

void HiddenObjectGameMediator::OnFanfareAnimationComplete() {
  // The reset destroys the room, frees the sidebar slots and unlocks the buttons, so Continue
  // starts from a cleared screen.
  reset->Dispatch();
  game->GetNode().SetActive(false);
  CoroutineManager::StartCoroutine(COROUTINE_KEY, Continue());
}

// Hands over to the map half a second later and asks for the decoration dialog.
Core::Routine HiddenObjectGameMediator::Continue() {
  const Core::Ref<HiddenObjectGameMediator> alive(this);
  co_await Core::Seconds(0.5);
  if (!alive) co_return;
  if (Engine::Button* back = refs->GetBackToBingoBtn()) {
    back->GetNode().SetActive(true);
    // The back button is shown but locked together with help, as a decoration has to be chosen
    // first. The map mediator releases help when the choice arrives.
    back->SetInteractable(false);
  }
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(false);
  decorations->Dispatch();
}

// Leaves the room early. The room is destroyed by the reset, the outer buttons come back, the
// screen closes, and saving comes last if there is a container to do it.
void HiddenObjectGameMediator::OnBackToBingoButtonPressed() {
  reset->Dispatch();
  if (refs->GetBackToBingoBtn() != nullptr) refs->GetBackToBingoBtn()->GetNode().SetActive(true);
  if (refs->GetMetagameHelpBtn() != nullptr) refs->GetMetagameHelpBtn()->SetInteractable(true);
  game->GetNode().SetActive(false);
  if (MetagameContainer* container = refs->GetMetaGameContainer()) container->SaveMetagameData(true);
}

// The room takes itself away at the same reset; the screen only forgets it.
void HiddenObjectGameMediator::ResetLevel() {
  game->ResetLevel();
  currentLevelView = nullptr;
}

// Items

void HiddenObjectItemView::Describe(Core::TypeTable<HiddenObjectItemView>& type) {
  type.Base<VBSceneView>()
      .Field("button", &HiddenObjectItemView::button)
      .Field("foundAnimation", &HiddenObjectItemView::foundAnimation)
      .Field("id", &HiddenObjectItemView::id);
}

// A new item is visible but cannot be clicked until InitItem has given it an object.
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

// Puts the item back to not found: shown, in its resting pose and locked.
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

// The three signals belong to the item's view, so the level view can address a single item without
// knowing its mediator.
void HiddenObjectItemMediator::OnInit() {
  VBSceneMediator::OnInit();
  item->InitView();
  using Self = HiddenObjectItemMediator;
  item->initItemSignal->AddListener(this, &Self::InitItem);
  item->sidebarSignal->AddListener(this, &Self::InitSidebarItem);
  item->hideSignal->AddListener(this, &Self::HideItem);
}

// Removes the signal listeners and also the click handler, which InitItem and not OnInit had
// added.
void HiddenObjectItemMediator::Cleanup() {
  try {
    using Self = HiddenObjectItemMediator;
    if (item != nullptr && item->initItemSignal) item->initItemSignal->RemoveListener(this, &Self::InitItem);
    if (item != nullptr && item->sidebarSignal)
      item->sidebarSignal->RemoveListener(this, &Self::InitSidebarItem);
    if (item != nullptr && item->hideSignal) item->hideSignal->RemoveListener(this, &Self::HideItem);
    if (item != nullptr && item->button) item->button->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectItemMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Makes the item ready to be found, and shows it again if HideItem had hidden it for a resumed
// level.
void HiddenObjectItemMediator::InitItem(MetaObjectInfo info) {
  item->objectInfo = info;
  if (item->button) {
    // Clears an earlier handler, since an item that is initialised twice would otherwise count one
    // click as two.
    item->button->onClick.RemoveAll(this);
    item->button->onClick.Add(this, &HiddenObjectItemMediator::OnHiddenObjectClicked);
  }
  item->ToggleItemInteractable(true);
  item->ToggleItem(true);
}

void HiddenObjectItemMediator::HideItem() {
  item->ToggleItem(false);
}

// Enters the item in the list that decides when the level is complete, then asks for a sidebar
// slot. Without an object from InitItem there is nothing to list.
void HiddenObjectItemMediator::InitSidebarItem() {
  if (!item->objectInfo) return;
  model->activeObjectsInLevel.emplace_back(item);
  sidebarItem->Dispatch(*item->objectInfo);
}

// Handles a find: locks the item, records it, tells the other mediators, shows the award and
// checks for the end of the level last, since that check may start the completion sequence. An
// item that is not interactable is ignored.
void HiddenObjectItemMediator::OnHiddenObjectClicked() {
  if (!item->objectInfo || !item->button || !item->button->IsInteractable()) return;
  // Locked before anything else happens, so a second click during the found animation is not
  // counted.
  item->ToggleItemInteractable(false);
  PlaySkeleton(item->foundAnimation, HiddenObjectItemView::FOUND_STATE);
  model->AddRevealedObject({item->id});
  objectClick->Dispatch(item->id);
  if (HiddenObjectReferenceCache* cache = assets->References.Get()) {
    // The award text is decoration: a missing prefab has been logged by the cache, and the find
    // goes on to its sound and completion check.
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
  CheckIfLastHiddenObject();
}

// Takes this item out of the active list together with references whose item is gone, as one of
// those would keep the list from becoming empty and the level from ending.
void HiddenObjectItemMediator::CheckIfLastHiddenObject() {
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

// Begins hidden and free, with id 0, ready for InitNextSidebarItem.
bool HiddenObjectSidebarItemView::InitView() {
  VBSceneView::InitView();
  ResetLevel();
  return true;
}

// An icon array too short for the object's id shows no icon.
void HiddenObjectSidebarItemView::InitSidebarItem(const MetaObjectInfo& objectInfo,
                                                  std::int32_t roomTemplateId) {
  // The slot may have been crossed out for an earlier object, so the mark is reset before the new
  // one is shown.
  PoseSkeleton(foundAnimation, CROSS_OUT_RESET_STATE);
  id = objectInfo.id;
  // Each room template has its own icon set, because an id means a different object in each room.
  // Another template id gives no set.
  const std::vector<Core::Ref<Engine::Node>>* icons = roomTemplateId == 1   ? &shipItems
                                                      : roomTemplateId == 2 ? &planeItems
                                                      : roomTemplateId == 3 ? &carItems
                                                                            : nullptr;
  // Icon ids count from 1: id 18 in room 1 shows shipItems[17], provided that the array has at
  // least 18 entries. Otherwise an empty reference clears the icon and the name stands alone.
  const bool hasIcon =
      icons != nullptr && objectInfo.id >= 1 && objectInfo.id <= static_cast<std::int32_t>(icons->size());
  SetIcon(hasIcon ? (*icons)[static_cast<std::size_t>(objectInfo.id - 1)] : Core::Ref<Engine::Node>());
  SetName(objectInfo.name);
  GetNode().SetActive(true);
}

// Hides the previous icon before the new one is stored, or a reused slot would show two. An empty
// reference just clears it.
void HiddenObjectSidebarItemView::SetIcon(const Core::Ref<Engine::Node>& icon) {
  ShowNode(currentIcon, false);
  currentIcon = icon;
  ShowNode(currentIcon, true);
}

void HiddenObjectSidebarItemView::SetName(const std::string& name) {
  if (text) text->text = name;
}

// Setting the id to 0 is what frees the slot; hiding it alone would leave it taken.
void HiddenObjectSidebarItemView::ResetLevel() {
  id = 0;
  PoseSkeleton(foundAnimation, CROSS_OUT_RESET_STATE);
  GetNode().SetActive(false);
}

void HiddenObjectSidebarItemView::Cleanup() {
  try {
    shipItems.clear();
    planeItems.clear();
    carItems.clear();
    currentIcon = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectSidebarItemView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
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

// The reset signal is bound to the slot itself and not to this mediator, so Cleanup has to remove
// it under the slot as well.
void HiddenObjectSidebarItemMediator::OnInit() {
  VBSceneMediator::OnInit();
  slot->InitView();
  objectClick->AddListener(this, &HiddenObjectSidebarItemMediator::OnHiddenObjectClickSignal);
  reset->AddListener(slot, &HiddenObjectSidebarItemView::ResetLevel);
}

// Stops the slots' routines, then unsubscribes both this mediator and the slot.
void HiddenObjectSidebarItemMediator::Cleanup() {
  try {
    CoroutineManager::RemoveManager(COROUTINE_KEY);
    if (objectClick)
      objectClick->RemoveListener(this, &HiddenObjectSidebarItemMediator::OnHiddenObjectClickSignal);
    if (reset && slot != nullptr) reset->RemoveListener(slot, &HiddenObjectSidebarItemView::ResetLevel);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[HiddenObjectSidebarItemMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Each slot hears of every find and reacts to its own id. The id 0 is turned away because free
// slots carry it and would match.
void HiddenObjectSidebarItemMediator::OnHiddenObjectClickSignal(std::int32_t id) {
  if (id == 0 || slot->id != id) return;
  CoroutineManager::StartCoroutine(COROUTINE_KEY, RemoveSidebarItem());
}

// Runs in the slots' shared group, so it outlives nothing but the slot it crosses out.
Core::Routine HiddenObjectSidebarItemMediator::RemoveSidebarItem() {
  const Core::Ref<HiddenObjectSidebarItemMediator> alive(this);
  PlaySkeleton(slot->foundAnimation, HiddenObjectSidebarItemView::CROSS_OUT_STATE);
  // Cleared before the wait, so another signal with the same id cannot start the crossing out
  // twice.
  slot->id = 0;
  co_await Core::Seconds(1.5);
  if (!alive) co_return;
  // Hidden before the next object is requested, since that object may land in this very slot and
  // show it again. In the opposite order the new entry would vanish at once.
  slot->GetNode().SetActive(false);
  if (nextItem) nextItem->Dispatch();
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
