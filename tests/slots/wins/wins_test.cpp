#include "core/json.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "host/network_services.h"
#include "slots/autoplay/autoplay.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/win_presentation/conditions.h"
#include "slots/win_presentation/scheduler.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using WinSequence::Skip::SkipWinSequenceBehaviour;

class WinsTest : public Testing::MachineTest {
 protected:
  // What the keypad's stop and skip buttons ask for. Odd presses skip at once, even ones wait for the
  // closing animation.
  void PressStopAndSkipAlternately() {
    PressStopAndSkip();
    Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence(
        ++presses % 2 != 0 ? SkipWinSequenceBehaviour::InstantSkip
                           : SkipWinSequenceBehaviour::WaitForAnimation);
  }

  // Plays one paid spin with this outcome, pressing stop and skip on frame `pressAt` after the request, and
  // checks the books. Returns the frames it took.
  int PlayAndSettle(const Core::Value& outcome, int pressAt = -1) {
    const std::int64_t before = Balance();
    backend.ForceOutcome(outcome);
    int frame = 0;
    Core::Handle counter = BeforeFrame.Add(&owner, [&] {
      if (frame++ == pressAt) PressStopAndSkipAlternately();
    });
    EXPECT_TRUE(Play()) << "pressed on frame " << pressAt;
    counter.Cancel();
    EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout)
        << "pressed on frame " << pressAt;
    return frame;
  }

  int presses = 0;
};

TEST_F(WinsTest, CountsUpToTheWinAndCreditsIt) {
  Open("test_video");
  std::int64_t shown = 0;
  Get<IWinTiersPresentation>().OnWinAmountUpdate.Add(&owner, [&](std::int64_t amount) { shown = amount; });
  for (const std::string outcome : {"win", "bigWin"}) {
    const std::int64_t before = Balance();
    backend.ForceOutcome(outcome.c_str());
    Spin();
    StepUntilState("WIN_INTRO");
    int frames = 0;
    Core::Handle shot = BeforeFrame.Add(&owner, [&] {
      if (++frames == (outcome == "win" ? 25 : 100)) Shot(outcome);
    });
    ASSERT_TRUE(StepUntilIdle());
    shot.Cancel();
    EXPECT_EQ(shown, backend.LastSession().payout);
    EXPECT_EQ(Balance(), before - TotalBet() + shown);
  }
}

// For the eyes: each tier's title at the height of its celebration, five of a kind, and the idle line loop.
TEST_F(WinsTest, ShootsEachPresentation) {
  Open("test_video");
  SetBalance(100'000'000);
  const std::pair<const char*, Core::Value> presentations[] = {
      {"huge_win", Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 25}, {"maxTimesBet", 49}})},
      {"mega_win", Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 50}, {"maxTimesBet", 99}})},
      {"ultimate_win", Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 100}})},
      {"five_of_a_kind", Core::Value::Map({{"count", 5}, {"maxTimesBet", 9}})},
  };
  for (const auto& [name, outcome] : presentations) {
    backend.ForceOutcome(outcome);
    Spin();
    ASSERT_TRUE(StepUntilState("WIN_INTRO"));
    const bool big = std::string_view(name).ends_with("_win");
    // The last step of a tier starts 3 seconds before its end.
    StepSeconds(big ? Get<WinTiersSystem::WinTiersModel>().GetTotalDurationForTier(
                          Get<WinTiersSystem::WinTiersModel>().GetTierForWin(
                              Get<IWinDataProvider>().GetWinAsMultipleOfBet())) -
                          1.5
                    : 0.5);
    Shot(name);
    ASSERT_TRUE(StepUntilIdle());
  }
  StepSeconds(1.2);
  Shot("idle_line_loop");
}

TEST_F(WinsTest, ASkipOnAnyFrameCreditsTheWinOnce) {
  Open("test_video");
  frameSeconds = 0.25;
  int framesLeft = 0;
  BeforeFrame.Add(&owner, [&] {
    if (State() != "WIN_INTRO" || framesLeft-- != 0) return;
    Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence(
        WinSequence::Skip::SkipWinSequenceBehaviour::WaitForAnimation);
  });
  for (int frame = 0; frame < 32; ++frame) {
    for (const char* outcome : {"win", "bigWin"}) {
      framesLeft = frame;
      const std::int64_t before = Balance();
      backend.ForceOutcome(outcome);
      ASSERT_TRUE(Play()) << frame;
      ASSERT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout) << frame;
    }
  }
}

