#pragma once

#include <utility>

#include "engine/scene/component.h"

namespace Plinth::Utils {

// Runs routines on a component that lasts as long as the app, so they do not end with whoever started them.
// A routine that uses its starter belongs with Core::StartRoutine instead.
class CoroutineProxy final : public Core::Object {
 public:
  explicit CoroutineProxy(Core::Ref<Engine::Component> proxy) : proxy(std::move(proxy)) {}

  Core::Handle StartCoroutine(Core::Routine routine) { return proxy->StartRoutine(std::move(routine)); }
  void StopCoroutine(Core::Handle routine) { routine.Cancel(); }

 private:
  Core::Ref<Engine::Component> proxy;
};

}  // namespace Plinth::Utils
