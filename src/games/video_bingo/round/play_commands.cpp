// The round's start and end: the play request and its deal, the verify request and its payouts, and the
// configuration that comes before both.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "core/json.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/services/analytics_event.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/cipher.h"

namespace com::qorgames::videobingo {
namespace {

using Qor::Services::NetworkServices::BalanceType;

// Floors the millisecond clock to whole Unix seconds: 1999 ms gives 1. OnClickPlayBingoCommand
// uses it both for the round's session id and for the time in the wager screen's event.
std::int64_t NowInSeconds() {
  return static_cast<std::int64_t>(std::floor(Core::UtcNow().ToUnixMilliseconds() / 1000.0));
}

// Narrows a count for the 16-bit analytics fields by saturating. A plain cast would wrap instead,
// so that 65537 would be reported as 1.
std::uint16_t Short(std::int64_t value) {
  return Core::Saturate<std::uint16_t>(value);
}

}  // namespace

// Turns the reply's enciphered ball list into balls: decipher with the key from the feature
// configuration, parse as JSON, read as records. It throws when the text is no list or does not
// fit the record, so a caller needs a catch around it, as ProcessResult has.
std::vector<CallerBall> DecipherBalls(IContainerManager& containerManager, const std::string& enciphered) {
  const std::string key =
      containerManager.GetFeatureString(VBGameConstants::BALL_LIST_KEY_FEATURE_CONFIG_KEY, "");
  const Core::Value list = Core::ParseJson(EncryptionUtilXTea::Decryptstring(enciphered, key));
  if (!list.IsArray()) throw std::invalid_argument("The ball list is no list.");
  // The record reader wants an object, so the bare list is wrapped under the record's field name:
  // [a, b] becomes {"ballsToCall": [a, b]}. The wrapper is never null, so ReadRecord gives a
  // record or throws, and the dereference below needs no null test.
  const std::shared_ptr<BallsToCallVO> balls =
      ReadRecord<BallsToCallVO>(Core::Value::Map({{"ballsToCall", list}}));
  return balls->ballsToCall;
}

void OnClickPlayBingoCommand::Describe(Core::TypeTable<OnClickPlayBingoCommand>& type) {
  type.Base<VBCommand>().Inject(&OnClickPlayBingoCommand::Init);
}

// Of the dependencies, only the boost purchase service and the screen transition come as pointers
// and may be null. Code that uses either must test it first.
void OnClickPlayBingoCommand::Init(
    GameModel& newGameModel, PatternsModel& newPatterns, CardsModel& newCardsModel,
    CallerModel& newCallerModel, BingoResultsModel& newResultsModel, PlayerModel& newPlayerModel,
    ProgressionModel& newProgressionModel, VBJackpotConfigModel& newJackpotConfigModel,
    VbSendAnalytics& newSendAnalytics, ToggleInteraction& newToggleInteraction,
    SetTokenBalanceSignal& newSetTokenBalance, VBAnalyticsSignal& newAnalyticsSignal,
    IContainerManager& newContainerManager, IVBNetworkService& newNetworkService,
    IBingoBoostPurchaseService* newBoostPurchaseService, IVBProgressiveJackpotService& newJackpotService,
    IScreenTransition* newScreenTransition) {
  // The members in the tie and the arguments after it stand in the same order. A new dependency
  // has to take the same place in both lists.
  injection::Keep(std::tie(gameModel, patterns, cardsModel, callerModel, resultsModel, playerModel,
                           progressionModel, vbJackpotConfigModel, vbSendAnalytics, toggleInteraction,
                           setTokenBalance, vbAnalyticsSignal, containerManager, networkService,
                           bingoBoostPurchaseService, progressiveJackpotService, screenTransition),
                  newGameModel, newPatterns, newCardsModel, newCallerModel, newResultsModel, newPlayerModel,
                  newProgressionModel, newJackpotConfigModel, newSendAnalytics, newToggleInteraction,
                  newSetTokenBalance, newAnalyticsSignal, newContainerManager, newNetworkService,
                  newBoostPurchaseService, newJackpotService, newScreenTransition);
}

// True when the three boosts are each picked, which makes them one combo purchase. The model's
// isComboSelected is a separate flag that is not read here, so code that means either kind of
// combo has to test both.
bool OnClickPlayBingoCommand::IsCombo() const {
  return gameModel->isWildBallSelected && gameModel->isBonusPatternSelected &&
         gameModel->isExtraPatternSelected;
}

// Starts a round in stages: check the bet and the balance, buy the boosts if some are picked, send
// the play request, then deal from the reply. The wager controls are locked first so that a second
// press cannot start another round meanwhile; a path that gives up has to unlock them again
// through ReturnToWagerScreen or EndWithoutRound.
void OnClickPlayBingoCommand::Execute() {
  toggleInteraction->Dispatch({UIConstants::WAGER_SCREEN, false});
  containerManager->SetCustomExitMessage(customExitMessage);
  // A configuration that never came leaves no bet to play; the wager screen stays usable.
  std::int64_t totalBet = 0;
  try {
    totalBet = gameModel->GetTotalBet();
  } catch (const std::exception&) {
    VBLog::LeaveBreadcrumb("[OnClickPlayBingoCommand]: No bet to play");
    EndWithoutRound();
    return;
  }
  const bool canWager = containerManager->UserCanWager(totalBet, BalanceType::token);
  // A first-time player starts whatever the balance. With free rounds enabled, a picked free round
  // also starts on an empty balance, while one that is not picked needs tokens for the whole bet,
  // as in an ordinary round.
  const bool mayStart =
      playerModel->IsFirstTimeUser ||
      (playerModel->IsFreeRoundEnabled ? playerModel->IsFreeRoundSelected || canWager : canWager);
  if (!mayStart) {
    ReturnToWagerScreen();
    VBLog::LeaveBreadcrumb("Insufficient token balance!");
    containerManager->HandleOutOfTokens(totalBet);
    return;
  }
  // Set before the purchase and the request, because the start event sent along with the request
  // carries this id.
  gameModel->VBSessionID = NowInSeconds();
  // Outside these three conditions FreeRoundSession keeps the value it had.
  if (!playerModel->IsFirstTimeUser && playerModel->IsTLCFtueActive && playerModel->IsFreeRoundEnabled) {
    playerModel->FreeRoundSession = playerModel->IsFreeRoundSelected;
  }
  CheckBoostPurchase();
}

// Without a boost the play request goes out at once. Otherwise the begin events are sent and the
// purchase is queried, and the round waits for OnPurchaseResult to report success.
void OnClickPlayBingoCommand::CheckBoostPurchase() {
  GameModel& game = *gameModel;
  if (!game.isWildBallSelected && !game.isBonusPatternSelected && !game.isExtraPatternSelected &&
      !game.isComboSelected) {
    InitData(std::nullopt);
    SendPlayButtonAnalytics();
    return;
  }
  // A combo is one purchase, so it is reported by its own event in place of the three single ones.
  // The fail, success and cancel reports branch in the same way, which keeps each begin event
  // matched by an ending of its own kind.
  if (IsCombo()) {
    vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BoostComboClick});
    containerManager->SendComboBoostPurchaseBeginEvent("", 0);
  } else {
    if (game.isWildBallSelected) {
      vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BoostWildBallClick});
      containerManager->SendWildBallsBoostPurchaseBeginEvent("", 0);
    }
    if (game.isBonusPatternSelected) {
      // Both pattern boosts share this analytics event, and the number tells them apart: 4 goes
      // with isBonusPatternSelected, 5 with isExtraPatternSelected.
      vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BoostBonusPatternsClick, {std::uint16_t{4}}});
      containerManager->SendBonusPatternBoostPurchaseBeginEvent("", 0);
    }
    if (game.isExtraPatternSelected) {
      vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BoostBonusPatternsClick, {std::uint16_t{5}}});
      containerManager->SendExtraPatternBoostPurchaseBeginEvent("", 0);
    }
  }
  if (bingoBoostPurchaseService == nullptr) {
    OnPurchaseError("The game sells no boosts.");
    return;
  }
  // The answer may come after Execute has returned, so both callbacks hold the command itself.
  bingoBoostPurchaseService->QueryForWagerScreenPurchase(
      {Core::Own(this), &OnClickPlayBingoCommand::OnPurchaseResult},
      {Core::Own(this), &OnClickPlayBingoCommand::OnPurchaseError});
}

