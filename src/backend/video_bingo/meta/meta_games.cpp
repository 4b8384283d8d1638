/*
 * Finds the player's cohort from the setting "videobingo" and runs the meta game it names. That
 * cohort shapes the engine configuration, the session state and the moves. Games with functions of
 * their own are handed on to them, while the theme board and the zombie lanes are played here. For
 * these two, a move reads its record from the player's meta values as a copy, changes it, spends
 * and books, and stores the copy back before the reply's session state is built, so that the state
 * shows the move just made.
 */
#include "backend/video_bingo/meta/meta_games.h"

#include <fmt/core.h>

#include <stdexcept>

#include "backend/http.h"
#include "backend/services.h"
#include "backend/video_bingo/meta/replies.h"
#include "backend/video_bingo/meta/theme_board.h"
#include "backend/video_bingo/meta/zombies.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

// This name and the next serve twice: they are matched against the cohort's "game", and they are
// the keys of the games' records in the player's meta values. Changing one would leave the records
// already stored under it unread.
constexpr char kThemeBoard[] = "MetaBingo";
constexpr char kZombies[] = "Zombie";
constexpr char kMetaSwitch[] = "videobingo.metagame.isEnabled";
// Sits beside the games' records in the meta values and holds a map from a game's name to true, so
// one player can be new to one game and not to another.
constexpr char kIntroduced[] = "introduced";

// The setting may be a map or a text holding JSON; both are read alike. Text that does not parse,
// or a setting without a textual "tlc", gives an empty name instead of an error.
std::string CohortName(const Services& services) {
  const Value& setting = services.data.configuration["videobingo"];
  const Value cohort = setting.IsText() ? Core::TryParseJson(setting.Text()).value_or(Value()) : setting;
  return cohort["tlc"].TryText().value_or("");
}

Value Collectibles(const BingoPlayer& player) {
  Value held = Value::Map();
  for (const auto& [id, count] : player.collectibles) held.Set(id, count);
  return held;
}

// A negative count is taken as none, so that it cannot reduce what the other kinds add up to:
// counts of 3 and -1 give 3, not 2.
std::int32_t HeldCount(const BingoPlayer& player) {
  std::int32_t count = 0;
  for (const auto& [id, held] : player.collectibles) count += std::max(held, 0);
  return count;
}

// Returns a copy, or a fresh record for a player who has none yet. Changes to it last only if the
// caller puts it back under the same key with player.meta.Set.
ZombieRecord ZombiesOf(const BingoPlayer& player) {
  const Value& stored = player.meta[kZombies];
  return stored.IsMap() ? Core::FromValue<ZombieRecord>(stored) : ZombieRecord{};
}

// Spends collectible 1 first, as the device does, then the others in order of id. A kind spent to none stays
// at 0: the game keeps any count that a reply leaves out.
void Spend(BingoPlayer& player, std::int32_t spent) {
  // Captures "spent" by reference, so each call lowers what is still owed by the next. With 2 of
  // kind 1, 5 of kind 2 and 4 to spend, kind 1 drops to 0, then kind 2 to 3.
  const auto take = [&](std::int32_t& held) {
    const std::int32_t taken = std::min(std::max(held, 0), spent);
    held -= taken;
    spent -= taken;
  };
  if (auto first = player.collectibles.find("1"); first != player.collectibles.end()) take(first->second);
  // Kind 1 is visited again here without harm: either it is already at 0 or nothing is left to
  // spend. If the player holds too little, the rest of "spent" is dropped and no count falls below
  // 0.
  for (auto& [id, held] : player.collectibles) take(held);
}

ThemeBoardRecord ThemeBoardOf(const BingoPlayer& player) {
  const Value& stored = player.meta[kThemeBoard];
  return stored.IsMap() ? Core::FromValue<ThemeBoardRecord>(stored) : ThemeBoardRecord{};
}

// Anything but a stored true, a missing entry included, means that the game is still new to the
// player.
bool Introduced(const BingoPlayer& player, const MetaCohort& cohort) {
  return player.meta[kIntroduced][cohort.game] == Value(true);
}

