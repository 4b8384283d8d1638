/*
 * Opens slot machines, some extended with YAML nodes, and steps their time to watch flows, tasks,
 * overlays, videos and camera effects from outside. A machine test opens its machine first,
 * because the views, tasks and services it asks for come from there. Completions are counted
 * through handlers, which shows both a missing end and a doubled one. The curves and the count-up
 * are plain arithmetic and are tested without a machine.
 */
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "slots/animation/animated_views.h"
#include "slots/animation/count_up_tween.h"
#include "slots/animation/ease_map.h"
#include "slots/animation/gestures.h"
#include "slots/animation/wait_tasks.h"
#include "slots/overlays/overlays.h"
#include "slots/rendering/camera_effects.h"
#include "slots/video/video_service.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

TEST(EaseMapTest, NamesTheCurvesOfEachFamily) {
  // The values can be worked out by hand: QuadInOut at a quarter is 2 * 0.25 * 0.25 = 0.125, and
  // QuintIn at a half is 0.5 to the fifth, 0.03125. BackIn dips below zero before it rises, so
  // callers can't rely on a range of 0 to 1.
  const std::tuple<EaseType, float, float> cases[] = {
      {EaseType::Linear, 0.3f, 0.3f},        {EaseType::QuadInOut, 0.25f, 0.125f},
      {EaseType::QuintIn, 0.5f, 0.03125f},   {EaseType::ExpoOut, 0.5f, 0.03125f},
      {EaseType::ExpoIn, 0.5f, 0.96875f},    {EaseType::BackIn, 0.5f, -0.0876975f},
      {EaseType::BounceOut, 0.5f, 0.765625f}};
  for (const auto& [type, percent, eased] : cases)
    EXPECT_NEAR(EaseMap::EaseFunc(type)(percent), eased, 1e-5) << Core::EnumName(type);
  EXPECT_THROW(EaseMap::EaseFunc(static_cast<EaseType>(31)), std::out_of_range);
}

