// The round's rules on a small scene of the game's own components: the draw, the cards' lines, the payouts,
// the wallet and the ends of a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/animation/clip_player.h"
#include "engine/device/device.h"
#include "engine/render/view.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/buttons.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/messages.h"
#include "games/juniper_bingo/purchases.h"
#include "games/juniper_bingo/queue.h"
#include "games/juniper_bingo/register.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/screens.h"
#include "games/juniper_bingo/tutorial.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Games::JuniperBingo {
namespace {

using Qor::Services::NetworkServices::BalanceType;

// Holds the token and credit balances in two plain fields that the tests read and overwrite
// directly. A change made through a setter raises BalanceUpdated, while an assignment to a field
// raises nothing, so a test can move the balance silently.
class FakeBalanceModel final : public Core::Object, public IBalanceModel {
 public:
  std::int64_t Balance() const override { return tokens; }
  std::int64_t CreditBalance() const override { return credits; }
  void SetCreditBalance(std::int64_t value) override {
    // The old value is taken before the overwrite, because the event carries both.
    const std::int64_t old = credits;
    credits = value;
    BalanceUpdated.Raise(old, value, BalanceType::credit);
  }
  bool IsCreditsEnabled() const override { return true; }
  // The type is ignored: the amount lands in tokens and the event says token. Credits change
  // through SetCreditBalance alone.
  void SetBalance(std::int64_t value, BalanceType) override {
    const std::int64_t old = tokens;
    tokens = value;
    BalanceUpdated.Raise(old, value, BalanceType::token);
  }
  void AddToBalance(std::int64_t amount, BalanceType type) override { SetBalance(tokens + amount, type); }
  // The wager is checked against tokens whatever type is asked for; a wager equal to the whole
  // balance is allowed.
  bool CanWager(std::int64_t amount, BalanceType) const override { return amount <= tokens; }

  std::int64_t tokens = 100000;
  std::int64_t credits = 0;
};

// Stands in for the remote balance: each update is noted and its callback dropped, and no balance
// model is touched. A change that a test sees in the balance model therefore did not come from
// here.
class FakeBalanceService final : public Core::Object, public IBalanceService {
 public:
  void LoadBalanceAsync(Core::Action<std::int64_t, std::string>, BalanceType) override {}
  void UpdateBalanceAsync(std::int64_t increment, const std::string& source,
                          Core::Action<std::int64_t, BalanceType>, BalanceType) override {
    sent.push_back(increment);
    sources.push_back(source);
  }
  bool IsBalanceUpdateInProgress() const override { return false; }

  // One entry a call, in call order, matching the entry of the same index in sources. Debits are
  // negative and credits positive.
  std::vector<std::int64_t> sent;
  std::vector<std::string> sources;
};

// Records the events of the names it is given.
class Recorder final : public Core::Object, public IBingoEventListener {
 public:
  // Inside the constructor the parameter hides the member of the same name, so the subscription
  // uses the list as given. The member keeps views and not copies, so the characters behind the
  // names must outlive the recorder.
  explicit Recorder(std::initializer_list<std::string_view> names) : names(names) { ListenFor(*this, names); }
  bool HandleEvent(const IBingoEvent& evt) override {
    seen.push_back(evt.GetName());
    // The details are kept only when the test also listed this event's name. A pair is the card's
    // bingos so far and those won by this daub: a card with one bingo that gains two at once gives
    // (3, 2). A missing count is kept as 0.
    if (const auto* bingo = dynamic_cast<const BingoGotBingoEvent*>(&evt)) {
      bingos.push_back({bingo->BingoStyle, static_cast<std::int32_t>(bingo->BingosWonThisDaub.value_or(0))});
    }
    if (const auto* sound = dynamic_cast<const BingoPlayAudioEvent*>(&evt))
      sounds.push_back(sound->SoundClip);
    return false;
  }
  bool CleanupListeners() override { return true; }
  // Counts over seen, so a test that clears seen starts its counts again; bingos and sounds are
  // not affected by that.
  std::int32_t Count(std::string_view name) const {
    return static_cast<std::int32_t>(std::ranges::count(seen, name));
  }

  std::vector<std::string_view> names;
  std::vector<std::string> seen;
  std::vector<std::pair<std::int32_t, std::int32_t>> bingos;
  std::vector<std::string> sounds;
};

// Builds one game node with the bus, the score calculator and the wallet, the wallet being fed by
// the two fakes. Tests hang further components under the node and drive them with events, then
// look at the recorded events, the fakes or the components' state.
class Round : public Testing::SceneTest {
 protected:
  Round() {
    game.Add<BingoEventManager>();
    scores = &game.Add<BingoScoreCalculator>();
    // With a card value of 1000 these make one bingo pay 4000, two 12000 and three 40000. The
    // amounts expected by the payout and wallet tests rest on these two lines.
    scores->bingoMultipliers = {4, 12, 40};
    scores->cardValue = 1000;
    wallet = &game.Add<BingoWallet>();
    wallet->Init(balance, service);
    // The wallet was added, and so enabled, before Init gave it the balance and the service.
    // Turning it off and on makes it go through its enabling again with both in place.
    wallet->SetEnabled(false);
    wallet->SetEnabled(true);
  }
  ~Round() override {
    // Some tests destroy the game node themselves. The plain reference would not show that, so the
    // tracked one is asked, and the node is destroyed here only if it still stands.
    if (const Core::Ref<Engine::Node> alive = gameRef) alive->Destroy();
  }

  // A card whose numbers are the given ones in card order: five columns of five rows, the centre free.
  BingoCard& MakeCard(std::int32_t cardNumber) {
    // The index runs down the columns: column c, row r is index 5c + r and holds 15c + r + 1.
    // Index 2 is therefore 3, and index 17 (column 3, row 2) is 48. The columns hold 1-5, 16-20,
    // 31-35, 46-50 and 61-65, so a test can call a number that no cell has, such as 70.
    Engine::Node& node = game.CreateChild("Card" + std::to_string(cardNumber));
    BingoCard& card = node.Add<BingoCard>();
    card.cardNumber = cardNumber;
    std::vector<Core::Ref<BingoCardNumber>> numbers;
    for (std::int32_t index = 0; index < 25; ++index) {
      BingoCardNumber& number = node.CreateChild("Number" + std::to_string(index)).Add<BingoCardNumber>();
      number.ListenerSetup();
      number.SetNumber(15 * (index / 5) + index % 5 + 1);
      // Index 12 is column 2, row 2. It has just been given 33, which is replaced by 0, a number
      // no ball has. Being SELECTED from the start, it leaves the lines through the centre only
      // four cells to fill.
      if (index == 12) {
        number.centerNumber = true;
        number.number = 0;
        number.ChangeState(BINGO_BALL_SCORE_STATE::SELECTED);
      }
      numbers.emplace_back(&number);
    }
    card.ReceiveCardNumbers(numbers);
    return card;
  }
  // Raises the pick directly with a new ball, so no basket or queue is needed. With autoSelect
  // false the matching cell is left PLAYED instead of being daubed, which the expiry test depends
  // on.
  void Call(std::int32_t number, bool autoSelect = true) {
    Trigger(BingoBallPickEvent(std::make_shared<BingoBall>(number), autoSelect, false, true));
  }

