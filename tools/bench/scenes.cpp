/*
 * Builds the list of game visits by joining strings into driver scripts. Each visit pairs a script
 * that enters a game with one that returns to the lobby, so visits can run one after another in
 * any number of rounds. Games reached through a hall share the helpers; the others spell out their
 * own way in.
 */
#include "bench/scenes.h"

namespace Bench {
namespace {

std::string IntoHall(const std::string& hall) {
  return "until \"" + hall + "\" tap \"NextPage\"\ntap \"" + hall + "\"\nwait-state SUBLOBBY\n";
}

GameVisit SlotMachine(const std::string& id, const std::string& ready) {
  // The leaving script ends in the hall, so the step from hall to lobby has to follow it.
  return {id,
          IntoHall("PLAY SLOTS") + "until-ready \"" + ready +
              "\" tap \"NextPage\" \"CloseButton\" \"machine_" + id + "\"\nwait-state GAME\n",
          std::string(kLeaveMachine) + kHallToLobby};
}

GameVisit CardTable(const std::string& id) {
  return {id,
          IntoHall("CARD TABLES") + "until-ready \"DEAL\" tap \"NextPage\" \"machine_" + id +
              "\"\nwait-state GAME\n",
          std::string(kLeaveCardTable) + kHallToLobby};
}

}  // namespace

std::vector<GameVisit> GameVisits() {
  std::vector<GameVisit> visits = {SlotMachine("gorse_slots", "SPIN")};
  for (const auto& [id, ready] : kLinkedSlotMachines) {
    // The link takes the place of the walk through the hall, but the way out still passes through
    // it.
    visits.push_back({id,
                      std::string("link \"brightwell://open?Type=OpenGame&Value=") + id +
                          "\"\nwait-state GAME\nuntil-ready \"" + ready +
                          "\" tap \"NextPage\" \"CloseButton\"\n",
                      std::string(kLeaveMachine) + kHallToLobby});
  }
  visits.push_back({"video_bingo",
                    IntoHall("BINGO HALL") +
                        "until \"PICK A BOOST\" tap \"NextPage\" \"machine_video_bingo\" \"BACK TO BINGO\"\n",
                    std::string(kLeaveVideoBingo) + kHallToLobby});
  visits.push_back(
      {"juniper_bingo",
       IntoHall("BINGO HALL") + "until \"BET PER CARD\" tap \"NextPage\" \"machine_juniper_bingo\"\n",
       std::string(kLeaveJuniperBingo) + kHallToLobby});
  for (const char* id : {"classic_video_poker", "deuces_wild", "quarry_poker"})
    visits.push_back(CardTable(id));
  // Entered straight from the lobby, and its leaving script already ends there, so no hall step is
  // added.
  visits.push_back({"gilded_engine",
                    "until \"DROP\" tap \"NextPage\" \"GildedBooth\"\nwait-state GILDED_ENGINE\n",
                    kLeaveGildedEngine});
  return visits;
}

}  // namespace Bench
