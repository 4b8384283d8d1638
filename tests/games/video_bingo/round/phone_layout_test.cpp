// The phone's main game: the cards' grid and stack, the swap of the stack's pairs, the caller board opened
// and closed by the player and by the boosts, and the two buttons at the edge.
#include <gtest/gtest.h>

#include "engine/animation/tweens.h"
#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/screens/cards.h"
#include "games/video_bingo/screens/phone_layout.h"

namespace com::qorgames::videobingo {
namespace {

// Adds nothing to its base, so CardView and CardsView can be bound without the behaviour of their
// own mediators.
class PhoneIdleMediator final : public VBSceneMediator {};

using PhoneBinder = Testing::PairsBinder<
    Testing::Pair<CardView, PhoneIdleMediator>, Testing::Pair<CardsView, PhoneIdleMediator>,
    Testing::Pair<ViewSwitcher, ViewSwitcherMediator>, Testing::Pair<CallerBoardView, CallerBoardMediator>,
    Testing::Pair<VBLayoutChangeBtnView, VBLayoutChangeBtnMediator>,
    Testing::Pair<VBNumberBoardBtnView, VBNumberBoardBtnMediator>>;

// Anchor and position get the same coordinates, and the slot is 300 square, the size of a card;
// the slot of the parent overwrites that size afterwards.
TransformCache LayoutSlot(const std::string& name, float x, float y, float scale = 1) {
  TransformCache slot;
  slot.gameObjectName = name;
  slot.anchor = {x, y};
  slot.position = {x, y, 0};
  slot.pivot = {0.5f, 0.5f};
  slot.scale = {scale, scale, 1};
  slot.width = slot.height = 300;
  return slot;
}

Engine::Button& PhoneButton(Engine::Node& parent) {
  Engine::Node& node = parent.CreateChild("Button");
  node.SetSize({100, 40});
  return node.Add<Engine::Button>();
}

class PhoneLayout : public Testing::RoundScene {
 protected:
  PhoneLayout() {
    // The device type is global and outlives the fixture, which is why the destructor sets Tablet
    // again for the tests that follow.
    SetCurrentDeviceType(ENUM_DEVICE_TYPE::Phone);
    BindRoundViews();
    round->Bind<GameOverSignal>();
    round->Bind<WildBallStartSignal>();
    round->Start();
    // Tests that need another number set it before they dispatch OnCardsReady, since the views
    // read the model when that signal arrives.
    Get<GameModel>().cardsSelected = 4;
  }
  ~PhoneLayout() override { SetCurrentDeviceType(ENUM_DEVICE_TYPE::Tablet); }