  FakeBalanceModel balance;
  FakeBalanceService service;
  Engine::Node& game = scene.CreateNode("Game");
  // Initialised from the member above, so it has to stay declared after it.
  Core::Ref<Engine::Node> gameRef = &game;
  BingoScoreCalculator* scores = nullptr;
  BingoWallet* wallet = nullptr;
};

// The 75 numbers split into 32 for the draw and 43 for the reserve. The request after the last
// ball returns nothing and is also what raises the finish: handing out the 32nd ball does not
// raise it.
TEST_F(Round, ADrawCallsThirtyTwoDistinctBallsAndFinishesAtTheThirtyThirdRequest) {
  auto& basket = game.CreateChild("Ball Selection Basket").Add<BingoSelectionBasket>();
  Recorder events{BingoGameFinishedEvent::Name(), BingoBonusBallsStartingEvent::Name(),
                  BingoCallBonusBallEvent::Name()};
  basket.PopulateBallList();
  EXPECT_EQ(basket.Reserve().size(), 43u);
  // A set drops repeats, so its size of 32 at the end shows that no number was called twice.
  std::set<std::int32_t> called;
  for (int i = 0; i < 32; ++i) {
    const BallPtr ball = basket.GetNextBall(false);
    ASSERT_TRUE(ball);
    EXPECT_GE(ball->number, 1);
    EXPECT_LE(ball->number, 75);
    called.insert(ball->number);
  }
  EXPECT_EQ(called.size(), 32u);
  EXPECT_EQ(events.Count(BingoGameFinishedEvent::Name()), 0);
  EXPECT_FALSE(basket.GetNextBall(false));
  EXPECT_EQ(events.Count(BingoGameFinishedEvent::Name()), 1);
}

// The sequence is 32 balls, an empty answer that announces the bonus balls in place of the finish,
// the two bonus balls, and a second empty answer that finishes the game. A caller must therefore
// not take the first empty answer for the end.
TEST_F(Round, TwoBonusBallsWonDuringTheDrawAreCalledAfterItThenTheDrawEnds) {
  auto& basket = game.CreateChild("Ball Selection Basket").Add<BingoSelectionBasket>();
  Recorder events{BingoGameFinishedEvent::Name(), BingoBonusBallsStartingEvent::Name(),
                  BingoCallBonusBallEvent::Name()};
  basket.PopulateBallList();
  // Both are noted before anything is queued, so the comparisons below show that bonus balls come
  // from the front of the reserve and in its order.
  const BallPtr first = basket.Reserve()[0];
  const BallPtr second = basket.Reserve()[1];
  basket.QueueAdditionalBall();
  basket.QueueAdditionalBall();
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(basket.GetNextBall(false));
  EXPECT_FALSE(basket.GetNextBall(false));
  EXPECT_EQ(events.Count(BingoBonusBallsStartingEvent::Name()), 1);
  EXPECT_EQ(basket.GetNextBall(false), first);
  EXPECT_EQ(basket.RemainingBalls(), 1);
  EXPECT_EQ(basket.GetNextBall(false), second);
  EXPECT_EQ(basket.RemainingBalls(), 0);
  EXPECT_EQ(events.Count(BingoCallBonusBallEvent::Name()), 2);
  EXPECT_FALSE(basket.GetNextBall(false));
  EXPECT_EQ(events.Count(BingoGameFinishedEvent::Name()), 1);
}

// An entry is a count with an x, a type, and optionally a semicolon and positions. A missing count
// makes the parser return false, while a count that is not a number throws, so callers meet two
// kinds of failure.
TEST_F(Round, SpecialBallEntriesParseTheirCountTypeAndPositions) {
  SpecialBallSpec spec;
  ASSERT_TRUE(ParseSpecialBall("1x Prize; 0,10", spec));
  EXPECT_EQ(spec.count, 1);
  EXPECT_EQ(spec.type, "Prize");
  EXPECT_EQ(spec.positions, (std::vector<std::int32_t>{0, 10}));
  // The same spec is used again on purpose: it still holds the positions 0 and 10 of the first
  // entry, and the check below shows that an entry without positions clears them.
  ASSERT_TRUE(ParseSpecialBall("3x Bonus", spec));
  EXPECT_EQ(spec.count, 3);
  EXPECT_EQ(spec.type, "Bonus");
  EXPECT_FALSE(spec.positions.has_value());
  EXPECT_FALSE(ParseSpecialBall("Prize", spec));
  EXPECT_THROW(ParseSpecialBall("ax Prize", spec), std::invalid_argument);
}

TEST_F(Round, APrizeEntryWithPositionsLandsAmongTheFirstCalls) {
  Engine::Node& holder = game.CreateChild("PrizeType");
  // The node is inactive while the component is added and named, so that the type is complete by
  // the time it becomes active.
  holder.SetActive(false);
  holder.Add<BingoPrizeBallType>().typeName = "Prize";
  holder.SetActive(true);
  auto& basket = game.CreateChild("Ball Selection Basket").Add<BingoSelectionBasket>();
  basket.specialBalls = {"1x Prize; 0,10"};
  // The place within the range is drawn anew at each filling, so a single round would prove
  // little. The range 0,10 is checked as the indexes 0 to 9.
  for (int round = 0; round < 20; ++round) {
    basket.PopulateBallList();
    const auto& draw = basket.BallList();
    // The basket is asked for one special ball only, so the first one found is the prize.
    const auto prize = std::ranges::find_if(draw, [](const BallPtr& ball) { return ball->IsSpecial(); });
    ASSERT_NE(prize, draw.end());
    EXPECT_LT(prize - draw.begin(), 10);
  }
}

// Elimination keeps the draw at 32: the ball leaves it, the front of the reserve is added at the
// end marked as purchased, and the reserve goes from 43 to 42. The eliminated number is then in
// neither list.
TEST_F(Round, AnEliminatedNumberIsReplacedFromTheReserveAndAPickedBallIsRecordedOnce) {
  auto& basket = game.CreateChild("Ball Selection Basket").Add<BingoSelectionBasket>();
  basket.PopulateBallList();
  // The number and the replacement are read before the event, because the event changes both
  // lists.
  const std::int32_t number = basket.BallList()[5]->number;
  const BallPtr replacement = basket.Reserve()[0];
  Trigger(BingoEliminateNumberEvent(number));
  EXPECT_EQ(basket.RemainingBalls(), 32);
  ASSERT_EQ(basket.BallList().size(), 32u);
  EXPECT_EQ(basket.BallList().back(), replacement);
  EXPECT_TRUE(replacement->purchased);
  EXPECT_EQ(basket.Reserve().size(), 42u);
  const auto holds = [number](const BallPtr& ball) { return ball->number == number; };
  EXPECT_TRUE(std::ranges::none_of(basket.BallList(), holds));
  EXPECT_TRUE(std::ranges::none_of(basket.Reserve(), holds));

  // The ball is handed out and then picked, yet it must stand once in the record. The next pick,
  // with its third argument true, must leave no entry.
  const BallPtr drawn = basket.GetNextBall(false);
  Trigger(BingoBallPickEvent(drawn, true, false, true));
  Trigger(BingoBallPickEvent(std::make_shared<BingoBall>(number), false, true, true));
  EXPECT_EQ(basket.BallsDrawn(), std::vector<BallPtr>{drawn});
  // Balls are compared by pointer, so this ball is a different one from the preview above although
  // the number is the same. It is recorded even though its number was eliminated, since a wild
  // ball does not come out of the draw.
  const auto wild = std::make_shared<BingoBall>(number);
  Trigger(BingoBallPickEvent(wild, true, false, true));
  EXPECT_EQ(basket.BallsDrawn(), (std::vector<BallPtr>{drawn, wild}));
}

// Six called balls at most: the seventh hand-out retires the first display, and its number expires on the
// cards.
TEST_F(Round, TheSeventhBallRetiresTheFirstDisplayAndItsNumberExpires) {
  auto& types = container.Resolve<Core::TypeRegistry>();
  Register(types);
  // The display has one child per type, each inactive at first and named as in ballTypes and
  // ballSprites. The three lists have to agree in names and order.
  const auto bundle = Testing::PackYaml(
      "Ball:\n"
      "  BingoBallDisplay: {ballTypes: [B, I, N, G, O, Prize], ballSprites: [B, I, N, G, O, Prize]}\n"
      "  children:\n"
      "    $item: {repeat: [B, I, N, G, O, Prize], active: false}\n",
      types);
  game.CreateChild("Control").Add<BingoGameControl>();
  BingoCard& card = MakeCard(1);
  Engine::Node& queueNode = game.CreateChild("Queue");
  auto& queue = queueNode.Add<BingoBallQueue>();
  queue.queueBallDisplayTemplate = bundle->Load<Engine::Template>("Ball");
  Step();
  Recorder events{BingoNumberExpiredEvent::Name(), BingoBallPickEvent::Name()};
  // Searches the queue's node at each call, so it counts the displays that exist at that moment.
  const auto displays = [&] { return queueNode.GetAllInChildren<BingoBallDisplay>().size(); };
  // B3 is on the card; the others are not.
  for (std::int32_t number : {3, 70, 71, 72, 73, 74}) {
    Trigger(BingoBallQueueEvent(std::make_shared<BingoBall>(number), false, false));
    StepSeconds(1);
  }
  EXPECT_EQ(displays(), 6u);
  EXPECT_EQ(events.Count(BingoBallPickEvent::Name()), 6);
  // PLAYED means called but not daubed, the state from which a number can expire.
  EXPECT_EQ(card.Numbers()[2]->scoreState, BINGO_BALL_SCORE_STATE::PLAYED);
  EXPECT_EQ(events.Count(BingoNumberExpiredEvent::Name()), 0);

  // The flag turns the next ball handed out into a prize and is used up by it. The queue changes
  // the ball object itself, which is why the test's own pointer shows the new type below.
  queue.forceNextPrize = true;
  const auto last = std::make_shared<BingoBall>(75);
  Trigger(BingoBallQueueEvent(last, false, false));
  StepSeconds(1);
  // Still six: one display came and one went.
  EXPECT_EQ(displays(), 6u);
  EXPECT_EQ(events.Count(BingoNumberExpiredEvent::Name()), 1);
  EXPECT_EQ(card.Numbers()[2]->scoreState, BINGO_BALL_SCORE_STATE::EXPIRED);
  EXPECT_FALSE(queue.forceNextPrize);
  EXPECT_TRUE(last->IsSpecial());
  EXPECT_EQ(last->specialType, "Prize");
}

// Each layout is given as the position expected for each card. Neighbours in a row are 270 apart,
// and a card that is not on show in the double layout is parked at y 3000.
TEST_F(Round, CardsAreLaidOutByTheirDisplayTypeAndTheDoubleLayoutSwitchesBetweenPairs) {
  auto& types = container.Resolve<Core::TypeRegistry>();
  Register(types);
  const auto bundle = Testing::PackYaml("Card: {BingoCard: {}}\n", types);
  using Type = CARD_DISPLAY_TYPE;
  const auto x = [](const BingoCard* card) { return card->GetNode().LocalPosition().x; };
  const auto y = [](const BingoCard* card) { return card->GetNode().LocalPosition().y; };
  struct Layout {
    Type type;
    std::int32_t cards;
    std::vector<std::pair<float, float>> at;
  };
  // Three cards centre on 0. Seven make a row of five and a row of two, 270 lower, both starting
  // at x -135. The single layout puts all its cards in one place, and the double one shows the
  // first two and parks the third.
  const std::vector<Layout> layouts{
      {Type::SHOW_ALL, 3, {{-270, 0}, {0, 0}, {270, 0}}},
      {Type::SHOW_ALL, 7, {{-135, 0}, {135, 0}, {405, 0}, {675, 0}, {945, 0}, {-135, -270}, {135, -270}}},
      {Type::SHOW_SINGLE, 3, {{0, 0}, {0, 0}, {0, 0}}},
      {Type::SHOW_DOUBLE, 3, {{-135, 0}, {135, 0}, {0, 3000}}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(layout.type) << " with " << layout.cards);
    Engine::Node& node = game.CreateChild("Cards");
    auto& manager = node.Add<BingoCardManager>();
    manager.cardDisplayType = layout.type;
    manager.cardTemplates.assign(static_cast<std::size_t>(layout.cards),
                                 bundle->Load<Engine::Template>("Card"));
    // Spawning counts from 0 and cardNumber from 1, so index 0 becomes card 1.
    for (std::int32_t i = 0; i < layout.cards; ++i) manager.SpawnCard(i, layout.cards, nullptr);
    for (std::int32_t i = 0; i < layout.cards; ++i) {
      const BingoCard* card = manager.GetCard(i);
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->cardNumber, i + 1);
      EXPECT_FLOAT_EQ(x(card), layout.at[static_cast<std::size_t>(i)].first) << "card " << i + 1;
      EXPECT_FLOAT_EQ(y(card), layout.at[static_cast<std::size_t>(i)].second) << "card " << i + 1;
    }
    // With three cards the two pairs share card 2: after -1 the pair is cards 2 and 3, with card 2
    // moving from x 135 to -135, and +1 brings back cards 1 and 2.
    if (layout.type == Type::SHOW_DOUBLE) {
      EXPECT_FLOAT_EQ(manager.GetCard(0)->GetNode().LocalScale().x, 1.4f);
      Trigger(BingoSwitchCardEvent(-1));
      EXPECT_FLOAT_EQ(y(manager.GetCard(0)), 3000);
      EXPECT_FLOAT_EQ(x(manager.GetCard(1)), -135);
      EXPECT_FLOAT_EQ(x(manager.GetCard(2)), 135);
      Trigger(BingoSwitchCardEvent(1));
      EXPECT_FLOAT_EQ(x(manager.GetCard(0)), -135);
      EXPECT_FLOAT_EQ(x(manager.GetCard(1)), 135);
      EXPECT_FLOAT_EQ(y(manager.GetCard(2)), 3000);
    }
    // The manager has to be gone before the next layout is built, or it would still be there to
    // hear the next switch event.
    node.Destroy();
    Step();
  }
}

