// The round's commands. Each dispatch of a bound signal makes one, injects it and runs it; one that waits for
// a reply or a routine hands its callbacks an Own of itself, and ends with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/routine.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/boosts/boost_purchase.h"
#include "games/video_bingo/injection/command.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/cards.h"
#include "games/video_bingo/round/jackpot.h"
#include "games/video_bingo/round/meta_models.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/round/ui_config.h"
#include "games/video_bingo/round/ui_constants.h"
#include "games/video_bingo/services/asset_manager.h"

namespace com::qorgames::videobingo {

// Pointers to this type are all the header uses, so the forward declaration is enough. Code that
// reads through such a pointer, or deletes it, has to include the full definition.
class GameObjectRefs;

// The screens the round moves between; the screen transition answers for them.
class IScreenTransition {
 public:
  // Virtual because the commands hold the transition through this interface: deleting an
  // implementation through an IScreenTransition pointer would otherwise be undefined behaviour.
  virtual ~IScreenTransition() = default;
  // Move to a screen, with its transition.
  virtual void ShowMainGame() = 0;
  virtual void ShowWagerScreen() = 0;
  // Make a screen the active one at once.
  virtual void SetMainGameActive() = 0;
  virtual void SetWagerScreenActive() = 0;
  // The puzzle progression and the meta game can only be made active at once. The Show calls with
  // a transition exist just for the main game and the wager screen.
  virtual void SetPuzzleProgressionActive() = 0;
  virtual void SetMetaGameActive() = 0;
  // The meta game is being opened by itself after a round.
  virtual bool IsAutoOpenMetaGameActive() const = 0;
};

// The common base of the round's commands. It declares no Execute of its own, so a command that
// leaves Execute out, such as AudioCommand, runs the one inherited from injection::Command.
class VBCommand : public injection::Command {
 public:
  // Records injection::Command as the base in the type table. Describe is static and takes a table
  // typed for its own class, so it is not overridden: a derived command declares its own, because
  // this one does not accept a TypeTable of another type.
  static void Describe(Core::TypeTable<VBCommand>& type) { type.Base<injection::Command>(); }
};

// Pressing play: the wager check, the pre-round boost, the play request and the deal.
class OnClickPlayBingoCommand final : public VBCommand {
 public:
  static constexpr char customExitMessage[] = "Are you sure you want to lose your cards and quit this game?";
  static constexpr char LoadingText[] = "LOADING...";
  // The name under which this command's routine is known. The commands with a routine use
  // different strings, so that stopping one by its key leaves the routines of the others alone.
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.OnClickPlayBingoCommand";

  static void Describe(Core::TypeTable<OnClickPlayBingoCommand>& type);
  // The parameters carry the names of the members and hide them inside the body, so an assignment
  // needs this-> on its left side. References must be there at injection, while the boost purchase
  // service and the screen transition come as pointers and can be null.
  void Init(GameModel& gameModel, PatternsModel& patterns, CardsModel& cardsModel, CallerModel& callerModel,
            BingoResultsModel& resultsModel, PlayerModel& playerModel, ProgressionModel& progressionModel,
            VBJackpotConfigModel& vbJackpotConfigModel, VbSendAnalytics& vbSendAnalytics,
            ToggleInteraction& toggleInteraction, SetTokenBalanceSignal& setTokenBalance,
            VBAnalyticsSignal& vbAnalyticsSignal, IContainerManager& containerManager,
            IVBNetworkService& networkService, IBingoBoostPurchaseService* bingoBoostPurchaseService,
            IVBProgressiveJackpotService& progressiveJackpotService, IScreenTransition* screenTransition);
  // Starts the sequence and returns before the round exists. The purchase and the play request
  // answer later through the callbacks below, so code after the dispatch of the signal cannot
  // count on dealt cards.
  void Execute() override;

 private:
  // The first fork of the sequence: a boost to be bought puts the purchase callbacks between the
  // press and the play request, and without one the round goes on with an empty product.
  void CheckBoostPurchase();
  // The product is optional besides the success flag, so the two are separate facts: success alone
  // does not prove that there is a product to read.
  void OnPurchaseResult(bool success, const std::optional<PurchaseProductInfo>& product);
  void OnPurchaseError(const std::string& error);
  // Receives the bought product, or an empty optional for a round without a purchase. Reading the
  // optional without a test is undefined behaviour when it is empty.
  void InitData(const std::optional<PurchaseProductInfo>& product);
  // Takes the same optional product as InitData, so that the event describes the round that was
  // really asked for, with or without its boost.
  void SendStartAnalyticEvent(const std::optional<PurchaseProductInfo>& product);
  void SendPlayButtonAnalytics();
  // The entry point of the play reply. A reply without content has to end in EndWithoutRound,
  // since the spinner and the blocked screen would otherwise stay; one with content goes on to
  // ProcessResult.
  void OnPlayResultReceived(VBSpinResultPtr result);
  // Takes the result by value on purpose. A routine can be suspended and resumed after its caller
  // has returned, and a reference parameter would then point at a variable that is gone.
  Core::Routine ProcessResult(VBSpinResultPtr result);
  void ReturnToWagerScreen();
  // As a reply without content: the spinner off, the wager screen back, the routines stopped, the exit
  // question cleared.
  void EndWithoutRound();
  bool IsCombo() const;

  // Borrowed, like the other raw pointers here: the command deletes none of them. They are null
  // until Init has run, so Execute and the callbacks must come after it, and the objects must
  // outlive the wait for the reply.
  GameModel* gameModel = nullptr;
  PatternsModel* patterns = nullptr;
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  BingoResultsModel* resultsModel = nullptr;
  PlayerModel* playerModel = nullptr;
  ProgressionModel* progressionModel = nullptr;
  VBJackpotConfigModel* vbJackpotConfigModel = nullptr;
  VbSendAnalytics* vbSendAnalytics = nullptr;
  ToggleInteraction* toggleInteraction = nullptr;
  SetTokenBalanceSignal* setTokenBalance = nullptr;
  VBAnalyticsSignal* vbAnalyticsSignal = nullptr;
  IContainerManager* containerManager = nullptr;
  IVBNetworkService* networkService = nullptr;
  IBingoBoostPurchaseService* bingoBoostPurchaseService = nullptr;
  IVBProgressiveJackpotService* progressiveJackpotService = nullptr;
  IScreenTransition* screenTransition = nullptr;
  Core::Random random{0};
};

// The small command behind the start of a round. It gets just the game model and the container
// manager, so cards, caller and views are left to other commands.
class StartGameCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<StartGameCommand>& type);
  // The parameters have a prefix that the members lack, so here a plain assignment reaches the
  // member without this->.
  void Init(GameModel& newGameModel, IContainerManager& newContainerManager);
  void Execute() override;

 private:
  GameModel* gameModel = nullptr;
  IContainerManager* containerManager = nullptr;
};

