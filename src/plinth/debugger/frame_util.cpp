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

Core::Container& GetContainer() {
  Core::Ref<Engine::Context>& sceneContext = Core::Runtime::Current().Local<RememberedContext>().sceneContext;
  if (!sceneContext) sceneContext = Engine::Scene::Current().Find<Engine::Context>();
  if (!sceneContext) throw Core::MissingObjectError("The scene has no context");
  return sceneContext->GetContainer();
}

}  // namespace Plinth::Debugger::SRFrameUtil
