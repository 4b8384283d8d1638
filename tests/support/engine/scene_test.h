#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/application.h"
#include "engine/scene/scene.h"
#include "robot/robot.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Testing {

// Gives a test the whole engine with no window, and a data folder of its own. Like RuntimeTest, it fails on
// an error line that the test has not taken, and on objects left alive.
class SceneTest : public RuntimeTest {
 protected:
  // For content that names types above the engine, set `options.registerTypes`.
  explicit SceneTest(Engine::ApplicationOptions options = {}, Core::RuntimeOptions runtimeOptions = {});
  ~SceneTest() override;

  void Step(int frames = 1) { robot.Step(frames); }
  void StepSeconds(double seconds) { robot.Wait(seconds); }
  // When the time runs out, fails the test with the visible texts and returns false.
  bool StepUntil(const std::function<bool()>& condition, double maxSeconds = 30);

  // Waits until the target (a visible text, or a node's name or path) can be hit, and taps it.
  bool Tap(std::string_view target, double maxSeconds = 10);
  std::vector<std::string> Texts() const { return robot.Texts(); }
  // Saves the screen as shots/NAME.png in the build folder.
  std::filesystem::path Shot(std::string_view name);

  TempFolder dataFolder;
  Engine::Application app;
  Engine::Scene& scene = app.GetScene();
  // The root container. Bind what the test needs, and start it if eager services matter.
  Core::Container& container = app.GetContainer();
  // For drags, typing, keys and the node tree.
  Drive::Robot robot{app};
};

}  // namespace Testing
