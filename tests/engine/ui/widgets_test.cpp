/*
 * Drives the widgets, layouts and gesture recognisers as a player would, with taps, drags and keys
 * in design coordinates that have their origin at the centre of the screen and y pointing up.
 * Listeners write what they hear into one list of clicks, whose order the tests compare. Layout
 * results are read only after a Step(), since sizes and positions are worked out in the frame.
 */
#include "engine/ui/widgets.h"

#include <gmock/gmock.h>

#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "support/engine/scene_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class Widgets : public Testing::SceneTest {
 protected:
  static Node& Box(Node& parent, std::string name, Vec2 size, Vec2 at = Vec2(0)) {
    Node& node = parent.CreateChild(std::move(name));
    node.SetSize(size);
    node.SetAnchoredPosition(at);
    return node;
  }

  // The node's name and its label differ, so a test can tap by either, while the click is recorded
  // under the label's text.
  Button& AddButton(Node& parent, const std::string& text, Vec2 at = Vec2(0)) {
    Node& node = Box(parent, text + "Button", {200, 100}, at);
    node.Add<Image>();
    node.CreateChild("Text").Add<Label>().text = text;
    auto& button = node.Add<Button>();
    button.onClick.Add(&owner, [this, text] { clicks.push_back(text); });
    return button;
  }

  // Ten buttons in a view that shows three.
  ScrollView& AddList() {
    Node& view = Box(root, "List", {200, 300});
    view.Add<Clip>();
    Node& content = Box(view, "Content", {200, 0});
    // Held by its top edge, the content starts with row 0 at the top of the view, and its anchored
    // y grows as the list scrolls towards row 9. Its height starts at 0 and comes from the layout.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.Add<VerticalLayout>().fitHeight = true;
    for (int i = 0; i < 10; ++i) AddButton(content, std::to_string(i));
    auto& list = view.Add<ScrollView>();
    list.content = content;
    Step();
    return list;
  }

  void TapAt(Vec2 point) { robot.TapAt(Drive::Robot::ToScreen(point)); }
  void Drag(Vec2 from, Vec2 to, double seconds = 0.25) {
    robot.Drag(Drive::Robot::ToScreen(from), Drive::Robot::ToScreen(to), seconds);
  }

  Node& root = scene.Root();
  std::vector<std::string> clicks;
};

TEST_F(Widgets, ATapGoesToTheTopmostCanvasAtAnyScreenSize) {
  app.Resize({1024, 768});
  Node& popup = scene.CreateNode("Popup");
  popup.Add<Canvas>().sortingOrder = 5;
  AddButton(popup, "Front", {400, 200});
  AddButton(root, "Back", {400, 200});
  // Both buttons lie at the same point, so the one on the higher sorting order covers the other
  // until the popup goes.
  EXPECT_FALSE(robot.TryTap("Back"));
  Tap("front");
  popup.Destroy();
  Tap("BackButton");
  EXPECT_THAT(clicks, ElementsAre("Front", "Back"));
}

TEST_F(Widgets, AButtonIgnoresWhatIsNotAProperTap) {
  Node& panel = scene.CreateNode("Panel");
  auto& group = panel.Add<Group>();
  Button& button = AddButton(panel, "Spin");

  // The button reaches from -100 to 100 across. The first drag presses on it and lets go outside,
  // the second presses outside and lets go on it, and neither may click.
  Drag({0, 0}, {300, 0});
  Drag({300, 0}, {0, 0});
  group.interactable = false;
  TapAt({0, 0});
  StepSeconds(0.2);
  EXPECT_EQ(button.targetGraphic->tint, button.colors.disabled);
  EXPECT_FALSE(robot.TryTap("Spin"));
  group.interactable = true;

  app.Post({.kind = WindowEvent::Kind::PointerDown, .position = Drive::Robot::ToScreen({0, 0})});
  Step();
  EXPECT_EQ(button.State(), WidgetState::Pressed);
  // Switching the input off in the middle of a press must let the button go without a click, and
  // the tap that follows must not reach it.
  app.GetInput().SetEnabled(false);
  TapAt({0, 0});
  EXPECT_EQ(button.State(), WidgetState::Normal);
  EXPECT_THAT(clicks, ElementsAre());

  app.GetInput().SetEnabled(true);
  // This listener destroys the button while its own onClick is still being raised, which the
  // button has to survive. The drag ends at x 40, still on the button, so it counts as a tap.
  button.onClick.Add(&owner, [&] { panel.DestroyNow(); });
  Drag({0, 0}, {40, 0});
  EXPECT_THAT(clicks, ElementsAre("Spin"));
}