// A sideways swipe of more than the threshold switches cards, when there are more than two of them; one that
// ends off the screen switches nothing.
TEST_F(Round, ASwipeSwitchesCardsOnlyWithMoreThanTwoAndOnlyWhenItEndsOnTheScreen) {
  auto& types = container.Resolve<Core::TypeRegistry>();
  Register(types);
  const auto bundle = Testing::PackYaml("Card: {BingoCard: {}}\n", types);
  Recorder events{BingoSwitchCardEvent::Name()};
  const Engine::Vec2 screen = Engine::ScreenSize();
  const Engine::Vec2 middle = screen * 0.5f;
  for (const std::int32_t cards : {2, 3}) {
    SCOPED_TRACE(cards);
    events.seen.clear();
    // The number of selected cards decides how many are spawned; three templates are supplied in
    // both cases.
    scores->SelectedCards = cards;
    Engine::Node& node = game.CreateChild("Cards");
    auto& manager = node.Add<BingoCardManager>();
    manager.cardDisplayType = CARD_DISPLAY_TYPE::SHOW_SINGLE;
    manager.cardTemplates.assign(3, bundle->Load<Engine::Template>("Card"));
    // This event makes the manager spawn its cards, which takes some frames. The assertion then
    // makes sure that the last card exists before any swipe.
    Trigger(BingoBallsPopulatedEvent());
    Step(10);
    ASSERT_NE(manager.GetCard(cards - 1), nullptr);
    // Of the three drags only the first can count: 200 to the left passes the threshold, 30 to the
    // right does not, and the last ends 50 beyond the right edge. With two cards even the first is
    // refused, hence 1 or 0 below.
    robot.Drag(middle, middle - Engine::Vec2(200, 0));
    robot.Drag(middle, middle + Engine::Vec2(30, 0));
    robot.Drag(middle, Engine::Vec2(screen.x + 50, middle.y));
    EXPECT_EQ(events.Count(BingoSwitchCardEvent::Name()), cards > 2 ? 1 : 0);
    node.Destroy();
    Step();
  }
}

// Cards and the board as the number grids make and fill them.
class Grids : public Round {
 protected:
  // Packs the templates once for each test: a cell for cards and one for boards, a card filled at
  // random, two cards with a scripted result, and two boards. Across leaves out flowDirection, so
  // it covers the default flow.
  Grids() {
    Register(types);
    bundle = Testing::PackYaml(
        "Num: {BingoCardNumber: {label: L}, children: {L: {Label: {}}}}\n"
        "BoardNum: {BingoBoardNumber: {}}\n"
        "Random:\n"
        "  BingoCard: {}\n"
        "  children: {Grid: {BingoNumberGrid: {gridHolderObject: .., numberTemplate: Num, "
        "populateOnInstantiation: true}}}\n"
        "Triple:\n"
        "  BingoCard: {}\n"
        "  children: {Grid: {BingoNumberGrid: {gridHolderObject: .., numberTemplate: Num, "
        "scriptedBonusResult: TripleBingo}}}\n"
        "Mega:\n"
        "  BingoCard: {}\n"
        "  children: {Grid: {BingoNumberGrid: {gridHolderObject: .., numberTemplate: Num, "
        "scriptedBonusResult: MegaBingo}}}\n"
        "Down:\n"
        "  BingoReviewBoard: {}\n"
        "  children: {Grid: {BingoNumberGrid: {gridHolderObject: .., numberTemplate: BoardNum, isCard: "
        "false, "
        "rows: 15, columns: 5, flowDirection: VERTICAL}}}\n"
        "Across:\n"
        "  BingoReviewBoard: {}\n"
        "  children: {Grid: {BingoNumberGrid: {gridHolderObject: .., numberTemplate: BoardNum, isCard: "
        "false, "
        "rows: 5, columns: 15}}}\n",
        types);
  }
  // Makes a card under the game node and runs a frame, so that its grid has made the cells before
  // the card is returned. The node belongs to the scene, and the tests destroy it before the next
  // deal.
  BingoCard& Deal(const std::string& name) {
    Engine::Node& node = bundle->Load<Engine::Template>(name)->Instantiate(&game);
    Step();
    return *node.Get<BingoCard>();
  }

  // Bound before the constructor's body runs, which registers the types and then packs the bundle
  // with them.
  Core::TypeRegistry& types = container.Resolve<Core::TypeRegistry>();
  Core::Own<Engine::Bundle> bundle;
};

// Column c may hold 15c + 1 to 15c + 15, so the N column holds 31 to 45. Ten deals are made
// because the numbers are random.
TEST_F(Grids, ARandomCardHoldsFiveDistinctNumbersOfEachColumnsRangeAroundAFreeCentre) {
  for (int deal = 0; deal < 10; ++deal) {
    BingoCard& card = Deal("Random");
    ASSERT_EQ(card.Numbers().size(), 25u);
    for (std::int32_t column = 0; column < 5; ++column) {
      std::set<std::int32_t> seen;
      for (std::int32_t row = 0; row < 5; ++row) {
        const BingoCardNumber& number = *card.Numbers()[static_cast<std::size_t>(5 * column + row)];
        // The centre is checked on its own and skipped, so it never enters the set. That is why
        // the middle column must end with four distinct numbers and the others with five.
        if (column == 2 && row == 2) {
          EXPECT_TRUE(number.centerNumber);
          EXPECT_EQ(number.Number(), 0);
          EXPECT_EQ(number.label->text, "");
          EXPECT_EQ(number.scoreState, BINGO_BALL_SCORE_STATE::SELECTED);
          continue;
        }
        EXPECT_GE(number.Number(), 15 * column + 1);
        EXPECT_LE(number.Number(), 15 * column + 15);
        seen.insert(number.Number());
      }
      EXPECT_EQ(seen.size(), column == 2 ? 4u : 5u);
    }
    card.GetNode().Destroy();
    Step();
  }
}

TEST_F(Grids, ABoardNumbersItsCellsInTheOrderOfItsFlow) {
  for (const std::string name : {"Down", "Across"}) {
    SCOPED_TRACE(name);
    Engine::Node& board = bundle->Load<Engine::Template>(name)->Instantiate(&game);
    Step();
    for (std::int32_t number = 1; number <= 15; ++number) {
      const Engine::Node* cell = board.FindDescendant("Number_" + std::to_string(number));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->Get<BingoBoardNumber>()->number, number);
      // Cells are 10 apart: the first fifteen fill the first column going down, or the first row going
      // across.
      const Engine::Vec3 at = cell->LocalPosition();
      // Number 4, for example, lies 30 from the start: at y -30 going down, since y grows upwards,
      // and at x 30 going across. Number 15 is the last that fits in the first column or row.
      const float along = 10.0f * static_cast<float>(number - 1);
      EXPECT_FLOAT_EQ(name == "Down" ? -at.y : at.x, along) << number;
      EXPECT_FLOAT_EQ(name == "Down" ? at.x : at.y, 0) << number;
    }
    board.Destroy();
    Step();
  }
}

// The basket has to be filled before the card is dealt, because the card's numbers are chosen to
// fit the balls of that draw. The cases repeat since both the draw and the card change from round
// to round.
TEST_F(Grids, AScriptedCardReachesItsBingosWithTheRoundsDraw) {
  auto& basket = game.CreateChild("Ball Selection Basket").Add<BingoSelectionBasket>();
  const struct {
    const char* name;
    std::int32_t bingos;
  } cases[] = {{"Triple", 3}, {"Mega", 4}, {"Triple", 3}, {"Mega", 4}, {"Mega", 4}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    basket.PopulateBallList();
    BingoCard& card = Deal(each.name);
    // The grid writes one such line to the error log for each bingo it scripts. The lines are
    // counted and then taken away, or the Mega case after a Triple would count seven lines in
    // place of four.
    EXPECT_EQ(std::ranges::count_if(
                  errors, [](const std::string& line) { return line.find("SBS VB: ") != line.npos; }),
              each.bingos);
    TakeError("SBS VB: ");
    for (const BallPtr& ball : basket.BallList()) Call(ball->number);
    // At least, not exactly: the 32 balls may complete further lines by chance.
    EXPECT_GE(card.CheckMatches(), each.bingos);
    card.GetNode().Destroy();
    Step();
  }
}

