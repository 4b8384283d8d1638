/*
 * Creates named animations from prefabs and tracks them in currAnimList until they complete, are
 * removed or the manager is disposed. Initialize indexes the configured prefabs by name and has to
 * run before LoadAnimation can find any. LoadAnimation goes through Register, which places the
 * instance, sets its scale and speed, and stores a record with the caller's callback. The pause
 * and resume signals reach the running animators, and AnimEventListener passes animator state
 * changes on to the board's manager.
 */
#include "games/video_bingo/animation/animation_manager.h"

#include "core/runtime.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {

void AnimationInfo::Describe(Core::TypeTable<AnimationInfo>& type) {
  type.Field("_AnimName", &AnimationInfo::_AnimName)
      .Field("_AnimPrefab", &AnimationInfo::_AnimPrefab)
      .Field("_IsDestructible", &AnimationInfo::_IsDestructible)
      .Field("_IsInterruptible", &AnimationInfo::_IsInterruptible);
}

void AnimationManager::Describe(Core::TypeTable<AnimationManager>& type) {
  type.Base<Engine::Component>()
      .Inject(&AnimationManager::Inject)
      .Field("_GlobalAnimations", &AnimationManager::_GlobalAnimations);
}

void AnimationManager::Inject(PauseViewSignal& pause, ResumeViewSignal& resume, CommonGameObjectRefs& refs) {
  pauseViewSignal = &pause;
  resumeViewSignal = &resume;
  commonGameObjectRefs = &refs;
}

void AnimationManager::Initialize() {
  anims.clear();
  // The map stores pointers into _GlobalAnimations, so that list must not change while the map is
  // in use. Entries without a name are left out, and for a repeated name the first entry is kept.
  for (const AnimationInfo& info : _GlobalAnimations) {
    if (!info._AnimName.empty()) anims.try_emplace(info._AnimName, &info);
  }
  if (pauseViewSignal) pauseViewSignal->AddListener(this, &AnimationManager::OnPauseGame);
  if (resumeViewSignal) resumeViewSignal->AddListener(this, &AnimationManager::OnResumeGame);
}

void AnimationManager::Dispose() {
  // The animation nodes are destroyed here only outside a shutdown; the records are dropped in
  // both cases.
  if (!Core::Runtime::Current().IsShuttingDown()) {
    for (const auto& record : currAnimList) {
      if (record->animator) record->animator->GetNode().Destroy();
    }
  }
  currAnimList.clear();
  // The map is cleared before the list that its pointers lead into.
  anims.clear();
  _GlobalAnimations.clear();
  if (pauseViewSignal) pauseViewSignal->RemoveListener(this, &AnimationManager::OnPauseGame);
  if (resumeViewSignal) resumeViewSignal->RemoveListener(this, &AnimationManager::OnResumeGame);
}

Engine::Node* AnimationManager::InitAnimation(const std::string& animName, Engine::Node* parent) {
  const auto found = anims.find(animName);
  if (found == anims.end() || !found->second->_AnimPrefab) {
    Core::LogError("Animation " + animName + " NOT FOUND!");
    return nullptr;
  }
  Engine::Node& instance = found->second->_AnimPrefab->Instantiate(parent);
  instance.SetLocalPosition(Engine::Vec3(0));
  Engine::Vec3 rootScale(1);
  if (commonGameObjectRefs && commonGameObjectRefs->GetRoot())
    rootScale = commonGameObjectRefs->GetRoot()->LocalScale();
  // Dividing by the root's scale cancels what an instance below the root inherits from it: a
  // prefab of scale 1 under a root of scale 2 gets 0.5 and appears at 1 again.
  instance.SetLocalScale(instance.LocalScale() / rootScale);
  return &instance;
}

