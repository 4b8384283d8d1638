#include <gmock/gmock.h>

#include "backend/backend_fixture.h"
#include "core/build.h"
#include "core/date_time.h"

namespace Backend {
namespace {

using Core::DateTime;
using Core::Value;

constexpr char kRanks[] = "/sprintprize/v1/ranks";
constexpr char kScore[] = "/sprintprize/v1/ranks/user";
constexpr char kRewards[] = "/rewards/v1/user/ASSIGNED/0/1000?origin=weft-prizesprint";

class BackendPrizeSprint : public BackendTest {
 protected:
  BackendPrizeSprint() { StartCycleAgo(Core::TimeSpan::FromHours(1)); }

  // Moves the week so that it began that long ago: the same cycle stays current as long as the shift stays
  // within one cycle.
  void StartCycleAgo(Core::TimeSpan elapsed) {
    DateTime now;
    backend.With([&](Services& services) { now = services.clock.Now(); });
    backend.EditData(
        [epoch = (now - elapsed).ToIso8601()](GameData& data) { data.prizeSprint.epoch = epoch; });
  }
  void EndPlay(double minutesAgo) {
    StartCycleAgo(Core::TimeSpan::FromHours(167) + Core::TimeSpan::FromMinutes(minutesAgo));
  }

  Value Score(std::int64_t points, const std::string& userId = "") {
    Value body = Value::Map({{"score", points}});
    if (!userId.empty()) body.Set("userId", userId);
    return player.Post(kScore, body).json;
  }
  static const Value* Row(const Value& ranks, const std::string& userId) {
    for (const Value& row : ranks["data"].Items()) {
      if (row["userId"].Text() == userId) return &row;
    }
    return nullptr;
  }
  Value Rewards() { return player.Get(kRewards).json; }
  std::string Tier() {
    std::string tier;
    backend.With([&](Services& services) {
      tier = services.accounts.Profile(player.userId)["sprintPrizeTier"].ToText();
    });
    return tier;
  }
};

TEST_F(BackendPrizeSprint, PointsCountForThePlayerOfTheSessionInABucketFilledWithCompetitors) {
  const Testing::BackendClient other = Guest("other-device");
  Score(250, other.userId);
  const Value ranks = Score(400);

  EXPECT_EQ(ranks["status"], Value("STARTED"));
  EXPECT_EQ(ranks["tier"], Value("bronze"));
  EXPECT_EQ(ranks["data"].Size(), 30U);
  ASSERT_NE(Row(ranks, player.userId), nullptr);
  EXPECT_EQ((*Row(ranks, player.userId))["score"], Value(650));
  EXPECT_EQ((*Row(ranks, player.userId))["self"], Value(true));
  // Both share the first bucket, and the points named for the other player went to this one.
  const Value seenByOther = other.Get(kRanks).json;
  ASSERT_NE(Row(seenByOther, player.userId), nullptr);
  EXPECT_EQ((*Row(seenByOther, other.userId))["score"], Value(0));

  std::int64_t previous = std::numeric_limits<std::int64_t>::max();
  for (const Value& row : ranks["data"].Items()) {
    EXPECT_LE(row["score"].ToInt64(), previous);
    previous = row["score"].ToInt64();
  }
  EXPECT_EQ(player.Post(kScore, Value::Map({{"score", -5}})).status, 400);
  EXPECT_EQ(player.Post(kScore, Value::Map({{"score", "many"}})).status, 400);
}

TEST_F(BackendPrizeSprint, CompetitorsGainPointsAsTheWeekGoesOn) {
  const Value early = player.Get(kRanks).json;
  StartCycleAgo(Core::TimeSpan::FromHours(90));
  const Value later = player.Get(kRanks).json;
  std::int64_t earlyTotal = 0;
  std::int64_t laterTotal = 0;
  for (const Value& row : early["data"].Items()) earlyTotal += row["score"].ToInt64();
  for (const Value& row : later["data"].Items()) laterTotal += row["score"].ToInt64();
  EXPECT_GT(laterTotal, earlyTotal);
  EXPECT_EQ(later["bucket"], early["bucket"]);
}

TEST_F(BackendPrizeSprint, ASimulationRacesTheCompetitorsOfThePlayersBucketUntilTheExecutionsCheck) {
  backend.AllowDebugTools();
  Testing::BackendClient master(backend.Environment());
  master.environment.appSecret = master.environment.masterSecret;
  if constexpr (!Core::kDevelopmentBuild) {
    // The game as played runs no simulation, even when its debug tools are asked for.
    EXPECT_EQ(
        master.Post("/sprintprize/v1/simulation/start", Value::Map({{"userId", player.userId}, {"score", 0}}))
            .status,
        403);
    return;
  }
  const auto competitorsTotal = [&] {
    std::int64_t total = 0;
    const auto answer = player.Get(kRanks);
    EXPECT_EQ(answer.status, 200) << answer.body;
    for (const Value& row : answer.json["data"].Items()) total += row["score"].ToInt64();
    return static_cast<double>(total);
  };
  const double before = competitorsTotal();
  StartCycleAgo(Core::TimeSpan::FromHours(31));
  const double thirtyHoursOn = competitorsTotal();
  StartCycleAgo(Core::TimeSpan::FromHours(1));

  const std::string start = "/sprintprize/v1/simulation/start";
  ASSERT_EQ(master.Post(start, Value::Map({{"userId", player.userId}, {"score", 0}})).status, 200);
  // Five minutes of a simulation at 360 times the speed are thirty hours of the competitors' play.
  backend.With([&](Services& services) {
    services.database.Execute("UPDATE sprint_simulations SET started = ?",
                              {(services.clock.Now() - Core::TimeSpan::FromMinutes(5)).ToIso8601()});
  });
  EXPECT_NEAR(competitorsTotal(), thirtyHoursOn, thirtyHoursOn * 0.01);
  EXPECT_GT(thirtyHoursOn, before * 2);

  ASSERT_EQ(master.Get("/sprintprize/v1/ranks/executions").status, 200);
  EXPECT_NEAR(competitorsTotal(), before, before * 0.01);
  EXPECT_EQ(master.Post(start, Value::Map({{"userId", "nobody"}})).status, 404);
}

TEST_F(BackendPrizeSprint, TheEndOfPlaySettlesThePrizeOncePromotesAndStopsCountingPoints) {
  Score(10'000'000);
  EndPlay(5);
  const Value ranks = Score(10'000'000);
  EXPECT_EQ(ranks["status"], Value("SENDING_REWARDS"));
  EXPECT_EQ((*Row(ranks, player.userId))["position"], Value(1));
  EXPECT_EQ((*Row(ranks, player.userId))["score"], Value(10'000'000));
  EXPECT_EQ(Tier(), "bronze+");

  const Value rewards = Rewards();
  ASSERT_EQ(rewards.Size(), 2U);
  EXPECT_EQ(rewards[0]["product"]["balanceType"], Value("token"));
  EXPECT_EQ(rewards[0]["product"]["balanceAmount"].ToInt64(), 100000);
  EXPECT_EQ(rewards[0]["metadata"]["position"], Value(1));
  EXPECT_EQ(rewards[0]["metadata"]["tier"], Value("bronze"));
  EXPECT_EQ(rewards[1]["product"]["balanceType"], Value("medallion"));

  const std::int64_t tokens = backend.Balance(player.userId);
  const Value ids = Value::Array({rewards[0]["assignedId"], rewards[1]["assignedId"]});
  EXPECT_EQ(player.Put("/rewards/v1/claim", ids).status, 200);
  EXPECT_EQ(player.Put("/rewards/v1/claim", ids).status, 200);
  EXPECT_EQ(backend.Balance(player.userId) - tokens, 100000);
  EXPECT_EQ(backend.Balance(player.userId, "medallion"), 2);
  EXPECT_EQ(Rewards().Size(), 0U);
  EXPECT_EQ(player.Put("/rewards/v1/claim", Value::Array({Value("nobody's")})).status, 404);

  EndPlay(45);
  EXPECT_EQ(player.Get(kRanks).json["status"], Value("COMPLETED"));
}

TEST_F(BackendPrizeSprint, ALastPlaceDemotesAndWinsNothingAndTheNextWeekStartsInTheNewTier) {
  backend.EditData([](GameData& data) { data.prizeSprint.leastPoints = 1000; });
  backend.With([&](Services& services) {
    Value profile = services.accounts.Profile(player.userId);
    profile.Set("sprintPrizeTier", "silver");
    services.accounts.SetProfile(player.userId, profile);
  });
  EXPECT_EQ(player.Get(kRanks).json["tier"], Value("silver"));
  EndPlay(5);
  const Value ranks = player.Get(kRanks).json;
  EXPECT_EQ(ranks["status"], Value("TIER_EVALUATION_PENDING"));
  EXPECT_EQ((*Row(ranks, player.userId))["position"], Value(30));
  EXPECT_EQ(Rewards().Size(), 0U);
  EXPECT_EQ(Tier(), "bronze+");

  StartCycleAgo(Core::TimeSpan::FromHours(168) + Core::TimeSpan::FromMinutes(1) +
                Core::TimeSpan::FromHours(1));
  EXPECT_EQ(player.Get(kRanks).json["status"], Value("STARTED"));
  EXPECT_EQ(player.Get(kRanks).json["tier"], Value("bronze+"));
}

TEST_F(BackendPrizeSprint, AnExpiredPrizeIsTakenAwayWithoutPaying) {
  Score(10'000'000);
  EndPlay(5);
  const Value rewards = Rewards();
  ASSERT_FALSE(rewards.Items().empty());
  backend.With([](Services& services) {
    services.database.Execute("UPDATE user_rewards SET expireDate = '2000-01-01T00:00:00.000Z'");
  });
  const std::int64_t tokens = backend.Balance(player.userId);
  EXPECT_EQ(player.Put("/rewards/v1/claim", Value::Array({rewards[0]["assignedId"]})).json[0]["status"],
            Value("EXPIRED"));
  EXPECT_EQ(backend.Balance(player.userId), tokens);
}

TEST_F(BackendPrizeSprint, TheConfigurationGivesEachTiersStartingPoolAndTheZones) {
  const Value config = player.Get("/sprintprize/v1/sprintprize/info").json;
  EXPECT_EQ(config["tierUpPositionLimit"], Value(5));
  EXPECT_EQ(config["tierDownPositionLimit"], Value(25));
  // 100,000 + 60,000 + 3 × 30,000 + 5 × 15,000 + 10 × 7,500.
  EXPECT_EQ(config["rewardDefinitions"]["bronze"].ToInt64(), 400000);
  EXPECT_EQ(config["rewardDefinitions"]["platinum"].ToInt64(), 4000000);
}

TEST_F(BackendPrizeSprint, MachinesTellTheirContributionToThePoints) {
  const Value machine = player.Get("/store/v1/product/gorse_slots").json;
  EXPECT_THAT(Core::ToJson(machine), testing::HasSubstr("betMultiplier"));
}

}  // namespace
}  // namespace Backend