// Every bingo of the round earns a bonus ball, ten at most; the ball that fills the last slot holds the game
// for its fanfare.
TEST_F(Round, BingosEarnOneBonusBallEachUpToTenAndTheLastSlotPausesForItsFanfare) {
  auto& types = container.Resolve<Core::TypeRegistry>();
  Register(types);
  const auto bundle = Testing::PackYaml("Ball: {}\n", types);
  BingoCard& card = MakeCard(1);
  Engine::Node& holder = game.CreateChild("BonusBalls");
  // Kept inactive until the template, the slots and the spent markers are all wired, so the view
  // never becomes active half filled.
  holder.SetActive(false);
  auto& view = holder.Add<BingoBonusBallsView>();
  view.bonusBallTemplate = bundle->Load<Engine::Template>("Ball");
  for (int i = 0; i < 10; ++i) {
    view.bonusBallSlots.emplace_back(&holder.CreateChild("Slot" + std::to_string(i)));
    Engine::Node& spent = holder.CreateChild("Spent" + std::to_string(i));
    spent.SetActive(false);
    view.spentBonusBalls.emplace_back(&spent);
  }
  holder.SetActive(true);
  Recorder events{BingoGotBonusEvent::Name(), BingoPauseEvent::Name()};
  // A slot counts as filled once a ball has been created under it.
  const auto filled = [&] {
    return std::ranges::count_if(
        view.bonusBallSlots, [](const Core::Ref<Engine::Node>& slot) { return !slot->Children().empty(); });
  };
  // The first number is the card's bingos so far and the last those of this daub: 4 of 4 here,
  // then 12 after 8 more. Bonus balls are earned by the last number.
  Trigger(BingoGotBingoEvent(4, &card, 4));
  EXPECT_EQ(events.Count(BingoGotBonusEvent::Name()), 4);
  StepSeconds(15);
  EXPECT_EQ(filled(), 4);
  // Eight more bingos would make twelve bonus balls, so only six of them earn one and the total
  // stops at ten.
  Trigger(BingoGotBingoEvent(12, &card, 8));
  EXPECT_EQ(events.Count(BingoGotBonusEvent::Name()), 10);
  // With all ten earned the slots fill without waiting.
  StepSeconds(1);
  EXPECT_EQ(filled(), 10);
  // Pause events are counted whichever way they switch: one has come when the last slot is filled,
  // and the second follows within the next seven seconds.
  EXPECT_EQ(events.Count(BingoPauseEvent::Name()), 1);
  StepSeconds(7);
  EXPECT_EQ(events.Count(BingoPauseEvent::Name()), 2);
  Trigger(BingoGotBingoEvent(13, &card, 1));
  EXPECT_EQ(events.Count(BingoGotBonusEvent::Name()), 10);
}

// Row r of the test card is the indexes r, r + 5, r + 10 and so on, so row 2 is 3, 18, the free
// centre, 48 and 63, and four calls complete it.
TEST_F(Round, TheFreeCentreCompletesARowAndASharedCellCountsTwoLines) {
  MakeCard(1);
  Recorder events{BingoGotBingoEvent::Name()};
  // Row 2 through the centre: B3, I18, G48, O63.
  for (std::int32_t number : {3, 18, 48, 63}) Call(number);
  ASSERT_EQ(events.bingos.size(), 1u);
  EXPECT_EQ(events.bingos[0], std::make_pair(1, 1));
  // Row 0 and column B meet at B1: the rest of both first, then B1.
  for (std::int32_t number : {16, 31, 46, 61, 2, 4, 5}) Call(number);
  Call(1);
  ASSERT_EQ(events.bingos.size(), 2u);
  EXPECT_EQ(events.bingos[1], std::make_pair(3, 2));
  EXPECT_EQ(scores->GetCardScoreObject(1)->bingosReceived, 3);
}

// The diagonal is 1, 17, the centre, 49 and 65. With 65 missing it counts as orphaned and not as a
// match; once 65 is called it leaves the one count and enters the other.
TEST_F(Round, ALineOneCellShortIsCountedOnceAsAPotentialBingo) {
  BingoCard& card = MakeCard(1);
  // The falling diagonal but O65 (the centre is free); no other line is one short.
  for (std::int32_t number : {1, 17, 49}) Call(number);
  EXPECT_EQ(card.NumOrphanedBingos(), 1);
  EXPECT_EQ(card.CheckMatches(), 0);
  Call(65);
  EXPECT_EQ(card.NumOrphanedBingos(), 0);
  EXPECT_EQ(card.CheckMatches(), 1);
}

TEST_F(Round, AnExpiredNumberStaysUndaubedAndCountsAsMissed) {
  BingoCard& card = MakeCard(1);
  // Called without being daubed, since an expiry is about a number that was left alone.
  Call(3, false);
  // With just the card in the scene, the event by itself leaves the cell as it is. The change to
  // EXPIRED comes from the call on the card below.
  Trigger(BingoNumberExpiredEvent(3));
  EXPECT_EQ(card.Numbers()[2]->scoreState, BINGO_BALL_SCORE_STATE::PLAYED);
  card.SetNumberToExpired(3);
  EXPECT_EQ(card.Numbers()[2]->scoreState, BINGO_BALL_SCORE_STATE::EXPIRED);
  EXPECT_EQ(card.GetNonDaubedNumbers(), 1);
  // The free centre is SELECTED, yet it is not counted as daubed: the one called number is the
  // only cell in either count.
  EXPECT_EQ(card.GetDaubedNumbers(), 0);
}

// Up to three bingos the multiplier for that count applies, not a sum of the lower ones. Each
// bingo beyond the third adds 50000, so four pay 40000 + 50000 = 90000. A bonus bingo adds 12000
// each time: one bingo and two bonus ones make 4000 + 24000 = 28000.
TEST_F(Round, ACardPaysByItsBingoCountAndEveryBonusBingoPaysADouble) {
  const struct {
    std::int32_t bingos;
    std::int32_t bonus;
    std::int64_t pays;
  } cases[] = {{0, 0, 0},     {1, 0, 4000},   {2, 0, 12000}, {3, 0, 40000},
               {4, 0, 90000}, {5, 0, 140000}, {0, 1, 12000}, {1, 2, 28000}};
  for (const auto& each : cases) {
    scores->ResetScores();
    scores->ProcessBingoForCard(1, each.bingos);
    for (int i = 0; i < each.bonus; ++i) scores->ProcessBonusBingoForCard(1);
    EXPECT_EQ(scores->GetBingoScoreCard(1), each.pays)
        << each.bingos << " bingos, " << each.bonus << " bonus";
  }
  scores->ResetScores();
  scores->ProcessBingoForCard(1, 1);
  // The count passed is the card's total and replaces the earlier one: 1 followed by 3 leaves 3,
  // not 4.
  scores->ProcessBingoForCard(1, 3);
  EXPECT_EQ(scores->GetCardScoreObject(1)->bingosReceived, 3);
  EXPECT_EQ(BingoKindText(4), "4x Bingo");
}

// The cases with a half are 5, 15 and 25: three tenths of them are 1.5, 4.5 and 7.5, which go to
// 2, 4 and 8. Rounding halves up would give 5 for the second.
TEST_F(Round, APrizeRoundsHalvesToTheEvenNeighbourAndTheStampShowsThePrize) {
  auto& type = game.CreateChild("PrizeType").Add<BingoPrizeBallType>();
  const struct {
    std::int64_t value;
    std::int32_t prize;
  } cases[] = {{50000, 15000}, {1000, 300}, {5, 2}, {15, 4}, {25, 8}};
  for (const auto& each : cases) {
    scores->ResetScores();
    scores->cardValue = each.value;
    // The constant 0.3f lies slightly above 0.3. Multiplied as a float, 15 times it is exactly 4.5
    // and rounds to 4; multiplied as a double it would be just above 4.5 and round to 5. The type
    // used for the product matters here.
    EXPECT_EQ(scores->ProcessPrizeForCard(0, nullptr, 0.3f), each.prize) << each.value;
    type.cardValuePercentage = 0.5f;
    // The stamp is compared with the amount paid and not with a fixed number, so the two cannot
    // drift apart. At one half the values 5, 15 and 25 are halves again, such as 2.5.
    EXPECT_EQ(type.PrizeShown(), scores->ProcessPrizeForCard(0, nullptr, 0.5f)) << each.value;
    type.cardValuePercentage = 0.3f;
  }
}

TEST_F(Round, OneBoostOptionAtATimeAndTheComboPackIsAllThree) {
  // Makes a button with its tick as a child, switched off. The returned reference stays good
  // because the node owns the button.
  const auto option = [this](const char* name, const char* type) -> BingoGameOptionButton& {
    Engine::Node& node = game.CreateChild(name);
    auto& button = node.Add<BingoGameOptionButton>();
    button.optionType = type;
    button.uiCheckbox = &node.CreateChild("Check");
    button.uiCheckbox->SetActive(false);
    return button;
  };
  BingoGameOptionButton& extra = option("Extra", "ExtraPatterns");
  BingoGameOptionButton& bonus = option("Bonus", "BonusPatterns");
  BingoGameOptionButton& combo = option("Combo", "ComboPack");
  const auto press = [](BingoGameOptionButton& button) { button.OnTap(Engine::Pointer{}); };
  press(extra);
  EXPECT_TRUE(extra.uiCheckbox->ActiveSelf());
  // Choosing one option drops the other, both in the scores and in the ticks, although only the
  // second button was tapped.
  press(bonus);
  EXPECT_FALSE(scores->ExtraPatternsSelected);
  EXPECT_TRUE(scores->BonusPatternsSelected);
  EXPECT_FALSE(extra.uiCheckbox->ActiveSelf()) << "only the chosen option is ticked";
  EXPECT_TRUE(bonus.uiCheckbox->ActiveSelf());
  // A tap on the option already chosen takes it back, leaving none.
  press(bonus);
  EXPECT_FALSE(scores->BonusPatternsSelected);
  EXPECT_FALSE(bonus.uiCheckbox->ActiveSelf());
  // Goes straight to the scores without a tap. The combo pack is not a flag of its own here: it
  // shows as all three flags being set.
  scores->ToggleGameOption(&combo);
  EXPECT_TRUE(scores->ExtraPatternsSelected && scores->BonusPatternsSelected &&
              scores->OptionalBallsSelected);
}

