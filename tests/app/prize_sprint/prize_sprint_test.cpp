/*
 * Checks what the tournament feature announces, how collected rewards are credited and how its
 * records are read. A fake service holds the clock and the data as plain fields, and the
 * notification presenter compares each new reading with what it remembers and queues a notice on
 * the view. The tests feed it readings in sequence and then look at the queue, so the order of
 * calls is part of each case. Some of that memory lives in preferences and outlasts the presenter.
 * The remaining tests need no scene and call the effects and the record functions directly.
 */
#include <gmock/gmock.h>

#include "app/prize_sprint/prize_sprint_widget.h"
#include "core/json.h"
#include "support/engine/scene_test.h"

namespace Qor::Modules::PrizeSprint {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The service as far as the presenters ask of it; every other call does nothing.
class FakeSprint final : public Core::Object, public IPrizeSprintService {
 public:
  std::string FeatureName() const override { return "prizeSprint"; }
  bool IsActive() const override { return true; }
  Core::DateTime CurrentTime() const override { return now; }
  Core::DateTime EndTime() const override { return end; }
  DataModelPtr LastFetchedData() const override { return data; }
  const std::optional<PrizeSprintConfiguration>& GetPrizeSprintConfiguration() const override {
    return configuration;
  }
  ResultList& CurrentResults() override { return results; }
  std::string FirstPrizeSprintId() const override { return ""; }
  void CreateNewWidget(Core::Action<> callback) override { callback(); }
  void UpdateWinnersPopupState(Core::Action<> onComplete) override { onComplete(); }
  void StartFetchInterval() override { ++fetchStarts; }
  bool IsFTUE() const override { return false; }
  void TriggerPopupClosedEvent() override {}
  void ResultsShown() override {}
  void GetResults(Core::Action<const ResultList&> callback, Core::Action<> errorCallback) override {
    // Counted before the outcome is chosen, so a failed fetch counts too. One of the two callbacks
    // runs, and it does so before this call returns.
    ++resultFetches;
    if (failResults) return errorCallback();
    callback(results);
  }
  bool AreTheLastResultsNew() const override { return false; }
  bool RewardWon() const override { return rewardWon; }
  void CollectResult(const std::string&, const std::string&, Core::Action<> callback,
                     Core::Action<>) override {
    callback();
  }
  void ContributeGameBet(std::int64_t) override {}
  void ContributeGameWinnings(std::int64_t) override {}
  void Contribute(std::int64_t, Core::Action<>) override {}
  void StartSimulation() override {}
  void StopSimulation() override {}
  std::int32_t GetTierChange() override { return 0; }
  void SendDisplayedAnalyticSignal(const std::string&, std::int64_t) override {}
  void SendScreenChangedSignal(std::int64_t) override {}
  void SendScreenShownSignal(const std::string&, std::int64_t) override {}
  void SendClosedSignal(std::int64_t) override {}
  void SendCelebrationShownSignal() override {}
  void SendCelebrationCollectSignal() override {}
  void SendCelebrationClosedSignal() override {}
  bool AllowsTierPromotion() const override { return true; }
  bool AllowsTierDemotion() const override { return true; }

  // The clock stands still two hours before the end until a test moves it, so a result never
  // depends on the real time.
  Core::DateTime now = Core::DateTime::Parse("2026-01-04T21:00:00Z");
  Core::DateTime end = Core::DateTime::Parse("2026-01-04T23:00:00Z");
  // Null until a test sets it.
  DataModelPtr data;
  std::optional<PrizeSprintConfiguration> configuration;
  ResultList results;
  bool rewardWon = false;
  bool failResults = false;
  int fetchStarts = 0;
  int resultFetches = 0;
};

// Builds a running tournament with a fixed id and no reward list, so a test names just the values
// it is about.
DataModelPtr Model(TrophyTier tier, bool plus, std::vector<RankedUserDataModel> users = {},
                   std::int64_t pool = 0, bool resultsPending = false, std::string status = "STARTED") {
  return std::make_shared<PrizeSprintDataModel>("bronze1", tier, plus, std::move(users),
                                                std::vector<RewardInfoDataModel>{}, pool, resultsPending,
                                                std::move(status));
}

RankedUserDataModel User(std::int32_t position, std::int64_t score, std::string id) {
  // The id is copied rather than moved because the name is built from it afterwards: "c" becomes
  // "Name c".
  return {position, score, id, "Name " + id, ""};
}

class Notices : public Testing::SceneTest {
 protected:
  Notices() {
    view = scene.Root().CreateChild("Notices").Add<NotificationView>();
    presenter->RegisterView(*view);
  }
  // The presenter is disposed while the service, the preferences and the scene it works with still
  // exist.
  ~Notices() override { presenter->Dispose(); }

