// The results of a round: the to-menu and play-again dialogs through their mediators and the dialog manager,
// and the big-win dialog that shows at most once between two visits of the wager screen.
#include <gtest/gtest.h>

#include "core/format.h"
#include "games/video_bingo/injection/command.h"
#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/round/round_fixture.h"
#include "games/video_bingo/screens/dialogs.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

using EndBinder = Testing::PairsBinder<Testing::Pair<GameOverOnMenuDialogView, GameOverOnMenuDialogMediator>,
                                       Testing::Pair<PlayAgainDialogView, PlayAgainDialogMediator>,
                                       Testing::Pair<BigWinDialogView, BigWinDialogMediator>>;

// Shows dialogs along the game's own path: Show dispatches ShowDialogSignal, the bound command
// passes the record to the dialog manager, and the mediators installed by the binder react to the
// views. The counters record what the dialogs ask for in return.
class EndDialogs : public Testing::RoundScene {
 protected:
  EndDialogs() {
    BindRoundViews();
    round->Bind<OnClickPlayBingo>();
    round->Bind<ShowWagerScreen>();
    round->Bind<UpdateTokenBalanceSignal>();
    injection::BindSignalToCommand<ShowDialogSignal, ShowDialogCommand>(*round);
    Engine::Node& root = scene.CreateNode("Dialogs");
    // The binder and the manager sit on the same node, and Dialog creates its views below it,
    // where the binder can pair them with their mediators.
    root.Add<EndBinder>().Construct(*round);
    root.Get<EndBinder>()->InstallViewMediatorBindings();
    manager = &root.AddInjected<DialogManager>(*round);
    round->BindInstance(*manager);
    round->Start();
    Get<OnClickPlayBingo>().AddListener(&owner, [this] { ++playAgain; });
    Get<ResetDefaultBetAmount>().AddListener(&owner, [this] { ++betReset; });
    // No balance command is bound by this fixture, so the amounts are simply summed up here.
    Get<UpdateTokenBalanceSignal>().AddListener(&owner,
                                                [this](std::int64_t amount, bool) { added += amount; });
  }
  // A dialog of the scene with its labels and its continue button, initialised as the game does.
  template <class View>
  View& Dialog(Core::Ref<Engine::Button> View::* continueButton) {
    Engine::Node& node = manager->GetNode().CreateChild("Result");
    View& view = node.Add<View>();
    view._TxtHeader = &node.CreateChild("Header").Add<Engine::Label>();
    view._TxtCoins = &node.CreateChild("Coins").Add<Engine::Label>();
    view._TxtTips = &node.CreateChild("Tip").Add<Engine::Label>();
    // The two views name their continue button differently, so the caller passes a pointer to the
    // member. The labels and the button are all set before Init runs.
    view.*continueButton = &node.CreateChild("Continue").Add<Engine::Button>();
    view.ChangeHeader = true;
    view.Init();
    return view;
  }
  void Show(IDialog& dialog, std::int64_t payout, bool isContinue) {
    // The texts depend on the payout: anything below 1 gives "0" and "Try Again", while 1234567
    // gives "1,234,567" and "You Win!".
    const std::string info = payout < 1 ? "0" : Core::FormatNumber(payout, "#,0");
    const std::string header = payout < 1 ? "Try Again" : "You Win!";
    // The conditional needs one common type, so it compiles only as long as one of the two record
    // pointers converts to the other.
    DialogVOPtr record =
        isContinue
            ? std::make_shared<PlayAgainDialogVO>("", header, info, payout, payout > 0, false, BingoPayouts())
            : std::make_shared<GameOverDialogVO>("", header, info, payout, payout > 0, false, BingoPayouts());
    Get<ShowDialogSignal>().Dispatch(record, &dialog);
  }

  DialogManager* manager = nullptr;
  int playAgain = 0;
  int betReset = 0;
  std::int64_t added = 0;
};