// The debit reaches the service as a negative increment and the model as a new balance. The fake
// service changes no balance, so the 97000 is the wallet's own doing.
TEST_F(Round, TheWagerIsDebitedAtTheStartAndAFreeRoundDebitsNothing) {
  wallet->currentWager = 3000;
  Trigger(BingoGameStartEvent());
  EXPECT_EQ(service.sent, (std::vector<std::int64_t>{-3000}));
  EXPECT_EQ(service.sources, (std::vector<std::string>{"juniperBingo"}));
  EXPECT_EQ(balance.tokens, 97000);
  // Closes the first round. This credit of nothing is the 0 in the list below; the free round's
  // start adds no entry at all.
  wallet->CreditRound(0);
  wallet->currentWager = 0;
  Trigger(BingoGameStartEvent());
  EXPECT_EQ(service.sent, (std::vector<std::int64_t>{-3000, 0}));
}

// A rebet during the countdown resets the round before its results: the round is paid first, once.
TEST_F(Round, AResetBeforeTheResultsCreditsTheRoundOnceBeforeItsScoreIsCleared) {
  wallet->currentWager = 3000;
  Trigger(BingoGameStartEvent());
  // One bingo on a card value of 1000 is the 4000 that the reset must pay before it clears the
  // scores.
  scores->ProcessBingoForCard(1, 1);
  Trigger(BingoGameResetEvent());
  Trigger(BingoGameStartEvent());
  EXPECT_EQ(service.sent, (std::vector<std::int64_t>{-3000, 4000, -3000}));
  scores->ProcessBingoForCard(2, 2);
  // The second round is credited by hand, as the results would do it. The reset that follows must
  // find it already paid and add no entry, so the list ends with a single 12000.
  wallet->CreditRound(scores->GetResultsTotal());
  Trigger(BingoGameResetEvent());
  EXPECT_EQ(service.sent, (std::vector<std::int64_t>{-3000, 4000, -3000, 12000}));
}

TEST_F(Round, AChangeOfAnotherBalanceLeavesTheTokensOnShow) {
  class Catch final : public Core::Object, public IBingoEventListener {
   public:
    bool HandleEvent(const IBingoEvent& evt) override {
      if (const auto* update = dynamic_cast<const BingoUpdateBalanceEvent*>(&evt)) value = update->NewBalance;
      return false;
    }
    bool CleanupListeners() override { return true; }
    // A value no balance has in this test, so the first check also proves that an update arrived.
    std::int64_t value = -1;
  } catcher;
  ListenFor(catcher, {BingoUpdateBalanceEvent::Name()});
  // The update must carry the 100000 tokens and not the 77 credits that caused it.
  balance.SetCreditBalance(77);
  EXPECT_EQ(catcher.value, balance.tokens);
  balance.AddToBalance(-500, BalanceType::token);
  EXPECT_EQ(catcher.value, 99500);
}

// The finish and force-finish buttons both pressed in one frame end the round once.
TEST_F(Round, TwoRequestsToEndARoundInOneFrameGiveOneResults) {
  game.CreateChild("Messages").Add<BingoMessageDisplay>();
  Recorder events{BingoGameResultsEvent::Name()};
  Trigger(BingoGameStartEvent());
  Trigger(BingoGameEndAnimationEvent());
  Trigger(BingoGameEndAnimationEvent());
  EXPECT_EQ(events.Count(BingoGameResultsEvent::Name()), 1);
  // The guard lasts for one round: a new start allows a second result.
  Trigger(BingoGameStartEvent());
  Trigger(BingoGameEndAnimationEvent());
  EXPECT_EQ(events.Count(BingoGameResultsEvent::Name()), 2);
}

// A second press while a purchase of extra balls is pending starts no second purchase.
// The end of the draw offers extra balls for 60 seconds, three times a round; then 30 seconds to end, which
// wait for the help panel to close.
// A speed button steps the stored speed within the table, sounds at either end too, and lights one pip more
// than the index.
TEST_F(Round, TheSpeedButtonsStepWithinTheTableAndLightAPipPerStep) {
  game.CreateChild("Control").Add<BingoGameControl>();
  Engine::Preferences& stored = Engine::Device::Current().preferences;
  // The node is inactive until the direction and the pips are set. Five pips match the five
  // speeds, indexes 0 to 4.
  const auto makeButton = [&](const std::string& name, std::int32_t direction) -> BingoGameSpeedButton& {
    Engine::Node& node = game.CreateChild(name);
    node.SetActive(false);
    auto& button = node.Add<BingoGameSpeedButton>();
    button.speedDirection = direction;
    for (int i = 0; i < 5; ++i) button.speedPips.emplace_back(&node.CreateChild("Pip" + std::to_string(i)));
    node.SetActive(true);
    return button;
  };
  BingoGameSpeedButton& faster = makeButton("Faster", 1);
  BingoGameSpeedButton& slower = makeButton("Slower", -1);
  const auto lit = [](const BingoGameSpeedButton& button) {
    return std::ranges::count_if(button.speedPips,
                                 [](const Core::Ref<Engine::Node>& pip) { return pip->ActiveSelf(); });
  };
  Recorder events{BingoPlayAudioEvent::Name(), BingoChangeGameSpeedEvent::Name()};
  Engine::Pointer pointer;
  // A step from 2 to 3 lights four pips and one from 1 to 0 lights one. The cases at 4 and 0 press
  // against an end of the table, where the index stays.
  const struct {
    BingoGameSpeedButton* button;
    std::int32_t from;
    std::int32_t to;
  } cases[] = {{&faster, 2, 3}, {&faster, 4, 4}, {&slower, 0, 0}, {&slower, 1, 0}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.from);
    // Written straight to the store, so each case starts from its own index whatever the case
    // before left behind.
    stored.SetInt(BingoGameControl::GameSpeedIndexName, each.from);
    events.seen.clear();
    each.button->OnTap(pointer);
    EXPECT_EQ(stored.GetInt(BingoGameControl::GameSpeedIndexName, -1), each.to);
    EXPECT_EQ(events.Count(BingoPlayAudioEvent::Name()), 1);
    // At an end of the table the press still sounds, but no change of speed is announced.
    EXPECT_EQ(events.Count(BingoChangeGameSpeedEvent::Name()), each.from == each.to ? 0 : 1);
    // The pips are checked only when the index moved: the store was set above without the button
    // being told.
    if (each.from != each.to) EXPECT_EQ(lit(*each.button), each.to + 1);
  }
}

TEST_F(Round, TheCountdownOffersBallsThreeTimesThenEndsTheRoundOnceHelpIsClosed) {
  // The button sits on a child of the panel. Buying balls hides the panel, the parent, which is
  // what the loop checks.
  Engine::Node& panel = game.CreateChild("Finish");
  Engine::Node& offer = panel.CreateChild("Offer");
  offer.SetActive(false);
  auto& finish = offer.Add<BingoFinishButton>();
  finish.countdownLabel = &offer.CreateChild("Count").Add<Engine::Label>();
  finish.endLabel = &offer.CreateChild("End").Add<Engine::Label>();
  offer.SetActive(true);
  Recorder events{BingoPurchaseExtraBallsRequest::Name(), BingoGameEndAnimationEvent::Name()};
  Step();
  Engine::Pointer pointer;
  for (int purchase = 0; purchase < 3; ++purchase) {
    // Each pass is one offer: the draw ends, the count runs from 60, the player buys, and the game
    // goes on with three more balls. Every pass must start at 60 again.
    Trigger(BingoGameFinishedEvent(true));
    // The extra tenth puts the checks between two changes of the label, so they do not depend on
    // the exact frame of a tick. Two more seconds then bring 60 to 58.
    StepSeconds(1.1);
    EXPECT_EQ(finish.countdownLabel->text, "Ending game in 60");
    StepSeconds(2);
    EXPECT_EQ(finish.countdownLabel->text, "Ending game in 58");
    finish.OnTap(pointer);
    EXPECT_EQ(events.Count(BingoPurchaseExtraBallsRequest::Name()), purchase + 1);
    // The count stands while the purchase is pending.
    StepSeconds(3);
    EXPECT_EQ(finish.countdownLabel->text, "Ending game in 58");
    Trigger(BingoPurchaseExtraBallsResponse(true));
    Trigger(BingoContinueGameEvent(3));
    Step(2);
    EXPECT_FALSE(panel.ActiveSelf());
  }
  EXPECT_EQ(finish.TimesExtraPurchased(), 3);
  // All three purchases are used up, so the same event now leads to the shorter count and the
  // label for ending the game.
  Trigger(BingoGameFinishedEvent(true));
  StepSeconds(1.1);
  EXPECT_EQ(finish.countdownLabel->text, "Ending game in 30");
  EXPECT_EQ(finish.endLabel->text, "END\nGAME");
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::HELP, true));
  // One second more than the count, with help open: the time is over, but the end is held back. It
  // comes within two frames of help being closed.
  StepSeconds(31);
  EXPECT_EQ(events.Count(BingoGameEndAnimationEvent::Name()), 0);
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::HELP, false));
  Step(2);
  EXPECT_EQ(events.Count(BingoGameEndAnimationEvent::Name()), 1);
  EXPECT_EQ(events.Count(BingoPurchaseExtraBallsRequest::Name()), 3);
}

