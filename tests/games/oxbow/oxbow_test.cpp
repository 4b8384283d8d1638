/*
 * Plays the oxbow machine against the test backend and checks that what the screen shows, the bet
 * taken and the paytable agree with what the backend evaluated. A test forces an outcome or sets
 * the bet, steps the machine until it rests, then compares its models and labels with the
 * backend's session or ledger. The fixture opens the machine for each test, so bets and balances
 * do not carry over. The bet-change task is tested apart from the scene, against a recorder in
 * place of the animated views.
 */
#include "backend/game_data.h"
#include "backend/services.h"
#include "core/format.h"
#include "core/text.h"
#include "core/value_mapping.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "games/oxbow/register.h"
#include "games/shared/bet_change_toaster.h"
#include "slots/bets/bet_model.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/remote_config.h"
#include "slots/utils/formatting_tools.h"
#include "support/backend/backend_client.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Oxbow {
namespace {

void RegisterWithOxbow(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Oxbow::Register(registry);
}

class OxbowTest : public Testing::MachineTest {
 protected:
  OxbowTest() : MachineTest(&RegisterWithOxbow) { Open("oxbow"); }

  std::string GameId() const { return Get<RemoteConfigVO>().GameId; }
  // Reads the animator's parameter and not the picture, so a change shows here without stepping a
  // frame.
  bool IsToasterLit() const {
    return Machine().FindDescendant("WaysToaster")->Require<Engine::Animator>().GetBool("Lit");
  }
};

// Every grid that comes to rest, tumbles and free spins among them, is the one the backend paid, at whichever
// bet zone the player has moved to.
TEST_F(OxbowTest, ShowsWhatTheBackendEvaluatedOverAThousandSpins) {
  int freeSpinRounds = 0;
  int tumbles = 0;
  std::vector<SymbolGrid> shown;
  // One grid is kept for each stop, so a session with two tumbles leaves three entries, in the
  // order they landed.
  Get<ISpinScheduler>().Completed.Add(&owner, [&] { shown.push_back(PicturesOnScreen()); });
  PlayAThousandSpins(
      50, 99, [this] { return Play(); },
      [&](int spin, const Testing::EvaluatedSession& session) {
        std::vector<SymbolGrid> evaluated;
        for (const auto& stop : session.spins) evaluated.push_back(stop.grid);
        // The exchange empties the list for the next spin; comparing whole lists also catches a
        // stop that is missing, repeated or out of order.
        ASSERT_EQ(std::exchange(shown, {}), evaluated) << "spin " << spin;
        ASSERT_EQ(Symbols(), evaluated.back()) << "spin " << spin;
        // The comparison yields 0 or 1, so a session with ten free spins adds one: this counts
        // sessions, not spins.
        freeSpinRounds +=
            std::ranges::count(session.spins, std::string("FREESPINS"), &Testing::EvaluatedSpin::state) > 0;
        // Any session of more than one stop counts here, those with free spins included.
        tumbles += session.spins.size() > 1;
      });
  EXPECT_GT(freeSpinRounds, 0);
  EXPECT_GT(tumbles, 100);
}

// Winning symbols light up and wash away; three canoes start free spins under a title of their own.
TEST_F(OxbowTest, PresentsItsFeatures) {
  backend.ForceOutcome("tumble");
  Spin();
  ASSERT_TRUE(StepUntilState("TUMBLE"));
  StepSeconds(0.4);
  Shot("oxbow_tumble_win");
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());