// A move that no longer carries the first-time flag ends the player's introduction to the game: its
// first-time popups have shown, whether or not the move itself is taken. Reports whether it ended now.
bool NoteIntroduction(BingoPlayer& player, const MetaCohort& cohort, const Value& params) {
  // A request without the flag also ends the introduction, since only an explicit true keeps it
  // open. Later calls return false, which spares the caller another save.
  if (!cohort.firstTimePopups || params["isTlcFTUE"] == Value(true) || Introduced(player, cohort))
    return false;
  // Starts from the marks already stored, so that those of other games survive when this one is
  // set.
  Value introduced = player.meta[kIntroduced].IsMap() ? player.meta[kIntroduced] : Value::Map();
  introduced.Set(cohort.game, true);
  player.meta.Set(kIntroduced, introduced);
  return true;
}

// Declared ahead because MiniGameState, which wraps it, comes first.
Value GameState(const MetaCohort& cohort, const BingoPlayer& player);

// Replaces the first-time flag that GameState gave only where the cohort asks for popups;
// elsewhere the game's own value of the flag stands.
Value MiniGameState(const MetaCohort& cohort, const BingoPlayer& player) {
  Value state = GameState(cohort, player);
  if (cohort.firstTimePopups) state.Set("isTlcFTUE", !Introduced(player, cohort));
  return state;
}

// The first rules present decide which game answers. The state built below the tests is for the
// theme board and the zombies, with defaults for members that the game does not fill in.
Value GameState(const MetaCohort& cohort, const BingoPlayer& player) {
  if (cohort.race) return RaceSessionParams(cohort, player);
  if (cohort.puzzle) return PuzzleSessionParams(cohort, player);
  if (cohort.mystery) return MysterySessionParams(cohort, player);
  if (cohort.hiddenObject) return HiddenObjectSessionParams(cohort, player);
  if (cohort.plotFill) return PlotFillSessionParams(cohort, player);
  if (cohort.saga) return SagaSessionParams(cohort, player);
  if (cohort.pathFinder) return PathFinderSessionParams(cohort, player);
  if (cohort.diceBoard) return DiceBoardSessionParams(cohort, player);
  Value state = Value::Map({{"type", cohort.game},
                            {"engineName", cohort.engineName},
                            {"totalBingoCalled", 0},
                            {"tokensEarned", 0},
                            {"isTlcFTUE", false},
                            {"metaGameOption", ""},
                            {"metaGameCompletionTriggered", false},
                            {"status", Value::Map()}});
  if (cohort.game == kThemeBoard) {
    const ThemeBoardRecord record = ThemeBoardOf(player);
    state.Set("totalBingoCalled", record.bingoCount);
    state.Set("tokensEarned", record.tokensEarned);
    state.Set("metaGameCompletionTriggered", record.complete);
  }
  if (cohort.zombies) {
    // The player is const here and the record a local copy, so whatever Start does to it is not
    // kept. FetchZombies is where a started record is stored.
    ZombieRecord record = ZombiesOf(player);
    ZombieLanes lanes(*cohort.zombies, record);
    lanes.Start();
    const Value wins = lanes.Wins(HeldCount(player));
    // Copied over the defaults above, so a member of the same name replaces its default.
    // "tokensEarned" is set afterwards and therefore comes from the record in any case.
    for (const auto& [key, value] : wins.Members()) state.Set(key, value);
    state.Set("tokensEarned", record.tokensEarned);
  }
  return state;
}

}  // namespace

void ThemeBoardRules::Describe(Core::TypeTable<ThemeBoardRules>& type) {
  type.Field("symbolCount", &ThemeBoardRules::symbolCount)
      .Field("winPerBingo", &ThemeBoardRules::winPerBingo)
      .Field("maxBingoCount", &ThemeBoardRules::maxBingoCount)
      .Field("megaPrize", &ThemeBoardRules::megaPrize)
      .Field("patterns", &ThemeBoardRules::patterns);
}

