// The race's records as a reply brings them, the model's queries over them, and the requests of a pick, a
// finished level and a save.
#include <gtest/gtest.h>

#include "core/json.h"
#include "games/video_bingo/meta/race/race.h"
#include "games/video_bingo/meta/race/views.h"
#include "support/engine/scene_test.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo::meta::race {
namespace {

// Follows a race from the reply to what the player sees. Reply wraps a race state in a full spin
// result, TakeResult writes that into the model, and the queries are checked against it. The
// conductor depends on the same order: the tracks have to be in the model before OnStartRun
// announces the runners, and their reports are then counted until the run ends. BuildRoot goes the
// other way, from a pick or a finished level to a request, and the bet meter is driven directly
// with a place and an amount.
std::shared_ptr<MetaRaceSpinResultVO> Reply(const std::string& params) {
  const Core::Value reply = Core::ParseJson(R"({"totalPayout": 2000, "metaGameCompletionTriggered": false,
    "metaGameWins": {"tokensEarned": 2000, "status": {"1": "COMPLETED", "2": "INPROGRESS"}},
    "newGameState": {"tokenBalance": 5000, "collectibles": {"1": 0}, "miniGameState": )" +
                                            params + "}}");
  return IVBNetworkService::ConvertOrNull<MetaRaceSpinResultVO>(reply);
}

// One state that serves several tests: racer 3 is backed and wins, racer 1 stands still, place 2
// has a prize but no winner, the award names differ in case, and LEVEL_BONUS names no known kind.
// The backed racer is given as text, while the winner and the tracks use numbers.
const char kRun[] = R"({"type": "Race", "status": {"1": "COMPLETED", "2": "INPROGRESS"},
  "currentLevel": {"id": 2, "trackCol": 8, "trackRow": 4, "levelAward": 7500,
    "winReward": {"1": {"winPosition": 1, "winAmount": 4000}, "2": {"winPosition": 2, "winAmount": 2000}}},
  "selectedCharId": "3",
  "winnerInfo": {"1": {"charId": 3}},
  "trackInfo": {"1": {"charId": 1, "fromposition": 4, "toposition": 4},
                "2": {"charId": 2, "fromposition": 4, "toposition": 5},
                "3": {"charId": 3, "fromposition": 5, "toposition": 8},
                "4": {"charId": 4, "fromposition": 0, "toposition": 3}},
  "awards": {"position": 4000, "Token": 750, "LEVEL_BONUS": 99},
  "coinInfo": {"previousPosition": {"row": 2, "col": 5}, "nextposition": {"row": 4, "col": 7}},
  "charCollectibles": {"1": 0, "2": 1, "3": 3, "4": 3}})";

class RaceModelTest : public ::Testing::RuntimeTest {
 protected:
  RaceModelTest() { model.Inject(shared); }
  // Declared before the model that is given it by Inject, so it is destroyed after that model.
  MetagameModel shared;
  MetaRaceModel model;
};

TEST_F(RaceModelTest, AReplyFillsTheModelAndAnAwardOfNoKindIsLeftOut) {
  const std::shared_ptr<MetaRaceSpinResultVO> reply = Reply(kRun);
  ASSERT_NE(reply, nullptr);
  MetaRaceSpinResultCommand::TakeResult(model, reply);
  EXPECT_EQ(model.CurrentLevel(), 2);
  EXPECT_EQ(model.selectedCharId, 3);
  EXPECT_EQ(model.GetLevelStatusById(2), "INPROGRESS");
  // Names are read ignoring case; one that names no kind does not stop the rest of the reply.
  EXPECT_TRUE(model.HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE::POSITION));
  EXPECT_EQ(model.GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE::TOKEN), 750);
  EXPECT_FALSE(model.HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE::LEVEL_COMPLETE));
  // Three awards came in and two were kept: POSITION and TOKEN. The unknown one is reported and
  // skipped.
  EXPECT_EQ(model.AwardPayouts->size(), 2u);
  // The reply's previousPosition and nextposition become prevPosition and nextPosition in the
  // model.
  EXPECT_EQ(model.coinInfo.prevPosition->row, 2);
  EXPECT_EQ(model.coinInfo.nextPosition->col, 7);
  EXPECT_TRUE(TakeError("no award kind LEVEL_BONUS"));
}

