/*
 * Checks that a meta game follows the player's configured cohort, that its introduction ends for
 * good, and that the theme board turns collectibles into daubs, bingos and ledger rows. The tests
 * through the backend put collectibles straight into the player's stored table and then fetch. On
 * the theme board that fetch plays and pays the move, later fetches repeat it, and a post saves
 * it, after which the next fetch plays anew. The last test drives the board's rules directly, on
 * records it owns and a random generator with a fixed seed.
 */
#include "backend/video_bingo/meta/theme_board.h"
#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"

namespace Backend {
namespace {

using Core::Value;

// Puts the player in the theme board's cohort before each test; Hold and Open come from the base
// class.
class ThemeBoardMoves : public MetaGameMoves {
 protected:
  ThemeBoardMoves() : MetaGameMoves("themeboard_tlc") {}

  // Confirms the move that the last fetch played. The posted state claims a huge balance and 99
  // collectibles, so a backend that believed it would fail the balance and collectible checks made
  // on the reply.
  Value Save() {
    const Testing::BackendAnswer answer =
        player.Post("/videobingo/minigame",
                    Core::ParseJson(R"({"request":{"state":{"tokenBalance":999999999,"collectibles":{"1":99}},
                           "engineConfig":"useSUMM","tokensBet":100}})"));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json["result"];
  }
  // Adds up the daubs over the move's entries, since one move can run over several cards. A saved
  // move has no entries and counts 0.
  static std::int32_t Daubs(const Value& reply) {
    std::int32_t daubs = 0;
    for (const Value& entry : reply["metaGameWins"].Items())
      daubs += static_cast<std::int32_t>(entry["daubList"].Size());
    return daubs;
  }
};

TEST(MetaSwitch, OnExactlyForACohortWithAMetaGame) {
  Testing::LocalBackend backend;
  Testing::BackendClient player(backend.Environment());
  player.SignInAsGuest();
  // Asks the backend anew at each call, so the same lambda shows the setting before and after the
  // cohort changes.
  const auto setting = [&] {
    const Value records = player.Get("/featureconfig/v2/user?keys=[\"videobingo.metagame.isEnabled\"]").json;
    return records[0]["value"]["videobingo.metagame.isEnabled"];
  };
  EXPECT_EQ(setting(), Value(false));
  const Value engines = player.Get("/videobingo/engineconfig").json["result"]["miniGameEngines"];
  EXPECT_EQ(engines.Size(), 0u);
  // Without a meta game the fetch fails outright instead of returning an empty state.
  EXPECT_EQ(player.Get("/videobingo/minigame").status, 404);

  backend.SetConfiguration("videobingo", Value::Map({{"tlc", "themeboard_tlc"}}));
  EXPECT_EQ(setting(), Value(true));
  const Value engine = player.Get("/videobingo/engineconfig").json["result"]["miniGameEngines"][0];
  EXPECT_EQ(engine["id"], Value("MetaBingoTheme1"));
  EXPECT_EQ(engine["bingoPatterns"].Size(), 12u);
  EXPECT_EQ(engine["maxBingoCount"], Value(5));
  const Value state = player.Get("/videobingo/initialstate").json["result"];
  EXPECT_EQ(state["miniGameState"]["engineName"], Value("MetaBingoTheme1"));
  EXPECT_EQ(state["collectiblesRequired"], Value(5));
  EXPECT_TRUE(state["collectibles"].IsMap());
}

// A player is new to the farm and to the dice board until a move of the game comes back without the
// first-time flag; a move that still carries it, or a move refused, leaves the player new. A game without
// first-time popups never names its player new.
TEST(MetaIntroduction, EndsWithTheFirstMoveThatNoLongerCarriesTheFlag) {
  const struct {
    const char* tlc;
    const char* game;
    bool popups;
  } cases[] = {{"plotfill_tlc", "MetaPlotFill", true},
               {"diceboard_tlc", "DiceBoard", true},
               {"themeboard_tlc", "MetaBingo", false}};
  for (const auto& game : cases) {
    SCOPED_TRACE(game.tlc);
    // A backend and a guest of its own for each case, so that an introduction ended in one game
    // cannot hide a fault in the next.
    Testing::LocalBackend backend;
    Testing::BackendClient player(backend.Environment());
    player.SignInAsGuest();
    backend.SetConfiguration("videobingo", Value::Map({{"tlc", game.tlc}}));
    const auto isNew = [&] {
      return player.Get("/videobingo/initialstate").json["result"]["miniGameState"]["isTlcFTUE"];
    };
    const auto save = [&](bool flag) {
      const Value params = Value::Map({{"type", game.game}, {"metaGameOption", "save"}, {"isTlcFTUE", flag}});
      return player.Post(
          "/videobingo/minigame",
          Value::Map(
              {{"request",
                Value::Map({{"state", Value::Map({{"tokenBalance", 999999999}, {"miniGameState", params}})},
                            {"engineConfig", "useSUMM"},
                            {"tokensBet", 100}})}}));
    };
    EXPECT_EQ(isNew(), Value(game.popups));
    save(true);
    EXPECT_EQ(isNew(), Value(game.popups));
    const Testing::BackendAnswer ended = save(false);
    // A refused save carries no result to look into. The fetch below must say false in either
    // case: for a game with popups that takes an accepted save, while a game without them said
    // false from the start.
    if (ended.status == 200)
      EXPECT_EQ(ended.json["result"]["newGameState"]["miniGameState"]["isTlcFTUE"], Value(false));
    EXPECT_EQ(isNew(), Value(false));
    // The end is final: a later move that carries the flag again does not make the player new once
    // more.
    save(true);
    EXPECT_EQ(isNew(), Value(false));
  }
}

// Each collectible held is one daub; the award of the move is one ledger row, and the move is sent again to a
// fetch until it is saved, without paying again.
TEST_F(ThemeBoardMoves, EveryCollectibleIsOneDaubPaidOnceAndRepeatedUntilSaved) {
  // Enough to force a bingo: a card has 24 cells to daub, so it must be finished by its 24th daub
  // at the latest, and the rest go on to another card.
  Hold(30);
  const std::int64_t before = backend.Balance(player.userId);
  const std::size_t rows = backend.Ledger(player.userId).size();
  const Value move = Open();
  EXPECT_EQ(move["collectibleCount"], Value(30));
  EXPECT_EQ(Daubs(move), 30);
  std::int64_t earned = 0;
  std::int32_t bingos = 0;
  for (const Value& entry : move["metaGameWins"].Items()) {
    earned += entry["tokensEarned"].ToInt64();
    bingos += entry["isPatternMatch"] == Value(true);
    // Row 2, column 2 is the centre of the 5 by 5 card. It takes no daub, which leaves 24 of the
    // 25 cells.
    EXPECT_EQ(entry["daubConfig"][2][2], Value(-1));
    EXPECT_EQ(entry["cardConfig"][2][2], Value(""));
  }
  ASSERT_GT(bingos, 0) << "30 daubs on 24 cells make a bingo";
  // Whether these daubs also complete the board depends on the draw, so the test reads it from the
  // reply and adds the prize only then.
  const std::int64_t mega = move["metaGameCompletionTriggered"] == Value(true) ? 50000 : 0;
  EXPECT_EQ(move["totalPayout"].ToInt64(), earned + mega);
  EXPECT_EQ(backend.Balance(player.userId), before + earned + mega);
  EXPECT_EQ(move["newGameState"]["tokenBalance"].ToInt64(), before + earned + mega);
  EXPECT_EQ(move["newGameState"]["collectibles"], Value::Map({{"1", 0}}))
      << "a kind spent to none is sent as 0";
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);

