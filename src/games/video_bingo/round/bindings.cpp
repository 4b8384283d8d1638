/*
 * Registers the round's models, signals and signal-to-command pairs with the container it is
 * given. A dispatched signal runs the command named beside it in a Pair line; that command works
 * on the shared models and dispatches further signals, so these lines chart how control moves
 * through a round. Signals bound without a command carry results onward, such as OnBingo or
 * OnTokenBalanceChanged. Main-game commands dispatch signals of the common group and of the plain
 * list, so those bindings are needed as well before the main game can play.
 */
#include "games/video_bingo/round/bindings.h"

#include "games/video_bingo/round/meta_models.h"

#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/ui_config.h"
#include "games/video_bingo/screens/tutorials.h"

namespace com::qorgames::videobingo {
namespace {

// The fold binds the types one after another in the order given, so one call covers a list of any
// length; an empty list binds nothing.
template <class... Signals>
void BindSignals(Core::Container& container) {
  (container.Bind<Signals>(), ...);
}

// S is the signal and C its command. Several signals may name the same C, as long as the values
// they carry fit what that command's Init expects.
template <class S, class C>
void Pair(Core::Container& container) {
  injection::BindSignalToCommand<S, C>(container);
}

}  // namespace

// The commands receive these same model objects in their Init, which is how one command's changes
// become visible to the next.
void BindRoundModels(Core::Container& container) {
  container.Bind<ConfigModel>();
  container.Bind<UIConfigModel>();
  container.Bind<GameModel>();
  container.Bind<PlayerModel>();
  container.Bind<CollectionsModel>();
  container.Bind<ProgressionModel>();
  container.Bind<PatternsModel>();
  container.Bind<VBJackpotConfigModel>();
  container.Bind<ProductPurchaseConfigModel>();
  container.Bind<FTUEDataModel>();
  container.Bind<CardsModel>();
  container.Bind<CallerModel>();
  container.Bind<BingoResultsModel>();
  container.Bind<BoostsModel>();
  container.Bind<CallerBoardModel>();
  // The two meta models are offered under interface types, so code that asks for IMetaGameModel
  // need not name the concrete class.
  container.Bind<meta::MetagameModel>().As<meta::IMetaGameModel>();
  container.Bind<meta::NodeProgressionModel>().As<meta::INodeProgressionModel>();
}

void BindRoundSignals(Core::Container& container) {
  // A signal that gains a command moves from this list to a Pair line.
  BindSignals<
      OnConfigReceivedSignal, OnGameRelationReceivedSignal, UnloadActiveScreenSignal,
      ToggleLoadingScreenSignal, OnLoadingScreenActive, OnLoadingScreenInactive, MainGamePrefabLoadedSignal,
      MetaGamePrefabLoadedSignal, InitLoadedScreen, ShowMetaGame, OnShowWagerScreen, OnShowMainGame,
      OnShowMetaGame, OnBackToBingo, LeaveMetagame, OnMainGameActiveSignal, PlayGameCardSetupSignal,
      OnCardsReady, ToggleGameEndTimer, ToggleGameEndPanel, OnTokenBalanceChanged, OnBetAmountChanged,
      ResetDefaultBetAmount, OnCardsSelectionChanged, StartBallCallerSignal, OnBingoNumberCallSignal,
      OutOfBallsSignal, OnRollOutAllBalls, CallerSpeedChanged, OnPauseBallCaller, OnResumeBallCaller,
      ToggleCallerBoard, OnCallerBoardToggle, OnInvalidDaub, OnUpdateMissedDaubCount,
      HighlightBingoAnticipation, RemoveBingoAnticipationHighlight, ResetBingoAnticipationHighlight, OnBingo,
      OnPlayBingoAnimation, ExtraBallsPurchasedSignal, BallsListUpdated, OnExtraBallsUpdatedSignal,
      ExtraDaubsBoostPurchasedSignal, ExtraDaubsBoostCompleteSignal, SingleDaubBoostPurchasedSignal,
      SingleDaubBoostCompleteSignal, OnGuaranteedDaubBallsListUpdated, WildBallConfirmedSignal,
      WildBallCompleteSignal, HighlightWildBallSelection, RemoveHighlightWildBallSelection,
      HighlightNumberUnavailable, RemoveHighlightNumberUnavailable, UpdateCollectibleCount,
      UpdateMetagameButtonOption, ToggleSwipe, FTUESwipeCardsCompleteSignal, FTUESwapCardsCompleteSignal,
      OnShowSwipeFTUE, ShowFreeRoundFTUE, FreeRoundOptionSelectedSignal, MetaFTUEShowIntroSignal,
      MetaFTUEShowHowToPlaySignal, MetaFTUEShowInfoSignal, OnMetaFTUEPopupClosed, UpdateMetaGameSessionState,
      meta::OnMetaGameProgressUpdate, meta::OnUpdateProgressionData, meta::OpenProgressionMiniGame,
      meta::OnTLCCompleteSignal, meta::OnMetaSpinResult>(container);
}

void BindCommonRoundCommands(Core::Container& container) {
  Pair<ResumeGameSignal, ResumeGameCommand>(container);
  Pair<PauseGameSignal, PauseGameCommand>(container);
  Pair<QorAppStateModalSignal, QorAppStateModalCommand>(container);
  Pair<QorAppStateActiveSignal, QorAppStateActiveCommand>(container);
  Pair<JackpotWonSignal, JackpotWonCommand>(container);
  Pair<LoadGameConfigSignal, LoadGameConfigCommand>(container);
  Pair<OnClickPlayBingo, OnClickPlayBingoCommand>(container);
  // This route hands a ready-made event record to the container manager; VbSendAnalytics below is
  // the separate route for entries of the game's own event catalogue, such as the caller's speed.
  Pair<VBAnalyticsSignal, VBAnalyticsCommand>(container);
  Pair<StartGameSignal, StartGameCommand>(container);
  Pair<UpdateCollectible, UpdateCollectibleCommand>(container);
  // Setting and adding share one command. The bool sent with the amount decides: false replaces
  // the balance, true adds to it.
  Pair<SetTokenBalanceSignal, UpdateTokenBalanceCommand>(container);
  Pair<UpdateTokenBalanceSignal, UpdateTokenBalanceCommand>(container);
  Pair<VbSendAnalytics, SendAnalyticsCommand>(container);
  Pair<ScreenLoadedSignal, InitGameScreenCommand>(container);
  Pair<InitDeviceLayoutSignal, InitDeviceLayoutCommand>(container);
  Pair<ShowWagerScreen, ShowWagerScreenCommand>(container);
  Pair<ShowMainGame, ShowMainGameCommand>(container);
  Pair<PlayGameStartAnimSignal, PlayGameStartAnimCommand>(container);
  Pair<ReloadLastGameStatesSignal, ReloadLastGameStatesCommand>(container);
  Pair<ShowPuzzleProgression, ShowPuzzleProgressionCommand>(container);
  Pair<ShowWagerScreenFTUE, ShowWagerScreenFTUECommand>(container);
}

void BindMainRoundCommands(Core::Container& container) {
  Pair<InitSkinSignal, SkinCommand>(container);
  Pair<InitTransformUpdateSignal, TransformUpdateCommand>(container);
  Pair<ResetGameStateSignal, ResetGameStateCommand>(container);
  // A tap enters here. OnDaubCommand checks it and, when it counts, dispatches OnValidDaub, whose
  // command looks for bingos and starts the animation.
  Pair<OnDaub, OnDaubCommand>(container);
  Pair<OnValidDaub, OnValidDaubCommand>(container);
  Pair<OnAutoDaub, OnAutoDaubCommand>(container);
  Pair<CallerSpeedUpdate, CallerSpeedUpdateCommand>(container);
  // One command serves both directions, pausing and resuming; it reports the outcome through
  // OnPauseBallCaller and OnResumeBallCaller.
  Pair<CallerPauseStateUpdate, OnPauseBallCallerCommand>(container);
  Pair<OnBetAmountUpdate, BetAmountUpdateCommand>(container);
  Pair<WildBallStartSignal, WildBallStartCommand>(container);
  Pair<WildBallSelectionSignal, WildBallSelectionCommand>(container);
  Pair<WildBallConfirmSignal, WildBallConfirmCommand>(container);
  Pair<UpdateBallsList, UpdateBallsListCommand>(container);
  // The update fills the list of numbers to daub and the apply step spends it, so they have to be
  // dispatched in that order.
  Pair<UpdateGuaranteedDaub, UpdateGuaranteedDaubCommand>(container);
  Pair<ApplyGuaranteedDaub, ApplyGuaranteedDaubCommand>(container);
  Pair<PlayBingoAnimation, PlayBingoAnimationCommand>(container);
  Pair<UpdateMissedDaubCount, UpdateMissedDaubCommand>(container);
  Pair<OnDaubCollectible, OnDaubCollectibleCommand>(container);
  Pair<ClearCollectible, ClearCollectibleCommand>(container);
  Pair<UpdateSessionState, UpdateSessionStateCommand>(container);
  // The four audio signals end in one command, so a change to AudioCommand touches each of them.
  Pair<PlayAudio, AudioCommand>(container);
  Pair<StopAudio, AudioCommand>(container);
  Pair<PauseAudio, AudioCommand>(container);
  Pair<MuteAudio, AudioCommand>(container);
  Pair<GameEndCallSignal, GameEndCallCommand>(container);
  Pair<DebugDaubAll, DebugDaubAllCommand>(container);
  Pair<OnCallBallSignal, OnBallCalledCommand>(container);
  Pair<InitGameSignal, InitGameCommand>(container);
  Pair<PlayGameOverAnimSignal, PlayGameOverAnimCommand>(container);
  Pair<ShowGameOverDialog, ShowGameOverDialogCommand>(container);
  Pair<GameOverSignal, OnGameOverCommand>(container);
  Pair<ShowMainGameDaubFTUE, ShowMainGameDaubFTUECommand>(container);
  Pair<ShowMainGameSwipeFTUE, ShowMainGameSwipeFTUECommand>(container);
  Pair<ShowMainGameEaglePowerupFTUE, ShowMainGameEaglePowerupFTUECommand>(container);
  Pair<ShowMainGameRocketPowerupFTUE, ShowMainGameRocketPowerupFTUECommand>(container);
}

}  // namespace com::qorgames::videobingo
