#include "engine/ui/gui.h"

#include <gmock/gmock.h>

#include "engine/device/runtime_inspector.h"
#include "support/engine/scene_test.h"

namespace Engine {
namespace {

using testing::Contains;
using testing::Not;

// A small panel drawn the way a debug tool draws it: from what it holds, every frame.
class GuiPass : public Testing::SceneTest {
 protected:
  GuiPass() {
    Gui::Instance().Drawing.Add(&owner, [this](Gui& gui) {
      if (!shown) return;
      gui.Box({20, 20, 320, 240}, "Cheats");
      gui.Label({30, 50, 300, 30}, "Presses: " + std::to_string(presses));
      if (gui.Button({30, 90, 300, 30}, "Press me")) ++presses;
      wild = gui.Toggle({30, 130, 300, 30}, wild, "Wild");
      amount = gui.NumberField({30, 170, 300, 30}, amount);
      level = gui.Slider({30, 210, 300, 20}, level, 0, 10);
    });
    Step();
  }

  bool shown = true;
  int presses = 0;
  bool wild = false;
  double amount = 5;
  float level = 2;
};

TEST_F(GuiPass, ControlsAnswerInTheFrameAfterTheTapAndOnlyOnce) {
  EXPECT_THAT(Texts(), Contains("Presses: 0"));
  Tap("Press me");
  Step(3);
  EXPECT_EQ(presses, 1);
  EXPECT_THAT(Texts(), Contains("Presses: 1"));
  Tap("Wild");
  Step();
  EXPECT_TRUE(wild);
  Tap("Wild");
  Step();
  EXPECT_FALSE(wild);
}

TEST_F(GuiPass, ANumberFieldTakesWhatIsTypedOnceTheKeyboardGoesAndKeepsItsValueForText) {
  EXPECT_THAT(Texts(), Contains("5"));
  const auto typeIn = [&](std::string_view text) {
    Tap("Gui4");
    for (int i = 0; i < 4; ++i) robot.PressKey("Backspace");
    robot.Type(text);
    robot.PressKey("Return");
    Step();
  };
  typeIn("1250");
  EXPECT_EQ(amount, 1250);
  typeIn("lots");
  EXPECT_EQ(amount, 1250);
  EXPECT_THAT(Texts(), Contains("1250"));
}

TEST_F(GuiPass, ASliderTakesWhereItIsTouchedAndHoldsItsValueWithinItsEnds) {
  EXPECT_EQ(level, 2);
  Tap("Gui5");
  Step();
  EXPECT_FLOAT_EQ(level, 5) << "the middle of the track";
  level = 25;
  Step();
  EXPECT_EQ(level, 10);
}

TEST_F(GuiPass, WhatIsNotDrawnInAFrameIsGoneAndTakesNoTaps) {
  shown = false;
  Step();
  EXPECT_THAT(Texts(), Not(Contains("Cheats")));
  EXPECT_FALSE(robot.TryTap("Press me"));
  shown = true;
  Step();
  Tap("Press me");
  Step();
  EXPECT_EQ(presses, 1);
}

TEST_F(GuiPass, ATapOnAControlThatIsNotDrawnInThatFrameIsForgotten) {
  const std::optional<Vec2> button = robot.FindTapPoint("Press me");
  ASSERT_TRUE(button);
  using Kind = WindowEvent::Kind;
  app.Post({.kind = Kind::PointerDown, .position = *button});
  Step();
  // The tap ends in a frame that does not draw the button.
  app.Post({.kind = Kind::PointerUp, .position = *button});
  shown = false;
  Step();
  shown = true;
  Step(2);
  EXPECT_EQ(presses, 0);
}

// The inspector lists the nodes under the root, and the children of the one chosen. Chosen, the pass's own
// node gains children while they are listed, since each line listed is one more control of the pass.
TEST_F(GuiPass, TheInspectorListsTheChildrenOfThePassItselfWhileTheyGrow) {
  Node& inspector = Scene::Current().Root().CreateChild("Inspector");
  inspector.Add<RuntimeInspectorOverlay>();
  Step();
  const std::string pass = Gui::Instance().GetNode().name;
  Tap(pass);
  Step(3);
  EXPECT_THAT(Texts(), Contains("Gui0"));
  EXPECT_THAT(Texts(), Contains("Presses: 0"));
  inspector.Destroy();
  Step();
}

}  // namespace
}  // namespace Engine
