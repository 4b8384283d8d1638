// A machine's progressive jackpot on its card in the slots hall reads what the machine plays for.
#include <string>

#include "core/text.h"
#include "engine/render/label.h"
#include "engine/scene/scene.h"
#include "host/play_signals.h"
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
  static std::int64_t OnTheCard() {
    const Engine::Node* card = Engine::Scene::Current().FindByName("machine_classic_wheel");
    return Amount(card != nullptr ? card->Find("Body/Jackpot/Value") : nullptr);
  }
  static std::int64_t InTheMachine() {
    return Amount(Engine::Scene::Current().FindByName("Meter/Eligible/Value"));
  }
  void EnterTheHall() {
    Run("until-ready \"PLAY SLOTS\" tap \"NextPage\"\ntap \"PLAY SLOTS\"\nwait-state SUBLOBBY\nwait 4");
  }
  void BackToTheLobby() { Run("tap \"LOBBY\"\nwait-state DASHBOARD\nwait 1"); }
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
  Run("until \"TOTAL BET\" tap \"NextPage\" \"machine_classic_wheel\"\nwait-state GAME\ndismiss "
      "\"CloseButton\" "
      "\"NextPage\"\nwait 4");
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

}  // namespace
}  // namespace Qor::Modules::Sublobby