  // The whole reply is compared, so a repeat that drew other daubs or another balance would fail,
  // and the row count shows that it was not paid again.
  EXPECT_EQ(Open(), move);
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);

  const Value saved = Save();
  EXPECT_EQ(saved["metaGameWins"].Size(), 0u);
  EXPECT_EQ(saved["newGameState"]["tokenBalance"].ToInt64(), before + earned + mega);
  EXPECT_EQ(saved["newGameState"]["collectibles"], Value::Map({{"1", 0}}))
      << "the post's own state is not believed";
  // Once saved, the move is gone, and with no collectibles left the fetch has nothing to daub and
  // writes no row.
  EXPECT_EQ(Daubs(Open()), 0);
  EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1);
}

// After the debug panel wipes the player's video bingo, the board's moves count from one again, and each is
// still paid: its ledger row is not taken for a repeat of one before the wipe.
TEST_F(ThemeBoardMoves, AWipedBoardPaysItsMovesAgain) {
  // The second pass repeats the first after a wipe. Balance and row count are read afresh in each
  // pass, so each must add its own payout and one row.
  for (std::int32_t time = 0; time < 2; ++time) {
    Hold(30);
    const std::int64_t before = backend.Balance(player.userId);
    const std::size_t rows = backend.Ledger(player.userId).size();
    const Value move = Open();
    // A move that paid nothing would satisfy the balance check below without proving anything.
    ASSERT_GT(move["totalPayout"].ToInt64(), 0) << time;
    EXPECT_EQ(backend.Balance(player.userId), before + move["totalPayout"].ToInt64()) << time;
    EXPECT_EQ(backend.Ledger(player.userId).size(), rows + 1) << time;
    Save();
    backend.With([&](Services& services) { BingoTable(services, player.userId).Clear(); });
  }
}

