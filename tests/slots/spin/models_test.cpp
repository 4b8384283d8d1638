/*
 * Feeds spin results and bet data into the installed game services and reads the outcome back
 * through their models. The first tests receive a series of results and check what the providers
 * make of free spins and win lines, and one builds spin requests directly from parameters. The
 * betting tests set a balance, run the task that loads the coin values and answer its question
 * about the player's last bet. After that they raise, lower or force the bet and compare both the
 * model and what it publishes.
 */
#include "pipeline_test.h"
#include "slots/bets/default_bet.h"
#include "slots/bets/tasks.h"
#include "slots/providers/data_providers.h"
#include "slots/spin/spin_request.h"
#include "slots/spin/tasks.h"
#include "slots/standalone/memory_services.h"

namespace Qor::Slots {
namespace {

using Providers = PipelineTest;
using Qor::Services::NetworkServices::IBalanceModel;

// The values are JSON text, so a test can leave out a key entirely, which is not the same as
// sending a zero.
SpinResultVO SpinOf(std::string state, std::string next, std::int64_t win, std::string_view values = "{}") {
  return {.WinData = {.TotalWin = win},
          .GameState = state,
          .NextGameState = next,
          .GameSpecificValues = Core::ParseJson(values)};
}

TEST_F(Providers, FollowARoundOfFreeSpins) {
  std::vector<std::string> reports;
  Listen<Modules::Games::PublishFreeSpinsStart>(
      [&](int count) { reports.push_back(Core::Format("start {0}", count)); });
  Listen<Modules::Games::PublishFreeSpinsExtra>(
      [&](int count) { reports.push_back(Core::Format("extra {0}", count)); });
  Listen<Modules::Games::PublishFreeSpinsCompleted>(
      [&](std::int64_t win, std::int64_t) { reports.push_back(Core::Format("won {0}", win)); });
  Install();
  const auto& freeSpins = Get<IFreeSpinsModel>();
  const auto& wins = Get<IWinDataProvider>();

  // The win of 40 is kept as the base game's win for the whole round, and so is the multiplier of
  // 2, which the later results do not repeat.
  Receive(
      SpinOf("BASEGAME", "FREESPINS", 40, R"({"freespins": 10, "freespinsRemaining": 10, "multiplier": 2})"));
  EXPECT_TRUE(freeSpins.IsEnteringFreespins());
  Receive(SpinOf("FREESPINS", "FREESPINS", 200, R"({"freespins": 10, "freespinsRemaining": 9})"));
  EXPECT_FALSE(freeSpins.IsRetriggeringFreespins());
  // 9 spins were left and this one uses one, so 8 would be expected. The result says 13, which
  // means 5 were added and the total rises from 10 to 15.
  Receive(SpinOf("FREESPINS", "FREESPINS", 300,
                 R"({"freespins": 10, "freespinsRemaining": 13, "runningTotalWin": 500})"));
  EXPECT_EQ(
      std::tuple(freeSpins.FreeSpinsAwarded(), freeSpins.TotalFreeSpins(), freeSpins.RemainingFreeSpins()),
      std::tuple(5, 15, 13));
  // The running total of 500 already contains this spin's 300, so it stood at 200 before.
  EXPECT_EQ(freeSpins.LastSpinRunningTotalWin(), 200);
  Receive(SpinOf("FREESPINS", "BASEGAME", 0, R"({"runningTotalWin": 500})"));
  EXPECT_TRUE(freeSpins.IsExitingFreeSpins());
  // A plain base game spin after the round must add no further report.
  Receive(SpinOf("BASEGAME", "BASEGAME", 5));

  EXPECT_THAT(reports, ElementsAre("start 10", "extra 5", "won 500"));
  EXPECT_EQ(std::tuple(freeSpins.BaseGameTotalWin(), freeSpins.FreeSpinsMultiplier()), std::tuple(40, 2));
  EXPECT_EQ(std::tuple(wins.AcummulatedTumblingWin(), wins.AnalyticsAccumulatedTumblingWin()),
            std::tuple(0, 500));
  EXPECT_EQ(Get<ISpinDataProvider>().PreviousGameState(), "FREESPINS");
  EXPECT_THROW(Receive(SpinOf("FREESPINS", "BASEGAME", 0)), std::invalid_argument);
}

TEST_F(Providers, TrimAndSaveWinLines) {
  module->HasStepperRemoveWildsWinDataPostProcessor = true;
  module->stepperWildsConfiguration.WildSymbols = {"W"};
  Install();
  const auto& wins = Get<IWinDataProvider>();
  // Before the first result there are no stops to give, and asking for them throws instead of
  // returning an empty list.
  EXPECT_THROW(Get<ISpinDataProvider>().GetReelStops(), Core::MissingObjectError);

  Receive({.WinData = {.WinLines = {{.SymbolID = "W", .WinCoordinates = {{1, 0}, {0, 0}}},
                                    {.SymbolID = "A", .WinCoordinates = {{0, 0}, {1, 0}}}}},
           .ReelGridSymbols = {{"W"}, {"A"}}});
  EXPECT_EQ(wins.GetWinningCoordinates(), (Cells{{0, 0}, {1, 0}}));
  // The lines as they were before trimming stay readable: the first one still has both its cells.
  EXPECT_EQ(wins.GetWinLinesBeforePostProcess()[0].WinCoordinates.size(), 2u);

  // The lines have to be saved before the next result arrives, because an empty result clears the
  // current win.
  Get<Services::Providers::WinDataProviderDelegates::SaveCurrentWinLines>()();
  Receive({});
  EXPECT_FALSE(wins.HasWin());
  Get<Services::Providers::WinDataProviderDelegates::RestoreSavedWinLines>()();
  // Restoring brings back the two lines but not the winning cells, which stay empty.
  EXPECT_EQ(wins.GetWinLineCount(), 2);
  EXPECT_TRUE(wins.GetWinningCoordinates().empty());
}

TEST(SpinRequest, CarriesEventsAndForcedStops) {
  Core::Runtime runtime;
  using namespace Services::Messages;
  SpinParameters spin{.coinValue = 5,
                      .baseBet = 40,
                      .isLevelUp = true,
                      .eventName = "race",
                      .activeFeaturesMap = {{"a", "1"}, {"b", "2"}},
                      .bonusChoice = 0};
  // An event name without a key adds nothing to the query; once the key is set below,
  // checkFeatureEnabled appears. The features are joined as name:value pairs with commas.
  EXPECT_EQ(SpinQuery(spin, false, nullptr), (TextMap{{"isBigWinEnabled", "False"},
                                                      {"isLevelProgressEnabled", "True"},
                                                      {"isAutoSpin", "False"},
                                                      {"features", "a:1,b:2"}}));
  spin.eventKey = "r1";
  EXPECT_EQ(SpinQuery(spin, false, nullptr).at("checkFeatureEnabled"), "False");

  RemoteConfigVO config;
  // The stops are typed as text; the space after the comma does no harm, and they come out as the
  // numbers 4 and 9.
  config.ForceReel("4, 9", "");
  const Core::Value partner = SpinMessageFactory::Build(GameProvider::Apex5, config, spin).value().properties;
  // Coin value 5 times base bet 40.
  EXPECT_EQ(partner["totalBet"], 200);
  // A choice of 0 is a real choice and has to be sent, not treated as missing.
  EXPECT_EQ(partner["bonusChoice"], 0);
  EXPECT_EQ(Core::ToJson(partner["additionalArgs"]), R"({"stops":[4,9]})");
  // No message is built for this provider, so the result is empty.
  EXPECT_FALSE(SpinMessageFactory::Build(GameProvider::QS, config, spin));
}

struct PreferredBet final : Core::Object, Services::BetConfig::IUserPreferredBet {
  // The callback is only kept here, so that the test decides when and with what the player's bet
  // arrives.
  void FetchUserPreferredBets(BetsCallback onBetsFetched) override { answer = onBetsFetched; }
  std::optional<std::vector<int>> GetBetIndexPercentage() const override { return chances; }
  void SetUserPreferredBet(std::int64_t) override {}
  void ForceSetBetAmount(std::int64_t amount, bool orGreater, const std::string& feature) override {
    OnForceSetBetAmount.Raise(amount, orGreater, feature);
  }

