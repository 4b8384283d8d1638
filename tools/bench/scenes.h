#pragma once

// The driver's scripts for the places of the bench. Each place's script starts and ends in the lobby unless
// it says otherwise; the timed bonuses are off, so that their tips stay out of the way.

#include <string>
#include <utility>
#include <vector>

namespace Bench {

inline constexpr char kLogIn[] = R"(
allow-error "destroyed before its audio sources"
allow-error "another notification is showing"
allow-error "oxbow_game"
allow-error "AnimateNextLine :: Show Win Line"
configure hourlyBonus.isEnabled false
configure dailyCalendarBonus.isEnabled false
configure videobingo "{\"tlc\": \"zombies_tlc\"}"
unlock gilded_engine
unlock yarrow_plains
unlock dogwood_glow
unlock oxbow
unlock tansy_hoard
unlock marram_path
unlock classic_wheel
unlock ivymoor
dismiss "Message/CloseButton" "Frame/Later" "Middle/CloseButton"
patience 300
tap "ACCEPT"
tap "PLAY AS GUEST"
wait-state DASHBOARD
)";

// Those that kLogIn opens beside the first, which the lobby opens through a link, with the text that shows
// them ready; the hall shows only some of them on its first screen.
inline constexpr std::pair<const char*, const char*> kLinkedSlotMachines[] = {
    {"dogwood_glow", "TOTAL BET"}, {"oxbow", "TOTAL BET"},       {"yarrow_plains", "TOTAL BET"},
    {"tansy_hoard", "TOTAL BET"},  {"marram_path", "TOTAL BET"}, {"classic_wheel", "SPIN"}};

// Slot machines: the host leads a new player into the first one, and the hall leads to it later.
inline constexpr char kToFirstMachine[] = R"(until "SPIN" tap "NextPage"
wait-state GAME
)";
inline constexpr char kSettle[] = R"(until-ready "SPIN" tap "NextPage" "CloseButton" "COLLECT" "NO THANKS"
wait 2
)";
inline constexpr char kSpins[] = R"(tap "SPIN"
wait 3
until-ready "SPIN" tap "NextPage" "CloseButton" "COLLECT" "NO THANKS"
tap "SPIN"
wait 3
until-ready "SPIN" tap "NextPage" "CloseButton" "COLLECT" "NO THANKS"
tap "SPIN"
wait 3
)";
inline constexpr char kBigWin[] = R"(force bigWin
tap "SPIN"
wait 14
)";
// From a slot machine to the slots hall.
inline constexpr char kLeaveMachine[] = R"(until-ready "YES" tap "NextPage" "CloseButton" "COLLECT" "LOBBY"
tap "YES"
until "Choose your machine" tap "NextPage" "CloseButton" "PLAY SLOTS"
wait-state SUBLOBBY
wait 1
)";
inline constexpr char kHallToLobby[] = R"(until-ready "LOBBY" tap "NextPage"
tap "LOBBY"
wait-state DASHBOARD
)";

// Video bingo: a new player's free round on four cards with its tutorial, then rounds of two cards.
inline constexpr char kToVideoBingo[] = R"(until "BINGO HALL" tap "NextPage"
tap "BINGO HALL"
wait-state SUBLOBBY
until "Play up to four cards" tap "NextPage" "machine_video_bingo"
wait-text "Your first round is on us"
tap "PLAY"
wait-text "tap it to daub it"
tap "GOT IT"
wait-text "for a BINGO"
tap "GOT IT"
wait-gone "for a BINGO"
tap "SpeedPlus"
wait-text "OUT OF BALLS"
tap "MENU"
tap "CONTINUE"
wait-text "PICK A BOOST"
tap "Cards2"
wait 2
)";
inline constexpr char kVideoBingoRound[] = R"(tap "PLAY"
wait 10
)";
inline constexpr char kVideoBingoRoundEnd[] = R"(wait-text "OUT OF BALLS"
tap "MENU"
tap "CONTINUE"
wait-text "PICK A BOOST"
wait 2
)";
// From the wager screen to the bingo hall.
inline constexpr char kLeaveVideoBingo[] = R"(wait-text "PICK A BOOST"
tap "LOBBY"
tap "YES"
wait-state SUBLOBBY
wait 1
)";

// Juniper Bingo, from the bingo hall: its tutorial is skipped, and rounds of the setup's bet are played.
inline constexpr char kToJuniperBingo[] = R"(until "SKIP" tap "NextPage" "machine_juniper_bingo"
wait-state GAME
tap "SKIP"
wait-text "BET PER CARD"
wait 2
)";
inline constexpr char kJuniperBingoRound[] = R"(tap "PLAY"
wait 10
)";
// The wild ball comes among the first twenty calls: an uncalled number is picked for it, and the draw goes
// on.
inline constexpr char kJuniperBingoRoundEnd[] =
    R"(until "WILD BALL!" tap "Bingo Card #1/DaubAll" "Bingo Card #2/DaubAll" "Bingo Card #3/DaubAll"
