// The dice board's moves. Each level is a loop of tiles that hold coins, candies of up to four kinds or
// nothing, and one bucket per kind of candy. A roll costs the level's "collectiblesRequired" collectibles;
// the backend throws the die, walks the character that far round the loop, pays the landing tile's coins,
// fills the tile's bucket with its candies and pays a bucket that fills, candies beyond a full bucket and the
// level once every bucket is full, all as one ledger row. A roll is then confirmed by the client ("ack");
// until it is, the roll's reply is sent again, unpaid, to every fetch and to a roll posted again, so that a
// lost reply is shown once and paid once, and a confirmed roll is never shown again. The level's statistics
// are kept here and sent back with every reply; the client's copy of them is not believed.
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

struct DiceBoardTile {
  static void Describe(Core::TypeTable<DiceBoardTile>& type);
  // NORMAL, TOKEN or CANDY1 to CANDY4.
  std::string tileType = "NORMAL";
  // The coins or candies on the tile.
  std::int32_t awardCount = 0;
};

// One level: its board, its buckets by candy name and its tiles in order from position 1.
struct DiceBoardLevel {
  static void Describe(Core::TypeTable<DiceBoardLevel>& type);

  std::int32_t id = 0;
  std::int32_t boardId = 1;
  std::int32_t levelAward = 0;
  // Collectibles that one roll costs.
  std::int32_t collectiblesRequired = 1;
  bool isStretchGoal = false;
  std::int32_t awardForBucket = 0;
  // Tokens for each candy beyond a full bucket.
  std::int32_t awardForExtraItems = 0;
  std::map<std::string, std::int32_t> itemBuckets;
  std::vector<DiceBoardTile> tiles;

  Core::Value ToWire() const;
};

struct DiceBoardRules {
  static void Describe(Core::TypeTable<DiceBoardRules>& type);

  std::vector<DiceBoardLevel> levels;

  // Throws std::invalid_argument for levels that could not be played: ids 1..n in order, more tiles than a
  // die's faces, a bucket for every kind of candy on the tiles and a roll that costs something.
  void Check(const std::string& tlc) const;
  // The "levels" of the engine configuration.
  void AddTo(Core::Value& engine) const;
};

struct DiceBoardRecord {
  static void Describe(Core::TypeTable<DiceBoardRecord>& type);

  // The level being played, from 1; the last one stays once the game is complete.
  std::int32_t level = 1;
  // The tile the character stands on, from 1.
  std::int32_t position = 1;
  // Candies in each bucket of the level.
  std::map<std::string, std::int32_t> collected;
  // The level's statistics.
  std::int32_t taps = 0;
  std::int32_t moved = 0;
  std::int32_t coins = 0;
  std::map<std::string, std::int32_t> candies;
  std::int64_t tokensEarned = 0;
  std::int32_t rolls = 0;
  bool complete = false;
  // The reply of the roll not yet confirmed.
  Core::Value pendingReply;
  std::string series;
};

// The largest client record that is taken, in bytes of its JSON text.
inline constexpr std::size_t kDiceBoardClientDataLimit = 4096;

// The dice board's spin parameters in the session state.
Core::Value DiceBoardSessionParams(const MetaCohort& cohort, const BingoPlayer& player);
// GET and POST /videobingo/minigame for the dice board.
Core::Value FetchDiceBoard(Services& services, BingoTable& table, const MetaCohort& cohort);
Core::Value PostDiceBoard(Services& services, BingoTable& table, const MetaCohort& cohort,
                          const Core::Value& root);

}  // namespace Backend
