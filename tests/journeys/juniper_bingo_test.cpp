// The bingo game decides its rounds on the device: the backend sees only its balance adjustments.
#include <algorithm>

#include "backend/ledger.h"
#include "plinth/authentication/user.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

class JuniperBingoLedger : public Testing::AppTest {
 protected:
  std::vector<Backend::LedgerEntry> Entries() {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    std::vector<Backend::LedgerEntry> entries;
    driver.GetGame().LocalBackend()->With(
        [&](Backend::Services& services) { entries = services.ledger.Entries(user); });
    return entries;
  }
  void Play(const std::string& journey) {
    ASSERT_TRUE(driver.RunFile(Testing::SourceDir() / "tests/journeys" / (journey + ".journey")))
        << output.str();
  }
  static std::int64_t Count(const std::vector<Backend::LedgerEntry>& entries, bool debits) {
    return std::ranges::count_if(entries, [debits](const Backend::LedgerEntry& entry) {
      return entry.source == "juniperBingo" && (debits ? entry.amount < 0 : entry.amount > 0);
    });
  }
};

// Two paid rounds, one of them with extra balls bought: a debit each, at most a credit each, and the balls,
// an order and its consumption, add no row.
TEST_F(JuniperBingoLedger, EachRoundIsOneDebitAndAtMostOneCreditAndTheExtraBallsAreNoRow) {
  ASSERT_NO_FATAL_FAILURE(Play("juniper-bingo"));
  const std::vector<Backend::LedgerEntry> entries = Entries();
  const auto first = std::ranges::find(entries, std::string("juniperBingo"), &Backend::LedgerEntry::source);
  ASSERT_NE(first, entries.end());
  EXPECT_TRUE(std::all_of(first, entries.end(),
                          [](const Backend::LedgerEntry& entry) { return entry.source == "juniperBingo"; }));
  EXPECT_EQ(Count(entries, true), 2);
  EXPECT_LE(Count(entries, false), 2);
}

TEST_F(JuniperBingoLedger, TheTutorialsFreeRoundDebitsNothing) {
  ASSERT_NO_FATAL_FAILURE(Play("juniper-bingo-tutorial"));
  const std::vector<Backend::LedgerEntry> entries = Entries();
  EXPECT_EQ(Count(entries, true), 0);
  EXPECT_LE(Count(entries, false), 1);
}

}  // namespace
}  // namespace Qor::Modules
