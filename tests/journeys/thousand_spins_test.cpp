// A thousand spins of each machine, some stopped at once and some at another bet: after every one the bet
// shown is what the backend took, and the balance shown is the ledger's.
#include <algorithm>
#include <string>
#include <vector>

#include "core/random.h"
#include "engine/net/network.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

struct Title {
  const char* id;
  // What a player taps to carry a spin through the machine's features and popups, tried in this order.
  std::vector<std::string> through;
  // Error lines that the machine logs by design.
  std::vector<std::string> allowedErrors = {};
};

// One line a title.
const Title kTitles[] = {
    {"gorse_slots", {"COLLECT", "NO THANKS", "PACT", "QUICK PICK", "Slot1/BoardCase", "SKIP"}},
    {"dogwood_glow", {"COLLECT"}},
    {"rushmoor", {"COLLECT"}},
    {"birch_hollow", {"COLLECT"}},
    {"classic_wheel", {"COLLECT", "Hub"}},
    {"oxbow", {"COLLECT"}},
    {"yarrow_plains", {"COLLECT"}},
    {"tansy_hoard",
     {"COLLECT", "Tile0", "Tile1", "Tile2", "Tile3", "Tile4", "Tile5", "Tile6", "Tile7", "Tile8", "Tile9",
      "Tile10", "Tile11", "Tile12", "Tile13", "Tile14"}},
    {"marram_path", {"COLLECT", "Shell0", "Shell1", "Shell2", "Shell3", "Shell4", "Shell5"}},
    {"kestrel_spin",
     {"COLLECT",  "PLAY",     "Fanfare", "Gift0",   "Gift1",   "Gift2",   "Gift3",    "Gift4",    "Gift5",
      "Gift6",    "Gift7",    "Gift8",   "Gift9",   "Gift10",  "Gift11",  "Balloon0", "Balloon1", "Balloon2",
      "Balloon3", "Balloon4", "Record0", "Record1", "Record2", "Record3", "Present0", "Present1", "Present2"},
     {"------------------------------------"}},
    {"cedar_crest", {"COLLECT", "Hub"}},
    {"willowmere", {"COLLECT"}},
    {"umberline", {"COLLECT"}},
    {"ember777", {"COLLECT"}},
    {"sedge_reels", {"COLLECT", "Spins", "Coins"}},
    {"zel_vegas",
     {"COLLECT", "Pick0", "Pick1", "Pick2", "Pick3", "Env0", "Env1", "Env2", "Env3", "Env4", "Env5", "Env6",
      "Env7", "Env8", "Env9", "Env10", "Env11"}},
    {"zel_3d", {"COLLECT", "Pick1"}},
    {"pinecrest_2",
     {"COLLECT", "CloseButton"},
     {"Trying to change the reel grid", "Changing symbol of symbol index"}},
    {"nettle_coin", {"COLLECT", "CloseButton", "Shirt0", "Shirt1", "Shirt2"}},
    {"heather7s", {"COLLECT"}},
    {"fenwick_crown", {"COLLECT", "Door2", "SKIP"}},
    {"ivymoor", {"COLLECT"}, {"AnimateNextLine :: Show Win Line"}},
    {"alder_ridge", {"COLLECT"}},
    {"amber_vale", {"COLLECT", "KEEP MY BET"}},
};

constexpr int kSpins = 1000;
// Bet steps either way from the machine's first bet, so that a thousand spins cannot empty the balance.
constexpr int kBetSteps = 2;
constexpr std::int64_t kSpinsToLast = 200;
// How long the balance must stand still before it is compared.
constexpr double kSettleSeconds = 1;

Drive::DriverOptions Seeded(std::uint64_t seed) {
  Drive::DriverOptions options;
  options.seed = seed;
  return options;
}

class ThousandSpins : public Testing::AppTest, public testing::WithParamInterface<std::size_t> {
 protected:
  ThousandSpins() : AppTest(Seeded(1 + GetParam())), title(kTitles[GetParam()]), random(7 + GetParam()) {}