// No answer to the request is ever sent, so the purchase is still pending at the second tap.
TEST_F(Round, APressWhileAnExtraBallPurchaseIsPendingIsIgnored) {
  Engine::Node& panel = game.CreateChild("Finish");
  auto& finish = panel.CreateChild("Offer").Add<BingoFinishButton>();
  Recorder events{BingoPurchaseExtraBallsRequest::Name()};
  Step();
  panel.SetActive(true);
  // Set by hand, which saves running a whole draw to get the offer.
  finish.extraBallPurchaseChance = true;
  Engine::Pointer pointer;
  finish.OnTap(pointer);
  finish.OnTap(pointer);
  EXPECT_EQ(events.Count(BingoPurchaseExtraBallsRequest::Name()), 1);
}

TEST_F(Round, TheControllerHoldsTheStoredSpeedWithinItsTableAndCountsPauseReasons) {
  auto& control = game.CreateChild("Control").Add<BingoGameControl>();
  Engine::Preferences& stored = Engine::Device::Current().preferences;
  // With nothing stored the index falls back to 2, whose speed is 4. Stored values outside the
  // table are brought to its nearest end: 9 gives 4 and -3 gives 0.
  stored.DeleteKey(BingoGameControl::GameSpeedIndexName);
  EXPECT_EQ(control.GameSpeedIndex(), 2);
  EXPECT_FLOAT_EQ(control.GameSpeed(), 4.0f);
  stored.SetInt(BingoGameControl::GameSpeedIndexName, 9);
  EXPECT_EQ(control.GameSpeedIndex(), 4);
  stored.SetInt(BingoGameControl::GameSpeedIndexName, -3);
  EXPECT_EQ(control.GameSpeedIndex(), 0);
  Recorder events{BingoPauseToggleEvent::Name()};
  // Two reasons overlap here. The game resumes only when the last one is lifted, and the toggle is
  // raised once at the first pause and once at that resumption, so twice for four calls.
  control.PauseGame(BINGO_PAUSE_STATE::DIALOG);
  control.PauseGame(BINGO_PAUSE_STATE::HELP);
  control.UnpauseGame(BINGO_PAUSE_STATE::DIALOG);
  EXPECT_TRUE(control.IsPaused());
  control.UnpauseGame(BINGO_PAUSE_STATE::HELP);
  EXPECT_FALSE(control.IsPaused());
  EXPECT_EQ(events.Count(BingoPauseToggleEvent::Name()), 2);
  // The time scale belongs to the runtime and outlives the scene. If the controller left it at 0,
  // whatever runs next would stand still.
  Core::Runtime::Current().timeScale = 0;
  game.Destroy();
  Step();
  EXPECT_EQ(Core::Runtime::Current().timeScale, 1);
}

// A popup that opens in the frame that tears the game down must not leave a bus behind, which the next visit
// would meet as a second one.
TEST_F(Round, APopupOpeningAsTheGameIsTornDownLeavesNoBusBehind) {
  auto& control = game.CreateChild("Control").Add<BingoGameControl>();
  Step();
  // The node is marked for destruction, and the step below completes it. The calls in between are
  // the moment under test.
  game.Destroy();
  control.OnModalStateChanged(true);
  Step();
  EXPECT_FALSE(BingoEventManager::Exists());
  // The game's own bus sits on the node called Game, so a node of this name could only be a new
  // bus made on demand.
  EXPECT_EQ(scene.FindByName("BingoEventManager"), nullptr);
}

// The start animation's routine can end in the frame that tears the game down, and raise its event then.
TEST_F(Round, AnEventRaisedAsTheGameIsTornDownLeavesNoBusBehind) {
  Step();
  game.Destroy();
  // With the game on its way out, both ways of sending an event must report failure and not create
  // a bus to deliver it.
  EXPECT_FALSE(Trigger(BingoGameStartAnimationFinishedEvent()));
  EXPECT_FALSE(Queue<BingoKickOutOfCountdownEvent>());
  Step();
  EXPECT_FALSE(BingoEventManager::Exists());
  EXPECT_EQ(scene.FindByName("BingoEventManager"), nullptr);
}

// Three times 2000 is a total bet of 6000. At that bet the first three purchases of a round give
// tiers 1, 2 and 4, so the steps are not even. A rocket at 6000 is tier 2 but at 2000 tier 1.
TEST_F(Round, ExtraBallIdsFollowTheTotalBetAndThePurchasesOfTheRound) {
  BingoPurchaseLookup& lookup = game.Add<BingoPurchaseLookup>();
  EXPECT_EQ(lookup.LookupExtraBallPurchaseID(3, 2000, 0), "brightwellhallextraballstier1");
  EXPECT_EQ(lookup.LookupExtraBallPurchaseID(3, 2000, 1), "brightwellhallextraballstier2");
  EXPECT_EQ(lookup.LookupExtraBallPurchaseID(3, 2000, 2), "brightwellhallextraballstier4");
  EXPECT_EQ(lookup.LookupRocketPurchaseID(3, 2000, 0), "rockettier2");
  EXPECT_EQ(lookup.LookupRocketPurchaseID(1, 2000, 0), "rockettier1");
  EXPECT_EQ(lookup.LookupExtraBallPurchaseID(3, 20000000, 0), "brightwellhallextraballstier60");
  EXPECT_EQ(lookup.LookupExtraSpinPurchaseID(3, 20000000), "bonusspintier1");
  EXPECT_EQ(lookup.LookupExtraBallBingomillPurchaseID(20000, 0), "bingomillextraballstier1");
  EXPECT_EQ(lookup.LookupWildBallsPurchaseID(3, 10000), "wildballstier6");
  EXPECT_EQ(lookup.LookupComboPackPurchaseID(2, 200000), "");
  EXPECT_EQ(DiscountDisplay::TextsFor(6000).first, "HOT\nITEM!");
  EXPECT_EQ(DiscountDisplay::TextsFor(300000).second, "SAVE\n26%");
}

// A board number with its stamps, as the board's template has them.
BingoBoardNumber& MakeBoardNumber(Engine::Node& board, std::int32_t value) {
  Engine::Node& cell = board.CreateChild("Number_" + std::to_string(value));
  cell.SetActive(false);
  auto& number = cell.Add<BingoBoardNumber>();
  for (const char* stamp : {"Recent", "Standard", "Wild"}) {
    Engine::Node& shown = cell.CreateChild(stamp);
    shown.SetActive(false);
    number.stampTypes.emplace_back(stamp);
    number.stampColors.emplace_back(&shown);
  }
  number.label = &cell.CreateChild("Num").Add<Engine::Label>();
  number.activeLabelColor = Engine::Color(1, 0, 0, 1);
  cell.SetActive(true);
  number.SetNumber(value);
  return number;
}

// Returns the first active stamp in the order listed, or an empty text when none is shown.
std::string StampOf(const BingoBoardNumber& number) {
  for (const char* stamp : {"Recent", "Standard", "Wild"}) {
    if (number.GetNode().Find(stamp)->ActiveSelf()) return stamp;
  }
  return "";
}

// Only the latest ordinary call is stamped as recent; a special one keeps its type's stamp, and a wild
// preview only moves the recent stamp on.
TEST_F(Round, TheBoardStampsEachCallAndMarksOnlyTheLatestAsRecent) {
  Engine::Node& board = game.CreateChild("Board");
  BingoBoardNumber& seven = MakeBoardNumber(board, 7);
  BingoBoardNumber& twelve = MakeBoardNumber(board, 12);
  BingoBoardNumber& forty = MakeBoardNumber(board, 40);
  // The call of 12 takes the recent stamp from 7, which falls back to its standard one.
  Call(7);
  Call(12);
  EXPECT_EQ(StampOf(seven) + "," + StampOf(twelve) + "," + StampOf(forty), "Standard,Recent,");
  EXPECT_EQ(twelve.label->color, Engine::Color(1, 0, 0, 1));

  auto wild = std::make_shared<BingoBall>(40);
  wild->BallType = BINGO_BALL_SCORE_STATE::SPECIAL;
  wild->specialType = "Wild";
  Trigger(BingoBallPickEvent(wild, true, false, true));
  // This board has no cell for 3, but the call is still the latest ordinary one, so 12 loses the
  // recent stamp with no cell taking it over.
  Call(3);
  // A preview: its third argument is true. Cell 7 must not become recent because of it.
  Trigger(BingoBallPickEvent(std::make_shared<BingoBall>(7), false, true, true));
  EXPECT_EQ(StampOf(seven) + "," + StampOf(twelve) + "," + StampOf(forty), "Standard,Standard,Wild");
  Trigger(BingoBoardResetEvent());
  EXPECT_EQ(StampOf(seven) + StampOf(twelve) + StampOf(forty), "");
  EXPECT_EQ(seven.ScoreState(), BINGO_BALL_SCORE_STATE::UNPLAYED);
}

