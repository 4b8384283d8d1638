// The in-round boosts, the wild ball and the jackpot panel on the round's own container, with a store and a
// backend that answer when the test says.
#include <gtest/gtest.h>

#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/boosts/boost_purchase.h"
#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/round/bindings.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/fake_container_manager.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/screens/boosts.h"
#include "games/video_bingo/screens/dialogs.h"
#include "games/video_bingo/screens/jackpot_panels.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/cipher.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo {
namespace {

// Holds each purchase until the test answers it.
class HeldStore final : public Core::Object, public IBingoBoostPurchaseService {
 public:
  void Init() override {}
  // Takes the callbacks and drops them, so a wager screen purchase is never held and leaves the
  // pair from an earlier in-round purchase in place.
  void QueryForWagerScreenPurchase(BoostPurchaseCallback, BoostPurchaseFail) override {}
  void QueryForExtraDaubsPurchase(BoostPurchaseCallback done, BoostPurchaseFail failed) override {
    Hold(done, failed);
  }
  void QueryForExtraBallsPurchase(BoostPurchaseCallback done, BoostPurchaseFail failed) override {
    Hold(done, failed);
  }
  void QueryForSingleDaubPurchase(BoostPurchaseCallback done, BoostPurchaseFail failed) override {
    Hold(done, failed);
  }
  // The three in-round queries share this one slot. A new purchase overwrites the callbacks of the
  // one before, so a test has to answer each purchase before it starts the next. Answering does
  // not clear the slot.
  void Hold(BoostPurchaseCallback done, BoostPurchaseFail failed) {
    result = std::move(done);
    fail = std::move(failed);
  }

  BoostPurchaseCallback result;
  BoostPurchaseFail fail;
};

// Keeps the power-up requests and answers them when the test says.
class HeldBackend final : public Testing::SilentNetworkService {
 public:
  void UseExtraBall(VBSpinParameters& parameters, SpinResultCallback callback) override {
    Keep(parameters, callback);
  }
  void UseGuaranteedExtraDaub(VBSpinParameters& parameters, SpinResultCallback callback) override {
    Keep(parameters, callback);
  }
  void UseGuaranteedSingleDaub(VBSpinParameters& parameters, SpinResultCallback callback) override {
    Keep(parameters, callback);
  }
  void UseWildBall(VBSpinParameters& parameters, SpinResultCallback callback) override {
    Keep(parameters, callback);
  }

  // Copies the parameters at the moment of the request, so the expectations read what was sent
  // even if the caller changes its own object afterwards. As in the store, only the latest request
  // is kept.
  void Keep(const VBSpinParameters& parameters, SpinResultCallback callback) {
    sent = parameters;
    reply = std::move(callback);
  }

