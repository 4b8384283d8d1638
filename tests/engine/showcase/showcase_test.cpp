/*
 * Plays a fixed script on the packed showcase screen and takes three pictures: at the start, with
 * the popup open and after a resize. The whole run is then repeated in a new fixture, and both
 * runs must give the same pixels.
 */
#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/render/renderer.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Engine {
namespace {

// One run of the engine on the showcase screen, from start-up to shutdown.
class ShowcaseRun final : public Testing::SceneTest {
 public:
  std::vector<Pixels> Play() {
    Node& screen = Testing::PackFolder("showcase", app.Types())->Load<Template>("Showcase")->Instantiate();
    StepSeconds(0.8);
    Capture("start");
    EXPECT_TRUE(robot.ShowsText("Your 1st visit earns 5,000"));
    EXPECT_FALSE(robot.ShowsText("Prize 9"));

    robot.Drag(Drive::Robot::ToScreen({-400, -250}), Drive::Robot::ToScreen({-400, 150}));
    StepSeconds(2);
    EXPECT_TRUE(robot.ShowsText("Prize 9"));
    EXPECT_FALSE(robot.ShowsText("Prize 1"));

    Tap("CLAIM");
    StepSeconds(0.6);
    Capture("popup");
    EXPECT_TRUE(screen.Find("Reward")->Require<SoundSource>().IsPlaying());
    EXPECT_FALSE(robot.FindTapPoint("CLAIM")) << "the popup covers it";

    Tap("COLLECT");
    EXPECT_FALSE(robot.ShowsText("WELL DONE"));
    app.Resize({1024, 768});
    Step();
    Capture("tablet");
    // The move empties the member, so Play() is meant for one call on each object.
    return std::move(pictures);
  }

 private:
  // A gtest fixture stays abstract until it has a TestBody; this empty one lets ShowcaseRun be
  // made as a plain object.
  void TestBody() override {}

  void Capture(const std::string& name) {
    Shot("showcase_" + name);
    pictures.push_back(app.GetRenderer().Screenshot());
    EXPECT_LE(app.GetRenderer().Stats().drawCalls, 25) << name;
  }

  std::vector<Pixels> pictures;
};

TEST(ShowcaseTest, IsPackedPlayedAndLooksTheSameTwice) {
  const std::vector<Pixels> first = ShowcaseRun().Play();
  const std::vector<Pixels> second = ShowcaseRun().Play();
  EXPECT_TRUE(first == second);
  // Two runs of one unchanging picture would also match, so the popup has to alter the screen.
  EXPECT_FALSE(first[0] == first[1]);
}

}  // namespace
}  // namespace Engine
