/*
 * Runs a round of bingo from setup to results and paces its balls. Requests and results arrive as
 * bus events in HandleEvent, which moves currentState; OnUpdate acts on that state, raising the
 * setup event first and then a new-ball event each time gameSpeed has elapsed. Balls are held back
 * by three separate things: pauseFlags, gameOver and playingIntro. Extra balls are bought through
 * the store and purchase services, and the outcome returns as a response event. Init supplies the
 * services, and most uses of them check for null first.
 */
#include "games/juniper_bingo/control.h"

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/purchases.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/tutorial.h"
#include "plinth/logger/qor_log.h"

namespace Games::JuniperBingo {

using Plinth::QorLog;
using Qor::Modules::Games::GameActivationState;
using Qor::Modules::Purchases::BoostPtr;

namespace {

// One constant for both ends of the flow: the start event begins it and the finished event ends
// it.
constexpr QorLog::Flow kBingoPlaying{BingoGameControl::UserFlowBingoPlaying};

Engine::Preferences& Stored() {
  return Engine::Device::Current().preferences;
}

}  // namespace

void BingoGameControl::Describe(Core::TypeTable<BingoGameControl>& type) {
  using Self = BingoGameControl;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("extraBallsPopupImage", &Self::extraBallsPopupImage)
      .Field("isBingomill", &Self::isBingomill)
      .Field("GameSpeeds", &Self::GameSpeeds)
      .Field("activityIndicator", &Self::activityIndicator)
      .Field("helpPanel", &Self::helpPanel)
      .Field("inputBlocker", &Self::inputBlocker)
      .Field("playStatePhone", &Self::playStatePhone)
      .Field("playStateTablet", &Self::playStateTablet)
      .Field("backgroundPhone", &Self::backgroundPhone)
      .Field("backgroundTablet", &Self::backgroundTablet)
      .Field("ballsExpire", &Self::ballsExpire)
      .Field("autoDaubCards", &Self::autoDaubCards)
      .Field("showMessageOnFinish", &Self::showMessageOnFinish)
      .Field("useMillMessages", &Self::useMillMessages)
      .Field("messageLabel", &Self::messageLabel)
      .Field("setupMessageText", &Self::setupMessageText)
      .Field("resultsMessageText", &Self::resultsMessageText)
      .Field("resultsBadMessageText", &Self::resultsBadMessageText)
      .Field("puzzleProgressionHelpLabel", &Self::puzzleProgressionHelpLabel)
      .Field("helpTokensLabel", &Self::helpTokensLabel)
      .Method("ShowHelp", &Self::ShowHelp)
      .Method("ContinueGame", &Self::ContinueGame)
      .Method("SkipDelay", &Self::SkipDelay)
      .Method("StartGameRequest", &Self::StartGameRequest);
}

// Can return null. Between OnCreate and OnDestroy the registered object answers; outside that time
// the scene is searched instead.
BingoGameControl* BingoGameControl::Instance() {
  return SceneInstance<BingoGameControl>::Get();
}

// Keeps plain addresses, so the services have to outlive this component. The subscription to
// ModalStateChanged made here is taken back in OnDestroy.
void BingoGameControl::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel,
                            Qor::Modules::Games::IGameActivationService& gameActivationService,
                            IScriptedBonusService& scriptedBonusService,
                            Qor::Modules::Games::IGameAnalyticsService& gameAnalyticsService,
                            Qor::Services::Purchases::IInteractivePurchaseService& interactivePurchaseService,
                            Qor::Services::NetworkServices::INetworkStoreService& storeService,
                            Core::Container& container) {
  _screenModel = &screenModel;
  _gameActivationService = &gameActivationService;
  _scriptedBonusService = &scriptedBonusService;
  _gameAnalyticsService = &gameAnalyticsService;
  _interactivePurchaseService = &interactivePurchaseService;
  _storeService = &storeService;
  instantiator = &container;
  screenModel.ModalStateChanged.Add(this, &BingoGameControl::OnModalStateChanged);
}

