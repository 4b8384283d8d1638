// The card tables' pay panels in the real app: the example hand, the pay rows and the way back each have
// room.
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

class PayPanels : public Testing::AppTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Follow("first-lobby")); }

  Engine::Scene& Scene() { return driver.GetGame().App().GetScene(); }
  Engine::Rect Area(const std::string& path) {
    const Engine::Node* node = Scene().FindByName(path);
    EXPECT_NE(node, nullptr) << path;
    return node != nullptr ? node->WorldRect() : Engine::Rect{};
  }
  // Each card of the example hand is clear of the BACK button and of the pay rows.
  void ExpectTheHandClear(const std::string& machine, const std::vector<std::string>& rows) {
    Run("until \"CARD TABLES\" tap \"NextPage\"\ntap \"CARD TABLES\"\nwait-state SUBLOBBY\nuntil \"DEAL\" "
        "tap "
        "\"NextPage\" \"machine_" +
        machine + "\"\nwait-state GAME\nwait 2\ntap \"PAYS\"\nwait 1");
    const Engine::Rect back = Area("Panel/Close");
    for (int card = 1; card <= 5; ++card) {
      const std::string path = "Panel/Example/Card" + std::to_string(card);
      const Engine::Rect hand = Area(path);
      EXPECT_FALSE(hand.Overlaps(back)) << machine << ": " << path << " under BACK";
      for (const std::string& row : rows)
        EXPECT_FALSE(hand.Overlaps(Area("Panel/Rows/" + row))) << machine << ": " << path << " under " << row;
    }
    Run("tap \"BACK\"\nwait 1");
    ASSERT_NO_FATAL_FAILURE(Follow("leave-card-table"));
  }
};

TEST_F(PayPanels, TheExampleHandStandsClearOfTheRowsAndOfBack) {
  ExpectTheHandClear("deuces_wild", {"Row10"});
  ExpectTheHandClear("quarry_poker", {"Row3", "Row6", "Row9"});
}

}  // namespace
}  // namespace Qor::Modules
