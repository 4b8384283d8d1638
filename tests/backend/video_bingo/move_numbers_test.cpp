/*
 * Sends each move of a table with one number swapped for values out of range, and compares what is
 * stored for the player before and after. The same move with a number that fits must then be
 * accepted, which shows that the number alone caused the refusals. Each table entry runs as a test
 * of its own, in the cohort that the entry names.
 */
#include <string>

#include "backend/video_bingo/meta_moves.h"
#include "backend/video_bingo/table.h"
#include "core/json.h"

namespace Backend {
namespace {

using Core::Value;

// A move of one game with one of its numbers, written as @, beyond what the game can hold.
struct NumberCase {
  const char* tlc;
  const char* type;
  // JSON text that parses only once the @ is replaced. Only the first @ is replaced, so an entry
  // holds exactly one.
  const char* params;
};

// GoogleTest prints a test's parameter through this operator; without it a failure would show the
// struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const NumberCase& game) {
  return out << game.tlc << " " << game.params;
}

// 9223372036854775808 is one more than a signed 64-bit integer holds, and 5e9 fits 64 bits but not
// 32, whose signed limit is 2147483647.
constexpr const char* kTooLarge[] = {"1e19", "9.3e18", "9223372036854775808", "1e308", "-1e308", "5e9"};

constexpr NumberCase kMoves[] = {
    {"zombies_tlc", "Zombie", R"({"collectibleCount": @})"},
    {"zombies_tlc", "Zombie", R"({"streakCount": @})"},
    {"zombies_tlc", "Zombie", R"({"killCount": [{"id": @, "count": 1}]})"},
    {"zombies_tlc", "Zombie", R"({"killCount": [{"id": 1, "count": @}]})"},
    {"zombies_tlc", "Zombie", R"({"killStreakCount": [@]})"},
    {"zombies_tlc", "Zombie", R"({"clientData": {"waveId": @}})"},
    {"zombies_tlc", "Zombie", R"({"clientData": {"selfDestructZombies": @}})"},
    {"zombies_tlc", "Zombie", R"({"clientData": {"zombiesOnStage": [{"type": @}]}})"},
    {"collection_tlc", "TilePuzzle", R"({"tilePositions": [1, 2, @, 4, 5, 3]})"},
    {"hiddenobject_tlc", "HiddenObject", R"({"clientData": {"levelId": @}})"},
    {"hiddenobject_tlc", "HiddenObject", R"({"clientData": {"levelId": 1}, "objectUnhide": [{"id": @}]})"},
    {"hiddenobject_tlc", "HiddenObject", R"({"clientData": {"levelDecorativeOptions": {"1": @}}})"},
    {"mystery_tlc", "MysteryRoom", R"({"clientData": {"levelId": @}})"},
    {"mystery_tlc", "MysteryRoom",
     R"({"clientData": {"levelId": 1}, "isSubLevelComplete": true, "itemsFound": [@]})"},
    {"plotfill_tlc", "PlotFill", R"({"clientData": {"levelId": @}})"},
    {"saga_tlc", "Saga", R"({"clientData": {"completedNodeId": @}})"},
    {"saga_tlc", "Saga", R"({"clientData": {"completedNodeId": 1, "completedSubNodeId": @}})"},
    {"diceboard_tlc", "DiceBoard", R"({"clientData": {"levelId": @, "isTap": true}})"},
    {"race_tlc", "Race", R"({"selectedCharId": @, "clientData": {}})"},
};

class MoveNumbers : public MetaGameMoves, public testing::WithParamInterface<NumberCase> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so the cohort can be taken
  // from it here.
  MoveNumbers() : MetaGameMoves(GetParam().tlc) {}

  // The player's record of the game and its collectibles, and the ledger, as stored.
  std::string Stored() {
    std::string stored;
    backend.With([&](Services& services) {
      BingoTable table(services, player.userId);
      stored = Core::ToJson(table.Player().meta);
      for (const auto& [id, held] : table.Player().collectibles)
        stored += " " + id + "=" + std::to_string(held);
    });
    return stored + std::to_string(backend.Ledger(player.userId).size());
  }
};

// A number that does not fit is refused, whichever game and member holds it, and the move writes nothing.
TEST_P(MoveNumbers, ANumberThatDoesNotFitIsRefusedAndWritesNothing) {
  // The fetch can itself spend collectibles, as when it opens a hidden object level, so it runs
  // before the snapshot; otherwise its changes would count against the refused moves.
  Hold(40);
  Open();
  const std::string before = Stored();
  for (const char* number : kTooLarge) {
    // A fresh copy for each number, because the replacement uses up the @.
    std::string params = GetParam().params;
    params.replace(params.find('@'), 1, number);
    const Testing::BackendAnswer answer = SendMove(GetParam().type, Core::ParseJson(params));
    EXPECT_EQ(answer.status, 400) << number << ": " << answer.body;
    EXPECT_EQ(Stored(), before) << number;
  }
  std::string params = GetParam().params;
  params.replace(params.find('@'), 1, "1");
  EXPECT_EQ(SendMove(GetParam().type, Core::ParseJson(params)).status, 200) << "a number that fits is played";
}

INSTANTIATE_TEST_SUITE_P(EveryMetaGame, MoveNumbers, testing::ValuesIn(kMoves));

}  // namespace
}  // namespace Backend