// The optional rules at the end select the game: GameState, Fetch and Post test which of them is
// present.
void MetaCohort::Describe(Core::TypeTable<MetaCohort>& type) {
  type.Field("tlc", &MetaCohort::tlc)
      .Field("game", &MetaCohort::game)
      .Field("engineName", &MetaCohort::engineName)
      .Field("gameVersion", &MetaCohort::gameVersion)
      .Field("clientData", &MetaCohort::clientData)
      .Field("collectiblesRequired", &MetaCohort::collectiblesRequired)
      .Field("gameType", &MetaCohort::gameType)
      .Field("milestones", &MetaCohort::milestones)
      .Field("firstTimePopups", &MetaCohort::firstTimePopups)
      .Field("themeBoard", &MetaCohort::themeBoard)
      .Field("zombies", &MetaCohort::zombies)
      .Field("race", &MetaCohort::race)
      .Field("mystery", &MetaCohort::mystery)
      .Field("puzzle", &MetaCohort::puzzle)
      .Field("hiddenObject", &MetaCohort::hiddenObject)
      .Field("plotFill", &MetaCohort::plotFill)
      .Field("saga", &MetaCohort::saga)
      .Field("pathFinder", &MetaCohort::pathFinder)
      .Field("diceBoard", &MetaCohort::diceBoard);
}

// Stops at the first cohort that fails, by throwing. Within a cohort the first rules present are
// checked and the rest passed over, in the same order as GameState picks them. Only a cohort that
// has none of the eight tested first is judged by its "game" name.
void CheckMetaCohorts(const std::vector<MetaCohort>& cohorts) {
  for (const MetaCohort& cohort : cohorts) {
    if (cohort.race) {
      cohort.race->Check(cohort.tlc);
      continue;
    }
    if (cohort.puzzle) {
      cohort.puzzle->Check(cohort.tlc);
      continue;
    }
    if (cohort.mystery) {
      cohort.mystery->Check(cohort.tlc);
      continue;
    }
    if (cohort.hiddenObject) {
      cohort.hiddenObject->Check(cohort.tlc);
      continue;
    }
    if (cohort.plotFill) {
      cohort.plotFill->Check(cohort.tlc);
      continue;
    }
    if (cohort.saga) {
      cohort.saga->Check(cohort.tlc);
      continue;
    }
    if (cohort.pathFinder) {
      cohort.pathFinder->Check(cohort.tlc);
      continue;
    }
    if (cohort.diceBoard) {
      cohort.diceBoard->Check(cohort.tlc);
      continue;
    }
    if (cohort.game == kZombies) {
      // The name alone does not make a zombie game: Fetch and Post look for the rules, and without
      // them would go on to the theme board.
      if (!cohort.zombies) throw std::invalid_argument("videoBingo: " + cohort.tlc + " needs its zombies");
      cohort.zombies->Check(cohort.tlc);
      continue;
    }
    if (cohort.game != kThemeBoard) throw std::invalid_argument("videoBingo: no meta game " + cohort.game);
    if (!cohort.themeBoard)
      throw std::invalid_argument("videoBingo: " + cohort.tlc + " needs its themeBoard");
    const ThemeBoardRules& board = *cohort.themeBoard;
    // A 5 x 5 card has 25 cells, and the free centre needs no symbol, which leaves 24. As a card
    // shows each symbol at most once, fewer could not fill it; the struct's default of 12 is
    // refused, so the configuration has to give the number.
    if (board.symbolCount < 24 || board.maxBingoCount < 1 || board.patterns.empty())
      throw std::invalid_argument("videoBingo: " + cohort.tlc +
                                  " needs 24 symbols, a bingo count and patterns");
    for (const auto& overlay : board.patterns) {
      // Both directions are tested: an overlay of four rows fails at once, and one of five rows
      // fails if a single row has four columns.
      bool square = overlay.size() == 5;
      for (const auto& row : overlay) square = square && row.size() == 5;
      if (!square)
        throw std::invalid_argument("videoBingo: " + cohort.tlc + " has a pattern that is not 5 x 5");
    }
  }
}

// The pointer leads into the configured list, which must neither change nor go away while it is in
// use; MetaGames holds it for its whole life. If two cohorts share a "tlc", the first is taken.
const MetaCohort* CohortOf(const Services& services) {
  const std::string name = CohortName(services);
  for (const MetaCohort& cohort : services.data.videoBingo.metaGames) {
    if (cohort.tlc == name) return &cohort;
  }
  return nullptr;
}

