// Plot fill's moves. Each level is a farm of five plots and one basket per crop kind, each needing a count of
// crops. A sowing spends the level's "collectiblesRequired", picks the crop of every plot and puts each into
// its basket: a crop for a basket already full pays the level's extra-crop award, a basket that becomes full
// pays the basket award, and the sowing that fills the last basket pays the level's award. The level's
// completion, posted once the player has seen it, opens the next level with empty baskets; after the last
// level the game is complete. The backend keeps the baskets; a request's copy of them is not believed. A
// sowing is paid once, when it is drawn, and its reply is sent again, unpaid, to every fetch until it is
// settled by the next post or a round is dealt.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

struct MetaCohort;
struct Services;
struct BingoPlayer;
class BingoTable;

struct PlotFillBasket {
  static void Describe(Core::TypeTable<PlotFillBasket>& type);
  std::int32_t itemsRequired = 0;
};

// One level as the engine configuration carries it; "itemBuckets" is keyed by crop kind, ITEM1 to ITEM5.
struct PlotFillLevel {
  static void Describe(Core::TypeTable<PlotFillLevel>& type);

  std::int32_t id = 0;
  std::int32_t plotCount = 5;
  std::int32_t levelAward = 0;
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
  std::int32_t awardForBucket = 0;
  std::int32_t awardForExtraItems = 0;
  std::map<std::string, PlotFillBasket> itemBuckets;
};

struct PlotFillRules {
  static void Describe(Core::TypeTable<PlotFillRules>& type);

  std::vector<PlotFillLevel> levels;

  // Throws std::invalid_argument for levels that the farm could not play: ids 1..n in order, five plots, and
  // baskets of known kinds that each need at least one crop.
  void Check(const std::string& tlc) const;
  // The "levels" of the engine configuration.
  void AddTo(Core::Value& engine) const;
};

struct PlotFillRecord {
  static void Describe(Core::TypeTable<PlotFillRecord>& type);

  // The level being sown, from 1; the last one stays once the game is complete.
  std::int32_t level = 1;
  // Crops in each basket of the level, by crop kind.
  std::map<std::string, std::int32_t> collected;
  std::int64_t tokensEarned = 0;
  bool complete = false;
  std::int32_t sowings = 0;
  // The reply of the last sowing and the round it belongs to, sent again until it is settled.
  Core::Value pendingReply;
  std::int32_t pendingRound = -1;
  std::string series;
};

// The crop kinds that a level's baskets may name.
inline constexpr const char* kPlotFillCropKinds[] = {"ITEM1", "ITEM2", "ITEM3", "ITEM4", "ITEM5"};

// Plot fill's spin parameters in the session state.
Core::Value PlotFillSessionParams(const MetaCohort& cohort, const BingoPlayer& player);
// The session's requirement: the current level's.
std::int32_t PlotFillCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player);
// GET and POST /videobingo/minigame for plot fill.
Core::Value FetchPlotFill(Services& services, BingoTable& table, const MetaCohort& cohort);
Core::Value PostPlotFill(Services& services, BingoTable& table, const MetaCohort& cohort,
                         const Core::Value& root);

}  // namespace Backend
