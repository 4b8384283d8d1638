// The round's commands on their own container, without the backend.
#include <gtest/gtest.h>

#include "games/video_bingo/misc/debug_settings.h"
#include "games/video_bingo/round/bindings.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/fake_container_manager.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/references.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo {
namespace {

// Answers every verification with the reply it is given, at once.
class VerifyingBackend final : public Testing::SilentNetworkService {
 public:
  std::shared_ptr<ILumoSessionState> GetSessionState() const override { return session; }
  // Unlike a verification, a mini-game request is not answered here. The callback is kept, so a
  // test can check the state while the request is pending and then choose the reply.
  void GetMiniGameData(const Core::Value& request, RecordCallback callback) override {
    miniGameRequest = request;
    miniGameReply = std::move(callback);
  }

  std::shared_ptr<ILumoSessionState> session;
  Core::Value miniGameRequest;
  RecordCallback miniGameReply;

  void VerifyBingo(const VBSpinParameters& parameters, SpinResultCallback callback) override {
    sent = parameters;
    callback(reply);
  }

  // Left null, this makes the verification answer with no result, which is the failure case of a
  // round's end.
  VBSpinResultPtr reply;
  std::optional<VBSpinParameters> sent;
};

// Holds the container with the round's commands bound, the services they talk to and the few nodes
// they touch. Tests dispatch a signal and then read the models, the recorded calls of the host or
// the signals counted by Count.
class RoundOnItsOwn : public ::Testing::SceneTest {
 protected:
  RoundOnItsOwn() {
    CoroutineManager::Init(scene.CreateNode("Routines"));
    round->BindInstance<IContainerManager>(*host);
    round->BindInstance<IVBProgressiveJackpotService>(*jackpot);
    round->BindInstance<IVBNetworkService>(*backend);
    // The game's own token panel under the common HUD, which is hidden, so that the panel is never set up.
    Engine::Node& hud = scene.CreateNode("Hud");
    hud.SetActive(false);
    Engine::Node& token = hud.CreateChild("Token");
    token.Add<HUDTokenView>().tokenPanel = &token.CreateChild("Panel");
    tokenPanel = &token.Child(0);
    CommonGameObjectRefs& refs = scene.CreateNode("Refs").Add<CommonGameObjectRefs>();
    refs.commonHud = &hud;
    round->BindInstance<CommonGameObjectRefs>(refs);
    Testing::BindRoundCommands(*round);
    round->Start();
    // Bets are chosen by index into this list: index 0 is a bet of 100 and index 1 a bet of 500,
    // the amounts used in the winnings below.
    Get<ConfigModel>().betOptions = {100, 500, 1000, 2500};
  }
  // The coroutine manager is set up through static calls on a node of this scene, so it is cleaned
  // up before the base class takes the scene down.
  ~RoundOnItsOwn() override { CoroutineManager::Cleanup(); }

  template <class T>
  T& Get() {
    return round->Resolve<T>();
  }
  // Returns an index into `counters`, so the count is read as *counters[index]. The listener takes
  // whatever arguments the signal has and shares ownership of its counter. Only dispatches after
  // this call are counted, so it has to come before the action under test.
  template <class S>
  int Count() {
    auto counter = std::make_shared<int>(0);
    Get<S>().AddListener(&scene, [counter](auto&&...) { ++*counter; });
    counters.push_back(counter);
    return static_cast<int>(counters.size() - 1);
  }

