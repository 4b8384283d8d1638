// The authored rules of video bingo: what its engine configuration tells the game, and how the backend deals
// and pays a round.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/slots/math_file.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

inline constexpr std::string_view kVideoBingoGameId = "video_bingo";
inline constexpr int kCardCells = 25;
inline constexpr int kCentreCell = 12;

// A card's cells are kept row by row; the game sends and reads them as five columns of five.
constexpr int CardCell(int row, int column) {
  return row * 5 + column;
}

struct BingoPattern {
  static void Describe(Core::TypeTable<BingoPattern>& type);

  std::int32_t patternId = 0;
  // Five columns of five rows, as the game reads it: 1 where a daub is needed.
  std::vector<std::vector<std::int32_t>> overlay;
  std::string patternType = "standard";

  // Row-major cell numbers, 0 to 24.
  std::vector<std::int32_t> Cells() const;
};

struct BingoPayRow {
  static void Describe(Core::TypeTable<BingoPayRow>& type);

  // "StandardMatch", "BonusMatch" or "ExtraMatch".
  std::string id;
  Core::Value sym;
  // Bets per card for one, two and three patterns on a card.
  std::vector<std::int32_t> patternCountMultiplier;
};

// What GET /videobingo/engineconfig sends, in the members that the game reads.
struct BingoEngineConfig {
  static void Describe(Core::TypeTable<BingoEngineConfig>& type);

  Core::Value ToWire() const;

  std::string name;
  std::vector<std::int32_t> reelSizes;
  // Bets per card, ascending.
  std::vector<std::int64_t> betOptions;
  std::vector<BingoPayRow> payTable;
  // Named tables; "primary" holds the jackpot's bingo count.
  Core::Value payTables = Core::Value::Map();
  std::vector<BingoPattern> patterns;
  Core::Value miniGameEngines = Core::Value::Array();
  // Collectibles, boost products, the game type and the free round's bet, as the game reads them.
  Core::Value clientConfig = Core::Value::Map();
};

struct VideoBingoRules {
  static void Describe(Core::TypeTable<VideoBingoRules>& type);
  // Throws std::invalid_argument for patterns or tables that the game could not read.
  void Check() const;

  // Multiples of the bet per card, by the number of patterns of a kind on one card, from 1.
  const std::vector<std::int32_t>& Multipliers(std::string_view payRowId) const;
  // Plain patterns on one card that win the progressive jackpot.
  std::int32_t JackpotBingoCount() const;
  std::int64_t FreeRoundBet() const;
  // The ids of the collectibles that cards may carry.
  std::vector<std::int32_t> CollectibleIds() const;

  BingoEngineConfig engineConfig;
  // Counted balls in a round; bonus balls come on top.
  std::int32_t startBallCount = 32;
  std::int32_t bonusBalls = 2;
  std::int32_t prizeBalls = 2;
  // A prize ball pays this many bets per card on each card that daubs it.
  std::int32_t prizeAward = 1;
  // The wild ball comes within these counted balls, from 0.
  std::int32_t wildBallFrom = 8;
  std::int32_t wildBallTo = 24;
  std::int32_t extraBallsPerPowerUp = 3;
  std::int32_t extraDaubsPerCard = 2;
  std::int32_t collectiblesPerCard = 2;
  // A new player gets this many free rounds after the first-time round.
  std::int32_t freeRounds = 1;
  // The pots of "video_bingo".
  std::vector<JackpotTier> jackpots;
  // DELETE /videobingo/debug/cleargamestate answers only while this is on.
  bool debugReset = false;
  // The cohorts that have a meta game.
  std::vector<MetaCohort> metaGames;
};

}  // namespace Backend
