// The tutorial dialogs on their own: pages advanced by timers and clicks, and timers that outlive their page.
#include <gtest/gtest.h>

#include "core/json.h"
#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/screens/tutorials.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo {
namespace {

class PlainDialog final : public DialogSceneView {};
// The views here are driven by the test itself.
class IdleMediator final : public VBSceneMediator {};
class IdleTutorialMediator final : public DialogMediator {};

class TutorialBinder final : public injection::ViewMediatorBinder {
 public:
  void InstallViewMediatorBindings() override {
    BindViewMediator<MainGameDaubFTUEView, IdleTutorialMediator>();
    BindViewMediator<PlainDialog, IdleMediator>();
  }
};

class TutorialTest : public ::Testing::SceneTest {
 protected:
  TutorialTest() {
    // The container is filled and started first, because the binder is constructed on it.
    signals->Bind<PauseViewSignal>();
    signals->Bind<ResumeViewSignal>();
    signals->Bind<ResetViewSignal>();
    signals->Bind<ResetViewPositionSignal>();
    signals->Bind<ToggleInteraction>();
    signals->Start();
    Engine::Node& binderNode = scene.CreateNode("Binder");
    TutorialBinder& binder = binderNode.Add<TutorialBinder>();
    binder.Construct(*signals);
    binder.InstallViewMediatorBindings();
    Engine::Node& root = binderNode.CreateChild("Dialogs");
    manager = &root.Add<DialogManager>();
    manager->fullscreen = &root.CreateChild("Full");
  }
  // A tutorial of pages named 0, 1, ... whose records are those of the text.
  MainGameDaubFTUEView& Tutorial(const std::string& json) {
    Engine::Node& node = manager->GetNode().CreateChild("Tutorial");
    auto& tutorial = node.Add<MainGameDaubFTUEView>();
    tutorial.SetVo(FTUEDialogVO::FromValue(Core::ParseJson(json)));
    // One node per record, so an index means the same page in dialogs and in popups. Pages start
    // hidden, so whatever Shown reports as visible was switched on by the tutorial.
    for (std::size_t i = 0; i < std::dynamic_pointer_cast<FTUEDialogVO>(tutorial.vo())->popups.size(); ++i) {
      Engine::Node& page = node.CreateChild(std::to_string(i));
      page.SetActive(false);
      tutorial.dialogs.push_back(&page);
    }
    tutorial.dialogManager = manager;
    tutorial.timeManager = &time;
    return tutorial;
  }
  // Steps the game and its timers.
  void Wait(double seconds) {
    // Sixty frames make a second: 2.1 gives 126 frames, six more than a two-second timer needs. A
    // fraction of a frame is cut off.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Step();
      time.Tick();
    }
  }
  static std::string Shown(const FTUEDialog& tutorial) {
    // One digit per page, 1 for visible: "010" means the second of three pages alone.
    std::string pages;
    for (const auto& page : tutorial.dialogs) pages += page->ActiveSelf() ? '1' : '0';
    return pages;
  }

  Core::Own<Core::Container> signals = Core::Make<Core::Container>();
  DialogManager* manager = nullptr;
  TimeManager time;
};

// Only the first page lists a click action, so the click test has to act while that page is
// showing.
constexpr char kThreePages[] = R"({"type": "Sequential", "popups": [
  {"assetName": "Page", "actions": [{"type": "timer", "value": "2"}, {"type": "click", "value": "close"}]},
  {"assetName": "Page", "actions": [{"type": "timer", "value": "2"}]},
  {"assetName": "Page", "actions": [{"type": "timer", "value": "2"}]}]})";