TEST_F(RaceModelTest, QueriesOverPlacesRunsAndPrizes) {
  MetaRaceSpinResultCommand::TakeResult(model, Reply(kRun));
  // winnerInfo is keyed by place, so racer 3 is found under place 1. Racer 2 has moved but has won
  // no place, which gives -1.
  EXPECT_EQ(model.GetWinPositionForCharId(3), 1);
  EXPECT_EQ(model.GetWinPositionForCharId(2), -1);
  EXPECT_EQ(model.GetPlayerAtWinPosition(1), 3);
  // A racer runs when its two positions differ: 2 goes from 4 to 5, 3 from 5 to 8 and 4 from 0 to
  // 3.
  EXPECT_EQ(model.GetRaceCharIds(), (std::vector<std::int32_t>{2, 3, 4})) << "racer 1 stays on cell 4";
  // The query returns a reference to the model's own list, not a copy, so a caller that keeps it
  // sees later changes to the model.
  EXPECT_EQ(&model.GetRaceCharIds(), &model.inRaceCharIds);
  EXPECT_EQ(model.GetWinAmountForPosition(2), 2000);
  EXPECT_EQ(model.GetWinAmountForPosition(-1), -1);
  EXPECT_EQ(model.GetCollectiblesForId(3), 3);
  // A racer without an entry also yields -1, but unlike the place and prize lookups above this one
  // is expected to report an error.
  EXPECT_EQ(model.GetCollectiblesForId(9), -1);
  EXPECT_TRUE(TakeError("collectibles doesn't contain a key:9"));
  EXPECT_TRUE(model.HasCollectible());
  EXPECT_FALSE(model.IsLevelComplete());
  EXPECT_EQ(model.GetTrackDataForCharId(4)->toPositionIndex, 3);
  // Takes the report that the LEVEL_BONUS award in kRun causes; it is not what this test is about.
  TakeError("no award kind");
}

TEST_F(RaceModelTest, ABackedRacerThatIsNoNumberMatchesNone) {
  std::string params = kRun;
  // The first "3" in quotes is the value of selectedCharId; the track and collectible keys of the
  // same text come later and stay untouched. The length 3 covers the digit and both quotes.
  params.replace(params.find("\"3\""), 3, "\"abc\"");
  const std::shared_ptr<MetaRaceSpinResultVO> reply = Reply(params);
  ASSERT_NE(reply, nullptr);
  MetaRaceSpinResultCommand::TakeResult(model, reply);
  // Text that is no number becomes 0, and since the racers are numbered 1 to 4, no lookup can
  // match it.
  EXPECT_EQ(model.selectedCharId, 0);
  EXPECT_EQ(model.GetWinPositionForCharId(model.selectedCharId), -1);
  TakeError("no award kind");
}

TEST_F(RaceModelTest, AReplyWithoutAwardsHasNone) {
  std::string params = kRun;
  // Cuts from the awards key up to the coinInfo key, the comma between them included, so the rest
  // is still valid JSON.
  const std::size_t from = params.find("\"awards\"");
  params.erase(from, params.find("\"coinInfo\"") - from);
  MetaRaceSpinResultCommand::TakeResult(model, Reply(params));
  // Missing awards leave the optional without a value, which differs from an empty list; the
  // queries must cope with that and answer false.
  EXPECT_FALSE(model.AwardPayouts.has_value());
  for (auto kind : {E_META_TOKEN_AWARD_TYPE::TOKEN, E_META_TOKEN_AWARD_TYPE::EXTRA_ITEM,
                    E_META_TOKEN_AWARD_TYPE::POSITION, E_META_TOKEN_AWARD_TYPE::LEVEL_COMPLETE})
    EXPECT_FALSE(model.HasTokenAwardOfType(kind));
}

