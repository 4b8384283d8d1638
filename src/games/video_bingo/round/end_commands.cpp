// The round's verification and payout, and the configuration load at the game's start.
#include <fmt/core.h>

#include "core/numbers.h"
#include "games/shared/bingo/pay_table.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/services/analytics_event.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo {
namespace {

// The order matters: CountOutcomes picks one of the first three entries with size - 1.
// OnDataReceived makes one payout row for each name.
constexpr const char* kPayoutKinds[] = {"Single", "Double", "Triple", "Mega", "Bonus", "Prize"};

// A divisor of zero gives 0, which covers a bet, prize award or bonus multiplier of zero. The
// quotient is truncated, so 250 by 100 gives 2.
std::int64_t Divide(std::int64_t value, std::int64_t by) {
  return by == 0 ? 0 : value / by;
}

}  // namespace

void GameEndCallCommand::Describe(Core::TypeTable<GameEndCallCommand>& type) {
  type.Base<VBCommand>().Inject(&GameEndCallCommand::Init);
}

// The command stores plain addresses, so the models and services must outlive it and any reply
// still pending. The screen transition is the one dependency that may be null.
void GameEndCallCommand::Init(GameOverData newVo, GameModel& newGameModel, CallerModel& newCallerModel,
                              CardsModel& newCardsModel, BingoResultsModel& newResultsModel,
                              ConfigModel& newConfigModel, BoostsModel& newBoostsModel,
                              CollectionsModel& newCollectionsModel, PlayerModel& newPlayerModel,
                              VbSendAnalytics& newSendAnalytics, ShowGameOverDialog& newShowGameOverDialog,
                              VBAnalyticsSignal& newAnalyticsSignal, IContainerManager& newContainerManager,
                              IVBNetworkService& newLumoService, IScreenTransition* newScreenTransition) {
  vo = std::move(newVo);
  gameModel = &newGameModel;
  callerModel = &newCallerModel;
  cardsModel = &newCardsModel;
  resultsModel = &newResultsModel;
  configModel = &newConfigModel;
  boostsModel = &newBoostsModel;
  collectionsModel = &newCollectionsModel;
  playerModel = &newPlayerModel;
  vbSendAnalytics = &newSendAnalytics;
  showGameOverDialog = &newShowGameOverDialog;
  vbAnalyticsSignal = &newAnalyticsSignal;
  containerManager = &newContainerManager;
  vbLumoService = &newLumoService;
  screenTransition = newScreenTransition;
}

// Hands the round's cards, daubs and client-side bingo counts to the network service, and leaves
// the payout to OnDataReceived. An exception on the way ends the round through FinishWithoutRound.
void GameEndCallCommand::Execute() {
  containerManager->SetCustomExitMessage("");
  // Cleared before the timer starts, because the timer's callback sets it and OnDataReceived reads
  // it.
  verifyCallTimeExceeded = false;
  try {
    VBSpinParameters parameters(gameModel->betPerCard(), 1);
    parameters.cardCount = gameModel->cardsSelected;
    parameters.daubedBallList = cardsModel->GetDaubResultForCards(gameModel->cardsSelected);
    parameters.isExtraPatternSelected = gameModel->isExtraPatternSelected;
    parameters.isBonusPatternSelected = gameModel->isBonusPatternSelected;
    parameters.isWildBallSelected = gameModel->isWildBallSelected;
    parameters.clientPayouts = cardsModel->GetBingoCountsForCards(gameModel->cardsSelected);
    parameters.verifyBingo = true;
    const Core::Own<GameEndCallCommand> self(this);
    // Before the request, so that a reply that comes at once turns it off again.
    containerManager->ToggleActivityIndicator(true, LoadingText);
    // The timer does not cancel the request. It only raises the flag, and a reply that comes later
    // is still paid out. COROUTINE_KEY lets the reply and the catch block stop it.
    CoroutineManager::StartCoroutine(
        COROUTINE_KEY, vbLumoService->CallbackTimeoutTimer(
                           VERIFY_BINGO_SAFE_RT_TIME, {self, [this] { verifyCallTimeExceeded = true; }}));
    vbLumoService->VerifyBingo(parameters, {self, &GameEndCallCommand::OnDataReceived});
  } catch (const std::exception& error) {
    // The exception can come after the timer was started, so the timer is stopped here as well.
    if (CoroutineManager::IsReady()) CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
    VBLog::LogHandledException(LogException("[VerifyBingo]: Internal Exception", error));
    FinishWithoutRound();
    // Leaves before the wild ball event, which is sent only when the request went out without an
    // exception.
    return;
  }
  // If the reply came at once, OnDataReceived has already run by now, so this event can follow
  // those of the round's end.
  if (gameModel->isWildBallSelected) {
    vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::WildBallsInGame,
                               {Core::Saturate<std::uint16_t>(callerModel->GetWildBallCount)}});
  }
}