// Every frame from the request to idle again, for a plain win, each higher tier and five of a kind.
TEST_F(WinsTest, StopAndSkipOnEveryFrameOfASpinSettleIt) {
  Open("test_video");
  SetBalance(100'000'000);
  frameSeconds = 0.3;
  const Core::Value outcomes[] = {
      "loss",
      "win",
      "bigWin",
      Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 50}}),
      Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 100}}),
      Core::Value::Map({{"count", 5}, {"maxTimesBet", 9}}),
  };
  for (const Core::Value& outcome : outcomes) {
    SCOPED_TRACE(Core::ToJson(outcome));
    const int frames = PlayAndSettle(outcome);
    for (int frame = 0; frame <= frames && !HasFailure(); ++frame) PlayAndSettle(outcome, frame);
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(WinsTest, AutoplaySettlesWhereverStopAndSkipArePressed) {
  Open("test_video");
  SetBalance(100'000'000);
  frameSeconds = 0.3;
  auto& autoplay = Get<IAutoSpinModel>();
  int frame = 0;
  int pressAt = -1;
  int spins = 0;
  std::int64_t expected = 0;
  BeforeFrame.Add(&owner, [&] {
    if (frame++ == pressAt) PressStopAndSkipAlternately();
  });
  autoplay.AutoSpinsUpdated.Add(&owner, [&] { backend.ForceOutcome(spins % 2 == 0 ? "win" : "bigWin"); });
  Get<ISpinScheduler>().Completed.Add(&owner, [&] {
    ++spins;
    expected += backend.LastSession().payout - TotalBet();
  });
  const auto playThree = [&] {
    frame = spins = 0;
    expected = Balance();
    autoplay.RequestAutoSpins(3);
    Spin();
    for (int left = 3000; left > 0 && !(IsIdle() && !autoplay.IsAutoSpins()); --left) {
      BeforeFrame.Raise();
      app.Step(frameSeconds);
    }
    EXPECT_TRUE(IsIdle()) << pressAt;
    EXPECT_EQ(spins, 3) << pressAt;
    EXPECT_EQ(Balance(), expected) << pressAt;
  };
  playThree();
  const int frames = frame;
  for (pressAt = 0; pressAt <= frames && !HasFailure(); ++pressAt) playThree();
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(WinsTest, FreeSpinsWithARetriggerSettleWhereverStopAndSkipArePressed) {
  OpenYaml(R"(
Game: {extends: slots/FreeSpinsMachine, game: test_video, title: Free Spins, symbols: slots/PlainSymbols}
)");
  SetBalance(100'000'000);
  frameSeconds = 0.3;
  const int frames = PlayAndSettle("retrigger");
  for (int frame = 0; frame <= frames && !HasFailure(); ++frame) PlayAndSettle("retrigger", frame);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The app lays its tournament tab (480) and its top bar (500) over every game on the UI layer: the kit's
// shaded pop-ups cover the one and leave the other in sight.
TEST_F(WinsTest, TheCelebrationsCoverTheAppsTabButNotItsTopBar) {
  const auto addWhite = [&](int order, Engine::Vec2 at) {
    Engine::Node& node = scene.Root().CreateChild("AppStandIn");
    node.Add<Engine::Canvas>().sortingLayer = Engine::SortLayer::UI;
    node.Get<Engine::Canvas>()->sortingOrder = order;
    Engine::Node& box = node.CreateChild("Box");
    box.SetSize({80, 80});
    box.SetLocalPosition(at);
    box.Add<Engine::Image>().color = {1, 1, 1};
  };
  const Engine::Vec2 tab{-580, 60}, topBar{300, 330};
  addWhite(480, tab);
  addWhite(500, topBar);
  const auto whiteAt = [&](Engine::Vec2 design) {
    const Engine::Pixels picture = app.GetRenderer().Screenshot();
    const Engine::Vec2 point =
        Engine::ScreenSize() / 2.f + design * Engine::DesignScale(Engine::ScreenSize());
    return picture.At(static_cast<int>(point.x), picture.height - 1 - static_cast<int>(point.y)).r > 240;
  };
  struct Case {
    const char* machine;
    const char* outcome;
    const char* popup;
  };
  const Case cases[] = {
      {"Game: {extends: test_video/test_video_game}", "bigWin", "Big"},
      {"Game: {extends: slots/FreeSpinsMachine, game: test_video, symbols: slots/PlainSymbols}", "freeSpins",
       "FreeSpinsIntroPopup"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.popup);
    OpenYaml(each.machine);
    ASSERT_TRUE(whiteAt(tab) && whiteAt(topBar)) << "the stand-ins show";
    backend.ForceOutcome(each.outcome);
    Spin();
    ASSERT_TRUE(StepUntil([&] { return scene.FindByName(each.popup) != nullptr; }, 30));
    // Its large pictures may be decoded in the background first, which takes a few frames.
    EXPECT_TRUE(StepUntil([&] { return !whiteAt(tab); }, 5));
    EXPECT_TRUE(whiteAt(topBar));
    PressStopAndSkip();
    ASSERT_TRUE(StepUntilIdle());
    Leave();
  }
}

TEST_F(WinsTest, TheTopTierStaysOpenWhenItsBoundsChange) {
  Open("test_video");
  const auto& model = Get<WinTiersSystem::WinTiersModel>();
  Get<WinTiersSystem::WinTiersConfigVo>().winTierConfigs.back()->Maximum = 200;
  EXPECT_EQ(model.GetTierForWin(10), WinTiers::BigWin);
  EXPECT_EQ(model.GetTierForWin(5000), WinTiers::UltimateWin);
}

// The backend's override moves the authored bounds by position; the top tier stays open. One that would
// leave wins between two tiers is ignored.
TEST_F(WinsTest, TheBackendMovesTheTierBoundsOfTheGamesItLists) {
  using Qor::Services::NetworkServices::INetworkFeatureConfig;
  struct Override final : Core::Object, INetworkFeatureConfig {
    std::string GetConfigValueString(std::string_view) const override { return ""; }
    bool TryGetConfigValueAsBool(std::string_view, bool&) const override { return false; }
    bool TryGetConfigValueAsString(std::string_view key, std::string& value) const override {
      if (key != "casino.games.wintier.config") return false;
      value = R"({"enabled": true, "gamesList": [")" + game + R"("], "WinTiers": [
        {"WinTierName": "SmallWin1", "Minimum": 0, "Maximum": 2},
        {"WinTierName": "SmallWin2", "Minimum": 2, "Maximum": )" +
              secondMaximum + R"(},
        {"WinTierName": "BigWin", "Minimum": 3, "Maximum": 6}]})";
      return true;
    }
    std::string game;
    std::string secondMaximum;
  };
  Host().Unbind<INetworkFeatureConfig>();
  Host().Bind<Override>().As<INetworkFeatureConfig>();
  for (const auto& [game, secondMaximum, applies] :
       {std::tuple{"Test_Video", "3", false}, {"test_video", "3", true}, {"test_video", "2.5", false}}) {
    SCOPED_TRACE(std::string(game) + " " + secondMaximum);
    Host().Resolve<Override>().game = game;
    Host().Resolve<Override>().secondMaximum = secondMaximum;
    Open("test_video");
    const auto& model = Get<WinTiersSystem::WinTiersModel>();
    EXPECT_EQ(Get<WinTiersConfig::IWinTierFeatureConfigModel>().BigWinThreshold(), applies ? 3 : 10);
    EXPECT_EQ(model.GetTierForWin(1.5f), applies ? WinTiers::SmallWin1 : WinTiers::SmallWin2);
    EXPECT_EQ(model.GetTierForWin(2.5f), WinTiers::SmallWin2);
    EXPECT_EQ(model.GetTierForWin(2.9f), WinTiers::SmallWin2);
    EXPECT_EQ(model.GetTierForWin(3), WinTiers::MediumWin1);
    EXPECT_EQ(model.GetTierForWin(1e6f), WinTiers::UltimateWin);
    EXPECT_EQ(TakeError("problem at MediumWin1"), secondMaximum == std::string_view("2.5"));
    Leave();
  }
}

