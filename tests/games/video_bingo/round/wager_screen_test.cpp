// The wager screen at each showing: a first-time player can only press PLAY, and the next showing after the
// first round gives the other panels back.
#include <gtest/gtest.h>

#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/screens/screen_transition.h"
#include "games/video_bingo/screens/wager_screen.h"

namespace com::qorgames::videobingo {
namespace {

class WagerIdleMediator final : public VBSceneMediator {};

using WagerBinder = Testing::PairsBinder<Testing::Pair<WagerScreenView, WagerScreenMediator>,
                                         Testing::Pair<BetPanelView, WagerIdleMediator>,
                                         Testing::Pair<PlayButtonView, WagerIdleMediator>>;

class WagerScreen : public Testing::RoundScene {
 protected:
  WagerScreen() {
    BindRoundViews();
    round->Start();
    auto root = Core::Make<Engine::Node>("board");
    root->Add<WagerBinder>().InstallViewMediatorBindings();
    Engine::Node& wager = root->CreateChild("Wager");
    wager.Add<WagerScreenView>();
    Engine::Node& bet = wager.CreateChild("BetPanel");
    bet.Add<BetPanelView>();
    minus = &bet.CreateChild("Minus").Add<Engine::Button>();
    Engine::Node& play = wager.CreateChild("PlayButton");
    play.Add<PlayButtonView>();
    playButton = &play.CreateChild("Play").Add<Engine::Button>();
    board = &Engine::Instantiate(std::move(root), nullptr, round.Get());
    Step();
  }
  Engine::Button* minus = nullptr;
  Engine::Button* playButton = nullptr;
};

TEST_F(WagerScreen, AFirstTimePlayerCanOnlyPlayUntilTheScreenShowsForAReturningPlayer) {
  PlayerModel& player = round->Resolve<PlayerModel>();
  player.IsFirstTimeUser = true;
  round->Resolve<OnShowWagerScreen>().Dispatch();
  EXPECT_FALSE(minus->IsActiveAndEnabled());
  EXPECT_TRUE(playButton->IsActiveAndEnabled());
  player.IsFirstTimeUser = false;
  round->Resolve<OnShowWagerScreen>().Dispatch();
  EXPECT_TRUE(minus->IsActiveAndEnabled());
  EXPECT_TRUE(playButton->IsActiveAndEnabled());
}

}  // namespace
}  // namespace com::qorgames::videobingo
