// Kestrel Spin's round of gifts shows the amounts that the backend paid for it.
#include <mutex>

#include "backend/slots/slot_machine.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

// Compares what the machine shows with what the local backend decided. A hook set in SetUp copies
// the picks and base bet of the latest play into the fixture, PlayRound forces an outcome and taps
// through to the fanfare, and the test then checks the total and the star prizes against those
// copies.
class KestrelSpinRound : public Testing::AppTest {
 protected:
  void SetUp() override {
    driver.GetGame().LocalBackend()->With([this](Backend::Services& services) {
      // The machine is not checked: a later play on any slot machine replaces what is kept.
      services.slots.onPlayed = [this](const Backend::SlotMachine&, const Backend::SlotSession& session) {
        const std::scoped_lock lock(mutex);
        picks = session.spins.front().values["picks"];
        baseBet = session.bet.baseBet;
      };
    });
    driver.AllowError("------------------------------------");
    Run("unlock kestrel_spin");
    ASSERT_NO_FATAL_FAILURE(Follow("first-hall"));
    Run("until \"machine_kestrel_spin\" tap \"NextPage\"\nuntil \"TOTAL BET\" tap \"NextPage\" "
        "\"machine_kestrel_spin\"\n"
        "wait-state GAME\npatience 200\ndismiss \"CloseButton\" \"COLLECT\" \"NextPage\"");
  }

  // Plays a forced round through its boxes to its fanfare.
  void PlayRound(const std::string& outcome) {
    // One list serves all the outcomes. Each name brings its own leading space, as the list
    // continues the script's last tap command.
    std::string taps;
    for (int box = 0; box < 12; ++box) taps += Core::Format(" \"Gift{0}\"", box);
    for (int item = 0; item < 5; ++item) taps += Core::Format(" \"Balloon{0}\"", item);
    for (int item = 0; item < 4; ++item) taps += Core::Format(" \"Record{0}\"", item);
    for (int item = 0; item < 3; ++item) taps += Core::Format(" \"Present{0}\"", item);
    Run("force " + outcome +
        "\nuntil-ready \"SPIN\" tap \"NextPage\"\ntap \"SPIN\"\nwait-text \"The Gift Party\"\n"
        "tap \"PLAY\"\nwait 3.5\nuntil-each \"TAP TO COLLECT\" tap" +
        taps);
  }

  // Text that is not found reads as empty, which equals no formatted total.
  std::string Shown(std::string_view target) { return driver.GetRobot().TextOf(target).value_or(""); }

  // Guards picks and baseBet, which the hook writes and the test reads.
  std::mutex mutex;
  Core::Value picks;
  std::int64_t baseBet = 0;
};

TEST_F(KestrelSpinRound, ShowsTheStarPrizesAndTheTotalThatTheBackendPaid) {
  for (const char* outcome : {"giftsStars", "giftsBalloon", "giftsDJ", "giftsFoul"}) {
    SCOPED_TRACE(outcome);
    ASSERT_NO_FATAL_FAILURE(PlayRound(outcome));
    std::int64_t total = 0;
    std::int64_t bet = 0;
    {
      // Copied out so that the lock, which the hook also takes, is free during the wait below.
      const std::scoped_lock lock(mutex);
      total = picks["totalWin"].ToInt64();
      bet = baseBet;
    }
    const std::string expected = Core::FormatNumber(total, "n0");
    driver.WaitFor("the fanfare's total", [&] { return Shown("Fanfare/Amount") == expected; });
    EXPECT_EQ(Shown("Fanfare/Amount"), expected);
    // Multiples of the base bet by level: a base bet of 200 gives 1000, 10000, 20000 and 100000.
    const std::int64_t prizes[] = {5, 50, 100, 500};
    for (int level = 0; level < 4; ++level) {
      // The star paytable is put away by now.
      const Engine::Node* bonus = Engine::Scene::Current().Root().FindDescendant("Bonus");
      const Engine::Node* label =
          bonus ? bonus->Find(Core::Format("World/Stars/Levels/Level{0}/Prize", level)) : nullptr;
      ASSERT_NE(label, nullptr);
      const auto* text = label->Get<Engine::Label>();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text, Core::FormatNumber(bet * prizes[level], "n0")) << level;
    }
    // The next outcome starts from a machine ready to spin, its balance settled.
    Run("until-ready \"SPIN\" tap \"Fanfare\"\nwait-balance");
  }
}

}  // namespace
}  // namespace Qor::Modules
