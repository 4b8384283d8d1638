/*
 * Moves tokens for each bingo round and reports the round's events to the app. The game start
 * event reaches two independent listeners: the wallet, which opens a round and takes the wager,
 * and the event reporter, which publishes signals and sends metrics. Wins come back through
 * CreditRound, guarded by a single open-round flag, so a round is paid at most once. Both
 * listeners read totals from the score calculator, looked up anew for each event because it may be
 * absent. The older bonus service at the end only maps ids to results and makes random draws.
 */
#include "games/juniper_bingo/wallet.h"

#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/score.h"

namespace Games::JuniperBingo {

void BingoWallet::Describe(Core::TypeTable<BingoWallet>& type) {
  using Self = BingoWallet;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("currentWager", &Self::currentWager)
      .Field("winningsTime", &Self::winningsTime)
      .Field("winningsDelay", &Self::winningsDelay);
}

BingoWallet* BingoWallet::Instance() {
  return SceneInstance<BingoWallet>::Get();
}

// Keeps references to the model and the service. Until this has run, the balance reads as 0 and
// adjustments do nothing.
void BingoWallet::Init(IBalanceModel& model, IBalanceService& service) {
  balanceModel = &model;
  balanceService = &service;
}

void BingoWallet::OnCreate() {
  SceneInstance<BingoWallet>::Register(*this);
  ListenFor(*this, {BingoGameStartEvent::Name()});
}

void BingoWallet::OnEnable() {
  // Subscribes only if Init has already supplied the model; OnDisable drops the subscription, so
  // balance changes made while disabled raise no event here.
  if (balanceModel) balanceModel->BalanceUpdated.Add(this, &BingoWallet::TokenBalanceChanged);
}

void BingoWallet::OnDisable() {
  if (balanceModel) balanceModel->BalanceUpdated.RemoveAll(this);
}

void BingoWallet::OnDestroy() {
  SceneInstance<BingoWallet>::Clear(*this);
}

std::int64_t BingoWallet::GetTokenBalance() const {
  return balanceModel ? balanceModel->Balance() : 0;
}

// Takes a signed change, not a new balance: a wager of 100 arrives as -100. The model and the
// service get the same amount and must stay in step, so nothing happens unless both are present.
void BingoWallet::AdjustTokenBalance(std::int64_t tokenAmount) {
  if (!balanceModel || !balanceService) return;
  balanceModel->AddToBalance(tokenAmount, BalanceType::token);
  balanceService->UpdateBalanceAsync(tokenAmount, _source, {}, BalanceType::token);
}

void BingoWallet::CreditRound(std::int64_t total) {
  if (!roundOpen) return;
  // Closed before the payment, so a second call for the same round returns early and pays nothing.
  roundOpen = false;
  AdjustTokenBalance(total);
}

void BingoWallet::TokenBalanceChanged(std::int64_t, std::int64_t newBalance, BalanceType balanceType) {
  // Another balance changing leaves the tokens as they are: the wallet keeps showing them.
  const std::int64_t tokens = balanceType == BalanceType::token ? newBalance : GetTokenBalance();
  Trigger(BingoUpdateBalanceEvent(tokens));
}

bool BingoWallet::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameStartEvent*>(&evt) == nullptr) return false;
  // A rebet starts the next round at once: the one before is paid first if its results never showed.
  if (roundOpen) {
    // For example, with an open round worth 500 and a wager of 100, the balance first gains 500
    // and then loses 100. The credit must come before the flag is set again, since CreditRound
    // clears it.
    if (BingoScoreCalculator* scores = BingoScoreCalculator::Instance())
      CreditRound(scores->GetResultsTotal());
  }
  roundOpen = true;
  // A wager of 0 still opens the round, so its win can be credited, but sends no balance change.
  if (currentWager != 0) AdjustTokenBalance(-currentWager);
  return false;
}

bool BingoWallet::CleanupListeners() {
  StopListeningFor(*this, {BingoGameStartEvent::Name()});
  return true;
}

void OldScriptedBonusService::Describe(Core::TypeTable<OldScriptedBonusService>& type) {
  using Self = OldScriptedBonusService;
  type.Base<Engine::Component>()
      .Field("BonusServiceConfig", &Self::BonusServiceConfig)
      .Field("BonusServiceSave", &Self::BonusServiceSave)
      .Field("BonusServiceReport", &Self::BonusServiceReport)
      .Field("debugMode", &Self::debugMode);
}