// The round's end: the daubs go to the backend, which says what was won.
class GameEndCallCommand final : public VBCommand {
 public:
  // Written as the integer 10, which converts to exactly 10.0f. It belongs with
  // verifyCallTimeExceeded, the flag for a verification call that took too long.
  static constexpr float VERIFY_BINGO_SAFE_RT_TIME = 10;
  static constexpr char LoadingText[] = "LOADING...";
  // The string ends in Handler where the class ends in Command. It is matched as text, so whoever
  // stops this routine needs this constant and not a key built from the class name.
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.GameEndCallHandler";

  static void Describe(Core::TypeTable<GameEndCallCommand>& type);
  // The round's data comes by value, so the command keeps its own copy while it waits for the
  // backend. The parameter vbLumoService has the same interface type that other commands call
  // networkService.
  void Init(GameOverData vo, GameModel& gameModel, CallerModel& callerModel, CardsModel& cardsModel,
            BingoResultsModel& resultsModel, ConfigModel& configModel, BoostsModel& boostsModel,
            CollectionsModel& collectionsModel, PlayerModel& playerModel, VbSendAnalytics& vbSendAnalytics,
            ShowGameOverDialog& showGameOverDialog, VBAnalyticsSignal& vbAnalyticsSignal,
            IContainerManager& containerManager, IVBNetworkService& vbLumoService,
            IScreenTransition* screenTransition);
  // Sends the request and returns. The round is settled only once OnDataReceived has run, or once
  // the failure path has put zeros in place of the results.
  void Execute() override;
  // Runs when the backend answers, possibly long after Execute. It leads either to counted
  // outcomes and the game over dialog or to FinishWithoutRound, so both ways have to leave the
  // game in a state from which a new round can begin.
  void OnDataReceived(VBSpinResultPtr result);
  // Gathers the figures apart from sending them. The const covers the command's own members; it
  // does not stop a change to a model behind one of the pointers, so that remains a matter of
  // care.
  Core::OrderedMap<std::string, Core::Value> GetSummaryAnalyticData() const;
  // Belongs after the outcomes have been counted: a summary sent earlier would be built from
  // results that the backend's reply had not yet filled in.
  void SendSummaryAnalyticEvent();

  // Starts false in each command, and each dispatch makes a new command, so a verification that
  // ran late in one round leaves no trace in the next.
  bool verifyCallTimeExceeded = false;

 private:
  // The bingos that the outcomes stand for, counted into the payouts by kind.
  std::int32_t CountOutcomes(const std::vector<BingoOutcome>& outcomes);
  // With zeros, the wager screen and no round id, after a failure of the request or of its reply.
  void FinishWithoutRound();

  // A copy and not a reference, because the sender's GameOverData may be gone by the time the
  // reply comes.
  GameOverData vo;
  GameModel* gameModel = nullptr;
  CallerModel* callerModel = nullptr;
  CardsModel* cardsModel = nullptr;
  BingoResultsModel* resultsModel = nullptr;
  ConfigModel* configModel = nullptr;
  BoostsModel* boostsModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  PlayerModel* playerModel = nullptr;
  VbSendAnalytics* vbSendAnalytics = nullptr;
  ShowGameOverDialog* showGameOverDialog = nullptr;
  VBAnalyticsSignal* vbAnalyticsSignal = nullptr;
  IContainerManager* containerManager = nullptr;
  IVBNetworkService* vbLumoService = nullptr;
  IScreenTransition* screenTransition = nullptr;
};

// Spreads the engine configuration over the models, and then asks for the main game's screen.
class LoadGameConfigCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<LoadGameConfigCommand>& type);
  // The models named here are the targets over which the configuration is spread. They are filled
  // before loadScreenSignal is dispatched, since the screen that loads then reads them.
  void Init(IContainerManager& containerManager, ConfigModel& configModel, PatternsModel& patternsModel,
            PlayerModel& playerModel, VBJackpotConfigModel& vbJackpotModel,
            CollectionsModel& collectionsModel, ProductPurchaseConfigModel& productPurchaseConfig,
            LoadScreenSignal& loadScreenSignal, IVBNetworkService& networkService);
  void Execute() override;
  // The last step, kept apart from Execute so that it can serve as a completion callback. Asking
  // for the screen any earlier could show it with models still unfilled.
  void OnComplete();

 private:
  IContainerManager* containerManager = nullptr;
  ConfigModel* configModel = nullptr;
  PatternsModel* patternsModel = nullptr;
  PlayerModel* playerModel = nullptr;
  VBJackpotConfigModel* vbJackpotModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  ProductPurchaseConfigModel* productPurchaseConfig = nullptr;
  LoadScreenSignal* loadScreenSignal = nullptr;
  IVBNetworkService* networkService = nullptr;
};

// Reacts to one called ball. The count of missed daubs and the first-time hints are asked for
// through signals, so this command does not have to know the views that show them.
class OnBallCalledCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<OnBallCalledCommand>& type);
  // The ball comes as an index, not as the number printed on it; the number has to be looked up
  // through the caller model before it can be compared with a card.
  void Init(std::int32_t calledBallIndex, CallerModel& callerModel, CardsModel& cardsModel,
            GameModel& gameModel, PlayerModel& playerModel, FTUEDataModel& ftueDataModel,
            UpdateMissedDaubCount& updateMissedDaubCount, ShowMainGameDaubFTUE& showDaubFTUE,
            ShowMainGameEaglePowerupFTUE& showEagleFTUE, IContainerManager& containerManager);
  void Execute() override;

 private:
  std::int32_t calledBallIndex = 0;
  CallerModel* callerModel = nullptr;
  CardsModel* cardsModel = nullptr;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  FTUEDataModel* ftueDataModel = nullptr;
  UpdateMissedDaubCount* updateMissedDaubCount = nullptr;
  ShowMainGameDaubFTUE* showDaubFTUE = nullptr;
  ShowMainGameEaglePowerupFTUE* showEagleFTUE = nullptr;
  IContainerManager* containerManager = nullptr;
};

