#include <algorithm>

#include "core/runtime.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "games/willowmere/hot_reels.h"
#include "games/willowmere/register.h"
#include "games/willowmere/toaster.h"
#include "slots/reels/reels_model.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::GameFeatures::Willowmere {
namespace {

void RegisterWithWillowmere(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Willowmere::Register(registry);
}

class WillowmereTest : public Testing::MachineTest {
 protected:
  WillowmereTest() : MachineTest(&RegisterWithWillowmere) { Open("willowmere"); }

  std::string FireState(int reel) const {
    return std::string(Machine()
                           .Find("Stage/HotReels/Reel" + std::to_string(reel))
                           ->Require<Engine::Animator>()
                           .CurrentState()
                           .name);
  }
};

// The hot reels of the grid id catch fire one after another, 1.2 seconds apart, while the reels turn, and
// their wilds are hot until the next spin.
TEST_F(WillowmereTest, HotReelsCatchFireOneAfterAnotherWhileTheReelsSpin) {
  backend.ForceOutcome("hotReels");
  Spin();
  std::string gridId;
  for (int frame = 0; frame < 600 && gridId.find('_') == std::string::npos; ++frame) {
    Step();
    gridId = Get<ISpinDataProvider>().CurrentReelGridId();
  }
  ASSERT_NE(gridId.find('_'), std::string::npos) << gridId;
  const std::vector<std::int32_t> order = Get<HotReelConfig>().hotReelIndexIds;
  ASSERT_EQ(order.size(), gridId.size() - gridId.find('_') - 1) << gridId;
  std::vector<int> lit;
  for (int frame = 0; frame < 60 * 8 && !IsIdle(); ++frame) {
    Step();
    for (const std::int32_t hot : order) {
      if (FireState(hot - 1) != "Idle" && std::ranges::count(lit, hot) == 0) lit.push_back(hot);
    }
  }
  std::vector<int> expected(order.begin(), order.end());
  EXPECT_EQ(lit, expected) << "each hot reel, in the order picked, and none cancelled by another's stop";
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A hot reel that stops puts out its own fire and cancels only its own reveal: the next hot reel still
// catches fire when its time comes.
TEST_F(WillowmereTest, AReelThatStopsLeavesTheNextHotReelsRevealAlone) {
  std::vector<std::int32_t> order;
  for (int attempt = 0; attempt < 40 && order.size() < 2; ++attempt) {
    backend.ForceOutcome("hotReels");
    Spin();
    ASSERT_TRUE(StepUntilState("SPINNING"));
    for (int frame = 0; frame < 120 && Get<HotReelConfig>().hotReelIndexIds.empty(); ++frame) Step();
    order = Get<HotReelConfig>().hotReelIndexIds;
    if (order.size() < 2) ASSERT_TRUE(StepUntilIdle());
  }
  ASSERT_GE(order.size(), 2u) << "no spin with two hot reels";
  for (int frame = 0; frame < 400 && FireState(order[0] - 1) == "Idle"; ++frame) Step();
  ASSERT_NE(FireState(order[0] - 1), "Idle")
      << order[0] << " " << order[1] << " " << Get<ISpinDataProvider>().CurrentReelGridId() << " " << State();
  Get<IHotReelAnimatorPresenter>().Stop(order[0] - 1);
  StepSeconds(1.5);
  EXPECT_NE(FireState(order[1] - 1), "Idle") << "the second hot reel's reveal is still due";
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The reels of a win count each change of reel; its ways multiply the runs on each reel, from the first.
TEST(WillowmereToaster, CountsTheReelsAndTheWaysOfAWin) {
  struct Case {
    std::vector<int> reels;
    int count;
    std::int64_t ways;
  };
  const Case cases[] = {
      {{0, 0, 1, 2, 2}, 3, 4}, {{0, 1, 2}, 3, 1}, {{1, 2, 3}, 4, 0}, {{0, 1, 1, 1, 2, 3, 3}, 4, 6}};
  for (const Case& test : cases) {
    WinLineVO line;
    for (int row = 0; const int reel : test.reels) line.WinCoordinates.push_back({reel, row++ % 3});
    EXPECT_EQ(ToasterHighlightView::ReelsOf(line), test.count);
    EXPECT_EQ(ToasterHighlightView::WaysOf(line), test.ways);
  }
}

// The hot reels are the digits after the grid id's first underscore, revealed in the order that a string of
// letters gives.
TEST(WillowmereHotReels, ReadsTheHotReelsAndTheirOrderFromTheGridId) {
  EXPECT_EQ(HotReelConfig::HotReelPart("BASEGAME"), "");
  EXPECT_EQ(HotReelConfig::HotReelPart("HOTREELS"), "");
  EXPECT_EQ(HotReelConfig::HotReelPart("HOTREELS_25"), "25");
  EXPECT_EQ(HotReelConfig::HotReelPart("HOT_3_FREE"), "3");
  const Core::Runtime runtime;
  const Core::Own<HotReelConfig> config = Core::Make<HotReelConfig>();
  config->HotWildReelReveal = {{.HotReelConfigList = {"BA"}}, {.HotReelConfigList = {"CxA"}}};
  config->ReadHotReels("HOTREELS_25");
  EXPECT_EQ(config->hotReelIndexIds, (std::vector<std::int32_t>{5, 2}));
  config->ReadHotReels("HOTREELS_234");
  EXPECT_EQ(config->hotReelIndexIds, (std::vector<std::int32_t>{4, 2})) << "other letters are passed over";
  config->ReadHotReels("HOTREELS_4");
  EXPECT_EQ(config->hotReelIndexIds, (std::vector<std::int32_t>{4}));
  config->ReadHotReels("BASEGAME");
  EXPECT_TRUE(config->hotReelIndexIds.empty());
}

}  // namespace
}  // namespace Qor::Slots::GameFeatures::Willowmere