  // A card whose cell in column c and row r holds 15c + r + 1.
  void Deal() {
    CardVO card;
    for (int column = 0; column < 5; ++column) {
      std::vector<std::string>& numbers = card.card.emplace_back();
      card.collectibles.emplace_back(5, 0);
      for (int row = 0; row < 5; ++row)
        numbers.push_back(column == 2 && row == 2 ? "" : std::to_string(column * 15 + row + 1));
    }
    Get<CardsModel>().LoadData({card});
    Get<BingoResultsModel>().Init(1);
    Get<GameModel>().cardsSelected = 1;
    // The overlay is laid out by columns like the card, so a 1 at the head of each column is the
    // top row: cells 0 to 4, with the numbers 1, 16, 31, 46 and 61.
    Pattern row{
        .patternId = 1,
        .overlay = {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        .patternType = "standard"};
    Get<PatternsModel>().InitWithData({row});
    Get<PatternsModel>().UpdateAvailableTypes(false, false);
  }

  // The services are declared before the container that is given references to them. Members are
  // destroyed in reverse order, so the container is released first.
  Core::Own<Testing::FakeContainerManager> host = Core::Make<Testing::FakeContainerManager>();
  Core::Own<MockProgressiveJackpotService> jackpot = Core::Make<MockProgressiveJackpotService>();
  Core::Own<VerifyingBackend> backend = Core::Make<VerifyingBackend>();
  Core::Own<Core::Container> round = Core::Make<Core::Container>();
  std::vector<std::shared_ptr<int>> counters;
  Engine::Node* tokenPanel = nullptr;
};

TEST_F(RoundOnItsOwn, PauseReasonsAreFlagsAndOnlyTheEdgesAreHeard) {
  const int paused = Count<PauseViewSignal>();
  const int resumed = Count<ResumeViewSignal>();
  // DIALOG is raised twice and cleared once. With a counter it would still be set afterwards; as a
  // flag it is gone, and only METAGAME keeps the view paused. One pause has been heard by then and
  // no resume.
  Get<PauseGameSignal>().Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  Get<PauseGameSignal>().Dispatch(ENUM_PAUSE_TYPE::METAGAME);
  Get<PauseGameSignal>().Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  Get<ResumeGameSignal>().Dispatch(ENUM_PAUSE_TYPE::DIALOG);
  EXPECT_EQ(*counters[paused], 1);
  EXPECT_EQ(*counters[resumed], 0);
  Get<GameModel>().gameLoadState = GameLoadState::GameDefaultLoad;
  Get<ShowWagerScreen>().Dispatch();
  EXPECT_EQ(*counters[resumed], 1) << "the wager screen clears the meta game's reason";
  EXPECT_EQ(Get<GameModel>().gameState, ENUM_GAME_STATE::WAGER_SCREEN);

  // The ball caller keeps its own reasons by the same rule: releasing BUTTON leaves it paused
  // because WILDBALL is still set, and only the last release is heard.
  const int callerPaused = Count<OnPauseBallCaller>();
  const int callerResumed = Count<OnResumeBallCaller>();
  Get<CallerPauseStateUpdate>().Dispatch(true, ENUM_CALLER_PAUSE_TYPE::BUTTON);
  Get<CallerPauseStateUpdate>().Dispatch(true, ENUM_CALLER_PAUSE_TYPE::WILDBALL);
  Get<CallerPauseStateUpdate>().Dispatch(false, ENUM_CALLER_PAUSE_TYPE::BUTTON);
  EXPECT_TRUE(Get<CallerModel>().isPaused());
  Get<CallerPauseStateUpdate>().Dispatch(false, ENUM_CALLER_PAUSE_TYPE::WILDBALL);
  EXPECT_EQ(*counters[callerPaused], 1);
  EXPECT_EQ(*counters[callerResumed], 1);
}

TEST_F(RoundOnItsOwn, WithoutBetOptionsNoBetIsChosen) {
  // The options are optional, and without them an update must neither announce a bet nor move the
  // index from -1, which means that none is chosen.
  Get<ConfigModel>().betOptions.reset();
  const int changed = Count<OnBetAmountChanged>();
  Get<OnBetAmountUpdate>().Dispatch(1);
  EXPECT_EQ(*counters[changed], 0);
  EXPECT_EQ(Get<GameModel>().betIndex, -1);
}

TEST_F(RoundOnItsOwn, TheMainGameStartsARoundOnlyFromTheWagerScreen) {
  const int starts = Count<PlayGameStartAnimSignal>();
  Get<OnBetAmountUpdate>().Dispatch(1);
  GameModel& game = Get<GameModel>();
  game.gameLoadState = GameLoadState::GameDefaultLoad;
  // Coming from the end of a game, the command still switches the state to MAIN_GAME but starts no
  // round. The state is then put back to WAGER_SCREEN by hand, since the first dispatch has
  // changed it.
  game.gameState = ENUM_GAME_STATE::GAME_END;
  Get<ShowMainGame>().Dispatch();
  EXPECT_EQ(*counters[starts], 0);
  EXPECT_EQ(game.gameState, ENUM_GAME_STATE::MAIN_GAME);
  game.gameState = ENUM_GAME_STATE::WAGER_SCREEN;
  Get<ShowMainGame>().Dispatch();
  EXPECT_EQ(*counters[starts], 1);
  EXPECT_EQ(game.gameEndRemainingTime, 60);
  EXPECT_TRUE(host->Called("SendStartEvent"));
  EXPECT_TRUE(game.isGameInProgress);
}

TEST_F(RoundOnItsOwn, DaubsCountOnlyForCalledNumbersAndTheFourthBingoIsMega) {
  Deal();
  const int invalid = Count<OnInvalidDaub>();
  const int levels = Count<OnPlayBingoAnimation>();
  // Cell 0 holds 1 and no ball has been called yet, so the daub is refused and the model stays as
  // it was.
  Get<OnDaub>().Dispatch({0, 0, ENUM_DAUB_TYPE::NORMAL});
  EXPECT_EQ(*counters[invalid], 1);
  EXPECT_FALSE(Get<CardsModel>().IsCellDaubed(0, 0));

  CallerModel& caller = Get<CallerModel>();
  // These are the five numbers of the top row, 15c + 1 for each column c, so the fifth daub below
  // completes the dealt pattern.
  caller.calledBalls = {1, 16, 31, 46, 61};
  BingoResult& result = Get<BingoResultsModel>().resultForCard(0);
  // Three other patterns count as completed already, which makes the row the fourth bingo.
  result.completedPatternIds = {7, 8, 9};
  Get<GameModel>().betIndex = 1;
  Get<ConfigModel>().normalPatternsMultiplier = {1, 3, 5};
  for (int column = 0; column < 5; ++column) Get<OnDaub>().Dispatch({0, column, ENUM_DAUB_TYPE::NORMAL});
  EXPECT_EQ(*counters[levels], 1);
  EXPECT_EQ(result.bingoCount(), 4);
  // The bet is 500 and the third multiplier is 5. The triple pays 500 * 5 and the mega the same
  // again, 5000 in all. The test sets no winnings for the three earlier bingos, so the sum has to
  // come from the total count and not from adding to what was there.
  EXPECT_EQ(result.bingoWinnings, 500u * (5 + 5)) << "a triple and a mega of the triple's size";
  EXPECT_TRUE(host->Called("SendBingoEvent"));
  Get<OnDaub>().Dispatch({0, 0, ENUM_DAUB_TYPE::NORMAL});
  EXPECT_EQ(result.bingoCount(), 4) << "a daubed cell again changes nothing";
}

// The debug panel's free daubs take any number and a daubed cell again; with the panel switched off, as in
// play, its switch counts for nothing.
TEST_F(RoundOnItsOwn, FreeDaubsOfTheDebugPanelTakeAnyNumberOnlyWhileThePanelIsOn) {
  Deal();
  Engine::Node& panel = scene.CreateNode("Debug");
  DebugSettings& debug = panel.Add<DebugSettings>();
  debug.freeDaubsToggle = &panel.CreateChild("FreeDaubs").Add<Engine::Toggle>();
  // The switch is on from the start while the panel's settings are not enabled, so the first daub
  // shows that the switch alone has no effect.
  debug.freeDaubsToggle->SetOnSilently(true);
  GameObjectRefs& refs = scene.CreateNode("MainRefs").Add<GameObjectRefs>();
  refs._debugSettings = &debug;
  round->BindInstance<GameObjectRefs>(refs);
  const int valid = Count<OnValidDaub>();
  const int invalid = Count<OnInvalidDaub>();

  // Cell 1 holds 16. No ball is called in this test, so without free daubs every daub here is
  // invalid.
  Get<OnDaub>().Dispatch({0, 1, ENUM_DAUB_TYPE::NORMAL});
  EXPECT_EQ(*counters[invalid], 1) << "a switch of a panel that is off";
  EXPECT_FALSE(Get<CardsModel>().IsCellDaubed(0, 1));

  debug.EnableSettings();
  Get<OnDaub>().Dispatch({0, 1, ENUM_DAUB_TYPE::NORMAL});
  Get<OnDaub>().Dispatch({0, 1, ENUM_DAUB_TYPE::NORMAL});
  EXPECT_TRUE(Get<CardsModel>().IsCellDaubed(0, 1));
  EXPECT_EQ(*counters[valid], 2) << "an uncalled number, then the same cell again";
  EXPECT_EQ(*counters[invalid], 1);

  // The switch itself stays on. Turning the settings off is enough to bring the ordinary check
  // back for cell 2.
  debug.DisableSettings();
  Get<OnDaub>().Dispatch({0, 2, ENUM_DAUB_TYPE::NORMAL});
  EXPECT_EQ(*counters[invalid], 2);
}

TEST_F(RoundOnItsOwn, TheBalanceIsSetOrAddedAndNeverGoesBelowNothing) {
  std::vector<std::int64_t> changes;
  Get<OnTokenBalanceChanged>().AddListener(
      &scene, [&](std::int64_t, std::int64_t, std::int64_t change) { changes.push_back(change); });
  Get<SetTokenBalanceSignal>().Dispatch(500, false);
  // From a balance of 500 this would give -200, so the balance stops at 0. The announced change is
  // still the full -700 and not the 500 that were there to take.
  Get<UpdateTokenBalanceSignal>().Dispatch(-700, true);
  EXPECT_EQ(Get<PlayerModel>().tokenBalance, 0);
  Get<SetTokenBalanceSignal>().Dispatch(1200, false);
  // The last set goes from 0 to 1200, so its change is 1200. The changes listed are what the
  // listeners hear and need not add up to the balance.
  EXPECT_EQ(changes, (std::vector<std::int64_t>{500, -700, 1200}));
  EXPECT_EQ(host->tokenBalance, 1200);
}

TEST_F(RoundOnItsOwn, TheWildBallBecomesThePickedNumber) {
  Deal();
  CallerModel& caller = Get<CallerModel>();
  // The one called number is on the card at cell 0, so exactly one cell is reported as unavailable
  // for the pick.
  caller.calledBalls = {1};
  const int unavailable = Count<HighlightNumberUnavailable>();
  Get<ConfigModel>().IsNewToolbarActive = false;
  Get<WildBallStartSignal>().Dispatch();
  EXPECT_EQ(*counters[unavailable], 1);
  EXPECT_TRUE(caller.isPaused());
  EXPECT_FALSE(tokenPanel->ActiveSelf()) << "the pick hides the game's token panel";
  // While the pick is running, the same signal that otherwise daubs only selects. Cell 1 holds 16,
  // which has not been called, and that number becomes the selection.
  Get<OnDaub>().Dispatch({0, 1, ENUM_DAUB_TYPE::NORMAL});
  EXPECT_EQ(Get<GameModel>().selectedWildBallNumber, 16) << "a tap picks";
  // Confirming turns the selection into a daub, and the model stores its type as WILD, so it can
  // be told from a normal daub later.
  Get<WildBallConfirmSignal>().Dispatch();
  EXPECT_TRUE(Get<CardsModel>().IsCellDaubed(0, 1));
  EXPECT_EQ(Get<CardsModel>().GetDaubDataTypeForCard(0)[1], static_cast<int>(ENUM_DAUB_TYPE::WILD));
  EXPECT_FALSE(Get<GameModel>().isWildBallActive);
  EXPECT_TRUE(tokenPanel->ActiveSelf()) << "a tablet shows it again";

  // With the app's new toolbar the panel is the app's business.
  Get<ConfigModel>().IsNewToolbarActive = true;
  // The panel is shown explicitly first, so that the check after the second start can only fail if
  // that start hides it.
  tokenPanel->SetActive(true);
  Get<WildBallStartSignal>().Dispatch();
  EXPECT_TRUE(tokenPanel->ActiveSelf());
}

// The kinds that the verified outcomes stand for, with multipliers [1, 2, 3] and a bonus multiplier of 5.
TEST_F(RoundOnItsOwn, TheVerifiedOutcomesAreCountedByKind) {
  Deal();
  // With the bet of 100, a double is worth 200, a triple 300, each mega another 300 and a bonus
  // bingo 500.
  Get<ConfigModel>().normalPatternsMultiplier = {1, 2, 3};
  Get<ConfigModel>().bonusPatternsMultiplier = {5};
  Get<OnBetAmountUpdate>().Dispatch(0);
  Get<CallerModel>().PrizeBallAward = 50;
  Get<BingoResultsModel>().jackpotWinnings = 1000;
  backend->reply = std::make_shared<VBSpinResult>();
  backend->reply->Outcomes = {
      {.multiplier = 2, .cardId = 0, .patternType = "standard", .payout = 400, .type = "bingo"},
      {.multiplier = 9, .cardId = 1, .patternType = "standard", .payout = 900, .type = "bingo"},
      {.multiplier = 10, .cardId = 2, .patternType = "bonus", .payout = 1000, .type = "bingo"},
      {.multiplier = 0, .cardId = 3, .patternType = "", .payout = 250, .type = "prizeBall"},
      {.multiplier = 0, .cardId = 0, .patternType = "extra", .payout = 0, .type = "bingo"}};
  // The total is 400 + 900 + 1000 + 250 = 2550, without the jackpot winnings set above.
  backend->reply->TotalPayout = 2550;
  backend->reply->state.TokenBalance = 4321;
  GameOverData shown;
  Get<ShowGameOverDialog>().AddListener(&scene, [&](GameOverData vo) { shown = vo; });
  const auto vo = std::make_shared<GameOverDataVO>(false, true, 2, 2);
  // The backend answers within the call, so the whole end of the round has run when Dispatch
  // returns and no frame has to pass.
  Get<GameEndCallSignal>().Dispatch(vo);
  EXPECT_TRUE(TakeError("Bingo multipler does not match")) << "multiplier 0 is no kind";
  EXPECT_TRUE(TakeError("no end-of-round dialog")) << "the round runs without its screens";
  // The dialog gets the very object that was dispatched, now filled in, and not a copy of it.
  ASSERT_EQ(shown, vo);
  const BingoPayouts& payouts = *vo->bingoPayouts;
  // The 400 paid for multiplier 2 is twice a double's 200, which agrees with the count of 2.
  EXPECT_EQ(payouts.at("Double").bingoCount, 2);
  EXPECT_EQ(payouts.at("Double").bingoWinning, 400);
  // Multiplier 9 is above the triple's 3, so the outcome is split: 3 for one triple and the other
  // 6 for two megas of 3 each. The payout of 900 divides the same way into 300 and 600.
  EXPECT_EQ(payouts.at("Triple").bingoCount, 1);
  EXPECT_EQ(payouts.at("Triple").bingoWinning, 300);
  EXPECT_EQ(payouts.at("Mega").bingoCount, 2);
  EXPECT_EQ(payouts.at("Mega").bingoWinning, 600);
  // Bonus bingos are measured against their own multiplier: 10 / 5 = 2.
  EXPECT_EQ(payouts.at("Bonus").bingoCount, 2);
  // Prize balls are counted from the payout: 250 at 50 each makes 5.
  EXPECT_EQ(payouts.at("Prize").bingoCount, 5);
  EXPECT_EQ(payouts.at("Single").bingoCount, 0);
  EXPECT_TRUE(vo->hasBingo);
  EXPECT_EQ(vo->totalPayout, 3550) << "the jackpot on top";
  // The balance is taken from the reply's state and not worked out from the payouts.
  EXPECT_EQ(vo->tokenBalance, 4321);
  EXPECT_EQ(host->tokenBalance, 1'001'000) << "the jackpot alone is credited to the app by the game";
  EXPECT_EQ(Get<GameModel>().VBSessionID, 0);
  EXPECT_TRUE(backend->sent->verifyBingo);

  EXPECT_EQ(Get<CardsModel>().numCards(), 0) << "the end dialog resets the round";
  // The first end has emptied the models, so the second needs a new deal. The recorded calls are
  // cleared as well, so that the finished event found below belongs to the failed round.
  Deal();
  backend->reply = nullptr;
  host->calls.clear();
  Get<GameEndCallSignal>().Dispatch(std::make_shared<GameOverDataVO>(false, false, 2, 1));
  EXPECT_TRUE(TakeError("Exception in spin result"));
  // A failed verification still has to report the round as finished and take the spinner away, or
  // the app would be left waiting.
  EXPECT_TRUE(host->Called("SendFinishedEvent"));
  EXPECT_FALSE(host->spinner);
}

// A meta game's parameters: its engine, its game and the option of the request.
struct MetaParams final : meta::IMiniGameSpinParams {
  std::string GetMiniGameEngine() const override { return engine; }
  std::string GetMiniGameType() const override { return type; }
  void SetMiniGameEngine(const std::string& name) override { engine = name; }
  void SetMiniGameType(const std::string& name) override { type = name; }
  void SetOption(meta::E_MetaGameOptions value) override { option = value; }
  void SetCurrentNodeComplete() override {}
  bool IsTlcFTUEActive() const override { return false; }
  void SetTlcFTUEActive(bool) override {}
  std::int32_t GetCurrentMetagameLevel() const override { return 1; }
  bool IsMetaGameComplete() const override { return false; }
  const std::map<std::int32_t, std::string>& GetLevelStatus() const override { return levels; }
  std::string engine, type;
  // Starts as something other than the click that the request is expected to carry.
  meta::E_MetaGameOptions option = meta::E_MetaGameOptions::Save;
  std::map<std::int32_t, std::string> levels;
};

struct MetaSession final : ILumoSessionState {
  meta::IMiniGameSpinParams* GetMiniGameSpinParams() override { return &params; }
  MetaParams params;
};

// The contents are empty on purpose: the test only looks at whether a result arrives at all.
struct MetaReply final : meta::IMetaSpinResultVO {
  std::optional<std::map<std::int32_t, std::int32_t>> GetCollectibles() const override {
    return std::nullopt;
  }
  std::int64_t GetTokenBalance() const override { return 0; }
  bool IsTLCCompleted() const override { return false; }
  std::int32_t GetCurrentLevel() const override { return 1; }
  Core::Value ToValue() const override { return Core::Value(); }
};

// A meta game's own show command: its request around its own parameters, and its reply read as the game's.
class ShowBoardGameCommand final : public ShowMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<ShowBoardGameCommand>& type) { type.Base<ShowMetaGameCommand>(); }
  void Execute() override {
    ShowMetaGameCommand::Execute();
    // The root starts with empty names, yet the request carries "board", so GetMiniGameData has to
    // fill them from the session before the request is written. The reply's callback captures only
    // the command, so this local may end with Execute.
    struct Root final : meta::IMiniGameRoot {
      meta::IMiniGameSpinParams* GetMiniGameSpinParams() override { return &params; }
      Core::Value ToValue() const override {
        return Core::Value::Map({{"engine", params.engine},
                                 {"type", params.type},
                                 {"option", static_cast<std::int32_t>(params.option)}});
      }
      MetaParams params;
    } root;
    GetMiniGameData(root, {this, [this](Core::Value reply) {
                             // A reply without a value is passed on as a null result together with
                             // the failure flag, so the two arguments always agree.
                             OnMiniGameCallback(!reply.HasValue() ? nullptr : std::make_shared<MetaReply>(),
                                                !reply.HasValue());
                           }});
  }
};

