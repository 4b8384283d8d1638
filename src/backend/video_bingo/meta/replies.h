// What the meta games' rules share: the collectibles that open their levels, the series that names a run of
// completions in the ledger, and the members that every game's state and move reply begins with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/random.h"
#include "core/value.h"

namespace Backend {

struct BingoPlayer;
struct MetaCohort;
class BingoTable;

// Every kind of collectible the player holds, added up; a negative count holds none.
std::int32_t CollectiblesHeld(const BingoPlayer& player);
// Takes the collectibles from one kind after the other. A kind spent to none stays as 0, since the game keeps
// the counts that a reply leaves out.
void SpendCollectibles(BingoPlayer& player, std::int32_t spent);
// A whole number of a move as the device sent it, also one written as text; nothing when it is absent or no
// number. A number beyond what a 32-bit count holds (1e19, 2^63, -1e308) is refused with 400, so that the
// move writes nothing.
std::optional<std::int32_t> MoveInteger(const Core::Value& value);
// A new name for a run of completions, which their ledger rows carry.
std::string NewSeries(Core::Random& random);

// The members that every meta game's state begins with; the game adds its own.
Core::Value MetaGameParams(const MetaCohort& cohort, std::int64_t tokensEarned, bool completionTriggered,
                           const Core::Value& status);
// The wins of a move: its payout, the state's level status and completion, and the client data.
Core::Value MetaGameWins(std::int64_t payout, const Core::Value& params, const Core::Value& clientData);
// A move's reply: its payout and wins, and the session's state with the game's own.
Core::Value MetaGameReply(BingoTable& table, const Core::Value& params, std::int64_t payout,
                          const Core::Value& wins);

}  // namespace Backend