// Reports the failure for the boosts that were picked and tells the player. The wager controls
// stay locked while the message is up; EndWithoutRound runs as the dialog's callback.
void OnClickPlayBingoCommand::OnPurchaseError(const std::string& error) {
  if (IsCombo()) {
    containerManager->SendComboBoostPurchaseFailEvent(error);
  } else {
    if (gameModel->isWildBallSelected) containerManager->SendWildBallsBoostPurchaseFailEvent(error);
    if (gameModel->isBonusPatternSelected) containerManager->SendBonusPatternBoostPurchaseFailEvent(error);
    if (gameModel->isExtraPatternSelected) containerManager->SendExtraPatternBoostPurchaseFailEvent(error);
  }
  containerManager->ShowMessageDialog(
      "Purchase error", "An error happened wile processing your purchase, please, try again later", "OK",
      {Core::Own(this), &OnClickPlayBingoCommand::EndWithoutRound});
}

// Handles both a completed purchase and one that did not go through. The product may be absent in
// either case; the events then carry empty ids and a price of 0.
void OnClickPlayBingoCommand::OnPurchaseResult(bool success,
                                               const std::optional<PurchaseProductInfo>& product) {
  try {
    const std::string id = product ? product->Id : "";
    const float price = product ? static_cast<float>(product->Price) : 0;
    const std::string transaction = product ? product->TransactionId : "";
    if (success) {
      // Has to be kept before InitData, whose start event adds it to the credit balance. It is
      // rounded to two decimals with ties to the even digit, so 0.125 becomes 0.12.
      gameModel->purchaseStartAmount = Core::RoundHalfToEven(product ? product->Price : 0, 2);
      VBLog::LeaveBreadcrumb("[OnClickPlayBingoCommand]: OnPurchaseResult: true");
      if (IsCombo()) {
        vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BoostCombo});
        containerManager->SendComboBoostPurchaseSuccessEvent(id, price, transaction);
      } else {
        if (gameModel->isWildBallSelected) {
          vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BoostWildBall});
          containerManager->SendWildBallsBoostPurchaseSuccessEvent(id, price, transaction);
        }
        if (gameModel->isBonusPatternSelected) {
          vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BoostBonusPatterns, {std::uint16_t{4}}});
          containerManager->SendBonusPatternBoostPurchaseSuccessEvent(id, price, transaction);
        }
        if (gameModel->isExtraPatternSelected) {
          vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BoostBonusPatterns, {std::uint16_t{5}}});
          containerManager->SendExtraPatternBoostPurchaseSuccessEvent(id, price, transaction);
        }
      }
      InitData(product);
      SendPlayButtonAnalytics();
      return;
    }
    // No success without an error counts as a cancel: it is reported as such and the wager screen
    // comes back without a message.
    VBLog::LeaveBreadcrumb("[OnClickPlayBingoCommand]: OnPurchaseResult: false");
    if (IsCombo()) {
      containerManager->SendComboBoostPurchaseCancelEvent(id, price);
    } else {
      if (gameModel->isWildBallSelected) containerManager->SendWildBallsBoostPurchaseCancelEvent(id, price);
      if (gameModel->isBonusPatternSelected)
        containerManager->SendBonusPatternBoostPurchaseCancelEvent(id, price);
      if (gameModel->isExtraPatternSelected)
        containerManager->SendExtraPatternBoostPurchaseCancelEvent(id, price);
    }
    EndWithoutRound();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[OnClickPlayBingoCommand]: OnPurchaseResult: Error", error));
    EndWithoutRound();
  }
}

