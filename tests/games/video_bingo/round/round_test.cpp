// A whole round through the round's commands and models, against the real local backend.
#include <gtest/gtest.h>

#include "games/video_bingo/round/bindings.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/fake_container_manager.h"
#include "games/video_bingo/round/round_backend.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo {
namespace {

// Records the two screen changes that these tests wait for or rule out, as plain counters. The
// rest of the interface is empty, so the round's commands can call it without any real screen
// behind it.
class Transitions final : public Core::Object, public IScreenTransition {
 public:
  void ShowMainGame() override { ++mainGames; }
  void ShowWagerScreen() override { ++wagerScreens; }
  void SetMainGameActive() override {}
  void SetWagerScreenActive() override {}
  void SetPuzzleProgressionActive() override {}
  void SetMetaGameActive() override {}
  bool IsAutoOpenMetaGameActive() const override { return false; }
  int mainGames = 0;
  int wagerScreens = 0;
};

// Stands in for the store and answers inside the call itself. A test can therefore check the
// outcome right after dispatching PLAY, with no steps in between.
class Boosts final : public Core::Object, public IBingoBoostPurchaseService {
 public:
  void Init() override {}
  // Exactly one of the two callbacks runs for each query. A cancel is not a failure: it comes back
  // through the first callback with false and an empty last field, while a sale gives true and
  // "t1" there. The error is looked at before the cancel, so a test that wants a cancel must first
  // reset storeError.
  void QueryForWagerScreenPurchase(BoostPurchaseCallback callback, BoostPurchaseFail fail) override {
    if (storeError) return fail(*storeError);
    if (cancelled) return callback(false, PurchaseProductInfo("vb_wild_balls_1", 1.99, ""));
    callback(true, PurchaseProductInfo("vb_wild_balls_1", 1.99, "t1"));
  }
  // What the store says of the next wager-screen boost: an error, or the player's cancel, else a sale.
  std::optional<std::string> storeError;
  bool cancelled = false;
  void QueryForExtraDaubsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail) override {
    callback(true, {});
  }
  void QueryForExtraBallsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail) override {
    callback(true, {});
  }
  void QueryForSingleDaubPurchase(BoostPurchaseCallback callback, BoostPurchaseFail) override {
    callback(true, {});
  }
};

class RoundCommands : public Testing::RoundBackendTest {
 protected:
  // The order matters here. The coroutine manager needs its node first, and the fakes are bound
  // before the commands that resolve them and before Start. The fakes exist by then because their
  // members are initialised ahead of this body.
  RoundCommands() {
    CoroutineManager::Init(scene.CreateNode("Routines"));
    round->BindInstance<IContainerManager>(*host);
    round->BindInstance<IVBNetworkService>(*network);
    round->BindInstance<IVBProgressiveJackpotService>(*jackpot);
    round->BindInstance<IBingoBoostPurchaseService>(*boosts);
    round->BindInstance<IScreenTransition>(*screens);
    Testing::BindRoundCommands(*round);
    round->Start();
    // Keeps the result of the round where EndRound can wait for it, in place of a dialog that
    // would show it.
    Get<ShowGameOverDialog>().AddListener(&scene, [this](GameOverData vo) { gameOver = vo; });

    bool configured = false;
    // The configuration arrives over later steps, so the fixture steps until the callback has run.
    // Only then is the game's own configuration loaded from it.
    network->Init({}, {&scene, [&] { configured = true; }});
    network->InitSpinService();
    StepUntil([&] { return configured; });
    Get<LoadGameConfigSignal>().Dispatch();
  }
  // The coroutine manager is static and would carry its state into the next test. This body runs
  // before the base class is destroyed, so the scene that holds the manager's node is still there.
  ~RoundCommands() override { CoroutineManager::Cleanup(); }

  template <class T>
  T& Get() {
    return round->Resolve<T>();
  }

