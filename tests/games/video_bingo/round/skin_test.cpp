// The skin pass, started by hand as nothing in the game starts it: the UI configuration's records restyle and
// move the objects of the panel of the device kind, and the game then opens.
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "games/video_bingo/round/round_fixture.h"

namespace com::qorgames::videobingo {
namespace {

// Binds the asset manager beside the usual commands, and does so before Start, so that the skin
// pass can look for fonts and sprites and find none.
class SkinPass : public Testing::RoundScene {
 protected:
  SkinPass() {
    BindRoundWithCommands();
    round->Bind<AssetManager>();
    round->Start();
  }
};

TEST_F(SkinPass, RecordsRestyleAndMoveTheirObjectsAndWhatTheCachesLackStaysAsAuthored) {
  // The node's name is the key under which both groups of records are filed, and the paths in them
  // start below this node.
  Engine::Node& panel = scene.CreateNode("Panel - MainGame_Tablet");
  Engine::Node& title = panel.CreateChild("Header").CreateChild("Title");
  auto& label = title.Add<Engine::Label>();
  label.text = "authored";
  auto& logo = panel.CreateChild("Logo").Add<Engine::Image>();
  // The title has a record in both groups, one for its place and one for its look. The panel's own
  // record has no path and nothing to change, while the logo's names a sprite that is not held.
  Get<UIConfigModel>().LoadDataFromString(R"({
    "transformData": {"Panel - MainGame_Tablet": {"transform": {"gameObjectName": "Title",
        "path": "Header/Title", "anchor": {"x": 12, "y": -40}, "pivot": {"x": 0, "y": 1}}}},
    "skinData": {"Panel - MainGame_Tablet": {"skin": {"gameObjectName": "Panel - MainGame_Tablet"},
      "Title": {"skin": {"gameObjectName": "Title", "path": "Header/Title", "text": "BINGO NIGHT",
          "fontSize": 40, "font": "Marquee", "fontColor": {"a": 1, "r": 1, "g": 0.5, "b": 0},
          "localScale": {"x": 2, "y": 2}}},
      "Logo": {"skin": {"gameObjectName": "Logo", "path": "Logo", "sprite": "logo_night"}}}}})");
  int opened = 0;
  Get<InitGameSignal>().AddListener(&owner, [&] { ++opened; });

  // The whole pass runs inside this dispatch, so the results are checked without a step.
  Get<InitSkinSignal>().Dispatch();
  EXPECT_EQ(label.text, "BINGO NIGHT");
  EXPECT_FLOAT_EQ(label.size, 40);
  EXPECT_FLOAT_EQ(label.color.g, 0.5f);
  EXPECT_FLOAT_EQ(title.LocalScale().x, 2);
  EXPECT_EQ(logo.sprite, nullptr) << "a sprite the game does not hold leaves the image as it was";
  EXPECT_EQ(title.AnchoredPosition(), Engine::Vec2(12, -40));
  EXPECT_EQ(title.Pivot(), Engine::Vec2(0, 1));
  EXPECT_EQ(opened, 1) << "the transform pass ends by opening the game";
}

}  // namespace
}  // namespace com::qorgames::videobingo