void OnClickPlayBingoCommand::SendPlayButtonAnalytics() {
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BtnPlayBingo});
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::NumCards, {Short(gameModel->cardsSelected)}});
  vbSendAnalytics->Dispatch(
      {VB_ANALYTICS_EVENTS::BetPerCard, {static_cast<std::uint64_t>(gameModel->betPerCard())}});
  containerManager->SendSessionStartEvent(gameModel->betPerCard(), gameModel->cardsSelected);
}

// Sends the play request with the choices held in the models. The start event follows the request
// at once and does not wait for the reply, so it is sent even when no round is dealt afterwards.
void OnClickPlayBingoCommand::InitData(const std::optional<PurchaseProductInfo>& product) {
  const bool applyFTUE = playerModel->IsFirstTimeUser;
  VBFreeRoundParams freeRound(false, false);
  if (playerModel->IsFreeRoundEnabled && !playerModel->IsFirstTimeUser) {
    // The first flag says that free rounds are enabled, the second that the player picked one:
    // (true, false) is a player who has the offer but bets tokens. A first-time player keeps
    // (false, false) even with free rounds enabled.
    freeRound = VBFreeRoundParams(true, playerModel->IsFreeRoundSelected);
  }
  containerManager->ToggleActivityIndicator(true, LoadingText);
  toggleInteraction->Dispatch({UIConstants::WAGER_SCREEN, false});
  networkService->PlayBingo(gameModel->betPerCard(), gameModel->cardsSelected, gameModel->gameVersion,
                            gameModel->isWildBallSelected, gameModel->isBonusPatternSelected,
                            gameModel->isExtraPatternSelected, applyFTUE, freeRound,
                            {Core::Own(this), &OnClickPlayBingoCommand::OnPlayResultReceived});
  SendStartAnalyticEvent(product);
}