// Deciphers a ball list of the backend under the key of the feature configuration.
std::vector<CallerBall> DecipherBalls(IContainerManager& containerManager, const std::string& enciphered);

// Replaces the caller's balls with those of a reply. The list has to be deciphered and read
// completely before the model is touched, because a throw halfway must leave the old one in force;
// the update signal comes after the change.
class UpdateBallsListCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<UpdateBallsListCommand>& type);
  void Init(VBSpinResultPtr result, CallerModel& callerModel, BallsListUpdated& ballsListUpdated,
            IContainerManager& containerManager);
  // Throws for a list that cannot be deciphered or read; the caller keeps its list.
  void Execute() override;

 private:
  // Held by the command so that the reply is still there when Execute reads it, whatever the
  // dispatcher does with its own pointer.
  VBSpinResultPtr result;
  CallerModel* callerModel = nullptr;
  BallsListUpdated* ballsListUpdated = nullptr;
  IContainerManager* containerManager = nullptr;
};

// Carries a new calling speed to three places: the model, which keeps it, the listeners of
// callerSpeedChanged, and the analytics. Listeners that read the model need it updated before the
// signal goes out.
class CallerSpeedUpdateCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<CallerSpeedUpdateCommand>& type);
  void Init(std::int32_t speed, CallerModel& callerModel, CallerSpeedChanged& callerSpeedChanged,
            VbSendAnalytics& vbSendAnalytics);
  void Execute() override;

 private:
  std::int32_t speed = 0;
  CallerModel* callerModel = nullptr;
  CallerSpeedChanged* callerSpeedChanged = nullptr;
  VbSendAnalytics* vbSendAnalytics = nullptr;
};

// One command for both directions. The flag pause chooses between the pause signal and the resume
// signal, and the pause type tells who asked, so that a pause from one source can be told from a
// pause from another.
class OnPauseBallCallerCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<OnPauseBallCallerCommand>& type);
  void Init(bool pause, ENUM_CALLER_PAUSE_TYPE callerPauseType, CallerModel& callerModel,
            OnPauseBallCaller& onPauseBallCaller, OnResumeBallCaller& onResumeBallCaller);
  void Execute() override;

 private:
  bool pause = false;
  // BUTTON is just the value before injection. Init overwrites it with the type from the signal.
  ENUM_CALLER_PAUSE_TYPE callerPauseType = ENUM_CALLER_PAUSE_TYPE::BUTTON;
  CallerModel* callerModel = nullptr;
  OnPauseBallCaller* onPauseBallCaller = nullptr;
  OnResumeBallCaller* onResumeBallCaller = nullptr;
};

// Pausing the game as a whole, as opposed to the ball caller alone. The pause type goes with the
// request, and the views hear of it through pauseViewSignal.
class PauseGameCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<PauseGameCommand>& type);
  void Init(ENUM_PAUSE_TYPE pauseType, GameModel& gameModel, PauseViewSignal& pauseViewSignal);
  void Execute() override;

 private:
  ENUM_PAUSE_TYPE pauseType = ENUM_PAUSE_TYPE::CONTAINER;
  GameModel* gameModel = nullptr;
  PauseViewSignal* pauseViewSignal = nullptr;
};

// The counterpart of PauseGameCommand. It is given a type from the same enumeration, so a resume
// can be matched against the pause it is meant to end.
class ResumeGameCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ResumeGameCommand>& type);
  void Init(ENUM_PAUSE_TYPE pauseType, GameModel& gameModel, ResumeViewSignal& resumeViewSignal);
  void Execute() override;

 private:
  ENUM_PAUSE_TYPE pauseType = ENUM_PAUSE_TYPE::CONTAINER;
  GameModel* gameModel = nullptr;
  ResumeViewSignal* resumeViewSignal = nullptr;
};

// Turns the app's modal state into a game pause. For example, when a dialog of the app opens,
// Execute dispatches PauseGameSignal with CONTAINER, and the pausing itself is left to whatever is
// bound to that signal.
class QorAppStateModalCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<QorAppStateModalCommand>& type);
  // Keeps the address of the signal, which therefore has to live at least until Execute. Execute
  // uses the pointer without a test, so this call must come first.
  void Init(PauseGameSignal& newPauseGameSignal) { pauseGameSignal = &newPauseGameSignal; }
  void Execute() override { pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::CONTAINER); }

 private:
  PauseGameSignal* pauseGameSignal = nullptr;
};

// The way back from the modal state. It passes CONTAINER, the same type that
// QorAppStateModalCommand pauses with; changing the type in one of the two alone would leave pause
// and resume unmatched.
class QorAppStateActiveCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<QorAppStateActiveCommand>& type);
  void Init(ResumeGameSignal& newResumeGameSignal) { resumeGameSignal = &newResumeGameSignal; }
  void Execute() override { resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::CONTAINER); }

 private:
  ResumeGameSignal* resumeGameSignal = nullptr;
};

// A tap, a power-up or the wild ball asks to daub a cell.
class OnDaubCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<OnDaubCommand>& type);
  // The audio controller and the object references are pointers and can be null, unlike the models
  // and signals. The DaubVO is taken by value, so the daub stays as it was when it was asked for.
  void Init(DaubVO vo, CardsModel& cardsModel, CallerModel& callerModel, GameModel& gameModel,
            OnValidDaub& onValidDaub, OnInvalidDaub& onInvalidDaub,
            WildBallSelectionSignal& wildBallSelection, VBAudioController* vbAudioController,
            GameObjectRefs* gameObjectRefs);
  void Execute() override;

 private:
  // The debug panel's switch that lets any number be daubed, and a daubed cell daubed again.
  bool FreeDaubs() const;

  // An optional lets the command exist before a daub has been given to it. It is empty until Init,
  // and dereferencing it before then is undefined behaviour.
  std::optional<DaubVO> vo;
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  GameModel* gameModel = nullptr;
  // The possible ends of a request: a valid daub goes on to the bingo check, an invalid one is
  // reported as such, and a tap made while the wild ball is being placed becomes a number
  // selection instead.
  OnValidDaub* onValidDaub = nullptr;
  OnInvalidDaub* onInvalidDaub = nullptr;
  WildBallSelectionSignal* wildBallSelection = nullptr;
  VBAudioController* vbAudioController = nullptr;
  GameObjectRefs* gameObjectRefs = nullptr;
};

