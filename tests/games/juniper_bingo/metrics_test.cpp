/*
 * Checks how metric ids are parsed and compared, how the registry resolves names, and how property
 * wrappers combine values and send them. The wrapper tests read results back through Find, which
 * yields null for a property that was not added. Order matters inside them, because one wrapper
 * carries its values from step to step.
 */
#include <gtest/gtest.h>

#include "games/juniper_bingo/metrics.h"
#include "games/shared/validation.h"
#include "support/runtime_test.h"

namespace Games::JuniperBingo::Metrics {
namespace {

class MetricsTest : public Testing::RuntimeTest {};

TEST_F(MetricsTest, AnIdHasAPathAndANameInBrackets) {
  // The spaces inside the brackets are trimmed, so both the name and the rebuilt full name come
  // out without them.
  const MetricId absolute("/games/bingo[ Bingos ]");
  EXPECT_TRUE(absolute.Path().IsAbsolute());
  EXPECT_EQ(absolute.Path().Parts(), (std::vector<std::string>{"games", "bingo"}));
  EXPECT_EQ(absolute.Name(), "Bingos");
  EXPECT_EQ(absolute.FullName(), "/games/bingo[Bingos]");
  EXPECT_TRUE(MetricId("games/bingo[Bingos]").Path().IsRelative());
  const struct {
    const char* text;
    const char* message;
  } refused[] = {{"games/bingo", "Expecting '[ metricName ]'"},
                 {"games[Bingos", "Expecting ']' to close metric name"},
                 {"games[]", "Metric Name cannot be empty"},
                 {"ga]mes[x]", "Invalid character(s) in path part"},
                 {"a//b[x]", "String cannot be empty"}};
  // Reaching the line after the constructor means that nothing was thrown, which fails the case.
  for (const auto& each : refused) {
    try {
      MetricId id(each.text);
      ADD_FAILURE() << each.text;
    } catch (const Shared::ArgumentError& error) {
      EXPECT_EQ(error.Message(), each.message) << each.text;
    }
  }
  // The operator ignores case, while Equals on the same two texts does not.
  EXPECT_TRUE(MetricPath("Games/Bingo") == MetricPath("games/bingo"));
  EXPECT_FALSE(MetricPath("Games/Bingo").Equals("games/bingo"));
}

TEST_F(MetricsTest, TheRegistryKnowsEachNameWithoutRegardToCase) {
  const MetricMetadata& metadata = MetricMetadata::Instance();
  // The second argument is only a fallback: a registered name keeps its own type, and an unknown
  // one takes the fallback.
  EXPECT_EQ(metadata.GetGameEventType("current_tokens_won", GameEventType::Highest),
            GameEventType::MostRecent);
  EXPECT_EQ(metadata.GetGameEventType("/games[Consecutive_Bingos]", GameEventType::Highest),
            GameEventType::Consecutive);
  EXPECT_EQ(metadata.GetGameEventType("Not_A_Metric", GameEventType::Lowest), GameEventType::Lowest);
  try {
    metadata.CreateGameEventProperty("Not_A_Metric", 1);
    ADD_FAILURE();
  } catch (const Shared::ArgumentError& error) {
    EXPECT_EQ(error.Message(), "No metadata available for Not_A_Metric");
  }
  // Registering or dropping a property changes this count.
  EXPECT_EQ(RegisteredProperties().size(), 104u);
}

TEST_F(MetricsTest, TheWrapperFoldsTheSameConstantAndKeepsTheLargestExactly) {
  GameEventPropertyWrapper wrapper;
  const GameEventConstantName& tokens = Shared::Metrics::GameEventGenericProperties::TokensWon;
  // 16777217 is 2^24 + 1, which a 32-bit float would round to 16777216; the exact sum shows that
  // the values stay integers.
  wrapper.AddProperty(tokens, std::uint64_t{16777217});
  wrapper.AddProperty(tokens, std::uint64_t{16777217});
  EXPECT_EQ(wrapper.Find(tokens)->Value().Current, 33554434u);
  // A Highest property keeps its maximum: 10 stays after 7, then 12 replaces it. It has an entry
  // apart from the summed tokens, hence two properties.
  const GameEventConstantName own("Tokens_Won", GameEventType::Highest);
  wrapper.AddProperty(own, std::uint64_t{10});
  wrapper.AddProperty(own, std::uint64_t{7});
  EXPECT_EQ(wrapper.Find(own)->Value().Current, 10u);
  wrapper.AddProperty(own, std::uint64_t{12});
  EXPECT_EQ(wrapper.Find(own)->Value().Current, 12u);
  EXPECT_EQ(wrapper.Properties().size(), 2u);
}

TEST_F(MetricsTest, ABingoStartCountsTheWagerPerCardAndRefusesNoCards) {
  BingoGameEventPropertyWrapper bingo;
  bingo.SendStartEvent(1000, 3);
  // Integer division drops the remainder: 1000 / 3 gives 333.
  EXPECT_EQ(
      bingo.Find(Shared::Metrics::GameEventBingoProperties::CurrentTokensWageredPerCard)->Value().Current,
      333u);
  EXPECT_THROW(bingo.SendStartEvent(1000, 0), Shared::ArgumentOutOfRangeError);
  bingo.Bingos = 2;
  // A zero count is left out of the action event, so Find gives null rather than a property
  // holding 0.
  bingo.MegaBingos = 0;
  bingo.SendActionEvent();
  EXPECT_EQ(bingo.Find(Shared::Metrics::GameEventBingoProperties::Bingos)->Value().Current, 2u);
  EXPECT_EQ(bingo.Find(Shared::Metrics::GameEventBingoProperties::MegaBingos), nullptr);
  EXPECT_THROW(bingo.SendEvent(Shared::Metrics::GameEventNames::GameAction), std::logic_error);
  // The reused event must be empty after a send, or the next one would carry this 4 along.
  GameEventPropertyWrapper::SendProperty(Shared::Metrics::GameEventBingoProperties::Bingos, 4);
  EXPECT_TRUE(GameEventPropertyWrapper::ReusedActionEvent().Properties().empty());
}

}  // namespace
}  // namespace Games::JuniperBingo::Metrics