// The common exit for a failed request, an empty reply and an exception during payout. The
// container still gets a finished event, with zeros and false throughout, and the session ID is
// cleared as after a normal round.
void GameEndCallCommand::FinishWithoutRound() {
  containerManager->SendFinishedEvent(0, 0, 0, 0, 0, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0);
  if (screenTransition != nullptr) screenTransition->ShowWagerScreen();
  containerManager->ToggleActivityIndicator(false, "");
  gameModel->VBSessionID = 0;
}

// Sorts the outcomes into the rows of vo->bingoPayouts and returns the number of patterns, not of
// winning outcomes: a double adds 2 and a triple 3. Prize balls get a row but stay out of the
// total.
std::int32_t GameEndCallCommand::CountOutcomes(const std::vector<BingoOutcome>& outcomes) {
  const std::vector<std::int32_t> plain =
      configModel->normalPatternsMultiplier.value_or(std::vector<std::int32_t>());
  const std::vector<std::int32_t> bonus =
      configModel->bonusPatternsMultiplier.value_or(std::vector<std::int32_t>());
  // A missing or short multiplier list reads as zeros, so the table below can be built from any
  // configuration.
  const auto entry = [&](std::size_t i) -> std::int64_t { return plain.size() > i ? plain[i] : 0; };
  // A card of more than three patterns is a triple and a mega bingo of the triple's size for each one beyond.
  const Games::Shared::Bingo::PatternPayTable table{{entry(0), entry(1), entry(2)}, entry(2)};
  const std::int64_t b0 = bonus.empty() ? 0 : bonus[0];
  const std::int64_t bet = gameModel->betPerCard();
  // The optional must hold a value here; OnDataReceived fills it just before the call.
  BingoPayouts& payouts = *vo->bingoPayouts;
  // Adds to the row instead of setting it, since several outcomes can be of the same kind.
  const auto add = [&](const char* kind, std::int64_t count, std::int64_t winning) {
    payouts[kind].bingoCount += Core::Saturate<std::int32_t>(count);
    payouts[kind].bingoWinning += winning;
  };
  std::int64_t total = 0;
  for (const BingoOutcome& outcome : outcomes) {
    const std::int64_t multiplier = outcome.multiplier;
    if (outcome.type == "prizeBall") {
      // The count is worked back from the money: a payout of 500 with an award of 250 is 2 prizes.
      // With an award of 0 the count is 0 but the payout is still recorded.
      add("Prize", Divide(outcome.payout, callerModel->PrizeBallAward), outcome.payout);
    } else if (outcome.type != "bingo") {
      continue;
    } else if (outcome.patternType == Pattern::PATTERN_TYPE_BONUS) {
      // A multiplier above the base one stands for several patterns: 30 with a base of 10 counts
      // 3. Otherwise the payout decides: 100 at a bet of 5 and a multiplier of 10 counts 2. A base
      // of 0 with a positive multiplier counts 0.
      const std::int64_t count =
          multiplier > b0 ? Divide(multiplier, b0) : Divide(outcome.payout, bet * multiplier);
      add("Bonus", count, outcome.payout);
      total += count;
    } else if (const std::int32_t size = table.PatternsPaidBy(multiplier);
               size >= 1 && size <= 3 && multiplier == table.byCount[static_cast<std::size_t>(size - 1)]) {
      // The multiplier is exactly a table entry, so the payout tells how many such bingos there
      // were. With a bet of 10 and a double's entry of 20, a payout of 400 gives n = 2, and the
      // total grows by 4.
      const std::int64_t n = Divide(outcome.payout, bet * multiplier);
      add(kPayoutKinds[size - 1], n, outcome.payout);
      total += size * n;
    } else if (size >= 3) {
      // Here the winnings come from the bet and the table, not from the outcome's payout. With a
      // bet of 10, a triple's entry of 50 and a size of 5, Triple gets 1 and 500, Mega gets 2 and
      // 1000, and the total grows by 5.
      const std::int64_t mega = size - 3;
      add("Triple", 1, bet * table.byCount[2]);
      add("Mega", mega, mega * table.megaEach * bet);
      total += size;
    } else {
      // The outcome is logged and left out of the rows and the total, but the round goes on; the
      // payout shown to the player comes from the reply's TotalPayout.
      VBLog::LogHandledException(
          "[GameEndCallCommand] Bingo multipler does not match single/double/triple/mega bingo multipler");
    }
  }
  return Core::Saturate<std::int32_t>(total);
}

