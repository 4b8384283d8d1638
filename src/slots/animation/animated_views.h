// Animated parts of a game, such as a character or a banner, that flows address by id.
#pragma once

#include <map>
#include <string>

#include "slots/animation/executors.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Animation {

// Sets one authored parameter when a button or an animation calls Execute.
class AnimatorParameterSetter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AnimatorParameterSetter>& type);

  void Execute();

 private:
  void OnCreate() override;

  // By default the one on the same node.
  Core::Ref<Engine::Animator> animator;
  Engine::ParameterKind parameterType = Engine::ParameterKind::Float;
  std::string parameterName;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0;
};

namespace AnimatedViews {

class IAnimatedView {
 public:
  virtual ~IAnimatedView() = default;

  virtual const std::string& ID() const = 0;
  virtual void SetTrigger(Engine::NameId trigger) = 0;
  virtual void SetBool(Engine::NameId parameter, bool value) = 0;
  virtual void SetInt(Engine::NameId parameter, int value) = 0;
  virtual void SetFloat(Engine::NameId parameter, float value) = 0;
};

class IAnimatedViewsRegistry {
 public:
  virtual ~IAnimatedViewsRegistry() = default;

  // Throws when the id is taken.
  virtual void Register(IAnimatedView& view) = 0;
  virtual void Deregister(IAnimatedView& view) = 0;
};

// Offers an animator under an id, from its first frame until it is destroyed.
class AnimatedView : public Engine::Component, public IAnimatedView {
 public:
  static void Describe(Core::TypeTable<AnimatedView>& type);

  // For a view that is made in code.
  void Construct(std::string viewId, Engine::Animator& viewAnimator);
  void SetDependencies(IAnimatedViewsRegistry& views) { registry = views; }

  const std::string& ID() const override { return id; }
  void SetTrigger(Engine::NameId trigger) override { animator->SetTrigger(trigger); }
  void SetBool(Engine::NameId parameter, bool value) override { animator->SetBool(parameter, value); }
  void SetInt(Engine::NameId parameter, int value) override { animator->SetInt(parameter, value); }
  void SetFloat(Engine::NameId parameter, float value) override { animator->SetFloat(parameter, value); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::string id;
  // By default the first one on the node or below it.
  Core::Ref<Engine::Animator> animator;
  Core::Ref<IAnimatedViewsRegistry> registry;
};

class AnimatedViewsController final : public Core::Object,
                                      public IAnimatedViewsRegistry,
                                      public IAnimatedViewsExecutor {
 public:
  static void Describe(Core::TypeTable<AnimatedViewsController>& type);

  void Init(Features::CoinPixie::ICoinPixieAwardModel* cpxModel) { awards = cpxModel; }

  void Register(IAnimatedView& view) override;
  void Deregister(IAnimatedView& view) override;

  void SetTrigger(const std::string& animatedViewID, Engine::NameId trigger) override;
  void SetBool(const std::string& animatedViewID, Engine::NameId parameter, bool value) override;
  void SetInt(const std::string& animatedViewID, Engine::NameId parameter, int value) override;
  void SetFloat(const std::string& animatedViewID, Engine::NameId parameter, float value) override;

 private:
  IAnimatedView* Find(const std::string& id) const;
  // Also null for the toaster, while a free-token award has the use of it.
  IAnimatedView* FindSettable(const std::string& id) const;

  std::map<std::string, Core::Ref<IAnimatedView>> animatedViews;
  Features::CoinPixie::ICoinPixieAwardModel* awards = nullptr;
};

namespace Tasks {

template <class T, void (IAnimatedViewsExecutor::*Set)(const std::string&, Engine::NameId, T)>
class SetAnimatedViewValueTask final : public Sequences::AbstractTask {
 public:
  SetAnimatedViewValueTask(std::string viewID, std::string parameter, T value, IAnimatedViewsExecutor& views)
      : viewID(std::move(viewID)), parameter(parameter), value(value), views(views) {}

  void Execute() override {
    (views.*Set)(viewID, parameter, value);
    Complete();
  }

 private:
  std::string viewID;
  Engine::NameId parameter;
  T value;
  IAnimatedViewsExecutor& views;
};

using SetAnimatedViewBoolTask = SetAnimatedViewValueTask<bool, &IAnimatedViewsExecutor::SetBool>;
using SetAnimatedViewIntTask = SetAnimatedViewValueTask<int, &IAnimatedViewsExecutor::SetInt>;
using SetAnimatedViewFloatTask = SetAnimatedViewValueTask<float, &IAnimatedViewsExecutor::SetFloat>;

class SetAnimatedViewTriggerTask final : public Sequences::AbstractTask {
 public:
  SetAnimatedViewTriggerTask(std::string viewID, std::string trigger, IAnimatedViewsExecutor& views)
      : viewID(std::move(viewID)), trigger(trigger), views(views) {}

  void Execute() override {
    views.SetTrigger(viewID, trigger);
    Complete();
  }

 private:
  std::string viewID;
  Engine::NameId trigger;
  IAnimatedViewsExecutor& views;
};

}  // namespace Tasks
}  // namespace AnimatedViews
}  // namespace Qor::Slots::Animation
