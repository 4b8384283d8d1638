// The kit's parsers must find in the local backend's replies the very wins that it paid.
#include "backend/slots/replies.h"

#include "backend/services.h"
#include "core/json.h"
#include "slots/partner/final_grid.h"
#include "slots/partner/init.h"
#include "slots/partner/spin_result_parser.h"
#include "slots/providers/data_providers.h"
#include "slots/spin/slots_spin_result_parser.h"
#include "support/backend/local_backend.h"
#include "support/runtime_test.h"

namespace Qor::Slots {
namespace {

// Plays sessions on the backend's slot machines, turns them into replies and lets a kit parser
// read them. The parsed session is then compared with the backend's own evaluation of the same
// session.
class BackendReplies : public Testing::RuntimeTest {
 protected:
  BackendReplies() { backend.AddTestMachines(); }

  // Returns a clone, so a test can change the math without touching the backend's machine. The id
  // must be one that the backend knows, because the found machine is dereferenced unchecked.
  Core::Value MathOf(const std::string& gameId) {
    Core::Value math;
    backend.With(
        [&](Backend::Services& services) { math = services.data.FindMachine(gameId)->math.Clone(); });
    return math;
  }

  static void ExpectSameSpin(const SpinResultVO& parsed, const Testing::EvaluatedSpin& spin) {
    EXPECT_EQ(parsed.GameState, spin.state);
    EXPECT_EQ(parsed.ReelStops, spin.stops);
    EXPECT_EQ(parsed.WinData.TotalWin, spin.totalWin);
    // Stops this comparison when the counts differ, since the loop indexes both lists. The wins,
    // and the cells within each, must also come in the same order on both sides.
    ASSERT_EQ(parsed.WinData.WinLines.size(), spin.wins.size());
    for (std::size_t index = 0; index < spin.wins.size(); ++index) {
      const WinLineVO& line = parsed.WinData.WinLines[index];
      std::vector<GridCoord> cells;
      for (const Backend::Cell& cell : spin.wins[index].cells) cells.push_back({cell.reel, cell.row});
      EXPECT_EQ(line.WinCoordinates, cells);
      EXPECT_EQ(line.SymbolID, spin.wins[index].symbol);
      EXPECT_EQ(line.WinValue, spin.wins[index].amount);
    }
  }

  static void ExpectSameSession(const GameSessionVO& parsed, const Testing::EvaluatedSession& session) {
    EXPECT_EQ(parsed.GameSessionWin, session.payout);
    ASSERT_EQ(parsed.SpinResults.size(), session.spins.size());
    for (std::size_t index = 0; index < session.spins.size(); ++index) {
      const SpinResultVO& result = *parsed.SpinResults[index];
      ExpectSameSpin(result, session.spins[index]);
      const bool isLast = index + 1 == session.spins.size();
      // Each spin names the state of the one after it, and the last one leads back to the base
      // game. Spins in BASEGAME, FREESPINS, FREESPINS thus announce FREESPINS, FREESPINS,
      // BASEGAME.
      EXPECT_EQ(result.NextGameState, isLast ? "BASEGAME" : session.spins[index + 1].state);
      if (result.GameState == "FREESPINS" && result.NextGameState == "BASEGAME") {
        EXPECT_EQ(result.GetGameSpecificValue<std::int32_t>("freespinsRemaining"), 0);
      }
    }
  }

  // Plays up to 3000 sessions and stops after the first that differs, whose number the scoped
  // trace adds to the message.
  static void ExpectAgreement(const Backend::SlotMachine& machine, ISpinResultParser& parser) {
    // The fixed seed makes a failing session come up again at the same number.
    Core::Random random(1);
    int retriggers = 0;
    for (int spin = 0; spin < 3000 && !HasFailure(); ++spin) {
      SCOPED_TRACE(spin);
      const Backend::SlotSession session = machine.Play(machine.Math().DefaultBet(), random);
      // Goes through JSON text and back, so the parser sees only what survives being sent and not
      // the backend's own values.
      const Core::Value data = Core::ParseJson(Core::ToJson(SessionData(machine, session)));
      ExpectSameSession(*parser.Parse(data), Testing::Evaluated(machine.Math(), session));
      retriggers += session.HasFeature("retrigger");
    }
    // Without a retrigger among the sessions the run would have passed without testing that case.
    EXPECT_GT(retriggers, 0);
  }

