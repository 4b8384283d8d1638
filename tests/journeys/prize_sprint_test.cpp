// The tournament in the real app, against the local backend.
#include "app/prize_sprint/prize_sprint_mock.h"
#include "app/prize_sprint/prize_sprint_widget.h"
#include "app/users/brightwell_user.h"
#include "backend/server.h"
#include "backend/services.h"
#include "engine/device/device.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::PrizeSprint {
namespace {

// Plays the weekly tournament through the app's service while reaching into the local backend for
// what a player cannot do: reading scores, moving the weeks and spoiling stored rewards. A week is
// won by contributing while it is open and then moving its end into the past, after which its
// results can be fetched and claimed. Two counters record the reward signals and the event for the
// last reward. The service answers later, so the helpers let the app run before they read a reply.
class Tournament : public Testing::AppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
    Bus().Subscribe<PrizeSprintRewardedSignal>(Owner(), [this] { ++rewarded; });
    Sprint().OnAllRewardsCollected.Add(Owner(), [this] { ++allCollected; });
  }

  // The callbacks end with the app.
  Engine::Device* Owner() { return &Get<Engine::Device>(); }
  IPrizeSprintService& Sprint() { return Get<IPrizeSprintService>(); }
  std::string PlayerId() { return Get<BrightwellUsers::IBrightwellUser>().Id(); }
  void WithBackend(const std::function<void(Backend::Services&)>& work) {
    driver.GetGame().LocalBackend()->With(work);
  }
  std::int64_t Score() {
    std::int64_t score = -1;
    WithBackend([&](Backend::Services& services) {
      score =
          services.database.First("SELECT score FROM sprint_entries WHERE user = ?", {PlayerId()})["score"]
              .ToInt64();
    });
    return score;
  }
  // Moves the weeks so that the play of week `week` ends `minutes` from now.
  void EndWeekIn(int week, double minutes) {
    WithBackend([week, minutes](Backend::Services& services) {
      const Core::DateTime end = services.clock.Now() + Core::TimeSpan::FromMinutes(minutes);
      // Weeks are 168 hours apart and play lasts 167 of them. For week 1 the epoch is set 335
      // hours before the wanted end: 168 for week 0 and 167 of its own.
      services.data.prizeSprint.epoch = (end - Core::TimeSpan::FromHours(167 + 168.0 * week)).ToIso8601();
    });
  }
  // The player comes first in that week, which then ends.
  void WinWeek(int week) {
    // The week must be open while the points are sent, and the wait lets them reach the backend
    // before it is closed.
    EndWeekIn(week, 60);
    Sprint().Contribute(50'000'000, {});
    Run("wait 2");
    EndWeekIn(week, -5);
  }
  ResultList Fetch() {
    // The reply is owned by the device and may come after this method has returned, so it writes
    // to shared storage and not to a local. No reply within the second looks the same as an empty
    // list.
    auto fetched = std::make_shared<ResultList>();
    Sprint().GetResults({Owner(), [fetched](const ResultList& results) { *fetched = results; }}, {});
    Run("wait 1");
    return *fetched;
  }
  bool Claim(const std::string& assignedId) {
    // Stays false both when the claim fails and when no answer comes in time.
    auto claimed = std::make_shared<bool>(false);
    Sprint().CollectResult(assignedId, "test", {Owner(), [claimed] { *claimed = true; }}, {});
    Run("wait 1");
    return *claimed;
  }

  int rewarded = 0;
  int allCollected = 0;
};

TEST_F(Tournament, BetsAndWinsCountByTheMachinesMultipliersAndNegativeAmountsNotAtAll) {
  // Lets earlier play reach the backend first, so that the difference below holds only these three
  // amounts.
  Run("wait 2");
  const std::int64_t before = Score();
  Sprint().ContributeGameBet(999);
  Sprint().ContributeGameWinnings(20);
  // If it counted, −40 × 0.05 would take 2 points away; the total stays 99 + 1.
  Sprint().ContributeGameWinnings(-40);
  Run("wait 2");
  // 999 × 0.1 and 20 × 0.05, each cut to whole points.
  EXPECT_EQ(Score() - before, 100);
}

TEST_F(Tournament, AllRewardsAreCollectedOnlyWithTheLastOfThoseFetchedAndAClaimNoLongerListedCountsSilently) {
  WinWeek(0);
  WinWeek(1);
  ResultList results = Fetch();
  // Tokens and medallions for each of the two first places.
  ASSERT_EQ(results.size(), 4u);
  EXPECT_TRUE(Sprint().RewardWon());
  // Each first place lists its tokens before its medallions.
  EXPECT_EQ(results[0]->Rank(), 1);
  EXPECT_EQ(results[0]->ChipReward(), 100'000);
  EXPECT_EQ(results[1]->MedallionReward(), 2);

  // The popup takes each claimed result out of the list; the last claim of the four completes them.
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(Claim(results[i]->AssignedId()));
    // Erases from the service's own list, which it consults to tell whether a claim was the last
    // one.
    std::erase(Sprint().CurrentResults(), results[i]);
  }
  EXPECT_EQ(allCollected, 0);
  ASSERT_TRUE(Claim(results[3]->AssignedId()));
  EXPECT_EQ(allCollected, 1);
  EXPECT_EQ(rewarded, 4);

  EXPECT_TRUE(Fetch().empty());
  EXPECT_FALSE(Sprint().RewardWon());
  // Claiming a reward a second time still reports success, but it must not announce the reward
  // again.
  EXPECT_TRUE(Claim(results[0]->AssignedId()));
  EXPECT_EQ(rewarded, 4);
}

