// The campaigns' promotion feature in the real app: its pop-up comes from its own bundle, is filled from the
// store, and answers the trigger however it closes.
#include "app/messaging/campaigns.h"
#include "app/messaging/non_analytic_signals.h"
#include "app/promotions/promotion_assets.h"
#include "app/promotions/promotions_feature_service.h"
#include "app/shop/shop_signals.h"
#include "engine/net/network.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::Promotions {
namespace {

class PromotionFeature : public Testing::AppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
    // Only the watched trigger: at first the store closed in the lobby, which offers the bag of tokens.
    Bus().Subscribe<OnTriggerProcessedSignal>(&Bus(), [this](const OnTriggerProcessedSignal& signal) {
      if (signal.trigger == watched) answers.push_back(signal);
    });
  }

  // The campaigns start theirs while the lobby loads.
  void StartFeature() {
    campaigns = &driver.GetGame().Services().Resolve<Campaigns::ICampaignService>();
    ASSERT_TRUE(campaigns->IsFeatureRunning());
  }
  // The player opens the store in the lobby and leaves it without buying.
  void LeaveStore() { Follow("leave-store"); }
  std::size_t Answers(bool shown) const {
    return std::ranges::count_if(
        answers, [shown](const OnTriggerProcessedSignal& answer) { return answer.promoWasShown == shown; });
  }

  Campaigns::ICampaignService* campaigns = nullptr;
  std::size_t popupsShown = 0;
  PromotionTriggers watched = PromotionTriggers::Store_Closed_FromLobby;
  std::vector<OnTriggerProcessedSignal> answers;
};

TEST_F(PromotionFeature, ThePopUpIsFilledFromTheStoreAndTheBackKeyAnswersItsTriggerOnce) {
  ASSERT_NO_FATAL_FAILURE(StartFeature());
  LeaveStore();
  Run("wait-text \"7,500,000\"\nwait-text \"THE BAG OF 7.5M\"\nwait-text \"$9.99\"\nwait 1\nshot "
      "shots/promotion.png");
  EXPECT_TRUE(answers.empty());
  Run("back\nwait-gone \"7,500,000\"");
  EXPECT_EQ(Answers(true), 1u);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PromotionFeature, APlayerWhoHasJustBoughtIsOfferedNothingAsTheStoreCloses) {
  ASSERT_NO_FATAL_FAILURE(StartFeature());
  Bus().Subscribe<Analytics::PromotionAssetShownSignal>(&Bus(), [this] { ++popupsShown; });
  Run("tap \"BUY\"\nwait-text \"$49.99\"\ntap \"$4.99\"\nwait-text \"Thank you!\"\ntap \"OK\"\n"
      "wait-gone \"$49.99\"\nwait 3");
  EXPECT_EQ(popupsShown, 0u);
  EXPECT_TRUE(answers.empty());
  // Leaving without buying is still met with the offer.
  LeaveStore();
  Run("wait-text \"THE BAG OF 7.5M\"");
  EXPECT_EQ(popupsShown, 1u);
}

TEST_F(PromotionFeature, ImpressionsRunOutAndThenTheTriggerIsAnsweredAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartFeature());
  for (int shown = 0; shown < 2; ++shown) {
    LeaveStore();
    Run("wait-text \"NO THANKS\"\ntap \"NO THANKS\"\nwait-gone \"NO THANKS\"");
  }
  LeaveStore();
  Run("wait 1");
  EXPECT_EQ(Answers(true), 2u);
  EXPECT_EQ(Answers(false), 1u);
  // Each time the store closes is answered once.
  EXPECT_EQ(Answers(true) + Answers(false), 3u);
}

TEST_F(PromotionFeature, ALogoutStopsTheFeatureSoTheNextPlayerIsNotShownThePreviousOnesPromotions) {
  ASSERT_NO_FATAL_FAILURE(StartFeature());
  EXPECT_TRUE(campaigns->IsFeatureRunning());
  // The login's own profile update is answered first: a logout ends the session that it was sent under.
  driver.WaitFor("no request in flight", [] { return Engine::Network::Current().RequestsInFlight() == 0; });
  // A profile change made as the logout begins can reach the backend after the session has ended: the backend
  // refuses it, and the app logs that.
  driver.AllowError("The session is not valid");
  driver.AllowError("Profile update failed");
  driver.GetGame().Services().Resolve<Plinth::Authentication::IUserService>().Logout();
  Run("wait-text \"PLAY AS GUEST\"\nwait 1");
  EXPECT_FALSE(campaigns->IsFeatureRunning());
  EXPECT_TRUE(campaigns->GetAnnouncementCampaigns().empty());
  // The lobby's door, which every player passes, is answered at once, with nothing shown.
  watched = PromotionTriggers::LobbyMainLobbyEnter;
  Bus().Fire(NonAnalyticSignals::MainLobby::MainLobbyEnteredSignal{});
  EXPECT_EQ(Answers(false), 1u);
}

}  // namespace
}  // namespace Qor::Modules::Promotions