// An empty value tells the caller that the key is not derived here, which differs from the false
// given for the switch when the player has no meta game.
Value DerivedSetting(const Services& services, const std::string& key) {
  if (key != kMetaSwitch) return Value();
  return CohortOf(services) != nullptr;
}

// Works on its own copy of the configuration and returns it unchanged when the cohort has no meta
// game.
Value WithMetaEngine(const Services& services, Value engineConfig) {
  const MetaCohort* cohort = CohortOf(services);
  if (cohort == nullptr) return engineConfig;
  Value engine = Value::Map({{"type", cohort->game},
                             {"id", cohort->engineName},
                             {"gameVersion", cohort->gameVersion},
                             {"clientData", cohort->clientData}});
  if (cohort->themeBoard) {
    const ThemeBoardRules& board = *cohort->themeBoard;
    Value patterns = Value::Array();
    // Ids follow the position in the rules and are raised before use, so three patterns become 1,
    // 2 and 3. Reordering the patterns therefore renumbers them for the game.
    std::int32_t id = 0;
    for (const auto& overlay : board.patterns) {
      patterns.Add(
          Value::Map({{"patternId", ++id}, {"overlay", Core::ToValue(overlay)}, {"patternType", "meta"}}));
    }
    engine.Set("bingoPatterns", patterns);
    engine.Set("winPerBingo", board.winPerBingo);
    engine.Set("maxBingoCount", board.maxBingoCount);
    engine.Set("megaPrize", board.megaPrize);
  }
  if (cohort->zombies) cohort->zombies->AddTo(engine);
  if (cohort->race) cohort->race->AddTo(engine);
  if (cohort->puzzle) cohort->puzzle->AddTo(engine);
  if (cohort->mystery) cohort->mystery->AddTo(engine);
  if (cohort->hiddenObject) cohort->hiddenObject->AddTo(engine);
  if (cohort->plotFill) cohort->plotFill->AddTo(engine);
  if (cohort->saga) cohort->saga->AddTo(engine);
  if (cohort->pathFinder) cohort->pathFinder->AddTo(engine);
  if (cohort->diceBoard) cohort->diceBoard->AddTo(engine);
  // The list is replaced, not extended: after this the cohort's engine is the only entry.
  Value engines = Value::Array();
  engines.Add(engine);
  engineConfig.Set("miniGameEngines", engines);
  // A copy is changed and set back, so the members of "clientConfig" not named here keep their
  // values.
  Value client = engineConfig["clientConfig"];
  client.Set("milestones", cohort->milestones);
  // Left alone when empty, so that the table's own "gameType" stays in force.
  if (!cohort->gameType.empty()) client.Set("gameType", cohort->gameType);
  engineConfig.Set("clientConfig", client);
  return engineConfig;
}

// Expects "isFreeRoundEnabled" to be in the state already, since it is copied from there. The
// first four members are set for every player; those that describe a game follow only if there is
// a cohort.
void AddMetaSessionState(const Services& services, const BingoPlayer& player, Value& state) {
  const MetaCohort* cohort = CohortOf(services);
  state.Set("isFreeRoundActive", state["isFreeRoundEnabled"]);
  state.Set("collectibles", Collectibles(player));
  state.Set("gameVersion", cohort != nullptr ? cohort->gameVersion : "");
  state.Set("totalNumberOfCardsPlayed", player.gamePlayCounter);
  if (cohort == nullptr) return;
  state.Set("collectiblesRequired", cohort->mystery      ? MysteryCollectiblesRequired(*cohort, player)
                                    : cohort->plotFill   ? PlotFillCollectiblesRequired(*cohort, player)
                                    : cohort->saga       ? SagaCollectiblesRequired(*cohort, player)
                                    : cohort->pathFinder ? PathFinderCollectiblesRequired(*cohort, player)
                                    : cohort->puzzle     ? PuzzleCollectiblesRequired(*cohort, player)
                                                         : cohort->collectiblesRequired);
  state.Set("totalNumberOfBingosAchieved", cohort->themeBoard ? ThemeBoardOf(player).bingoCount : 0);
  state.Set("miniGameState", MiniGameState(*cohort, player));
}

