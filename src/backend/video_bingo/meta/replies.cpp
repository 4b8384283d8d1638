/*
 * Adds up and spends a player's collectibles, reads whole numbers from device moves, and builds
 * the values a meta game answers with. The game's params come first; its wins and its reply then
 * read the status and the completion flag back out of those params, so that the parts of one
 * answer agree. Nothing here saves: a caller that spends collectibles has to save the table
 * itself.
 */
#include "backend/video_bingo/meta/replies.h"

#include <fmt/core.h>

#include <algorithm>

#include "backend/http.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "backend/video_bingo/table.h"

namespace Backend {

using Core::Value;

std::int32_t CollectiblesHeld(const BingoPlayer& player) {
  std::int32_t count = 0;
  for (const auto& [id, held] : player.collectibles) count += std::max(held, 0);
  return count;
}

void SpendCollectibles(BingoPlayer& player, std::int32_t spent) {
  for (auto& [id, held] : player.collectibles) {
    // With kinds holding 2, -1 and 5 and 4 to spend, they give 2, 0 and 2 and end at 0, -1 and 3.
    // The total is not checked here, so the caller compares it with the cost first.
    const std::int32_t taken = std::min(std::max(held, 0), spent);
    held -= taken;
    spent -= taken;
  }
}

std::optional<std::int32_t> MoveInteger(const Value& value) {
  if (const std::optional<std::int32_t> whole = value.TryInt32()) return whole;
  // Only a number that TryInt32 turned down gets this far; anything else falls through to nullopt,
  // which callers replace with a default.
  if (value.IsNumber()) throw Refusal(400, "A mini-game move holds a number out of range.");
  return std::nullopt;
}

std::string NewSeries(Core::Random& random) {
  return fmt::format("{:x}{:x}", random.Range(0, 1 << 30), random.Range(0, 1 << 30));
}

Value MetaGameParams(const MetaCohort& cohort, std::int64_t tokensEarned, bool completionTriggered,
                     const Value& status) {
  return Value::Map({{"type", cohort.game},
                     {"engineName", cohort.engineName},
                     {"totalBingoCalled", 0},
                     {"tokensEarned", tokensEarned},
                     {"isTlcFTUE", false},
                     {"metaGameOption", ""},
                     {"metaGameCompletionTriggered", completionTriggered},
                     {"status", status},
                     {"isComplete", false}});
}

Value MetaGameWins(std::int64_t payout, const Value& params, const Value& clientData) {
  return Value::Map({{"tokensEarned", payout},
                     {"status", params["status"]},
                     {"metaGameCompletionTriggered", params["metaGameCompletionTriggered"]},
                     {"clientData", clientData}});
}

Value MetaGameReply(BingoTable& table, const Value& params, std::int64_t payout, const Value& wins) {
  Value state = table.SessionState();
  // PostSaga reads the move back under this same key, inside the request's "state".
  state.Set("miniGameState", params);
  return Value::Map({{"totalPayout", payout},
                     {"metaGameWins", wins},
                     {"metaGameCompletionTriggered", params["metaGameCompletionTriggered"]},
                     {"newGameState", state}});
}

}  // namespace Backend