  // Plays the round as its player does: every ball called, every called number on a card daubed.
  void CallAndDaubEverything() {
    // Both models are taken once and read afresh on each turn of the loop, so the same method
    // plays the first balls and, later, the bought ones. It stops when the caller has no ball
    // left.
    CallerModel& caller = Get<CallerModel>();
    CardsModel& cards = Get<CardsModel>();
    while (caller.isBallAvailable()) {
      // Drawing the ball comes first, because the count that is dispatched and the current ball
      // read below both belong to the ball just drawn.
      caller.GetNextBall();
      Get<OnCallBallSignal>().Dispatch(caller.NumOfBallsCalled());
      // Text that is not a number becomes -1 instead of stopping the loop.
      const std::int32_t number = Core::TryParseInt32(caller.GetCurrentBall().ballNumber).value_or(-1);
      for (std::int32_t card = 0; card < cards.numCards(); ++card) {
        const std::vector<std::int32_t>& cells = cards.GetCellsDataForCard(card);
        // Each card gets at most one daub per ball, at the first cell that holds the number. The
        // daub names the cell by its position in the card's list, so a match on the fifth entry is
        // sent as cell 4.
        const auto cell = std::ranges::find(cells, number);
        if (cell != cells.end())
          Get<OnDaub>().Dispatch({card, std::int32_t(cell - cells.begin()), ENUM_DAUB_TYPE::NORMAL});
      }
    }
  }
  // Ends the round and steps until the listener of the fixture has stored the result. That result
  // is not cleared afterwards, so this serves one round per test: a second call would find the
  // condition already met and return the first result.
  GameOverData EndRound() {
    Get<GameEndCallSignal>().Dispatch(std::make_shared<GameOverDataVO>(false, false, 2, 1));
    StepUntil([&] { return gameOver != nullptr; });
    return gameOver;
  }
  // Lists what moved the player's balance, in the ledger's own order, so that a doubled bet or win
  // shows up as an extra entry.
  std::vector<std::string> Sources() {
    std::vector<std::string> sources;
    for (const Backend::LedgerEntry& entry : backend.Ledger(UserId())) sources.push_back(entry.source);
    return sources;
  }

  Core::Own<Testing::FakeContainerManager> host = Core::Make<Testing::FakeContainerManager>();
  Core::Own<MockProgressiveJackpotService> jackpot = Core::Make<MockProgressiveJackpotService>();
  Core::Own<Boosts> boosts = Core::Make<Boosts>();
  Core::Own<Transitions> screens = Core::Make<Transitions>();
  Core::Own<Core::Container> round = Core::Make<Core::Container>();
  GameOverData gameOver;
};

TEST_F(RoundCommands, ARoundIsPlayedCalledDaubedExtendedVerifiedAndPaidOnce) {
  // The bet, the power-up and the verification are each set to be refused with a 500. The round
  // must still come to its end, and the ledger checked below must hold one bet and no second win.
  for (const char* part : {"/playbingo$", "/powerup$", "/verifybingo$"}) backend.Refuse(part, 500);
  PlayerModel& player = Get<PlayerModel>();
  EXPECT_TRUE(player.IsFirstTimeUser) << "the host knows no old player";
  // A first-time round is free, as the next test shows, so the flag is cleared here to have the
  // stake charged.
  player.IsFirstTimeUser = false;
  GameModel& game = Get<GameModel>();
  Get<OnBetAmountUpdate>().Dispatch(2);
  game.cardsSelected = 4;

  Get<OnClickPlayBingo>().Dispatch();
  // The bet goes to the backend and its reply comes in a later step, so the main game opening is
  // the sign that the cards and the new balance are in place.
  StepUntil([&] { return screens->mainGames > 0; });
  EXPECT_EQ(Get<CardsModel>().numCards(), 4);
  EXPECT_EQ(player.tokenBalance, 1'000'000 - 2000) << "the balance the backend reports";
  EXPECT_EQ(host->exitMessage, OnClickPlayBingoCommand::customExitMessage);
  EXPECT_FALSE(host->spinner);

  CallAndDaubEverything();
  EXPECT_FALSE(Get<CallerModel>().isBallAvailable());
  VBSpinParameters extra(game.betPerCard(), 1);
  extra.cardCount = game.cardsSelected;
  VBSpinResultPtr reply;
  // The boost is bought before it is used, and the reply is waited for since its balls are needed
  // next.
  BuyBoost("vb_extra_balls_1");
  network->UseExtraBall(extra, {&scene, [&](VBSpinResultPtr result) { reply = result; }});
  StepUntil([&] { return reply != nullptr; });
  Get<UpdateBallsList>().Dispatch(reply);
  // The balls of the reply are put in the list before the count is raised, and the raised count
  // lets the loop in CallAndDaubEverything run again. The three added balls bring the total from
  // 34 to 37.
  Get<CallerModel>().setRemainingBallCount(Get<CallerModel>().remainingBallCount() + 3);
  CallAndDaubEverything();
  EXPECT_EQ(Get<CallerModel>().calledBalls.size(), 37u);

  const GameOverData result = EndRound();
  EXPECT_TRUE(TakeError("no end-of-round dialog")) << "the round runs without its screens";
  EXPECT_EQ(result->tokenBalance, backend.Balance(UserId()));
  EXPECT_EQ(result->tokenBalance, 1'000'000 - 2000 + result->totalPayout);
  EXPECT_EQ(game.VBSessionID, 0);
  EXPECT_EQ(host->exitMessage, "");
  // The cards are not fixed, so the round may win nothing. A payout of zero leaves no ledger
  // entry, and the win is therefore expected only when there is one.
  std::vector<std::string> expected{"welcome", "videoBingoBet"};
  if (result->totalPayout > 0) expected.push_back("videoBingoWin");
  EXPECT_EQ(Sources(), expected);
  // The payouts are split by kind of outcome. A kind the client did not know would be missing
  // here, and the sum would fall short of the total.
  std::int64_t counted = 0;
  for (const auto& [kind, payout] : *result->bingoPayouts) counted += payout.bingoWinning;
  EXPECT_EQ(counted, result->totalPayout) << "every outcome's kind is known";
}