TEST_F(EndDialogs, ALoserGoesBackToTheMenuAndAnEndedFreeRoundResetsTheBet) {
  auto& dialog = Dialog(&GameOverOnMenuDialogView::_BtnContinue);
  PlayerModel& player = Get<PlayerModel>();
  player.IsFirstTimeUser = true;
  player.IsFreeRoundEnabled = player.FreeRoundSession = true;
  Show(dialog, 0, false);
  EXPECT_EQ(manager->CurrentDialog(), static_cast<IDialog*>(&dialog));
  EXPECT_EQ(dialog._TxtHeader->text, "Try Again");
  EXPECT_EQ(dialog._TxtCoins->text, "0");
  EXPECT_FALSE(dialog._TxtTips->text.empty());
  EXPECT_TRUE(dialog._BtnContinue->GetNode().ActiveSelf()) << "a loser's continue stays as authored";
  // Showing the result is enough to end the free round and reset the bet; no button has been
  // pressed yet.
  EXPECT_FALSE(player.IsFreeRoundEnabled);
  EXPECT_EQ(betReset, 1);

  // Cleared so that the list holds only what the click reports, first the button and then the
  // screen it leads to.
  host->uiElements.clear();
  dialog._BtnContinue->onClick.Raise();
  EXPECT_EQ(manager->CurrentDialog(), nullptr);
  EXPECT_EQ(host->uiElements, (std::vector<std::string>{"continue", "wager_screen"}));
  EXPECT_FALSE(player.IsFirstTimeUser) << "the first continue opens no meta game but ends the first visit";
  EXPECT_EQ(playAgain, 0);
}

TEST_F(EndDialogs, AWinnersPlayAgainShowsContinueOnlyOnceTheCoinsHaveLandedThenStartsTheNextRound) {
  auto& dialog = Dialog(&PlayAgainDialogView::continueBtn);
  Show(dialog, 1234567, true);
  EXPECT_EQ(dialog._TxtCoins->text, "1,234,567");
  EXPECT_EQ(Get<GameModel>().gameState, ENUM_GAME_STATE::PLAY_AGAIN_DIALOG);
  EXPECT_FALSE(dialog.continueBtn->GetNode().ActiveSelf());
  // The win is not credited when the dialog opens. After the wait the added amounts sum to the
  // whole payout, in however many steps they came, and only then can the player go on.
  EXPECT_EQ(added, 0);
  StepSeconds(1.2);
  EXPECT_TRUE(dialog.continueBtn->GetNode().ActiveSelf());
  EXPECT_EQ(added, 1234567);

  dialog.continueBtn->onClick.Raise();
  EXPECT_EQ(playAgain, 1);
  // This round was not a free one, so the bet stays as the player chose it.
  EXPECT_EQ(betReset, 0);
  EXPECT_EQ(manager->CurrentDialog(), nullptr);
}

TEST_F(EndDialogs, TheBigWinShowsOnceUntilTheWagerScreenShowsAgain) {
  Engine::Node& popup = manager->GetNode().CreateChild("BigWin");
  auto& bigWin = popup.Add<BigWinDialogView>();
  auto refs = Core::Make<Engine::Node>("Refs");
  GameObjectRefs& gameObjectRefs = refs->Add<GameObjectRefs>();
  gameObjectRefs._bigWinSharePopup = &popup;
  int shown = 0;
  Get<ShowDialogSignal>().AddListener(&owner, [&](DialogVOPtr vo, IDialog* dialog) {
    // Counts a request only if it is for this popup and carries a big-win record, so other dialogs
    // would not disturb the number.
    shown += dialog == &bigWin && std::dynamic_pointer_cast<BigWinDialogVO>(vo) != nullptr;
  });
  // Every call makes a new command, so what stops the second one cannot be kept in the object; it
  // is the static doneBigWinShare state, which outlives each command.
  const auto share = [&] {
    auto command = Core::Make<BigWinShareCommand>();
    command->Init(Get<ShowDialogSignal>(), Get<ShowWagerScreen>(), &gameObjectRefs);
    command->Execute();
  };
  share();
  share();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(BigWinShareCommand::doneBigWinShare());
  // The command was given this signal in Init, and its dispatch lifts the block, so the next share
  // asks for the dialog again.
  Get<ShowWagerScreen>().Dispatch();
  share();
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace com::qorgames::videobingo
