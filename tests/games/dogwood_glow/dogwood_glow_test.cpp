#include <set>

#include "engine/render/image.h"
#include "games/dogwood_glow/expanding_wilds.h"
#include "games/dogwood_glow/register.h"
#include "slots/revealing_scatters/views.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::DogwoodGlow {
namespace {

void RegisterWithDogwoodGlow(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  DogwoodGlow::Register(registry);
}

class DogwoodGlowTest : public Testing::MachineTest {
 protected:
  DogwoodGlowTest() : MachineTest(&RegisterWithDogwoodGlow) { Open("dogwood_glow"); }

  std::set<long> WildReelsOnScreen() const {
    std::set<long> reels;
    for (const auto& wild : Machine().FindDescendant("Wilds")->Children())
      reels.insert(std::lround(wild->Position().x / 164) + 2);
    return reels;
  }

  // How many tiles of the symbol still show it.
  long Showing(const std::string& symbol) const {
    return std::ranges::count_if(
        Get<IVisibleStoppedTilesModel>().GetTilesWithSymbolID(symbol),
        [](const auto& tile) { return tile->TileNode().FindDescendant("Body")->ActiveInHierarchy(); });
  }
};

TEST_F(DogwoodGlowTest, PresentsItsFeatures) {
  backend.ForceOutcome("expandingWild");
  Play();
  EXPECT_FALSE(WildReelsOnScreen().empty());
  Shot("dogwood_wild");

  backend.ForceOutcome("freeSpins");
  Spin();
  StepUntilState("FREE_SPINS_INTRO");
  StepSeconds(4);
  // The lanterns have left their places on the reels, whichever reel they travel to.
  EXPECT_EQ(Showing("SCATTER"), 0);
  // Each draws in an order set by its height.
  const auto lanterns = Machine().GetAllInChildren<GameFeatures::RevealingScatter::RevealingScatterView>();
  ASSERT_EQ(lanterns.size(), 3u);
  for (const auto* lantern : lanterns) {
    const Engine::Node& node = lantern->GetNode();
    EXPECT_EQ(node.FindDescendant("Art")->Require<Engine::Image>().sortingOrder,
              300 + 4 - static_cast<int>(std::floor(node.Position().y)));
  }
  Shot("dogwood_lanterns");
  StepUntilState("FREE_SPINS_NEXT");
  EXPECT_THAT(Texts(), ::testing::Contains("2x"));
  Shot("dogwood_free_spins");
  StepUntilIdle();
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The reply does not say where the wilds have slid to, so both sides must work out the same.
TEST_F(DogwoodGlowTest, WildsSlideAsTheBackendPaysThem) {
  frameSeconds = 0.1;
  int slid = 0;
  for (int round = 0; round < 15; ++round) {
    // A retrigger makes the round longer.
    backend.ForceOutcome(round % 5 == 0 ? "retrigger" : "freeSpins");
    Spin();
    StepUntilState("FREE_SPINS_INTRO");
    std::vector<std::set<long>> shown;
    const Core::Scope watching;
    Get<ISpinScheduler>().Started.Add(&watching, [&] { shown.push_back(WildReelsOnScreen()); });
    ASSERT_TRUE(StepUntilIdle());

    const auto spins = backend.LastSession().spins;
    for (std::size_t i = 1; i < spins.size(); ++i) {
      for (long reel = 0; reel < 5; ++reel) {
        if (std::ranges::count(spins[i].landed[reel], "WILD") > 0) continue;
        const bool isPaidAsWild = spins[i].grid[reel][0] == "WILD";
        EXPECT_EQ(shown.at(i - 1).contains(reel), isPaidAsWild) << "spin " << i << ", reel " << reel;
        slid += isPaidAsWild;
      }
    }
    EXPECT_EQ(Balance(), LedgerBalance());
  }
  EXPECT_GT(slid, 0);
}

}  // namespace
}  // namespace Qor::Slots::DogwoodGlow