  // Empty until the first power-up request and never cleared, so an empty value at the end of a
  // test proves that no request was made during the whole of it.
  std::optional<VBSpinParameters> sent;
  SpinResultCallback reply;
};

using Binder =
    Testing::PairsBinder<Testing::Pair<ExtraBallsBoostView, ExtraBallsBoostMediator>,
                         Testing::Pair<ExtraDaubsBoostView, ExtraDaubsBoostMediator>,
                         Testing::Pair<SingleDaubBoostView, SingleDaubBoostMediator>,
                         Testing::Pair<ProgressiveJackPotGameView, ProgressiveJackPotGameMediator>>;

// Adds a child node with a size and a button. The node owns the button, so the reference lasts
// only as long as the parent's tree.
Engine::Button& ButtonUnder(Engine::Node& parent, const std::string& name) {
  Engine::Node& node = parent.CreateChild(name);
  node.SetSize({100, 40});
  return node.Add<Engine::Button>();
}

// Runs the real boost mediators on a container whose host, store, backend and jackpot service are
// fakes. A test drives them by dispatching round signals and raising button clicks, then answers
// through the store and the backend.
class BoostsInTheRound : public ::Testing::SceneTest {
 protected:
  // The order matters: the instances and commands are bound before the container starts, the
  // models are filled after that, and the board is instantiated last, so that its mediators find
  // everything ready.
  BoostsInTheRound() {
    CoroutineManager::Init(scene.CreateNode("Routines"));
    round->BindInstance<IContainerManager>(*host);
    round->BindInstance<IVBProgressiveJackpotService>(*jackpot);
    round->BindInstance<IVBNetworkService>(*backend);
    round->BindInstance<IBingoBoostPurchaseService>(*store);
    Testing::BindRoundCommands(*round);
    round->Start();
    Get<ConfigModel>().betOptions = {100, 500, 1000, 2500};
    // The index counts from zero, so this picks the bet of 500. Two cards are in play, which is
    // the card count the extra balls request is expected to carry.
    Get<GameModel>().betIndex = 1;
    Get<GameModel>().cardsSelected = 2;

    // The tree is put together while detached, and each view gets its panel and button before the
    // tree is instantiated with the round's container. From then on the tests look the views up
    // through the board.
    auto root = Core::Make<Engine::Node>("board");
    root->Add<Binder>().InstallViewMediatorBindings();
    Engine::Node& balls = root->CreateChild("ExtraBalls");
    ExtraBallsBoostView& ballsView = balls.Add<ExtraBallsBoostView>();
    ballsView.extraBallsPanel = &balls.CreateChild("Panel");
    ballsView.purchaseButton = &ButtonUnder(*ballsView.extraBallsPanel, "Buy");
    Engine::Node& daubs = root->CreateChild("ExtraDaubs");
    ExtraDaubsBoostView& daubsView = daubs.Add<ExtraDaubsBoostView>();
    daubsView.panel = &daubs.CreateChild("Panel");
    daubsView.purchaseButton = &ButtonUnder(*daubsView.panel, "Buy");
    Engine::Node& eagle = root->CreateChild("SingleDaub");
    SingleDaubBoostView& eagleView = eagle.Add<SingleDaubBoostView>();
    eagleView.panel = &eagle.CreateChild("Panel");
    eagleView.purchaseButton = &ButtonUnder(*eagleView.panel, "Buy");
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    Step();
  }
  // The board goes first, while the container, the signals and the coroutine manager still exist
  // for its mediators. The members are destroyed only after this body has run.
  ~BoostsInTheRound() override {
    board->DestroyNow();
    CoroutineManager::Cleanup();
  }

  template <class T>
  T& Get() {
    return round->Resolve<T>();
  }
  // Counts the dispatches of a signal whose first argument is the one given.
  template <class S, class A>
  std::shared_ptr<int> Count(A wanted) {
    // The test and the listener share ownership of the counter, so it stays valid for whichever of
    // the two lasts longer.
    auto counter = std::make_shared<int>(0);
    Get<S>().AddListener(&scene, [counter, wanted](A first) {
      if (first == wanted) ++*counter;
    });
    return counter;
  }
  template <class S>
  std::shared_ptr<int> Count() {
    auto counter = std::make_shared<int>(0);
    Get<S>().AddListener(&scene, [counter] { ++*counter; });
    return counter;
  }
  bool MainGameLocked() const { return locked; }
  // Follows only the main game's own mask and ignores the other toggle ids. A value of true means
  // interaction is allowed, hence the negation. Call it before the action under test, because
  // earlier toggles are not seen.
  void WatchLock() {
    Get<ToggleInteraction>().AddListener(&scene, [this](InteractionVO vo) {
      if (vo.toggleObjectId == UIConstants::MAIN_GAME) locked = !vo.value;
    });
  }
  template <class V>
  V& View() {
    // Inactive nodes are included so that a view is found even while it is hidden. The result is
    // dereferenced unchecked, so the view has to be on the board.
    return *board->GetInChildren<V>(Engine::Inactive::Include);
  }
  // Answers the held purchase with success. The purchase button must have been clicked first,
  // because that click is what fills the store's callback.
  void Buy(const std::string& id, double price) { store->result(true, PurchaseProductInfo(id, price, "t1")); }