  void Enter() {
    const std::string id = title.id;
    // The host leads a new player into the first machine, whose bundle the start of a run holds back.
    if (id == "gorse_slots") return Follow("first-machine");
    Run("unlock " + id);
    if (id == "oxbow") {
      // With it owned, no machine is left for an advert to open, so the host has no tip on that.
      Follow("first-dashboard");
      Run("until \"Choose your machine\" tap \"NextPage\" \"PLAY SLOTS\"\nwait-state SUBLOBBY");
    } else {
      Follow("first-hall");
    }
    Run(Core::Format(
        "until \"machine_{0}\" tap \"NextPage\"\nuntil \"TOTAL BET\" tap \"NextPage\" \"machine_{0}\"\n"
        "wait-state GAME",
        id));
  }

  // The ledger's rows are read from the last one before the spin, so that a thousand spins do not read
  // the whole ledger again at each.
  std::int64_t LastLedgerRow() {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    std::int64_t row = 0;
    driver.GetGame().LocalBackend()->With([&](Backend::Services& services) {
      row = services.database.First("SELECT MAX(id) AS id FROM ledger WHERE user = ?", {user})["id"]
                .TryInt64()
                .value_or(0);
    });
    return row;
  }

  std::vector<std::int64_t> BetsAfter(std::int64_t row) {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    std::vector<std::int64_t> bets;
    driver.GetGame().LocalBackend()->With([&](Backend::Services& services) {
      for (const Core::Value& entry :
           services.database.Query("SELECT amount FROM ledger WHERE user = ? AND id > ? AND source = "
                                   "'slotBet' ORDER BY id",
                                   {user, row})) {
        bets.push_back(-entry["amount"].ToInt64());
      }
    });
    return bets;
  }

  std::int64_t LedgerTokens() {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    std::int64_t tokens = 0;
    driver.GetGame().LocalBackend()->With(
        [&](Backend::Services& services) { tokens = services.ledger.Balance(user, Backend::kTokens); });
    return tokens;
  }

  std::int64_t HeldBalance() {
    return Get<Plinth::Balance::IBalanceModel>().GetBalance(std::string(Backend::kTokens));
  }

  std::string Shown(std::string_view target) { return driver.GetRobot().TextOf(target).value_or(""); }

