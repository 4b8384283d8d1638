/*
 * Fires jackpot status signals on a bus and checks which of them the adapter turns into a win
 * notice. The fixture wires bus, service mock and adapter together and collects each notice in two
 * lists that grow in step. The one test depends on order, since what a status means to the adapter
 * rests on the statuses fired before it.
 */
#include "games/video_bingo/round/jackpot.h"

#include <gtest/gtest.h>

#include "host/jackpot_mock.h"
#include "support/runtime_test.h"

namespace com::qorgames::videobingo {
namespace {

namespace Jackpot = Qor::Services::ProgressiveJackpot;

class JackpotAdapter : public ::Testing::RuntimeTest {
 protected:
  JackpotAdapter() {
    bus->Declare<Jackpot::ProgressiveJackpotStatusSignal>();
    adapter->Initialize();
    adapter->OnJackpotWon().Add(&owner, [this](const WinnerConfiguration& winner, const std::string& tier) {
      winners.push_back(winner);
      tiers.push_back(tier);
    });
  }
  // The feed has a default that differs from the amounts used, so a notice carrying the wrong one
  // of the two figures would show.
  void Status(const std::string& name, std::int64_t amount, std::int64_t feed = 1) {
    bus->Fire(Jackpot::ProgressiveJackpotStatusSignal{.GameID = "video_bingo",
                                                      .Tier = "tier1",
                                                      .LastFeed = feed,
                                                      .LastWinnerName = name,
                                                      .LastWinnerAmount = amount});
  }

  Core::Own<Core::SignalBus> bus = Core::Make<Core::SignalBus>();
  Core::Own<Jackpot::ProgressiveJackpotServiceMock> jackpots =
      Core::Make<Jackpot::ProgressiveJackpotServiceMock>();
  // Declared after the bus and the mock it is built from: members are destroyed in reverse order,
  // so both outlive it.
  Core::Own<VBWeftProgressiveJackpotService> adapter =
      Core::Make<VBWeftProgressiveJackpotService>(*jackpots, *bus);
  std::vector<WinnerConfiguration> winners;
  std::vector<std::string> tiers;
};

TEST_F(JackpotAdapter, ANoticeNeedsThreeStatusesAndCarriesTheWinnersAmount) {
  EXPECT_TRUE(adapter->IsJackpotServiceAvailable());
  EXPECT_EQ(adapter->CurrentTier(), "tier1");
  Status("Ann", 5000);
  Status("Ann", 5000);
  EXPECT_TRUE(winners.empty()) << "the first makes the map, the second records the standing winner";
  Status("Ann", 5000);
  EXPECT_TRUE(winners.empty()) << "the same winner is no news";
  Status("", 7000);
  EXPECT_TRUE(winners.empty()) << "a winner needs a name";
  // A new name with an amount is what finally counts as news. The feed of 12 is far from 9000 so
  // the two can't be confused.
  Status("Bo", 9000, 12);
  ASSERT_EQ(winners.size(), 1u);
  EXPECT_EQ(winners[0].FirstName, "Bo");
  EXPECT_EQ(winners[0].Value, 9000) << "the amount won, not the pot's feed";
  EXPECT_EQ(tiers[0], "tier1");
}

}  // namespace
}  // namespace com::qorgames::videobingo
