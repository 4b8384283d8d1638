/*
 * Feeds JSON replies through the init and spin parsers and checks the sessions, models and errors
 * that come out. The kit tests change module settings before Install and add extra bindings after
 * it, ahead of the parse that uses them. The partner tests call LoadPartner instead; their winning
 * cells are worked out from stops and strips, and cascade state carries over from one reply to the
 * next. Small local classes take the place of feature models.
 */
#include "core/text.h"
#include "pipeline_test.h"
#include "slots/math_model/embedded_model.h"
#include "slots/math_model/post_processors.h"
#include "slots/providers/free_spins_model.h"

namespace Qor::Slots {
namespace {

using SpinReply = PipelineTest;
using InitReply = PipelineTest;
using PartnerReply = PipelineTest;

// The session win of 5,000,000,000 needs more than 32 bits. A winning coordinate may leave out an
// axis, which then counts as 0, so {"y": 1} is cell (0,1). Tests below edit this text by
// replacement, so a change to its spelling or spacing can make an edit miss without notice.
constexpr std::string_view kKitReply =
    R"({"gameId": "g", "coinValue": "2", "gameSessionWin": 5000000000, "results": [
  {"stopPositions": [3, 7], "gameState": "basegame", "nextGameState": "BASEGAME", "reelGridState": [["A", "B"], ["C", null]],
   "winData": {"winAmount": 1000, "winPatterns": [
     {"symbol": "A", "paylineId": 5, "winAmount": "1000", "winCoords": [{"y": 1}, {"x": 1}, {"x": 1, "y": 1}]}]},
   "gameSpecificKeyValues": {"freespins": 3}}]})";

TEST(ParserTypes, ConvertWhatTheyCanAndDefaultWhatIsMissing) {
  using namespace ParserTypes;
  const Core::Value data =
      Core::ParseJson(R"({"half": 2.5, "mixed": [1, "2", null], "mode": "RESPINS", "n": 2})");
  // 2.5 gives 2, which fits both truncation and rounding to even, so this value does not settle
  // which one the conversion uses.
  EXPECT_EQ(Basic<int>(data, "half"), 2);
  EXPECT_EQ(Basic<std::string>(data, "missing"), "");
  EXPECT_THAT(List<int>(data, "mixed"), ElementsAre(1, 2, 0));
  EXPECT_THROW(List<std::int64_t>(data, "mixed"), Core::ConversionError);
  EXPECT_THROW(ListList<int>(data, "mixed"), Core::ConversionError);
  EXPECT_EQ(Basic<GameStates::GameModeEnum>(data, "mode"), GameStates::GameModeEnum::RESPINS);
  EXPECT_THROW(Basic<GameStates::GameModeEnum>(data, "n"), Core::ConversionError);
}

