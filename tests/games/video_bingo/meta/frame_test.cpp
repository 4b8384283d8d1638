// The meta frame's base commands and the theme board's replay, on a container of the round with a backend
// whose replies the test hands over.
#include <gtest/gtest.h>

#include "core/json.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/plot_fill/plot_fill.h"
#include "games/video_bingo/meta/puzzle/puzzle.h"
#include "games/video_bingo/meta/race/race.h"
#include "games/video_bingo/meta/theme_board/theme_board.h"
#include "games/video_bingo/round/fake_container_manager.h"
#include "games/video_bingo/round/round_fixture.h"

namespace com::qorgames::videobingo::meta {
namespace {

using Core::ParseJson;

// Keeps each request's callback for the test to answer.
class ScriptedBackend final : public Testing::SilentNetworkService {
 public:
  // Nothing is answered here: the request stays open until a test calls the stored callback, so a
  // test can look at the state between request and reply.
  void GetInitialState(RecordCallback callback) override { initialStates.push_back(std::move(callback)); }
  using IVBNetworkService::GetInitialState;
  // Commands leave their session state here for a test to read as `session`; a test can also place
  // one itself when the command needs a state to start from.
  std::shared_ptr<ILumoSessionState> GetSessionState() const override { return session; }
  void SetSessionState(std::shared_ptr<ILumoSessionState> state) override { session = std::move(state); }
  // The body and its callback are pushed together, so `posts[i]` is the answer to `posted[i]`.
  void PostMiniGameData(const Core::Value& root, RecordCallback callback) override {
    posted.push_back(root);
    posts.push_back(std::move(callback));
  }

  std::vector<RecordCallback> initialStates;
  std::vector<Core::Value> posted;
  std::vector<RecordCallback> posts;
  std::shared_ptr<ILumoSessionState> session;
};

// The round's container with a fake host and the scripted backend. A test binds the command it is
// about, dispatches that command's signal, answers the stored callback, and then reads the models,
// the host and the counters.
class MetaFrame : public ::Testing::SceneTest {
 protected:
  MetaFrame() {
    CoroutineManager::Init(scene.CreateNode("Routines"));
    // The host and the backend are bound under their interfaces, so commands that ask for the
    // interface get these fakes.
    round->BindInstance<IContainerManager>(*host);
    round->BindInstance<IVBNetworkService>(*backend);
    Testing::BindRoundCommands(*round);
    injection::BindSignalToCommand<NodeStatus, UpdateProgressionDataCommand>(*round);
    injection::BindSignalToCommand<CheckMilestoneCompleteSignal, CheckMileStoneCompleteCommand>(*round);
    // Bound by itself, with no command behind it: the milestone test listens to it to see which
    // popup was asked for.
    round->Bind<ShowCompletionPopup>();
    round->Start();
    Get<HideLoadingScreenSignal>().AddListener(&scene, [this] { ++hidden; });
  }
  ~MetaFrame() override { CoroutineManager::Cleanup(); }

  // Resolves from the round. What a command on `board` changes is still visible through it,
  // because the models it changes live in the round.
  template <class T>
  T& Get() {
    return round->Resolve<T>();
  }
  // An empty text becomes an empty value, which stands for a reply that brought nothing. `at`
  // throws if the command made no such request, and the steps afterwards let the waiting routine
  // take the reply.
  void Answer(std::size_t request, const std::string& json) {
    backend->initialStates.at(request)(json.empty() ? Core::Value() : ParseJson(json));
    Step(2);
  }

  // The round holds references to the host and the backend, so both are declared before it:
  // members are destroyed in reverse order, and the round goes first.
  Core::Own<Testing::FakeContainerManager> host = Core::Make<Testing::FakeContainerManager>();
  Core::Own<ScriptedBackend> backend = Core::Make<ScriptedBackend>();
  Core::Own<Core::Container> round = Core::Make<Core::Container>();
  int hidden = 0;
};

// As on the board, whose context binds the session state to its command.
class MetaSession : public MetaFrame {
 protected:
  // Picks which command `C` answers the session signal. The binding is made before `Start`, so
  // call this once in a test and keep the returned signal for further dispatches.
  template <class C>
  UpdateMetaGameSessionState& Bound() {
    injection::BindSignalToCommand<UpdateMetaGameSessionState, C>(*board);
    board->Start();
    return board->Resolve<UpdateMetaGameSessionState>();
  }