  backend.ForceOutcome("freeSpins");
  Spin();
  bool announced = false;
  BeforeFrame.Add(&owner, [&] {
    if (!announced && robot.ShowsText("Free Spins") && Machine().FindDescendant("Mood")->ActiveSelf()) {
      // Set before stepping, because the frames stepped below come back into this handler and
      // would otherwise start the wait again.
      announced = true;
      StepSeconds(1);
      Shot("oxbow_free_spins");
    }
  });
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_TRUE(announced);
  EXPECT_TRUE(robot.ShowsText("Oxbow"));
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A partner spin carries no bet: the suffix of the game id names it.
TEST_F(OxbowTest, EachCoinValueIsABetZoneOfItsOwn) {
  auto& bets = Get<IBetModel>();
  // The suffix is the total bet, 40 times the coin value: 25 gives 1000 and so oxbow_1000.
  for (const auto& [coinValue, gameId] :
       std::vector<std::pair<int, std::string>>{{5, "oxbow_200"}, {25, "oxbow_1000"}, {100, "oxbow_4000"}}) {
    bets.SetCurrentCoinValue(coinValue);
    EXPECT_EQ(GameId(), gameId);
    EXPECT_EQ(TotalBet(), 40 * coinValue);
    const std::int64_t before = LedgerBalance();
    // With a forced loss nothing is paid back, so the ledger must fall by exactly the stake.
    backend.ForceOutcome("loss");
    ASSERT_TRUE(Play());
    EXPECT_EQ(backend.LastSession().bet, 40 * coinValue);
    EXPECT_EQ(LedgerBalance(), before - 40 * coinValue);
    EXPECT_EQ(Balance(), LedgerBalance());
  }

  Testing::BackendClient guest(backend.Environment());
  guest.SignInAsGuest("oxbow");
  std::vector<std::string> listed;
  const Testing::BackendAnswer games = guest.Get("/slots/v1/games");
  ASSERT_EQ(games.status, 200) << games.body;
  for (const Core::Value& game : games.json.Items()) listed.push_back(game["gameId"].Text());
  // The list may hold other games too; only the presence of the plain id and its five bet zones is
  // required.
  for (const char* id : {"oxbow", "oxbow_200", "oxbow_400", "oxbow_1000", "oxbow_2000", "oxbow_4000"})
    EXPECT_THAT(listed, ::testing::Contains(id));
}

// The ways strip says what the machine plays at this bet, dims at the first change of the bet, and lights
// again when the next spin has settled.
TEST_F(OxbowTest, TheWaysToasterDimsWhenTheBetChanges) {
  const Engine::Label& strip = Machine().FindDescendant("WaysToaster")->Require<Engine::Label>();
  EXPECT_EQ(strip.text, "243 WAYS AT " + Utils::FormattingTools::FormatCoins(TotalBet()));
  EXPECT_TRUE(IsToasterLit());
  Get<IBetModel>().DecreaseBet();
  EXPECT_FALSE(IsToasterLit());
  StepSeconds(0.5);
  Shot("oxbow_toaster_dim");

  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  EXPECT_TRUE(IsToasterLit());
  // The label is held by reference, so this reads the text for the lowered bet, not the one
  // checked at the start.
  EXPECT_EQ(strip.text, "243 WAYS AT " + Utils::FormattingTools::FormatCoins(TotalBet()));
}

// Records only the bool calls, in order, keeping each parameter as its hash so that entries
// compare as plain tuples.
struct RecordingViews final : Core::Object, Animation::AnimatedViews::IAnimatedViewsExecutor {
  void SetTrigger(const std::string&, Engine::NameId) override {}
  void SetBool(const std::string& view, Engine::NameId parameter, bool value) override {
    set.push_back({view, parameter.hash, value});
  }
  void SetInt(const std::string&, Engine::NameId, int) override {}
  void SetFloat(const std::string&, Engine::NameId, float) override {}

  std::vector<std::tuple<std::string, std::int32_t, bool>> set;
};

// Each execution acts on the first bet change after it, and on no later one.
TEST_F(OxbowTest, TheBetChangeTaskActsOnceForEachExecution) {
  const auto views = Core::Make<RecordingViews>();
  auto& bets = Get<IBetModel>();
  const auto task = Core::Make<BetChange::NTToasterOnBetChange>("Strip", "Shown", false, bets, *views);
  int completed = 0;
  task->Completed.Add(&owner, [&] { ++completed; });
  task->Execute();
  task->Execute();
  // Completion comes with each execution and does not wait for the bet to change, so a sequence
  // holding this task moves on at once.
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(views->set.empty());

  bets.DecreaseBet();
  const std::tuple<std::string, std::int32_t, bool> shown{"Strip", Engine::NameId("Shown").hash, false};
  // Two executions were pending, so the one decrease makes two identical entries; the increase
  // after it adds none.
  EXPECT_EQ(views->set, (std::vector{shown, shown}));
  bets.IncreaseBet();
  EXPECT_EQ(views->set.size(), 2);
}

// The init reply of the partner has no pays, so the paytable's are written out; they must be the backend's.
TEST_F(OxbowTest, ThePaytableShowsWhatTheBackendPays) {
  Core::Value pays;
  backend.With([&](Backend::Services& services) {
    for (const Backend::Machine& machine : services.data.machines) {
      // Cloned because the pays are read after the call into the backend has returned.
      if (machine.gameId == "oxbow") pays = machine.math["pays"].Clone();
    }
  });
  const Engine::Node& page = *Machine().FindDescendant("PagePays");
  int card = 0;
  for (const auto& [symbol, byCount] : pays.Members()) {
    // Cards are matched by position: the first symbol in the backend's pays must be on Card0, the
    // next on Card1, so reordering either side fails the test.
    const Engine::Node& shown = *page.FindDescendant(Core::Format("Card{0}", card++));
    EXPECT_EQ(Core::Replace(shown.FindDescendant("Picture")->Require<Engine::Image>().sprite->AssetName(),
                            "oxbow_game/", ""),
              symbol);
    for (const auto& [count, pay] : byCount.Members()) {
      // The count is the key's text, so a pay for "3" is looked up in Row3.
      EXPECT_EQ(shown.FindDescendant("Row" + count)->FindDescendant("Pay")->Require<Engine::Label>().text,
                std::to_string(pay.ToInt32()))
          << symbol << " x" << count;
    }
  }
  // Without this, empty pays would skip the loop and pass unnoticed.
  EXPECT_EQ(card, 8);
  ASSERT_TRUE(Tap("PAYS"));
  StepSeconds(1);
  EXPECT_TRUE(robot.ShowsText("PAYTABLE"));
  Shot("oxbow_paytable");
}

}  // namespace
}  // namespace Qor::Slots::Oxbow