std::vector<std::string> OldScriptedBonusService::GetActiveBonuses() {
  std::vector<std::string> results;
  for (const std::string& id : activeBonusIds) {
    // Looks up without inserting: an id that has no result is skipped, and the results keep the
    // order of the active ids.
    const auto found = idToResult.find(id);
    if (found != idToResult.end()) results.push_back(found->second);
  }
  return results;
}

bool OldScriptedBonusService::CalculateProbability(float probability) {
  // A draw of exactly 0 would pass the comparison below, so a zero chance is refused first.
  if (probability == 0) return false;
  return probability >= Core::SharedRandom().NextFloat();
}

BingoGameEvents::BingoGameEvents(
    Qor::Modules::Games::PublishBonusBallSignal publishBonusBallSignal,
    Qor::Modules::Games::PublishBingoSignal publishBingoSignal,
    Qor::Modules::Games::PublishNumberDaubedSignal publishNumberDaubedSignal,
    Qor::Modules::Games::PublishBingoGameStartedSignal publishBingoGameStartedSignal,
    Qor::Modules::Games::PublishBingoGamePlayedSignal publishBingoGamePlayedSignal)
    : _publishBonusBallSignal(std::move(publishBonusBallSignal)),
      _publishBingoSignal(std::move(publishBingoSignal)),
      _publishNumberDaubedSignal(std::move(publishNumberDaubedSignal)),
      _publishBingoGameStartedSignal(std::move(publishBingoGameStartedSignal)),
      _publishBingoGamePlayedSignal(std::move(publishBingoGamePlayedSignal)) {
  // Listening begins at construction. CleanupListeners must name the same five events, so change
  // both lists together.
  ListenFor(*this, {BingoGameStartEvent::Name(), BingoGameResultsEvent::Name(),
                    BingoCallBonusBallEvent::Name(), BingoGotBingoEvent::Name(), BingoDaubEvent::Name()});
}

bool BingoGameEvents::HandleEvent(const IBingoEvent& evt) {
  BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
  if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr) {
    const BingoWallet* wallet = BingoWallet::Instance();
    // The wallet's debit leaves currentWager as it is, so this figure does not depend on which
    // listener hears the start first.
    const std::int64_t wager = wallet == nullptr ? 0 : wallet->GetCurrentWager();
    _publishBingoGameStartedSignal(static_cast<std::uint64_t>(wager),
                                   scores == nullptr ? 0 : scores->SelectedCards);
  } else if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr) {
    const std::int64_t total = scores == nullptr ? 0 : scores->GetResultsTotal();
    const bool hadBingo = scores != nullptr && scores->GetTotalBingos() > 0;
    _publishBingoGamePlayedSignal(static_cast<std::uint64_t>(total), hadBingo ? 1 : 0);
  } else if (dynamic_cast<const BingoCallBonusBallEvent*>(&evt) != nullptr) {
    _publishBonusBallSignal(1);
  } else if (const auto* bingo = dynamic_cast<const BingoGotBingoEvent*>(&evt)) {
    // An event without a count is published as 0 bingos.
    const auto bingos = static_cast<std::int32_t>(bingo->BingosWonThisDaub.value_or(0));
    const bool mega = scores != nullptr && bingo->Card && scores->HasMegaBingo(bingo->Card->cardNumber);
    _publishBingoSignal(bingos, mega ? 1 : 0);
    // Filled before the send, which takes only the event name; the counts are those of this daub,
    // not running totals.
    metrics.Bingos = static_cast<std::uint64_t>(bingos);
    metrics.MegaBingos = mega ? 1U : 0U;
    metrics.SendBingoEvent(Shared::Metrics::GameEventNames::GameAction);
  } else if (dynamic_cast<const BingoDaubEvent*>(&evt) != nullptr) {
    _publishNumberDaubedSignal(1);
  }
  return false;
}

bool BingoGameEvents::CleanupListeners() {
  StopListeningFor(
      *this, {BingoGameStartEvent::Name(), BingoGameResultsEvent::Name(), BingoCallBonusBallEvent::Name(),
              BingoGotBingoEvent::Name(), BingoDaubEvent::Name()});
  return true;
}

}  // namespace Games::JuniperBingo