void OnClickPlayBingoCommand::SendStartAnalyticEvent(const std::optional<PurchaseProductInfo>& product) {
  const auto data = std::make_shared<VbAnalyticDataVO>("BINGO", "BINGOB", "");
  const GameTriggerInfo trigger = containerManager->GetGameTriggerInfo();
  const double price = product ? product->Price : 0.0;
  // A combo's price goes under amountComboPack alone. With a combo at 4.99, amountComboPack is
  // 4.99 and the three single amounts are 0, although their boosts are still marked as selected.
  const bool combo = IsCombo() || gameModel->isComboSelected;
  // The id is a number for an ordinary round and a string for the two special kinds. Id 1000
  // becomes "NaN11000" for a first-time player and "NaN21000" for a picked free round; the
  // first-time test wins when both hold.
  Core::Value sessionId(gameModel->VBSessionID);
  if (playerModel->IsFirstTimeUser) {
    sessionId = "NaN1" + std::to_string(gameModel->VBSessionID);
  } else if (playerModel->IsFreeRoundEnabled && playerModel->IsFreeRoundSelected) {
    sessionId = "NaN2" + std::to_string(gameModel->VBSessionID);
  }
  const std::int64_t minimum = vbJackpotConfigModel->GetMinimumQualifyingBet();
  data->AddEventData("game_name", "video_bingo");
  data->AddEventData("from_where", trigger.lastLocation);
  data->AddEventData("trigger", trigger.triggerPoint);
  data->AddEventData("coins_balance", containerManager->GetTokenBalance());
  // The credit balance with the amount kept by OnPurchaseResult added: a balance of 10 and a
  // purchase of 4.99 give 14.99. It is 0 when credits are disabled.
  data->AddEventData(
      "qor_credits_balance",
      containerManager->IsCreditsEnabled()
          ? gameModel->purchaseStartAmount + static_cast<double>(containerManager->GetCreditBalance())
          : 0.0);
  data->AddEventData("TLCname", gameModel->tlcName);
  data->AddEventData("MetagameType", gameModel->metagameType);
  data->AddEventData("session_id", sessionId);
  data->AddEventData("numberCards", gameModel->cardsSelected);
  data->AddEventData("betCard", gameModel->betPerCard());
  data->AddEventData("WildBalls", gameModel->isWildBallSelected);
  data->AddEventData("amountWildBalls", gameModel->isWildBallSelected && !combo ? price : 0.0);
  data->AddEventData("BonusPatterns", gameModel->isBonusPatternSelected);
  data->AddEventData("amountBonusPatterns", gameModel->isBonusPatternSelected && !combo ? price : 0.0);
  data->AddEventData("ExtraPatterns", gameModel->isExtraPatternSelected);
  data->AddEventData("amountExtraPatterns", gameModel->isExtraPatternSelected && !combo ? price : 0.0);
  data->AddEventData("ComboPack", combo);
  data->AddEventData("amountComboPack", combo ? price : 0.0);
  // The minimum itself qualifies: 4 cards at 500 make 2000, which gives 1 against a minimum of
  // 2000 and 0 against 2001.
  data->AddEventData("qualifyJackpot", gameModel->cardsSelected * gameModel->betPerCard() >= minimum ? 1 : 0);
  data->AddEventData("minBetJackpot", minimum);
  data->AddEventData("totalJackpot", progressiveJackpotService->GetCurrentPayout());
  data->AddEventData("totalAmountStart", price);
  vbAnalyticsSignal->Dispatch(data);
}

// A null result is a reply without a round and leads back to the wager screen. Otherwise the deal
// runs as a coroutine under COROUTINE_KEY, the key by which EndWithoutRound stops it.
void OnClickPlayBingoCommand::OnPlayResultReceived(VBSpinResultPtr result) {
  try {
    if (!result) {
      VBLog::LeaveBreadcrumb("[OnClickPlayBingoCommand]: OnPlayResultReceived: Failure; ");
      EndWithoutRound();
      return;
    }
    VBLog::LeaveBreadcrumb("[OnClickPlayBingoCommand]: OnPlayResultReceived: Success");
    CoroutineManager::StartCoroutine(COROUTINE_KEY, ProcessResult(result));
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[OnClickPlayBingoCommand]: OnPlayResultReceived: Error", error));
    EndWithoutRound();
  }
}