  // A child of the round, so the command finds the round's models and services through its parent.
  // As a member of the derived class it is destroyed before the round.
  Core::Own<Core::Container> board = Core::Make<Core::Container>(round.Get());
};

// The values are chosen to be told apart: `engineName` differs from `type`, and node "10" is
// written before "9", which is also their order as text.
constexpr char kState[] = R"({"winsThisSession":0,"gamePlayCounter":3,"tokenBalance":5000,
  "collectibles":{"1":4},"collectiblesRequired":5,"gameVersion":"7","isFreeRoundActive":false,
  "miniGameState":{"type":"MetaBingo","engineName":"MetaBingoTheme1","isTlcFTUE":true,
                   "metaGameCompletionTriggered":false,"status":{"10":"LOCKED","9":"completed"}}})";

// Whatever the reply, the loading screen goes; only a state that could be read starts the session.
TEST_F(MetaSession, TheSessionStateAlwaysLetsTheLoadingScreenGo) {
  UpdateMetaGameSessionState& update = Bound<UpdateMetaGameSessionStateCommand>();
  // Id 1 is the key under which `kState` holds four collectibles, which the check further down
  // reads back as 4.
  Get<CollectionsModel>().UpdateData({{.name = "star", .id = 1}});
  // Two ways to fail: no reply at all, and readable JSON without a `miniGameState`. They bring the
  // two different errors taken below.
  for (const std::string& reply : {std::string(), std::string(R"({"gamePlayCounter":2})")}) {
    update.Dispatch();
    // The last stored request is the one this dispatch has just made: 0 in the first pass, 1 in
    // the second.
    Answer(backend->initialStates.size() - 1, reply);
    EXPECT_FALSE(Get<PlayerModel>().IsSessionInited) << reply;
  }
  EXPECT_EQ(hidden, 2);
  EXPECT_TRUE(TakeError("[UpdateMetaGameSessionStateCommand]: error <- The reply brought no session state."));
  EXPECT_TRUE(TakeError("[UpdateMetaGameSessionStateCommand]: error <- The session state has no meta-game"));

  update.Dispatch();
  // The two failed attempts used requests 0 and 1, so this one is 2. It also shows that a failure
  // does not block a later attempt.
  Answer(2, kState);
  EXPECT_EQ(hidden, 3);
  EXPECT_TRUE(Get<PlayerModel>().IsSessionInited);
  EXPECT_TRUE(Get<PlayerModel>().IsTLCFtueActive);
  EXPECT_FALSE(Get<PlayerModel>().IsFirstTimeUser);
  // The model takes the `engineName`, not the broader `type`, which is "MetaBingo" in the same
  // state.
  EXPECT_EQ(Get<GameModel>().metagameType, "MetaBingoTheme1");
  EXPECT_EQ(Get<GameModel>().gameVersion, "7");
  EXPECT_EQ(Get<CollectionsModel>().GetCollectiblesCountForId(1), 4);
  ASSERT_NE(backend->session, nullptr);
  const auto& statuses = backend->session->GetMiniGameSpinParams()->GetLevelStatus();
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses.begin()->first, 9) << "node ids sort as numbers";
}

// The theme board's own command asks again for its typed state once the shared routine is over; the loading
// screen waits for that reply, and its state is the one kept.
TEST_F(MetaSession, ATypedStateIsAskedForAfterTheSharedOneAndKept) {
  Bound<metaBingo::UpdateMetaBingoSessionStateCommand>().Dispatch();
  Answer(0, kState);
  // The first reply has arrived and was good, yet the screen is still up, because the second
  // request is now open.
  EXPECT_EQ(hidden, 0);
  ASSERT_EQ(backend->initialStates.size(), 2u);
  Answer(1, kState);
  EXPECT_EQ(hidden, 1);
  // The cast succeeds only for the typed state, so a shared state left in place by the first reply
  // would fail here.
  EXPECT_NE(std::dynamic_pointer_cast<VBLumoSessionState>(backend->session), nullptr);
}