TEST_F(WinsTest, ConditionsReadTheWinOfTheSpin) {
  using namespace WinPresentation::Features::Conditions;
  Open("test_video");
  const auto met = [this]<class Condition>(std::type_identity<Condition>, auto... parameters) {
    return Game().Create<Condition>(parameters...)->isMet();
  };
  backend.ForceOutcome(Core::Value::Map({{"count", 5}, {"maxTimesBet", 9}}));
  ASSERT_TRUE(Play());
  const std::int64_t win = Get<IWinDataProvider>().TotalWin();
  const float timesBet = Get<IWinDataProvider>().GetWinAsMultipleOfBet();
  const int lines = static_cast<int>(Get<IWinDataProvider>().GetWinLines().size());
  EXPECT_TRUE(met(std::type_identity<HasWinCondition>()));
  EXPECT_FALSE(met(std::type_identity<HasBigWinCondition>()));
  EXPECT_FALSE(met(std::type_identity<HasNoWinCondition>()));
  EXPECT_TRUE(met(std::type_identity<HasFiveOfAKindWinCondition>()));
  EXPECT_FALSE(met(std::type_identity<HasWinMoreTimesBetCondition>(), timesBet));
  EXPECT_TRUE(met(std::type_identity<HasWinXOrMoreTimesBetCondition>(), timesBet));
  EXPECT_TRUE(met(std::type_identity<HasWinAcrossXOrMoreLinesCondition>(), lines));
  EXPECT_FALSE(met(std::type_identity<HasWinAcrossXOrMoreLinesCondition>(), lines + 1));
  EXPECT_TRUE(met(std::type_identity<WinIsWithinRangeCondition>(), -1, static_cast<int>(win)));
  EXPECT_FALSE(met(std::type_identity<WinIsWithinRangeCondition>(), static_cast<int>(win) + 1, -1));
  EXPECT_EQ(met(std::type_identity<WinLessThanOrEqualToOneCondition>()), timesBet <= 1);
  EXPECT_FALSE(met(std::type_identity<IsSkippingNowCondition>()));

  backend.ForceOutcome("bigWin");
  ASSERT_TRUE(Play());
  EXPECT_TRUE(met(std::type_identity<HasBigWinCondition>()));
  EXPECT_FALSE(met(std::type_identity<WinLessThanOrEqualToOneCondition>()));
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  EXPECT_TRUE(met(std::type_identity<HasNoWinCondition>()));
  EXPECT_TRUE(met(std::type_identity<HasWinAcrossXOrMoreLinesCondition>(), 0));
  EXPECT_TRUE(met(std::type_identity<WinIsWithinRangeCondition>(), -1, 500));
}