TEST(RaceRequests, APickAFinishedLevelAndASave) {
  // The arguments are whether the level is finished, the racer and the node. The racer goes out as
  // the text "3", the node as the number 2, and both completion flags follow the first argument.
  const Core::Value pick = OnMetaRaceNodeCompletionCommand::BuildRoot(false, 3, 2)->ToValue();
  const Core::Value& params = pick["state"]["miniGameState"];
  EXPECT_EQ(params["selectedCharId"].TryText(), "3");
  EXPECT_EQ(params["isComplete"], Core::Value(false));
  EXPECT_EQ(params["clientData"]["completedNodeId"].ToInt64(), 2);
  EXPECT_EQ(params["clientData"]["isNodeComplete"], Core::Value(false));
  EXPECT_EQ(pick["engineConfig"].TryText(), "useSUMM");
  EXPECT_EQ(pick["tokensBet"].ToInt64(), 100);

  const Core::Value done = OnMetaRaceNodeCompletionCommand::BuildRoot(true, 3, 2)->ToValue();
  EXPECT_EQ(done["state"]["miniGameState"]["isComplete"], Core::Value(true));
  EXPECT_EQ(done["state"]["miniGameState"]["clientData"]["isNodeComplete"], Core::Value(true));

  // A new root keeps the constructed save data, as a save of a complete meta game sends it.
  const Core::Value fresh = MetaRaceMiniGameRoot().ToValue();
  // A root that no pick has filled carries -1 as its completed node.
  EXPECT_EQ(fresh["state"]["miniGameState"]["clientData"]["completedNodeId"].ToInt64(), -1);
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::race

namespace com::qorgames::videobingo::meta::race {
namespace {

// The conductor of the replay on plain nodes: who runs and leads, and what ends a run.
class RaceConductor : public ::Testing::SceneTest {
 protected:
  // Wires the mediator to bare nodes and then listens to the two signals the tests judge it by:
  // the start of a runner and the setting of the balance.
  RaceConductor() {
    model.Inject(shared);
    auto& root = scene.CreateNode("Race");
    back = &root.CreateChild("Back").Add<Engine::Button>();
    hint = &root.CreateChild("Hint");
    auto& refs = root.Add<MetaGameObjectRefs>();
    refs.backToBingoBtn = back;
    auto& objRefs = root.Add<MetaRaceObjRefs>();
    objRefs.hint = hint;
    auto& assets = root.Add<MetaRaceAssetReferences>();
    auto& view = root.CreateChild("Game").Add<RaceGameView>();
    mediator.Init(view, model, assets, objRefs, refs, player, process, load, selection, betMeter,
                  updateBetMeter, counters, drinks, movement, complete, map, coin, closed, completion, tlc,
                  dialog, balance, nullptr);
    movement.AddListener(heard.Get(),
                         [this](std::int32_t id, bool leads) { heard->starts.emplace_back(id, leads); });
    balance.AddListener(heard.Get(),
                        [this](std::int64_t tokens, bool) { heard->balances.push_back(tokens); });
  }
  // Loads a race into the model with the given tracks. By default the payout is 0 and the awards
  // key is left out altogether, not sent empty. The token balance is fixed at 7300, so a balance
  // heard later can be told from the payout.
  void Runs(const std::string& tracks, std::int32_t payout = 0, const std::string& awards = "") {
    const std::string params =
        R"({"currentLevel": {"id": 1, "trackCol": 6, "trackRow": 4}, "selectedCharId": "2",
      "trackInfo": )" +
        tracks + (awards.empty() ? "" : ", \"awards\": " + awards) + "}";
    auto reply = IVBNetworkService::ConvertOrNull<MetaRaceSpinResultVO>(
        Core::ParseJson(R"({"totalPayout": )" + std::to_string(payout) +
                        R"(, "metaGameWins": {"status": {"1": "INPROGRESS"}},
          "newGameState": {"tokenBalance": 7300, "miniGameState": )" +
                        params + "}}"));
    // A fatal assertion returns from this helper alone, and the calling test would go on after it.
    ASSERT_NE(reply, nullptr);
    MetaRaceSpinResultCommand::TakeResult(model, reply);
  }
  // Owns the two listeners and stores what they hear, in the order of arrival.
  struct Heard : Core::Object {
    std::vector<std::pair<std::int32_t, bool>> starts;
    std::vector<std::int64_t> balances;
  };

  MetagameModel shared;
  MetaRaceModel model;
  PlayerModel player;
  ProcessResultSignal process;
  OnLoadNewLevelSignal load;
  ShowCharacterSelectionSignal selection;
  ShowBetMeterSignal betMeter;
  OnUpdateBetMeterSignal updateBetMeter;
  UpdateCollectiblesCountersSignal counters;
  StartCharDrinkAnimSignal drinks;
  StartNPCMovementSignal movement;
  NPCMovementCompleteSignal complete;
  MapMovementSignal map;
  RaceCoinSpawnSignal coin;
  RaceRewardPanelClosedSignal closed;
  RaceLevelCompletionSignal completion;
  OnTLCCompleteSignal tlc;
  ShowDialogSignal dialog;
  SetTokenBalanceSignal balance;
  // Comes after the models and signals passed to its Init, so it is destroyed before them.
  RaceGameMediator mediator;
  Engine::Button* back = nullptr;
  Engine::Node* hint = nullptr;
  Core::Own<Heard> heard = Core::Make<Heard>();
};

// Racers 2 and 3 both run three cells, from 1 to 4 and from 0 to 3; racer 1 runs one and racer 4
// none.
constexpr char kEqualRuns[] = R"({"1": {"charId": 1, "fromposition": 0, "toposition": 1},
  "2": {"charId": 2, "fromposition": 1, "toposition": 4}, "3": {"charId": 3, "fromposition": 0, "toposition": 3},
  "4": {"charId": 4, "fromposition": 2, "toposition": 2}})";