// The current node is the one in progress, and the meta game's level follows it. Status texts are
// matched without regard to case, as the mixed spellings in the maps show.
TEST_F(MetaFrame, NodeStatusesGiveTheCurrentNodeAndCompleteTheGameOnce) {
  int completed = 0;
  Get<OnTLCCompleteSignal>().AddListener(&scene, [&] { ++completed; });
  auto& nodes = Get<INodeProgressionModel>();
  Get<NodeStatus>().Dispatch({{1, "COMPLETED"}, {2, "InProgress"}, {3, "LOCKED"}}, true);
  EXPECT_EQ(nodes.CurrentNode(), 2);
  EXPECT_EQ(nodes.CurrentNodeStatus(), ENUM_NODE_PROGRESSION_STATUS::INPROGRESS);
  EXPECT_EQ(Get<IMetaGameModel>().CurrentLevel(), 2);
  // The same finished map is sent twice, but the completion signal must come once.
  for (int i = 0; i < 2; ++i) Get<NodeStatus>().Dispatch({{1, "COMPLETED"}, {2, "completed"}}, true);
  EXPECT_EQ(completed, 1);
  // With no node left to play, the current node is 0, which is none of the ids in the map.
  EXPECT_EQ(nodes.CurrentNode(), 0);
  EXPECT_TRUE(Get<IMetaGameModel>().isMetaGameComplete());
}

TEST_F(MetaFrame, MilestonePopupsAndTheirChecks) {
  auto& model = Get<IMetaGameModel>();
  // The index shown is a place in this list: level 5 is index 0 and level 10 is index 1.
  model.MileStoneData() = {{.levelCompleteID = 5}, {.levelCompleteID = 10}, {.levelCompleteID = 15}};
  // A reference to the model's own list, so the assignment below changes what the command reads.
  std::vector<MileStonePopupInfo>& popups = model.MileStones();
  popups.clear();
  popups = {{5, false}, {6, true}, {11, true}, {15, false}};
  std::vector<std::int32_t> shown;
  Get<ShowCompletionPopup>().AddListener(&scene, [&](std::int32_t index) { shown.push_back(index); });
  // The signal carries just the intro flag, so the level has to be in the model before the
  // dispatch.
  const auto check = [&](std::int32_t level, bool intro) {
    model.SetCurrentLevel(level);
    Get<CheckMilestoneCompleteSignal>().Dispatch(intro);
  };
  check(5, false);
  check(5, true);
  check(6, true);
  check(15, true);
  check(15, false);
  check(7, false);
  // Three of the six checks match a popup in both level and flag: 5 without intro gives 0, 6 with
  // intro gives 1 (the stretch that ends at 10), and 15 without intro gives -1 in place of its
  // index 2. The others show nothing.
  EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 1, -1}));
}