  // Four cards with a grid and a stack layout (the front pair below, the back pair above), a caller board
  // and the two buttons. A card named in `unlisted` has no entry in either layout.
  void Build(const std::string& unlisted = "") {
    // The tree is wired while it is still detached and is handed over with the round's container
    // at the end. From then on `root` is moved from, and `board` is the way to reach the nodes.
    auto root = Core::Make<Engine::Node>("board");
    root->Add<PhoneBinder>().InstallViewMediatorBindings();
    Engine::Node& cards = root->CreateChild("Cards");
    cards.SetSize({700, 560});
    ViewSwitcher& switcher = cards.Add<ViewSwitcher>();
    CustomGrid& grid = cards.Add<CustomGrid>();
    StackView& stack = cards.Add<StackView>();
    grid.row = grid.col = stack.row = stack.col = 2;
    stack.delHeight = 40;
    grid.parentTransformCache = stack.parentTransformCache = LayoutSlot("Cards", 0, 0);
    // Replaces the 300 of LayoutSlot by the size of the Cards node itself.
    grid.parentTransformCache.width = stack.parentTransformCache.width = 700;
    grid.parentTransformCache.height = stack.parentTransformCache.height = 560;
    // Heights of the two pairs in the stack: cards 0 and 1 start in front at -60, cards 2 and 3
    // behind them at 120.
    const float front = -60, back = 120;
    for (int id = 0; id < 4; ++id) {
      const std::string name = "Card" + std::to_string(id);
      Engine::Node& card = cards.CreateChild(name);
      card.SetSize({300, 300});
      card.Add<CardView>()._cardId = id;
      // The card exists by now, with its view and its size; it just gets no slot in the grid or in
      // the stack.
      if (name == unlisted) continue;
      // Card2, for example, gets (-110, -110) at 0.7 in the grid and (-160, 120) at 0.9 in the
      // stack. A grid card is 300 * 0.7 = 210 wide and its neighbour is 220 away, so they don't
      // touch, while at the stack's sizes they would.
      grid.transformCache.push_back(LayoutSlot(name, id % 2 ? 110.f : -110.f, id < 2 ? 110.f : -110.f, 0.7f));
      stack.transformCache.push_back(
          LayoutSlot(name, id % 2 ? 160.f : -160.f, id < 2 ? front : back, id < 2 ? 1 : 0.9f));
    }
    switcher.gridView = &grid;
    switcher.stackView = &stack;
    Engine::Node& callerBoard = root->CreateChild("CallerBoard");
    callerBoard.Add<CallerBoardView>();
    Engine::Node& parked = root->CreateChild("Parked");
    parked.SetLocalPosition(Engine::Vec3(-900, 0, 0));
    Engine::Node& layout = root->CreateChild("Layout");
    auto& layoutView = layout.Add<VBLayoutChangeBtnView>();
    layoutView.layoutChangeBtn = &PhoneButton(layout);
    layoutView.resetTransform = &parked;
    Engine::Node& number = root->CreateChild("Number");
    auto& numberView = number.Add<VBNumberBoardBtnView>();
    numberView.numberBoardBtn = &PhoneButton(number);
    numberView.numberBoardView = &callerBoard.Require<CallerBoardView>();
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    Step();
  }