  // Fails with what the screen shows when the wait runs out.
  void Await(const std::string& what, const std::function<bool()>& condition) {
    try {
      driver.WaitFor(what, condition);
    } catch (const std::exception& failure) {
      std::string states;
      for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
        const auto* flow = dynamic_cast<const Slots::GameStates::IGameStateMachine*>(object);
        if (flow != nullptr && object->IsAlive()) states += " " + flow->GetCurrentState();
      }
      FAIL() << failure.what() << " in " << title.id << " at spin " << spinNumber << ", in" << states
             << ", holding " << HeldBalance() << " of the ledger's " << LedgerTokens() << " with "
             << Engine::Network::Current().RequestsInFlight() << " requests out, showing "
             << Core::Join(driver.GetRobot().Texts(), " | ") << ", running "
             << Core::Join(driver.GetGame().RunningTasks(), ", ");
    }
  }

  // Taps a target as soon as it takes a tap.
  void TapWhenReady(const std::string& target) {
    Await(target, [&] { return driver.GetRobot().TryTap(target); });
  }

  // A bet that the player's level does not open yet takes no tap. The bet goes up only while the balance
  // would last for a long while at it, and down when it would not, so that the balance cannot run out.
  void ChangeBetSometimes() {
    if (random.Range(0, 6) != 0) return;
    std::string shown = Shown("Bet/Meter/Value");
    std::erase(shown, ',');
    const std::int64_t bet = Core::TryParseInt64(shown).value_or(0);
    const std::int64_t spinsLeft = bet > 0 ? HeldBalance() / bet : 0;
    int step = random.Range(0, 2) * 2 - 1;
    if (spinsLeft < kSpinsToLast || betStep >= kBetSteps) step = -1;
    if (spinsLeft > 2 * kSpinsToLast && betStep <= -kBetSteps) step = 1;
    if (step > 0 && spinsLeft < 2 * kSpinsToLast) return;
    if (!driver.GetRobot().TryTap(step > 0 ? "Bet/BetUp" : "Bet/BetDown")) return;
    betStep += step;
    ++betChanges;
  }

  // As a player waits for it: the machine idle, nothing asked of the backend, no level-up on show (whose
  // prize the backend has booked and the top bar adds as it closes), and the figure that the machine has
  // counted up to unchanged for a moment.
  void WaitForRest() {
    std::string shown;
    double since = 0;
    Await("the machine at rest", [&] {
      const bool atRest = AnyFlowIsIn("IDLE") && !AnyFlowIsIn("SPINNING") &&
                          Engine::Network::Current().RequestsInFlight() == 0 &&
                          driver.GetRobot().FindTapPoint("SPIN").has_value() &&
                          !driver.GetRobot().ShowsText("LEVEL UP!");
      const std::string now = atRest ? Shown("Tokens/Amount") : "";
      if (now.empty() || now != shown || now != Core::FormatNumber(HeldBalance(), "n0")) {
        shown = now;
        since = Core::Time().unscaledSeconds;
        return false;
      }
      return Core::Time().unscaledSeconds - since >= kSettleSeconds;
    });
  }

  void Spin(int spin) {
    spinNumber = spin;
    ChangeBetSometimes();
    const std::string bet = Shown("Bet/Meter/Value");
    // A spin of a free-spins round that waits for the player's tap costs nothing.
    const bool free = driver.GetRobot().ShowsText("FREE SPINS");
    const std::int64_t booked = LastLedgerRow();
    ASSERT_NO_FATAL_FAILURE(TapWhenReady("SPIN"));
    if (random.Range(0, 2) == 0) {
      // Stopped as soon as the reels turn, or not at all when the machine is quicker than the player.
      bool left = false;
      Await("the reels to stop at a tap", [&] {
        left = left || !AnyFlowIsIn("IDLE");
        return driver.GetRobot().TryTap("STOP") || (left && AnyFlowIsIn("IDLE"));
      });
    }
    ASSERT_NO_FATAL_FAILURE(WaitForRest());
    const std::vector<std::int64_t> bets = BetsAfter(booked);
    SCOPED_TRACE(Core::Format("{0}, spin {1}", title.id, spin));
    ASSERT_EQ(bets.size(), free ? 0u : 1u)
        << "bets booked for one tap, showing " << Core::Join(driver.GetRobot().Texts(), " | ");
    if (!free) EXPECT_EQ(Core::FormatNumber(bets.front(), "n0"), bet);
    ASSERT_EQ(Shown("Tokens/Amount"), Core::FormatNumber(LedgerTokens(), "n0"));
  }

  const Title& title;
  Core::Random random;
  int betStep = 0;
  int betChanges = 0;
  int spinNumber = 0;
};

TEST_P(ThousandSpins, BetBalanceAndLedgerAgreeAfterEverySpin) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The host's tips are skipped where they can be rather than followed, which leads out of the machine;
  // the request for a rating is declined; a full basket of the event is collected.
  driver.Dismiss(
      {"Bubble/Skip", "moonlitHarvestRewardDialog/Collect", "CloseButton", "NOT REALLY", "NextPage"});
  driver.Dismiss(title.through);
  for (const std::string& error : title.allowedErrors) driver.AllowError(error);
  driver.patience = 200;
  // Quicker reels, as a player who has seen them often may choose.
  TapWhenReady("Fast");
  for (int spin = 0; spin < kSpins; ++spin) {
    ASSERT_NO_FATAL_FAILURE(Spin(spin));
    ASSERT_EQ(driver.GetGame().State(), "GAME") << "left " << title.id << " at spin " << spin;
  }
  EXPECT_GT(betChanges, kSpins / 20);
}

INSTANTIATE_TEST_SUITE_P(Hall, ThousandSpins, testing::Range<std::size_t>(0, std::size(kTitles)),
                         [](const auto& info) { return std::string(kTitles[info.param].id); });

}  // namespace
}  // namespace Qor::Modules
