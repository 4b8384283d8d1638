// The rewarded adverts in the real app: each watched advert is claimed once, whichever of its reward events
// come, and a failed one leaves the placement ready for the next.
#include <algorithm>

#include "app/ads/ads_services.h"
#include "engine/device/device.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

class Adverts : public Testing::AppTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Follow("first-lobby")); }

  std::int64_t AdvertRows() {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    std::vector<Backend::LedgerEntry> entries;
    driver.GetGame().LocalBackend()->With(
        [&](Backend::Services& services) { entries = services.ledger.Entries(user); });
    return std::ranges::count(entries, std::string("advert"), &Backend::LedgerEntry::source);
  }
  std::int64_t Claims() {
    const std::vector<std::string> paths = driver.backendScript.RequestPaths();
    return std::ranges::count_if(paths,
                                 [](const std::string& path) { return Core::Contains(path, "claimReward"); });
  }
  Engine::AdNetwork& Network() { return driver.GetGame().App().GetDevice().adNetwork; }
  std::int64_t LedgerTokens() {
    const std::string user = Get<Plinth::Authentication::IUserModel>().User().Id();
    std::int64_t tokens = 0;
    driver.GetGame().LocalBackend()->With(
        [&](Backend::Services& services) { tokens = services.ledger.Balance(user, Backend::kTokens); });
    return tokens;
  }

  // Plays the script, which leaves the lobby for the slots hall around a watched advert, and checks that the
  // balance model holds the ledger's balance, with the advert's reward counted once.
  void PlayWhileTheLobbyGoes(const std::string& script) {
    const std::int64_t before = LedgerTokens();
    Run("wait-text \"WATCH AD\"\n" + script + "\nwait-state SUBLOBBY\nwait 5");
    EXPECT_EQ(LedgerTokens(), before + 25'000);
    EXPECT_EQ(Get<Plinth::Balance::IBalanceModel>().GetBalance("token"), LedgerTokens());
    EXPECT_EQ(AdvertRows(), 1);
    Run("wait-balance\ntap \"LOBBY\"\nwait-state DASHBOARD\nwait-balance");
  }

  // Watches one advert to its end and closes it.
  void Watch(const std::string& afterClose) {
    Run("wait-text \"WATCH AD\"\ntap \"WatchAndEarn\"\nwait-text \"Reward earned!\"\ntap \"CloseAdvert\"\n" +
        afterClose);
  }
};

// Both of its reward events come after the close, the second once the claim is under way; the next advert,
// closed early, must not be claimed on the strength of it.
TEST_F(Adverts, AnAdvertThatPaysTwiceAndCallsFromAnotherThreadIsClaimedOnce) {
  Network().callBackFromThread = true;
  Network().reportsPaid = true;
  Network().lateRewardSeconds = 1;
  Watch("wait-text \"Congratulations!\"\ntap \"Done\"\nwait 3\nwait-balance");
  Run("wait-text \"WATCH AD\"\ntap \"WatchAndEarn\"\nwait-text \"Reward in\"\ntap \"CloseAdvert\"\nwait 8");
  EXPECT_EQ(AdvertRows(), 1);
  EXPECT_EQ(Claims(), 1);
}

TEST_F(Adverts, AReward3SecondsAfterTheCloseCountsAndOne6SecondsAfterDoesNot) {
  Network().lateRewardSeconds = 3;
  Watch("wait-text \"Congratulations!\"\ntap \"Done\"\nwait 3\nwait-balance");
  EXPECT_EQ(AdvertRows(), 1);

  Network().lateRewardSeconds = 6;
  Watch("wait 10\nwait-gone \"Congratulations!\"\nwait-balance");
  EXPECT_EQ(AdvertRows(), 1);
  EXPECT_EQ(Claims(), 1);
}

TEST_F(Adverts, AnAdvertThatFailsToPlayLeavesTheTheatreReadyForTheNext) {
  Run("allow-error \"Rewarded ad failed to show\"");
  Network().showFails = true;
  Run("wait-text \"WATCH AD\"\ntap \"WatchAndEarn\"\nwait-text \"No Ad Available Just Yet\"\ntap \"Done\"");
  Network().showFails = false;
  // The spent advert is replaced by a new load, which takes a moment.
  Run("wait 3");
  Watch("wait-text \"Congratulations!\"\ntap \"Done\"\nwait 3\nwait-balance");
  EXPECT_EQ(AdvertRows(), 1);
}

// The placement has asked for a new reward id by the time the player retries; the retry claims the one that
// was watched.
TEST_F(Adverts, ARetriedClaimClaimsTheWatchedAdvertsRewardId) {
  Run("allow-error \"ClaimReward attempt failed\"\nallow-error \"Refused by the script\"\nfail "
      "\"claimReward\"");
  Watch(
      "wait-text \"Reconnect\"\nwait 2\ntap \"Reconnect\"\nwait-text \"Congratulations!\"\ntap "
      "\"Done\"\nwait 3");
  std::vector<std::string> claims;
  for (const std::string& path : driver.backendScript.RequestPaths()) {
    if (Core::Contains(path, "claimReward")) claims.push_back(path);
  }
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(claims[0], claims[1]);
  EXPECT_EQ(AdvertRows(), 1);
  Run("wait-balance");
}

// The theatre goes with the lobby while its advert plays: what the backend paid still reaches the balance
// that the top bar shows.
TEST_F(Adverts, AnAdvertPaidAfterTheLobbyIsLeftStillReachesTheBalance) {
  PlayWhileTheLobbyGoes(
      "tap \"WatchAndEarn\"\nwait 0.5\ntap \"PLAY SLOTS\"\nwait-text \"Reward earned!\"\ntap "
      "\"CloseAdvert\"");
}

// The reward is paid and waits for its dialog as the lobby goes; the hall reads the balances as it opens, and
// the reward is not counted a second time on top.
TEST_F(Adverts, AnAdvertsRewardWaitingForItsDialogAsTheLobbyGoesIsCountedOnce) {
  PlayWhileTheLobbyGoes(
      "tap \"WatchAndEarn\"\nwait-text \"Reward earned!\"\ntap \"CloseAdvert\"\ntap \"PLAY SLOTS\"");
}

class AdvertsSwitchedOff : public Testing::AppTest {};

// Rewarded adverts switched off while their placements are on: the placements are made and ask for their
// reward ids, yet nothing offers an advert: the theatre stays out of the lobby and the host does not offer
// the machines that an advert opens.
TEST_F(AdvertsSwitchedOff, PlacementsThatAreOnOfferNothingWhileRewardedAdvertsAreOff) {
  driver.GetGame().LocalBackend()->With([](Backend::Services& services) {
    services.data.configuration.Set("ads.rewardVideo",
                                    Core::Value(R"({"enabled": false, "appIdAndroid": "local-adverts"})"));
  });
  ASSERT_NO_FATAL_FAILURE(Follow("first-dashboard"));
  Run("wait 2\nwait-gone \"Some locked machines open\"");
  const auto& ads = Get<Ads::IAdsDataModel>();
  EXPECT_TRUE(ads.AdsEnabled());
  EXPECT_FALSE(ads.RewardVideoEnabled());
  EXPECT_EQ(ads.Placements().size(), 3U);
  const std::vector<std::string> paths = driver.backendScript.RequestPaths();
  EXPECT_GE(std::ranges::count_if(
                paths, [](const std::string& path) { return Core::Contains(path, "requestRewardId"); }),
            3);
  Run("wait-gone \"WATCH AD\"\nwait-gone \"CHECK SOON!\"");
}

}  // namespace
}  // namespace Qor::Modules