TEST(MetaRecords, OptionsAndStatusTexts) {
  VBMiniGameSpinParams params;
  params.SetOption(E_MetaGameOptions::Save);
  // A value with no text of its own leaves the earlier option in place, so the text is still
  // "save".
  params.SetOption(static_cast<E_MetaGameOptions>(7));
  EXPECT_EQ(params.metaGameOption, "save");
  EXPECT_EQ(ParseNodeStatus("Completed"), ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
  EXPECT_EQ(ParseNodeStatus("unlocked"), ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
  MetagameSessionState state;
  // A state that was never filled gives a null pointer, so callers have to check before they use
  // the parameters.
  EXPECT_EQ(state.GetMiniGameSpinParams<VBMiniGameSpinParams>(), nullptr);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta

namespace com::qorgames::videobingo::meta::metaBingo {
namespace {

// Runs the replay command without a view. Listeners write what it sends into one list, so the
// order across different signals can be checked, and the test itself reports a finished daub as
// the view would.
class ThemeBoardReplay : public ::Testing::SceneTest {
 protected:
  ThemeBoardReplay() {
    board.Bind<MetaBingoTheme1Model>();
    board.Bind<ProcessMetaSpinResult>();
    board.Bind<PlayMetaBingoAutoDaub>();
    board.Bind<PlayMetaBingoAnimation>();
    board.Bind<UpdateMetaDaubCount>();
    board.Bind<ShowAnticipationHighlightSignal>();
    injection::BindSignalToCommand<OnUpdateDaubbedData, OnUpdateDaubbedDataCommand>(board);
    // The same command answers both the start of an entry and the end of a daub, so its progress
    // has to be kept outside the command's arguments: neither signal carries any.
    injection::BindSignalToCommand<OnPlayAutoDaubCellComplete, OnUpdateDaubbedDataCommand>(board);
    board.Start();
    Get<PlayMetaBingoAutoDaub>().AddListener(&scene, [this](VBMetaBingoDaub daub) {
      events.push_back("daub " + std::to_string(daub.GetCellId()));
    });
    Get<UpdateMetaDaubCount>().AddListener(
        &scene, [this](std::int32_t n) { events.push_back("count " + std::to_string(n)); });
    Get<ShowAnticipationHighlightSignal>().AddListener(
        &scene, [this](std::int32_t cell) { events.push_back("near " + std::to_string(cell)); });
    // The flag is written out as a different word, so a wrong reset would show up in the event
    // list.
    Get<ProcessMetaSpinResult>().AddListener(
        &scene, [this](bool reset) { events.push_back(reset ? "next card" : "next"); });
    Get<PlayMetaBingoAnimation>().AddListener(&scene, [this](std::vector<std::int32_t> ids) {
      events.push_back("bingo " + std::to_string(ids.at(0)));
    });
  }

  template <class T>
  T& Get() {
    return board.Resolve<T>();
  }

  Core::Container board;
  std::vector<std::string> events;
};

// Two daubs of one entry, the count in the centre falling by one each, the entry's near cells shown as its
// last daub starts, then the next entry; an entry of no daubs that is a bingo goes straight to its pattern.
TEST_F(ThemeBoardReplay, EachDaubInTurnThenTheNextEntry) {
  auto reply = std::make_shared<VBMetaBingoSpinResultVO>();
  reply->collectibleCount = 2;
  VBMetaBingoDaubData& entry = reply->metaDaubData.emplace_back();
  // Cells are numbered down the columns, five to a column: row 3 of column 1 is 1 * 5 + 3 = 8, and
  // the near cell in row 4 of column 0 is 4.
  entry.daubList = {{.rowIndex = 3, .columnIndex = 1}, {.rowIndex = 0, .columnIndex = 0}};
  entry.anticipationCells = {{.rowIndex = 4, .columnIndex = 0}};
  VBMetaBingoDaubData& bingo = reply->metaDaubData.emplace_back();
  bingo.isPatternMatch = true;
  bingo.matchedPatternIds = {6};
  // The result has to be in the model before the first dispatch, since the command reads it from
  // there.
  Get<MetaBingoTheme1Model>().resultVo = reply;

  // The four dispatches give, in turn, "count 1" and "daub 8"; "count 0", "daub 0" and "near 4";
  // "next"; and "bingo 6". The count starts from the reply's 2.
  Get<OnUpdateDaubbedData>().Dispatch();
  Get<OnPlayAutoDaubCellComplete>().Dispatch();
  Get<OnPlayAutoDaubCellComplete>().Dispatch();
  Get<OnUpdateDaubbedData>().Dispatch();
  EXPECT_EQ(events, (std::vector<std::string>{"count 1", "daub 8", "count 0", "daub 0", "near 4", "next",
                                              "bingo 6"}));
  EXPECT_EQ(Get<MetaBingoTheme1Model>().availableCount(), 1);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::metaBingo

namespace com::qorgames::videobingo::meta {
namespace {

// A reply cut down to a balance, which is the one value these tests follow from the backend to the
// host. `Describe` names the field for the reader, and the other getters give fixed answers.
struct SavedResult : IMetaSpinResultVO {
  static void Describe(Core::TypeTable<SavedResult>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Field("balance", &SavedResult::balance);
  }
  std::optional<std::map<std::int32_t, std::int32_t>> GetCollectibles() const override {
    return std::nullopt;
  }
  std::int64_t GetTokenBalance() const override { return balance; }
  bool IsTLCCompleted() const override { return false; }
  std::int32_t GetCurrentLevel() const override { return 0; }
  Core::Value ToValue() const override { return Core::Value::Map({{"balance", balance}}); }

  std::int64_t balance = 0;
};

// The base class does the shared work of a save; a concrete command supplies the body to post and
// the reader that turns the reply into its own result type.
class SaveCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveCommand>& type) { type.Base<MetaGameSaveProgressCommand>(); }
  void Execute() override {
    MetaGameSaveProgressCommand::Execute();
    SendSaveData(std::make_shared<metaBingo::MetaBingoMiniGameRoot>(nullptr), ReaderOf<SavedResult>());
  }
};

// Leaving posts only while the game is not complete, unless the player is new to meta games; a save's balance
// below the host's never lowers it; every way ends back at bingo.
TEST_F(MetaFrame, LeavingSavesAsAskedAndNeverLowersTheBalance) {
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveCommand>(*round);
  round->BindInstance(scene.CreateNode("Meta").Add<MetaGameInitialiser>());
  int back = 0;
  Get<OnBackToBingo>().AddListener(&scene, [&] { ++back; });
  host->tokenBalance = 1000;
  struct Case {
    std::int64_t saved;
    std::int64_t after;
  };
  // The first case leaves the host at 1000, so the second also starts from 1000 and shows that a
  // higher balance is taken over.
  for (const Case c : {Case{900, 1000}, Case{1100, 1100}}) {
    Get<SaveMetaGameDataSignal>().Dispatch(true);
    // `back` counts the exits finished so far, so the first pass expects one post and the second
    // two. The post is already there without a step.
    ASSERT_EQ(backend->posts.size(), back + 1u) << "the initialiser asks for the save";
    backend->posts.back()(Core::Value::Map({{"balance", c.saved}}));
    Step(2);
    EXPECT_EQ(host->tokenBalance, c.after);
  }
  EXPECT_EQ(back, 2);
  Get<IMetaGameModel>().SetMetaGameComplete(true);
  // No reply and no step follow: with nothing to post, the way back to bingo is taken within the
  // dispatch.
  Get<SaveMetaGameDataSignal>().Dispatch(true);
  EXPECT_EQ(backend->posts.size(), 2u) << "a complete game is not saved";
  EXPECT_EQ(back, 3);
}

// The farm saves only on the way back to bingo: a save signal without it posts nothing and leaves no
// indicator spinning over the farm.
TEST_F(MetaFrame, TheFarmSavesOnlyOnTheWayBack) {
  injection::BindSignalToCommand<SaveMetaGameDataSignal, plotFill::SaveMetaPlotFillDataCommand>(*round);
  round->BindInstance(scene.CreateNode("Meta").Add<MetaGameInitialiser>());
  int back = 0;
  Get<OnBackToBingo>().AddListener(&scene, [&] { ++back; });
  Get<SaveMetaGameDataSignal>().Dispatch(false);
  // Gives a routine the time to post or to go back, so that the empty results below mean
  // something.
  Step(2);
  EXPECT_TRUE(backend->posted.empty());
  EXPECT_FALSE(host->spinner);
  EXPECT_EQ(back, 0);
  Get<SaveMetaGameDataSignal>().Dispatch(true);
  ASSERT_EQ(backend->posted.size(), 1u);
  EXPECT_TRUE(host->spinner);
  EXPECT_EQ(backend->posted[0]["state"]["miniGameState"]["metaGameOption"], Core::Value("click"));
  // An empty reply still stops the indicator and leads back to bingo, so a failed save does not
  // hold the player in the farm.
  backend->posts[0](Core::Value());
  Step(2);
  EXPECT_FALSE(host->spinner);
  EXPECT_EQ(back, 1);
}

// The way out of the race and of the picture collection carries the state that the game holds, as the
// zombie lanes' does: the host's balance, the game's version, and the race's backed runner without save data.
TEST_F(MetaFrame, LeavingTheRaceSendsTheStateTheGameHolds) {
  round->BindInstance(scene.CreateNode("Meta").Add<MetaGameInitialiser>());
  round->Bind<race::MetaRaceModel>();
  injection::BindSignalToCommand<SaveMetaGameDataSignal, race::SaveMetaRaceDataCommand>(*round);
  // Unlike the 5000 in `kState`, so the check below tells the host's balance from the one in the
  // stored session.
  host->tokenBalance = 1'000'100;
  // Puts the session in place by hand, as no session command runs in this test; the version and
  // the collectibles in the post come from it.
  backend->session = IVBNetworkService::ConvertOrNull<MetagameSessionState>(ParseJson(kState));
  Get<race::MetaRaceModel>().selectedCharId = 2;
  Get<SaveMetaGameDataSignal>().Dispatch(true);
  ASSERT_EQ(backend->posted.size(), 1u);
  const Core::Value& raced = backend->posted[0]["state"];
  EXPECT_EQ(raced["tokenBalance"].ToInt64(), 1'000'100);
  EXPECT_EQ(raced["gameVersion"].TryText(), "7");
  EXPECT_EQ(raced["collectibles"]["1"].ToInt64(), 4);
  // The model holds the runner as the number 2, but the post carries it as text.
  EXPECT_EQ(raced["miniGameState"]["selectedCharId"].TryText(), "2");
  EXPECT_EQ(raced["miniGameState"]["isComplete"], Core::Value(false));
  EXPECT_FALSE(raced["miniGameState"].Contains("clientData")) << "the backend takes it for no move";
}

TEST_F(MetaFrame, LeavingTheCollectionSendsTheStateTheGameHolds) {
  round->BindInstance(scene.CreateNode("Meta").Add<MetaGameInitialiser>());
  round->Bind<collection1::MetagameCollection1Model>();
  injection::BindSignalToCommand<SaveMetaGameDataSignal, collection1::SaveMetagameDataCommand>(*round);
  host->tokenBalance = 1'000'100;
  backend->session = IVBNetworkService::ConvertOrNull<MetagameSessionState>(ParseJson(kState));
  Get<SaveMetaGameDataSignal>().Dispatch(true);
  ASSERT_EQ(backend->posted.size(), 1u);
  const Core::Value& collected = backend->posted[0]["state"];
  EXPECT_EQ(collected["tokenBalance"].ToInt64(), 1'000'100);
  EXPECT_EQ(collected["gameVersion"].TryText(), "7");
  // With no tiles placed the list is sent empty, not left out.
  EXPECT_EQ(collected["miniGameState"]["tilePositions"], Core::Value::Array());
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta

namespace com::qorgames::videobingo::meta {
namespace {

// The node's counterpart to `SaveCommand`: the base runs first, then the body and the reader are
// handed over. Here the body is built on a fresh session state.
class NodeCommand final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<NodeCommand>& type) { type.Base<OnMetaProgressNodeComplete>(); }
  void Execute() override {
    OnMetaProgressNodeComplete::Execute();
    ProcessNodeComplete(
        std::make_shared<metaBingo::MetaBingoMiniGameRoot>(std::make_shared<VBLumoSessionState>()),
        ReaderOf<SavedResult>());
  }
};

// A node's move is posted as a save; its reply sets the balance and is replayed, and a failed one goes back
// to bingo; either way the screen takes input again.
TEST_F(MetaFrame, ANodeCompletionPostsASaveAndReplaysItsReply) {
  round->Bind<EnableUIInteraction>();
  injection::BindSignalToCommand<MetaNodeCompletionSignal, NodeCommand>(*round);
  // All three listeners write to one list, because the test is about order: input goes off before
  // the post and comes back after the replay or the return to bingo.
  std::vector<std::string> events;
  Get<EnableUIInteraction>().AddListener(&scene,
                                         [&](bool on) { events.push_back(on ? "input" : "no input"); });
  Get<OnMetaSpinResult>().AddListener(&scene, [&](std::shared_ptr<IMetaSpinResultVO> result) {
    events.push_back("replay " + std::to_string(result->GetTokenBalance()));
  });
  Get<OnBackToBingo>().AddListener(&scene, [&] { events.push_back("bingo"); });

  Get<MetaNodeCompletionSignal>().Dispatch();
  Step(2);
  ASSERT_EQ(backend->posts.size(), 1u);
  EXPECT_EQ(backend->posted[0]["state"]["miniGameState"]["metaGameOption"], Core::Value("save"));
  backend->posts[0](Core::Value::Map({{"balance", 4321}}));
  Step(2);
  EXPECT_EQ(host->tokenBalance, 4321);

  Get<MetaNodeCompletionSignal>().Dispatch();
  Step(2);
  ASSERT_EQ(backend->posts.size(), 2u);
  // The empty value is the failed reply: it is reported as an error, and "bingo" takes the place
  // of "replay" in the list.
  backend->posts[1](Core::Value());
  Step(2);
  EXPECT_TRUE(TakeError("[OnMetaProgressNodeComplete]: Response : HasException"));
  EXPECT_EQ(events,
            (std::vector<std::string>{"no input", "replay 4321", "input", "no input", "bingo", "input"}));
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta
