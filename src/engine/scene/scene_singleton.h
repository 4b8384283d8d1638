#pragma once

#include "core/object.h"
#include "core/runtime.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {

// A base for a component of which a scene holds one instance, reachable statically and made on first use.
//
// `class DialogManager final : public SceneSingleton<DialogManager>`. A second one is switched off and
// destroyed as soon as it is created, so none of its later hooks run. The registration lives in the runtime,
// so a second boot in one process starts with none. Derived classes hook in through OnCreateInstance and
// OnDestroyInstance.
template <class T>
class SceneSingleton : public Component {
 public:
  // Never null: without a live instance, a node named after T is made at the top of the scene to hold one.
  // One that is being destroyed still serves until it is gone, as what it served goes with it: a
  // replacement made for a component of a game being taken away would outlive the game, and stand in the
  // way of the next one's.
  static T& Instance() {
    if (T* live = Live()) return *live;
    if (T* dying = Stored(); dying != nullptr && dying->HasNode()) return *dying;
    return Scene::Current().CreateNode(Core::ShortName(typeid(T))).template Add<T>();
  }
  // Makes none, so that clean-up code can ask first.
  static bool Exists() { return Live() != nullptr; }

 protected:
  virtual void OnCreateInstance() {}
  virtual void OnDestroyInstance() {}

 private:
  struct Registration {
    Core::Ref<T> instance;
  };

  static T* Stored() {
    Core::Runtime* runtime = Core::Runtime::TryCurrent();
    return runtime != nullptr ? runtime->Local<Registration>().instance.Get() : nullptr;
  }

  static T* Live() {
    T* instance = Stored();
    if (instance == nullptr || !instance->HasNode() || instance->GetNode().IsBeingDestroyed()) return nullptr;
    return instance;
  }

  void OnCreate() final {
    if (Live() != nullptr) {
      Core::LogError("Multiple instances of " + Core::ShortName(typeid(T)) + " were created!");
      Node& node = GetNode();
      node.SetActive(false);
      node.Destroy();
      return;
    }
    Core::Runtime::Current().Local<Registration>().instance = static_cast<T*>(this);
    OnCreateInstance();
  }

  void OnDestroy() final {
    Registration& registration = Core::Runtime::Current().Local<Registration>();
    if (registration.instance.Get() != this) return;
    registration.instance.Reset();
    OnDestroyInstance();
  }
};

}  // namespace Engine