// A place or a tier that is not a plain value leaves that result out, or nameless, and the rest still listed.
TEST_F(Tournament, AResultWithAPlaceOrTierOfTheWrongShapeIsLeftOutOrNameless) {
  WinWeek(0);
  // Shows that both rewards are listed while their data is sound, so the drop to one comes from
  // the changes below.
  ASSERT_EQ(Fetch().size(), 2u);
  WithBackend([](Backend::Services& services) {
    // The token reward gets an object as its place and is left out. The medallion reward keeps a
    // plain place but gets a list as its tier, so it stays without a name.
    services.database.Execute("UPDATE user_rewards SET metadata = ? WHERE balanceType = 'token'",
                              {R"({"position": {"place": 1}, "tier": "bronze"})"});
    services.database.Execute("UPDATE user_rewards SET metadata = ? WHERE balanceType = 'medallion'",
                              {R"({"position": 1, "tier": ["bronze"]})"});
  });
  const ResultList results = Fetch();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->Rank(), 1);
  EXPECT_GT(results[0]->MedallionReward(), 0);
  EXPECT_EQ(results[0]->TrophyTier(), "");
}

TEST_F(Tournament, ThePopupGoneAnyOtherWayGivesTheWidgetItsNoticesBack) {
  Run("tap \"Slide/Tab\"\ntap MORE\nwait-text \"PRIZE POOL\"");
  // The widget is found by its type among the live objects, and looked up afresh each time in case
  // it has been replaced. The result is null when none is alive.
  const auto widget = [] {
    for (Core::Object* object : Core::Runtime::Current().LiveObjects()) {
      if (auto* found = dynamic_cast<WidgetView*>(object); found && object->IsAlive()) return found;
    }
    return static_cast<WidgetView*>(nullptr);
  };
  ASSERT_NE(widget(), nullptr);
  EXPECT_TRUE(widget()->Hidden);
  // Closes the popup from outside, without its own buttons, and the widget must still come out of
  // hiding.
  Get<Plinth::ScreenManagement::IPopupService>().CloseAllModalScreens();
  Run("wait-gone \"PRIZE POOL\"\nwait 1");
  EXPECT_FALSE(widget()->Hidden);
}

TEST_F(Tournament, TheMadeUpTournamentHasItsGapItsDoublingPoolAndEndsOnceAfterHalfAMinute) {
  PrizeSprintInstallerConfig config;
  config.UpdateRateInMs = 31'000;
  // Created with the app's services but not bound among them, so the app's own tournament carries
  // on beside it.
  const auto mock = driver.GetGame().Services().Create<Mocks::PrizeSprintServiceMock>(
      std::string("prizeSprint.isEnabled"), config);
  auto seen = std::make_shared<DataModelPtr>();
  mock->OnDataUpdate.Add(Owner(), [seen](DataModelPtr data) { *seen = std::move(data); });
  mock->StartFetchInterval();
  // The first update arrives within the starting call, with no script run in between.
  ASSERT_TRUE(*seen);
  // Refers into the current data, which the next update replaces, so it is read only before the
  // wait.
  const IPrizeSprintDataModel& first = **seen;
  EXPECT_EQ(first.Id(), "1234");
  EXPECT_EQ(first.GetTrophyTier(), TrophyTier::Silver);
  EXPECT_TRUE(first.TrophyPlus());
  EXPECT_FALSE(first.ResultsPending());
  ASSERT_EQ(first.RankedUsers().size(), 42u);
  // The ranks run from 1 to 30 and then jump to 61. The player, six rows further on, is therefore
  // at 67.
  EXPECT_EQ(first.RankedUsers()[29].Position, 30);
  EXPECT_EQ(first.RankedUsers()[30].Position, 61);
  EXPECT_EQ(first.RankedUsers()[36].UserId, PlayerId());
  EXPECT_EQ(first.RankedUsers()[36].Position, 67);
  std::vector<std::int64_t> tokens;
  for (const RewardInfoDataModel& row : first.Rewards()) tokens.push_back(row.ChipReward);
  EXPECT_THAT(tokens, testing::ElementsAre(31'000, 20'500, 10'333, 5'250, 3'200, 1'666, 1'142, 825));
  EXPECT_EQ(first.TotalRewards(), 5'730'029);

  // Just past the update interval of 31,000 milliseconds, so one more update has come and moved on
  // to the next tournament.
  Run("wait 32");
  EXPECT_TRUE((*seen)->ResultsPending());
  EXPECT_EQ((*seen)->Id(), "1235");

  mock->GetResults({}, {});
  mock->GetResults({}, {});
  ASSERT_EQ(mock->CurrentResults().size(), 44u);
  EXPECT_EQ(mock->CurrentResults()[21]->Id(), "21");
  EXPECT_EQ(mock->CurrentResults()[21]->ChipReward(), 1'297'561);
  EXPECT_TRUE(mock->AreTheLastResultsNew());
  // Results count as new until they are reported as shown; fetching them does not clear the mark.
  mock->ResultsShown();
  EXPECT_FALSE(mock->AreTheLastResultsNew());
}

}  // namespace
}  // namespace Qor::Modules::PrizeSprint