TEST_F(RoundCommands, TheFirstRoundIsFreeAndABadBetOrAnEmptyReplyLeavesTheWagerScreenOpen) {
  GameModel& game = Get<GameModel>();
  Get<OnClickPlayBingo>().Dispatch();
  EXPECT_EQ(screens->mainGames, 0) << "no bet chosen";
  EXPECT_EQ(host->exitMessage, "");

  Get<OnBetAmountUpdate>().Dispatch(0);
  game.cardsSelected = 2;
  // With nothing to pay with at the host, the round can start only because the first one costs
  // nothing. The backend's balance staying at the full million confirms it.
  host->tokenBalance = 0;
  Get<OnClickPlayBingo>().Dispatch();
  StepUntil([&] { return screens->mainGames > 0; });
  EXPECT_TRUE(Get<PlayerModel>().IsFirstTimeUser) << "the backend took it as the first-time round";
  EXPECT_EQ(backend.Balance(UserId()), 1'000'000);

  // Three hex digits cannot form whole bytes, so the ball list of this reply cannot be decoded.
  backend.Garble("/playbingo$", R"({"result":{"ballsToCall":"abc"}})");
  Get<OnClickPlayBingo>().Dispatch();
  // A failed reply opens no screen that could be waited for, so a fixed number of steps gives it
  // time to arrive. The count of 1 below is the earlier free round.
  Step(30);
  EXPECT_EQ(screens->mainGames, 1);
  EXPECT_FALSE(host->spinner);
  EXPECT_EQ(host->exitMessage, "");
  EXPECT_TRUE(TakeError("hex string: abc must have even number of characters"));
}

// The app's own purchase dialog answers a failed store purchase, and its Cancel comes back as the player's
// cancel; the game's message is for a failure that the store reports, such as a product it does not know.
TEST_F(RoundCommands, APreRoundBoostThatTheStoreFailsShowsTheGamesMessageAndACancelShowsNothing) {
  GameModel& game = Get<GameModel>();
  Get<PlayerModel>().IsFirstTimeUser = false;
  Get<OnBetAmountUpdate>().Dispatch(0);
  // A selected wild ball makes PLAY ask the store before it asks the backend for a round.
  game.isWildBallSelected = true;
  bool wagerOn = true;
  // The signal is shared by several objects, so the listener keeps the state of the wager screen
  // alone.
  Get<ToggleInteraction>().AddListener(&scene, [&](const InteractionVO& vo) {
    if (vo.toggleObjectId == UIConstants::WAGER_SCREEN) wagerOn = vo.value;
  });

  boosts->storeError = "vb_wild_balls_1";
  Get<OnClickPlayBingo>().Dispatch();
  EXPECT_EQ(host->messageDialog,
            (std::vector<std::string>{
                "Purchase error", "An error happened wile processing your purchase, please, try again later",
                "OK"}));
  EXPECT_FALSE(wagerOn) << "until the message is closed";
  // Closing the message is what gives the wager screen back; until then a second press of PLAY is
  // held off.
  host->closeMessageDialog();
  EXPECT_TRUE(wagerOn);

  // The error has to go first, as the fake store would report it ahead of the cancel. The recorded
  // dialog is emptied too, or the old message would be taken for a new one.
  boosts->storeError.reset();
  boosts->cancelled = true;
  host->messageDialog.clear();
  Get<OnClickPlayBingo>().Dispatch();
  EXPECT_TRUE(host->messageDialog.empty());
  EXPECT_TRUE(wagerOn);
  // A round that was wrongly asked for would need some steps to open the main game or to change
  // the balance, so the checks wait a little.
  Step(5);
  EXPECT_EQ(screens->mainGames, 0);
  EXPECT_EQ(backend.Balance(UserId()), 1'000'000) << "no round was asked for";
}

TEST_F(RoundCommands, TheOpeningWithoutFirstTimeTextsStillLoadsTheSessionAndHidesTheLoadingScreen) {
  bool hidden = false;
  // The listener is added before the dispatch, so that a loading screen hidden early in the
  // opening is not missed.
  Get<HideLoadingScreenSignal>().AddListener(&scene, [&] { hidden = true; });
  Get<InitGameSignal>().Dispatch();
  StepUntil([&] { return hidden; });
  EXPECT_TRUE(host->Called("SetupCallbacks"));
  EXPECT_TRUE(Get<PlayerModel>().IsSessionInited);
  EXPECT_TRUE(Get<PlayerModel>().IsFirstTimeUser) << "no round played yet";
  EXPECT_EQ(Get<PlayerModel>().tokenBalance, 1'000'000);
}

}  // namespace
}  // namespace com::qorgames::videobingo