// Looks the cohort up once. A player without one can still construct this; the refusal comes when
// a move is asked for.
MetaGames::MetaGames(Services& services, BingoTable& table)
    : services(services), table(table), cohort(CohortOf(services)) {}

const MetaCohort& MetaGames::Cohort() const {
  if (cohort == nullptr) throw Refusal(404, "The player's cohort has no meta game.");
  return *cohort;
}

// A move not yet saved is sent again, as it was, until the next bingo round is dealt: a fetch that follows a
// lost reply replays the same daubs, paid once.
Value MetaGames::Fetch() {
  const MetaCohort& game = Cohort();
  if (game.zombies) return FetchZombies(game);
  if (game.race) return FetchRace(services, table, game);
  if (game.puzzle) return FetchPuzzle(services, table, game);
  if (game.mystery) return FetchMystery(services, table, game);
  if (game.hiddenObject) return FetchHiddenObject(services, table, game);
  if (game.plotFill) return FetchPlotFill(services, table, game);
  if (game.saga) return FetchSaga(services, table, game);
  if (game.pathFinder) return FetchPathFinder(services, table, game);
  if (game.diceBoard) return FetchDiceBoard(services, table, game);
  BingoPlayer& player = table.Player();
  ThemeBoardRecord record = ThemeBoardOf(player);
  // The round counter ties the kept reply to the round it was made in. In the same round it is
  // returned whole, before anything is spent or booked; once the counter has moved on it is
  // ignored and a new move is played.
  if (record.pendingReply.IsMap() && record.pendingRound == player.gamePlayCounter)
    return record.pendingReply;
  ThemeBoard board(*game.themeBoard, record, services.random);
  // A completed board is offered 0 collectibles, so those still held are not turned into daubs.
  const ThemeBoard::Move move = board.Play(record.complete ? 0 : HeldCount(player));
  SpendCollectibles(player, move.daubs);
  if (move.daubs > 0) {
    // The series is drawn at the first move that daubs and then stays, so the ledger rows of one
    // record share it and differ in their move number.
    if (record.series.empty())
      record.series =
          fmt::format("{:x}{:x}", services.random.Range(0, 1 << 30), services.random.Range(0, 1 << 30));
    // Raised before booking, so the first row ends in "move 1" and no two rows of a series have
    // the same text.
    ++record.moves;
    table.Book(move.payout, "videoBingoMetaGame",
               fmt::format("{} {} move {}", game.game, record.series, record.moves));
  }
  // Stored before the reply is put together: SessionState is given no record and can show this
  // move only through the player.
  player.meta.Set(kThemeBoard, Core::ToValue(record));
  Value reply = Value::Map({{"totalPayout", move.payout},
                            {"badgesWon", Value::Array()},
                            {"collectibleCount", move.daubs},
                            {"metaGameWins", move.wins},
                            {"preProcessBingoCount", move.bingoCountBefore},
                            {"metaGameCompletionTriggered", record.complete},
                            {"newGameState", table.SessionState()}});
  if (move.daubs > 0) {
    // The reply can be kept only now that it exists, hence the second store of the record. A fetch
    // without daubs keeps no reply, so collectibles won later in the round can still be played.
    record.pendingReply = reply;
    record.pendingRound = player.gamePlayCounter;
    player.meta.Set(kThemeBoard, Core::ToValue(record));
  }
  table.Save();
  return reply;
}

// The theme board has no move of its own: a post saves, which settles the move that was fetched. The
// request's state is not read.
Value MetaGames::Post(const Value& request) {
  const MetaCohort& game = Cohort();
  if (!request["request"].IsMap() && !request.IsMap()) throw Refusal(400, "A mini-game post has a request.");
  // Accepts the request either wrapped in "request" or bare, and reads both the same way from here
  // on.
  const Value& root = request["request"].IsMap() ? request["request"] : request;
  // Saved at once and before the game sees the move, because the game may refuse it by throwing,
  // and the introduction has ended even then.
  if (NoteIntroduction(table.Player(), game, root["state"]["miniGameState"])) table.Save();
  if (game.zombies) return PostZombies(game, request["request"].IsMap() ? request["request"] : request);
  if (game.race)
    return PostRace(services, table, game, request["request"].IsMap() ? request["request"] : request);
  if (game.puzzle)
    return PostPuzzle(services, table, game, request["request"].IsMap() ? request["request"] : request);
  if (game.mystery)
    return PostMystery(services, table, game, request["request"].IsMap() ? request["request"] : request);
  if (game.hiddenObject)
    return PostHiddenObject(services, table, game, request["request"].IsMap() ? request["request"] : request);
  if (game.plotFill)
    return PostPlotFill(services, table, game, request["request"].IsMap() ? request["request"] : request);
  if (game.saga)
    return PostSaga(services, table, game, request["request"].IsMap() ? request["request"] : request);
  if (game.pathFinder)
    return PostPathFinder(services, table, game, request["request"].IsMap() ? request["request"] : request);
  if (game.diceBoard)
    return PostDiceBoard(services, table, game, request["request"].IsMap() ? request["request"] : request);
  BingoPlayer& player = table.Player();
  ThemeBoardRecord record = ThemeBoardOf(player);
  // With the kept reply gone, the next fetch plays a new move even within the same round.
  record.pendingReply = Value();
  player.meta.Set(kThemeBoard, Core::ToValue(record));
  table.Save();
  return Value::Map({{"totalPayout", 0},
                     {"badgesWon", Value::Array()},
                     {"collectibleCount", 0},
                     {"metaGameWins", Value::Array()},
                     {"preProcessBingoCount", record.bingoCount},
                     {"metaGameCompletionTriggered", record.complete},
                     {"newGameState", table.SessionState()},
                     {"engine", game.engineName}});
}

Value MetaGames::FetchZombies(const MetaCohort& game) {
  BingoPlayer& player = table.Player();
  ZombieRecord record = ZombiesOf(player);
  ZombieLanes lanes(*game.zombies, record);
  // A fetch may start the lanes, so the record is stored and saved although nothing is paid or
  // spent.
  lanes.Start();
  player.meta.Set(kZombies, Core::ToValue(record));
  table.Save();
  return Value::Map({{"totalPayout", 0},
                     {"metaGameWins", lanes.Wins(HeldCount(player))},
                     {"newGameState", table.SessionState()}});
}

// A save or a wave's completion. The collectibles spent are what the backend held less what the device says
// it holds; the kills and streaks are paid within that and the wave's bounds, as one ledger row. The same
// request sent again spends nothing more and so pays nothing more.
Value MetaGames::PostZombies(const MetaCohort& game, const Value& root) {
  BingoPlayer& player = table.Player();
  ZombieRecord record = ZombiesOf(player);
  ZombieLanes lanes(*game.zombies, record);
  // Has to read the count held before Spend lowers it. With 10 held and 7 reported by the device,
  // 3 are spent; the same request again finds 7 held and spends 0.
  const ZombieLanes::Report report = ZombieLanes::ReportOf(root["state"]["miniGameState"], HeldCount(player));
  const std::int64_t payout = lanes.Apply(report);
  Spend(player, report.spent);
  if (record.series.empty())
    record.series =
        fmt::format("{:x}{:x}", services.random.Range(0, 1 << 30), services.random.Range(0, 1 << 30));
  // Without a payout there is no ledger row and no new move number, so the numbers count paid
  // moves only.
  if (payout != 0) {
    ++record.moves;
    table.Book(payout, "videoBingoMetaGame",
               fmt::format("{} {} move {}", game.game, record.series, record.moves));
  }
  player.meta.Set(kZombies, Core::ToValue(record));
  table.Save();
  // The wins are worked out from the count left after Spend, not from the one the report was read
  // against.
  return Value::Map({{"totalPayout", payout},
                     {"metaGameWins", lanes.Wins(HeldCount(player))},
                     {"newGameState", table.SessionState()}});
}

}  // namespace Backend