void BingoGameControl::OnCreate() {
  SceneInstance<BingoGameControl>::Register(*this);
  // Delays between balls, slowest first, used only when the scene supplies none. A higher index
  // therefore means a faster game.
  if (GameSpeeds.empty()) GameSpeeds = {11.4f, 6.7f, 4.0f, 3.2f, 2.6f};
  // CleanupListeners must name the same events as this list. An event added here also needs its
  // branch in HandleEvent.
  ListenFor(*this,
            {BingoGameStartEvent::Name(), BingoGameStartRequestEvent::Name(),
             BingoGameStartResponseEvent::Name(), BingoGameResultsEvent::Name(), BingoGameSetupEvent::Name(),
             BingoGameFinishedEvent::Name(), BingoGameResetEvent::Name(), BingoPauseEvent::Name(),
             BingoGameStartAnimationFinishedEvent::Name(), BingoPurchaseExtraBallsRequest::Name(),
             BingoPurchaseRocketRequest::Name(), BingoContinueGameEvent::Name(),
             BingoPurchaseRocketResponse::Name(), BingoPurchaseExtraBallsResponse::Name()});
  if (_gameActivationService) _gameActivationService->UpdateGameActivateState(GameActivationState::Loading);
  const bool phone = IsPhoneToolbar();
  tabletLayout = !phone;
  SetShown(playStatePhone, phone);
  SetShown(backgroundPhone, phone);
  SetShown(playStateTablet, !phone);
  SetShown(backgroundTablet, !phone);
}

void BingoGameControl::OnStart() {
  // ShowHelp does nothing while the panel is active, so it has to start out hidden.
  SetShown(helpPanel, false);
}

// Pairs with OnDisable, which detaches the object and lets it go, so each time the component is
// enabled again it gets a fresh one. The first check keeps an existing object from being replaced
// while its listeners are still attached.
void BingoGameControl::OnEnable() {
  if (bingoGameEvents || !instantiator) return;
  bingoGameEvents = instantiator->Create<BingoGameEvents>();
}

void BingoGameControl::OnDisable() {
  if (!bingoGameEvents) return;
  bingoGameEvents->CleanupListeners();
  bingoGameEvents = nullptr;
}

void BingoGameControl::OnDestroy() {
  if (_screenModel) _screenModel->ModalStateChanged.RemoveAll(this);
  // Asks Exists first because Instance could make a new bus while the game is being torn down.
  if (BingoEventManager::Exists()) BingoEventManager::Instance().DetachAllListeners();
  // The time scale belongs to the whole app: leaving the game gives it back as it was.
  Core::Runtime::Current().timeScale = 1;
  SceneInstance<BingoGameControl>::Clear(*this);
}

// Goes by the view's shape alone: width over height from 1.49 up to but not including 1.59. A view
// of 960 by 640 gives 1.5 and counts; 1024 by 768 gives about 1.33 and does not. A height of zero
// or less returns false before the division.
bool BingoGameControl::IsPhoneToolbar() const {
  const Engine::Vec2 view = Engine::Scene::Current().ViewSize();
  if (view.y <= 0) return false;
  const float ratio = view.x / view.y;
  return ratio >= 1.49f && ratio < 1.59f;
}

// Either sign is enough: a node named GameDialoguePanel in the scene, or a modal state reported by
// the screen model. Renaming that node would break the first test without any error.
bool BingoGameControl::PurchaseDialogsOpen() const {
  if (Engine::Scene::Current().FindByName("GameDialoguePanel") != nullptr) return true;
  return _screenModel && _screenModel->ModalState();
}

std::int32_t BingoGameControl::StoredSpeedIndex(bool writeDefault) {
  const auto count = static_cast<std::int32_t>(GameSpeeds.size());
  // The middle of the table, or the lower of the two middle entries. Five speeds give (5 + 1) / 2
  // - 1 = 2, which is 4.0 in the default table; four speeds give 5 / 2 - 1 = 1.
  const std::int32_t fallback = (count + 1) / 2 - 1;
  Engine::Preferences& stored = Stored();
  if (!stored.HasKey(GameSpeedIndexName)) {
    // Without a stored choice the caller gets 0 and nothing is written, so a mere look at the
    // previous value leaves the preferences untouched.
    if (!writeDefault) return 0;
    stored.SetInt(GameSpeedIndexName, fallback);
  }
  // A stored index outside the table (a damaged file, a table that shrank) is held within it.
  return std::clamp(stored.GetInt(GameSpeedIndexName, fallback), 0, std::max(count - 1, 0));
}

// More than a getter: it stores the default index if there is none yet and loads gameSpeed from
// the table. StartGameSuccess relies on this to have the delay ready before the round starts.
std::int32_t BingoGameControl::GameSpeedIndex() {
  const std::int32_t index = StoredSpeedIndex(true);
  if (!GameSpeeds.empty()) gameSpeed = GameSpeeds[static_cast<std::size_t>(index)];
  return index;
}

