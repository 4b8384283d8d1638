/*
 * These tests load small pieces of authored content and check the helpers attached to them.
 * Animator behaviours must report state changes even when the node is being switched off, a camera
 * controller must fit its frame to the screen, and a configurable asset must accept new values.
 * Helper types are registered before the content is packed, because the content refers to them by
 * name.
 */
#include "engine/register.h"
#include "engine/render/camera.h"
#include "plinth/scene_helpers/configurable.h"
#include "plinth/scene_helpers/register.h"
#include "plinth/scene_helpers/state_notifiers.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Plinth {
namespace {

// Idle loops every 0.1 seconds, so it ends many times within a one-second step. Gone lists the
// disabling behaviour before the notifier, the harder order for the notifier.
constexpr std::string_view kHelperContent = R"(
Character:
  Animator:
    Idle: {seconds: 0.1, loop: true, behaviours: [NotifyOnStateAnimEnd, NotifyOnExitState], on: {Leave: Gone}}
    Gone: {behaviours: [DisableObjectOnEnterState, NotifyOnEnterState]}
Eye:
  at: [0, 0, -10]
  Camera:
  OrthograficCameraController: {frameReference: Frame}
  children:
    Frame: {OrthograficCameraFrame: {phoneFrame: [0, 0, 10, 5], tabletFrame: [3, 4, 2, 8]}}
Lives: {type: ConfigurableInt, value: 3}
)";

void RegisterWithHelpers(Core::TypeRegistry& registry) {
  Engine::Register(registry);
  RegisterSceneHelpers(registry);
}

class SceneHelpersTest : public Testing::SceneTest {
 protected:
  SceneHelpersTest() : SceneTest({.registerTypes = RegisterWithHelpers}) {}

  // Packed with the types that the base constructor registered, so it relies on the base being
  // built first.
  Core::Own<Engine::Bundle> bundle = Testing::PackYaml(kHelperContent, app.Types());
};

TEST_F(SceneHelpersTest, NotifiersReportOncePerEntryEvenWhenTheNodeIsSwitchedOff) {
  Engine::Node& node = bundle->Load<Engine::Template>("Character")->Instantiate();
  auto& animator = node.Require<Engine::Animator>();
  std::string seen;
  const auto noteState = [&](const Engine::StateInfo& state) { seen += std::string(state.name) + " "; };
  animator.Behaviour<Animation::NotifyOnStateAnimEnd>()->StateAnimEnd.Add(&owner, [&] { seen += "end "; });
  animator.Behaviour<Animation::NotifyOnExitState>()->StateExited.Add(&owner, noteState);
  animator.Behaviour<Animation::NotifyOnEnterState>()->StateEntered.Add(&owner, noteState);

  // The second round shows that switching the node on again re-enters Idle and re-arms the
  // notifiers. "end" appears once per round although Idle loops about ten times.
  for (int round = 0; round < 2; ++round) {
    node.SetActive(true);
    StepSeconds(1);
    animator.SetTrigger("Leave");
    Step();
    EXPECT_EQ(std::exchange(seen, ""), "end Idle Gone ");
    EXPECT_FALSE(node.ActiveSelf());
  }
}

// The size is half the visible height. At 1600x900 the 10x5 phone frame is limited by width: 10 /
// (16/9) / 2 = 2.8125. At 2200x1000 height decides: 5 / 2 = 2.5. At 1400x1000 the tablet frame is
// used: 8 / 2 = 4. The camera keeps its own z of -10.
TEST_F(SceneHelpersTest, TheCameraFitsTheFrameForTheScreensShape) {
  Engine::Node& node = bundle->Load<Engine::Template>("Eye")->Instantiate();
  const struct {
    Engine::Vec2 screen;
    Engine::Vec3 position;
    float size;
  } cases[] = {
      {{1600, 900}, {0, 0, -10}, 2.8125f},
      {{2200, 1000}, {0, 0, -10}, 2.5f},
      {{1400, 1000}, {3, 4, -10}, 4},
  };
  for (const auto& each : cases) {
    Engine::SetScreenSize(each.screen);
    Step();
    EXPECT_EQ(node.Position(), each.position);
    EXPECT_FLOAT_EQ(node.Require<Engine::Camera>().orthographicSize, each.size);
  }
}

TEST_F(SceneHelpersTest, AConfigurableValueIsAuthoredAndCanBeChanged) {
  const auto lives = bundle->Load<Configurable::ConfigurableInt>("Lives");
  EXPECT_EQ(lives->Value(), 3);
  // Configure returns the object itself, so calls can be chained and the last value stands.
  lives->Configure(4).Configure(5);
  EXPECT_EQ(lives->Value(), 5);
}

}  // namespace
}  // namespace Plinth
