// The balance that a machine shows at rest is the ledger's, whatever reached the device while it played.
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/net/network.h"
#include "host/game_activation.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_service.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

class Ledger : public Testing::AppTest {
 protected:
  using AppTest::AppTest;

  std::int64_t LedgerTokens() {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    std::int64_t tokens = 0;
    driver.GetGame().LocalBackend()->With(
        [&](Backend::Services& services) { tokens = services.ledger.Balance(user, Backend::kTokens); });
    return tokens;
  }

  // As the random player judges it: the machine idle, nothing asked of the backend, and the figure unchanged
  // for two seconds.
  void ExpectLedgerAtRest() {
    std::string shown;
    double since = 0;
    driver.WaitFor("the machine at rest", [&] {
      const bool atRest = AnyFlowIsIn("IDLE") && !AnyFlowIsIn("SPINNING") &&
                          Engine::Network::Current().RequestsInFlight() == 0;
      const std::string now = atRest ? driver.GetRobot().TextOf("Tokens/Amount").value_or("") : "";
      if (now.empty() || now != shown) {
        shown = now;
        since = Core::Time().unscaledSeconds;
        return false;
      }
      return Core::Time().unscaledSeconds - since >= 2;
    });
    EXPECT_EQ(shown, Core::FormatNumber(LedgerTokens(), "n0"));
  }

  void Reload(bool byAdjustment) {
    auto& balances = Get<Plinth::Balance::IBalanceService>();
    const auto ignore = Plinth::Balance::IBalanceService::AmountCallback::Unowned([](std::int64_t) {});
    if (byAdjustment) {
      balances.UpdateBalanceAsync(100, ignore, {}, true, "Test");
    } else {
      balances.LoadBalanceAsync(ignore);
    }
  }
};

// A figure read while a spin is on show holds its win, which the machine has yet to add; one read while the
// spin is on its way may hold the spin or not. Either way the machine at rest shows the ledger's.
TEST_F(Ledger, AFigureFromTheBackendDuringASpinCountsItOnce) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
  const struct {
    const char* state;
    bool byAdjustment;
  } cases[] = {{"WIN_INTRO", false}, {"WIN_INTRO", true}, {"SPINNING", false}, {"SPINNING", true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(Core::Format("{0}, {1}", each.state, each.byAdjustment ? "adjusted" : "loaded"));
    Run("force win\nuntil-ready \"SPIN\" tap \"NextPage\" \"CloseButton\"\ntap \"SPIN\"");
    const std::string_view state = each.state;
    driver.WaitFor(each.state, [&] {
      return AnyFlowIsIn(state) && (state != "SPINNING" || Engine::Network::Current().RequestsInFlight() > 0);
    });
    Reload(each.byAdjustment);
    ASSERT_NO_FATAL_FAILURE(ExpectLedgerAtRest());
  }
}

// What a card table takes and pays goes through the app's balance service, not a spin; its rows name the
// table.
TEST_F(Ledger, TheRowsOfACardTableNameItsGame) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  Run("card-seed 1\nuntil \"CARD TABLES\" tap \"NextPage\"\ntap \"CARD TABLES\"\nwait-state SUBLOBBY\n"
      "until \"DEAL\" tap \"NextPage\" \"machine_classic_video_poker\"\nwait-state GAME\ntap \"DEAL\"\n"
      "wait-text \"DRAW\"\ntap \"DRAW\"\nwait 3\nwait-balance");
  const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
  std::int64_t named = -1;
  std::int64_t nameless = -1;
  driver.GetGame().LocalBackend()->With([&](Backend::Services& services) {
    const auto count = [&](const char* game) {
      return services.database
          .First("SELECT COUNT(*) AS n FROM ledger WHERE user = ? AND source = 'videoPoker' AND game = ?",
                 {user, game})["n"]
          .ToInt64();
    };
    named = count("classic_video_poker");
    nameless = count("");
  });
  EXPECT_GT(named, 0);
  EXPECT_EQ(nameless, 0);
}

