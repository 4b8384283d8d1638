#include <cmath>

#include "core/text.h"
#include "engine/render/image.h"
#include "leaving.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots {
namespace {

class TumblingMachineTest : public LeavableMachineTest {
 protected:
  // Read off the pictures in the reel window, without asking any of the kit's models.
  SymbolGrid PicturesOnScreen() const {
    const Engine::Node& window = *Machine().FindDescendant("Window");
    const Engine::Vec2 cell = window.Size() / Engine::Vec2(5, 3);
    SymbolGrid grid(5, std::vector<std::string>(3));
    for (const auto* image : window.GetAllInChildren<Engine::Image>()) {
      const Engine::Node& art = image->GetNode();
      if (art.name != "Art" || art.LocalScale().x == 0) continue;
      const Engine::Vec2 place = Engine::Vec2(window.WorldToLocal(art.Position())) / cell;
      EXPECT_NEAR(place.y, std::round(place.y), 0.01);
      const std::string picture = Core::Replace(image->sprite->AssetName(), "_blur", "");
      grid.at(std::lround(place.x + 2)).at(std::lround(1 - place.y)) +=
          picture.substr(picture.find("plain_") + 6);
    }
    return grid;
  }

  // Plays a session, and compares every grid that came to rest with the backend's.
  void PlayAndCompare() {
    std::vector<SymbolGrid> shown;
    Core::Scope watching{&owner};
    Get<ISpinScheduler>().Completed.Add(&watching, [&] { shown.push_back(PicturesOnScreen()); });
    ASSERT_TRUE(Play());
    std::vector<SymbolGrid> evaluated;
    for (const auto& stop : backend.LastSession().spins) evaluated.push_back(stop.grid);
    ASSERT_EQ(shown, evaluated);
    ASSERT_EQ(Symbols(), evaluated.back());
    ASSERT_EQ(Balance(), LedgerBalance());
  }
};

TEST_F(TumblingMachineTest, ShowsWhatTheBackendEvaluatedOverAThousandSpins) {
  Open("test_tumble");
  SetBalance(1'000'000'000);
  frameSeconds = 0.3;
  int frame = 0;
  BeforeFrame.Add(&owner, [&] {
    if (++frame % 23 == 0) Get<ISpinScheduler>().RequestQuickStop();
  });
  int rounds = 0;
  for (int spin = 0; spin < 1000; ++spin) {
    ASSERT_NO_FATAL_FAILURE(PlayAndCompare()) << "spin " << spin;
    rounds += backend.LastSession().spins.size() > 7;
  }
  EXPECT_GT(rounds, 0) << "no free spins were played";
}

TEST_F(TumblingMachineTest, WinningSymbolsVanishBeforeTheOthersFall) {
  Open("test_tumble");
  backend.ForceOutcome("tumble");
  Spin();
  StepUntilState("TUMBLE");
  SymbolGrid survivors = Symbols();
  for (const GridCoord cell : Get<IWinDataProvider>().GetWinningCoordinates()) survivors[cell.x][cell.y] = "";
  StepSeconds(0.3);
  Shot("tumble_win");
  StepUntilState("SPINNING");
  EXPECT_EQ(Get<ISpinDataProvider>().PreviousSpinResult()->TumblingOccurs, true);
  StepSeconds(0.15);
  Shot("tumble_falling");
  for (std::size_t reel = 0; reel < survivors.size(); ++reel) {
    std::erase(survivors[reel], "");
    const std::vector<std::string> column = Symbols()[reel];
    EXPECT_TRUE(std::equal(survivors[reel].rbegin(), survivors[reel].rend(), column.rbegin()))
        << "reel " << reel;
  }
  StepUntilIdle();
}

TEST_F(TumblingMachineTest, AnnouncesFreeSpinsAndReturnsToTheTriggeringGrid) {
  Open("test_tumble");
  backend.ForceOutcome("freeSpins");
  int darkFrames = 0;
  bool announced = false;
  BeforeFrame.Add(&owner, [&] {
    if (Machine().FindDescendant("Layer")->ActiveSelf() && ++darkFrames == 30) Shot("tumble_bonus");
    announced = announced || robot.ShowsText("Free Spins");
  });
  PlayAndCompare();
  EXPECT_GT(darkFrames, 30);
  EXPECT_TRUE(announced);
  EXPECT_FALSE(Machine().FindDescendant("Layer")->ActiveSelf());
  EXPECT_TRUE(robot.ShowsText("Test Tumble"));
}

TEST_F(TumblingMachineTest, CanBeLeftAtAnyMomentOfASessionAndOpenedAgain) {
  Open("test_tumble");
  SetBalance(1'000'000);
  ExpectCleanExits("test_tumble", {"tumble", "freeSpins"}, 40);
}

using PartnerMachineTest = Testing::MachineTest;

TEST_F(PartnerMachineTest, ScrollingReelsShowAndPayWhatTheBackendEvaluated) {
  backend.EditData([](Backend::GameData& data) {
    for (Backend::Machine& machine : data.machines) {
      if (machine.gameId == "test_tumble") machine.math.Set("tumbling", false);
    }
  });
  OpenYaml(
      "Game: {extends: slots/PartnerMachine, game: test_tumble, symbols: slots/PlainSymbols, baseBet: 20, "
      "coinValue: 5}",
      "test_tumble");
  frameSeconds = 0.1;
  for (const char* outcome : {"loss", "win", "freeSpins", "bigWin", "retrigger"}) {
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
    EXPECT_EQ(Symbols(), backend.LastSession().spins.back().grid) << outcome;
    EXPECT_EQ(Balance(), LedgerBalance()) << outcome;
  }
}

}  // namespace
}  // namespace Qor::Slots
