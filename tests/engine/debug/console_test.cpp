/*
 * Checks the debug console both as a panel worked by keys and taps and as an interface called by
 * option label. Option containers are registered with the shared console, which groups their
 * options by category and reads values through callbacks. Those callbacks change plain fields of
 * the fixture, so a test sees at once whether an option took effect. Panel tests step frames after
 * input before they read the texts on screen.
 */
#include "engine/debug/console.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "support/engine/scene_test.h"

namespace Engine::Debug {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class DebugConsole : public Testing::SceneTest {
 protected:
  DebugConsole() {
    console.PanelVisibilityChanged.Add(&owner, [this](bool visible) { shown.push_back(visible); });
    cards = Core::Make<OptionContainer>();
    // The options are added out of priority order, the last argument, so that the sorting has
    // something to do.
    cards->AddOption(Option::Action("Last", {&owner, [this] { log.push_back("last"); }}, "Cards", 2));
    cards->AddOption(
        Option::ReadOnly("Hands: ", {&owner, [this] { return std::to_string(hands); }}, "Cards", 0));
    cards->AddOption(Option::Action("Deal", {&owner, [this] { ++hands; }}, "Cards", 1));
    cards->AddOption(Option::Toggle("Wild", {&owner, [this] { return wild; }},
                                    {&owner, [this](bool on) { wild = on; }}, "Cards", 3));
    cards->AddOption(Option::Number("Stake", {&owner, [this] { return stake; }},
                                    {&owner, [this](double value) { stake = value; }}, "Cards", 4));
    console.AddOptionContainer(*cards);
    balls = Core::Make<OptionContainer>();
    balls->AddOption(Option::Action("Call", {&owner, [this] { log.push_back("call"); }}, "Balls", 0));
    console.AddOptionContainer(*balls);
  }

  // Keeps the order given, since that order is what the test compares.
  static std::vector<std::string> Labels(const std::vector<const Option*>& options) {
    std::vector<std::string> labels;
    for (const Option* option : options) labels.push_back(option->label);
    return labels;
  }