// Turns the reply into the round's result. The rows and the total payout must be complete before
// the summary is built, and the session ID must last until then.
void GameEndCallCommand::OnDataReceived(VBSpinResultPtr result) {
  try {
    // Stopped first, so that the timer cannot raise the flag once the reply is being handled.
    CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
    if (verifyCallTimeExceeded) {
      VBLog::LogHandledException(
          "[VerifyBingoBypass] [VerifyBingo]Callback from verifybingo received later than the timeout "
          "duration.");
    }
    // Without a result the round ends before vo is changed.
    if (!result) {
      VBLog::LogHandledException(
          "[GameEndCallCommand]: OnDataReceived: [ThroughProxy] Exception in spin result. Exception object "
          "not available");
      VBLog::LeaveBreadcrumb("[GameEndCallCommand]: OnDataReceived: HasException");
      FinishWithoutRound();
      return;
    }
    VBLog::LeaveBreadcrumb("[GameEndCallCommand]: OnDataReceived: " +
                           Weft::SDK::Utils::Json::JsonHelpers::Serialize(*result));
    vo->bingoPayouts = BingoPayouts();
    // Every kind gets a row even when the reply has no outcomes, because the finished event below
    // looks up four of them with at().
    for (const char* kind : kPayoutKinds) (*vo->bingoPayouts)[kind] = {};
    std::int32_t totalBingos = 0;
    if (!result->Outcomes.empty()) {
      // A bonus pattern counts too, as its type is also "bingo"; prize balls alone do not. With no
      // outcomes at all, hasBingo keeps the value it came with.
      vo->hasBingo = std::ranges::count(result->Outcomes, std::string("bingo"), &BingoOutcome::type) > 0;
      totalBingos = CountOutcomes(result->Outcomes);
    }
    vo->totalPayout = result->TotalPayout;
    // The jackpot comes on top of the reply's payout: 900 and a jackpot of 5000 make 5900 in vo,
    // while the finished event below still reports 900.
    if (resultsModel->jackpotWinnings != 0) {
      vo->totalPayout += resultsModel->jackpotWinnings;
      containerManager->AdjustForWinnings(resultsModel->jackpotWinnings);
    }
    vo->tokenBalance = result->state.TokenBalance;
    // Taken before the dialog is dispatched, so the finished event uses the figures from this
    // moment. SendSummaryAnalyticEvent builds a map of its own.
    const Core::OrderedMap<std::string, Core::Value> summary = GetSummaryAnalyticData();
    SendSummaryAnalyticEvent();
    showGameOverDialog->Dispatch(vo);
    vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::Tokens, {static_cast<std::uint64_t>(vo->totalPayout)}});
    const BingoPayouts& payouts = *vo->bingoPayouts;
    // The keys looked up here must stay spelled as in GetSummaryAnalyticData.
    containerManager->SendFinishedEvent(
        result->TotalPayout, summary.at("coins_used").ToInt64(), gameModel->betPerCard(),
        summary.at("totalAmountEnd").ToFloat(), gameModel->cardsSelected, gameModel->isWildBallSelected,
        gameModel->isBonusPatternSelected, gameModel->isExtraPatternSelected, gameModel->isComboSelected,
        summary.at("SingleDaubs").ToInt32(), payouts.at("Single").bingoCount, payouts.at("Double").bingoCount,
        payouts.at("Triple").bingoCount, payouts.at("Mega").bingoCount, totalBingos,
        summary.at("BonusBalls").ToInt32(), summary.at("ExtraDaubs").ToInt32(), 0, 0,
        static_cast<std::int32_t>(callerModel->speed()));
    containerManager->ToggleActivityIndicator(false, "");
    gameModel->VBSessionID = 0;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[GameEndCallCommand]: OnDataReceived: [ThroughProxy] Error", error));
    FinishWithoutRound();
  }
}