Engine::Node* AnimationManager::LoadAnimation(const std::string& animName, Engine::Node* parent,
                                              Core::Action<> callback, float speed, float scaleMultiplier) {
  auto record = std::make_unique<AnimVOWithCallback>();
  record->callback = callback;
  Engine::Node* instance = Register(animName, parent, std::move(record), speed, scaleMultiplier);
  // A failed load runs the callback at once, so that a caller waiting for the animation to end can
  // still go on.
  if (instance == nullptr) callback();
  return instance;
}

Engine::Node* AnimationManager::Register(const std::string& animName, Engine::Node* parent,
                                         std::unique_ptr<AnimVO> record, float speed, float scaleMultiplier) {
  Engine::Node* instance = InitAnimation(animName, parent);
  if (instance == nullptr) return nullptr;
  // A multiplier of 0 counts as 1, which keeps the instance from shrinking to nothing.
  instance->SetLocalScale(instance->LocalScale() * (scaleMultiplier == 0 ? 1 : scaleMultiplier));
  // The lookup cannot fail here, because InitAnimation has just found the same name.
  const AnimationInfo& info = *anims.at(animName);
  record->name = animName;
  record->instance = instance;
  record->animator = instance->GetInChildren<Engine::Animator>();
  if (record->animator) record->animator->speed = speed;
  record->IsDestructible = info._IsDestructible;
  record->IsInterruptable = info._IsInterruptible;
  currAnimList.push_back(std::move(record));
  return instance;
}

void AnimationManager::PauseAnimations(bool pause) {
  for (const auto& record : currAnimList) {
    // Animations not marked as interruptible play on through a pause.
    if (record->IsInterruptable && record->animator) record->animator->speed = pause ? 0 : 1;
  }
}

void AnimationManager::OnAnimationComplete(Engine::Node& animObject) {
  for (auto it = currAnimList.begin(); it != currAnimList.end(); ++it) {
    AnimVO& record = **it;
    // The match is on the animator's own node, which may lie below the instance that LoadAnimation
    // returned. Records not marked as destructible are passed over and stay in the list.
    if (!record.animator || &record.animator->GetNode() != &animObject || !record.IsDestructible) continue;
    // The record leaves the list before its callback runs, because the callback may load another
    // animation and so change the list. The local pointer keeps the record alive meanwhile, and
    // the return avoids using the iterator after the erase.
    const std::unique_ptr<AnimVO> taken = std::move(*it);
    currAnimList.erase(it);
    if (!taken->isCallbackTriggered) taken->triggerCallback();
    animObject.Destroy();
    return;
  }
}

// Unlike OnAnimationComplete, this does not trigger the callback, and it also removes animations
// that are not marked as destructible.
void AnimationManager::RemoveAnimation(Engine::Node& animObject) {
  for (auto it = currAnimList.begin(); it != currAnimList.end(); ++it) {
    const AnimVO& record = **it;
    if (!record.animator || &record.animator->GetNode() != &animObject) continue;
    currAnimList.erase(it);
    animObject.Destroy();
    return;
  }
}

bool AnimationManager::IsPlaying(const std::string& animationName) const {
  // An empty name asks whether any animation is listed at all.
  if (animationName.empty()) return !currAnimList.empty();
  for (const auto& record : currAnimList) {
    if (record->name == animationName) return true;
  }
  return false;
}

namespace {

// Gives null while the cache, its references or the manager is not there, and the listeners then
// drop the event.
AnimationManager* BoardAnimations() {
  ReferenceCache* cache = ReferenceCache::instance();
  if (cache == nullptr || !cache->gameObjectRefs) return nullptr;
  return cache->gameObjectRefs->GetAnimationManager();
}

}  // namespace

void AnimEventListener::OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) {
  if (AnimationManager* manager = BoardAnimations()) manager->OnEnter(animator);
}

void AnimEventListener::OnStateExit(Engine::Animator& animator, const Engine::StateInfo&, int) {
  if (AnimationManager* manager = BoardAnimations()) manager->OnExit(animator);
}

}  // namespace com::qorgames::videobingo