void BingoGameControl::SetGameSpeedIndex(std::int32_t value) {
  // An index outside the table is ignored: no report, no stored value, no event.
  if (value < 0 || value >= static_cast<std::int32_t>(GameSpeeds.size())) return;
  // Has to be read before SetInt below overwrites it, since the direction of the change is worked
  // out from it. Going from index 2 to 3 in the default table reports speed 4 with direction 1 and
  // sets gameSpeed to 3.2.
  const std::int32_t previous = StoredSpeedIndex(false);
  if (_gameAnalyticsService)
    _gameAnalyticsService->FireBingoSpeedChange(value + 1, previous < value ? 1 : -1);
  gameSpeed = GameSpeeds[static_cast<std::size_t>(value)];
  Stored().SetInt(GameSpeedIndexName, value);
  // Listeners receive the delay itself, not its index.
  Trigger(BingoChangeGameSpeedEvent(gameSpeed));
}

// Each reason to pause has its own bit, so reasons can overlap. The toggle event goes out only
// when the first one is set: if HELP is already set, adding APPLICATION changes the flags but
// raises nothing.
void BingoGameControl::PauseGame(BINGO_PAUSE_STATE type) {
  const bool wasPaused = pauseFlags.value != 0;
  pauseFlags.SetBit(type);
  if (type == BINGO_PAUSE_STATE::PLAYER && _gameAnalyticsService)
    _gameAnalyticsService->FireBingoPaused(true);
  if (!wasPaused) Trigger(BingoPauseToggleEvent(true));
}

void BingoGameControl::UnpauseGame(BINGO_PAUSE_STATE type) {
  pauseFlags.UnsetBit(type);
  if (type == BINGO_PAUSE_STATE::PLAYER && _gameAnalyticsService)
    _gameAnalyticsService->FireBingoPaused(false);
  // Play resumes only when no reason is left. With HELP and APPLICATION both set, clearing
  // APPLICATION leaves the flags nonzero, and listeners hear nothing until HELP is cleared as
  // well.
  if (pauseFlags.value == 0) Trigger(BingoPauseToggleEvent(false));
}

void BingoGameControl::OnModalStateChanged(bool isModal) {
  // A popup can open in the frame that tears the game down. Its bus is already going then, and an event
  // raised now would make a new bus outside the game, which the next visit would find in its way.
  if (GetNode().IsBeingDestroyed()) return;
  if (isModal) {
    // Uses a bit of its own, so closing a popup does not end a pause that the player or the help
    // panel asked for.
    PauseGame(BINGO_PAUSE_STATE::APPLICATION);
  } else {
    UnpauseGame(BINGO_PAUSE_STATE::APPLICATION);
  }
}

void BingoGameControl::ShowHelp() {
  // Also keeps the pause event below from being raised again while the panel is already open.
  if (!helpPanel || helpPanel->ActiveSelf()) return;
  BingoProgressionManager::Ensure();
  SetText(puzzleProgressionHelpLabel, "Prize Balls = Extra Tokens!");
  helpPanel->SetActive(true);
  Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::HELP, true));
}

// Sets the time scale together with the state. PAUSED stops time for the whole app, unlike
// pauseFlags, which only hold back the ball timer here. SETUP and RESULTS leave the scale as it
// is, and a request for INITIALIZING is ignored.
void BingoGameControl::ChangeState(BINGO_GAME_STATE targetState) {
  switch (targetState) {
    case BINGO_GAME_STATE::SETUP:
    case BINGO_GAME_STATE::RESULTS:
      currentState = targetState;
      break;
    case BINGO_GAME_STATE::PLAYING:
      Core::Runtime::Current().timeScale = 1;
      currentState = targetState;
      break;
    case BINGO_GAME_STATE::PAUSED:
      Core::Runtime::Current().timeScale = 0;
      currentState = targetState;
      break;
    case BINGO_GAME_STATE::INITIALIZING:
      break;
  }
}

// Takes a finished round back into play. Clearing gameOver releases the ball timer, and starting
// the count from 0 means a full gameSpeed passes before the next ball.
void BingoGameControl::ContinueGame() {
  gameOver = false;
  Core::Runtime::Current().timeScale = 1;
  currentState = BINGO_GAME_STATE::PLAYING;
  timeSinceLastBall = 0;
}

void BingoGameControl::SkipDelay() {
  // Fills the timer, so the next update that may call a ball does so. During a pause or the intro
  // the full timer just waits.
  timeSinceLastBall = gameSpeed;
}