TEST_F(SpinReply, BecomesASession) {
  Install();
  const GameSessionPtr session = ParseSpin(kKitReply);
  EXPECT_EQ(session->GameSessionWin, 5'000'000'000);
  const SpinResultVO& spin = *session->SpinResults.at(0);
  EXPECT_EQ(spin.ToString(), "Reelstops: 3,7; ReelGridSymbols: [[A,B],[C,]]");
  EXPECT_EQ(spin.GameState, "BASEGAME");
  EXPECT_EQ(spin.GetGameSpecificValue<int>("freespins"), 3);
  EXPECT_TRUE(spin.GameSpecificValues["hotMode"].IsNull());
  const WinLineVO& line = spin.WinData.WinLines.at(0);
  EXPECT_EQ(line.ToString(), "WinLine (5 - A): (0,1)(1,0)(1,1)");
  // WinsInARow matches the three cells and not the two reels they cover. The ways multiply per
  // reel: one cell on reel 0 times two on reel 1 is 2.
  EXPECT_EQ(std::tuple(line.WinValue, line.WinsInARow, line.CalculatedWays()), std::tuple(1000, 3, 2));
}

// The free-token feature, on or off on this device.
struct FreeTokensSwitch final : Core::Object, Features::CoinPixie::ICoinPixieConfigModel {
  void CoinPixieEnabled(bool enable) override { enabled = enable; }
  bool IsCoinPixieEnabled() const override { return enabled; }
  void PopulateFakeOutData(FakeOutWeights) override {}
  void PopulateRewardsWinCategroy(const Core::Value&) override {}
  const FakeOutWeights& FakeOutWeightage() const override { return weights; }
  const WinCategories& RewardsWinCategory() const override { return categories; }

  bool enabled = true;
  FakeOutWeights weights;
  WinCategories categories;
};

TEST_F(SpinReply, AdjustsTheTotalForFreeTokensAndTheLastRespin) {
  Install();
  container->Bind<FreeTokensSwitch>().As<Features::CoinPixie::ICoinPixieConfigModel>();
  // Each row keeps the reply's win of 1000. A MULTIPLIER award divides it in whole numbers, 1000 /
  // 3 = 333; a multiplier of zero gives 0, and an unreadable one or another award leaves 1000. In
  // the RESPINS state respinsTotalWin replaces the win undivided, so 5000 stays 5000 despite a
  // multiplier of 4, and a missing value counts as 0. The lower-case state does not get this
  // treatment.
  const std::tuple<const char*, const char*, int> cases[] = {
      {"BASEGAME", R"("cpx": {"award": "MULTIPLIER", "multiplier": 3})", 333},
      {"BASEGAME", R"("cpx": {"award": "MULTIPLIER", "multiplier": 0})", 0},
      {"BASEGAME", R"("cpx": {"award": "MULTIPLIER", "multiplier": "x"})", 1000},
      {"BASEGAME", R"("cpx": {"award": "TOKEN", "multiplier": 4})", 1000},
      {"RESPINS", R"("respinsTotalWin": 5000, "cpx": {"award": "MULTIPLIER", "multiplier": 4})", 5000},
      {"RESPINS", "", 0},
      {"respins", R"("respinsTotalWin": 5000)", 1000}};
  for (const auto& [state, values, total] : cases) {
    const std::string reply =
        Core::Replace(Core::Replace(kKitReply, "basegame", state), R"("freespins": 3)", values);
    EXPECT_EQ(ParseSpin(reply)->SpinResults.at(0)->WinData.TotalWin, total) << state << values;
  }

  // Nothing would multiply the win again, so it stays whole, as the ledger has it.
  Get<FreeTokensSwitch>().enabled = false;
  const std::string multiplied =
      Core::Replace(kKitReply, R"("freespins": 3)", R"("cpx": {"award": "MULTIPLIER", "multiplier": 3})");
  EXPECT_EQ(ParseSpin(multiplied)->SpinResults.at(0)->WinData.TotalWin, 1000);
}

TEST_F(SpinReply, IsRejectedWithoutItsStructure) {
  Install();
  // Renaming a key amounts to leaving it out. The search for gameState does not touch
  // nextGameState, whose G is upper case.
  for (const char* key :
       {"results", "gameState", "winData", "winPatterns", "winCoords", "gameSpecificKeyValues"}) {
    EXPECT_THROW(ParseSpin(Core::Replace(kKitReply, key, "other")), Core::ConversionError) << key;
  }
  // The pattern hits the unquoted total win and not the quoted "1000" of the pay line. A total
  // written as 1000.0 is refused, while Basic<int> above accepts 2.5.
  EXPECT_THROW(ParseSpin(Core::Replace(kKitReply, ": 1000,", ": 1000.0,")), Core::ConversionError);
}

TEST_F(InitReply, FillsTheModelsAndThenThePostProcessors) {
  module->availableCoinValuesConfigVO.RetrieveBetDataFromServer = true;
  Install();
  container->Bind<GameUserData::UserGameDataModel>().As<GameUserData::IUserGameDataModel>();
  container->Bind<MathModel::PostProcessors::UserGameDataInitParser>().As<IInitParserPostprocessor>();
  const std::string reply = R"({"reelStrips": {"BASEGAME": [["A"], ["B"]], "FREESPINS": [["C", "D"]]},
    "baseBet": 25, "allowedMultipliers": [1, 4], "paytable": {"A": [{"amount": "3", "pay": "50"}]},
    "paylines": [[0, 1]], "mathModelName": "variant", "segmentName": "alone", "user": {"coins": 12},
    "mystery_basegame": {}, "mystery_freegames": {}})";
  ParseInit(reply);

  EXPECT_THAT(Get<IReelsModel>().GetReelGridIds(), ElementsAre("BASEGAME", "FREESPINS"));
  EXPECT_THAT(Get<IReelsModel>().GetInitialReelStops(), ElementsAre(0, 0));
  EXPECT_THAT(Get<Bets::IAvailableCoinValuesConfigVO>().GetCoinValues(), ElementsAre(1, 4));
  EXPECT_EQ(Get<IPaytableModel>().GetInfo().at("A").at(0).Pay, 50);
  EXPECT_THAT(Get<IPaylinesModel>().Paylines(), ElementsAre(ElementsAre(0, 1)));
  EXPECT_EQ(Get<RemoteConfigVO>().GameId, "variant");
  // The model name replaces the game id, but the segment name "alone" is not taken over. The
  // module's own config must stay as it was, so the reply changes only the config in the
  // container.
  EXPECT_FALSE(Get<RemoteConfigVO>().SegmentName);
  EXPECT_EQ(Get<GameUserData::IUserGameDataModel>().GetGameData<std::string>("coins"), "12");
  EXPECT_NE(module->config.GameId, "variant") << "The authored values serve the next launch too";

  // A bare word is a key, and renaming it to "other" leaves it out. The last part starts with a
  // quote and becomes the number 3, so the paytable's amount is refused when it is not a string.
  for (const char* part : {"reelStrips", "baseBet", "allowedMultipliers", "paytable", "user", R"("3")"}) {
    EXPECT_THROW(ParseInit(Core::Replace(reply, part, part[0] == '"' ? "3" : "other")), Core::ConversionError)
        << part;
  }
}

