#include <gmock/gmock.h>

#include "app/messaging/non_analytic_signals.h"
#include "app/promotions/promotion_events.h"
#include "app/shop/shop_service.h"
#include "host/game_analytics.h"
#include "host/game_services.h"
#include "host/play_signals.h"
#include "plinth/device/keep_alive_service.h"
#include "support/app/game_host_test.h"

namespace Qor::Modules::Games {
namespace {

class CountingShop final : public Core::Object, public Shop::IShopService {
 public:
  void OpenShop(const std::string& trigger, const std::string&, Core::Action<>, std::any,
                Shop::ShopPopupParams) override {
    triggers.push_back(trigger);
  }
  void CloseShop() override {}

  std::vector<std::string> triggers;
};

class GameAnalyticsTest : public Testing::GameHostTest {
 protected:
  GameAnalyticsTest() {
    container.Unbind<Shop::IShopService>();
    container.Bind<CountingShop>().As<Shop::IShopService>();
    Start();
    Get<IGameAnalyticsService>().FireGameRequested("test_video", "lobby", "visit", 0);
  }

  void Report(std::int64_t bet, GameSpinType type = GameSpinType::User, BigWinType win = BigWinType::None) {
    Get<PublishSpinEvent>()(bet, 0, type, win, false, false, false, "", "", false, 0, ExperienceType::None);
  }
  void Idle() { Get<GameIdleEvent>()(); }
};

TEST_F(GameAnalyticsTest, APaidSpinsRecordCollectsWhatFollowsUntilIdle) {
  const auto& sessions = Record<SpinSessionCompletedSignal>();
  const auto& freeRounds = Record<NonAnalyticSignals::Slots::SlotFreeRoundOverSignal>();
  Get<PublishBetConfiguration>()(100, 500, 1000, {100, 500, 1000}, 2, false);
  Get<PublishAutoSpinsStartedEvent>()(10);
  Report(2000, GameSpinType::Auto);
  Get<PublishFreeSpinsStart>()(8);
  Report(2000, GameSpinType::Free);
  Get<PublishFreeSpinsCompleted>()(9000, 2000);
  EXPECT_TRUE(Get<Plinth::Device::IKeepAliveService>().KeepAlive());
  Idle();
  Idle();
  Step(2);

  EXPECT_FALSE(Get<Plinth::Device::IKeepAliveService>().KeepAlive());
  EXPECT_EQ(freeRounds.size(), 1);
  ASSERT_EQ(sessions.size(), 1);
  const auto& spin = sessions[0].SpinData;
  EXPECT_EQ(spin.defaultBetDelta, 1);
  EXPECT_EQ(spin.minigame, "freespins");
  EXPECT_EQ(spin.minigameTotalTokens, 9000);
  EXPECT_EQ(spin.autospinLeft, 9);
  EXPECT_TRUE(spin.firstSpinInSession);
}

TEST_F(GameAnalyticsTest, ABigWinGivesWayToTheRatingPrompt) {
  const auto& bigWins = Record<NonAnalyticSignals::Slots::SlotBigWinSignal>();
  for (const bool canAsk : {true, false}) {
    Lobby().canAskForRating = canAsk;
    Report(100, GameSpinType::User, BigWinType::HugeWin);
    Idle();
    EXPECT_EQ(bigWins.size(), canAsk ? 0 : 1);
  }
}

TEST_F(GameAnalyticsTest, OutOfTokensOpensTheShopOncePerRefusal) {
  Get<PublishOutOfCoinsEvent>()(100, 0);
  Step();
  Get<PublishOutOfCoinsEvent>()(100, 0);
  EXPECT_THAT(Get<CountingShop>().triggers, testing::ElementsAre("OutOfTokens", "OutOfTokens"));
}

TEST_F(GameAnalyticsTest, BingoWagersAreSharedAmongTheCards) {
  const auto& rounds = Record<BingoSessionStartedSignal>();
  Get<PublishBingoGameStartedSignal>()(1000, 4);
  Get<PublishBingoGameStartedSignal>()(1000, 0);
  EXPECT_EQ(rounds.at(0).CardValue, 250);
  EXPECT_EQ(rounds.at(1).CardValue, 0);
}

TEST_F(GameAnalyticsTest, AnExitMessageHoldsForOneVisit) {
  Get<IInGameMessage>().SetCustomExitMessage("Stay!");
  EXPECT_EQ(Get<IInGameMessage>().GetExitMessage(), "Stay!");
  Get<IGameAnalyticsService>().FireGameExited();
  EXPECT_THAT(Get<IInGameMessage>().GetExitMessage(), testing::StartsWith("You can stay right here"));
}

}  // namespace
}  // namespace Qor::Modules::Games
