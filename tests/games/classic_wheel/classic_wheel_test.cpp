#include <algorithm>
#include <cmath>

#include "backend/http.h"
#include "core/json.h"
#include "engine/render/label.h"
#include "engine/render/window.h"
#include "games/classic_wheel/register.h"
#include "games/shared/zel_wheel/win_lines.h"
#include "slots/bets/bet_model.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::ZelClassic {
namespace {

void RegisterWithClassicWheel(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  ZelClassic::Register(registry);
}

class ClassicWheelTest : public Testing::MachineTest {
 protected:
  ClassicWheelTest() : MachineTest(&RegisterWithClassicWheel) { Open("classic_wheel"); }

  // The icons of the message bar, from the left.
  std::vector<std::string> Icons() const {
    std::vector<std::string> icons;
    for (int slot = 0; slot < 4; ++slot) {
      const Engine::Node& container = *Machine().Find("MessageBar/Icons/Slot" + std::to_string(slot));
      icons.push_back(container.Children().empty() ? "" : container.Children().front()->name);
    }
    return icons;
  }
  std::string Message() const {
    return Machine().Find("MessageBar/Icons/Text")->Require<Engine::Label>().text;
  }
};

// The bar shows each line's number, then the symbol on each reel that the line wins on, and goes round.
TEST_F(ClassicWheelTest, ShowsEachLineWithItsIconsUntilTheBetChanges) {
  backend.ForceOutcome(Core::Value::Map({{"outcome", "win"}, {"minWins", 2}}));
  Play();
  const auto wins = backend.LastSession().spins.front().wins;
  ASSERT_GE(wins.size(), 2u);
  std::vector<std::vector<std::string>> shown;
  for (int frame = 0; frame < 60 * 8 && shown.size() < wins.size() + 1; ++frame) {
    Step();
    if (shown.empty() || shown.back() != Icons()) shown.push_back(Icons());
  }
  ASSERT_EQ(shown.size(), wins.size() + 1) << "the lines go round";
  EXPECT_EQ(shown.front(), shown.back());
  for (std::size_t i = 0; i < wins.size(); ++i) {
    const auto& win = wins[i];
    std::vector<std::string> expected{"LineIcon_Line" + std::to_string(win.line)};
    for (int reel = 0; reel < 3; ++reel) {
      const bool onReel =
          std::ranges::any_of(win.cells, [reel](const auto& cell) { return cell.reel == reel; });
      expected.push_back(onReel ? "LineIcon_" + win.symbol : "LineIcon_ANY");
    }
    EXPECT_EQ(shown[i], expected) << "line " << i;
  }
  EXPECT_NE(Message().find("LINE PAYS"), std::string::npos);

  // A new bet ends the display and says so.
  Get<IBetModel>().DecreaseBet();
  StepSeconds(3);
  EXPECT_EQ(Machine().Find("MessageBar/Plain")->Require<Engine::Label>().text, "PLACE YOUR BET");
  EXPECT_FALSE(Machine().Find("MessageBar/Icons")->ActiveSelf());
}

// Lines are looped only after a win; asked to loop over none, it completes at once, and once.
TEST_F(ClassicWheelTest, ALoopOverNoLinesCompletes) {
  const Core::Scope owner;
  for (const bool loop : {false, true}) {
    int calls = 0;
    Get<ZelWheel::IWinLineDetailsLooper>().StartLooping({.Loop = loop}, {&owner, [&] { ++calls; }});
    StepSeconds(1);
    EXPECT_EQ(calls, 1) << "loop " << loop;
  }
}

// The client credits the wheel by itself, and the ledger has booked the same.
TEST_F(ClassicWheelTest, CreditsTheWheelAsTheLedgerDoes) {
  backend.ForceOutcome("wheel");
  Spin();
  ASSERT_TRUE(StepUntilState("WHEEL"));
  StepSeconds(1);
  ASSERT_TRUE(Tap("Hub"));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_GT(backend.LastSession().payout, 0);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A reply whose slice the wheel lacks still ends the wheel: its message shows 0 for the multiplier and the
// prize as sent, the error names the slice, and the wheel's total is credited once.
TEST_F(ClassicWheelTest, ASliceThatTheWheelLacksShowsNoMultiplierAndTheWheelEnds) {
  backend.Intercept("/spin$", [](const Backend::Request&, const std::function<Backend::Reply()>& answer) {
    Backend::Reply reply = answer();
    const Core::Value body = Core::ParseJson(reply.body);
    Core::Value prize = body["data"]["results"][0]["gameSpecificKeyValues"]["prizes"][0];  // shares the body
    prize.Set("id", 99);
    reply.body = Core::ToJson(body);
    return reply;
  });
  backend.ForceOutcome("wheel");
  Spin();
  ASSERT_TRUE(StepUntilState("WHEEL"));
  StepSeconds(1);
  ASSERT_TRUE(Tap("Hub"));
  StepSeconds(4.5);
  EXPECT_TRUE(robot.ShowsText("0 x ")) << "the multiplier of a slice that the wheel lacks";
  EXPECT_TRUE(TakeError("for the slice 99"));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Dragging round the wheel turns it against the way it lands; letting go spins it.
TEST_F(ClassicWheelTest, TheWheelFollowsADragRoundItAndSpinsWhenLetGo) {
  backend.ForceOutcome("wheel");
  Spin();
  ASSERT_TRUE(StepUntilState("WHEEL"));
  StepSeconds(1);
  const Engine::Node& disc = *Machine().FindDescendant("Disc");
  const float before = disc.LocalAngle();
  using Kind = Engine::WindowEvent::Kind;
  const auto point = [](float degrees) {
    const float radians = degrees * 3.14159265f / 180;
    return Drive::Robot::ToScreen({200 * std::cos(radians), 12 + 200 * std::sin(radians)});
  };
  const auto stroke = [&](float from, float to) {
    for (int step = 0; step <= 30; ++step) {
      app.Post({.kind = step == 0 ? Kind::PointerDown : Kind::PointerMove,
                .position = point(from + (to - from) * static_cast<float>(step) / 30)});
      Step();
    }
  };
  stroke(-30, 60);
  EXPECT_NEAR(disc.LocalAngle(), before - 90, 10) << "turned by the arc, against the landing turns";
  EXPECT_FALSE(robot.ShowsText("GOOD LUCK"));
  app.Post({.kind = Kind::PointerUp, .position = point(60)});
  Step(2);
  EXPECT_TRUE(robot.ShowsText("GOOD LUCK"));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A line's message shows while the lines go round, and goes with them as the next spin starts; a bet change
// puts its own word in its place.
TEST_F(ClassicWheelTest, ALinesMessageGoesWithItsLoop) {
  ExpectLineMessageGoesWithItsLoop([](const std::string& text) { return text.starts_with("LINE PAYS "); },
                                   true);
}

}  // namespace
}  // namespace Qor::Slots::ZelClassic
