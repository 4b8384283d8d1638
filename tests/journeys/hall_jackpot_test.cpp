// A machine's progressive jackpot on its card in the slots hall reads what the machine plays for, and the
// machine lets it go when the player leaves it.
#include <algorithm>
#include <string>
#include <vector>

#include "app/flows/states.h"
#include "core/text.h"
#include "engine/render/label.h"
#include "engine/scene/scene.h"
#include "host/game_activation.h"
#include "host/jackpots.h"
#include "host/play_signals.h"
#include "plinth/orchestration/orchestrator.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::Sublobby {
namespace {

class HallJackpot : public Testing::AppTest {
 protected:
  // The amount on a meter's label, or -1 while it shows none.
  static std::int64_t Amount(const Engine::Node* value) {
    if (value == nullptr) return -1;
    std::string digits;
    for (char c : value->Require<Engine::Label>().text) {
      if (c >= '0' && c <= '9') digits += c;
    }
    return digits.empty() ? -1 : std::stoll(digits);
  }
  static std::int64_t OnTheCard(const std::string& machine = "machine_classic_wheel") {
    const Engine::Node* card = Engine::Scene::Current().FindByName(machine);
    return Amount(card != nullptr ? card->Find("Body/Jackpot/Value") : nullptr);
  }
  static std::int64_t InTheMachine() {
    return Amount(Engine::Scene::Current().FindByName("Meter/Eligible/Value"));
  }
  void EnterTheHall() {
    Run("until-ready \"PLAY SLOTS\" tap \"NextPage\"\ntap \"PLAY SLOTS\"\nwait-state SUBLOBBY\nwait 4");
  }
  void BackToTheLobby() { Run("tap \"LOBBY\"\nwait-state DASHBOARD\nwait 1"); }
  void PlayClassicWheel() {
    Run("until \"TOTAL BET\" tap \"NextPage\" \"machine_classic_wheel\"\nwait-state GAME\ndismiss "
        "\"CloseButton\" \"NextPage\"\nwait 4");
  }
  // The polls of a machine's jackpot among the requests that came after the first `since` of the run.
  std::int64_t PollsOf(const std::string& game, std::size_t since) {
    const std::vector<std::string> paths = driver.backendScript.RequestPaths();
    const std::size_t arrived = std::min(driver.backendScript.RequestCount() - since, paths.size());
    return std::count_if(
        paths.end() - static_cast<std::ptrdiff_t>(arrived), paths.end(),
        [&](const std::string& path) { return path.ends_with("/jackpots/v1/status/" + game); });
  }
  // The pot grows a little with time between two readings.
  static void ExpectAbout(std::int64_t shown, std::int64_t played) {
    EXPECT_GT(shown, 0);
    EXPECT_NEAR(static_cast<double>(shown), static_cast<double>(played), 0.02 * static_cast<double>(played));
  }
};

// A jackpot outside its machine is worth what it is at the bet that the machine was played at, whatever bet
// another machine was played at since, and however often the card is made again.
TEST_F(HallJackpot, TheCardReadsTheJackpotAtTheBetItsMachineWasPlayedAt) {
  Run("unlock classic_wheel");
  ASSERT_NO_FATAL_FAILURE(Follow("first-hall"));
  PlayClassicWheel();
  const std::int64_t played = InTheMachine();
  ASSERT_GT(played, 0);
  Run("until-ready \"YES\" tap \"NextPage\" \"LOBBY\"\ntap \"YES\"\nwait-state SUBLOBBY\nwait 4");
  ExpectAbout(OnTheCard(), played);

  // Another machine's bet, as when the player goes on to play it at a much higher one.
  BackToTheLobby();
  Bus().Fire(Games::BetLevelChangedSignal{.Totalbet = 100'000, .PreviousBet = 5'000});
  EnterTheHall();
  ExpectAbout(OnTheCard(), played);
  BackToTheLobby();
  EnterTheHall();
  ExpectAbout(OnTheCard(), played);
}

// A machine left for another, as from the popup of a newly unlocked machine, or for its hall, lets its
// jackpot go: the jackpot is polled no more and takes no bet of the machines played after it. The machine's
// card and its own meter fetch it again and read it at the bet that the machine was played at.
TEST_F(HallJackpot, AMachineLeftLetsItsJackpotGo) {
  Run("unlock classic_wheel\nunlock umberline");
  ASSERT_NO_FATAL_FAILURE(Follow("first-hall"));
  auto& jackpots = Get<Services::ProgressiveJackpot::IProgressiveJackpotService>();
  PlayClassicWheel();
  const std::int64_t played = InTheMachine();
  ASSERT_GT(played, 0);
  ASSERT_TRUE(jackpots.IsJackpotAvailable("classic_wheel"));

  Get<Games::IGameActivationService>().LoadGame("umberline", "unlock_game_popup", -1);
  ASSERT_EQ(Get<Plinth::Orchestration::IOrchestrator>().State(), Brightwell::BrightwellState::LOADING_GAME);
  Run("wait-state GAME\nuntil-ready \"SPIN\" tap \"NextPage\" \"CloseButton\"");
  ASSERT_TRUE(jackpots.IsJackpotAvailable("umberline"));
  EXPECT_FALSE(jackpots.IsJackpotAvailable("classic_wheel"));
  const std::size_t left = driver.backendScript.RequestCount();
  Run("tap \"Bet/BetUp\"\nwait 25");
  EXPECT_EQ(PollsOf("classic_wheel", left), 0);
  EXPECT_GT(PollsOf("umberline", left), 0);

  // Back in the hall, Umberline's card holds its jackpot again.
  Run("until-ready \"YES\" tap \"NextPage\" \"LOBBY\"\ntap \"YES\"\nwait-state SUBLOBBY\nwait 4");
  EXPECT_TRUE(jackpots.IsJackpotAvailable("umberline"));
  EXPECT_GT(OnTheCard("machine_umberline"), 0);
  ExpectAbout(OnTheCard(), played);
  PlayClassicWheel();
  ExpectAbout(InTheMachine(), played);
}

}  // namespace
}  // namespace Qor::Modules::Sublobby