Core::Routine OnClickPlayBingoCommand::ProcessResult(VBSpinResultPtr result) {
  // Holds the command until the coroutine ends, since the play callback that started it may be
  // gone by the time the frame is over.
  const Core::Own<OnClickPlayBingoCommand> self(this);
  co_await Core::EndOfFrame();
  try {
    // Has to precede the puzzle step below: when the server does not confirm the first-time round,
    // the cards get ordinary puzzle data instead of the empty kind.
    if (playerModel->IsFirstTimeUser && !result->validFTUE) playerModel->IsFirstTimeUser = false;
    cardsModel->LoadData(result->vbCardList);
    if (progressionModel->isPuzzleActive) {
      if (playerModel->IsFirstTimeUser) {
        cardsModel->UpdateEmptyPuzzleData();
      } else {
        cardsModel->UpdateDataForPuzzles(random);
      }
    }
    // Takes the number of cards from the cards model, so the cards must be loaded before it.
    resultsModel->Init(cardsModel->numCards());
    // Throws for an unreadable list. It stands before the balance, the play counter and the screen
    // change, so such a reply leaves those three as they were, though the cards have been replaced
    // by then.
    callerModel->LoadData(DecipherBalls(*containerManager, result->ballCallList));
    // isComboSelected opens both pattern kinds even when neither single boost is flagged.
    patterns->UpdateAvailableTypes(gameModel->isExtraPatternSelected || gameModel->isComboSelected,
                                   gameModel->isBonusPatternSelected || gameModel->isComboSelected);
    setTokenBalance->Dispatch(result->state.TokenBalance, false);
    gameModel->gamePlayCounter = result->state.GamePlayCounter;
    VBLog::LeaveBreadcrumb("VB gameplay session: #" + std::to_string(gameModel->gamePlayCounter));
    gameModel->gameLoadState = GameLoadState::GameDefaultLoad;
    vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::ScreenWager, {false, NowInSeconds()}});
    // Comes after the models are filled, so that the main game does not open on the previous
    // round's cards and balls.
    if (screenTransition != nullptr) screenTransition->ShowMainGame();
    containerManager->ToggleActivityIndicator(false, "");
  } catch (const std::exception& error) {
    // A list that cannot be read is a reply without content: nothing is played.
    VBLog::LogHandledException(LogException("[OnClickPlayBingoCommand]: ProcessResult: Error", error));
    EndWithoutRound();
  }
  CoroutineManager::RemoveManager(COROUTINE_KEY);
}

// Unlocks the wager controls in every state. The screen itself is switched only when play was
// started from the play-again dialog or the automatically opened meta game; in other states
// unlocking is enough.
void OnClickPlayBingoCommand::ReturnToWagerScreen() {
  toggleInteraction->Dispatch({UIConstants::WAGER_SCREEN, true});
  const ENUM_GAME_STATE state = gameModel->gameState;
  if ((state == ENUM_GAME_STATE::PLAY_AGAIN_DIALOG || state == ENUM_GAME_STATE::AUTO_OPEN_META_GAME) &&
      screenTransition != nullptr) {
    screenTransition->ShowWagerScreen();
  }
}

// The common way out when no round comes of a press. It undoes what Execute and InitData set up:
// the locked controls, the activity indicator and the custom exit message. It may run before the
// indicator was ever turned on, as when there is no bet to play.
void OnClickPlayBingoCommand::EndWithoutRound() {
  ReturnToWagerScreen();
  containerManager->ToggleActivityIndicator(false, "");
  containerManager->SetCustomExitMessage("");
  // ProcessResult also gets here from its own catch, while its coroutine is running under this
  // key.
  if (CoroutineManager::IsReady()) CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
}

void StartGameCommand::Describe(Core::TypeTable<StartGameCommand>& type) {
  type.Base<VBCommand>().Inject(&StartGameCommand::Init);
}

// Keeps plain addresses, so the model and the container manager must outlive the command.
void StartGameCommand::Init(GameModel& newGameModel, IContainerManager& newContainerManager) {
  gameModel = &newGameModel;
  containerManager = &newContainerManager;
}

// Refills the end-of-game time for the coming round, then reports the start with the bet, cards
// and boosts as the model holds them. The time is set first, so it is refilled even if GetTotalBet
// throws.
void StartGameCommand::Execute() {
  gameModel->gameEndRemainingTime = VBGameConstants::GAME_END_TIMER_VALUE;
  containerManager->SendStartEvent(gameModel->GetTotalBet(), gameModel->betPerCard(),
                                   gameModel->cardsSelected, gameModel->isExtraPatternSelected,
                                   gameModel->isBonusPatternSelected, gameModel->isWildBallSelected,
                                   gameModel->isComboSelected);
}

}  // namespace com::qorgames::videobingo