// A daub that counts: the bingos it completes and the cells one daub away.
class OnValidDaubCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<OnValidDaubCommand>& type);
  // Works on a daub that has already been accepted, so it judges what follows from it and not
  // whether it was allowed. Its findings leave as separate signals for the bingo, the cells close
  // to one, the collectible and the missed count.
  void Init(DaubVO vo, CardsModel& cardsModel, PatternsModel& patternsModel, BingoResultsModel& resultsModel,
            GameModel& gameModel, ProgressionModel& progressionModel, IContainerManager& containerManager,
            UpdateMissedDaubCount& updateMissedDaubCount, OnBingo& onBingo,
            HighlightBingoAnticipation& highlightBingoAnticipation, OnDaubCollectible& onDaubCollectible,
            PlayBingoAnimation& playBingoAnimation, ResetBingoAnticipationHighlight& resetHighlight);
  void Execute() override;

 private:
  // Empty until Init, as in OnDaubCommand.
  std::optional<DaubVO> vo;
  CardsModel* cardsModel = nullptr;
  PatternsModel* patternsModel = nullptr;
  BingoResultsModel* resultsModel = nullptr;
  GameModel* gameModel = nullptr;
  ProgressionModel* progressionModel = nullptr;
  IContainerManager* containerManager = nullptr;
  UpdateMissedDaubCount* updateMissedDaubCount = nullptr;
  OnBingo* onBingo = nullptr;
  HighlightBingoAnticipation* highlightBingoAnticipation = nullptr;
  OnDaubCollectible* onDaubCollectible = nullptr;
  PlayBingoAnimation* playBingoAnimation = nullptr;
  ResetBingoAnticipationHighlight* resetHighlight = nullptr;
};

// Daubs without a tap. It holds OnDaub and neither the valid nor the invalid signal, so an
// automatic daub passes through the same check as one made by hand.
class OnAutoDaubCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<OnAutoDaubCommand>& type);
  void Init(ENUM_DAUB_TYPE daubType, CallerModel& callerModel, CardsModel& cardsModel, OnDaub& onDaub);
  void Execute() override;

 private:
  // Travels with the daubs so that later steps can tell their source. NONE is the value before
  // injection.
  ENUM_DAUB_TYPE daubType = ENUM_DAUB_TYPE::NONE;
  CallerModel* callerModel = nullptr;
  CardsModel* cardsModel = nullptr;
  OnDaub* onDaub = nullptr;
};

// Turns a card id into an animation by looking up that card's results. The signal it sends is
// OnPlayBingoAnimation; the similarly named PlayBingoAnimation is the request that
// OnValidDaubCommand sends, and mixing them up would ask again instead of playing.
class PlayBingoAnimationCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<PlayBingoAnimationCommand>& type);
  void Init(std::int32_t cardId, BingoResultsModel& resultsModel, GameModel& gameModel,
            OnPlayBingoAnimation& onPlayBingoAnimation);
  void Execute() override;

 private:
  std::int32_t cardId = 0;
  BingoResultsModel* resultsModel = nullptr;
  GameModel* gameModel = nullptr;
  OnPlayBingoAnimation* onPlayBingoAnimation = nullptr;
};

// A debug aid that sends its daubs through OnDaub as well. They meet the usual check there, so the
// switch for free daubs decides whether numbers not yet called are accepted.
class DebugDaubAllCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<DebugDaubAllCommand>& type);
  void Init(CallerModel& callerModel, CardsModel& cardsModel, GameModel& gameModel, OnDaub& onDaub);
  void Execute() override;

 private:
  CallerModel* callerModel = nullptr;
  CardsModel* cardsModel = nullptr;
  GameModel* gameModel = nullptr;
  OnDaub* onDaub = nullptr;
};

// Works like UpdateBallsListCommand, from a reply through deciphering to the caller model, but has
// its own signal, so listeners can tell the guaranteed daubs from the ordinary list of balls.
class UpdateGuaranteedDaubCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<UpdateGuaranteedDaubCommand>& type);
  void Init(VBSpinResultPtr result, CallerModel& callerModel, OnGuaranteedDaubBallsListUpdated& listUpdated,
            IContainerManager& containerManager);
  // Throws for a list that cannot be deciphered or read.
  void Execute() override;

 private:
  VBSpinResultPtr result;
  CallerModel* callerModel = nullptr;
  OnGuaranteedDaubBallsListUpdated* listUpdated = nullptr;
  IContainerManager* containerManager = nullptr;
};

// Puts a guaranteed daub into play with the same pair of signals as WildBallConfirmCommand: one
// announces the number as called, the other daubs it. The number has to count as called first, or
// the daub check would find it uncalled.
class ApplyGuaranteedDaubCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ApplyGuaranteedDaubCommand>& type);
  void Init(ENUM_DAUB_TYPE daubType, CallerModel& callerModel, OnBingoNumberCallSignal& onBingoNumberCall,
            OnAutoDaub& onAutoDaub);
  void Execute() override;

 private:
  ENUM_DAUB_TYPE daubType = ENUM_DAUB_TYPE::NONE;
  CallerModel* callerModel = nullptr;
  OnBingoNumberCallSignal* onBingoNumberCall = nullptr;
  OnAutoDaub* onAutoDaub = nullptr;
};

// Works out the missed daubs from the cards and the called balls. No count is passed in, so a
// repeated request does not add up errors. UpdateMissedDaubCount asks for the work, and
// OnUpdateMissedDaubCount reports the figure.
class UpdateMissedDaubCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMissedDaubCommand>& type);
  void Init(CardsModel& cardsModel, CallerModel& callerModel, GameModel& gameModel,
            OnUpdateMissedDaubCount& onUpdateMissedDaubCount);
  void Execute() override;

 private:
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  GameModel* gameModel = nullptr;
  OnUpdateMissedDaubCount* onUpdateMissedDaubCount = nullptr;
};

// Handles a collectible found under a daub, which the backend has to hear of. The interaction
// toggle matters during that wait: input switched off for the request has to come back on once it
// has ended.
class OnDaubCollectibleCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<OnDaubCollectibleCommand>& type);
  void Init(CollectibleDaubVO vo, ProgressionModel& progressionModel, CollectionsModel& collectionsModel,
            CallerModel& callerModel, GameModel& gameModel, IVBNetworkService& networkService,
            ToggleInteraction& toggleInteraction);
  void Execute() override;

 private:
  // Has no parameter, so the callback says only that the request has ended; anything the reply
  // changed must be read from the models.
  void OnResponseReceived();

  CollectibleDaubVO vo;
  ProgressionModel* progressionModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  CallerModel* callerModel = nullptr;
  GameModel* gameModel = nullptr;
  IVBNetworkService* networkService = nullptr;
  ToggleInteraction* toggleInteraction = nullptr;
};

