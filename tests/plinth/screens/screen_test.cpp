/*
 * These tests cover what a player sees when moving between screens: loading screen, spinner,
 * subscreens, iris and widgets, along with a countdown timer. Most compare the visible texts in
 * order, since the content below labels its parts with their own names. Loads, transitions and
 * repaints spread over several frames, so a test steps the scene before checking. Input must come
 * back after a failure, and an aborted load must not disturb the screen that the player ends up
 * on.
 */
#include <gmock/gmock.h>

#include "engine/content/template.h"
#include "engine/input/input.h"
#include "plinth/screens/loading_status.h"
#include "plinth/screens/screen_tasks.h"
#include "plinth/screens/subscreens.h"
#include "plinth/ui/iris.h"
#include "plinth/ui/timer_view.h"
#include "plinth/widgets/widget_tasks.h"
#include "support/plinth/screens_test.h"

namespace {

using namespace Plinth::ScreenManagement;
using namespace Qor::Modules::LoadingScreen;
using namespace Qor::Modules::UI;
using ::testing::ElementsAre;

class ScreenTest : public Testing::ScreensTest {
 protected:
  ScreenTest() {
    // Names and labels match so that Texts() tells which parts are visible. Row and Slots share
    // the container id "row", so one set of widget placements can be tried in both kinds of
    // container.
    LoadBundle("screens", R"(
$item:
  repeat: [Lobby, Hall]
  use: ScreenCanvas
  children: {Back: {use: Backdrop}, Go: {use: GreenButton, text: $item}}
Tab$item: {repeat: [A, B, C], Label: {text: $item}, SubscreenView: }
Tabs:
  SubscreenMasterView: {DefaultScreenId: A, Subscreens: [{repeat: [A, B, C], Id: $item, AssetId: Tab$item}]}
Composed: {PrefabComposerView: {PrefabsList: [Tabs, Hall]}}
Bar: {Label: {text: "-"}}
Row: {DynamicWidgetsSeparatorContainer: {container: ., containerID: row, separator: Bar}}
Slots: {FixedWidgetsContainer: {container: ., containerID: row}}
)");
  }
};

// Progress adds up: set to 0.3 and increased by 0.3, the bar stands at 0.6. A spinner requested
// while the loading screen is up is not shown.
TEST_F(ScreenTest, TheLoadingScreenReplacesTheScreenAndShowsProgress) {
  ShowScreen("Lobby");
  Run(container.Create<ShowLoadingScreenTask>());
  Run(container.Create<SetLoadingScreenProgressTask>(0.3f));
  Run(container.Create<IncreaseLoadingScreenProgressTask>(0.3f));
  Get<IInfoLoadingService>().SetLoadingStatus("Downloading assets: 45%");
  Manager().ShowSpinner();
  Step(5);
  Shot("loading_screen");
  EXPECT_THAT(Texts(), ElementsAre("Downloading assets: 45%"));
  EXPECT_FLOAT_EQ(scene.Find<LoadingScreenView>()->progressBar->fillAmount, 0.6f);
  EXPECT_FALSE(Model().SpinnerActive());

  Run(container.Create<ScreenLoadTask>("Hall"));
  Run(container.Create<HideLoadingScreenTask>());
  EXPECT_THAT(Texts(), ElementsAre("Hall"));
  // TryTap returns false when the tap does not get through, so the same button checks both the
  // block and its removal.
  Manager().BlockTouches();
  EXPECT_FALSE(robot.TryTap("Go"));
  Manager().AllowTouches();
  EXPECT_TRUE(robot.TryTap("Go"));
}

TEST_F(ScreenTest, WhatOnlyTheBundlesStillHoldIsLetGoOnceTheNextScreenIsReady) {
  ShowScreen("Lobby");
  // This reference does not keep the template alive, so it turns empty once the last owner lets
  // go; `held` is an owner and protects its asset.
  Core::Ref<Engine::Template> unused;
  Core::Own<Engine::Template> held;
  using Kept = Core::Action<Core::Own<Engine::Template>>;
  Assets().Instantiate<Engine::Template>("Bar", Kept{&owner, [&](const auto& asset) { unused = asset; }});
  Assets().Instantiate<Engine::Template>("Row", Kept{&owner, [&](const auto& asset) { held = asset; }});
  Step(5);
  ASSERT_TRUE(unused && held);

  ShowScreen("Hall");
  // Checked right after the new screen shows: the release comes a little later, so that assets
  // shared by both screens are not dropped and loaded again.
  EXPECT_TRUE(unused);
  Step(2);
  EXPECT_FALSE(unused);
  EXPECT_TRUE(held);
}

// Showing a screen switches input off for a while. If the exception skipped switching it on again,
// the player would be locked out.
TEST_F(ScreenTest, AnUnknownScreenLeavesInputOn) {
  EXPECT_THROW(Manager().ShowScreen("Nowhere"), Engine::BundleError);
  EXPECT_TRUE(app.GetInput().Enabled());
}

TEST_F(ScreenTest, TheSpinnerHonoursAnEarlyHideAndIsReused) {
  ShowScreen("Lobby");
  Manager().ShowSpinner("EARLY");
  // Hidden before it has appeared, so the pending show must be dropped; the first pass of the loop
  // would otherwise find it.
  Manager().HideSpinner();
  // The second pass shows that a hidden spinner leaves nothing behind and can be shown again.
  for (int use = 0; use < 2; ++use) {
    StepSeconds(0.5);
    EXPECT_FALSE(Model().SpinnerActive() || scene.FindByName("DarkOverlay"));
    EXPECT_THAT(Texts(), ElementsAre("Lobby"));
    Run(container.Create<ShowSpinnerTask>("LOGGING IN"));
    StepSeconds(0.5);
    Shot("spinner");
    EXPECT_THAT(Texts(), ElementsAre("Lobby", "LOGGING IN"));
    Manager().HideSpinner();
  }
}

TEST_F(ScreenTest, AnAbortedLoadBringsBackTheScreenAndCanRunAgain) {
  ShowScreen("Lobby");
  const auto task = container.Create<ScreenLoadTask>("Hall");
  int completions = 0;
  task->Completed.Add(&owner, [&] { ++completions; });
  task->Execute();
  task->Abort();
  Step(10);
  EXPECT_EQ(Model().CurrentScreenId(), "Lobby");
  // An aborted task still completes, once, so that a sequence waiting for it can go on. Running it
  // again adds the second completion.
  EXPECT_EQ(completions, 1);
  task->Execute();
  Step(10);
  EXPECT_EQ(Model().CurrentScreenId(), "Hall");
  EXPECT_EQ(completions, 2);
}

// As when a load is cancelled for another place: the screen asked for last is the one put up and announced,
// and the cancelled load does not take it back.
TEST_F(ScreenTest, AScreenAskedForDuringAnAbortedLoadStays) {
  ShowScreen("Lobby");
  int announced = 0;
  Manager().ScreenLoaded.Add(&owner, [&] { ++announced; });
  const auto aborted = container.Create<ScreenLoadTask>("Hall");
  aborted->Execute();
  aborted->Abort();
  const auto next = container.Create<ScreenLoadTask>("Composed");
  bool arrived = false;
  // Looks at the screen at the moment the task completes, because a check after the steps would
  // miss a completion that came too early.
  next->Completed.Add(&owner, [&] { arrived = Model().CurrentScreenId() == "Composed"; });
  next->Execute();
  Step(10);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(Model().CurrentScreenId(), "Composed");
  // The aborted load must not be announced, so one announcement remains for the two loads.
  EXPECT_EQ(announced, 1);
}

TEST_F(ScreenTest, AComposedScreenIsReadyWithItsPanelsWhichRememberTheWayBack) {
  ShowScreen("Composed");
  EXPECT_THAT(Texts(), ElementsAre("A", "Hall"));
  auto& selector = Get<ISubScreenSelector>();
  for (const char* id : {"B", "C"}) {
    selector.SelectScreen(id);
    Step(4);
  }
  // The path was A, B, C. Going back gives B, then A, and a further press stays on A because no
  // earlier panel is left. Hall lies beside the panels and does not change.
  for (const char* expected : {"B", "A", "A"}) {
    PressBack();
    Step(4);
    EXPECT_THAT(Texts(), ElementsAre(expected, "Hall"));
  }
  EXPECT_THROW(selector.SelectScreen("D"), std::invalid_argument);
}

// An opening of 0 covers the screen and takes its touches, and 1 uncovers it. The picture is taken
// 0.2 seconds into closing, while the iris is still moving.
TEST_F(ScreenTest, TheIrisCoversTheScreenUntilItOpens) {
  ShowScreen("Lobby");
  auto& iris = Get<Iris::IUIIrisService>();
  Run(container.Create<Iris::IrisCallTask>(Iris::IrisMethod::Instantiate));
  Step(4);
  iris.Close(Engine::Vec2(0.3f, 0.6f));
  StepSeconds(0.2);
  Shot("iris");
  StepSeconds(0.5);
  const Iris::IrisShape& shape = *scene.Find<Iris::IrisShape>();
  EXPECT_EQ(shape.center, Engine::Vec2(0.3f, 0.6f));
  EXPECT_EQ(shape.opening, 0);
  EXPECT_FALSE(robot.TryTap("Go"));
  iris.Open();
  StepSeconds(0.7);
  EXPECT_EQ(shape.opening, 1);
  EXPECT_TRUE(robot.TryTap("Go"));
}

// Lower positions come first, and at the same position the greater weight wins: C (1, weight 2), B
// (1, weight 1), A (3). The dynamic container shows them all with separators between; the fixed
// one has a single place per position, so B gives way to C.
TEST_F(ScreenTest, WidgetsTakeTheirConfiguredPlaces) {
  using namespace Plinth::Widgets;
  container.Install<WidgetSystemMonoInstaller>();
  std::vector<Core::Own<Widget>> widgets;
  Core::Value config = Core::Value::Map({{"on", true}});
  const struct {
    std::string object;
    int position, weight;
  } placements[] = {{"TabA", 3, 9}, {"TabB", 1, 1}, {"TabC", 1, 2}};
  for (const auto& [object, position, weight] : placements) {
    config.Set(
        object,
        fmt::format(R"([{{"Weight":"{}","Position":{},"ContainerID":"row","Object":"{}","Enabled":true}}])",
                    weight, position, object));
    widgets.push_back(container.Create<Widget>(WidgetModel{object, "on", "screens"}));
  }
  Get<Plinth::FeatureConfig::FeatureConfigModel>().Update(config);

  auto& row = ShowScreen("Row").Require<IWidgetContainer>();
  // Repaints requested in quick succession must not leave duplicate widgets or separators.
  for (int i = 0; i < 3; ++i) row.RepaintWidgets();
  Step(10);
  EXPECT_THAT(Texts(), ElementsAre("C", "-", "B", "-", "A"));
  ShowScreen("Slots");
  Get<IWidgetService>().RepaintContainersFor(typeid(Widget));
  Step(10);
  EXPECT_THAT(Texts(), ElementsAre("C", "A"));

  // Unloaded first to show that the widget task loads the bundle again. It then outlives the
  // non-autoclose unload and goes with the autoclose one.
  Assets().UnloadBundle("screens");
  Run(container.Create<LoadWidgetsBundlesTask>());
  Run(container.Create<UnloadNonAutocloseWidgetsBundlesTask>());
  EXPECT_TRUE(Assets().BundleIsLoaded("screens"));
  Run(container.Create<UnloadAutocloseWidgetsBundlesTask>());
  EXPECT_FALSE(Assets().BundleIsLoaded("screens"));
}

using TimerViewTest = Testing::SceneTest;

TEST_F(TimerViewTest, WritesTheTimeLeftAndEndsOnce) {
  TimerView timer;
  timer.TimerTextField = scene.CreateNode("Clock").Add<Engine::Label>();
  // Takes the time left and passes it on in milliseconds: 59 min 5 s becomes 3,545,000. Stopping
  // first ends the countdown of the previous call.
  const auto textFor = [&](int hours, int minutes, int seconds) {
    timer.Stop("");
    timer.UpdateValues(0, ((hours * 60 + minutes) * 60 + seconds) * 1000LL, 0);
    return timer.TimerTextField->text;
  };
  // By default less than an hour is written as minutes and seconds, longer times as whole hours,
  // and 72 hours as 3 days.
  EXPECT_EQ(textFor(0, 59, 5), "59:05");
  EXPECT_EQ(textFor(2, 10, 0), "2");
  EXPECT_EQ(textFor(72, 0, 0), "3");
  timer.TimeFormatDays = "";
  timer.TimeFormatHours = R"(\:mm\:ss)";
  // With these formats the hours run on past 24 instead of turning into days.
  EXPECT_EQ(textFor(26, 3, 4), "26:03:04");

  int ends = 0;
  timer.CountDownEnded.Add(&owner, [&] { ++ends; });
  // Five seconds run over a two-second countdown: the text must stop at zero and the end be
  // reported once, not on each later step.
  textFor(0, 0, 2);
  StepSeconds(5);
  EXPECT_EQ(timer.TimerTextField->text, "00:00:00");
  EXPECT_EQ(ends, 1);
}

}  // namespace