// Where the layout has no board toggle, the rocket takes the board's place when the draw ends and gives it
// back when balls are bought or the next round begins.
TEST_F(Round, TheRocketShrinksTheBoardAwayAndARefusedRocketLeavesTheOfferOpen) {
  Engine::Node& board = game.CreateChild("Review");
  auto& shrink = board.Add<Engine::ClipPlayer>();
  // The clip takes the x and y scale from 1 to 0.001 in a quarter of a second. The waits below are
  // chosen around that length.
  auto clip = Core::Make<Engine::AnimationClip>();
  clip->motion.SetCurve("", "scale", 0, Engine::Curve::Linear(0, 1, 0.25f, 0.001f));
  clip->motion.SetCurve("", "scale", 1, Engine::Curve::Linear(0, 1, 0.25f, 0.001f));
  shrink.AddClip("Shrink", clip);
  auto& finish = game.CreateChild("Finish").CreateChild("Offer").Add<BingoFinishButton>();
  Engine::Node& rocketNode = game.CreateChild("Rocket");
  // Inactive until the board's clip player and the finish button are wired.
  rocketNode.SetActive(false);
  auto& rocket = rocketNode.Add<BingoRocketButton>();
  rocket.reviewBoardTweenScale = &shrink;
  rocket.bingoFinishButtonScript = &finish;
  rocketNode.SetActive(true);
  game.CreateChild("Control").Add<BingoGameControl>();
  Recorder events{BingoPurchaseRocketRequest::Name(), BingoPurchaseRocketResponse::Name()};

  Trigger(BingoGameFinishedEvent(true));
  StepSeconds(0.5);
  EXPECT_EQ(rocketNode.LocalScale().x, 1);
  EXPECT_LT(board.LocalScale().x, 0.01f);
  // The request is answered with a refusal within the click itself, so no step is needed.
  // Afterwards the finish button must not be left waiting and the rocket must still be on show.
  rocket.OnClicked();
  EXPECT_EQ(events.Count(BingoPurchaseRocketRequest::Name()), 1);
  EXPECT_EQ(events.Count(BingoPurchaseRocketResponse::Name()), 1);
  EXPECT_FALSE(finish.WaitingOnBallPurchase());
  EXPECT_EQ(rocketNode.LocalScale().x, 1);

  // Buying balls restores the board at once: there is no step before the checks.
  Trigger(BingoPurchaseExtraBallsResponse(true));
  EXPECT_EQ(board.LocalScale().x, 1);
  EXPECT_LT(rocketNode.LocalScale().x, 0.01f);
  Trigger(BingoGameFinishedEvent(true));
  // A tenth of a second is inside the shrinking, so the reset arrives half way. The half second
  // after it shows that the clip does not go on and shrink the restored board.
  StepSeconds(0.1);
  Trigger(BingoBoardResetEvent());
  StepSeconds(0.5);
  EXPECT_EQ(board.LocalScale().x, 1);
}

TEST_F(Round, TheBusRefusesADuplicateAndALimitedQueueDeliversOneEventAStep) {
  BingoEventManager& bus = BingoEventManager::Instance();
  Recorder events{BingoKickOutOfCountdownEvent::Name()};
  // The recorder subscribed to this name when it was made, so this is the second attempt and must
  // be refused.
  EXPECT_FALSE(bus.AddListener(&events, BingoKickOutOfCountdownEvent::Name()));
  bus.LimitQueueProcesing = true;
  // With no time allowed for the queue, each step still delivers one event, so nothing gets stuck:
  // three queued events need three steps.
  bus.QueueProcessTime = 0;
  for (int i = 0; i < 3; ++i) Queue<BingoKickOutOfCountdownEvent>();
  Step();
  EXPECT_EQ(events.Count(BingoKickOutOfCountdownEvent::Name()), 1);
  Step(2);
  EXPECT_EQ(events.Count(BingoKickOutOfCountdownEvent::Name()), 3);
  EXPECT_FALSE(Trigger(BingoSplashEvent("nobody listens")));
}

// A scene's button names its event by class: every event of the catalogue that takes nothing or one number,
// flag or scene object can be made, and only with that argument.
TEST_F(Round, AnEventButtonCanMakeEveryEventThatTakesOneSimpleArgumentOrNone) {
  using Kind = EventArgument::Kind;
  // Each event class that a button can make is listed with the one kind of argument it takes. A
  // new simple event needs a line here as well as in the maker.
  const struct {
    const char* name;
    Kind kind;
  } events[] = {{"BingoGameStartRequestEvent", Kind::None},
                {"BingoGameStartEvent", Kind::None},
                {"BingoBallsPopulatedEvent", Kind::None},
                {"BingoGameStartAnimationFinishedEvent", Kind::None},
                {"BingoGameSetupEvent", Kind::None},
                {"BingoGameEndAnimationEvent", Kind::None},
                {"BingoGameResultsEvent", Kind::None},
                {"BingoGameResetEvent", Kind::None},
                {"BingoBoardResetEvent", Kind::None},
                {"BingoPopulateCardEvent", Kind::None},
                {"BingoCallBonusBallEvent", Kind::None},
                {"BingoBonusBallsStartingEvent", Kind::None},
                {"BingoQueueAdditionalBall", Kind::None},
                {"BingoPurchaseRocketRequest", Kind::None},
                {"BingoWildModeStartedEvent", Kind::None},
                {"BingoWildModeEndedEvent", Kind::None},
                {"BingoKickOutOfCountdownEvent", Kind::None},
                {"BingoGameStartResponseEvent", Kind::Bool},
                {"BingoGameFinishedEvent", Kind::Bool},
                {"BingoPauseToggleEvent", Kind::Bool},
                {"BingoHopperHideBallsEvent", Kind::Bool},
                {"BingoPurchaseRocketResponse", Kind::Bool},
                {"BingoPurchaseExtraBallsResponse", Kind::Bool},
                {"BingoPauseMusicEvent", Kind::Bool},
                {"BingoSetupCardValueChange", Kind::Int},
                {"BingoSetupCardNumberChange", Kind::Int},
                {"BingoNumberSelectedEvent", Kind::Int},
                {"BingoNumberWillExpireEvent", Kind::Int},
                {"BingoNumberExpiredEvent", Kind::Int},
                {"BingoSwitchCardEvent", Kind::Int},
                {"BingoEliminateNumberEvent", Kind::Int},
                {"BingoPurchaseExtraBallsRequest", Kind::Int},
                {"BingoContinueGameEvent", Kind::Int},
                {"BingoChangeGameSpeedEvent", Kind::Int},
                {"BingoNewBallEvent", Kind::Int},
                {"BingoUpdateBalanceEvent", Kind::Int},
                {"BingoGameRequestResetEvent", Kind::SceneObject}};
  for (const auto& each : events) {
    const auto made =
        MakeEventByName(each.name, {.kind = each.kind, .number = 3, .flag = true, .node = &game});
    ASSERT_NE(made, nullptr) << each.name;
    EXPECT_EQ(made->GetName(), each.name);
    // One wrong kind is tried for each: a number for events that take nothing, and nothing for
    // those that take something.
    const Kind other = each.kind == Kind::None ? Kind::Int : Kind::None;
    EXPECT_EQ(MakeEventByName(each.name, {.kind = other}), nullptr) << each.name;
  }
  // The button gives a whole number while the event stores a float, so 4 has to arrive as 4.0.
  const auto speed = MakeEventByName("BingoChangeGameSpeedEvent", {.kind = Kind::Int, .number = 4});
  EXPECT_EQ(static_cast<const BingoChangeGameSpeedEvent&>(*speed).GameSpeed, 4.0f);
  EXPECT_EQ(MakeEventByName("BingoPauseEvent", {}), nullptr) << "two arguments are more than a button gives";
  EXPECT_EQ(MakeEventByName("BingoPlayAudioEvent", {}), nullptr);
}

// The set-up screen starts at the ladder's largest step within a twentieth of the balance, steps within the
// ladder, and shrinks a value label of eight digits to eight ninths of the first label's scale.
TEST_F(Round, TheSetUpScreenStartsAtATwentiethOfTheBalanceAndStepsWithinTheLadder) {
  Engine::Node& node = game.CreateChild("Setup");
  BingoSetupState& setup = node.Add<BingoSetupState>();
  Engine::Label& single = node.CreateChild("Single").Add<Engine::Label>();
  Engine::Label& mega = node.CreateChild("Mega").Add<Engine::Label>();
  // The first label's scale is set away from 1 to show that the second is measured against it and
  // not against its own: 0.9 times eight ninths is 0.8.
  single.GetNode().SetLocalScale(0.9f);
  setup.juniperBingoValueLabels = {&single, &mega};
  Step();
  // A twentieth of 1999 is just under 100, below the ladder, so the first step is taken, as it is
  // for an empty balance. A twentieth of 100000 is 5000 at index 5, and 2000000 reaches the last
  // step at index 9.
  const struct {
    std::int64_t balance;
    std::int32_t bet;
    std::int32_t index;
  } starts[] = {{0, 100, 0}, {1999, 100, 0}, {100000, 5000, 5}, {2000000, 100000, 9}};
  for (const auto& start : starts) {
    balance.tokens = start.balance;
    setup.AdjustStartingBet();
    EXPECT_EQ(scores->cardValue, start.bet) << start.balance;
    EXPECT_EQ(setup.BetIndex(), start.index) << start.balance;
  }
  Trigger(BingoSetupCardValueChange(1));
  EXPECT_EQ(scores->cardValue, 100000) << "the last step stays";
  // At the card value of 100000 these give 5,000,000 with seven digits and 50,000,000 with eight,
  // one on each side of the limit for shrinking.
  scores->bingoMultipliers = {50, 500, 1000};
  Trigger(BingoSetupCardNumberChange(4));
  EXPECT_EQ(wallet->GetCurrentWager(), 400000);
  EXPECT_EQ(single.text, "5,000,000");
  EXPECT_FLOAT_EQ(single.GetNode().LocalScale().x, 0.9f) << "seven digits keep their scale";
  EXPECT_EQ(mega.text, "50,000,000");
  EXPECT_FLOAT_EQ(mega.GetNode().LocalScale().x, 0.8f);
  scores->ProcessBingoForCard(1, 1);
  Trigger(BingoSetupCardNumberChange(2));
  EXPECT_EQ(wallet->GetCurrentWager(), 200000);
  // Two cards give three entries, because cards are numbered from 1 and index 0 is an entry of its
  // own.
  EXPECT_EQ(scores->CardScores().size(), 3u);
  EXPECT_EQ(scores->GetTotalBingos(), 0) << "a new count of cards starts the scores again";
  setup.SetBetIndex(0);
  Trigger(BingoSetupCardValueChange(0));
  EXPECT_EQ(setup.BetIndex(), 0);
  EXPECT_EQ(scores->cardValue, 100) << "the first step stays";
}