// Records what the feature post-processors hand over.
struct FeatureModels final : Core::Object,
                             Features::CoinPixie::ICoinPixieConfigModel,
                             GameFeatures::Mystery::IMysteryRevealModel,
                             GameFeatures::Precog::IPrecogModel {
  void CoinPixieEnabled(bool enable) override { enabled = enable; }
  bool IsCoinPixieEnabled() const override { return enabled; }
  void PopulateFakeOutData(FakeOutWeights given) override { weights = given; }
  void PopulateRewardsWinCategroy(const Core::Value& configs) override { rewards = configs; }
  const FakeOutWeights& FakeOutWeightage() const override { return weights; }
  const WinCategories& RewardsWinCategory() const override { throw std::logic_error("Not recorded"); }
  void Populate(const IndexesByReel& indexes, GameStates::GameModeEnum mode) override {
    reveals[mode] = indexes;
  }
  // Looks only at the first index of reel1 and ignores the unnamed argument. A mode that was not
  // populated makes at() throw std::out_of_range.
  bool Contains(GameStates::GameModeEnum mode, int, int index) const override {
    return reveals.at(mode).at("reel1").at(0) == index;
  }
  std::string SelectedPrecog() const override { return ""; }
  void Configure(std::vector<GameFeatures::Precog::PrecogConfigurationVO> given) override { precogs = given; }
  std::string SelectPrecog(float, float, const std::string&) override { return ""; }

  bool enabled = false;
  FakeOutWeights weights;
  Core::Value rewards;
  std::map<GameStates::GameModeEnum, IndexesByReel> reveals;
  std::vector<GameFeatures::Precog::PrecogConfigurationVO> precogs;
};

TEST_F(InitReply, TunesTheFeatures) {
  using namespace MathModel::PostProcessors;
  FeatureModels models;
  const Core::Value reply = Core::ParseJson(R"({
    "cpx": {"tokenAwardConfig": {"rewardsCategory": [{"A": 1}, {"B": 2, "C": 3}], "fakeOutWeightage": {"2": [7, 3]}}},
    "mystery_basegame": {"reel1": [4]}, "mystery_freegames": {"reel1": [6]},
    "precog": [{"winType": {"combinations": ["A"], "minTimesBet": 5, "minPayLines": 2},
                "precogSelectionWeights": {"Nudge": 9}, "winTypeSelectionWeight": 3}]})");
  CPXInitParser(&models).Parse(reply);
  MysterySymbolsInitParser(&models).Parse(reply);
  PrecogInitParser(models).Parse(reply);

  EXPECT_TRUE(models.enabled);
  // The two category objects hold one and two entries, which arrive merged into one value of size
  // 3.
  EXPECT_EQ(models.rewards.Size(), 3u);
  EXPECT_THAT(models.weights.at("2"), ElementsAre(7, 3));
  EXPECT_TRUE(models.Contains(GameStates::GameModeEnum::FREESPINS, 0, 6));
  EXPECT_EQ(models.precogs.at(0).WinType.MinTimesBet, 5);
  EXPECT_EQ(models.precogs.at(0).PrecogSelectionWeights.at("Nudge"), 9);

  // A cpx section without tokenAwardConfig switches the feature off again, whereas a reply without
  // precog is an error for its parser.
  CPXInitParser(&models).Parse(Core::ParseJson(R"({"cpx": {}})"));
  EXPECT_FALSE(models.enabled);
  EXPECT_THROW(PrecogInitParser(models).Parse(Core::Value::Map()), Core::ConversionError);
}