// Stores new counts of collectibles and then tells the views. The counts come as a whole map, so
// one dispatch can update several collectibles.
class UpdateCollectibleCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<UpdateCollectibleCommand>& type);
  void Init(std::map<std::int32_t, std::int32_t> collectibles, CollectionsModel& collectionsModel,
            UpdateCollectibleCount& updateCollectibleCount);
  void Execute() override;

 private:
  // A map keeps one value for each key. With the entry 3 to 2, a later write of 5 under key 3
  // replaces the 2 and does not make a second entry.
  std::map<std::int32_t, std::int32_t> collectibles;
  CollectionsModel* collectionsModel = nullptr;
  UpdateCollectibleCount* updateCollectibleCount = nullptr;
};

// Empties the counts and reports it through the same signal as UpdateCollectibleCommand, so a view
// needs just one handler for both changes.
class ClearCollectibleCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ClearCollectibleCommand>& type);
  void Init(CollectionsModel& collectionsModel, UpdateCollectibleCount& updateCollectibleCount);
  void Execute() override;

 private:
  CollectionsModel* collectionsModel = nullptr;
  UpdateCollectibleCount* updateCollectibleCount = nullptr;
};

// The first of the three wild ball steps: start, selection, confirmation. Each step is a new
// command object, so whatever one must tell the next has to be kept in the models and not in a
// member. While the player chooses, the caller waits and numbers that cannot be taken are marked.
class WildBallStartCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<WildBallStartCommand>& type);
  void Init(GameModel& gameModel, CardsModel& cardsModel, CallerModel& callerModel,
            ToggleInteraction& toggleInteraction, CallerPauseStateUpdate& callerPauseStateUpdate,
            HighlightNumberUnavailable& highlightNumberUnavailable,
            CommonGameObjectRefs* commonGameObjectRefs);
  void Execute() override;

 private:
  GameModel* gameModel = nullptr;
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  ToggleInteraction* toggleInteraction = nullptr;
  CallerPauseStateUpdate* callerPauseStateUpdate = nullptr;
  HighlightNumberUnavailable* highlightNumberUnavailable = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// Runs for each number tapped, so the player can change the choice before confirming. Two signals
// are needed for that: going from 12 to 40 takes the highlight off 12 and puts it on 40.
class WildBallSelectionCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<WildBallSelectionCommand>& type);
  void Init(std::int32_t selectedNumber, GameModel& gameModel, CardsModel& cardsModel,
            RemoveHighlightWildBallSelection& removeHighlight, HighlightWildBallSelection& highlight);
  void Execute() override;

 private:
  // The number itself, as tapped. Zero is the value before injection.
  std::int32_t selectedNumber = 0;
  GameModel* gameModel = nullptr;
  CardsModel* cardsModel = nullptr;
  RemoveHighlightWildBallSelection* removeHighlight = nullptr;
  HighlightWildBallSelection* highlight = nullptr;
};

// Ends the choice. Both kinds of highlight, the unavailable numbers from the start and the
// selected one, have to be cleared here, or they would stay on the cards into normal play. The
// chosen number is then announced and daubed like a called one.
class WildBallConfirmCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<WildBallConfirmCommand>& type);
  void Init(GameModel& gameModel, CardsModel& cardsModel, CallerModel& callerModel,
            RemoveHighlightNumberUnavailable& removeUnavailable,
            RemoveHighlightWildBallSelection& removeSelection, OnBingoNumberCallSignal& onBingoNumberCall,
            OnAutoDaub& onAutoDaub, WildBallConfirmedSignal& wildBallConfirmedSignal,
            CommonGameObjectRefs* commonGameObjectRefs);
  void Execute() override;

 private:
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  GameModel* gameModel = nullptr;
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  RemoveHighlightNumberUnavailable* removeUnavailable = nullptr;
  RemoveHighlightWildBallSelection* removeSelection = nullptr;
  OnBingoNumberCallSignal* onBingoNumberCall = nullptr;
  OnAutoDaub* onAutoDaub = nullptr;
  WildBallConfirmedSignal* wildBallConfirmedSignal = nullptr;
};

// Asks the backend for the session state at the opening. The loading screen is taken away through
// a signal from here, so a reply that fails must reach that signal too, or the player would stay
// in front of it.
class UpdateSessionStateCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<UpdateSessionStateCommand>& type);
  void Init(IVBNetworkService& networkService, PlayerModel& playerModel,
            SetTokenBalanceSignal& setTokenBalance, HideLoadingScreenSignal& hideLoadingScreen);
  void Execute() override;

 private:
  // The shared pointer can be empty, so it has to be tested before a field is read. The balance
  // goes out through setTokenBalance and not straight into the player model, which keeps the
  // change of balance in one place.
  void OnReply(std::shared_ptr<SessionState> state);

  IVBNetworkService* networkService = nullptr;
  PlayerModel* playerModel = nullptr;
  SetTokenBalanceSignal* setTokenBalance = nullptr;
  HideLoadingScreenSignal* hideLoadingScreen = nullptr;
};

// Clears what belongs to a round: game, cards, caller, collections, results and boosts. The player
// model is not among what it is given, so the balance stays. Models come before the view signals,
// because views that reset may read them.
class ResetGameStateCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ResetGameStateCommand>& type);
  void Init(GameModel& gameModel, CardsModel& cardsModel, CallerModel& callerModel,
            CollectionsModel& collectionsModel, BingoResultsModel& resultsModel, BoostsModel& boostsModel,
            ResetViewSignal& resetViewSignal, ResetViewPositionSignal& resetViewPositionSignal);
  void Execute() override;

 private:
  GameModel* gameModel = nullptr;
  CardsModel* cardsModel = nullptr;
  CallerModel* callerModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  BingoResultsModel* resultsModel = nullptr;
  BoostsModel* boostsModel = nullptr;
  ResetViewSignal* resetViewSignal = nullptr;
  ResetViewPositionSignal* resetViewPositionSignal = nullptr;
};

