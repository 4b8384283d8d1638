/*
 * Connects the zombie game screen to the game's signals and supplies the popup templates that it
 * shows. On start the mediator publishes the view's asset cache and object pool through the shared
 * assets, fills the cache, and only then listens for signals. The handlers read counts from the
 * model and the collections and pass them to the view's labels and slider, or build a text popup
 * from a cached template. Waits run as coroutines in one group, which cleanup stops before it
 * removes the listeners.
 */
#include "games/video_bingo/meta/zombies/views.h"

#include <fmt/format.h>

#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/zombies/screen_parts.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::shooter {
using namespace screen;

// Reference cache

void MetagameShooterReferenceCache::Describe(Core::TypeTable<MetagameShooterReferenceCache>& type) {
  using Self = MetagameShooterReferenceCache;
  type.Base<Engine::Component>().Field("Prefabs", &Self::Prefabs).Field("Sprites", &Self::Sprites);
}

namespace {

// An asset's name without the bundle that it comes from.
std::string ObjectName(const Engine::Asset& asset) {
  const std::string& name = asset.AssetName();
  // Cuts after the last slash, so "zombies/Popup" gives "Popup"; a name without a slash is kept
  // whole.
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void MetagameShooterReferenceCache::Init() {
  // Starting from empty maps lets Init run again without stale entries. The maps hold plain
  // pointers to the assets in Prefabs and Sprites, so Init must run again after either list
  // changes.
  prefabs.clear();
  sprites.clear();
  for (const auto& prefab : Prefabs) {
    // An empty entry is skipped. Of two assets with the same short name, the later one in the list
    // replaces the earlier.
    if (prefab) prefabs[ObjectName(*prefab)] = prefab.Get();
  }
  for (const auto& sprite : Sprites) {
    if (sprite) sprites[ObjectName(*sprite)] = sprite.Get();
  }
}

const Engine::Template& MetagameShooterReferenceCache::GetPrefabByName(const std::string& name) const {
  const auto found = prefabs.find(name);
  if (found == prefabs.end()) {
    // Logged before it is thrown, so a caller that can go on without the prefab may catch it
    // without reporting it again, as ShowTextPopup does.
    const LogException error(
        fmt::format("[MetagameShooterReferenceCache]: Prefab with id {} could not be found", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

const Engine::Sprite& MetagameShooterReferenceCache::GetSpriteByName(const std::string& name) const {
  const auto found = sprites.find(name);
  if (found == sprites.end()) {
    const LogException error(
        fmt::format("[MetagameShooterReferenceCache]: Sprite with id {} could not be found", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

// The game screen

void ZombieGameView::Describe(Core::TypeTable<ZombieGameView>& type) {
  type.Base<VBSceneView>()
      .Field("_assets", &ZombieGameView::_assets)
      .Field("_pooledObjects", &ZombieGameView::_pooledObjects)
      .Field("pumpkinCount", &ZombieGameView::pumpkinCount)
      .Field("killCounter", &ZombieGameView::killCounter)
      .Field("killCount", &ZombieGameView::killCount)
      .Field("killSlider", &ZombieGameView::killSlider);
}

bool ZombieGameView::InitView() {
  return VBSceneView::InitView();
}

void ZombieGameView::UpdatePumpkinCount(std::int32_t count) {
  if (pumpkinCount) pumpkinCount->text = std::to_string(count);
}

// Both numbers become floats before the division, as whole numbers would give 0 until the total is
// reached. So 3 of 12 fills 0.25 of the slider, and 15 of 12 is held at 1.
void ZombieGameView::UpdateZombieCount(std::int32_t count, std::int32_t total) {
  if (killCount) killCount->text = parts::Ratio(count, total);
  // Without a total the slider stands empty.
  if (killSlider)
    killSlider->fillAmount =
        total > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(total), 0.f, 1.f) : 0.f;
}

void ZombieGameMediator::Describe(Core::TypeTable<ZombieGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ZombieGameMediator::Init);
}

// Inside this class the plain names OnLevelReady, OnPumpkinShotComplete and OnLevelComplete could
// find a handler of the same name, so the signal types are written with "class". The common
// references come as a pointer and may be null, which Audio() allows for.
void ZombieGameMediator::Init(ZombieGameView& view, MetagameZombieModel& newModel,
                              CollectionsModel& newCollections, MetagameAssets& newAssets,
                              class OnLevelReady& ready, class OnPumpkinShotComplete& shotDone,
                              class OnLevelComplete& complete, PlayOutofAmmoAnimation& ammo,
                              PlayKillStreakAnimation& streak, LeaveMetagame& leave,
                              MetaNodeCompletionSignal& node, CommonGameObjectRefs* common) {
  game = &view;
  model = &newModel;
  collections = &newCollections;
  assets = &newAssets;
  levelReady = &ready;
  shotComplete = &shotDone;
  levelComplete = &complete;
  outOfAmmo = &ammo;
  killStreak = &streak;
  leaveMetagame = &leave;
  nodeCompletion = &node;
  commonGameObjectRefs = common;
}

void ZombieGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The cache must be published and filled before the listeners are added, because a handler may
  // ask for a popup by name at the first signal.
  assets->References = game->_assets;
  if (game->_assets) game->_assets->Init();
  assets->PooledAssets = game->_pooledObjects;
  game->InitView();
  using Self = ZombieGameMediator;
  levelReady->AddListener(this, &Self::OnLevelReady);
  shotComplete->AddListener(this, &Self::OnPumpkinShotComplete);
  levelComplete->AddListener(this, &Self::OnWaveComplete);
  outOfAmmo->AddListener(this, &Self::OnOutofAmmo);
  killStreak->AddListener(this, &Self::OnKillStreakAward);
  leaveMetagame->AddListener(this, &Self::OnLeaveMetagameSignal);
}

void ZombieGameMediator::Cleanup() {
  try {
    // Stopped first, so that a wave's pending routine cannot dispatch the node's completion once
    // the screen is being taken down.
    CoroutineManager::StopAllCoroutines(ROUTINE_GROUP);
    using Self = ZombieGameMediator;
    if (levelReady) levelReady->RemoveListener(this, &Self::OnLevelReady);
    if (shotComplete) shotComplete->RemoveListener(this, &Self::OnPumpkinShotComplete);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnWaveComplete);
    if (outOfAmmo) outOfAmmo->RemoveListener(this, &Self::OnOutofAmmo);
    if (killStreak) killStreak->RemoveListener(this, &Self::OnKillStreakAward);
    if (leaveMetagame) leaveMetagame->RemoveListener(this, &Self::OnLeaveMetagameSignal);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    // An error is logged and goes no further, but the cleanup steps after the one that threw are
    // skipped.
    VBLog::LogHandledException(LogException("[ZombieGameMediator]: Cleanup: Error", error));
  }
}

VBAudioController* ZombieGameMediator::Audio() const {
  return commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetAudioController() : nullptr;
}

void ZombieGameMediator::OnLevelReady() {
  // The kill counter is hidden on the last milestone and shown on the other levels.
  if (game->killCounter) game->killCounter->SetActive(!model->IsLastMileStone(model->CurrentLevel()));
  game->UpdatePumpkinCount(collections->GetCollectiblesCount());
  // Without a result the kill count and slider keep what they last showed.
  if (model->resultVO != nullptr) {
    const ProgressData& total = model->resultVO->metaGameWins.totalProgress;
    game->UpdateZombieCount(total.completed, total.required);
  }
  if (model->isMetaGameComplete()) ShowMetaGameCompletePopup();
}

void ZombieGameMediator::OnPumpkinShotComplete() {
  game->UpdatePumpkinCount(collections->GetCollectiblesCount());
  // After a shot the kills come from the model's own running total, and only the required number
  // comes from the result. Without a result that number is 0, which empties the slider.
  const std::int32_t required =
      model->resultVO != nullptr ? model->resultVO->metaGameWins.totalProgress.required : 0;
  game->UpdateZombieCount(model->totalZombiesKilled, required);
}

void ZombieGameMediator::OnOutofAmmo() {
  // While a notification is held, further signals are ignored, so repeated taps on an empty stock
  // do not stack popups.
  if (_lastNotificationObj) return;
  _lastNotificationObj = ShowTextPopup(MetagameShooterConstants::PREFAB_NOTIFY_TEXT,
                                       MetagameShooterConstants::OUT_OF_AMMO_TEXT, Engine::Vec3(0), 1);
}

void ZombieGameMediator::OnKillStreakAward(std::string awardText) {
  if (VBAudioController* audio = Audio()) audio->PlaySound("SFX_KillStreak", false);
  // This popup is not kept in _lastNotificationObj, so it neither waits for a notification nor
  // blocks one, and its own two-second timer removes it.
  ShowTextPopup(MetagameShooterConstants::PREFAB_SQUASH_TEXT, awardText, Engine::Vec3(0), 2);
}

void ZombieGameMediator::OnWaveComplete() {
  // The popup lasts 1.5 seconds and the routine below dispatches after 1, so the text is still up
  // for half a second when the node's completion goes out.
  ShowTextPopup(MetagameShooterConstants::PREFAB_NOTIFY_TEXT, MetagameShooterConstants::WAVE_COMPLETE_TEXT,
                Engine::Vec3(0, MetagameShooterConstants::WAVE_COMPLETE_POS_Y, 0), 1.5f);
  CoroutineManager::StartCoroutine(ROUTINE_GROUP, WaveCompleteRoutine());
}

Core::Routine ZombieGameMediator::WaveCompleteRoutine() {
  co_await Core::Seconds(1);
  nodeCompletion->Dispatch();
}

void ZombieGameMediator::OnLeaveMetagameSignal() {
  // This is what closes the completion popup, which has no timer of its own. Clearing the
  // reference lets the next notification show.
  if (_lastNotificationObj) _lastNotificationObj->Destroy();
  _lastNotificationObj = nullptr;
  if (VBAudioController* audio = Audio()) audio->PlaySound("SFX_TlcOpenClose", false);
}

// Shares the single notification slot with the out-of-ammo text, so it does not appear while that
// one is held. The timer of -1 leaves it up until the leave signal.
void ZombieGameMediator::ShowMetaGameCompletePopup() {
  if (_lastNotificationObj) return;
  _lastNotificationObj = ShowTextPopup(MetagameShooterConstants::PREFAB_NOTIFY_TEXT,
                                       MetagameShooterConstants::METAGAME_COMPLETE_TEXT, Engine::Vec3(0), -1);
}

// Returns null when there is no cache or no template of that name, so callers must accept a
// missing popup. The offset is in the game node's local space, and a destroyTimer of exactly -1
// means that no removal is scheduled.
Engine::Node* ZombieGameMediator::ShowTextPopup(const std::string& name, const std::string& message,
                                                Engine::Vec3 offset, float destroyTimer) {
  if (!assets->References) return nullptr;
  const Engine::Template* popupTemplate = nullptr;
  try {
    popupTemplate = &assets->References->GetPrefabByName(name);
  } catch (const LogException&) {
    return nullptr;  // reported by the cache
  }
  Engine::Node& popup = Engine::Instantiate(popupTemplate->Build(), &game->GetNode());
  popup.SetLocalScale(Engine::Vec3(1));
  popup.SetLocalPosition(offset);
  if (Engine::Label* label = FirstLabel(popup)) label->text = message;
  if (destroyTimer != -1) CoroutineManager::StartCoroutine(ROUTINE_GROUP, DestroyAfter(&popup, destroyTimer));
  return &popup;
}

Core::Routine ZombieGameMediator::DestroyAfter(Core::Ref<Engine::Node> popup, float seconds) {
  co_await Core::Seconds(seconds);
  // Checked after the wait, since the leave signal may have destroyed the popup in the meantime.
  if (popup) popup->Destroy();
}

}  // namespace com::qorgames::videobingo::meta::shooter
