/*
 * Builds the application on a temporary data folder and plays it through the robot. Tapping is a
 * timed wait like any other, so a timeout is reported in one place.
 */
#include "support/engine/scene_test.h"

#include "core/text.h"
#include "engine/render/renderer.h"
#include "support/paths.h"

namespace Testing {
namespace {

// A data folder that the test chose itself is kept.
Engine::ApplicationOptions WithDataFolder(Engine::ApplicationOptions options, const TempFolder& folder) {
  if (options.device.dataFolder.empty()) options.device.dataFolder = folder.Path();
  return options;
}

}  // namespace

// The folder is declared before the application, so it exists by the time its path is needed here.
SceneTest::SceneTest(Engine::ApplicationOptions options, Core::RuntimeOptions runtimeOptions)
    : RuntimeTest(std::move(runtimeOptions)), app(WithDataFolder(std::move(options), dataFolder)) {}

// The test's own subscriptions refer to its locals, which have gone by the time the scene is destroyed.
SceneTest::~SceneTest() {
  owner.Retire();
}

bool SceneTest::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
  if (robot.WaitUntil(condition, maxSeconds)) return true;
  ADD_FAILURE() << "Waited " << maxSeconds << " s in vain. Visible: " << Core::Join(Texts(), " | ");
  return false;
}

bool SceneTest::Tap(std::string_view target, double maxSeconds) {
  // Adds the target to the failure that StepUntil reports, which by itself names no target.
  SCOPED_TRACE("Tapping " + std::string(target));
  return StepUntil([&] { return robot.TryTap(target); }, maxSeconds);
}

std::filesystem::path SceneTest::Shot(std::string_view name) {
  // The name may contain folders: "shop/open" creates shots/shop first.
  const std::filesystem::path file = BuildDir() / "shots" / (std::string(name) + ".png");
  std::filesystem::create_directories(file.parent_path());
  app.GetRenderer().SaveScreenshot(file);
  return file;
}

}  // namespace Testing
