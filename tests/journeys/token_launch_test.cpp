// Tokens won at a card table set off from where the table shows the win, whichever table it is.
#include "app/utility/ui_utils.h"
#include "host/game_activation.h"
#include "host/play_signals.h"
#include "host/vfx_service.h"
#include "plinth/orchestration/orchestrator.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules::FX {
namespace {

using TokenLaunch = Testing::AppTest;

TEST_F(TokenLaunch, TokensWonAtACardTableSetOffFromItsWin) {
  Run("unlock classic_video_poker\nunlock deuces_wild\nunlock quarry_poker");
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  // The last check for each table rules this point out, so a launch from a fixed spot cannot pass
  // for one from the table's win.
  const Engine::Vec2 fallback(0.5f, 0.2f);
  for (const char* gameId : {"classic_video_poker", "deuces_wild", "quarry_poker"}) {
    SCOPED_TRACE(gameId);
    auto& game = Get<Games::IGameActivationModel>();
    Get<Games::IGameActivationService>().LoadGame(gameId, "lobby", -1);
    // From the second table on, the state may still be GAME with the table before it in place, so
    // the id is checked too. The instance must exist before it is searched below.
    driver.WaitFor("the table", [&] {
      return Get<Plinth::Orchestration::IOrchestrator>().State() == "GAME" && game.GameId() == gameId &&
             game.GameInstance() != nullptr;
    });
    Run("wait 1");

    std::vector<Engine::Vec2> starts;
    Core::Scope listening;
    Get<IVFXService>().GameWinVFXRequested.Add(&listening, [&](Engine::Vec2 start, VFXType type) {
      if (type == VFXType::Tokens) starts.push_back(start);
    });
    // A round that pays 0 must launch nothing and the one that pays 25 exactly one effect, hence
    // one start in all. No wait follows, so the start has to be recorded before Fire returns.
    Bus().Fire(Games::PokerRoundOverSignal{.Bet = 5, .CoinsRewarded = 0});
    Bus().Fire(Games::PokerRoundOverSignal{.Bet = 5, .CoinsRewarded = 25});
    auto* area = game.GameInstance()->GetInChildren<IWinArea>(Engine::Inactive::Include);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], Utils::ViewUtils::ViewportPosition(area->WinAreaNode()));
    EXPECT_NE(starts[0], fallback);
  }
}

}  // namespace
}  // namespace Qor::Modules::FX