  Console& console = *Console::Shared();
  Core::Own<OptionContainer> cards;
  Core::Own<OptionContainer> balls;
  std::vector<bool> shown;
  std::vector<std::string> log;
  int hands = 0;
  bool wild = false;
  double stake = 10;
};

TEST_F(DebugConsole, OptionsAreGroupedByCategoryAndSortedByPriority) {
  EXPECT_THAT(console.Categories(), ElementsAre("Balls", "Cards"));
  EXPECT_THAT(Labels(console.OptionsOf("Cards")), ElementsAre("Hands: ", "Deal", "Last", "Wild", "Stake"));
  console.RemoveOptionContainer(*balls);
  EXPECT_THAT(console.Categories(), ElementsAre("Cards"));
  // Letting go of a container is enough to take its options out by the next frame. No explicit
  // removal is needed.
  cards = nullptr;
  Step();
  EXPECT_THAT(console.Categories(), ElementsAre());
}

TEST_F(DebugConsole, AKeyShowsThePanelWhoseValuesAreReadAgainEachFrame) {
  EXPECT_THAT(Texts(), Not(Contains("Debug options")));
  robot.PressKey("F1");
  Step();
  EXPECT_THAT(shown, ElementsAre(true));
  // "Call" can be tapped at once because the panel opens on Balls, the first category by name.
  Tap("Call");
  Step(2);
  EXPECT_THAT(log, ElementsAre("call"));
  Tap("Cards");
  Step();
  // The label ends in a space, but the text on screen is matched without it. The value is a
  // separate text, which is why "1" is looked for by itself below.
  EXPECT_THAT(Texts(), Contains("Hands:"));
  EXPECT_THAT(Texts(), Not(Contains("Call")));
  Tap("Deal");
  Step(2);
  EXPECT_EQ(hands, 1);
  EXPECT_THAT(Texts(), Contains("1"));
  Tap("Wild");
  Step(2);
  EXPECT_TRUE(wild);
  // The backquote closes the panel that F1 opened, and the Close button does the same further on.
  robot.PressKey("`");
  Step();
  EXPECT_THAT(shown, ElementsAre(true, false));
  robot.PressKey("F1");
  Tap("Close");
  Step();
  EXPECT_THAT(shown, ElementsAre(true, false, true, false));
  EXPECT_THAT(Texts(), Not(Contains("Debug options")));
}

TEST_F(DebugConsole, TheDriverPressesAnOptionByItsLabelWhetherShownOrNot) {
  // The panel has not been opened here. Pressing a toggle flips it, while a read-only option and
  // an unknown label are refused.
  EXPECT_TRUE(console.Press("Deal"));
  EXPECT_TRUE(console.Press("Wild"));
  EXPECT_TRUE(console.SetNumber("Stake", 25));
  EXPECT_FALSE(console.Press("Hands: "));
  EXPECT_FALSE(console.Press("Nothing"));
  EXPECT_EQ(hands, 1);
  EXPECT_TRUE(wild);
  EXPECT_EQ(stake, 25);
}

TEST_F(DebugConsole, ATextFieldShowsItsValueAndTakesWhatIsTyped) {
  // Declared before the container whose callbacks refer to it, so it is destroyed after them.
  std::string url = "first";
  const auto address = Core::Make<OptionContainer>();
  address->AddOption(Option::Text("Url", {&owner, [&url] { return url; }},
                                  {&owner, [&url](std::string typed) { url = std::move(typed); }}, "Balls",
                                  1));
  console.AddOptionContainer(*address);
  console.SetVisible(true);
  Step();
  EXPECT_THAT(Texts(), Contains("first"));
  // The field is found by the value it shows. Backspace takes the "t" off "first", and what is
  // typed follows at the end.
  Tap("first");
  robot.PressKey("Backspace");
  robot.Type("-and-more");
  robot.PressKey("Return");
  Step(2);
  EXPECT_EQ(url, "firs-and-more");
  EXPECT_TRUE(console.SetText("Url", "set"));
  // "Call" exists but is an action, so it takes no text.
  EXPECT_FALSE(console.SetText("Call", "set"));
  Step();
  EXPECT_THAT(Texts(), Contains("set"));
}

TEST_F(DebugConsole, APickerStepsThroughItsChoicesBothWaysAndTakesOnlyThem) {
  std::string game = "oak";
  const auto games = Core::Make<OptionContainer>();
  games->AddOption(Option::Picker("Game", {"oak", "ash", "elm"}, {&owner, [&game] { return game; }},
                                  {&owner, [&game](std::string picked) { game = std::move(picked); }},
                                  "Balls", 1));
  console.AddOptionContainer(*games);
  console.SetVisible(true);
  Step();
  // From the first choice a step back wraps to the last, and the step forward wraps to the first
  // again.
  Tap("<");
  Step(2);
  EXPECT_EQ(game, "elm");
  EXPECT_THAT(Texts(), Contains("elm"));
  Tap(">");
  Step(2);
  EXPECT_EQ(game, "oak");
  EXPECT_TRUE(console.Choose("Game", "ash"));
  // A value outside the list is refused and leaves the choice at "ash".
  EXPECT_FALSE(console.Choose("Game", "yew"));
  EXPECT_FALSE(console.Choose("Call", "ash"));
  EXPECT_EQ(game, "ash");
}

TEST_F(DebugConsole, ACategoryLongerThanThePanelTurnsItsPages) {
  const auto many = Core::Make<OptionContainer>();
  for (int row = 0; row < 40; ++row) {
    // The row number is also the priority. Sorted by label, "Row 10" would come before "Row 2".
    many->AddOption(
        Option::ReadOnly("Row " + std::to_string(row), {&owner, [] { return std::string(); }}, "Many", row));
  }
  console.AddOptionContainer(*many);
  console.SetVisible(true);
  Step();
  Tap("Many");
  Step();
  EXPECT_THAT(Texts(), Contains("Row 0"));
  EXPECT_THAT(Texts(), Not(Contains("Row 39")));
  // Compares whole texts and reads them afresh at each call, so it can serve as the loop's
  // condition.
  const auto showsLast = [this] { return std::ranges::count(Texts(), std::string("Row 39")) > 0; };
  // The number of rows on a page is left open. The limit of ten turns makes a pager that gets
  // stuck fail instead of looping for ever.
  for (int page = 0; page < 10 && !showsLast(); ++page) {
    Tap("More options");
    Step(2);
    // The first page must not come round again before the last one has been seen.
    EXPECT_THAT(Texts(), Not(Contains("Row 0")));
  }
  EXPECT_THAT(Texts(), Contains("Row 39"));
  // Turning on from the last page leads back to the first.
  Tap("More options");
  Step(2);
  EXPECT_THAT(Texts(), Contains("Row 0"));
}

}  // namespace
}  // namespace Engine::Debug