// The one place where the game's balance changes: it sets the backend's figure or adds winnings.
class UpdateTokenBalanceCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<UpdateTokenBalanceCommand>& type);
  // The flag decides what the amount means. With a balance of 500 and an amount of 120, addAmount
  // true gives 620 and false gives 120, so a wrong flag either counts winnings twice or loses the
  // balance.
  void Init(std::int64_t amount, bool addAmount, PlayerModel& playerModel,
            IContainerManager& containerManager, OnTokenBalanceChanged& onTokenBalanceChanged);
  void Execute() override;

 private:
  // 64 bits wide, so a balance above 2,147,483,647 still fits. Narrowing it on the way here would
  // cut off large figures.
  std::int64_t amount = 0;
  bool addAmount = false;
  PlayerModel* playerModel = nullptr;
  IContainerManager* containerManager = nullptr;
  OnTokenBalanceChanged* onTokenBalanceChanged = nullptr;
};

// Changes the bet and lets the listeners and the progressive jackpot follow, since a jackpot shown
// for the former bet would no longer fit.
class BetAmountUpdateCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<BetAmountUpdateCommand>& type);
  void Init(std::int32_t betIndex, GameModel& gameModel, OnBetAmountChanged& onBetAmountChanged,
            IVBProgressiveJackpotService& progressiveJackpotService);
  void Execute() override;

 private:
  // A position in the list of bets, not a sum of tokens; it has to lie within that list before it
  // is used.
  std::int32_t betIndex = 0;
  GameModel* gameModel = nullptr;
  OnBetAmountChanged* onBetAmountChanged = nullptr;
  IVBProgressiveJackpotService* progressiveJackpotService = nullptr;
};

// Carries a won jackpot to the container. It holds the container manager and no model or signal of
// the round, so showing the win and changing the balance are separate matters.
class JackpotWonCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<JackpotWonCommand>& type);
  // The capitals in CoinsWon and Tier keep the parameters apart from the members coinsWon and
  // tier, which differ from them in case alone.
  void Init(std::int64_t CoinsWon, std::string Tier, IContainerManager& containerManager);
  void Execute() override;

 private:
  std::int64_t coinsWon = 0;
  std::string tier;
  IContainerManager* containerManager = nullptr;
};

// Bound to the four audio signals, which nothing dispatches; sounds are played on the audio controller.
class AudioCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<AudioCommand>& type);
  // The payload is accepted and dropped. The parameter has to stay all the same, because Init must
  // match what the audio signals carry; there is no Execute here, so a dispatch would play
  // nothing.
  void Init(AudioVO) {}
};

// Sends an event that the dispatcher has already filled in, through the container manager.
// SendAnalyticsCommand differs in that it starts from a kind of event and picks the operation for
// it.
class VBAnalyticsCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<VBAnalyticsCommand>& type);
  void Init(std::shared_ptr<VbAnalyticDataVO> vo, IContainerManager& containerManager);
  void Execute() override;

 private:
  // Shared with the dispatcher, so a change made to the event after the dispatch could still be
  // seen here. The pointer can also be empty.
  std::shared_ptr<VbAnalyticDataVO> vo;
  IContainerManager* containerManager = nullptr;
};

// The game's own catalogue: one operation of the analytics manager per kind.
class SendAnalyticsCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<SendAnalyticsCommand>& type);
  // The parameter is already a copy of its own, so it can be moved into the member without
  // touching the sender's event. No manager is injected along with it.
  void Init(VbAnalyticsVO vo) { eventVO = std::move(vo); }
  void Execute() override;

 private:
  VbAnalyticsVO eventVO;
};

// Set-up after a screen has loaded: its own initialisation, then the device layout a frame later.
class InitGameScreenCommand final : public VBCommand {
 public:
  // A general name and not one made from the class, unlike the other keys here. Any other routine
  // started under the same text would share the key with this one.
  static constexpr char COROUTINE_KEY[] = "Default-Coroutine";

  static void Describe(Core::TypeTable<InitGameScreenCommand>& type);
  void Init(ENUM_SCREEN_TYPE loadScreenType, InitLoadedScreen& initLoadedScreen,
            InitDeviceLayoutSignal& initDeviceLayoutSignal);
  // Dispatches the screen's own initialisation first and starts the routine second. The layout
  // needs the screen's objects in place, which is why the two are not done in the same frame.
  void Execute() override;

 private:
  // Waits a frame before it sends the signal. It is a member routine and reads the pointers of the
  // command when it resumes, so the command must be kept alive until then.
  Core::Routine DispatchDeviceLayout();

  ENUM_SCREEN_TYPE loadScreenType = ENUM_SCREEN_TYPE::NONE;
  InitLoadedScreen* initLoadedScreen = nullptr;
  InitDeviceLayoutSignal* initDeviceLayoutSignal = nullptr;
};

// The game's opening: the app's modal state and balance reach the game, the first-time texts load, and the
// session state and the sounds start.
class InitGameCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<InitGameCommand>& type);
  // The audio controller is a pointer and can be null, so a start without sound is possible as far
  // as the signature goes. The session states of the meta game and of bingo are asked for by
  // separate signals.
  void Init(IContainerManager& containerManager, QorAppStateModalSignal& stateModalSignal,
            QorAppStateActiveSignal& stateActiveSignal, FTUEDataModel& ftueDataModel,
            ProgressionModel& progressionModel, UpdateMetaGameSessionState& updateMetaGameSessionState,
            UpdateSessionState& updateSessionState, VBAudioController* audioController);
  void Execute() override;

 private:
  // Kept apart from Execute because it depends on the audio controller, the one thing injected
  // here that can be absent.
  void InitializeSounds();

  IContainerManager* containerManager = nullptr;
  QorAppStateModalSignal* stateModalSignal = nullptr;
  QorAppStateActiveSignal* stateActiveSignal = nullptr;
  FTUEDataModel* ftueDataModel = nullptr;
  ProgressionModel* progressionModel = nullptr;
  UpdateMetaGameSessionState* updateMetaGameSessionState = nullptr;
  UpdateSessionState* updateSessionState = nullptr;
  VBAudioController* audioController = nullptr;
};

// Switches on the objects made for the device kind, and off those made for others; objects already off stay
// off.
class InitDeviceLayoutCommand final : public VBCommand {
 public:
  // There is no Init beside it: the command gets nothing injected and finds the objects for the
  // device kind by itself.
  static void Describe(Core::TypeTable<InitDeviceLayoutCommand>& type);
  void Execute() override;
};