TEST_F(Widgets, TogglesOfAGroupExcludeEachOther) {
  auto& group = scene.CreateNode("Tabs").Add<ToggleGroup>();
  const auto add = [&](const std::string& name, float x) {
    auto& toggle = Box(root, name, {80, 80}, {x, 0}).Add<Toggle>();
    toggle.group = group;
    toggle.whenOn = toggle.GetNode().CreateChild("Mark");
    toggle.onValueChanged.Add(&owner, [this, name](bool on) { clicks.push_back(name + (on ? "+" : "-")); });
  };
  add("A", -100);
  add("B", 100);
  // A group lets its lit toggle be switched off: the second tap on A gives "A-", so both are off
  // when B is tapped and just "B+" follows.
  for (const char* name : {"A", "A", "B"}) Tap(name);
  EXPECT_THAT(clicks, ElementsAre("A+", "A-", "B+"));
  EXPECT_FALSE(robot.Shows("A/Mark"));
  EXPECT_TRUE(robot.Shows("B/Mark"));
}

TEST_F(Widgets, ASliderFollowsThePointerWithinItsEnds) {
  Node& track = Box(root, "Track", {400, 40});
  auto& slider = track.Add<Slider>();
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  slider.handle = Box(track, "Handle", {20, 60});
  slider.fill = track.CreateChild("Fill");
  slider.fill->Stretch();

  // The track runs from -200 to 200, so x -85 lies 115 / 400 along it, which is 2.875 of 10 and
  // rounds to 3. The fill is then 3 / 10 of 400, or 120.
  TapAt({-85, 0});
  EXPECT_EQ(slider.Value(), 3);
  EXPECT_NEAR(slider.fill->Size().x, 120, 0.01);
  // The pointer ends beyond the track both across and upwards; the value stops at 10 and the
  // handle at the track's right end, x 200.
  Drag({0, 0}, {600, 100});
  EXPECT_EQ(slider.Value(), 10);
  EXPECT_NEAR(slider.handle->Position().x, 200, 0.01);
}

TEST_F(Widgets, AFieldEditsCharactersAndKeepsTheBackKeyToItself) {
  Node& node = Box(root, "Name", {120, 50});
  auto& field = node.Add<InputField>();
  field.label = Box(node, "Text", {120, 50}).Add<Label>();
  field.characterLimit = 20;
  field.onEndEdit.Add(&owner, [this](const std::string& text) { clicks.push_back(text); });
  app.GetInput().BackKeyPressed.Add(&owner, [this] { clicks.push_back("back"); });

  Tap("Name");
  robot.Type("Zoë!");
  // Left puts the caret before "!", so Backspace removes the "ë" whole, though it takes two bytes
  // in UTF-8. The "<b>" typed next is shown as plain characters, not taken as markup.
  for (const char* key : {"Left", "Backspace"}) robot.PressKey(key);
  robot.Type("<b>");
  EXPECT_THAT(Texts(), ElementsAre("Zo<b>!"));
  robot.PressKey("End");
  // The text already has 6 characters, so the limit of 20 leaves room for 14 of these:
  // "0123456789" and "abcd". The field is too narrow for them all and shows the end, where the
  // caret is.
  robot.Type("0123456789abcdefghij");
  EXPECT_THAT(Texts(),
              ElementsAre(testing::AllOf(testing::EndsWith("abcd"), testing::Not(testing::HasSubstr("Zo")))));
  // The first Escape ends the edit and goes no further; the second finds no field in use and
  // arrives as the back key.
  for (const char* key : {"Escape", "Escape"}) robot.PressKey(key);
  EXPECT_THAT(clicks, ElementsAre("Zo<b>!0123456789abcd", "back"));
}

TEST_F(Widgets, AListScrollsInsteadOfClickingAndSpringsBackToItsEnds) {
  ScrollView& list = AddList();
  EXPECT_THAT(Texts(), ElementsAre("0", "1", "2"));
  // The drag starts on a button, yet must scroll by about its own 200 units without a click, then
  // coast on after the release.
  Drag({0, -100}, {0, 100});
  const float released = list.content->AnchoredPosition().y;
  EXPECT_NEAR(released, 200, 20);
  StepSeconds(4);
  EXPECT_GT(list.content->AnchoredPosition().y, released + 100);

  // A normalized y of 0 is the end of the list and 1 its top. Dragging on past the end gives a
  // negative value, which springs back to 0.
  list.SetNormalizedPosition({0, 0});
  Drag({0, -100}, {0, 140});
  EXPECT_LT(list.NormalizedPosition().y, -0.05);
  StepSeconds(2);
  EXPECT_NEAR(list.NormalizedPosition().y, 0, 0.001);
  EXPECT_FALSE(robot.TryTap("0"));
  Tap("9");
  EXPECT_THAT(clicks, ElementsAre("9"));

  app.Post({.kind = WindowEvent::Kind::Wheel, .wheel = {0, 50}});
  Step();
  EXPECT_NEAR(list.NormalizedPosition().y, 1, 0.001);
}