void BingoGameControl::StartGameRequest() {
  // Despite its name, this is part of a normal start as well: it resets the powerups on the score
  // calculator before the start event goes out.
  BoostPurchaseFailure();
  StartGameSuccess();
}

// The order matters: the speed is loaded and the scripted bonus service told of the new game
// before listeners hear the start event.
void BingoGameControl::StartGameSuccess() {
  GameSpeedIndexAtStart = GameSpeedIndex();
  if (_scriptedBonusService) _scriptedBonusService->StartNewGame();
  Trigger(BingoGameStartEvent());
  Trigger(BingoPlayAudioEvent("LetsPlayBingo"));
  SetShown(inputBlocker, false);
}

void BingoGameControl::BoostPurchaseFailure() {
  if (BingoScoreCalculator* scores = BingoScoreCalculator::Instance()) scores->ResetPowerups();
}

// An empty result means that no calculator exists to give the card value. QueryForBallPurchase
// treats an empty ID as a failed purchase. With isBingomill set, the number of cards plays no part
// in the lookup.
std::string BingoGameControl::GetBallPurchaseID(std::int32_t timesPurchased) const {
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (scores == nullptr) return {};
  BingoPurchaseLookup& lookup = BingoPurchaseLookup::Instance();
  if (isBingomill) return lookup.LookupExtraBallBingomillPurchaseID(scores->cardValue, timesPurchased);
  return lookup.LookupExtraBallPurchaseID(scores->SelectedCards, scores->cardValue, timesPurchased);
}

std::string BingoGameControl::GetRocketPurchaseID(std::int32_t timesPurchased) const {
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (scores == nullptr) return {};
  return BingoPurchaseLookup::Instance().LookupRocketPurchaseID(scores->SelectedCards, scores->cardValue,
                                                                timesPurchased);
}

std::string BingoGameControl::GetPurchaseBoostProductID() const {
  const BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (scores == nullptr) return {};
  BingoPurchaseLookup& lookup = BingoPurchaseLookup::Instance();
  const std::int32_t cards = scores->SelectedCards;
  const std::int64_t value = scores->cardValue;
  // All three options together make the combo pack. Otherwise the first match in the order below
  // decides, so extra patterns come before bonus patterns, and bonus patterns before optional
  // balls. With nothing selected the ID is empty.
  if (scores->ExtraPatternsSelected && scores->BonusPatternsSelected && scores->OptionalBallsSelected) {
    return lookup.LookupComboPackPurchaseID(cards, value);
  }
  if (scores->ExtraPatternsSelected) return lookup.LookupExtraPatternPurchaseID(cards, value);
  if (scores->BonusPatternsSelected) return lookup.LookupBonusPatternPurchaseID(cards, value);
  if (scores->OptionalBallsSelected) return lookup.LookupWildBallsPurchaseID(cards, value);
  return {};
}

// Starts a purchase whose answer comes later as a BingoPurchaseExtraBallsResponse. The early exits
// must send it too, or whoever raised the request would be left waiting.
void BingoGameControl::QueryForBallPurchase(std::int32_t timesPurchased) {
  const std::string id = GetBallPurchaseID(timesPurchased);
  if (id.empty() || !_storeService) {
    QorLog::LogError("No purchase ID returned for extra balls!");
    Trigger(BingoPurchaseExtraBallsResponse(false));
    return;
  }
  _storeService->GetProductBySkuAsync(id, {this, &BingoGameControl::OnBallProduct},
                                      {this, [] {
                                         QorLog::LogError("Purchasing bingo balls failed!");
                                         Trigger(BingoPurchaseExtraBallsResponse(false));
                                       }});
}