// The skin pass, which nothing starts: the UI configuration's skins are put on the HUD, the wager screen, the
// main game of the device kind and the game's shared objects, the background takes the sprite "Background",
// and the transform pass follows. What the game's caches do not hold stays as authored, with a breadcrumb.
class SkinCommand final : public VBCommand {
 public:
  static constexpr char BACKGROUND_SPRITE[] = "Background";

  static void Describe(Core::TypeTable<SkinCommand>& type);
  void Init(UIConfigModel& uiConfigModel, AssetManager& assetManager,
            InitTransformUpdateSignal& transformUpdate);
  void Execute() override;

 private:
  // Finds the panel and the skin that belong to one key and passes them to Skin. A key without a
  // match leaves that panel as it is, and the pass goes on with the next.
  void SkinPanel(const std::string& key);
  // Takes a reference to the node, so the caller must have found the panel before this is called.
  // The skin is only read.
  void Skin(Engine::Node& panel, const UISkinVO& skin);

  UIConfigModel* uiConfigModel = nullptr;
  AssetManager* assetManager = nullptr;
  InitTransformUpdateSignal* initTransformUpdateSignal = nullptr;
  // Belongs to the command and starts empty with each one, so it gathers names over all panels of
  // one pass and brings none over from an earlier pass.
  std::vector<std::string> missingFonts;
};

// Puts the UI configuration's anchored positions and pivots on the wager screen and the main game, then
// starts the game.
class TransformUpdateCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<TransformUpdateCommand>& type);
  void Init(UIConfigModel& uiConfigModel, InitGameSignal& initGame);
  void Execute() override;

 private:
  UIConfigModel* uiConfigModel = nullptr;
  // Dispatched last, so that the game does not open on panels that are still at their authored
  // places.
  InitGameSignal* initGameSignal = nullptr;
};

// The panels of the main screen, left, centre and right, for the device kind.
struct RoundPanels {
  // The outer list is the order of the sides: index 0 is left, 1 centre and 2 right, so reordering
  // it would change which panels move first. The inner lists hold the views of a side. The
  // references come as a pointer, so null has to be expected.
  static std::vector<std::vector<Core::Ref<VBSceneView>>> Of(const GameObjectRefs* refs);
};

// A round that begins on the main screen, new or restored: the views go back to their places, the controls
// wait, and a routine brings the panels in.
class MainScreenRoundCommand : public VBCommand {
 public:
  static void Describe(Core::TypeTable<MainScreenRoundCommand>& type);
  // Serves both derived commands, which declare no Init of their own. The screen transition and
  // the object references can be null, so steps that use them need a test.
  void Init(GameStartDataVO vo, GameModel& gameModel, ResetViewPositionSignal& resetViewPosition,
            ToggleInteraction& toggleInteraction, PlayGameCardSetupSignal& cardSetup,
            IScreenTransition* screenTransition, GameObjectRefs* refs);
  // The steps common to new and restored rounds. At its end it starts the routine from Play under
  // the key from RoutineKey, so a derived command supplies these two and inherits the order of the
  // rest.
  void Execute() override;

 protected:
  // Virtual because the base cannot see the COROUTINE_KEY constants of the derived classes.
  // Without it, both kinds of round would run under one key.
  virtual const char* RoutineKey() const = 0;
  // The part in which a new round and a restored one differ. It is started after the shared
  // preparation, so it can rely on views that are in place and controls that are held back, and it
  // has to release the controls at its end.
  virtual Core::Routine Play() = 0;

  GameStartDataVO vo;
  GameModel* gameModel = nullptr;
  ResetViewPositionSignal* resetViewPosition = nullptr;
  ToggleInteraction* toggleInteraction = nullptr;
  PlayGameCardSetupSignal* cardSetup = nullptr;
  IScreenTransition* screenTransition = nullptr;
  GameObjectRefs* refs = nullptr;
};

// A new round on the main screen: the base prepares it, and this class adds its own way of
// bringing in the panels and setting up the cards.
class PlayGameStartAnimCommand final : public MainScreenRoundCommand {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.PlayGameStartAnimCommand";
  static void Describe(Core::TypeTable<PlayGameStartAnimCommand>& type);

 private:
  const char* RoutineKey() const override { return COROUTINE_KEY; }
  Core::Routine Play() override;
};

// Plays the end of a round before the backend is asked. The data goes from here through
// gameEndCallSignal to GameEndCallCommand and on to the dialog, so a routine that stops before
// that signal leaves the round unsettled.
class PlayGameOverAnimCommand final : public VBCommand {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.PlayGameOverAnimCommand";

  static void Describe(Core::TypeTable<PlayGameOverAnimCommand>& type);
  void Init(GameOverData vo, GameModel& gameModel, CallerBoardModel& callerBoardModel,
            ToggleInteraction& toggleInteraction, ToggleCallerBoard& toggleCallerBoard,
            VbSendAnalytics& vbSendAnalytics, GameEndCallSignal& gameEndCallSignal, GameObjectRefs* refs);
  void Execute() override;

 private:
  // The delay comes by value, so it is still valid after the routine has been suspended. The input
  // is held back meanwhile, so that the board cannot be touched while the round closes.
  Core::Routine Play(float delay);

  GameOverData vo;
  GameModel* gameModel = nullptr;
  CallerBoardModel* callerBoardModel = nullptr;
  ToggleInteraction* toggleInteraction = nullptr;
  ToggleCallerBoard* toggleCallerBoard = nullptr;
  VbSendAnalytics* vbSendAnalytics = nullptr;
  GameEndCallSignal* gameEndCallSignal = nullptr;
  GameObjectRefs* refs = nullptr;
};

// Shows the results and resets the round through two signals. The reset clears the results model,
// so the dialog has to rely on the GameOverData passed along and not on the models.
class ShowGameOverDialogCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ShowGameOverDialogCommand>& type);
  void Init(GameOverData vo, GameModel& gameModel, ResetGameStateSignal& resetGameState,
            ShowDialogSignal& showDialogSignal, GameObjectRefs* refs);
  void Execute() override;

 private:
  // This copy is what lets the figures survive the reset of the round.
  GameOverData vo;
  GameModel* gameModel = nullptr;
  ResetGameStateSignal* resetGameState = nullptr;
  ShowDialogSignal* showDialogSignal = nullptr;
  GameObjectRefs* refs = nullptr;
};

