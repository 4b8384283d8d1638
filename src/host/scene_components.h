// Two general components for authored screens.
#pragma once

#include "engine/math.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/component.h"

namespace Qor::Common {

// Keeps the sides of its stretched rectangle clear of the screen's cut-out.
class UISafeArea final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<UISafeArea>& type);

  // Kept free on the side opposite the cut-out.
  float androidMargin = 10;

 private:
  void OnStart() override { Refresh(); }
  void OnUpdate() override { Refresh(); }
  void Refresh();

  Engine::Rect lastSafeArea{};
};

// Lets content act on the steps of a node's life.
class RuntimeLifecycleEventsProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RuntimeLifecycleEventsProxy>& type);

 private:
  void OnCreate() override { awakeEvent.Raise(); }
  void OnStart() override { startEvent.Raise(); }
  void OnEnable() override { enableEvent.Raise(); }
  void OnDisable() override { disableEvent.Raise(); }
  void OnDestroy() override { destroyEvent.Raise(); }

  Engine::AuthoredEvent<> awakeEvent;
  Engine::AuthoredEvent<> startEvent;
  Engine::AuthoredEvent<> enableEvent;
  Engine::AuthoredEvent<> disableEvent;
  Engine::AuthoredEvent<> destroyEvent;
};

}  // namespace Qor::Common
