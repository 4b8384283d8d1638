/*
 * Checks video bingo's configuration and answers the lookups that rounds make in it. Check throws
 * at the first setting that breaks a rule; the lookups, and the dealing and paying built on them,
 * test little themselves and count on its having passed.
 */
#include "backend/video_bingo/rules.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/value_mapping.h"

namespace Backend {

void BingoPattern::Describe(Core::TypeTable<BingoPattern>& type) {
  type.Field("patternId", &BingoPattern::patternId)
      .Field("overlay", &BingoPattern::overlay)
      .Field("patternType", &BingoPattern::patternType);
}

// The overlay is given column first, while a card is stored row by row: overlay[0][2] is row 2 of
// column 0 and becomes cell 10. Only entries of exactly 1 count.
std::vector<std::int32_t> BingoPattern::Cells() const {
  std::vector<std::int32_t> cells;
  for (std::size_t column = 0; column < overlay.size(); ++column) {
    for (std::size_t row = 0; row < overlay[column].size(); ++row) {
      if (overlay[column][row] == 1)
        cells.push_back(CardCell(static_cast<int>(row), static_cast<int>(column)));
    }
  }
  std::ranges::sort(cells);
  return cells;
}

void BingoPayRow::Describe(Core::TypeTable<BingoPayRow>& type) {
  type.Field("id", &BingoPayRow::id)
      .Field("sym", &BingoPayRow::sym)
      .Field("patternCountMultiplier", &BingoPayRow::patternCountMultiplier);
}

void BingoEngineConfig::Describe(Core::TypeTable<BingoEngineConfig>& type) {
  type.Field("name", &BingoEngineConfig::name)
      .Field("reelSizes", &BingoEngineConfig::reelSizes)
      .Field("betOptions", &BingoEngineConfig::betOptions)
      .Field("payTable", &BingoEngineConfig::payTable)
      .Field("payTables", &BingoEngineConfig::payTables)
      .Field("patterns", &BingoEngineConfig::patterns)
      .Field("miniGameEngines", &BingoEngineConfig::miniGameEngines)
      .Field("clientConfig", &BingoEngineConfig::clientConfig);
}

Core::Value BingoEngineConfig::ToWire() const {
  return Core::ToValue(*this);
}

void VideoBingoRules::Describe(Core::TypeTable<VideoBingoRules>& type) {
  type.Field("engineConfig", &VideoBingoRules::engineConfig)
      .Field("startBallCount", &VideoBingoRules::startBallCount)
      .Field("bonusBalls", &VideoBingoRules::bonusBalls)
      .Field("prizeBalls", &VideoBingoRules::prizeBalls)
      .Field("prizeAward", &VideoBingoRules::prizeAward)
      .Field("wildBallFrom", &VideoBingoRules::wildBallFrom)
      .Field("wildBallTo", &VideoBingoRules::wildBallTo)
      .Field("extraBallsPerPowerUp", &VideoBingoRules::extraBallsPerPowerUp)
      .Field("extraDaubsPerCard", &VideoBingoRules::extraDaubsPerCard)
      .Field("collectiblesPerCard", &VideoBingoRules::collectiblesPerCard)
      .Field("freeRounds", &VideoBingoRules::freeRounds)
      .Field("jackpots", &VideoBingoRules::jackpots)
      .Field("debugReset", &VideoBingoRules::debugReset)
      .Field("metaGames", &VideoBingoRules::metaGames);
}

void VideoBingoRules::Check() const {
  // The test for emptiness comes first because front() needs an entry. In ascending order the
  // front is the smallest, so one comparison proves every bet positive.
  if (engineConfig.betOptions.empty() || !std::ranges::is_sorted(engineConfig.betOptions) ||
      engineConfig.betOptions.front() <= 0) {
    throw std::invalid_argument("videoBingo: betOptions must be positive and ascending");
  }
  std::set<std::int32_t> ids;
  for (const BingoPattern& pattern : engineConfig.patterns) {
    // Has to precede Cells(), which would turn a sixth row or column into a wrong cell.
    const bool isSquare =
        pattern.overlay.size() == 5 &&
        std::ranges::all_of(pattern.overlay, [](const auto& column) { return column.size() == 5; });
    if (!isSquare)
      throw std::invalid_argument(fmt::format("videoBingo: pattern {} is not 5 x 5", pattern.patternId));
    if (!ids.insert(pattern.patternId).second) {
      throw std::invalid_argument(fmt::format("videoBingo: pattern {} is there twice", pattern.patternId));
    }
    const std::vector<std::int32_t> cells = pattern.Cells();
    // A pattern without cells would be complete on every card, and one with the centre on none,
    // since the centre holds 0 and that is never called or daubed.
    if (cells.empty() || std::ranges::count(cells, kCentreCell) > 0) {
      throw std::invalid_argument(fmt::format(
          "videoBingo: pattern {} must need some cells, and not the free centre", pattern.patternId));
    }
    // BingoRound::PatternsInPlay passes over any other type in silence, so a misspelt one is
    // stopped here.
    if (pattern.patternType != "standard" && pattern.patternType != "extra" &&
        pattern.patternType != "bonus") {
      throw std::invalid_argument(fmt::format("videoBingo: pattern {} has no known type", pattern.patternId));
    }
  }
  // The game tells single, double and triple bingos apart by these, so they must differ.
  const std::vector<std::int32_t>& plain = Multipliers("StandardMatch");
  if (plain.size() < 3 || plain[0] <= 0 || plain[0] >= plain[1] || plain[1] >= plain[2]) {
    throw std::invalid_argument("videoBingo: StandardMatch needs three ascending multipliers");
  }
  // A missing row comes back from Multipliers as an empty list, so this catches both an absent row
  // and one without numbers.
  if (Multipliers("BonusMatch").empty() || Multipliers("BonusMatch").front() <= 0) {
    throw std::invalid_argument("videoBingo: BonusMatch needs a multiplier");
  }
  // Counted and bonus balls are cut from one order of 75 numbers: 70 and 5 fit, 70 and 6 do not.
  // Extra balls are not in the sum; FreshNumber refuses once the numbers run out.
  if (startBallCount < 1 || startBallCount + bonusBalls > 75 || prizeBalls < 0 ||
      prizeBalls > startBallCount || wildBallFrom < 0 || wildBallTo >= startBallCount ||
      wildBallFrom > wildBallTo) {
    throw std::invalid_argument("videoBingo: the ball counts do not fit 75 balls");
  }
  CheckMetaCohorts(metaGames);
}

const std::vector<std::int32_t>& VideoBingoRules::Multipliers(std::string_view payRowId) const {
  // Static, because the function answers by reference and the empty list must outlive the call.
  // The other answer points into payTable and lasts only while that stays unchanged.
  static const std::vector<std::int32_t> kNone;
  const auto row = std::ranges::find(engineConfig.payTable, payRowId, &BingoPayRow::id);
  return row != engineConfig.payTable.end() ? row->patternCountMultiplier : kNone;
}

// As the game reads it: the first jackpot matcher of the primary table, or 5.
std::int32_t VideoBingoRules::JackpotBingoCount() const {
  for (const Core::Value& matcher : engineConfig.payTables["primary"]["matchers"].Items()) {
    if (matcher["type"] == Core::Value("bingoCountJackpotMatcher")) return matcher["bingoCount"].ToInt32();
  }
  return 5;
}

std::int64_t VideoBingoRules::FreeRoundBet() const {
  // front() is evaluated even when the configuration names an amount, so betOptions must not be
  // empty. As the fallback it is the smallest bet, by the order that Check demands.
  return engineConfig.clientConfig["freeRoundBetAmount"].TryInt64().value_or(engineConfig.betOptions.front());
}

std::vector<std::int32_t> VideoBingoRules::CollectibleIds() const {
  std::vector<std::int32_t> collectibleIds;
  for (const Core::Value& collectible : engineConfig.clientConfig["collectibles"].Items()) {
    // Order and repeats are kept: DealCard draws by position, so an id listed twice has two
    // chances. An empty list gives cards without collectibles.
    collectibleIds.push_back(collectible["id"].ToInt32());
  }
  return collectibleIds;
}

}  // namespace Backend