TEST_F(InitReply, MayBeReplacedByAnEmbeddedModel) {
  module->hasEmbebedMathModel = true;
  // Holds JSON despite its name. The lookup below expects B, the symbol of the entry with index 0,
  // though that entry is listed second.
  module->mathModelXml =
      Core::Make<Engine::FileAsset>(R"({"properties": {"basebet": 50}, "reelgrids": {"reelgrid": [
    {"name": "BASEGAME", "reel": [{"index": 1, "symbol": ["A"]}, {"index": 0, "symbol": ["B"]}]}]}})",
                                    "");
  Install();
  container->Bind<Services::Json::JsonParser>().As<Services::Json::IJsonParser>();
  const auto task = container->Create<MathModel::LoadMathModelTask>();
  int completions = 0;
  task->Completed.Add(&owner, [&] { ++completions; });
  task->Execute();
  bool calledBack = false;
  Get<MathModel::IMathModelParser>().Parse("{malformed", {&owner, [&] { calledBack = true; }});
  // Waits for the background work of both parses and then runs a step, so that whatever they
  // queued is delivered before the checks. Checking earlier could miss a callback that was wrongly
  // made.
  runtime.WaitForBackgroundWork();
  Step();

  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Get<IBetModel>().CurrentBaseBet(), 50);
  EXPECT_EQ(Get<IReelsModel>().GetSymbolOnReel(1, 0), "B");
  EXPECT_FALSE(calledBack);
  EXPECT_TRUE(TakeError(""));
}

std::vector<std::int64_t> ValuesOf(const GameSessionPtr& session, std::string_view key) {
  std::vector<std::int64_t> values;
  for (const SpinResultPtr& spin : session->SpinResults)
    values.push_back(spin->GetGameSpecificValue<std::int64_t>(key));
  return values;
}

// Each entry holds the members of one record without outcomes.
std::string PartnerSession(int totalSpinsWon, std::vector<std::string> records) {
  // The records come by value, so wrapping them leaves the caller's strings alone. Doubled braces
  // in the format come out as single ones: a total of 0 and one record give {"data":
  // {"totalSpinsWon": 0, "spinRecords": [{"outcomes": [], ...}]}}.
  for (std::string& record : records) record = R"({"outcomes": [], )" + record + "}";
  return Core::Format(R"({{"data": {{"totalSpinsWon": {0}, "spinRecords": [{1}]}}}})", totalSpinsWon,
                      Core::Join(records, ","));
}

TEST_F(PartnerReply, NamesTheStripsAndUsesTheBaseGamesForTheBonus) {
  LoadPartner();
  Get<IReelsModel>().SetReelGridId("FREESPINS");
  EXPECT_THAT(Get<IReelsModel>().GetReelGridSet().at(0).symbols, ElementsAre("A", "B", "C", "W"));
  EXPECT_THAT(Get<IReelsModel>().GetInitialReelStops(), ElementsAre(0, 1));
  EXPECT_THROW(ParseInit("{}"), Core::ConversionError);
  // The two initial stops above show a game of two reels, so a third stop has no strip to index.
  EXPECT_THROW(ParseSpin(PartnerSession(0, {R"("stops": [0, 0, 0])"})), std::out_of_range);
}

TEST_F(PartnerReply, FindsTheWinningCells) {
  LoadPartner();
  // Replacement numbers name symbols, 2 for B and 1 for A, as GetReelReplacements shows below. The
  // records sit at the top level here, while PartnerSession wraps them in data; the parser reads
  // both.
  const SpinResultPtr spin =
      ParseSpin(R"({"spinRecords": [{"stops": [3, 1], "replacement": [2, 1], "outcomes": [
    {"type": "ScatterOutcome", "winningType": 2, "pairs": [[0, 1]]},
    {"type": "WaysOutcome", "winningType": 1, "ofAKindCount": 2, "numberOfWays": 4, "multiplier": 3},
    {"type": "PaylineOutcome", "winningType": 1, "paylineIndex": 1},
    {"type": "RandomMultiplierOutcome", "symbol": 5, "winningType": 5, "multiplier": 2},
    {"type": "RandomMultiplierOutcome", "symbol": 5, "winningType": 5, "multiplier": 2}]}]})")
          ->SpinResults.at(0);

  EXPECT_EQ(spin->ReelGridSymbols, (SymbolGrid{{"W", "A"}, {"A", "M"}}));
  // The ways multiplier and both random ones add up, 3 + 2 + 2 = 7; multiplying them would give
  // 12.
  EXPECT_EQ(spin->Multiplier, 7);
  // The ways line comes first, then the pay line, then the scatter, although the reply lists the
  // scatter first. The leading number is the way count 4, the pay line index 1, or -1 for the
  // scatter.
  EXPECT_EQ(Core::Join(spin->WinData.WinLines, "|"),
            "WinLine (4 - A): (0,0)(0,1)(1,0)(1,1)|WinLine (1 - A): (0,1)(1,0)|WinLine (-1 - B): (0,1)");
  auto& substitutions = Get<Symbols::ISubstitutionModel>();
  // The two identical random multiplier outcomes both count in the total above, yet leave one
  // substitution.
  ASSERT_EQ(substitutions.GetSpinSubstitutions().size(), 1u);
  EXPECT_EQ(substitutions.GetSpinSubstitutions()[0].Coord, (GridCoord{1, 1}));
  EXPECT_THAT(substitutions.GetReelReplacements(), ElementsAre("B", "A"));

  // The same ways win, found from the stops: the marker under the second reel's stop shows its replacement.
  const auto& finalGrid = Get<Apex5::IFinalStopsGridModel>();
  const Apex5::NumberGrid strips = Get<Apex5::IApex5InitConfigModel>().GetBasegameReelStrips();
  EXPECT_EQ(finalGrid.GetWinningCoordinatesForReelStops({3, 1}, 1, 2, false, {2, 1}, strips, false, {}),
            (Cells{{0, 0}, {0, 1}, {1, 0}}));
  EXPECT_EQ(finalGrid.GetWinningCoordinatesForReelStops({3, 1}, 1, 2, false, {}, strips, false, {}),
            (Cells{{0, 0}, {0, 1}}));
}

