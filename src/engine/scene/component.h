#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/object.h"
#include "core/routine.h"
#include "core/type_table.h"
#include "core/value.h"

namespace Engine {

class Node;
class Scene;

// A piece of behaviour or data on a node. The node owns it; everyone else holds a Ref.
//
// Its life: constructor (no node yet), authored fields, injection, OnCreate, OnEnable, OnStart, then OnUpdate
// and OnLateUpdate each frame, OnDisable, OnDestroy. An exception that leaves a hook is logged.
class Component : public Core::Object {
 public:
  static void Describe(Core::TypeTable<Component>& type);

  Component();
  ~Component() override;

  // Throws until the component has been added to a node.
  Node& GetNode() const {
    if (hostNode == nullptr) Core::Detail::ThrowMissingObject();
    return *hostNode;
  }
  bool HasNode() const { return hostNode != nullptr; }

  // The table of the component's own class. Throws for one that is neither registered nor made by Node::Add.
  const Core::TypeInfo& GetTypeInfo() const;

  bool Enabled() const { return enabledSelf; }
  void SetEnabled(bool enabled);
  // True from OnEnable to OnDisable: enabled, on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return hooksRunning; }

  // Takes this component, not its node, out of the scene at the end of the frame.
  void DestroyComponent();

  // Runs a routine that also stops when the node is deactivated; disabling the component does not stop it.
  // On an inactive node nothing starts.
  Core::Handle StartRoutine(Core::Routine routine);
  void StopAllRoutines();

  // Calls a method of the type table. Returns false when there is none of that name.
  bool CallByName(std::string_view method, const Core::Value& argument = {});
  // The same after some game time, whether or not the node is still active.
  void CallLater(std::string_view method, double seconds);
  void CallRepeatedly(std::string_view method, double firstSeconds, double intervalSeconds);
  // With no name, these two mean every method.
  void CancelCalls(std::string_view method = {});
  bool IsCallPending(std::string_view method = {}) const;

  // A small number that the base of a family of components gives them, so that a walk over every node of the
  // scene each frame tells them apart without asking each one's type: 0 unless such a base sets it. The
  // render components are the family that sets it.
  std::uint8_t WalkTag() const { return walkTag; }

 protected:
  explicit Component(std::uint8_t walkTag);

  // Once, when the node first becomes active, even if this component is disabled. Everything that becomes
  // active together is created, parents first, before any of it is enabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, just before the first update, so that whoever made the node can fill it in first.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  // Only after OnCreate. Subscriptions and other nodes that are being destroyed are still intact.
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  struct DeferredWork;

  // A component that does not override one of these leaves that list on its first call and costs nothing
  // from then on. They are private so that no override can call them.
  virtual void OnUpdate() { wantsHook[kUpdateHook] = false; }
  virtual void OnLateUpdate() { wantsHook[kLateUpdateHook] = false; }

  void RunCreateHook();
  void SyncEnabledHooks();
  void RunDestroyHook();
  DeferredWork& Deferred();
  void ScheduleCall(std::string_view method, double seconds, double intervalSeconds);

  enum FrameHook { kUpdateHook, kLateUpdateHook, kFrameHookCount };

  Node* hostNode = nullptr;
  mutable const Core::TypeInfo* ownTypeInfo = nullptr;
  std::unique_ptr<DeferredWork> deferredWork;
  std::uint8_t walkTag = 0;
  bool enabledSelf = true;
  bool hooksCreated = false;
  bool hooksRunning = false;
  bool hooksStarted = false;
  bool hooksEnded = false;
  bool wantsHook[kFrameHookCount] = {true, true};
  bool listedForHook[kFrameHookCount] = {false, false};
};

}  // namespace Engine