wait-text "TAP AN UNCALLED NUMBER"
until-each "WildPanel/Confirm" tap "1" "2" "3" "4" "5" "6" "7" "8" "9" "10" "11" "12" "13" "14" "15" "16" "17" "18" "19" "20" "21" "22" "23" "24" "25" "26" "27" "28" "29" "30" "31" "32" "33" "34" "35" "36" "37" "38" "39" "40" "41" "42" "43" "44" "45" "46" "47" "48" "49" "50" "51" "52" "53" "54" "55" "56" "57" "58" "59" "60" "61" "62" "63" "64" "65" "66" "67" "68" "69" "70" "71" "72" "73" "74" "75"
tap "WildPanel/Confirm"
wait-gone "TAP AN UNCALLED NUMBER"
until "THE DRAW IS OVER" tap "Bingo Card #1/DaubAll" "Bingo Card #2/DaubAll" "Bingo Card #3/DaubAll"
wait 2
tap "END GAME"
wait-text "ROUND OVER"
tap "NEW GAME"
wait-text "BET PER CARD"
wait 2
)";
inline constexpr char kLeaveJuniperBingo[] = R"(wait-text "BET PER CARD"
tap "LOBBY"
tap "YES"
wait-state SUBLOBBY
wait 1
)";

// The jacks-or-better table: hands until one wins, and its double.
inline constexpr char kToPoker[] = R"(until "CARD TABLES" tap "NextPage"
tap "CARD TABLES"
wait-state SUBLOBBY
until "DEAL" tap "NextPage" "machine_classic_video_poker"
wait-state GAME
wait 4
)";
inline constexpr char kPokerDouble[] = R"(until "DOUBLE OR NOTHING" tap "Controls/Deal"
tap "YES"
wait-text "CHOOSE A CARD"
wait 1
tap "Card3"
wait 3
)";
// DEAL starts a new hand whether or not another double is offered.
inline constexpr char kPokerDoubleEnd[] = R"(tap "Controls/Deal"
wait-text "DRAW"
)";
// From a card table to the card hall.
inline constexpr char kLeaveCardTable[] = R"(until-ready "YES" tap "NextPage" "LOBBY"
tap "YES"
wait-state SUBLOBBY
wait 1
)";

// The token store over the lobby.
inline constexpr char kStore[] = R"(tap "BUY"
wait-text "$49.99"
wait 3
)";
inline constexpr char kCloseStore[] = R"(tap "CloseButton"
wait-gone "$49.99"
wait 1
)";

// The Gilded Engine: its tutorial on the first visit, and a new player's two medallions.
inline constexpr char kToGildedEngine[] = R"(wait 2
tap "Tap to Unlock"
wait 1
until "MEDALLIONS" tap "NextPage"
wait-state GILDED_ENGINE
until "DROP" tap "NextPage"
wait 5
)";
inline constexpr char kDropping[] = R"(tap "DROP"
wait 1.6
)";
inline constexpr char kDropLanded[] = R"(wait-text "You won!"
wait-gone "You won!"
wait 3
)";
// The second medallion completes the first level.
inline constexpr char kLastDropLanded[] = R"(wait-text "You won!"
until "Level up!" tap "NextPage"
wait 6
)";
inline constexpr char kLeaveGildedEngine[] = R"(tap "LOBBY"
wait-state DASHBOARD
)";

// Marram Path, opened through a link: a forced lock-and-spin from its start to its respins.
inline constexpr char kToLockAndSpin[] = R"(link "brightwell://open?Type=OpenGame&Value=marram_path"
wait-state GAME
until-ready "SPIN" tap "NextPage" "CloseButton"
wait 2
)";
inline constexpr char kLockAndSpin[] = R"(force lockAndSpin
tap "SPIN"
wait-text "RESPINS"
wait 5
)";
inline constexpr char kLockAndSpinEnd[] = R"(until-ready "SPIN" tap "NextPage" "CloseButton" "COLLECT"
wait 2
)";

// Ivymoor's ticker at a qualifying bet, and a forced jackpot with its celebration.
inline constexpr char kToIvymoor[] = R"(link "brightwell://open?Type=OpenGame&Value=ivymoor"
wait-state GAME
until-ready "TOTAL BET" tap "NextPage" "CloseButton"
until "Meter/Eligible/Value" tap "Bet/BetUp"
wait 2
)";
inline constexpr char kJackpotCelebration[] = R"(force jackpot
tap "SPIN"
wait-text "THE IVY JACKPOT"
wait 3
)";
inline constexpr char kJackpotCelebrationEnd[] =
    R"(until "LINE JACKPOT PAYS" tap "NextPage" "CloseButton" "COLLECT"
until-ready "SPIN" tap "NextPage" "CloseButton" "COLLECT"
wait 2
)";

// The zombie lanes of video bingo, the meta game of the cohort that kLogIn chooses, from its wager screen
// with eggs enough to throw. Its throws fill the first basket, whose milestone popups are closed on the way
// back.
inline constexpr char kToZombieLanes[] = R"(bingo-collectibles 30
until "BINGO HALL" tap "NextPage"
tap "BINGO HALL"
wait-state SUBLOBBY
until "FILL THE EASTER BASKETS" tap "NextPage" "machine_video_bingo" "THE BASKETS"
wait 2
)";
inline constexpr char kZombieLanes[] = R"(tap "Body"
wait 0.6
tap "Body"
wait 3
)";
inline constexpr char kLeaveZombieLanes[] = R"(until "PICK A BOOST" tap "OK" "BACK TO BINGO"
wait 3
tap "LOBBY"
tap "YES"
wait-state SUBLOBBY
wait 1
)";

// The debug console over the lobby, in a development build.
inline constexpr char kConsole[] = R"(console open
wait-text "Debug options"
wait 3
)";
inline constexpr char kCloseConsole[] = R"(console close
wait-gone "Debug options"
wait 1
)";

// A cached game opened from its hall or the lobby, and the way back to the lobby.
struct GameVisit {
  std::string name;
  std::string enter;
  std::string leave;
};

std::vector<GameVisit> GameVisits();

}  // namespace Bench