TEST_F(WinsTest, ConditionsOfFiveReelWinsSeveralLinesTheBetAndAutoplay) {
  using namespace WinPresentation::Features::Conditions;
  Open("test_video");
  const auto met = [this]<class Condition>(std::type_identity<Condition>, auto... parameters) {
    return Game().Create<Condition>(parameters...)->isMet();
  };
  const auto fiveReels = std::type_identity<HasFiveOfAKindWaysWinCondition>();
  const auto& lines = Get<IWinDataProvider>().GetWinLines();

  backend.ForceOutcome(Core::Value::Map({{"count", 5}, {"minWins", 2}, {"minTimesBet", 1}}));
  ASSERT_TRUE(Play());
  EXPECT_TRUE(met(fiveReels));
  EXPECT_TRUE(met(std::type_identity<HasMoreThanOneWinLine>()));
  EXPECT_TRUE(met(std::type_identity<TotalWinEqualOrBiggerThanBetCondition>()));
  EXPECT_TRUE(met(std::type_identity<IsNotSkippingNowCondition>()));

  backend.ForceOutcome(Core::Value::Map({{"count", 4}, {"minWins", 1}, {"maxTimesBet", 9}}));
  ASSERT_TRUE(Play());
  ASSERT_TRUE(std::ranges::none_of(lines, [](const WinLineVO& line) { return line.WinsInARow >= 5; }));
  EXPECT_FALSE(met(fiveReels)) << "four reels of five";

  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  EXPECT_FALSE(met(fiveReels));
  EXPECT_FALSE(met(std::type_identity<HasMoreThanOneWinLine>()));
  EXPECT_FALSE(met(std::type_identity<TotalWinEqualOrBiggerThanBetCondition>()));
  EXPECT_FALSE(met(std::type_identity<HasNoWinInAutoSpinCondition>())) << "no autoplay";
  Get<IAutoSpinModel>().RequestAutoSpins(3);
  EXPECT_TRUE(met(std::type_identity<HasNoWinInAutoSpinCondition>()));
}

}  // namespace
}  // namespace Qor::Slots