// Reads the models and vo without changing them. A kind without a row, or a round without payouts,
// is reported as zeros.
Core::OrderedMap<std::string, Core::Value> GameEndCallCommand::GetSummaryAnalyticData() const {
  const GameTriggerInfo trigger = containerManager->GetGameTriggerInfo();
  const BingoPayouts payouts = vo->bingoPayouts.value_or(BingoPayouts());
  const auto count = [&](const char* kind) {
    return payouts.contains(kind) ? payouts.at(kind).bingoCount : 0;
  };
  const auto winning = [&](const char* kind) {
    return payouts.contains(kind) ? payouts.at(kind).bingoWinning : std::int64_t{0};
  };
  // Any type other than 1 and 2 is reported as "menu".
  const char* gameEnd = vo->type == 1 ? "timeout" : vo->type == 2 ? "continue" : "menu";
  // The credits adjustment is the purchase total with its sign turned, so 4.5 spent gives -4.5,
  // and 0 when credits are off. Both coins_gained and totalWin carry the same total payout.
  return {{"game_name", "video_bingo"},
          {"from_where", trigger.lastLocation},
          {"trigger", trigger.triggerPoint},
          {"coins_balance", containerManager->GetTokenBalance()},
          {"coins_gained", vo->totalPayout},
          {"coins_used", gameModel->GetCoinsUsed()},
          {"qor_credits_balance", containerManager->GetCreditBalance()},
          {"qor_credits_adjustment",
           containerManager->IsCreditsEnabled() ? -gameModel->purchaseTotalAmount() : 0.0},
          {"TLCname", gameModel->tlcName},
          {"MetagameType", gameModel->metagameType},
          {"session_id", gameModel->VBSessionID},
          {"totalWin", vo->totalPayout},
          {"SingleBingoNumber", count("Single")},
          {"SingleBingoAmount", winning("Single")},
          {"DoubleBingoNumber", count("Double")},
          {"DoubleBingoAmount", winning("Double")},
          {"TripleBingoNumber", count("Triple")},
          {"TripleBingoAmount", winning("Triple")},
          {"MegaBingoNumber", count("Mega")},
          {"MegaBingoAmount", winning("Mega")},
          {"BonusPatternNumber", count("Bonus")},
          {"BonusPatternAmount", winning("Bonus")},
          {"PrizeballNumber", count("Prize")},
          {"PrizeballAmount", winning("Prize")},
          {"JackpotWin", resultsModel->jackpotWinnings},
          {"SingleDaubs", boostsModel->numberOfSingleDaubsPurchased},
          {"amountSingleDaubs", gameModel->singleDaubAmount},
          {"ExtraDaubs", boostsModel->numberOfExtraDaubsPurchased},
          {"amountExtraDaubs", gameModel->extraDaubAmount},
          {"ExtraBalls", boostsModel->numberOfExtraBallsPurchased},
          {"amountExtraBalls", gameModel->extraBallsAmount},
          {"CollectablesDabued", collectionsModel->collectiblesInSession},
          {"totalAmountEnd", gameModel->purchaseEndAmount()},
          {"totalAmount", gameModel->purchaseTotalAmount()},
          {"BonusBalls", callerModel->GetBonusBallCount},
          {"GameEnd", gameEnd}};
}