// A daub is placed on an open cell only, and an entry's anticipation names the one cell a pattern lacks.
TEST(ThemeBoardRulesTest, DaubsFillOpenCellsAndABingoDealsANewCard) {
  // The only pattern is row 0 across the five columns, and the second bingo completes the board.
  ThemeBoardRules rules{.symbolCount = 24, .winPerBingo = 10, .maxBingoCount = 2, .megaPrize = 100};
  rules.patterns.push_back(
      {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ThemeBoardRecord record;
  Core::Random random(7);
  ThemeBoard board(rules, record, random);
  // Far more daubs than two cards of 24 cells can take, so the board must stop by itself. It pays
  // 10 for each of the two bingos and 100 for completion, 120 in all.
  const ThemeBoard::Move move = board.Play(200);
  EXPECT_TRUE(record.complete);
  EXPECT_EQ(record.bingoCount, 2);
  EXPECT_EQ(move.payout, 10 + 10 + 100);
  std::int32_t placed = 0;
  ASSERT_EQ(move.wins.Size(), 2u) << "no card after the last bingo of the board";
  for (const Value& entry : move.wins.Items()) {
    std::set<std::int32_t> cells;
    for (const Value& daub : entry["daubList"].Items()) {
      const std::int32_t row = daub["rowIndex"].ToInt32();
      const std::int32_t column = daub["columnIndex"].ToInt32();
      EXPECT_EQ(entry["daubConfig"][row][column], Value(0));
      // Cells are numbered row + 5 * column, as in the record's `daubed`; the insert fails if a
      // card's cell is daubed twice.
      EXPECT_TRUE(cells.insert(row + 5 * column).second);
      ++placed;
    }
    EXPECT_EQ(entry["isPatternMatch"], Value(true));
  }
  EXPECT_EQ(placed, move.daubs);
  EXPECT_LT(move.daubs, 200) << "a complete board takes no more daubs";

  ThemeBoardRecord open;
  ThemeBoard fresh(rules, open, random);
  // The card is dealt first, so that the daubs set by hand below lie on the card that Play goes on
  // with.
  fresh.DealCard();
  // Leaves open the centre, 12, and two cells of the pattern: 15 is row 0, column 3 and 20 is row
  // 0, column 4. One daub must land on one of those two and cannot yet make a bingo.
  for (std::int32_t cell = 0; cell < 25; ++cell) {
    if (cell != 12 && cell != 15 && cell != 20) open.daubed[static_cast<std::size_t>(cell)] = 1;
  }
  const ThemeBoard::Move one = fresh.Play(1);
  ASSERT_EQ(one.wins.Size(), 1u);
  const Value& daub = one.wins[0]["daubList"][0];
  const Value& anticipation = one.wins[0]["anticipationCell"];
  ASSERT_EQ(anticipation.Size(), 1u);
  EXPECT_EQ(anticipation[0]["rowIndex"], Value(0));
  // The draw decides which cell is daubed, but the columns always sum to 7: a daub in column 3
  // leaves column 4 to anticipate, and the other way round.
  EXPECT_EQ(anticipation[0]["columnIndex"].ToInt32() + daub["columnIndex"].ToInt32(), 3 + 4)
      << "the one of cells 15 and 20 that the daub left open";
}

}  // namespace
}  // namespace Backend