TEST_F(RaceConductor, TheLowestIdOfTheLongestRunsLeadsAndTheLastReportSetsTheBalanceOnce) {
  Runs(kEqualRuns, 2000);
  // Shut by hand first, so that finding it open later proves that the end of the run opened it.
  back->SetInteractable(false);
  mediator.OnStartRun();
  // Starts go out in id order. Of the two longest runs the lower id, 2, gets the leading flag, and
  // racer 4 is not announced because it does not move.
  EXPECT_EQ(heard->starts, (std::vector<std::pair<std::int32_t, bool>>{{1, false}, {2, true}, {3, false}}));
  // Three racers were started, so three reports are needed. After two of them the balance is still
  // unset and the way back still shut.
  mediator.OnNPCMovementComplete();
  mediator.OnNPCMovementComplete();
  EXPECT_TRUE(heard->balances.empty());
  EXPECT_FALSE(back->interactable);
  mediator.OnNPCMovementComplete();
  // The balance is the 7300 of the reply, not the payout of 2000; a payout above 0 is what makes
  // it go out.
  EXPECT_EQ(heard->balances, std::vector<std::int64_t>{7300});
  EXPECT_TRUE(back->interactable);
  EXPECT_TRUE(hint->ActiveSelf());
  mediator.OnNPCMovementComplete();
  EXPECT_EQ(heard->balances.size(), 1u) << "a stray report after the run changes nothing";
}

// A feeding after which nobody runs would leave the player waiting with the way back shut: it ends at once.
TEST_F(RaceConductor, ARunInWhichNobodyMovesEndsAtOnce) {
  // The racers stand on different cells, but each one ends where it began, so there is no runner
  // and no report to wait for.
  Runs(
      R"({"1": {"charId": 1, "fromposition": 3, "toposition": 3}, "2": {"charId": 2, "fromposition": 0, "toposition": 0},
    "3": {"charId": 3, "fromposition": 6, "toposition": 6}, "4": {"charId": 4, "fromposition": 1, "toposition": 1}})");
  back->SetInteractable(false);
  // Hidden beforehand, so that its being active afterwards can be put down to OnStartRun.
  hint->SetActive(false);
  mediator.OnStartRun();
  EXPECT_TRUE(heard->starts.empty());
  EXPECT_TRUE(back->interactable);
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_TRUE(heard->balances.empty()) << "a total payout of 0 sets no balance";
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::race

namespace com::qorgames::videobingo::meta::race {
namespace {

// The bet meter on plain nodes: before a finish only the backed racer shows; a paid place shows its prize by
// the coin, and a place that the level pays nothing for shows none.
class RaceBetMeter : public ::Testing::SceneTest {};

TEST_F(RaceBetMeter, APlaceShowsItsPrizeAndAnUnpaidPlaceShowsNone) {
  auto& root = scene.CreateNode("BetMeter");
  auto& view = root.Add<RaceBetMeterView>();
  view.betMeterPanel = &root;
  view.betHeader = &root.CreateChild("Header").Add<Engine::Label>();
  view.characterPosition = &root.CreateChild("Place").Add<Engine::Label>();
  view.betAmount = &root.CreateChild("Amount").Add<Engine::Label>();
  view.coinImage = &root.CreateChild("Coin");
  // Asks through the node of a label, parents included; the coin is a node itself and is therefore
  // asked directly.
  const auto shown = [&](auto& part) { return part->GetNode().ActiveInHierarchy(); };

  view.Reset();
  // The second argument is the place and the third the prize, with -1 for none. No place means
  // that the race is not decided, hence the header for the selection.
  view.SetMeter(nullptr, -1, -1);
  EXPECT_EQ(view.betHeader->text, "SELECTED");
  EXPECT_FALSE(shown(view.characterPosition));
  EXPECT_FALSE(view.coinImage->ActiveInHierarchy());
  EXPECT_FALSE(shown(view.betAmount));

  // A place turns the header to the winnings and is written as an ordinal, 2 becoming "2nd Place".
  view.SetMeter(nullptr, 2, 1500);
  EXPECT_EQ(view.betHeader->text, "WINNINGS");
  EXPECT_EQ(view.characterPosition->text, "2nd Place");
  EXPECT_TRUE(view.coinImage->ActiveInHierarchy());
  EXPECT_TRUE(shown(view.betAmount));
  EXPECT_EQ(view.betAmount->text, "1500");

  // The previous call left the coin and the amount showing, so this one must actively hide them.
  // The header depends on the place alone and stays on the winnings even without a prize.
  view.SetMeter(nullptr, 4, -1);
  EXPECT_EQ(view.betHeader->text, "WINNINGS");
  EXPECT_FALSE(view.coinImage->ActiveInHierarchy());
  EXPECT_FALSE(shown(view.betAmount));
}

}  // namespace
}  // namespace com::qorgames::videobingo::meta::race
