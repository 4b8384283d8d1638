// The hopper's pool of balls on a phone's row of three: the pace of the calls, a pause that holds them, the
// row that the balls shift along and roll out of, and the end of the list.
#include <gtest/gtest.h>

#include "core/type_registry.h"
#include "engine/content/template.h"
#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/register.h"
#include "games/video_bingo/screens/hopper.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo {
namespace {

// The test plays the hopper's part of its mediator itself.
class HopperIdleMediator final : public VBSceneMediator {};

// Pairs the ball and hopper views with mediators, the hopper's being one that adds nothing.
class BallBinder final : public injection::ViewMediatorBinder {
 public:
  void InstallViewMediatorBindings() override {
    BindViewMediator<BingoBallView, BingoBallMediator>();
    BindViewMediator<BallHopperView, HopperIdleMediator>();
  }
};

class Hopper : public ::Testing::SceneTest {
 protected:
  Hopper() {
    CoroutineManager::Init(scene.CreateNode("Routines"));
    auto& types = container.Resolve<Core::TypeRegistry>();
    Register(types);
    // A ball prefab with its number and letter labels as children, packed with the type table that
    // Register has just filled.
    bundle = ::Testing::PackYaml(
        "Ball:\n  size: 120\n  Image:\n  BingoBallView: {bg: ., number: Number, letter: Letter}\n"
        "  children:\n    Number: {Label: {text: ''}}\n    Letter: {Label: {text: ''}}\n",
        types);
    round->Bind<OnBingoNumberCallSignal>();
    round->Bind<OutOfBallsSignal>();
    round->Bind<PauseViewSignal>();
    round->Bind<ResumeViewSignal>();
    round->Bind<ResetViewSignal>();
    round->Bind<ResetViewPositionSignal>();
    round->Bind<ToggleInteraction>();
    round->Start();
    auto root = Core::Make<Engine::Node>("board");
    root->Add<BallBinder>().InstallViewMediatorBindings();
    Engine::Node& node = root->CreateChild("Hopper");
    node.CreateChild("Selected").SetLocalPosition(Engine::Vec3(0, 255, 0));
    Engine::Node& history = node.CreateChild("History");
    // A row 168 wide spreads three balls from -84 to 84, the positions that the first test reads
    // back.
    history.SetSize({168, 52});
    history.SetAnchoredPosition({0, 165});
    hopper = &node.Add<BallHopperView>();
    hopper->ballPrefab = bundle->Load<Engine::Template>("Ball");
    hopper->selectedPanel = node.Find("Selected");
    hopper->historyPanel = &history;
    hopper->isPhone = true;
    // The tree is moved in, so hopper goes on pointing into it; board is kept so that the
    // destructor can take the tree down.
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    // HopperIdleMediator supplies none of these, so the model and both signals are set by hand,
    // before InitView and before the listeners below.
    hopper->callerModel = &caller;
    hopper->numCallSignal = &round->Resolve<OnBingoNumberCallSignal>();
    hopper->outOfBallsSignal = &round->Resolve<OutOfBallsSignal>();
    hopper->InitView();
    hopper->onShowBall->AddListener(listener.Get(), [this](std::int32_t) { shownAt.push_back(Now()); });
    hopper->outOfBallsSignal->AddListener(listener.Get(), [this] { outOfBalls = true; });
    std::vector<CallerBall> balls;
    for (std::int32_t n : {5, 20, 35, 50, 65}) balls.emplace_back("normal", std::to_string(n), 0);
    caller.LoadData(balls);
    caller.setRemainingBallCount(5);
  }
  ~Hopper() override {
    // The tree goes while caller and round still exist, since the hopper holds pointers into both;
    // the coroutines are cleaned up after it.
    board->DestroyNow();
    CoroutineManager::Cleanup();
  }
  double Now() const { return Core::Runtime::Current().Time().seconds; }

  Core::Own<Engine::Bundle> bundle;
  Core::Own<Core::Container> round = Core::Make<Core::Container>();
  Core::Own<Core::Object> listener = Core::Make<Core::Object>();
  CallerModel caller;
  Engine::Node* board = nullptr;
  BallHopperView* hopper = nullptr;
  std::vector<double> shownAt;
  bool outOfBalls = false;
};

TEST_F(Hopper, CallsAtTheCallersPaceAndThePhonesRowKeepsTheThreeNewestBalls) {
  ASSERT_EQ(hopper->RowPositions().size(), 3u);
  EXPECT_FLOAT_EQ(hopper->RowPositions()[0].x, -84);
  EXPECT_FLOAT_EQ(hopper->RowPositions()[2].x, 84);
  // At this speed a ball is called every four seconds, as the gaps below show.
  caller.speedIndex = 2;
  hopper->StartBallCaller(1);
  std::size_t largestRow = 0;
  // The largest row is tracked inside the condition, because a brief fourth ball would no longer
  // be there once the wait is over.
  ASSERT_TRUE(StepUntil([&] {
    largestRow = std::max(largestRow, hopper->RowNumbers().size());
    return shownAt.size() == 5 && hopper->RowNumbers().size() == 3;
  }));
  EXPECT_LE(largestRow, 4u) << "one ball rolls out while the next moves in";
  // Newest first: 65 has been shown but has not joined the row, and 5 has already rolled out.
  EXPECT_EQ(hopper->RowNumbers(), (std::vector<std::int32_t>{50, 35, 20}));
  for (std::size_t i = 1; i < shownAt.size(); ++i) EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 4.0, 0.05) << i;
  // The last ball called is not the end: by the time the signal comes, the whole row has rolled
  // out as well.
  ASSERT_TRUE(StepUntil([&] { return outOfBalls; }));
  EXPECT_TRUE(hopper->RowNumbers().empty());
  EXPECT_TRUE(caller.visibleCachedBalls.empty());
}

TEST_F(Hopper, APauseWhileABallWaitsToShiftDelaysTheNextByThePause) {
  caller.speedIndex = 2;
  hopper->StartBallCaller(1);
  StepSeconds(1.0);
  ASSERT_EQ(shownAt.size(), 1u);
  caller.callerPauseFlags.SetBit(ENUM_CALLER_PAUSE_TYPE::BUTTON);
  StepSeconds(10.0);
  caller.callerPauseFlags.UnsetBit(ENUM_CALLER_PAUSE_TYPE::BUTTON);
  // The flag is cleared first and OnResumeCaller follows, the order that both pause tests keep.
  hopper->OnResumeCaller();
  ASSERT_TRUE(StepUntil([&] { return shownAt.size() == 2; }));
  // Four seconds of pace and ten of pause make 14; the second that passed before the pause still
  // counts.
  EXPECT_NEAR(shownAt[1] - shownAt[0], 14.0, 0.05);
}

TEST_F(Hopper, ABallThatEndsItsGrowthWhilePausedWaitsForTheResume) {
  caller.speedIndex = 4;
  hopper->StartBallCaller(1);
  Step();
  // One step after the start the first ball is shown but still growing, so the pause catches it
  // before it can join the row.
  caller.callerPauseFlags.SetBit(ENUM_CALLER_PAUSE_TYPE::WILDBALL);
  StepSeconds(8.0);
  EXPECT_EQ(shownAt.size(), 1u);
  EXPECT_TRUE(caller.visibleCachedBalls.empty()) << "held before it joins the row";
  caller.callerPauseFlags.UnsetBit(ENUM_CALLER_PAUSE_TYPE::WILDBALL);
  hopper->OnResumeCaller();
  ASSERT_TRUE(StepUntil([&] { return shownAt.size() == 2; }, 5));
  // Ball 5 has joined by the time the second ball is shown, and that second one is not in the row
  // yet.
  EXPECT_EQ(caller.visibleCachedBalls, std::vector<std::int32_t>{5});
}

TEST(BallHopperLabel, ReadsTheBallsLeftWithTheirWordOnATabletAndTheNumberOnAPhone) {
  // Exactly one ball takes the singular; zero is plural.
  EXPECT_EQ(BallHopperView::RemainingText(1, false), "1\nBall");
  EXPECT_EQ(BallHopperView::RemainingText(0, false), "0\nBalls");
  EXPECT_EQ(BallHopperView::RemainingText(12, false), "12\nBalls");
  EXPECT_EQ(BallHopperView::RemainingText(12, true), "12");
}

}  // namespace
}  // namespace com::qorgames::videobingo
