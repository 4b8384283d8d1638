/*
 * Raises a video player's failure and then its end by hand, and checks that the events component
 * reports a single end and logs the error under its node's name.
 */
#include "plinth/ui/ui_components.h"
#include "support/engine/scene_test.h"

namespace {

using VideoEventsTest = Testing::SceneTest;

TEST_F(VideoEventsTest, AFailedVideoEndsOnce) {
  Engine::Node& logo = scene.CreateNode("Logo");
  auto& events = logo.Add<Qor::Modules::UI::VideoPlayerEvents>();
  events.target = logo.Add<Engine::VideoPlayer>();
  int ends = 0;
  events.OnVideoEnd.Add(&owner, [&] { ++ends; });
  Step();
  events.target->Failed.Raise("no clip");
  events.target->Ended.Raise();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(TakeError("Logo video failed. Check error - no clip"));
}

}  // namespace
