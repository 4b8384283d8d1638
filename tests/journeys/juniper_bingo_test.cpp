// The bingo game decides its rounds on the device: the backend sees only its balance adjustments.
#include <algorithm>

#include "backend/ledger.h"
#include "plinth/authentication/user.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

class JuniperBingoLedger : public Testing::AppTest {
 protected:
  JuniperBingoLedger() = default;
  explicit JuniperBingoLedger(Drive::DriverOptions options) : AppTest(std::move(options)) {}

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

// A screen of a phone's shape takes the other layout, whose board of called numbers has its own button.
class JuniperBingoOnAPhone : public JuniperBingoLedger {
 protected:
  JuniperBingoOnAPhone() : JuniperBingoLedger(PhoneShaped()) {}
  static Drive::DriverOptions PhoneShaped() {
    Drive::DriverOptions options;
    options.game.application.window.width = 1080;
    options.game.application.window.height = 720;
    return options;
  }
};

TEST_F(JuniperBingoOnAPhone, ARoundPlaysToItsResultsWhileTheBoardSlidesAwayAndBack) {
  ASSERT_TRUE(driver.RunFile(Testing::SourceDir() / "tests/journeys/steps/juniper-bingo-phone.journey"))
      << output.str();
  const std::vector<Backend::LedgerEntry> entries = Entries();
  EXPECT_EQ(Count(entries, true), 1);
  EXPECT_LE(Count(entries, false), 1);
}

}  // namespace
}  // namespace Qor::Modules