TEST(CountUpTweenTest, CountsEitherWayAndEndsOnItsValue) {
  Animation::CountUpTween tween;
  tween.Init(200, 100, 2);
  // A quarter of the 2 seconds takes a quarter of the 100 off. The next tick reaches 2.2 seconds,
  // stops at the target and reports the 0.2 that were too many.
  EXPECT_EQ(tween.Tick(0.5f), 175);
  EXPECT_EQ(tween.Tick(1.7f), 100);
  EXPECT_NEAR(tween.LastTickExcessTime, 0.2, 1e-6);
  // This is 2^53 + 1, the first whole number that a double can't hold, so the end value has to be
  // handed over as it is and not computed. The zero duration must end on the first tick.
  tween.Init(0, 9'007'199'254'740'993, 0);
  EXPECT_EQ(tween.Tick(0), 9'007'199'254'740'993);
}

class AnimatedMachineTest : public Testing::MachineTest {
 protected:
  Engine::Node& Find(const std::string& name) const { return *Machine().FindDescendant(name); }
};

TEST_F(AnimatedMachineTest, AFlowDrivesAnimatorsAndWaitsForThemAndForATap) {
  // Door raises Swing on its way to Wide, and reports Wide only when that state ends. The flow's
  // steps run one after another, so Banner's Level is set only after both events have arrived.
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  flow: Flow
  children:
    Door:
      Animator:
        Shut: {on: {Open: Opening}}
        Opening: {seconds: 1, behaviours: [MainAnimatorCustomMechanimEvent: {eventName: Swing}], then: Wide}
        Wide: {seconds: 1, calls: {end: NotifyAnimationEvent(Wide)}}
      MainAnimatorCustomEventsView:
      GenericAnimationEventListener:
      GestureHandlerView:
    Banner:
      Animator: {Low: {when: {Level == 2: High}}, High: {y: 90}}
      AnimatedView: {id: Banner}
Flow:
  type: GameFlow
  extends: slots/BaseFlow
  sequences:
    afterStop:
      - SetMainAnimatorTriggerParameterAndWait(Open, Swing, true, false)
      - WaitForMainAnimatorCustomAnimationEvent(Swing, false, true)
      - WaitForAnimationEvent(Wide)
      - SetAnimatedViewInt(Banner, Level, 2)
      - WaitForUserGesture: {Type: {Gestures: [SWIPE_UP, TAP]}}
      - WaitForUserGesture: {Type: {Gestures: []}}
      - WaitForMainAnimatorCustomAnimationEvent(Nowhere, true, false)
)");
  backend.ForceOutcome("loss");
  Spin();
  StepUntil([&] { return Find("Door").Require<Engine::Animator>().CurrentState().IsName("Wide"); });
  StepSeconds(0.5);
  // Half a second into Wide its end event is still to come, so the flow hasn't reached Banner yet.
  EXPECT_EQ(Find("Banner").LocalPosition().y, 0);
  StepSeconds(5);
  EXPECT_EQ(Find("Banner").LocalPosition().y, 90);
  // The banner has moved, but the flow now waits for a gesture and keeps the machine spinning
  // however much time passes.
  EXPECT_EQ(State(), "SPINNING");
  // A press and a release without movement between them make the tap that the flow accepts.
  app.GetInput().Pressed.Raise({});
  app.GetInput().Released.Raise({});
  // Neither an empty list of gestures nor an event that no state has keeps the flow waiting.
  EXPECT_TRUE(StepUntilIdle(5));
  EXPECT_TRUE(TakeError("Nowhere is not registered"));

  // Leaving ends the gestures without making one.
  int swipes = 0;
  const auto swipe = Game().Create<Gestures::WaitForUserTapTask>(
      Gestures::GestureConfigVO{.Gestures = {Gestures::UserGesture::SWIPE_DOWN}});
  swipe->Completed.Add(&owner, [&] { ++swipes; });
  swipe->Execute();
  Leave();
  EXPECT_EQ(swipes, 0);
}

TEST_F(AnimatedMachineTest, AWaitStandsStillWhilePausedAndEndsOnceWhenAborted) {
  Open("test_video");
  const auto wait = Game().Create<Animation::WaitForSecondsAbortableTask>(1.0f);
  int ends = 0;
  wait->Completed.Add(&owner, [&] { ++ends; });
  wait->Execute();
  // An open popup pauses the game, so even 3 seconds don't finish a wait of one second.
  SetPopupOpen(true);
  StepSeconds(3);
  EXPECT_EQ(ends, 0);
  wait->Abort();
  // The second abort must not raise Completed again, nor may the time that runs on after the popup
  // closes.
  wait->Abort();
  SetPopupOpen(false);
  StepSeconds(3);
  EXPECT_EQ(ends, 1);
  // An aborted task can be used again and waits its full second anew.
  wait->Execute();
  StepSeconds(1.1);
  EXPECT_EQ(ends, 2);
}

TEST_F(AnimatedMachineTest, OverlaysMarkALineAndLeaveNothingBehind) {
  Open("test_video");
  // Three cells of a falling diagonal, each 164 to the right of the last and 142 lower.
  const std::vector<Engine::Vec2> points{{-328, 138}, {-164, -4}, {0, -146}};
  auto& dark = Get<MaskableDarkOverlayView>();
  auto& highlights = Get<SymbolHighlightsOverlayView>();
  int ends = 0;
  highlights.AnimationComplete.Add(&owner, [&] { ++ends; });
  Step();
  dark.Show(points);
  highlights.ShowHighlights(points);
  Get<WinLineWinValueView>().Show(12500, -4);
  StepSeconds(0.5);
  EXPECT_TRUE(robot.ShowsText("12,500"));
  Shot("overlays");
  dark.Hide();
  StepSeconds(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(highlights.GetNode().ChildCount(), 0);
  // The masks are kept for the next time, switched off.
  EXPECT_EQ(std::ranges::count_if(dark.DarkOverlayCamera->Children(),
                                  [](const auto& child) { return child->ActiveSelf(); }),
            1);
  // With nothing to highlight the view still reports its end, so whoever waits for it isn't left
  // hanging.
  highlights.ShowHighlights({});
  Step(2);
  EXPECT_EQ(ends, 2);

  const Core::Ref<SolidDarkOverlayView> solid = Get<SolidDarkOverlayView::Factory>().Create();
  const Engine::Color& color = solid->GetNode().Require<Engine::Image>().color;
  // Read before the fade begins, because the fade changes this same colour. Halfway through the
  // half second the alpha should be half of it.
  const float full = color.a;
  solid->FadeIn(0.5f);
  StepSeconds(0.25);
  EXPECT_NEAR(color.a, full / 2, 0.05);
  solid->FadeOut(0.5f);
  StepSeconds(0.6);
  // The view destroys itself once it has faded out, which empties the reference. The colour above
  // belongs to its image and must not be read from here on.
  EXPECT_FALSE(solid);
}

TEST_F(AnimatedMachineTest, AVideoLowersTheFrameRateWhileItPlays) {
  // Bound before the machine is opened, so that the binding is there when the machine's own
  // services are made.
  Host().Bind<Modules::Games::IntegrationFolderResolver>().As<Modules::Games::IFolderResolverProxy>().With(
      "test_video");
  // Four frames at 4 per second make a film of one second, so half a second in it is still
  // playing.
  OpenYaml(R"(
pictures:
  film: {size: 8, frames: 4, fps: 4, svg: <rect width="8" height="8"/>}
Game:
  extends: test_video/test_video_game
  MasterInstaller: {General: {HasVideo: true, VideoConfigVo: {VideoFiles: [intro]}}}
  children:
    Cinema: {SlotsVideoPlayer: {MediaPlayerPrefab: {Image: {}, VideoPlayer: {clip: film}}}}
)");
  auto& video = Get<Video::IVideoPlayerService>();
  std::string calls;
  const auto play = [&](const std::string& name) {
    video.PlayVideo(name, {&owner, [&] { calls += "ready "; }}, {&owner, [&] { calls += "done "; }});
  };
  // A name that isn't among the configured files gets both callbacks at once, without a frame
  // passing, so a caller never waits for it.
  play("unknown");
  EXPECT_EQ(std::exchange(calls, ""), "ready done ");
  play("intro");
  StepSeconds(0.5);
  // While a film is playing, this request is dropped without a callback and the film goes on.
  play("unknown");
  EXPECT_EQ(calls, "ready ");
  EXPECT_EQ(app.targetFrameRate, 25);
  StepSeconds(1);
  EXPECT_EQ(calls, "ready done ");
  EXPECT_EQ(app.targetFrameRate, 60);
  // The player made from the prefab is removed when the film ends.
  EXPECT_EQ(Find("Cinema").ChildCount(), 0);
}

TEST_F(AnimatedMachineTest, CameraEffectsCutFitAndFade) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  children:
    Eye: {Camera: {}, CameraScissorRect: {Offset: [-640, 0], Size: [640, 360]}}
    Square: {size: 128, Image: {}, ScaleToFillScreen: {ViewportCamera: Eye}}
    Still:
      Image:
      FadeGameObject: {enabled: false, SnapShotObject: ., targetCameras: [Eye], GameObjectToHide: Square}
)");
  Step();
  const Engine::Rect cut = Find("Eye").Require<Engine::Camera>().scissor;
  // The rectangle is centred 640 left of the middle and spans -960 to -320. The screen begins at
  // -640, so 320 of its 1280 units remain, a quarter.
  EXPECT_NEAR(cut.Size().x, 0.25, 1e-4);
  EXPECT_NEAR(cut.Size().y, 0.5, 1e-4);
  // Filling takes the larger ratio, 1280 / 128 = 10 over 720 / 128 = 5.625. It goes by the whole
  // screen and not by the cut of the camera.
  EXPECT_NEAR(Find("Square").LocalScale().y, 10, 1e-3);

  auto& fader = Find("Still").Require<Rendering::FadeGameObject>();
  // While the fader is on, the snapshot takes the place of Square. Switching it off brings Square
  // back unless the fade had reached 0, so the round with 0 has to come last.
  for (const float alpha : {0.5f, 0.0f}) {
    fader.SetEnabled(true);
    fader.Alpha = alpha;
    Step(2);
    EXPECT_FALSE(Find("Square").ActiveSelf());
    EXPECT_EQ(fader.SnapShotObject->alpha, alpha);
    fader.SetEnabled(false);
    EXPECT_EQ(Find("Square").ActiveSelf(), alpha != 0);
  }
}

}  // namespace
}  // namespace Qor::Slots
