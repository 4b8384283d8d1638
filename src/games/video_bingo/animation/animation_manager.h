// Plays the game's one-off effect animations by name, follows the game's pause, and when an animation's state
// machine reports its end, calls the caller back and destroys it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "engine/content/template.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

class CommonGameObjectRefs;

struct AnimationInfo {
  static void Describe(Core::TypeTable<AnimationInfo>& type);

  std::string _AnimName;
  Core::Own<Engine::Template> _AnimPrefab;
  bool _IsDestructible = true;
  bool _IsInterruptible = true;
};

// A running animation.
class AnimVO {
 public:
  virtual ~AnimVO() = default;
  virtual void triggerCallback() { isCallbackTriggered = true; }

  std::string name;
  Core::Ref<Engine::Animator> animator;
  // The instance, which is the animator's node unless the animator sits below it.
  Core::Ref<Engine::Node> instance;
  bool IsDestructible = true;
  bool IsInterruptable = true;
  bool isCallbackTriggered = false;
};

class AnimVOWithCallback : public AnimVO {
 public:
  void triggerCallback() override {
    AnimVO::triggerCallback();
    callback();
  }
  Core::Action<> callback;
};

template <class... Arguments>
class AnimVOWithCallbackArgs final : public AnimVOWithCallback {
 public:
  void triggerCallback() override {
    AnimVOWithCallback::triggerCallback();
    if (typedCallback) std::apply(typedCallback, args);
  }
  std::tuple<Arguments...> args;
  std::function<void(Arguments...)> typedCallback;
};

class IAnimationEvent {
 public:
  virtual ~IAnimationEvent() = default;
  virtual void OnEnter(Engine::Animator& animator) = 0;
  virtual void OnExit(Engine::Animator& animator) = 0;
};

class AnimationManager final : public VBMonoBehaviour, public IAnimationEvent {
 public:
  static void Describe(Core::TypeTable<AnimationManager>& type);
  void Inject(PauseViewSignal& pause, ResumeViewSignal& resume, CommonGameObjectRefs& refs);

  void Initialize();
  void Dispose();

  // Null, and an error line, for an unknown name.
  Engine::Node* InitAnimation(const std::string& animName, Engine::Node* parent);
  // An unknown name calls back at once. A scale multiplier of 0 counts as 1.
  Engine::Node* LoadAnimation(const std::string& animName, Engine::Node* parent, Core::Action<> callback,
                              float speed = 1, float scaleMultiplier = 1);
  template <class... Arguments>
  Engine::Node* LoadAnimation(const std::string& animName, Engine::Node* parent,
                              std::function<void(Arguments...)> callback, Arguments... arguments,
                              float speed = 1, float scaleMultiplier = 1) {
    auto record = std::make_unique<AnimVOWithCallbackArgs<Arguments...>>();
    record->args = {arguments...};
    record->typedCallback = callback;
    Engine::Node* instance = Register(animName, parent, std::move(record), speed, scaleMultiplier);
    if (instance == nullptr && callback) callback(arguments...);
    return instance;
  }

  void OnEnter(Engine::Animator&) override {}
  void OnExit(Engine::Animator& animator) override { OnAnimationComplete(animator.GetNode()); }
  void OnAnimationComplete(Engine::Node& animObject);
  void RemoveAnimation(Engine::Node& animObject);
  // With no name, whether any animation runs.
  bool IsPlaying(const std::string& animationName = {}) const;
  void PauseAnimations(bool pause);

  std::vector<AnimationInfo> _GlobalAnimations;

 protected:
  void OnStart() override { Initialize(); }
  void OnDestroy() override { Dispose(); }

 private:
  Engine::Node* Register(const std::string& animName, Engine::Node* parent, std::unique_ptr<AnimVO> record,
                         float speed, float scaleMultiplier);
  void OnPauseGame() { PauseAnimations(true); }
  void OnResumeGame() { PauseAnimations(false); }

  Core::Ref<PauseViewSignal> pauseViewSignal;
  Core::Ref<ResumeViewSignal> resumeViewSignal;
  Core::Ref<CommonGameObjectRefs> commonGameObjectRefs;
  std::map<std::string, const AnimationInfo*> anims;
  std::vector<std::unique_ptr<AnimVO>> currAnimList;
};

// Sits on the state whose exit ends an animation, and tells the board's animation manager.
class AnimEventListener final : public Engine::StateBehaviour {
 public:
  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) override;
  void OnStateExit(Engine::Animator& animator, const Engine::StateInfo&, int) override;
};

}  // namespace com::qorgames::videobingo
