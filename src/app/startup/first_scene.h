// The tiny first scene, which gets a frame onto the screen before the main scene's work begins.
#pragma once

#include <cstdint>

#include "core/type_table.h"
#include "engine/application.h"
#include "engine/scene/scene.h"

namespace Qor::Startup {

class SetTargetFPS final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SetTargetFPS>& type) {
    type.Base<Component>().Inject(&SetTargetFPS::Init).Field("targetFps", &SetTargetFPS::targetFps);
  }

 private:
  void Init(Engine::Application& application) { application.targetFrameRate = targetFps; }

  std::int32_t targetFps = 60;
};

// Loads the main scene a frame after content asks for it.
class LoadMainSceneDelayed : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LoadMainSceneDelayed>& type) {
    type.Base<Component>()
        .Field("MainSceneIndex", &LoadMainSceneDelayed::MainSceneIndex)
        .Method("PerformLoad", &LoadMainSceneDelayed::PerformLoad);
  }

  void PerformLoad() { StartRoutine(LoadNextFrame()); }

  std::int32_t MainSceneIndex = 1;

 private:
  Core::Routine LoadNextFrame() {
    co_await Core::NextFrame();
    Engine::Scene::Current().Load(MainSceneIndex);
  }
};

class LoadMainScene final : public LoadMainSceneDelayed {
 private:
  void OnStart() override { PerformLoad(); }
};

}  // namespace Qor::Startup