  // The four fakes are declared before the container that refers to them. Members are destroyed in
  // reverse order, so the container goes first and never outlives an instance bound to it.
  Core::Own<Testing::FakeContainerManager> host = Core::Make<Testing::FakeContainerManager>();
  Core::Own<MockProgressiveJackpotService> jackpot = Core::Make<MockProgressiveJackpotService>();
  Core::Own<HeldBackend> backend = Core::Make<HeldBackend>();
  Core::Own<HeldStore> store = Core::Make<HeldStore>();
  Core::Own<Core::Container> round = Core::Make<Core::Container>();
  Engine::Node* board = nullptr;
  bool locked = false;
};

// Plays the two ways a purchase can come to nothing, one after the other on the same view: a
// cancel, which frees the round at once, and a failure, which frees it only when the message is
// closed.
TEST_F(BoostsInTheRound, ACancelledOrFailedPurchaseReleasesTheRoundOnceAndCountsNothing) {
  WatchLock();
  const auto resumed = Count<ResumeGameSignal>(ENUM_PAUSE_TYPE::PURCHASING);
  // Running out of balls is what opens the extra balls panel, so the click below has an active
  // button to work on.
  Get<OutOfBallsSignal>().Dispatch();
  ExtraBallsBoostView& balls = View<ExtraBallsBoostView>();
  ASSERT_TRUE(balls.extraBallsPanel->ActiveSelf());
  // One click has three effects until the store answers: the main game is masked, the purchasing
  // pause flag is set, and the button is disabled so that a second purchase cannot start on top of
  // the first.
  View<ExtraBallsBoostView>().purchaseButton->onClick.Raise();
  EXPECT_TRUE(MainGameLocked());
  EXPECT_TRUE(Get<GameModel>().pauseFlags.IsSetBit(ENUM_PAUSE_TYPE::PURCHASING));
  EXPECT_FALSE(balls.purchaseButton->IsInteractable());

  // A cancel arrives through the result callback with false and no product, not through the
  // failure callback.
  store->result(false, std::nullopt);
  EXPECT_FALSE(MainGameLocked());
  // An exact count, because a second resume for the same purchase would also leave the game
  // unlocked and go unnoticed by the lock check.
  EXPECT_EQ(*resumed, 1);
  EXPECT_TRUE(balls.purchaseButton->IsInteractable());
  EXPECT_EQ(Get<BoostsModel>().numberOfExtraBallsPurchased, 0);
  EXPECT_EQ(Get<GameModel>().extraBallsAmount, 0);

  // A failure waits for the player to close the message.
  View<ExtraBallsBoostView>().purchaseButton->onClick.Raise();
  store->fail("declined");
  EXPECT_TRUE(MainGameLocked());
  EXPECT_TRUE(host->Called("ShowMessageDialog"));
  host->closeMessageDialog();
  EXPECT_FALSE(MainGameLocked());
  // The counter runs across both purchases: one resume from the cancel and one from the closed
  // message.
  EXPECT_EQ(*resumed, 2);
  // Covers both attempts, since neither a cancel nor a failure may ask the backend for extra
  // balls.
  EXPECT_FALSE(backend->sent.has_value());
}

// The purchase itself succeeds here and the reply is what goes wrong, first with an unreadable
// list and then with none. Both times the game end panel must be shown again and the main game
// unlocked.
TEST_F(BoostsInTheRound, ExtraBallsThatTheReplyCannotGiveLeaveTheCountdownRunningAndTheRoundFree) {
  WatchLock();
  const auto panelShown = Count<videobingo::ToggleGameEndPanel>(true);
  Get<OutOfBallsSignal>().Dispatch();
  View<ExtraBallsBoostView>().purchaseButton->onClick.Raise();
  Buy("vb_extra_balls_1", 0.99);
  ASSERT_TRUE(backend->sent.has_value());
  EXPECT_TRUE(backend->sent->applyExtraBall);
  EXPECT_EQ(backend->sent->cardCount, 2);
  // The price is added to the round's amount once the store confirms, before the backend has
  // answered.
  EXPECT_DOUBLE_EQ(Get<GameModel>().extraBallsAmount, 0.99);

  // A list that cannot be deciphered fails inside the handler, and still lets the round go on.
  auto reply = std::make_shared<VBSpinResult>();
  reply->ballCallList = "not a list";
  backend->reply(reply);
  // The handler reports the error in the log and carries on, so the checks that follow describe
  // the state after a caught failure.
  EXPECT_TRUE(TakeError("[ExtraBallsBoostMediator]: OnExtraBallsDataReceived: Error"));
  EXPECT_FALSE(MainGameLocked());
  EXPECT_EQ(*panelShown, 1);
  EXPECT_FALSE(Get<GameModel>().pauseFlags.IsSetBit(ENUM_PAUSE_TYPE::PURCHASING));

  // No reply at all does the same.
  View<ExtraBallsBoostView>().purchaseButton->onClick.Raise();
  Buy("vb_extra_balls_1", 0.99);
  backend->reply(nullptr);
  EXPECT_FALSE(MainGameLocked());
  // Two in total, one for each bad reply, so neither reply shows the panel twice.
  EXPECT_EQ(*panelShown, 2);
}

// The rocket's daubs may all land on numbers that the player daubed already; the round must not stay paused.
TEST_F(BoostsInTheRound, ADaubBoostWhoseNumbersAreAllDaubedStillReleasesTheRound) {
  WatchLock();
  const auto complete = Count<ExtraDaubsBoostCompleteSignal>();
  Get<OutOfBallsSignal>().Dispatch();
  ASSERT_TRUE(View<ExtraDaubsBoostView>().panel->ActiveSelf());
  View<ExtraDaubsBoostView>().purchaseButton->onClick.Raise();
  Buy("vb_extra_daubs_1", 1.99);
  ASSERT_TRUE(backend->sent.has_value());
  EXPECT_EQ(backend->sent->cardCount, 0) << "the daubs name the bet alone";
  auto reply = std::make_shared<VBSpinResult>();
  // The mediator deciphers the list with the host's key, so the test has to encrypt with the same
  // one. The text is an empty list, which leaves no number to daub.
  reply->guaranteedDaubBallsToCall = EncryptionUtilXTea::Encryptstring("[]", host->ballListKey);
  backend->reply(reply);
  // The boost counts as bought as soon as the reply is read, although it daubs nothing, while the
  // round stays locked until the boost has finished.
  EXPECT_EQ(Get<BoostsModel>().numberOfExtraDaubsPurchased, 1);
  EXPECT_TRUE(MainGameLocked());

  EXPECT_TRUE(StepUntil([&] { return *complete == 1; }, 10));
  // The unlocking is checked a moment after the completion signal, so it need not happen within
  // the same dispatch.
  StepSeconds(0.1);
  EXPECT_FALSE(MainGameLocked());
  EXPECT_FALSE(Get<GameModel>().pauseFlags.IsSetBit(ENUM_PAUSE_TYPE::PURCHASING));
}

// The offer opens when the cards are ready. Its button then follows the wild ball, off at the
// start and on at the end, and the panel closes when the balls run out.
TEST_F(BoostsInTheRound, TheEagleIsWithdrawnWhenTheBallsRunOutAndItsButtonFlipsAroundTheWildBall) {
  Get<OnCardsReady>().Dispatch();
  SingleDaubBoostView& eagle = View<SingleDaubBoostView>();
  ASSERT_TRUE(eagle.panel->ActiveSelf());
  ASSERT_TRUE(eagle.purchaseButton->IsInteractable());
  Get<WildBallStartSignal>().Dispatch();
  EXPECT_FALSE(eagle.purchaseButton->IsInteractable());
  Get<WildBallCompleteSignal>().Dispatch();
  EXPECT_TRUE(eagle.purchaseButton->IsInteractable());

  Get<PlayerModel>().IsFirstTimeUser = true;
  Get<OnCardsReady>().Dispatch();
  EXPECT_FALSE(eagle.purchaseButton->IsInteractable()) << "a first-time player is not offered it";
  // Puts the offer back for a returning player, so that the withdrawal below starts from an open,
  // usable panel.
  Get<PlayerModel>().IsFirstTimeUser = false;
  Get<OnCardsReady>().Dispatch();
  Get<OutOfBallsSignal>().Dispatch();
  // The panel may take time to close, so the test allows a second before it looks.
  StepSeconds(1);
  EXPECT_FALSE(eagle.panel->ActiveSelf());
}

TEST_F(BoostsInTheRound, TheSharedLimitOfThreeHidesExtraBallsAfterTheRocket) {
  // Two bought is one short of the limit, so the panel still opens on the next signal.
  Get<BoostsModel>().numberOfExtraBallsPurchased = 2;
  Get<OutOfBallsSignal>().Dispatch();
  ExtraBallsBoostView& balls = View<ExtraBallsBoostView>();
  ASSERT_TRUE(balls.extraBallsPanel->ActiveSelf());
  // The model is changed before the signal goes out, because the signal only tells the view to
  // look again. Two extra balls and one rocket make three.
  Get<BoostsModel>().numberOfExtraDaubsPurchased = 1;
  Get<ExtraDaubsBoostPurchasedSignal>().Dispatch();
  StepSeconds(1);
  EXPECT_FALSE(balls.extraBallsPanel->ActiveSelf());
  // The limit also holds for a fresh opening: running out of balls again must not bring the panel
  // back.
  Get<OutOfBallsSignal>().Dispatch();
  EXPECT_FALSE(balls.extraBallsPanel->ActiveSelf());
}

// Needs no container. The test builds the models and signals as locals and hands them to the
// mediator itself.
class CreditPrices : public ::Testing::SceneTest {};

// Credits on, four cards at 100: the in-round prices by the number of power-ups already bought.
TEST_F(CreditPrices, TheCreditPricesFollowEachPurchaseTheRoundsEndAndTheWholeWagerScreen) {
  Engine::Node& root = scene.CreateNode("Credits");
  CreditsView& view = root.Add<CreditsView>();
  view._ExtraBallsCredits = &root.CreateChild("ExtraBalls").Add<Engine::Label>();
  view._ExtraDaubCredits = &root.CreateChild("ExtraDaubs").Add<Engine::Label>();
  ConfigModel config;
  config.betOptions = std::vector<std::int64_t>{100};
  PlayerModel player;
  GameModel game{config, player};
  game.betIndex = 0;
  game.cardsSelected = 4;
  const auto product = [](const char* name, std::vector<std::int32_t> prices) {
    PurchaseProduct boost;
    boost.boostName = name;
    // The tier has to match the whole wager, not the bet per card: four cards at 100 make 400. The
    // values are listed in order of purchases made, so extra balls cost 10, then 20, then 30.
    boost.purchaseTiers.push_back(PurchaseTier{.betValue = 400, .creditTierValues = std::move(prices)});
    return boost;
  };
  ProductPurchaseConfigModel products;
  products.LoadDataFromList({product(PurchaseProduct::BOOST_NAME_EXTRABALLS, {10, 20, 30}),
                             product(PurchaseProduct::BOOST_NAME_EXTRADAUBS, {5, 6, 7})});
  BoostsModel boosts;
  PauseViewSignal pause;
  ResumeViewSignal resume;
  ResetViewSignal reset;
  ResetViewPositionSignal resetPosition;
  ToggleInteraction toggle;
  OnBetAmountChanged bet;
  OnCardsSelectionChanged cards;
  ExtraBallsPurchasedSignal extraBalls;
  SingleDaubBoostPurchasedSignal singleDaub;
  ExtraDaubsBoostPurchasedSignal extraDaubs;
  GameEndCallSignal gameEnd;
  Testing::FakeContainerManager manager;
  // Switched on before the mediator starts, as the first prices are already expected right after
  // its start.
  manager.creditsEnabled = true;
  Core::Own<CreditsMediator> mediator = Core::Make<CreditsMediator>();
  // Does by hand what the container does for a bound view: the view and the shared view signals
  // first, then the mediator's own dependencies, and OnInit last, when all of them are in place.
  mediator->view = &view;
  mediator->InjectViewSignals(pause, resume, reset, resetPosition, toggle);
  mediator->Init(view, products, game, boosts, bet, cards, extraBalls, singleDaub, extraDaubs, gameEnd,
                 manager);
  mediator->OnInit();
  const auto prices = [&] { return view._ExtraBallsCredits->text + " " + view._ExtraDaubCredits->text; };
  EXPECT_EQ(prices(), "10 5");
  boosts.numberOfExtraBallsPurchased = 1;
  extraBalls.Dispatch();
  // With one power-up bought both labels move to their second price, 20 and 6.
  EXPECT_EQ(prices(), "20 6");
  boosts.numberOfExtraDaubsPurchased = 1;
  extraDaubs.Dispatch();
  // One extra balls and one extra daubs purchase make two, so extra balls go to the third price,
  // 30. The daubs label keeps its 6 on this signal.
  EXPECT_EQ(prices(), "30 6");
  // Three bought in all: the extra balls price is no longer refreshed.
  boosts.numberOfExtraBallsPurchased = 2;
  singleDaub.Dispatch();
  EXPECT_EQ(prices(), "30 7");
  // The counts are cleared before the round's end is announced, since the mediator reads them when
  // the signal arrives.
  boosts.Reset();
  gameEnd.Dispatch(std::make_shared<GameOverDataVO>(false, false, 1.0f, 0));
  EXPECT_EQ(prices(), "10 5");
  // Only a mask of exactly the whole wager screen refreshes them.
  boosts.numberOfExtraBallsPurchased = 1;
  toggle.Dispatch(InteractionVO{UIConstants::MAIN_GAME, true});
  // The model already holds one purchase, so the old prices show that this toggle was ignored. The
  // next one brings the labels up to date.
  EXPECT_EQ(prices(), "10 5");
  toggle.Dispatch(InteractionVO{UIConstants::WAGER_SCREEN, true});
  EXPECT_EQ(prices(), "20 6");
  // Cleanup comes before the last dispatch, which has no expectation after it: the signal must
  // simply return with the mediator already cleaned up.
  mediator->Cleanup();
  extraBalls.Dispatch();
}

TEST(JackpotWinner, ShowsSevenLettersOfTheFirstNameOrTheGuest) {
  struct Case {
    const char* first;
    const char* initial;
    const char* shown;
  };
  // "Bartholomew" is cut to its first seven letters, and the initial gains a full stop. Without a
  // first name the whole text is replaced, so the initial "D" is not shown either.
  for (const Case& c : {Case{"Ann", "B", "Ann\nB."}, Case{"Bartholomew", "C", "Barthol\nC."},
                        Case{"", "D", "Guest\nPlayer"}}) {
    EXPECT_EQ(ProgressiveJackPotGameMediator::WinnerName({.FirstName = c.first, .LastInitial = c.initial}),
              c.shown);
  }
}

// Here the initial is used as given, so the data supplies its own full stop, unlike in the panel's
// winner name. The clock has twelve hours: 14:07 becomes 2:07 PM, with the hour unpadded but the
// day written as two digits.
TEST(JackpotWinner, LabelsTheValueTheNameAndTheTimeOnThreeLines) {
  const WinnerConfiguration winner{.WinTime = Core::DateTime::Parse("2024-03-05T14:07:00Z"),
                                   .FirstName = "Ann",
                                   .LastInitial = "B.",
                                   .Value = 1'000'000};
  EXPECT_EQ(winner.GetLabel("Guest"), "1,000,000\nAnn B.\nMarch 05, 2024 2:07 PM");
  WinnerConfiguration nameless = winner;
  nameless.FirstName.clear();
  nameless.LastInitial.clear();
  // Half past midnight is the edge of the twelve-hour clock and has to read 12:30 AM, not 0:30.
  // With both name parts empty the caller's fallback takes the whole name line.
  nameless.WinTime = Core::DateTime::Parse("2024-12-25T00:30:00Z");
  EXPECT_EQ(nameless.GetLabel("Guest"), "1,000,000\nGuest\nDecember 25, 2024 12:30 AM");
}

// In hundredths, 12.5 lies between 12 and 13 and goes to the even 12, while 13.5 goes to the even
// 14. Rounding halves up would give 0.13 for the first.
TEST(RoundPrice, KeepsTwoDecimalsWithHalvesToEven) {
  EXPECT_DOUBLE_EQ(RoundPrice(0.125), 0.12);
  EXPECT_DOUBLE_EQ(RoundPrice(0.135), 0.14);
  EXPECT_DOUBLE_EQ(RoundPrice(1.98 + 0.99), 2.97);
}

}  // namespace
}  // namespace com::qorgames::videobingo