// Bound to GameOverSignal, which nothing dispatches.
class OnGameOverCommand final : public VBCommand {
 public:
  // Describe is all there is: with no Init and no Execute the command takes nothing and does
  // nothing beyond what its base does.
  static void Describe(Core::TypeTable<OnGameOverCommand>& type);
};

// A round taken up again after an interruption. It shares the preparation with a new round, but
// Play has to show cards and balls that already have a history.
class ReloadLastGameStatesCommand final : public MainScreenRoundCommand {
 public:
  // The text has State in the singular while the class has States, so the constant should be used
  // and not typed again.
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.ReloadLastGameStateCommand";
  static void Describe(Core::TypeTable<ReloadLastGameStatesCommand>& type);

 private:
  const char* RoutineKey() const override { return COROUTINE_KEY; }
  Core::Routine Play() override;
};

// Brings the player to the wager screen and decides which first-time hints follow. It also holds
// the resume signal, since the way here may lead from a screen such as the puzzle progression,
// which paused the game.
class ShowWagerScreenCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ShowWagerScreenCommand>& type);
  void Init(GameModel& gameModel, PlayerModel& playerModel, FTUEDataModel& ftueDataModel,
            ToggleInteraction& toggleInteraction, ShowWagerScreenFTUE& showWagerScreenFTUE,
            MetaFTUEShowIntroSignal& metaFTUEIntro, VbSendAnalytics& vbSendAnalytics,
            ResumeGameSignal& resumeGameSignal, IScreenTransition* screenTransition);
  void Execute() override;

 private:
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  FTUEDataModel* ftueDataModel = nullptr;
  ToggleInteraction* toggleInteraction = nullptr;
  ShowWagerScreenFTUE* showWagerScreenFTUE = nullptr;
  MetaFTUEShowIntroSignal* metaFTUEIntro = nullptr;
  VbSendAnalytics* vbSendAnalytics = nullptr;
  ResumeGameSignal* resumeGameSignal = nullptr;
  IScreenTransition* screenTransition = nullptr;
};

// Chooses how the main game begins: a fresh round goes to playGameStartAnim, an interrupted one to
// reloadLastGameStates. Sending both would start two routines that move the same panels.
class ShowMainGameCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ShowMainGameCommand>& type);
  void Init(GameModel& gameModel, VBJackpotConfigModel& jackpotModel, StartGameSignal& startGameSignal,
            PlayGameStartAnimSignal& playGameStartAnim, ReloadLastGameStatesSignal& reloadLastGameStates,
            ResumeGameSignal& resumeGameSignal, GameObjectRefs* refs);
  void Execute() override;

 private:
  // Prepares the view before either kind of round is started, so the panels that are animated
  // already show the right content.
  void InitMainGameView();

  GameModel* gameModel = nullptr;
  VBJackpotConfigModel* jackpotModel = nullptr;
  StartGameSignal* startGameSignal = nullptr;
  PlayGameStartAnimSignal* playGameStartAnim = nullptr;
  ReloadLastGameStatesSignal* reloadLastGameStates = nullptr;
  ResumeGameSignal* resumeGameSignal = nullptr;
  GameObjectRefs* refs = nullptr;
};

// Opens the puzzle progression and pauses bingo through a signal, so the ball caller does not go
// on unseen. The matching resume is sent by the commands that lead back to the bingo screens.
class ShowPuzzleProgressionCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<ShowPuzzleProgressionCommand>& type);
  void Init(GameModel& gameModel, PauseGameSignal& pauseGameSignal, IScreenTransition* screenTransition,
            VBAudioController* audioController);
  void Execute() override;

 private:
  GameModel* gameModel = nullptr;
  PauseGameSignal* pauseGameSignal = nullptr;
  IScreenTransition* screenTransition = nullptr;
  VBAudioController* audioController = nullptr;
};

// What every meta game's own show command starts from: bingo pauses, its screens take no input, the meta
// game's state is fetched, and then the meta game becomes the screen and builds itself from the reply.
class ShowMetaGameCommand : public VBCommand {
 public:
  // Shared by all derived meta games, since it is declared in the base: they count as one routine
  // by name, whichever of them is being opened.
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.ShowMetaGameCommand";

  static void Describe(Core::TypeTable<ShowMetaGameCommand>& type);
  // Not named Init, so a derived command can declare an Init with its own dependencies and pass
  // the shared ones on. That has to happen before Execute, because the pointers below are null
  // until then.
  void InjectShared(IVBNetworkService& networkService, IContainerManager& containerManager,
                    CommonGameObjectRefs* commonGameObjectRefs, GameModel& gameModel,
                    PlayerModel& playerModel, PauseGameSignal& pauseGameSignal,
                    ResumeGameSignal& resumeGameSignal, ToggleInteraction& toggleInteraction,
                    meta::OnMetaSpinResult& onMetaSpinResult, VbSendAnalytics& vbSendAnalytics,
                    IScreenTransition* screenTransition);
  // Open to overriding, as the class is not final. It pauses and blocks input before the request
  // goes out, so each way the request can end has to lead to a resume or to the meta game's
  // screen.
  void Execute() override;

 protected:
  // Asks the backend for the meta game's state with the engine and game of the session's own parameters.
  void GetMiniGameData(meta::IMiniGameRoot& root, RecordCallback callback);
  // With the reply the deriver has read; hasException when there is none.
  void OnMiniGameCallback(std::shared_ptr<meta::IMetaSpinResultVO> result, bool hasException);

  // Protected so that derived commands can use them directly. They are borrowed and have to stay
  // valid until the reply has been dispatched.
  IVBNetworkService* networkService = nullptr;
  IContainerManager* containerManager = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  GameModel* gameModel = nullptr;
  PlayerModel* playerModel = nullptr;
  PauseGameSignal* pauseGameSignal = nullptr;
  ResumeGameSignal* resumeGameSignal = nullptr;
  ToggleInteraction* toggleInteraction = nullptr;
  meta::OnMetaSpinResult* onMetaSpinResult = nullptr;
  VbSendAnalytics* vbSendAnalytics = nullptr;
  IScreenTransition* screenTransition = nullptr;

 private:
  // Runs after the reply and holds its own share of the result, so the record stays alive across
  // the waits. The flag is passed on because with an exception there is no result to read.
  Core::Routine DispatchResult(std::shared_ptr<meta::IMetaSpinResultVO> result, bool hasException);
};

}  // namespace com::qorgames::videobingo
