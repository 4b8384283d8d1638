// A machine's math as it is authored; docs/content.md explains each field.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/ordered_map.h"
#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

CORE_ENUM(Dialect, Kit, Partner);

// An amount for each number of symbols.
using ByCount = std::map<std::int32_t, std::int32_t>;

// A number for each reel, authored as a list or as one number for all.
struct PerReel {
  static void Describe(Core::TypeTable<PerReel>& type);
  int On(int reel) const;

  std::vector<std::int32_t> numbers;
};

// One set of strips: either spelt out, or dealt from counts.
struct StripsFile {
  static void Describe(Core::TypeTable<StripsFile>& type);

  std::vector<std::vector<std::string>> reels;
  Core::OrderedMap<std::string, PerReel> counts;
  Core::OrderedMap<std::string, std::int32_t> stacks;
  std::vector<std::string> apart;
  std::string between;
  std::int32_t seed = 1;
};

struct ScatterFile {
  static void Describe(Core::TypeTable<ScatterFile>& type);

  std::string symbol;
  ByCount pays;
  ByCount freeSpins;
  ByCount retrigger;
  std::int32_t multiplier = 1;
};

// Coin values that share a base bet and a suffix of the game id.
struct BetZone {
  static void Describe(Core::TypeTable<BetZone>& type);

  std::string suffix;
  std::int32_t baseBet = 0;
  std::vector<std::int32_t> coinValues;
};

// A progressive jackpot, won by a line of exactly `size` of `symbol`.
struct JackpotTier {
  static void Describe(Core::TypeTable<JackpotTier>& type);
  // The part of the prize that does not come from the pot. It grows with the bet, as the ticker shows it.
  std::int64_t SeedAt(std::int64_t bet) const;

  std::string tier;
  std::string symbol;
  std::int32_t size = 0;
  std::int64_t seed = 0;
  std::int64_t minimumBet = 1;
  // The share of each qualifying bet that goes into the pot.
  double contribution = 0;
  // Tokens per millisecond.
  double feedRate = 0;
  // The payline id that the reply gives the winning line, in place of its number; empty for the number.
  std::string lineId;
};

struct MathFile {
  static void Describe(Core::TypeTable<MathFile>& type);

  Dialect dialect = Dialect::Kit;
  std::int32_t reels = 5;
  PerReel rows{{3}};
  std::int32_t stopRow = 0;
  std::int32_t baseBet = 0;
  std::vector<std::int32_t> coinValues;
  std::int32_t defaultCoinValue = 0;
  std::vector<BetZone> betZones;

  std::vector<std::string> symbols;
  Core::OrderedMap<std::string, std::int32_t> wilds;
  Core::OrderedMap<std::string, std::vector<std::string>> groups;
  Core::OrderedMap<std::string, ByCount> pays;
  // A number of standard lines, or the lines themselves. Absent for a machine that pays ways.
  Core::Value lines;
  // The id that a line's win carries: "{0}" is its number from 0, "{1}" from 1. Its number by default.
  std::string lineIds = "{0}";
  std::optional<ScatterFile> scatter;
  bool tumbling = false;
  Core::OrderedMap<std::string, StripsFile> strips;

  std::vector<JackpotTier> jackpots;
  Core::OrderedMap<std::string, Core::Value> rules;
  Core::OrderedMap<std::string, Core::Value> init;
};

}  // namespace Backend