TEST_F(TutorialTest, ASequenceShowsOnePageAtATimeAndAnOverlayKeepsThemAll) {
  for (const char* type : {"Sequential", "Overlay"}) {
    std::string json = kThreePages;
    // Swaps the ten letters of the type's value, so both kinds run on the same pages and timings.
    json.replace(json.find("Sequential"), 10, type);
    MainGameDaubFTUEView& tutorial = Tutorial(json);
    manager->AddDialog(tutorial);
    EXPECT_EQ(Shown(tutorial), "100") << type;
    Wait(2.1);
    EXPECT_EQ(Shown(tutorial), type == std::string("Sequential") ? "010" : "110") << type;
    Wait(2.1);
    EXPECT_EQ(Shown(tutorial), type == std::string("Sequential") ? "001" : "111") << type;
    // This Ref does not keep the node alive: it turns false once the node is destroyed, which is
    // how the end of the closing is seen.
    Core::Ref<Engine::Node> closing = &tutorial.GetNode();
    // Goes one frame at a time and stops as soon as the dialog has left the manager, so the
    // shrinking can be timed from there. 150 frames, or 2.5 s, is the limit for the third page's
    // timer to close the tutorial.
    for (int frame = 0; frame < 150 && manager->CurrentDialog() != nullptr; ++frame) Wait(1.0 / 60);
    EXPECT_EQ(manager->CurrentDialog(), nullptr) << type;
    // It shrinks away before its object goes.
    ASSERT_TRUE(closing) << type;
    Wait(0.1);
    ASSERT_TRUE(closing) << type;
    // Six frames after leaving the manager the scale is below 0.7, and after twelve the node is
    // gone.
    EXPECT_LT(closing->LocalScale().x, 0.7f) << type;
    Wait(0.1);
    EXPECT_FALSE(closing) << type;
  }
}

// A page left by a click keeps no timer: it must not skip the next page, nor close what shows after the
// tutorial.
TEST_F(TutorialTest, ATimerEndsWithItsPageAndAClosedTutorialTouchesNoOtherDialog) {
  MainGameDaubFTUEView& tutorial = Tutorial(kThreePages);
  manager->AddDialog(tutorial);
  Wait(1);
  // The action's value is "close", yet with pages still to come it ends only this page and moves
  // on to index 1.
  tutorial.OnClick(tutorial.GetNode().CreateChild("GotIt").Add<Engine::Button>());
  EXPECT_EQ(tutorial.dialogIndex(), 1);
  // This makes 2.5 s in all: past the first page's 2 s, but only 1.5 s into the second page's own
  // timer. An index of 2 could therefore come only from the old timer.
  Wait(1.5);
  EXPECT_EQ(tutorial.dialogIndex(), 1) << "the first page's timer was cancelled";

  // Closed early, its remaining timer must leave the result that shows next alone.
  PlainDialog& result = manager->GetNode().CreateChild("Result").Add<PlainDialog>();
  // The tutorial is still current, so the result waits behind it.
  manager->AddDialog(result);
  // The first call moves from index 1 to 2; the second goes past the last page and closes the
  // tutorial, which lets the result in.
  tutorial.ShowNext();
  tutorial.ShowNext();
  Step();
  EXPECT_EQ(manager->CurrentDialog(), static_cast<IDialog*>(&result));
  // Longer than a page's two seconds, so a timer left over from the tutorial would have fired by
  // now and closed the result.
  Wait(3);
  EXPECT_EQ(manager->CurrentDialog(), static_cast<IDialog*>(&result));
}

TEST_F(TutorialTest, APageNeedsATemplateAndReadsItsHighlightTransformsAndActions) {
  // The unknown key "ignored" is passed over, whereas the popup without an assetName further down
  // is refused with an exception.
  const auto vo =
      FTUEDialogVO::FromValue(Core::ParseJson(R"({"type": "Overlay", "popups": [{"assetName": "Bubble",
      "text": "Hi", "textPath": "Bubble/Text", "highlight": {"gameObject": "PlayButton/Play", "toggleId": 8},
      "transforms": [{"gameObject": "Pointer", "x": 10, "y": -20, "rotationZ": 90}],
      "actions": [{"type": "swipe", "value": "close"}], "ignored": 1}]})"));
  ASSERT_EQ(vo->popups.size(), 1u);
  const FTUEDailogData& page = vo->popups[0];
  EXPECT_EQ(vo->type(), "Overlay");
  EXPECT_EQ(page.highlight->gameObject, "PlayButton/Play");
  EXPECT_EQ(page.transforms[0].y, -20);
  EXPECT_EQ(page.transforms[0].rotationZ, 90);
  EXPECT_EQ(page.actions[0].type, "swipe");
  EXPECT_THROW(FTUEDialogVO::FromValue(Core::ParseJson(R"({"popups": [{"text": "no template"}]})")),
               std::invalid_argument);
}

}  // namespace
}  // namespace com::qorgames::videobingo
