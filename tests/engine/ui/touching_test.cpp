#include "engine/input/touching.h"

#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "support/engine/scene_test.h"

namespace Engine {
namespace {

// A card with a corner badge, and a panel laid over its right half.
class Touching : public Testing::SceneTest {
 protected:
  Touching() {
    card.SetSize({200, 300});
    card.Add<Image>();
    Node& badge = card.CreateChild("Badge");
    badge.SetSize({40, 40});
    badge.SetAnchoredPosition({-60, 100});
    badge.Add<Image>();
    Node& panel = scene.CreateNode("Panel");
    panel.SetSize({100, 300});
    panel.SetAnchoredPosition({50, 0});
    panel.Add<Image>();
    Step();
  }

  // Puts a finger down and reports, in the frame that it lands, whether it touches the card.
  bool PressAt(Vec2 designPoint) {
    app.Post({.kind = WindowEvent::Kind::PointerDown, .position = Drive::Robot::ToScreen(designPoint)});
    Step();
    return LegacyGamesHelpers::EventSystemIsTouching(card);
  }

  Node& card = scene.CreateNode("Card");
};

TEST_F(Touching, AnswersForATouchThatHasJustBegun) {
  struct Case {
    const char* where;
    Vec2 point;
    bool touching;
  };
  for (const Case& each :
       {Case{"on the card", {-60, 0}, true}, Case{"on a child of the card", {-60, 100}, true},
        Case{"on a panel over the card", {60, 0}, false}, Case{"on nothing", {500, 300}, true}}) {
    EXPECT_EQ(PressAt(each.point), each.touching) << each.where;
    app.Post({.kind = WindowEvent::Kind::PointerUp, .position = Drive::Robot::ToScreen(each.point)});
    Step();
  }
}

TEST_F(Touching, IsFalseOnceTheTouchBeganInAnEarlierFrameAndWithNoTouch) {
  EXPECT_FALSE(LegacyGamesHelpers::EventSystemIsTouching(card));
  EXPECT_TRUE(PressAt({-60, 0}));
  Step();
  EXPECT_FALSE(LegacyGamesHelpers::EventSystemIsTouching(card));
}

}  // namespace
}  // namespace Engine