  // Reads the queue without emptying it, so earlier notices stay in later expectations until a
  // test removes them.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const Notification& notice : view->Queue()) texts.push_back(notice.Text3);
    return texts;
  }

  // The service and the preferences are declared before the presenter because it is constructed
  // from them; members are built in this order and destroyed in reverse.
  Core::Own<FakeSprint> sprint = Core::Make<FakeSprint>();
  Engine::Preferences preferences{dataFolder / "preferences.json"};
  Core::Own<NotificationPresenter> presenter = Core::Make<NotificationPresenter>(*sprint, preferences);
  Core::Ref<NotificationView> view;
};

TEST_F(Notices, ThePoolAnnouncesTheFirstThresholdItPassesOnceAndAddsThresholdsAsItGrows) {
  struct Case {
    std::vector<std::int64_t> pools;
    std::vector<std::string> notices;
  };
  // The first reading is a starting point and announces nothing, which is why 160,000 alone stays
  // silent. A jump from 40,000 to 160,000 announces 50,000 and not the higher thresholds it also
  // passed. From 90,000, the reading of 110,000 announces 100,000, 140,000 adds nothing, and
  // 151,000 announces 150,000.
  const Case cases[] = {
      {{40'000, 160'000}, {"50,000"}},
      {{300'000, 430'000, 450'000}, {"400,000"}},
      {{160'000}, {}},
      {{90'000, 110'000, 140'000, 151'000}, {"100,000", "150,000"}},
  };
  for (const Case& each : cases) {
    // A new presenter forgets the last pool, but the view is shared between the cases, so its pool
    // notices have to be removed as well.
    presenter = Core::Make<NotificationPresenter>(*sprint, preferences);
    presenter->RegisterView(*view);
    view->RemovePendingNotification(NotificationType::RewardPool);
    for (const std::int64_t pool : each.pools) presenter->DetectRewardsUpdate(pool);
    EXPECT_EQ(Shown(), each.notices) << each.pools.back();
  }
}

TEST_F(Notices, ALeaderIsAnnouncedOnlyWhenAnotherWithPointsTakesOver) {
  // The first leader is only remembered, "b" has no points, and "c" with 700 is announced. Its
  // rise to 900 is no change of leader, and an empty ranking must be harmless.
  presenter->DetectNewLeader({User(1, 500, "a")});
  presenter->DetectNewLeader({User(1, 0, "b")});
  presenter->DetectNewLeader({User(1, 700, "c")});
  presenter->DetectNewLeader({User(1, 900, "c")});
  presenter->DetectNewLeader({});
  ASSERT_EQ(view->Queue().size(), 1u);
  EXPECT_EQ(view->Queue().front().Text2, "Name c");
  EXPECT_EQ(view->Queue().front().Text3, "700 PTS");
}

TEST_F(Notices, OnlyARiseBetweenKnownTiersIsAnnouncedAndEveryChangeIsStored) {
  // With no tier stored yet, Gold is silent. Gaining the plus counts as a rise within the tier;
  // losing it does not. Silver following Unknown is silent too, yet it is stored, and that is what
  // the next presenter starts from.
  presenter->DetectNewStatus(*Model(TrophyTier::Gold, false));
  presenter->DetectNewStatus(*Model(TrophyTier::Gold, true));
  presenter->DetectNewStatus(*Model(TrophyTier::Gold, false));
  presenter->DetectNewStatus(*Model(TrophyTier::Unknown, false));
  presenter->DetectNewStatus(*Model(TrophyTier::Silver, false));
  EXPECT_EQ(Shown(), std::vector<std::string>{"GOLD+"});
  EXPECT_EQ(preferences.GetString(NotificationPresenter::TierKey), "Silver");
  EXPECT_EQ(preferences.GetString(NotificationPresenter::PlusKey), "False");

  // A new start remembers the tier, so a promotion while the app was closed is announced.
  presenter = Core::Make<NotificationPresenter>(*sprint, preferences);
  presenter->RegisterView(*view);
  presenter->DetectNewStatus(*Model(TrophyTier::Platinum, false));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"GOLD+", "PLATINUM"}));
}

// A second that the clock skips skips its notice.
TEST_F(Notices, TheEndComesCloserInFourStepsSeenOnlyOnTheirOwnSecond) {
  sprint->data = Model(TrophyTier::Bronze, false);
  // The steps are 7200, 3600, 1800 and 600 seconds. The list goes from 3601 to 3599, so the notice
  // for one hour is missing from the result, and the neighbours 7199 and 599 add nothing.
  for (const std::int64_t left : {7201, 7200, 7199, 3601, 3599, 1801, 1800, 601, 600, 599}) {
    sprint->now = sprint->end - Core::TimeSpan::FromSeconds(static_cast<double>(left));
    presenter->DetectEndSoon();
  }
  EXPECT_THAT(Shown(), ElementsAre("2 hours", "30 minutes", "10 minutes"));

  // 3600 is the step not yet announced above, so the silence here comes from the completed status
  // and not from an earlier notice.
  sprint->data = Model(TrophyTier::Bronze, false, {}, 0, false, "COMPLETED");
  view->RemovePendingNotification(NotificationType::EndingSoon);
  sprint->now = sprint->end - Core::TimeSpan::FromSeconds(3601);
  presenter->DetectEndSoon();
  sprint->now = sprint->end - Core::TimeSpan::FromSeconds(3600);
  presenter->DetectEndSoon();
  EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(Notices, NoCollectNoticeComesSoonAfterStartOrAfterTheLastWasTakenAway) {
  view->AddCollectNotification();
  EXPECT_THAT(Shown(), IsEmpty());
  // Twelve seconds are enough to outlast the pause after the start, in which the first request was
  // dropped.
  StepSeconds(12);
  view->AddCollectNotification();
  view->AddEndingSoonNotification("1 hour");
  view->AddCollectNotification();
  // One removal leaves no collect notice behind although two were asked for, and it begins a new
  // pause: the request right after it is dropped, and the one twelve seconds later is accepted.
  view->RemovePendingNotification(NotificationType::Collect);
  EXPECT_THAT(Shown(), ElementsAre("1 hour"));
  view->AddCollectNotification();
  EXPECT_THAT(Shown(), ElementsAre("1 hour"));
  StepSeconds(12);
  view->AddCollectNotification();
  EXPECT_EQ(Shown().size(), 2u);
}

TEST(CollectEffects, EachEffectsEndIsAnsweredOnceAndTheBalancesAreCredited) {
  Core::Runtime runtime;
  FX::VFXService vfx;
  Plinth::Balance::BalanceConfig config;
  config.DefaultId = "token";
  Plinth::Balance::BalanceModel balance(config);
  const auto effects = Core::Make<CollectEffects>();
  std::vector<std::string> ended;
  Core::Scope owner;
  // Play calls this for an effect it starts, and the handler then waits for that effect's end. The
  // inner function copies the type, because the parameter is gone by the time the effect ends.
  const Core::Action<FX::VFXType> registerEnd{
      &owner, [&](FX::VFXType type) {
        effects->RegisterOnVfxEndEvent(vfx, type,
                                       {&owner, [&ended, type] { ended.push_back(Core::EnumName(type)); }});
      }};
  EXPECT_EQ(effects->Play(vfx, balance, {}, 5000, 2, registerEnd), 2);
  // The balances are credited as soon as Play returns, before an effect has ended, so they don't
  // depend on the animation finishing.
  EXPECT_EQ(balance.GetBalance("token"), 5000);
  EXPECT_EQ(balance.GetBalance("medallion"), 2);
  vfx.NotifyFxEnded(FX::VFXType::Tokens);
  // The second end of the same type finds no handler left, and XP never had one, so neither adds
  // an entry.
  vfx.NotifyFxEnded(FX::VFXType::Tokens);
  vfx.NotifyFxEnded(FX::VFXType::XP);
  EXPECT_THAT(ended, ElementsAre("Tokens"));
  vfx.NotifyFxEnded(FX::VFXType::Medallions);
  vfx.NotifyFxEnded(FX::VFXType::Medallions);
  EXPECT_THAT(ended, ElementsAre("Tokens", "Medallions"));

  // Nothing to fly; a new collection drops the handlers of one that never ended.
  EXPECT_EQ(effects->Play(vfx, balance, {}, 0, 0, registerEnd), 0);
  EXPECT_EQ(effects->Play(vfx, balance, {}, 10, 0, registerEnd), 1);
  // This collection replaces the one of 10 tokens whose effect is still open, so the token end
  // below goes unanswered and the medallion end is reported.
  EXPECT_EQ(effects->Play(vfx, balance, {}, 0, 1, registerEnd), 1);
  vfx.NotifyFxEnded(FX::VFXType::Tokens);
  vfx.NotifyFxEnded(FX::VFXType::Medallions);
  EXPECT_THAT(ended, ElementsAre("Tokens", "Medallions", "Medallions"));
}

TEST(TournamentRecords, TiersArePickedByExactNameAndThePoolCountsTokensOfEveryPlace) {
  // The plus is accepted after silver but not after platinum, and a capital letter is enough to
  // make a name unknown.
  EXPECT_EQ(GetTrophyTier("silver+"), TrophyTier::Silver);
  EXPECT_EQ(GetTrophyTier("bronze"), TrophyTier::Bronze);
  EXPECT_EQ(GetTrophyTier("platinum"), TrophyTier::Platinum);
  EXPECT_EQ(GetTrophyTier("platinum+"), TrophyTier::Unknown);
  EXPECT_EQ(GetTrophyTier("Gold"), TrophyTier::Unknown);
  EXPECT_EQ(TierTitle(TrophyTier::Gold, true), "GOLD+");
  // A reward counts once for each place in its range, both ends included: places 3 to 5 give 3 *
  // 10,000, and the single first place adds 7. Medallions are left out.
  EXPECT_EQ(TotalRewardsOf({{.RankFrom = 3, .RankTo = 5, .ChipReward = 10'000, .MedallionReward = 4},
                            {.RankFrom = 1, .RankTo = 1, .ChipReward = 7}}),
            30'007);
  EXPECT_EQ(TotalRewardsOf({}), 0);
  // The expiry at the very server time has passed.
  const auto at = Core::DateTime::Parse("2026-01-04T23:00:00Z");
  EXPECT_TRUE(ResultDataModel("r", "a", at, at, at, at, 1, 0, 0, "").HasExpired());
  EXPECT_FALSE(
      ResultDataModel("r", "a", at, at, at + Core::TimeSpan::FromSeconds(1), at, 1, 0, 0, "").HasExpired());
}

TEST(TournamentRecords, APlaceIsAWholeNumberWrittenAsOneOrAsText) {
  // 7.0 is whole and accepted, while 3.5 is refused rather than rounded. 3000000000 exceeds the
  // 32-bit maximum of 2147483647 and gives no place instead of a wrapped number.
  const Core::Value places =
      Core::ParseJson(R"([7, 7.0, "12", 3.5, "3.5", true, "x", null, 3000000000, {}])");
  std::vector<std::optional<std::int32_t>> read;
  for (std::size_t index = 0; index < places.Size(); ++index) read.push_back(PlaceOf(places[index]));
  EXPECT_THAT(read, ElementsAre(7, 7, 12, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt, std::nullopt));
  EXPECT_EQ(PlaceOf(Core::Value()), std::nullopt);
}

TEST(TournamentRecords, DatesAndAmountsReadTheSameInEveryCulture) {
  // The month comes first, so this is the fifth of January, with two digits for each part.
  EXPECT_EQ(ShortDate(Core::DateTime::Parse("2026-01-05T00:00:00Z")), "01/05/26");
  EXPECT_EQ(ThousandsText(1'297'561), "1,297,561");
  EXPECT_EQ(ThousandsText(0), "0");
}

}  // namespace
}  // namespace Qor::Modules::PrizeSprint