// The id is an open field, so a test can change the player while the set-up screen keeps the same
// user object.
class FakeUser final : public Core::Object, public Qor::Services::UserService::IUserModel {
 public:
  std::string Id() const override { return id; }
  std::string FullName() const override { return {}; }
  bool HasFacebook() const override { return false; }
  std::string id = "ann";
};

// The bet per card that a player steps to or plays a paid round at is that player's next starting bet, on the
// ladder's largest step not above it; a free round's is not taken, and with none chosen, or one below the
// ladder, the bet is a twentieth of the balance.
TEST_F(Round, TheSetUpScreenStartsAtThePlayersLastBet) {
  // The chosen bets live in the device's preferences. They are cleared here and again at the end,
  // so that neither earlier tests nor later ones are affected.
  Engine::Device::Current().preferences.DeleteAll();
  FakeUser user;
  Engine::Node& node = game.CreateChild("Setup");
  BingoSetupState& setup = node.Add<BingoSetupState>();
  setup.Init(balance, user);
  Step();
  ASSERT_EQ(scores->cardValue, 5000) << "none chosen: a twentieth of 100,000";
  // Two steps down from index 5 lead to index 3, which is 1000, and it is stepping that stores the
  // bet.
  Trigger(BingoSetupCardValueChange(-1));
  Trigger(BingoSetupCardValueChange(-1));
  // Written past the set-up screen, so it is not stored. The 1000 that comes back can only be the
  // stored bet.
  scores->cardValue = 3000;
  setup.ChooseStartingBet();
  EXPECT_EQ(scores->cardValue, 1000);
  EXPECT_EQ(setup.BetIndex(), 3);

  // A wager of 0 makes the round a free one. Its card value of 100 must not replace the stored
  // 1000.
  wallet->SetCurrentWager(0);
  scores->cardValue = 100;
  Trigger(BingoGameStartEvent());
  setup.ChooseStartingBet();
  EXPECT_EQ(scores->cardValue, 1000) << "a free round's bet is no choice";
  Trigger(BingoGameResetEvent());
  setup.KeepCardValue(20000);
  Trigger(BingoGameStartEvent());
  // Changed after the round has started, so the 20000 below has to come from the store and not
  // from the scores.
  scores->cardValue = 100;
  setup.ChooseStartingBet();
  EXPECT_EQ(scores->cardValue, 20000) << "a paid round's bet is";

  user.id = "bob";
  // The balance is set back to its first value, so that a twentieth of it is 5000 again.
  balance.tokens = 100000;
  setup.ChooseStartingBet();
  EXPECT_EQ(scores->cardValue, 5000) << "another player's bet is not his";
  // The bet is stored as text under a key that ends with the player's id. 1500 lies between two
  // steps and goes down to 1000, while 50 is below the first step of 100 and counts as no choice.
  Engine::Device::Current().preferences.SetString("JuniperBingoBetPerCard_bob", "1500");
  setup.ChooseStartingBet();
  EXPECT_EQ(scores->cardValue, 1000) << "off the ladder: the step below";
  Engine::Device::Current().preferences.SetString("JuniperBingoBetPerCard_bob", "50");
  setup.ChooseStartingBet();
  EXPECT_EQ(scores->cardValue, 5000) << "below the ladder: the starting bet for the balance";
  Engine::Device::Current().preferences.DeleteAll();
}

// Of the card-count buttons, the one of the count in play is marked, from the set-up screen's opening on.
TEST_F(Round, TheCardCountInPlayIsMarked) {
  scores->SelectedCards = 3;
  std::vector<Engine::Node*> marks;
  for (std::int32_t count = 1; count <= 3; ++count) {
    Engine::Node& button = game.CreateChild("Cards" + std::to_string(count));
    // Inactive until the count and the mark are set. The selected count of 3 is already in the
    // scores by then, so the first marking needs no event.
    button.SetActive(false);
    BingoCardCountMark& mark = button.Add<BingoCardCountMark>();
    mark.cardCount = count;
    marks.push_back(&button.CreateChild("Chosen"));
    mark.mark = marks.back();
    button.SetActive(true);
  }
  Step();
  const auto shown = [&] {
    std::vector<bool> each;
    for (const Engine::Node* mark : marks) each.push_back(mark->ActiveSelf());
    return each;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  Trigger(BingoSetupCardNumberChange(1));
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  // Changed without an event, so it is the set-up event that makes the buttons read the count
  // again.
  scores->SelectedCards = 2;
  Trigger(BingoGameSetupEvent());
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

// The results credit the round's total, a lost round's nothing too, and sound a second after they show. The
// way back counts the winnings down and then the wallet up by a thirtieth a frame; from the progression
// button it opens the progression before the set-up returns.
TEST_F(Round, TheResultsCountTheWinIntoTheWalletAThirtiethAFrameBeforeTheSetUpReturns) {
  Engine::Node& node = game.CreateChild("Results");
  BingoResultsState& results = node.Add<BingoResultsState>();
  results.isCoinAnimation = false;
  Engine::Label& shownWallet = node.CreateChild("Wallet").Add<Engine::Label>();
  Engine::Label& shownWinnings = node.CreateChild("Winnings").Add<Engine::Label>();
  results.totalWallet = &shownWallet;
  results.totalWinnings = &shownWinnings;
  // Placed inside the results screen, which is hidden at first, to check that the button still
  // gets its cue from there.
  Engine::Node& progressionNode = node.CreateChild("Progression");
  auto& progression = progressionNode.Add<BingoProgressionButton>();
  progression.screenLocation = SCREEN_LOCATION::RESULTS;
  Engine::Node& background = game.CreateChild("ProgressionBackground");
  background.SetActive(false);
  progression.progressionBackground = &background;
  Recorder events{BingoGameResetEvent::Name(), BingoPlayAudioEvent::Name(), BingoPauseEvent::Name()};
  Step();
  EXPECT_FALSE(node.ActiveSelf()) << "every screen begins hidden";

  scores->ResetScores();
  // No wager was set, so the start sends nothing and the list of updates begins with the credit of
  // the win.
  Trigger(BingoGameStartEvent());
  scores->ProcessGlobalPrize(3000);
  Trigger(BingoGameResultsEvent());
  EXPECT_TRUE(node.ActiveSelf());
  EXPECT_EQ(service.sent, (std::vector<std::int64_t>{3000}));
  EXPECT_EQ(shownWallet.text, "100,000") << "the balance before the win";
  EXPECT_EQ(shownWinnings.text, "3,000");
  StepSeconds(0.9);
  EXPECT_TRUE(events.sounds.empty());
  StepSeconds(0.2);
  EXPECT_EQ(events.sounds, (std::vector<std::string>{"CardWin"}));

  // The event names the node it came from. Coming from the progression button, it has to open the
  // progression as well as start the way back.
  Trigger(BingoGameRequestResetEvent(&progressionNode));
  std::vector<std::string> winnings;
  std::vector<std::string> walletShown;
  // The bound of 200 frames makes the test fail, and not hang, if the reset never comes. A text is
  // recorded only when it differs from the last one, so the waits leave no entries.
  for (int frame = 0; frame < 200 && events.Count(BingoGameResetEvent::Name()) == 0; ++frame) {
    Step();
    if (winnings.empty() || winnings.back() != shownWinnings.text) winnings.push_back(shownWinnings.text);
    if (walletShown.empty() || walletShown.back() != shownWallet.text)
      walletShown.push_back(shownWallet.text);
    if (shownWinnings.text == "0" && walletShown.size() == 1) {
      EXPECT_EQ(shownWallet.text, "100,000") << "the wallet waits a second before it counts";
    }
  }
  // Each frame moves a count by a hundred, the thirtieth of 3,000; the first frame of each may take two.
  const auto steps = [](const std::vector<std::string>& shown) {
    const auto amount = [](std::string text) {
      std::erase(text, ',');
      return Core::TryParseInt64(text).value_or(-1);
    };
    std::vector<std::int64_t> moves;
    for (std::size_t i = 2; i < shown.size(); ++i) moves.push_back(amount(shown[i]) - amount(shown[i - 1]));
    return moves;
  };
  EXPECT_EQ(winnings.back(), "0");
  EXPECT_EQ(steps(winnings), std::vector<std::int64_t>(winnings.size() - 2, -100));
  // Counting 3,000 down by hundreds shows 31 values at most. The start may already be gone after
  // the first frame, and the first change may skip one more, which leaves 29. The wallet's start
  // is always seen because of its wait, so at least 30 remain there.
  EXPECT_GE(winnings.size(), 29u);
  EXPECT_EQ(walletShown.front(), "100,000");
  EXPECT_EQ(walletShown.back(), "103,000");
  EXPECT_EQ(steps(walletShown), std::vector<std::int64_t>(walletShown.size() - 2, 100));
  EXPECT_GE(walletShown.size(), 30u);
  EXPECT_EQ(events.Count(BingoGameResetEvent::Name()), 1);
  EXPECT_TRUE(background.ActiveSelf()) << "the progression button inside the screen heard its cue";
  EXPECT_EQ(events.sounds, (std::vector<std::string>{"CardWin", "CoinWin"}));

  Trigger(BingoGameSetupEvent());
  EXPECT_FALSE(node.ActiveSelf());
  // The second round has no win. Its credit is still sent, as a 0, and the other sound is played.
  Trigger(BingoGameStartEvent());
  Trigger(BingoGameResultsEvent());
  EXPECT_EQ(service.sent, (std::vector<std::int64_t>{3000, 0})) << "a lost round is credited with nothing";
  StepSeconds(1.1);
  EXPECT_EQ(events.sounds.back(), "CardLose");
  // This time the request comes from the screen itself and there are no winnings to count, so the
  // reset follows within three frames.
  Trigger(BingoGameRequestResetEvent(&node));
  Step(3);
  EXPECT_EQ(events.Count(BingoGameResetEvent::Name()), 2) << "nothing to count";
}

}  // namespace
}  // namespace Games::JuniperBingo