// Copies the summary into an event and dispatches it, then reports the total payout, to which
// OnDataReceived has by then added any jackpot.
void GameEndCallCommand::SendSummaryAnalyticEvent() {
  const auto data = std::make_shared<VbAnalyticDataVO>("BINGO", "BINGOE", "");
  for (const auto& [key, value] : GetSummaryAnalyticData()) data->AddEventData(key, value);
  vbAnalyticsSignal->Dispatch(data);
  containerManager->SendResultEvent(vo->totalPayout);
}

void LoadGameConfigCommand::Describe(Core::TypeTable<LoadGameConfigCommand>& type) {
  type.Base<VBCommand>().Inject(&LoadGameConfigCommand::Init);
}

void LoadGameConfigCommand::Init(IContainerManager& newContainerManager, ConfigModel& newConfigModel,
                                 PatternsModel& newPatternsModel, PlayerModel& newPlayerModel,
                                 VBJackpotConfigModel& newJackpotModel, CollectionsModel& newCollectionsModel,
                                 ProductPurchaseConfigModel& newProductPurchaseConfig,
                                 LoadScreenSignal& newLoadScreenSignal,
                                 IVBNetworkService& newNetworkService) {
  containerManager = &newContainerManager;
  configModel = &newConfigModel;
  patternsModel = &newPatternsModel;
  playerModel = &newPlayerModel;
  vbJackpotModel = &newJackpotModel;
  collectionsModel = &newCollectionsModel;
  productPurchaseConfig = &newProductPurchaseConfig;
  loadScreenSignal = &newLoadScreenSignal;
  networkService = &newNetworkService;
}

// A failure is logged but does not hold up the game: the main screen is requested on both paths.
// Whatever was loaded before the exception stays in the models.
void LoadGameConfigCommand::Execute() {
  try {
    const VbEngineConfig* config = networkService->GetVBConfig();
    // Thrown so that a missing configuration takes the same logged path as any other failure.
    if (config == nullptr) throw std::runtime_error(ExceptionsForLogs::EXC_CONFIG_ERROR);
    patternsModel->InitWithData(config->GetPatterns());
    configModel->LoadData(*config);
    // Must follow LoadData, since the count is read back from the configuration model.
    vbJackpotModel->bingoCount = configModel->jackpotBingoCount;
    playerModel->IsSessionInited = false;
    playerModel->IsFirstTimeUser = !containerManager->IsOldVBUser();
    VBLog::LeaveBreadcrumb(std::string("[LoadGameConfigCommand]: IsFirstTimeUser: ") +
                           (playerModel->IsFirstTimeUser ? "True" : "False"));
    collectionsModel->UpdateData(config->clientConfig.collectibles);
    productPurchaseConfig->LoadDataFromList(config->clientConfig.purchaseData);
  } catch (const std::exception& error) {
    VBLog::LeaveBreadcrumb(std::string("[LoadGameConfigCommand]: EXCEPTION: ") + error.what());
    Core::LogError(std::string("[LoadGameConfigCommand]: EXCEPTION: ") + error.what());
  }
  OnComplete();
}

void LoadGameConfigCommand::OnComplete() {
  loadScreenSignal->Dispatch(ENUM_SCREEN_TYPE::MAIN_GAME);
}

}  // namespace com::qorgames::videobingo
