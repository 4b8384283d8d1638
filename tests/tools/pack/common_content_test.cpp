/*
 * Loads the gallery pack, shows its Gallery template and taps through a toggle, a slider and a
 * button, checking the state after each tap.
 */
#include "engine/ui/widgets.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Testing {
namespace {

using CommonContentTest = SceneTest;

TEST_F(CommonContentTest, TheSharedWidgetsWork) {
  Engine::Node& gallery =
      PackFolder("gallery", app.Types())->Load<Engine::Template>("Gallery")->Instantiate();
  Step(30);
  Shot("gallery");

  Tap("Music");
  EXPECT_TRUE(gallery.Find("Popup/Music")->Require<Engine::Toggle>().IsOn());
  // The tap should leave the slider about half way, give or take 0.01.
  Tap("Volume");
  EXPECT_NEAR(gallery.Find("Popup/Volume")->Require<Engine::Slider>().Value(), 0.5f, 0.01f);
  Tap("COLLECT");
  EXPECT_FALSE(gallery.Find("Popup")->ActiveSelf());
}

}  // namespace
}  // namespace Testing