TEST_F(Widgets, LayoutsShareRoomSkipInactiveChildrenAndNest) {
  Node& row = Box(root, "Row", {500, 100});
  auto& line = row.Add<HorizontalLayout>();
  line.padding = Vec4(10);
  line.spacing = 20;
  line.align = Placement::TopLeft;
  Node& fixed = Box(row, "Fixed", {100, 40});
  Box(row, "Off", {100, 40}).SetActive(false);
  Node& rest = Box(row, "Rest", {0, 40});
  rest.Add<LayoutItem>().share = 1;
  Node& cells = row.CreateChild("Cells");
  auto& grid = cells.Add<GridLayout>();
  grid.cellSize = {30, 20};
  grid.columns = 2;
  for (int i = 0; i < 3; ++i) Box(cells, "Cell", {1, 1});
  Step();

  // The row spans -250 to 250 and padding leaves 480. Fixed takes 100, the two grid columns 60 and
  // two gaps 40, so Rest gets 280. The inactive child costs neither width nor a gap. The third
  // cell opens the grid's second row, 20 below the top at 40.
  EXPECT_EQ(fixed.WorldRect(), (Rect{-240, 0, 100, 40}));
  EXPECT_EQ(rest.WorldRect(), (Rect{-120, 0, 280, 40}));
  EXPECT_EQ(cells.Child(2).WorldRect(), (Rect{180, 0, 30, 20}));
}

TEST_F(Widgets, ASizeFitterTakesTheSizeOfItsLabel) {
  Node& tag = Box(root, "Tag", {10, 10});
  auto& label = tag.Add<Label>();
  label.text = "A longer tag";
  tag.Add<SizeFitter>().fitHeight = false;
  Step();
  EXPECT_GT(label.PreferredSize().x, 10);
  EXPECT_EQ(tag.Size(), Vec2(label.PreferredSize().x, 10));
}

TEST_F(Widgets, RecognisersTellTapsSwipesDragsAndCurvesApart) {
  TapRecognizer tap;
  SwipeRecognizer swipe;
  DragRecognizer drag;
  CurveRecognizer curve;
  int taps = 0;
  std::vector<SwipeDirections> swipes;
  float turn = 0;
  tap.Recognized.Add(&owner, [&] { ++taps; });
  swipe.Recognized.Add(&owner, [&](SwipeDirections directions) { swipes.push_back(directions); });
  curve.Recognized.Add(&owner, [&](float degrees) { turn += degrees; });
  Vec2 dragged(0);
  int drags = 0;
  drag.Recognized.Add(&owner, [&](Vec2 movement) { dragged += movement; });
  drag.Completed.Add(&owner, [&] { ++drags; });
  curve.reportStep = 5;
  tap.Start();
  swipe.Start();
  drag.Start();
  curve.Start();

  TapAt({0, 0});
  Drag({0, 0}, {20, 200});
  Drag({0, 0}, {-200, -200});
  // Two seconds is too slow for a swipe, but it still counts as a drag, and its straight path
  // gives no turn.
  Drag({0, 0}, {200, 0}, 2);
  EXPECT_EQ(taps, 1);
  EXPECT_THAT(swipes, ElementsAre(SwipeDirections{.up = true}, SwipeDirections{.left = true, .down = true}));
  EXPECT_EQ(turn, 0);
  EXPECT_EQ(drags, 3);
  using Drive::Robot;
  // ToScreen maps points, not distances, so the screen position of the origin is taken off once
  // for each of the three drags.
  const Vec2 travel = Robot::ToScreen({20, 200}) + Robot::ToScreen({-200, -200}) + Robot::ToScreen({200, 0}) -
                      3.0f * Robot::ToScreen({0, 0});
  EXPECT_NEAR(dragged.x, travel.x, 0.01);
  EXPECT_NEAR(dragged.y, travel.y, 0.01);

  swipe.Stop();
  drag.Stop();
  // A half circle in steps of 10 degrees gives 18 moves. The first only sets a direction and the
  // other 17 each turn by 10, hence 170. All are posted before one Step(), so each move in a frame
  // has to be counted.
  for (float angle = 0; angle <= 180; angle += 10) {
    const auto kind = angle == 0 ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerMove;
    app.Post({.kind = kind, .position = Drive::Robot::ToScreen(Rotated({200, 0}, angle))});
  }
  Step();
  EXPECT_NEAR(turn, 170, 1);
  EXPECT_EQ(swipes.size(), 2u);
}

}  // namespace
}  // namespace Engine
