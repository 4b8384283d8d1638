// The picture-puzzle collection's moves. The backend keeps the status of every location: one at a time is
// current, unlocked while it waits for its tickets and in progress once a fetch has spent them. A completion
// pays the location in progress its award, once, and unlocks the next; the next is taken into progress only
// by a later fetch, so that a completion sent again finds nothing in progress and pays nothing. A save keeps
// the order of the pieces of the picture in progress.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

struct MetaCohort;
struct Services;
struct BingoPlayer;
class BingoTable;

struct PuzzleLocation {
  static void Describe(Core::TypeTable<PuzzleLocation>& type);
  std::int32_t id = 0;
  std::int32_t collectiblesRequired = 0;
  std::int32_t tokenAward = 0;
  std::string name;
  bool stretchPuzzle = false;
};

struct PuzzleRules {
  static void Describe(Core::TypeTable<PuzzleRules>& type);

  // The engine configuration's id, which the game checks; the state's engine name is the cohort's.
  std::string engineId;
  std::vector<PuzzleLocation> tileNodes;

  // Throws std::invalid_argument for locations that the game could not show.
  void Check(const std::string& tlc) const;
  void AddTo(Core::Value& engine) const;
};

struct PuzzleRecord {
  static void Describe(Core::TypeTable<PuzzleRecord>& type);

  // By location, from the first: "LOCKED", "UNLOCKED", "INPROGRESS" or "COMPLETED".
  std::vector<std::string> statuses;
  // The saved order of the picture in progress, slot to piece; empty when none was saved.
  std::vector<std::int32_t> positions;
  std::int64_t tokensEarned = 0;
  std::int32_t completions = 0;
  std::string series;
};

// The puzzle's spin parameters in the session state.
Core::Value PuzzleSessionParams(const MetaCohort& cohort, const BingoPlayer& player);
// The tickets of the current location, or of the last once every one is completed.
std::int32_t PuzzleCollectiblesRequired(const MetaCohort& cohort, const BingoPlayer& player);
// GET and POST /videobingo/minigame for the collection.
Core::Value FetchPuzzle(Services& services, BingoTable& table, const MetaCohort& cohort);
Core::Value PostPuzzle(Services& services, BingoTable& table, const MetaCohort& cohort,
                       const Core::Value& root);

}  // namespace Backend