TEST_F(PartnerReply, FollowsACascadeAcrossReplies) {
  LoadPartner();
  ParseSpin(R"({"spinRecords": [{"stops": [1, 0], "tumblingOccurs": true,
    "outcomes": [{"type": "ScatterOutcome", "winningType": 3, "pairs": [[0, 1]]}]}]})");
  // The tumbling state outlives the first reply. The next one depends on it, since its winning
  // cell is looked up among the dropped symbols.
  EXPECT_TRUE(Get<ITumblingOnSessionChecker>().HasTumblingOnSession());
  // B has dropped to the second row, under the C of these stops.
  const char* next = R"({"spinRecords": [{"stops": [2, 0],
    "outcomes": [{"type": "WaysOutcome", "winningType": 2, "ofAKindCount": 1}]}]})";
  const SpinResultPtr spin = ParseSpin(next)->SpinResults.at(0);
  EXPECT_EQ(spin->WinData.GetAllWinCoords(), (Cells{{0, 1}}));
  // The grid still follows the stops: the first strip is A, B, C, W, so stop 2 shows C and W and
  // not the dropped B.
  EXPECT_THAT(spin->ReelGridSymbols.at(0), ElementsAre("C", "W"));
}

TEST_F(PartnerReply, CountsFreeSpinsWithoutGivingARetriggerAway) {
  LoadPartner();
  const std::string free = R"("bonus": true, "creditsWon": 20)";
  const std::string trigger = R"("bonusTriggered": true, "spinsWon": 3, "creditsWon": 7)";
  const GameSessionPtr session = ParseSpin(PartnerSession(
      5, {trigger, free, free + R"(, "bonusTriggered": true, "spinsWon": 2)", free, free, free}));
  // The count goes from 3 to 5 only in the record that wins the retrigger, although the reply
  // announces 5 from the start. What remains there is 2 - 1 + 2 = 3. The running win starts over
  // with the first free spin, so the trigger's 7 is not part of the 20.
  EXPECT_THAT(ValuesOf(session, "freespins"), ElementsAre(3, 3, 5, 5, 5, 5));
  EXPECT_THAT(ValuesOf(session, "freespinsRemaining"), ElementsAre(3, 2, 3, 2, 1, 0));
  EXPECT_THAT(ValuesOf(session, "runningTotalWin"), ElementsAre(7, 20, 40, 60, 80, 100));
  EXPECT_EQ(session->SpinResults.back()->NextGameState, "BASEGAME");

  const GameSessionPtr cascades =
      ParseSpin(PartnerSession(3, {trigger, free + R"(, "tumblingOccurs": true)", free, free, free}));
  // A record with tumblingOccurs shares its spin with the record after it, so both show 2
  // remaining, and the four free records use up three spins.
  EXPECT_THAT(ValuesOf(cascades, "freespinsRemaining"), ElementsAre(3, 2, 2, 1, 0));
  const IFreeSpinsModel& freeSpins = Get<IFreeSpinsModel>();
  for (const SpinResultPtr& spin : cascades->SpinResults) Receive(*spin);
  EXPECT_EQ(freeSpins.TotalFreeSpins(), 3) << "A cascade is no retrigger";
}

}  // namespace
}  // namespace Qor::Slots
