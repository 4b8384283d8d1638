// The hidden-object rooms' map in the real app: what a searched wreck pays rises over its node.
#include <string>

#include "engine/render/label.h"
#include "engine/scene/scene.h"
#include "support/journeys/app_test.h"

namespace com::qorgames::videobingo {
namespace {

class HiddenObjectMap : public Testing::AppTest {
 protected:
  Engine::Scene& Scene() { return driver.GetGame().App().GetScene(); }

  // Lets the payouts rise and fade, and counts the frames sampled in which one was drawn over the map's
  // title.
  void WatchThePayouts(int& shown, int& overTheTitle) {
    for (int sample = 0; sample < 30; ++sample) {
      Run("wait 0.1");
      const Engine::Node* title = Scene().FindByName("Map/Title");
      ASSERT_NE(title, nullptr);
      const Engine::Rect titleArea = title->Require<Engine::Label>().WorldBounds();
      for (const Engine::Label* label : Scene().FindAll<Engine::Label>()) {
        const std::string& text = label->text;
        if (text.size() < 2 || text[0] != '+' ||
            text.find_first_not_of("0123456789,", 1) != std::string::npos)
          continue;
        ++shown;
        if (label->WorldBounds().Overlaps(titleArea)) ++overTheTitle;
      }
    }
  }
};

// The first three wrecks lie on both rows of the map, the third under the title.
TEST_F(HiddenObjectMap, ASearchedWrecksPayoutRisesClearOfTheTitle) {
  ASSERT_NO_FATAL_FAILURE(Follow("hidden-object-prefix"));
  Run(R"(bingo-collectibles 100
tap "THE WRECKS"
wait-text "The HINT button lights an object up"
wait-gone "The HINT button lights an object up")");
  int shown = 0;
  int overTheTitle = 0;
  for (const char* option : {"Option1", "Option2", "Option1"}) {
    Run(R"(until "CHOOSE A DECORATION" tap "Obj1" "Obj2" "Obj3" "Obj4" "Obj5" "Obj6" "Obj7" "Obj8")");
    Run(std::string("tap \"") + option + "\"");
    ASSERT_NO_FATAL_FAILURE(WatchThePayouts(shown, overTheTitle));
  }
  EXPECT_GT(shown, 0);
  EXPECT_EQ(overTheTitle, 0);
}

}  // namespace
}  // namespace com::qorgames::videobingo