  template <class V>
  V& View() {
    // Inactive nodes are searched too, so a view that has been hidden is still found. The result
    // is used unchecked: the view must be part of the built tree, which CardsView is not.
    return *board->GetInChildren<V>(Engine::Inactive::Include);
  }
  // The cards from the back to the front.
  std::string Order() {
    std::string order;
    // Later children are drawn over earlier ones, and the last character of the name is the card's
    // id: "3210" means that Card0 is in front.
    for (const auto& child : View<ViewSwitcher>().GetNode().Children()) order += child->name.back();
    return order;
  }
  Engine::Vec2 At(const std::string& card) {
    const Engine::Vec3 position = View<ViewSwitcher>().GetNode().Find(card)->LocalPosition();
    return {position.x, position.y};
  }
  bool BoardShown() { return View<CallerBoardView>().isActive; }
};

TEST_F(PhoneLayout, TheStackPutsCardZeroInFrontAndTwoSwapsBringEveryCardBackToItsSlot) {
  Build();
  ViewSwitcher& switcher = View<ViewSwitcher>();
  EXPECT_TRUE(switcher.IsActiveViewGrid());
  // A closed board brings the stack and an open one the grid; the tests below change the layout
  // through this signal.
  Get<OnCallerBoardToggle>().Dispatch(false);
  Step();
  EXPECT_FALSE(switcher.IsActiveViewGrid());
  EXPECT_EQ(Order(), "3210");
  EXPECT_EQ(At("Card0"), Engine::Vec2(-160, -60));
  EXPECT_FLOAT_EQ(switcher.GetNode().Find("Card2")->LocalScale().x, 0.9f);

  // Card2 and Card3 take over the slots of Card0 and Card1 and the other way round. The move is
  // animated, so positions are read after a second.
  switcher.swap();
  StepSeconds(1);
  EXPECT_EQ(Order(), "0123");
  EXPECT_EQ(At("Card2"), Engine::Vec2(-160, -60));
  EXPECT_EQ(At("Card3"), Engine::Vec2(160, -60));
  EXPECT_EQ(At("Card0"), Engine::Vec2(-160, 120));
  EXPECT_EQ(At("Card1"), Engine::Vec2(160, 120));

  // A swipe of equal sideways and upward reach moves the front pair nowhere, and still swaps the pairs.
  switcher._touchStartPosition = {100, 100};
  // The swipe covers 200 sideways and 200 upwards.
  switcher._touchEndPosition = {300, 300};
  switcher.swipe();
  StepSeconds(1);
  // Card0 and Card1 are in front again, but the order inside each pair is not the one of the
  // start, 3210; only the slots are restored.
  EXPECT_EQ(Order(), "2301");
  for (const char* card : {"Card0", "Card1"}) EXPECT_FLOAT_EQ(At(card).y, -60) << card;
  for (const char* card : {"Card2", "Card3"}) EXPECT_FLOAT_EQ(At(card).y, 120) << card;
  EXPECT_TRUE(switcher.CanSwipe());
}

// Cards dealt while the board is open come at the grid's size, not at the stack's, which would overlap them.
TEST_F(PhoneLayout, TheDealSizesEachCardByTheLayoutOfTheMoment) {
  Build();
  ViewSwitcher& switcher = View<ViewSwitcher>();
  ASSERT_TRUE(switcher.IsActiveViewGrid());
  // Build leaves this view out, so it is added to the switcher's node and initialised by hand.
  CardsView& cards = switcher.GetNode().Add<CardsView>();
  cards.InitView();
  // A known scale of 1 makes sure that the 0.7 read later was set by the deal.
  for (CardView* card : cards.Cards()) card->GetNode().SetLocalScale(Engine::Vec3(1));
  cards.PlayGameStartAnim(GameStartDataVO(true, 4, 0.5f, GameLoadState::GameDefaultLoad));
  Step();
  ASSERT_EQ(cards.Cards().size(), 4u);
  for (CardView* card : cards.Cards())
    EXPECT_FLOAT_EQ(card->GetNode().LocalScale().x, 0.7f) << card->GetNode().name;
  // Long enough for the deal to end; Card3 then rests in its slot of the grid.
  StepSeconds(3);
  EXPECT_EQ(At("Card3"), Engine::Vec2(110, -110));
}

TEST_F(PhoneLayout, OpeningTheBoardDuringASwapWaitsForItAndACardWithoutALayoutIsLeftWhereItIs) {
  Build("Card3");
  ViewSwitcher& switcher = View<ViewSwitcher>();
  const Engine::Vec2 before = At("Card3");
  Get<OnCallerBoardToggle>().Dispatch(false);
  Step();
  // The missing entry of Card3 does not keep the other cards from taking their slots.
  EXPECT_EQ(At("Card2"), Engine::Vec2(-160, 120));
  EXPECT_EQ(At("Card3"), before);
  switcher.swap();
  StepSeconds(0.1);
  // Sent 0.1 seconds into the swap. The stack is still active 0.1 seconds later, and the grid
  // follows once the swap is over, so the request is held back and not lost.
  Get<OnCallerBoardToggle>().Dispatch(true);
  StepSeconds(0.1);
  EXPECT_FALSE(switcher.IsActiveViewGrid());
  StepSeconds(1);
  EXPECT_TRUE(switcher.IsActiveViewGrid());
  // Swiping belongs to the stack, so it is off once the grid is active.
  EXPECT_FALSE(switcher.CanSwipe());
}

TEST_F(PhoneLayout, SwipesNeedThreeCardsAndStopForPausesButNotForTheMetaGame) {
  Build();
  ViewSwitcher& switcher = View<ViewSwitcher>();
  struct Case {
    std::int32_t cards;
    bool enabled;
  };
  // Two cards are the front pair alone and leave nothing to swap; the third is the first that
  // needs the back pair.
  for (const Case& test : {Case{2, false}, Case{3, true}, Case{4, true}}) {
    Get<GameModel>().cardsSelected = test.cards;
    Get<OnCardsReady>().Dispatch();
    EXPECT_EQ(switcher.isSwipeEnabled, test.enabled) << test.cards;
  }
  // The loop ends with four cards and swiping on, and the pauses below start from that state.
  Get<PauseGameSignal>().Dispatch(ENUM_PAUSE_TYPE::METAGAME);
  EXPECT_TRUE(switcher.isSwipeEnabled);
  Get<PauseGameSignal>().Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  EXPECT_FALSE(switcher.isSwipeEnabled);
  Get<ResumeGameSignal>().Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  EXPECT_TRUE(switcher.isSwipeEnabled);
  Get<OnRollOutAllBalls>().Dispatch();
  EXPECT_FALSE(switcher.isSwipeEnabled);
}

TEST_F(PhoneLayout, ABoostOpensAClosedBoardAndClosesItAgainButLeavesTheOneThePlayerOpened) {
  Build();
  ViewSwitcher& switcher = View<ViewSwitcher>();
  // With the round starting, the board is closed and the stack is shown, which gives the boost
  // something to open.
  Get<OnCardsReady>().Dispatch();
  Step();
  EXPECT_FALSE(BoardShown());
  EXPECT_FALSE(switcher.IsActiveViewGrid());

  Get<SingleDaubBoostPurchasedSignal>().Dispatch();
  Step();
  EXPECT_TRUE(BoardShown());
  EXPECT_TRUE(switcher.IsActiveViewGrid());
  Get<SingleDaubBoostCompleteSignal>().Dispatch();
  Step();
  EXPECT_FALSE(BoardShown());
  // The boost opened and closed the board without a report; only the player's own toggle below
  // sends one.
  EXPECT_FALSE(host->Called("SendAnalyticSignal"));

  View<CallerBoardView>().ToggleBoardView();
  EXPECT_TRUE(BoardShown());
  EXPECT_TRUE(Get<CallerBoardModel>().isViewActive);
  EXPECT_TRUE(host->Called("SendAnalyticSignal"));
  // The same kind of start and completion as above, but the board was open before it, so
  // completion must not close it.
  Get<WildBallStartSignal>().Dispatch();
  Get<WildBallCompleteSignal>().Dispatch();
  EXPECT_TRUE(BoardShown());

  // A new round's first forced close closes it again; the balls running out open it.
  Get<ResetViewSignal>().Dispatch({true});
  Get<ExtraBallsPurchasedSignal>().Dispatch();
  EXPECT_FALSE(BoardShown());
  Get<OutOfBallsSignal>().Dispatch();
  EXPECT_TRUE(BoardShown());
}

TEST_F(PhoneLayout, TheLayoutButtonNeedsThreeCardsAndStaysOffThroughAPurchase) {
  Build();
  VBLayoutChangeBtnView& layout = View<VBLayoutChangeBtnView>();
  const InteractionVO enable{UIConstants::MAIN_GAME_MOBILE_LAYOUT_CHANGE_BTN, true};
  Get<GameModel>().cardsSelected = 2;
  Get<OnCardsReady>().Dispatch();
  // With two cards, neither the direct request nor the end of a pause or of a boost may turn the
  // button on.
  Get<ToggleInteraction>().Dispatch(enable);
  Get<ResumeGameSignal>().Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
  Get<SingleDaubBoostCompleteSignal>().Dispatch();
  EXPECT_FALSE(layout.IsUsable());
  EXPECT_EQ(layout.UIObjectId(), -1);

  Get<GameModel>().cardsSelected = 4;
  Get<OnCardsReady>().Dispatch();
  EXPECT_TRUE(layout.IsUsable());
  Get<PauseGameSignal>().Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
  // A request to enable the button does not override the pause of a purchase; only the matching
  // resume brings it back.
  Get<ToggleInteraction>().Dispatch(enable);
  EXPECT_FALSE(layout.IsUsable());
  EXPECT_FALSE(View<VBNumberBoardBtnView>().IsUsable());
  Get<ResumeGameSignal>().Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
  EXPECT_TRUE(layout.IsUsable());
  EXPECT_TRUE(View<VBNumberBoardBtnView>().IsUsable());

  // Even with four cards, a first-time player does not get the layout button.
  Get<PlayerModel>().IsFirstTimeUser = true;
  Get<OnCardsReady>().Dispatch();
  EXPECT_FALSE(layout.IsUsable());
}

}  // namespace
}  // namespace com::qorgames::videobingo
