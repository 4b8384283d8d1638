/*
 * Connects the tournament service to play, to the lobby's task flow and to the container. Signals
 * from the games are reduced to two service calls, one for bets and one for winnings. The two
 * tasks check the connection first, then hand the service a callback and stay open until it is
 * called. The installer binds the service with its texts and settings, so these must be filled in
 * before the bindings are made.
 */
#include "app/prize_sprint/prize_sprint_installer.h"

#include "app/prize_sprint/prize_sprint_debug_options.h"
#include "app/prize_sprint/prize_sprint_widget.h"
#include "app/prize_sprint/prize_sprint_winner.h"
#include "core/numbers.h"
#include "engine/net/network.h"

namespace Qor::Modules::PrizeSprint {

void GamePrizeSprintContributor::Describe(Core::TypeTable<GamePrizeSprintContributor>& type) {
  type.Inject(&GamePrizeSprintContributor::Init);
}

// The subscriptions end with the component.
void GamePrizeSprintContributor::Init(Core::SignalBus& signalBus, Games::IGameActivationModel&,
                                      IPrizeSprintService& service) {
  using Self = GamePrizeSprintContributor;
  // Stored before the first subscription, because every handler uses the service without testing
  // it.
  prizeSprint = service;
  signalBus.Subscribe<Games::BetPlacedSignal>(this, &Self::OnBetPlaced);
  signalBus.Subscribe<Games::PokerRoundStartSignal>(this, &Self::OnPokerRoundStart);
  signalBus.Subscribe<Games::BingoSessionStartedSignal>(this, &Self::OnBingoSessionStarted);
  signalBus.Subscribe<Games::PokerRoundOverSignal>(this, &Self::OnPokerRoundOver);
  signalBus.Subscribe<Games::SpinSuccessSignal>(this, &Self::OnSpinSuccess);
  signalBus.Subscribe<Games::BingoResultSignal>(this, &Self::OnBingoResult);
}

void GamePrizeSprintContributor::OnBetPlaced(const Games::BetPlacedSignal& signal) {
  prizeSprint->ContributeGameBet(signal.TotalBet);
}

void GamePrizeSprintContributor::OnPokerRoundStart(const Games::PokerRoundStartSignal& signal) {
  prizeSprint->ContributeGameBet(signal.Bet);
}

void GamePrizeSprintContributor::OnBingoSessionStarted(const Games::BingoSessionStartedSignal& signal) {
  // The stake is the price of one card times the cards in play: 4 cards at 50 count as a bet of
  // 200. The saturating product stops at the limit instead of wrapping round.
  prizeSprint->ContributeGameBet(Core::SaturatingMultiply(signal.CardValue, signal.SelectedCards));
}

void GamePrizeSprintContributor::OnPokerRoundOver(const Games::PokerRoundOverSignal& signal) {
  prizeSprint->ContributeGameWinnings(signal.CoinsRewarded);
}

void GamePrizeSprintContributor::OnSpinSuccess(const Games::SpinSuccessSignal& signal) {
  prizeSprint->ContributeGameWinnings(signal.Winnings);
}

void GamePrizeSprintContributor::OnBingoResult(const Games::BingoResultSignal& signal) {
  prizeSprint->ContributeGameWinnings(signal.CoinsGained);
}

PrizeSprintCheckWinnerTask::PrizeSprintCheckWinnerTask(
    IPrizeSprintService& prizeSprintService, Plinth::ScreenManagement::IScreenModel& screenModel,
    Sublobby::ISublobbyActivationModel& sublobbyActivationModel, Analytics::LocationUtil& location,
    Plinth::Utils::CoroutineProxy& coroutineProxy, Plinth::Orchestration::IOrchestrator& orchestrator)
    : prizeSprint(prizeSprintService),
      screenModel(screenModel),
      sublobby(sublobbyActivationModel),
      location(location),
      coroutineProxy(coroutineProxy),
      orchestrator(orchestrator) {
  Name = "PrizeSprintCheckWinnerTask";
}

// Only starts the coroutine. The base class's Execute is called from inside Check, once the run
// has got past the overlap test.
void PrizeSprintCheckWinnerTask::Execute() {
  coroutineProxy.StartCoroutine(Check());
}

Core::Routine PrizeSprintCheckWinnerTask::Check() {
  // The same task is run again on each entry of its state; a run that overlaps the last one ends at once.
  if (inExecution) {
    // Leaves inExecution set, since it belongs to the earlier run, which is still waiting.
    Complete();
    co_return;
  }
  inExecution = true;
  // Lets the current frame finish, so the connection, screen and location are read after its
  // changes.
  co_await Core::EndOfFrame();
  TimedAbstractTask::Execute();
  if (!Engine::Network::Current().IsReachable()) {
    // Cleared before the event is raised, so a listener that runs the task again is not taken for
    // an overlap. Unlike the results task, this one also completes after a failure, so the flow
    // does not wait on it.
    inExecution = false;
    OnTaskFail.Raise(*this);
    Complete();
    co_return;
  }
  // All four conditions must hold. The last one passes when no sublobby is named, or when one is
  // named but the player is not inside it.
  const bool inLobby = screenModel.CurrentScreenId() == "Dashboard_screen" &&
                       location.CurrentLocation() == Analytics::LocationUtil::DashboardLocationId &&
                       orchestrator.State() != "LOADING_GILDED_ENGINE" &&
                       (sublobby.SublobbyId().empty() || !sublobby.IsInSublobby());
  if (!inLobby) {
    Finish();
    co_return;
  }
  // The run stays open, with inExecution still set, until the service calls Finish or the task is
  // aborted.
  prizeSprint.UpdateWinnersPopupState({this, &PrizeSprintCheckWinnerTask::Finish});
}

void PrizeSprintCheckWinnerTask::Finish() {
  // Reset before Complete, so that whatever reacts to the completion can start the next run.
  inExecution = false;
  Complete();
}

PrizeSprintGetResultsTask::PrizeSprintGetResultsTask(IPrizeSprintService& prizeSprintService)
    : prizeSprint(prizeSprintService) {
  Name = "PrizeSprintGetResultsTask";
}

void PrizeSprintGetResultsTask::Execute() {
  TimedAbstractTask::Execute();
  // A failure raises the event without completing the task, both here and when the service reports
  // one. Only a delivered list completes it, and its contents are not looked at, so an empty list
  // will do.
  if (!Engine::Network::Current().IsReachable()) return Fail();
  prizeSprint.GetResults({this, [this](const ResultList&) { Complete(); }},
                         {this, &PrizeSprintGetResultsTask::Fail});
}

void PrizeSprintInstaller::Describe(Core::TypeTable<PrizeSprintInstaller>& type) {
  using Self = PrizeSprintInstaller;
  type.Base<Engine::InstallerComponent>()
      .Field("featureConfigKey", &Self::_featureConfigKey)
      .Field("notificationTitle", &Self::_notificationTitle)
      .Field("notificationMessage", &Self::_notificationMessage)
      .Field("prizeSprintInstallerConfig", &Self::_prizeSprintInstallerConfig);
}

void PrizeSprintInstaller::InstallBindings(Core::Container& container) {
  UI::BindViewToPresenter<WidgetView, WidgetPresenter>(container);
  UI::BindViewToPresenter<NotificationView, NotificationPresenter>(container);
  UI::BindViewToPresenter<IPrizeSprintView, PrizeSprintPresenter>(container);
  UI::BindViewToPresenter<PrizeSprintWinnerPopupView, PrizeSprintWinnerPopupPresenter>(container);
  // The three texts travel together as one PrizeSprintTexts; the service receives them and the
  // settings as arguments beside what the container supplies.
  container.Bind<PrizeSprintService>().As<IPrizeSprintService>().With(
      PrizeSprintTexts{_featureConfigKey, _notificationTitle, _notificationMessage},
      _prizeSprintInstallerConfig);
  // Created without waiting for a request, since none of the other bindings here asks for the
  // debug page.
  container.Bind<DebugPanel::PrizeSprintSROptions>().Eager();
  container
      .DeclareSignal<PrizeSprintDisplayedSignal, PrizeSprintScreenChangedSignal, PrizeSprintScreenShownSignal,
                     PrizeSprintClosedSignal, PrizeSprintCelebrationShowSignal>();
  container.DeclareSignal<PrizeSprintCelebrationCollectSignal, PrizeSprintCelebrationCloseSignal,
                          PrizeSprintFinishedSignal, PrizeSprintRewardedSignal,
                          SprintPrizeExpiredClickedSignal, PrizeSprintTriggeredSignal>();
}

void Register(Core::TypeRegistry& registry) {
  // Covers the installer, the contributor, the scroll and list parts and the views. The service
  // and the presenters are not listed, as they come from the bindings above.
  registry.Add<PrizeSprintInstaller, GamePrizeSprintContributor, InfiniteScroll, InfiniteListView,
               RankItemView, RewardItemView, ResultItemView>();
  registry
      .Add<PrizeSprintPopupView, WidgetView, WidgetItemView, NotificationView, PrizeSprintWinnerPopupView>();
}

}  // namespace Qor::Modules::PrizeSprint
