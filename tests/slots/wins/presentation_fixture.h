#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "slots/animation/ticker.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/task.h"
#include "slots/win_lines/paylines.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {

// The presentations that a title chooses instead of the shared ones, on variants of the test machine.
class WinPresentationsTest : public Testing::MachineTest {
 protected:
  // Executes a task made by the game and steps until it completes; false when it takes longer than that.
  bool Run(Sequences::AbstractTask& task, double maxSeconds = 30) {
    int completions = 0;
    Core::Handle listening = task.Completed.Add(&owner, [&](const auto&) { ++completions; });
    task.Execute();
    const bool done = StepUntil([&] { return completions > 0; }, maxSeconds);
    Step(2);
    listening.Cancel();
    EXPECT_EQ(completions, 1);
    return done;
  }

  // A paid spin that ends with these wins in the win data.
  void PlayWin(const Core::Value& outcome = "win") {
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
  }

  // Seconds on the kit's ticker since the first call.
  double Clock() {
    if (!clockStarted) {
      clockStarted = true;
      Get<Animation::ITicker>().SecondsTicked.Add(&owner, [this](float seconds) { clock += seconds; });
    }
    return clock;
  }

  const std::vector<WinLineVO>& Lines() { return Get<IWinDataProvider>().GetWinLines(); }

  Engine::Node& TileNode(GridCoord coord) {
    return dynamic_cast<Engine::Component&>(*Get<IVisibleStoppedTilesModel>().GetTileForCoord(coord))
        .GetNode();
  }

  bool Framed(GridCoord coord, std::string_view frame = "LineFrame") {
    return TileNode(coord).FindDescendant(frame)->ActiveInHierarchy();
  }

  // The payline numbers that the paylines presenter announces.
  std::vector<int> announced;
  double clock = 0;
  bool clockStarted = false;
  void ListenToPaylines() {
    Get<IPaylinesHighlightNotifier>().PaylineHighlighted.Add(
        &owner, [this](int id, float, std::int64_t) { announced.push_back(id); });
  }
};

// The best lines first, each drawn for its interval; equal wins keep the order of the reply.
inline std::vector<int> ByWin(std::vector<WinLineVO> lines) {
  std::ranges::stable_sort(lines, std::greater(), &WinLineVO::WinValue);
  std::vector<int> ids;
  for (const WinLineVO& line : lines) ids.push_back(std::stoi(line.PaylineID));
  return ids;
}

}  // namespace Qor::Slots