// Spinning by itself, the machine has sent its next spin by the time it says that it is idle.
TEST_F(Ledger, AFigureFromTheBackendDuringAutomaticSpinsCountsEachWinOnce) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
  Run("until-ready \"SPIN\" tap \"NextPage\" \"CloseButton\"");
  Run("force win\nforce win\nforce win\ntap \"Auto/AutoStart\"\ntap \"10\"");
  driver.WaitFor("the first win on show", [] { return AnyFlowIsIn("WIN_INTRO"); });
  Reload(false);
  driver.WaitFor("the next spin", [] { return AnyFlowIsIn("SPINNING"); });
  driver.WaitFor("the next win on show", [] { return AnyFlowIsIn("WIN_INTRO"); });
  Run("tap \"STOP AUTO\"");
  ASSERT_NO_FATAL_FAILURE(ExpectLedgerAtRest());
}

// Keeps the replies to spins, once the backend has booked them, until the test lets them go.
class HeldSpins {
 public:
  void Hold() {
    const std::scoped_lock lock(mutex);
    isHeld = true;
  }
  void Release() {
    {
      const std::scoped_lock lock(mutex);
      isHeld = false;
    }
    released.notify_all();
  }
  bool HoldsOne() {
    const std::scoped_lock lock(mutex);
    return waiting > 0;
  }

  // Runs on the backend's threads.
  Backend::Reply Answer(const Backend::Request& request, const std::function<Backend::Reply()>& answer) {
    Backend::Reply reply = answer();
    if (!request.path.ends_with("/spin")) return reply;
    std::unique_lock lock(mutex);
    ++waiting;
    released.wait(lock, [this] { return !isHeld; });
    --waiting;
    return reply;
  }

 private:
  std::mutex mutex;
  std::condition_variable released;
  bool isHeld = false;
  int waiting = 0;
};

class LeavingMidSpin : public Ledger {
 protected:
  LeavingMidSpin() : LeavingMidSpin(std::make_shared<HeldSpins>()) {}

  void TearDown() override {
    held->Release();
    Ledger::TearDown();
  }

  std::shared_ptr<HeldSpins> held;

 private:
  explicit LeavingMidSpin(std::shared_ptr<HeldSpins> spins)
      : Ledger(Holding(spins)), held(std::move(spins)) {}

  static Drive::DriverOptions Holding(const std::shared_ptr<HeldSpins>& spins) {
    Drive::DriverOptions options;
    options.game.backend.interceptor = [spins](const auto& request, const auto& answer) {
      return spins->Answer(request, answer);
    };
    return options;
  }
};

// The first machine is left with its spin sent, and the reply comes when the next one already plays.
TEST_F(LeavingMidSpin, ASpinAnsweredInTheNextMachineStillCountsOnTheBalance) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
  Run("unlock dogwood_glow\nforce win\nuntil-ready \"SPIN\" tap \"NextPage\" \"CloseButton\"");
  // Frames go on while the reply is kept, rather than waiting for it.
  bool& stepsWait = driver.GetGame().App().stepsWaitForRequests;
  stepsWait = false;
  held->Hold();
  Run("tap \"SPIN\"");
  driver.WaitFor("the spin booked", [this] { return held->HoldsOne(); });

  Get<Games::IGameActivationService>().LoadGame("dogwood_glow", "unlock_game_popup", -1);
  Run("wait-state GAME\nuntil-ready \"SPIN\" tap \"NextPage\" \"CloseButton\"");
  held->Release();
  stepsWait = true;
  ASSERT_NO_FATAL_FAILURE(ExpectLedgerAtRest());

  // The next machine's own spins are counted once beside it.
  Run("force win\ntap \"SPIN\"");
  ASSERT_NO_FATAL_FAILURE(ExpectLedgerAtRest());
}

}  // namespace
}  // namespace Qor::Modules