  BetsCallback answer;
  // The whole 100 percent lies on one entry, which makes the draw certain and the tests
  // repeatable.
  std::vector<int> chances = {100, 0, 0};
};

class Betting : public PipelineTest {
 protected:
  Betting() {
    // With a base bet of 100 the coin values stand for total bets of 100, 200, 500, 1,000 and
    // 2,000.
    module->availableCoinValuesConfigVO = {
        .availableCoinValues = {1, 2, 5, 10, 20}, .ConfiguredBaseBet = 100, .useConfiguredBaseBet = true};
    container->Bind<PreferredBet>().As<Services::BetConfig::IUserPreferredBet>();
    container->Bind<Standalone::UserModelMock>().With("player", std::int64_t{0}).As<IBalanceModel>();
    Listen<Modules::Games::PublishBetConfiguration>(
        [this](std::int64_t lowest, std::int64_t current, std::int64_t highest, auto&&...) {
          published = {lowest, current, highest};
        });
  }

  IBetModel& Start(std::int64_t balance, std::optional<int> bucket = {}, std::int64_t lastBet = 0) {
    // The order matters: the balance must be in place when the bet is chosen, and the callback
    // exists only after the task has been executed.
    Get<IBalanceModel>().SetBalance(balance);
    task = container->Create<Bets::LoadAvailableCoinValuesTask>();
    task->Execute();
    Get<PreferredBet>().answer(bucket, lastBet);
    return Get<IBetModel>();
  }

