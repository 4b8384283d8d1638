/*
 * Keeps the node and component references that the game looks up at run time, and a pool of
 * reusable nodes. Each of the two caches records itself as its runtime's current instance on
 * creation and again in Init, and a static lookup returns it or null. The common cache finds its
 * reference component in the node tree during Init, while the main one relies on its fields. The
 * pool builds its instances on creation, hides the idle ones a frame later, and then lends and
 * reclaims nodes through two tables: the instances under each identifier, and whether a node is
 * free.
 */
#include "games/video_bingo/views/references.h"

#include "core/runtime.h"
#include "engine/scene/scene.h"
#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/animation/legacy_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/installers/installers.h"
#include "games/video_bingo/misc/debug_settings.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/components.h"

namespace com::qorgames::videobingo {
namespace {

struct CacheInstances {
  Core::Ref<CommonReferenceCache> common;
  Core::Ref<ReferenceCache> main;
};

// The record belongs to the current runtime, so caches living in two runtimes do not overwrite
// each other.
CacheInstances& Instances() {
  return Core::Runtime::Current().Local<CacheInstances>();
}

}  // namespace

void CommonGameObjectRefs::Describe(Core::TypeTable<CommonGameObjectRefs>& type) {
  using Self = CommonGameObjectRefs;
  type.Base<Engine::Component>()
      .Field("commonHud", &Self::commonHud)
      .Field("_root", &Self::_root)
      .Field("_webglToolbar", &Self::_webglToolbar)
      .Field("_audioController", &Self::_audioController)
      .Field("_vbScreenLoad", &Self::_vbScreenLoad)
      .Field("_HUDTokenViewPhone", &Self::_HUDTokenViewPhone)
      .Field("_HUDTokenViewTablet", &Self::_HUDTokenViewTablet)
      .Field("_screenTransition", &Self::_screenTransition)
      .Field("_legacyAnimatorManager", &Self::_legacyAnimatorManager)
      .Field("bgCanvas", &Self::bgCanvas)
      .Field("_MainGameContainer", &Self::_MainGameContainer)
      .Field("_MetaGameContainer", &Self::_MetaGameContainer)
      .Field("_audioList", &Self::_audioList)
      .Field("_audioAssetPrefab", &Self::_audioAssetPrefab)
      .Field("vbCamera", &Self::vbCamera)
      .Field("_helpScreen", &Self::_helpScreen);
}

// Screen types other than these two have no container and give null, which the caller must be
// ready for.
Engine::Node* CommonGameObjectRefs::GetGameContainer(ENUM_SCREEN_TYPE type) const {
  if (type == ENUM_SCREEN_TYPE::MAIN_GAME) return _MainGameContainer.Get();
  if (type == ENUM_SCREEN_TYPE::META_GAME) return _MetaGameContainer.Get();
  return nullptr;
}

// Any kind other than Phone gets the tablet view.
Engine::Node* CommonGameObjectRefs::GetHUDTokenView(ENUM_DEVICE_TYPE device) const {
  return (device == ENUM_DEVICE_TYPE::Phone ? _HUDTokenViewPhone : _HUDTokenViewTablet).Get();
}

void CommonGameObjectRefs::OnDestroy() {
  commonHud = _root = _webglToolbar = _HUDTokenViewPhone = _HUDTokenViewTablet = _screenTransition = nullptr;
  bgCanvas = _MainGameContainer = _MetaGameContainer = _audioList = vbCamera = _helpScreen = nullptr;
  _audioController = nullptr;
  _legacyAnimatorManager = nullptr;
  _vbScreenLoad = nullptr;
  _audioAssetPrefab = nullptr;
}

void GameObjectRefs::Describe(Core::TypeTable<GameObjectRefs>& type) {
  using Self = GameObjectRefs;
  type.Base<Engine::Component>()
      .Field("commonGameObjectRefs", &Self::commonGameObjectRefs)
      .Field("_mainGameContext", &Self::_mainGameContext)
      .Field("_animationManager", &Self::_animationManager)
      .Field("_debugSettings", &Self::_debugSettings)
      .Field("_leftPanelObjectsTablet", &Self::_leftPanelObjectsTablet)
      .Field("_rightPanelObjectsTablet", &Self::_rightPanelObjectsTablet)
      .Field("_centerPanelObjectsTablet", &Self::_centerPanelObjectsTablet)
      .Field("_leftPanelObjectsPhone", &Self::_leftPanelObjectsPhone)
      .Field("_rightPanelObjectsPhone", &Self::_rightPanelObjectsPhone)
      .Field("_centerPanelObjectsPhone", &Self::_centerPanelObjectsPhone)
      .Field("_mobileWagerScreen", &Self::_mobileWagerScreen)
      .Field("_tabletMainGame", &Self::_tabletMainGame)
      .Field("_phoneMainGame", &Self::_phoneMainGame)
      .Field("_diSkinnableObjects", &Self::_diSkinnableObjects)
      .Field("_bigWinSharePopup", &Self::_bigWinSharePopup)
      .Field("_playAgainPopup", &Self::_playAgainPopup)
      .Field("_gameOverOnMenuPopup", &Self::_gameOverOnMenuPopup)
      .Field("_webglToolbar", &Self::_webglToolbar)
      .Field("_dialogManager", &Self::_dialogManager)
      .Field("ftueView", &Self::ftueView)
      .Field("freeRoundFTUEView", &Self::freeRoundFTUEView)
      .Field("_mobileFtueConfig", &Self::_mobileFtueConfig)
      .Field("_tabletFtueConfig", &Self::_tabletFtueConfig);
}

void CommonReferenceCache::Describe(Core::TypeTable<CommonReferenceCache>& type) {
  type.Base<Engine::Component>().Field("gameObjectRefs", &CommonReferenceCache::gameObjectRefs);
}

CommonReferenceCache* CommonReferenceCache::instance() {
  return Instances().common.Get();
}

void CommonReferenceCache::OnCreate() {
  Instances().common = this;
}

void CommonReferenceCache::Init() {
  Instances().common = this;
  // The search starts at the top of the tree, so the reference component need not lie below this
  // node.
  const std::vector<CommonGameObjectRefs*> found =
      GetNode().TopNode().GetAllInChildren<CommonGameObjectRefs>();
  // With two candidates the choice would hang on the search order, so this logs and throws. The
  // instance was set above and stays set.
  if (found.size() > 1) {
    const LogException error("[ReferenceCache]: More than one GameObjectRefs detected 1");
    VBLog::LogHandledException(error);
    throw error;
  }
  // When nothing was found, at(0) throws std::out_of_range and the field keeps its old value.
  gameObjectRefs = found.at(0);
}

void CommonReferenceCache::OnDestroy() {
  if (gameObjectRefs) gameObjectRefs->DestroyComponent();
  gameObjectRefs = nullptr;
  // Another cache may have taken the place by now; clearing it only while it is still this one
  // keeps the other reachable.
  if (Instances().common.Get() == this) Instances().common = nullptr;
}

void ReferenceCache::Describe(Core::TypeTable<ReferenceCache>& type) {
  type.Base<Engine::Component>()
      .Field("gameObjectRefs", &ReferenceCache::gameObjectRefs)
      .Field("assetRefs", &ReferenceCache::assetRefs);
}

ReferenceCache* ReferenceCache::instance() {
  return Instances().main.Get();
}

void ReferenceCache::OnCreate() {
  Instances().main = this;
}

// Claims the place again, so of two caches the one created or initialised last is the one that
// instance() returns.
void ReferenceCache::Init() {
  Instances().main = this;
}

void ReferenceCache::OnDestroy() {
  if (gameObjectRefs) gameObjectRefs->DestroyComponent();
  if (assetRefs) assetRefs->DestroyComponent();
  gameObjectRefs = nullptr;
  assetRefs = nullptr;
  if (Instances().main.Get() == this) Instances().main = nullptr;
}

void PoolObjectInfo::Describe(Core::TypeTable<PoolObjectInfo>& type) {
  type.Field("name", &PoolObjectInfo::name)
      .Field("prefab", &PoolObjectInfo::prefab)
      .Field("count", &PoolObjectInfo::count);
}

void ObjectPoolManager::Describe(Core::TypeTable<ObjectPoolManager>& type) {
  type.Base<Engine::Component>().Field("poolInfo", &ObjectPoolManager::poolInfo);
}

// The order matters: Init empties both tables, the loop fills them, and ResetAll later hides what
// is still free. An entry without a template is skipped and makes no pool for its name.
void ObjectPoolManager::OnCreate() {
  Init();
  for (const PoolObjectInfo& info : poolInfo) {
    if (info.prefab) PoolObject(info.name, *info.prefab, info.count);
  }
  CoroutineManager::StartCoroutine(kRoutineKey, ResetAll());
}

void ObjectPoolManager::Init() {
  pool.clear();
  availability.clear();
}

void ObjectPoolManager::PoolObject(const std::string& identifier, const Engine::Template& prefab,
                                   std::int32_t startingCount) {
  // The key is made even for a count of zero, so the counting methods give 0 for it and do not
  // throw. Entries that share an identifier fill one pool.
  pool.try_emplace(identifier);
  for (std::int32_t i = 0; i < startingCount; ++i) AddNew(identifier, prefab);
}

Engine::Node& ObjectPoolManager::AddNew(const std::string& identifier, const Engine::Template& prefab) {
  return Place(prefab.Build(), identifier);
}

// Enters the instance in both tables together, marked as free. It does not change whether the node
// is active; that is left to ResetAll and to the lending code.
Engine::Node& ObjectPoolManager::Place(Core::Own<Engine::Node> built, const std::string& identifier) {
  Engine::Node& instance = Engine::Instantiate(std::move(built), &GetNode());
  instance.SetLocalPosition(Engine::Vec3(0));
  pool[identifier].emplace_back(&instance);
  availability[&instance] = true;
  return instance;
}

Engine::Node* ObjectPoolManager::GetAvailableInstanceOf(const std::string& identifier) {
  if (identifier.empty()) {
    VBLog::LogHandledException("[WARNING][ObjectPoolManager]: Gameobject with id: " + identifier +
                               " not found");
    return nullptr;
  }
  // Only the empty identifier gives null; one that was never pooled makes at() throw
  // std::out_of_range.
  std::vector<Core::Ref<Engine::Node>>& instances = pool.at(identifier);
  for (const Core::Ref<Engine::Node>& instance : instances) {
    const auto found = availability.find(instance.Get());
    if (found != availability.end() && found->second) {
      // Marked as taken before it is returned, so the next request moves on to another instance.
      // The node stays under its current parent until the caller moves it.
      found->second = false;
      instance->SetActive(true);
      return instance.Get();
    }
    // The spelling tells two cases apart: "False" is an instance in use, "false" one that the
    // availability table does not hold.
    Core::Log(Core::LogLevel::Debug,
              "ObjectPoolManager: GetAvailableInstanceOf( " + identifier +
                  " )... _availability = " + (found != availability.end() ? "False" : "false"));
  }
  // No instance is free, so the pool grows by a copy of its first one: with 3 lent out, the fourth
  // request makes the size 4. The pool must hold at least one instance, since at(0) throws on an
  // empty one. Place marks the copy as free, which is why it is marked as taken right after.
  Engine::Node& grown = Place(Engine::Copy(*instances.at(0)), identifier);
  availability[&grown] = false;
  grown.SetActive(true);
  return &grown;
}

void ObjectPoolManager::ReclaimInstance(Engine::Node& object) {
  const auto found = availability.find(&object);
  // A node that this pool did not make is left untouched.
  if (found == availability.end()) return;
  // From here on the next request may lend the node again, so the caller must stop using it.
  // Parent, position and active state are put back; other changes made by the borrower are not
  // undone here.
  found->second = true;
  object.SetParent(&GetNode());
  object.SetLocalPosition(Engine::Vec3(0));
  object.SetActive(false);
}

// Counts free and lent instances alike, so the figure rises when the pool grows. Throws
// std::out_of_range for an unknown identifier.
std::int32_t ObjectPoolManager::GetCurrentCountOfMaxPooledObjOfType(const std::string& identifier) const {
  return static_cast<std::int32_t>(pool.at(identifier).size());
}

// Counts the instances marked as taken: a pool of 5 with 2 lent out gives 2. One missing from the
// availability table is not counted.
std::int32_t ObjectPoolManager::GetCountOfCurrentObjInUseOfType(const std::string& identifier) const {
  std::int32_t inUse = 0;
  for (const auto& instance : pool.at(identifier)) {
    const auto found = availability.find(instance.Get());
    if (found != availability.end() && !found->second) ++inUse;
  }
  return inUse;
}

Core::Routine ObjectPoolManager::ResetAll() {
  // The built instances are not hidden before this wait ends, so they can be active during their
  // first frame.
  co_await Core::NextFrame();
  // Only what lies in the pool: an instance taken out in the first frame stays in play.
  for (auto& [identifier, instances] : pool) {
    for (const auto& instance : instances) {
      const auto found = availability.find(instance.Get());
      if (instance && found != availability.end() && found->second) instance->SetActive(false);
    }
  }
}

void ObjectPoolManager::OnDestroy() {
  // ResetAll reads this object's tables after its wait, so its routine is removed along with the
  // manager, except while the whole runtime shuts down.
  if (!Core::Runtime::Current().IsShuttingDown()) CoroutineManager::RemoveManager(kRoutineKey);
}

}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo {

// Replaces whatever controller the registered field held before.
void CommonGameObjectRefs::SetAudioController(VBAudioController* controller) {
  _audioController = controller;
}

}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo {

std::string GameObjectRefs::GetFtueConfig(ENUM_DEVICE_TYPE device) const {
  // Phone reads the mobile component and any other kind the tablet one. A missing component gives
  // the empty text, which a caller cannot tell from a component without data.
  const Core::Ref<FTUEConfig>& config =
      device == ENUM_DEVICE_TYPE::Phone ? _mobileFtueConfig : _tabletFtueConfig;
  return config ? config->configData : std::string();
}

}  // namespace com::qorgames::videobingo
