// The big-prize machine torn down in the middle of a drop: what the drop spent and won is on the backend and
// on the screen alike, and the drop is over.
#include "app/flows/states.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/mini_game.h"
#include "core/runtime.h"
#include "engine/render/label.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "plinth/orchestration/orchestrator.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::GildedEngine {
namespace {

class BigPrize : public Testing::AppTest {
 protected:
  void SetUp() override {
    Run("unlock gilded_engine\nconfigure freeMedallions.config \"[]\"");
    ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
    Run("tap \"Tap to Unlock\"\nwait 1\nuntil \"MEDALLIONS\" tap \"NextPage\"\nwait-state "
        "GILDED_ENGINE\nuntil "
        "\"x2\" tap \"NextPage\"\nwait 5");
  }

  std::int64_t Ledger(const char* balance) {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    std::int64_t amount = 0;
    driver.GetGame().LocalBackend()->With(
        [&](Backend::Services& services) { amount = services.ledger.Balance(user, balance); });
    return amount;
  }
  Plinth::Balance::IBalanceModel& Balances() { return Get<Plinth::Balance::IBalanceModel>(); }
  WhirlboxMiniGame* Screen() {
    for (Core::Object* object : Core::Runtime::Current().LiveObjects()) {
      if (auto* screen = dynamic_cast<WhirlboxMiniGame*>(object); screen != nullptr && object->IsAlive())
        return screen;
    }
    return nullptr;
  }
  bool ScreenIsOpen() { return Screen() != nullptr; }

  // Drops, and tears the machine down at the moment that the drop's medallion is debited, before the backend
  // has answered the debit: it goes at the end of that frame, and the app goes back to the lobby.
  void DropAndLeaveAsTheMedallionGoes() {
    bool left = false;
    const Core::Own<Core::Object> watcher = Core::Make<Core::Object>();
    Balances().BalanceUpdated.Add(watcher.Get(),
                                  [&](const std::string& id, std::int64_t before, std::int64_t now) {
                                    if (left || id != "medallion" || now >= before) return;
                                    left = true;
                                    if (WhirlboxMiniGame* screen = Screen()) screen->GetNode().Destroy();
                                    Get<Plinth::Orchestration::IOrchestrator>().Fire(
                                        Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL);
                                  });
    // The jukebox, torn down with the machine in the middle of its frame, has no source left for its music.
    Run("allow-error \"Failed to play music\"\ntap \"DROP\"\nwait-state DASHBOARD\nwait 3\nwait-balance");
    EXPECT_TRUE(left);
    EXPECT_FALSE(ScreenIsOpen());
  }

  void ExpectTheDropSettled(std::int64_t tokensBefore, std::int64_t medallionsBefore) {
    EXPECT_FALSE(Get<IGildedEngineService>().DropInProgress());
    EXPECT_EQ(Ledger("medallion"), medallionsBefore - 1);
    EXPECT_GT(Ledger("token"), tokensBefore);
    EXPECT_EQ(Balances().GetBalance("token"), Ledger("token"));
    EXPECT_EQ(Balances().GetBalance("medallion"), Ledger("medallion"));
  }
};

TEST_F(BigPrize, ADropLeftBeforeItsMedallionsDebitIsAnsweredIsPaidAndShown) {
  const std::int64_t tokens = Ledger("token");
  const std::int64_t medallions = Ledger("medallion");
  ASSERT_NO_FATAL_FAILURE(DropAndLeaveAsTheMedallionGoes());
  ExpectTheDropSettled(tokens, medallions);
}

// The jackpot is claimed after the medallion's debit, by which time the screen has gone.
TEST_F(BigPrize, AJackpotDropLeftBeforeItsMedallionsDebitIsAnsweredIsPaidAndEnds) {
  Run("tap \"DROP\"\nwait-text \"You won!\"\nwait-gone \"You won!\"\nwait 3\ntap \"DROP\"\nwait-text \"You "
      "won!\"\nuntil \"Level up!\" tap \"NextPage\"\nwait-text \"x1\"\nwait 6\ngilded-force 5\nwait-balance");
  const std::int64_t tokens = Ledger("token");
  const std::int64_t medallions = Ledger("medallion");
  ASSERT_NO_FATAL_FAILURE(DropAndLeaveAsTheMedallionGoes());
  ExpectTheDropSettled(tokens, medallions);
}

// The hostess says that the machine has reached level 2 and its jackpot is on: the sign under the title says
// the level she says, clear of the medallion waiting in the dropper, and the machine shows what its jackpot
// pays.
TEST_F(BigPrize, AtItsLevelUpTheMachineSaysItsNewLevelAndShowsItsJackpot) {
  Run("tap \"DROP\"\nwait-text \"You won!\"\nwait-gone \"You won!\"\nwait 3\ntap \"DROP\"\nwait-text "
      "\"reached level 2\"\nwait 5");
  ASSERT_TRUE(ScreenIsOpen());
  Engine::Node& screen = Screen()->GetNode();
  const Engine::Node* sign = screen.Find("View/Station/LevelLabel");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->Require<Engine::Label>().text, "Level 2");

  Run("until \"Level up!\" tap \"NextPage\"\nwait-text \"x1\"\nwait 6");
  // At rest the medallion hangs in the dropper.
  const Engine::Node* ball = screen.Find("View/Board/Dropper/Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->ActiveInHierarchy());
  EXPECT_FALSE(
      sign->Require<Engine::Label>().WorldBounds().Overlaps(ball->Require<Engine::Graphic>().WorldBounds()));
  const Engine::Node* jackpot = screen.Find("WinnerBoard/Jackpot/Value");
  ASSERT_NE(jackpot, nullptr);
  const std::string shown = jackpot->Require<Engine::Label>().text;
  EXPECT_FALSE(shown.empty());
  EXPECT_NE(shown, "- - -");
}

}  // namespace
}  // namespace Qor::Modules::GildedEngine