  Core::Own<Bets::LoadAvailableCoinValuesTask> task;
  // Lowest, current and highest value as last published; the zone test reuses it for a zone and
  // its ante.
  std::vector<std::int64_t> published;
};

TEST_F(Betting, StartsFromTheLastBetOrTheBalance) {
  Install();
  EXPECT_EQ(Start(40'000).CurrentCoinValue(), 10);
  EXPECT_THAT(published, ElementsAre(1, 10, 20));
  EXPECT_EQ(Start(50).CurrentCoinValue(), 1);
  EXPECT_EQ(Start(50, -2, 450).CurrentCoinValue(), 2);
  EXPECT_EQ(Get<IBetModel>().DefaultBetReason, "balance 3.75");

  EXPECT_EQ(Start(500, -1, 200).CurrentCoinValue(), 5);
  EXPECT_EQ(Start(500, 1, 100).CurrentCoinValue(), 1);
  EXPECT_EQ(Start(5'000, 0, 100).DefaultBet, 1'000);
  // However large the balance, the choice ends at 20, the highest coin value.
  EXPECT_EQ(Start(2'000'000, 0, 100).CurrentCoinValue(), 20);
  // All the weight moves to the third entry, so the start lies two coin values above the last bet:
  // from 1 past 2 to 5.
  Get<PreferredBet>().chances = {0, 0, 100};
  EXPECT_EQ(Start(500, 0, 100).CurrentCoinValue(), 5);
  EXPECT_EQ(Get<IBetModel>().DefaultBetReason, "lastbet+2");

  // 600 is not on offer, and the flag asks for the next bet above it, which is 1,000.
  Get<PreferredBet>().ForceSetBetAmount(600, true, "quest");
  EXPECT_EQ(Get<IBetModel>().DefaultBet, 1'000);
}

TEST_F(Betting, StaysWithinThePlayersLevel) {
  Install();
  IBetModel& bets = Get<IBetModel>();
  container->Signals().Fire(Modules::Games::SetIsLevelUpEnabledSignal{true});
  // The level caps the bet at 500, so a last bet of 2,000 starts at coin value 5, while a last bet
  // of 100 is lifted to 200.
  bets.SetLevelBets(500, 200);
  EXPECT_EQ(Start(9'000, {}, 2'000).CurrentCoinValue(), 5);
  EXPECT_EQ(Start(9'000, {}, 100).CurrentCoinValue(), 2);

  int reached = 0;
  bets.MaxBetReached.Add(&owner, [&] { ++reached; });
  // The first step goes from 200 down to 100; the second finds nothing lower and changes nothing.
  bets.DecreaseBet();
  bets.DecreaseBet();
  EXPECT_EQ(std::tuple(bets.NextDecreaseBetValue(), bets.NextIncreaseBetValue(), reached),
            std::tuple(100, 200, 0));
  // From 100 the bet goes to 200 and then to 500, the level's limit, and only that arrival raises
  // the event.
  bets.IncreaseBet();
  bets.IncreaseBet();
  EXPECT_EQ(reached, 1);
  // 3 is not one of the configured coin values.
  EXPECT_THROW(bets.SetCurrentCoinValue(3), Bets::InvalidCoinValueIndexException);
  // A billion times coin value 5 does not fit into 32 bits, so the total has to be computed in 64.
  bets.SetCurrentBaseBet(1'000'000'000);
  EXPECT_EQ(bets.CurrentTotalBet(), 5'000'000'000);
}

TEST_F(Betting, ZonesSwitchTheBaseBetAndTheGameId) {
  module->hasBetUp = true;
  module->betUpConfigVO.baseGameId = "g";
  Install();
  // The first zone offers 50, 100 and 250, and the second 120 times 10, which is 1,200. A last bet
  // of 300 matches none of these, and the start is 250, the nearest one below.
  ParseInit(R"({"reelStrips": {"BASEGAME": []}, "paytable": {}, "betZones": [
    {"baseBet": 50, "ext": "_a", "betMultipliers": [1, 2, 5]}, {"baseBet": 120, "ext": "_b", "betMultipliers": [10]}]})");
  IBetModel& bets = Start(15, {}, 300);
  EXPECT_THAT(published, ElementsAre(50, 250, 1'200));
  EXPECT_EQ(Get<RemoteConfigVO>().GameId, "g_a");

  // This step leaves the first zone, so the base bet changes from 50 to 120 together with the coin
  // value.
  bets.IncreaseBet();
  EXPECT_EQ(bets.CurrentTotalBet(), 1'200);
  EXPECT_EQ(Get<Bets::IBetUpModel>().PreviousBetZoneIndex(), 0);
  bets.IncreaseBet();
  EXPECT_EQ(Get<RemoteConfigVO>().GameId, "g_b") << "A coin value in no zone keeps the zone";
  Listen<Modules::Games::PublishBetZoneUpdatedEvent>([&](int zone, int ante) { published = {zone, ante}; });
  container->Create<Bets::PublishBetUpAnalyticsTask>()->Execute();
  // The ante is the difference between the two base bets, 120 - 50.
  EXPECT_THAT(published, ElementsAre(1, 70));
}

TEST_F(Betting, AChangeClearsTheLastWinOnceWhileWaitingForASpin) {
  struct Toaster final : Core::Object, Keypad::IGameToasterExecutor {
    void Clear() override { ++cleared; }
    int cleared = 0;
  };
  Install();
  // The toaster is bound before the waiting task is created, so that the task can find it.
  container->Bind<Toaster>().As<Keypad::IGameToasterExecutor>();
  IBetModel& bets = Start(0);
  const auto waitForSpin = container->Create<Services::Tasks::WaitForNewSpinRequestTask>(true, true);
  const auto waitForBet = container->Create<Bets::WaitForBetChangeTask>();
  std::string completed;
  waitForSpin->Completed.Add(&owner, [&] { completed += "spin "; });
  waitForBet->Completed.Add(&owner, [&] { completed += "bet "; });
  waitForSpin->Execute();
  waitForBet->Execute();

  // Both waits are running, so the first change completes the bet task and clears the last win;
  // the second change does neither again.
  bets.IncreaseBet();
  bets.IncreaseBet();
  // Only the first of the two requests completes the spin task.
  Get<SpinRequestedSignal>().Fire();
  Get<SpinRequestedSignal>().Fire();
  EXPECT_EQ(completed, "bet spin ");
  EXPECT_EQ(Get<Toaster>().cleared, 1);
}

}  // namespace
}  // namespace Qor::Slots