TEST_F(RoundOnItsOwn, AMetaGameOpensWithItsStateAndAFailedFetchLeavesBingoWhereItWas) {
  auto session = std::make_shared<MetaSession>();
  session->params.engine = "board";
  session->params.type = "zombies";
  backend->session = session;
  int spinResults = 0;
  Get<meta::OnMetaSpinResult>().AddListener(
      &scene, [&](std::shared_ptr<meta::IMetaSpinResultVO> result) { spinResults += result != nullptr; });
  std::vector<bool> interactions;
  Get<ToggleInteraction>().AddListener(&scene,
                                       [&](const InteractionVO& vo) { interactions.push_back(vo.value); });
  GameModel& game = Get<GameModel>();
  // The first pass succeeds and the second fails. A success leaves the METAGAME pause and the
  // META_GAME state behind, so both are reset at the top of each pass.
  for (const bool fails : {false, true}) {
    game.gameState = ENUM_GAME_STATE::WAGER_SCREEN;
    game.pauseFlags = BitField();
    interactions.clear();
    // The command is made and injected by hand because no signal is bound to it here. It has to
    // live until the reply is given, since the callback points back to it.
    const auto command = Core::Make<ShowBoardGameCommand>();
    round->Inject(Core::TypeOf<ShowBoardGameCommand>(), *command);
    command->Execute();
    EXPECT_TRUE(game.pauseFlags.IsSetBit(ENUM_PAUSE_TYPE::METAGAME));
    EXPECT_EQ(backend->miniGameRequest["engine"].ToText(), "board");
    EXPECT_EQ(backend->miniGameRequest["option"].ToText(), "0") << "the request is a click";
    backend->miniGameReply(fails ? Core::Value() : Core::Value::Map({{"board", 1}}));
    Step(2);
    EXPECT_EQ(game.gameState, fails ? ENUM_GAME_STATE::WAGER_SCREEN : ENUM_GAME_STATE::META_GAME);
    EXPECT_EQ(game.pauseFlags.IsSetBit(ENUM_PAUSE_TYPE::METAGAME), !fails);
    // Interaction is blocked once and given back once in both passes, so a failed fetch doesn't
    // leave the screen dead.
    EXPECT_EQ(interactions, (std::vector<bool>{false, true}));
  }
  // Only the successful pass brings a result that is not null.
  EXPECT_EQ(spinResults, 1);
}

}  // namespace
}  // namespace com::qorgames::videobingo