// Second step of the purchase, once the store has found the product. A missing product or purchase
// service is answered with false; otherwise the offer's callbacks carry the answer: completion
// sends true and cancellation sends false.
void BingoGameControl::OnBallProduct(const BoostPtr& product) {
  if (product == nullptr || !_interactivePurchaseService) {
    QorLog::LogError("Purchasing bingo balls failed!");
    Trigger(BingoPurchaseExtraBallsResponse(false));
    return;
  }
  product->IsBoostPurchase = true;
  if (_gameAnalyticsService) _gameAnalyticsService->FireBingoExtraBallsPurchaseBegin(*product);
  Core::Ref<Engine::Node> art;
  // The popup image is created under this node, and only if one is set; without it the offer goes
  // out with no art.
  if (extraBallsPopupImage) art = &extraBallsPopupImage->Instantiate(&GetNode());
  Qor::Services::Purchases::BoostOffer offer{
      .title = "Purchase Extra Balls?",
      .message = "Buy 3 extra balls to try and hit Bingo!",
      .productArt = art,
      .footNote = "NOTE: This purchase is a one-time use, good for one round only.",
      .successMessage = "3 more balls are on their way!",
      .completeCallback = {this,
                           [this, product](const std::string& transactionId) {
                             if (_gameAnalyticsService) {
                               _gameAnalyticsService->FireBingoExtraBallsPurchaseSuccess(*product,
                                                                                         transactionId);
                             }
                             Trigger(BingoPurchaseExtraBallsResponse(true));
                           }},
      .cancelledCallback = {this,
                            [this, product] {
                              if (_gameAnalyticsService)
                                _gameAnalyticsService->FireBingoExtraBallsPurchaseCancel(*product);
                              QorLog::LogDebug("Purchasing bingo balls cancelled!");
                              Trigger(BingoPurchaseExtraBallsResponse(false));
                            }},
      // The player is asked to try again, which ends in completion or cancellation: no answer is given here.
      .failedCallback = {this, [this, product](const std::string& error) {
                           if (_gameAnalyticsService)
                             _gameAnalyticsService->FireBingoExtraBallsPurchaseFail(*product, error);
                         }}};
  _interactivePurchaseService->PurchaseItem(product, offer);
}

// Answers every request with false at once, without asking the store; the count passed in is not
// used.
void BingoGameControl::QueryForRocketPurchase(std::int32_t) {
  Trigger(BingoPurchaseRocketResponse(false));
}

void BingoGameControl::ToggleMessageText(bool shown) {
  if (messageLabel) messageLabel->GetNode().SetActive(shown);
}

void BingoGameControl::SetMessageText(const std::string& text) {
  SetText(messageLabel, text);
}

void BingoGameControl::OnUpdate() {
  if (Engine::Input::Current().KeyPressed("X")) ShowHelp();
  if (currentState == BINGO_GAME_STATE::PLAYING) {
    RunBallTimer();
  } else if (currentState == BINGO_GAME_STATE::INITIALIZING) {
    // Handling this event sets currentState to SETUP, which is what ends this branch; until then
    // it would be raised on every update.
    Trigger(BingoGameSetupEvent());
    if (_gameActivationService) _gameActivationService->UpdateGameActivateState(GameActivationState::Started);
  }
}

// The time is checked before the frame's delta is added, and any excess over gameSpeed is dropped.
// At a speed of 4.0 and frames of 0.5, eight updates fill the timer and the ninth calls the ball,
// leaving 0.5. While paused, over or in the intro, the timer keeps its value instead of starting
// again.
void BingoGameControl::RunBallTimer() {
  if (pauseFlags.value != 0 || gameOver || playingIntro) return;
  if (timeSinceLastBall >= gameSpeed) {
    timeSinceLastBall = 0;
    Trigger(BingoNewBallEvent(0));
  }
  timeSinceLastBall += Core::Time().delta;
}

