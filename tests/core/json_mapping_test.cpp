/*
 * Checks how JSON text fills a struct whose fields are listed in Describe. A field absent from the
 * text keeps its initial value, which is why the struct starts with values the tests can
 * recognise.
 */
#include "core/json_mapping.h"

#include <gmock/gmock.h>

#include "core/value_mapping.h"

namespace Core {
namespace {

CORE_ENUM(PrizeRank, Minor, Major);

struct LoosePrize {
  static void Describe(TypeTable<LoosePrize>& type) {
    type.Field("Amount", &LoosePrize::Amount)
        .Field("Label", &LoosePrize::Label)
        .Field("Ranks", &LoosePrize::Ranks);
  }

  std::int64_t Amount = 5;
  std::string Label = "kept";
  std::vector<PrizeRank> Ranks;
};

TEST(JsonMappingTest, ForgivesCaseKindsAndUnknownMembers) {
  // The text "12" converts to a number, member and enum names match in any case, 0 selects the
  // first enum entry, and "other" is skipped.
  const auto prize = FromJson<LoosePrize>(R"({"amount":"12","ranks":["MAJOR",0],"other":{}})");
  EXPECT_EQ(prize.Amount, 12);
  EXPECT_EQ(prize.Label, "kept");
  EXPECT_EQ(prize.Ranks, (std::vector{PrizeRank::Major, PrizeRank::Minor}));
}

TEST(JsonMappingTest, AssignsOrIgnoresNull) {
  // By default null replaces "kept" with an empty string; Ignore treats it as absent.
  EXPECT_EQ(FromJson<LoosePrize>(R"({"Label":null})").Label, "");
  EXPECT_EQ(FromJson<LoosePrize>(R"({"Label":null})", JsonNulls::Ignore).Label, "kept");
}

TEST(JsonMappingTest, SaysWhereAValueDoesNotFit) {
  EXPECT_THAT([] { FromJson<LoosePrize>(R"({"ranks":[0,"Grand"]})"); },
              testing::ThrowsMessage<MappingError>(testing::StartsWith("ranks.1: ")));
}

}  // namespace
}  // namespace Core
