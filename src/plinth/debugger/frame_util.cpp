#include "plinth/debugger/frame_util.h"

#include "core/runtime.h"
#include "engine/scene/context.h"
#include "engine/scene/scene.h"

namespace Plinth::Debugger::SRFrameUtil {
namespace {

struct RememberedContext {
  Core::Ref<Engine::Context> sceneContext;
};

}  // namespace

Core::Container* TryGetContainer() {
  Core::Ref<Engine::Context>& sceneContext = Core::Runtime::Current().Local<RememberedContext>().sceneContext;
  if (!sceneContext) {
    Engine::Scene* scene = Engine::Scene::TryCurrent();
    if (scene == nullptr) return nullptr;
    sceneContext = scene->Find<Engine::Context>();
  }
  return sceneContext ? &sceneContext->GetContainer() : nullptr;
}

Core::Container& GetContainer() {
  Core::Container* container = TryGetContainer();
  if (container == nullptr) throw Core::MissingObjectError("The scene has no context");
  return *container;
}

}  // namespace Plinth::Debugger::SRFrameUtil