bool BingoGameControl::HandleEvent(const IBingoEvent& evt) {
  BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  // Worked out ahead of the branches because both the results and the finished event use it.
  // Without a calculator it is 0, which selects resultsBadMessageText.
  const std::int64_t total = scores == nullptr ? 0 : scores->GetResultsTotal();
  if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr) {
    QorLog::BeginUserFlow(kBingoPlaying);
    // A start event in any other state leaves the round alone, so a second one cannot restart a
    // game that is running.
    if (currentState == BINGO_GAME_STATE::SETUP) {
      ToggleMessageText(false);
      gameOver = false;
      // Holds the balls back until BingoGameStartAnimationFinishedEvent clears it; if that event
      // never came, no ball would be called.
      playingIntro = true;
      Core::Runtime::Current().timeScale = 1;
      currentState = BINGO_GAME_STATE::PLAYING;
    }
  } else if (dynamic_cast<const BingoGameSetupEvent*>(&evt) != nullptr) {
    SetShown(activityIndicator, false);
    ToggleMessageText(true);
    SetMessageText(setupMessageText);
    currentState = BINGO_GAME_STATE::SETUP;
  } else if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr) {
    // Works because the finished event sets gameOver but leaves currentState at PLAYING.
    if (currentState == BINGO_GAME_STATE::PLAYING) {
      ToggleMessageText(true);
      SetMessageText(total >= 1 ? resultsMessageText : resultsBadMessageText);
      currentState = BINGO_GAME_STATE::RESULTS;
    }
  } else if (dynamic_cast<const BingoGameResetEvent*>(&evt) != nullptr) {
    // Raises the setup event instead of setting the state here, so the message and the state
    // change stay in one branch and other listeners hear of it too.
    Trigger(BingoGameSetupEvent());
    timesExtraPurchased = 0;
  } else if (const auto* pause = dynamic_cast<const BingoPauseEvent*>(&evt)) {
    if (pause->IsPaused) {
      PauseGame(pause->PauseType);
    } else {
      UnpauseGame(pause->PauseType);
    }
  } else if (dynamic_cast<const BingoGameFinishedEvent*>(&evt) != nullptr) {
    QorLog::EndUserFlow(kBingoPlaying);
    if (showMessageOnFinish) {
      ToggleMessageText(true);
      if (useMillMessages && scores != nullptr) {
        const BingoCardScore* first = scores->GetCardScoreObject(1);
        const std::int32_t bingos = first == nullptr ? 0 : first->bingosReceived;
        static const char* const kTexts[] = {"So Close!", "Bingo!", "Double\nBingo!", "Triple\nBingo!"};
        // Two bingos pick "Double\nBingo!", and four or more pick "Mega\nBingo!", which keeps the
        // index within the four texts; max guards against a negative count. The text replaces
        // resultsMessageText, so the results event shows it again later, provided the total is at
        // least 1.
        resultsMessageText = bingos > 3 ? "Mega\nBingo!" : kTexts[std::max(bingos, 0)];
      }
      SetMessageText(total >= 1 ? resultsMessageText : resultsBadMessageText);
    }
    // Stops the ball timer without leaving PLAYING. BingoContinueGameEvent can still undo it
    // through ContinueGame.
    gameOver = true;
  } else if (dynamic_cast<const BingoContinueGameEvent*>(&evt) != nullptr) {
    ContinueGame();
    ToggleMessageText(false);
  } else if (dynamic_cast<const BingoGameStartAnimationFinishedEvent*>(&evt) != nullptr) {
    playingIntro = false;
  } else if (dynamic_cast<const BingoPurchaseExtraBallsRequest*>(&evt) != nullptr) {
    QueryForBallPurchase(timesExtraPurchased);
  } else if (dynamic_cast<const BingoPurchaseRocketRequest*>(&evt) != nullptr) {
    QueryForRocketPurchase(timesExtraPurchased);
  } else if (dynamic_cast<const BingoGameStartRequestEvent*>(&evt) != nullptr) {
    SetShown(activityIndicator, true);
    // Reset first, as in StartGameRequest, so no powerup is carried into the round being started.
    BoostPurchaseFailure();
    StartGameSuccess();
  } else if (const auto* response = dynamic_cast<const BingoGameStartResponseEvent*>(&evt)) {
    if (response->PurchaseSuccess) {
      StartGameSuccess();
    } else {
      SetShown(activityIndicator, false);
      BoostPurchaseFailure();
    }
  } else if (const auto* balls = dynamic_cast<const BingoPurchaseExtraBallsResponse*>(&evt)) {
    // Only a successful purchase counts. Balls and rockets share this counter, which goes into the
    // next ID lookup: 0 for the first purchase of a round, 1 for the second. A reset event sets it
    // back to 0.
    if (balls->Response_Success) ++timesExtraPurchased;
  } else if (const auto* rocket = dynamic_cast<const BingoPurchaseRocketResponse*>(&evt)) {
    if (rocket->Response_Success) ++timesExtraPurchased;
  }
  return false;
}

bool BingoGameControl::CleanupListeners() {
  // Must match the list in OnCreate; an event left out here would keep this object attached to it
  // after the call.
  StopListeningFor(
      *this, {BingoGameStartEvent::Name(), BingoGameStartRequestEvent::Name(),
              BingoGameStartResponseEvent::Name(), BingoGameResultsEvent::Name(), BingoGameSetupEvent::Name(),
              BingoGameFinishedEvent::Name(), BingoGameResetEvent::Name(), BingoPauseEvent::Name(),
              BingoGameStartAnimationFinishedEvent::Name(), BingoPurchaseExtraBallsRequest::Name(),
              BingoPurchaseRocketRequest::Name(), BingoContinueGameEvent::Name(),
              BingoPurchaseRocketResponse::Name(), BingoPurchaseExtraBallsResponse::Name()});
  return true;
}

}  // namespace Games::JuniperBingo
