// Views show things and report input; each is paired with a mediator, made and filled by the container, that
// connects it to models and signals. A view that starts walks up its nodes to the nearest binder that maps
// its exact type, and that binder makes its mediator:
//
//   void MainGameBinder::InstallViewMediatorBindings() {
//     BindViewMediator<HudTokenView, HudTokenMediator>();
//   }
//
// The mediator's Init may take its view by its own type; it is handed this view.
#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "core/container.h"
#include "engine/scene/context.h"
#include "engine/scene/node.h"

namespace com::qorgames::videobingo::injection {

class IMediator;

class IView {
 public:
  virtual ~IView() = default;
  virtual void SetMediator(Core::Own<IMediator> mediator) = 0;
  virtual bool InitView() = 0;
  virtual void Cleanup() = 0;
};

class IMediator {
 public:
  virtual ~IMediator() = default;

  // The view's node, which is also its transform.
  Core::Ref<Engine::Node> gameObject;
  Core::Ref<Engine::Node> transform;

  virtual void OnInit() = 0;
  virtual void OnRegister() = 0;
  virtual void OnRemove() = 0;
  virtual void Cleanup() = 0;
  virtual void OnEnable() = 0;
  virtual void OnDisable() = 0;
};

class View : public Engine::Component, public IView {
 public:
  static void Describe(Core::TypeTable<View>& type);

  void SetMediator(Core::Own<IMediator> newMediator) override;
  bool InitView() override { return false; }
  void Cleanup() override {}

  IMediator* Mediator() const { return mediator.Get(); }
  bool IsInitComplete() const { return isInitComplete; }

 protected:
  void OnStart() override { InitialiseView(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Binds and registers the mediator, once. Throws when no binder up to the root maps this view's type.
  void InitialiseView();

 private:
  void BubbleToViewMediatorContext();

  Core::Own<IMediator> mediator;
  bool isInitComplete = false;
};

class Mediator : public Core::Object, public IMediator {
 public:
  void OnInit() override {}
  void OnRegister() override {}
  void OnRemove() override {}
  void Cleanup() override {}
  void OnEnable() override {}
  void OnDisable() override {}

 protected:
  // Runs the routine on the view, so that it stops with the view's node.
  Core::Handle StartCoroutine(Core::Routine routine);
  // A copy of the node, outside the scene and not injected.
  static Core::Own<Engine::Node> Instantiate(const Engine::Node& source) { return Engine::Copy(source); }
};

namespace Detail {

template <class Parameter>
struct ViewParameter {
  using Type = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<Parameter>>>;
};
template <class T>
struct ViewParameter<Core::Ref<T>> {
  using Type = T;
};

template <class V, class Parameter>
constexpr bool kTakesView = [] {
  using Wanted = typename ViewParameter<std::remove_cvref_t<Parameter>>::Type;
  if constexpr (std::is_class_v<Wanted>) {
    return std::is_base_of_v<IView, Wanted> && std::is_convertible_v<V*, Wanted*>;
  } else {
    return false;
  }
}();

template <class V, class Method>
struct InitTakesView : std::false_type {};
template <class V, class Declarer, class... Parameters>
struct InitTakesView<V, void (Declarer::*)(Parameters...)>
    : std::bool_constant<(kTakesView<V, Parameters> || ...)> {};

template <class V, class M>
constexpr bool MediatorTakesView() {
  if constexpr (requires { &M::Init; }) {
    return InitTakesView<V, decltype(&M::Init)>::value;
  } else {
    return false;
  }
}

}  // namespace Detail

class ViewMediatorBinder : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ViewMediatorBinder>& type);

  // Called by the container when it fills its context's nodes.
  void Construct(Core::Container& newContainer) { container = &newContainer; }
  virtual void InstallViewMediatorBindings() {}

  // The first mapping of a view type wins.
  template <class V, class M>
  void BindViewMediator() {
    static_assert(std::is_base_of_v<IView, V> && std::is_base_of_v<IMediator, M>);
    viewMediatorTypeMap.try_emplace(std::type_index(typeid(V)), MediatorType{&Make<V, M>});
  }

  // Binds the view's mediator when its exact type is mapped here.
  bool ProcessViewIfExist(View& view);

 private:
  struct MediatorType {
    Core::Own<IMediator> (*make)(View& view, Core::Container& container);
  };

  // Made, given to the view so that it knows its node, injected, then initialised.
  template <class V, class M>
  static Core::Own<IMediator> Make(View& view, Core::Container& container) {
    const Core::Own<M> mediator = Core::Make<M>();
    view.SetMediator(mediator);
    if constexpr (Detail::MediatorTakesView<V, M>()) {
      container.Inject(Core::TypeOf<M>(), *mediator, {Core::Argument(static_cast<V*>(&view))});
    } else {
      container.Inject(Core::TypeOf<M>(), *mediator);
    }
    mediator->OnInit();
    return mediator;
  }
  void BindMediator(const MediatorType& type, View& view);

  Core::Ref<Core::Container> container;
  std::unordered_map<std::type_index, MediatorType> viewMediatorTypeMap;
};

// The container's contexts under the game's own names.
class VBGameObjectContext final : public Engine::Context {};
class VBSceneContext final : public Engine::Context {};

}  // namespace com::qorgames::videobingo::injection