  // Builds by hand the models that the partner's parser reads: the init config, the symbols, the
  // grid's shape and the two replacement models.
  static void ExpectPartnerAgreement(const Core::Value& math) {
    const Backend::SlotMachine machine("partner", math);
    Core::Container container;
    container.Bind<SpinResultReceivedSignal>();
    container.Bind<Services::Providers::SpinDataProvider>().As<ISpinDataProvider>();
    const auto paylines = Core::Make<GameFeatures::Paytable::PaylinesModel>();
    const auto config = Core::Make<Apex5::Apex5InitConfigModel>(
        std::vector<Apex5::Apex5ReplacementSymbol>(), container.Resolve<ISpinDataProvider>(), *paylines);
    // Has to come before the symbol table, which is copied out of the response that this parse
    // stores in the config.
    Core::Make<Apex5::Apex5InitParser>(*config)->ParseData(InitData(machine));

    Apex5::IApex5SymbolsModel::SymbolTable table;
    for (const Apex5::Apex5SymbolVO& symbol : config->GetInitResponse().Symbols) table[symbol.Id] = symbol;
    const auto symbols = Core::Make<Apex5::Apex5SymbolsModel>();
    symbols->Populate(table);
    const auto gridInfo = Core::Make<Reels::Models::TilesGridInfoModel>();
    // The grid is always five reels of three tiles, so the math given here must describe a machine
    // of that shape.
    for (int reel = 0; reel < 5; ++reel) gridInfo->RegisterReelTileCount(reel, 3);
    const Apex5::Apex5WinlinesConfigVO wilds{.wildSymbolIdBasegame = "WILD", .wildSymbolIdFreegames = "WILD"};
    const auto grid = Core::Make<Apex5::FinalStopsGridModel>(std::vector<std::int32_t>(), *gridInfo,
                                                             *paylines, *symbols, wilds, nullptr);
    const auto replacements = Core::Make<Symbols::ReelsReplacementModel>();
    const auto substitutions = Core::Make<Symbols::SubstitutionModel>();
    // The parser is a temporary that lives until the call returns, and the models it works on are
    // owned by the locals above, which outlive it.
    ExpectAgreement(machine, *Core::Make<Apex5::Apex5SpinResultParser>(*grid, *symbols, *replacements,
                                                                       *substitutions, *config));
  }

  Testing::LocalBackend backend;
};

TEST_F(BackendReplies, InTheKitsDialect) {
  const RemoteConfigVO config;
  ExpectAgreement({"video", MathOf("test_video")},
                  *Core::Make<Services::Parsers::SlotsSpinResultParser>(config, nullptr));
}

TEST_F(BackendReplies, InThePartnersDialectWithWaysOrLinesTumblingOrNot) {
  // No line count means that ways pay, and 20 means paylines. With tumbling on and off this makes
  // four machines, up to 12,000 sessions in all.
  for (const Core::Value& lines : {Core::Value::Null(), Core::Value(20)}) {
    for (const bool tumbling : {true, false}) {
      // Fetched anew for each combination, so no setting carries over from the one before.
      Core::Value math = MathOf("test_tumble");
      math.Set("lines", lines);
      math.Set("tumbling", tumbling);
      SCOPED_TRACE(testing::Message() << "lines " << lines << ", tumbling " << tumbling);
      ExpectPartnerAgreement(math);
    }
  }
}

}  // namespace
}  // namespace Qor::Slots
