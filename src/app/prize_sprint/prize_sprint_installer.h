// What ties the timed tournament to the app: the points of every game's bets and wins, the fetch of the
// results while the lobby loads, the winner celebration when it shows, and the bindings.
#pragma once

#include <string>

#include "app/analytics/location_util.h"
#include "app/prize_sprint/prize_sprint_service.h"
#include "app/sublobby/sublobby_activation.h"
#include "core/type_registry.h"
#include "engine/scene/context.h"
#include "host/game_activation.h"
#include "host/play_signals.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/screen_model.h"
#include "plinth/utils/coroutine_proxy.h"

namespace Qor::Modules::PrizeSprint {

// Turns the games' bets and wins into tournament points while it exists.
class GamePrizeSprintContributor final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GamePrizeSprintContributor>& type);

 private:
  void Init(Core::SignalBus& signalBus, Games::IGameActivationModel& gameModel, IPrizeSprintService& service);
  void OnBetPlaced(const Games::BetPlacedSignal& signal);
  void OnPokerRoundStart(const Games::PokerRoundStartSignal& signal);
  void OnBingoSessionStarted(const Games::BingoSessionStartedSignal& signal);
  void OnPokerRoundOver(const Games::PokerRoundOverSignal& signal);
  void OnSpinSuccess(const Games::SpinSuccessSignal& signal);
  void OnBingoResult(const Games::BingoResultSignal& signal);

  Core::Ref<IPrizeSprintService> prizeSprint;
};

// Offers the winner celebration when the lobby itself shows, and waits for it.
class PrizeSprintCheckWinnerTask final : public Plinth::Orchestration::TimedAbstractTask,
                                         public Plinth::Orchestration::IAbortable {
 public:
  PrizeSprintCheckWinnerTask(IPrizeSprintService& prizeSprintService,
                             Plinth::ScreenManagement::IScreenModel& screenModel,
                             Sublobby::ISublobbyActivationModel& sublobbyActivationModel,
                             Analytics::LocationUtil& location, Plinth::Utils::CoroutineProxy& coroutineProxy,
                             Plinth::Orchestration::IOrchestrator& orchestrator);

  void Execute() override;
  // An aborted run is over too, so that the next entry of the state offers the celebration again.
  void Abort() override { Finish(); }

  Core::Event<Plinth::Orchestration::ITask&> OnTaskFail;

 private:
  Core::Routine Check();
  void Finish();

  IPrizeSprintService& prizeSprint;
  Plinth::ScreenManagement::IScreenModel& screenModel;
  Sublobby::ISublobbyActivationModel& sublobby;
  Analytics::LocationUtil& location;
  Plinth::Utils::CoroutineProxy& coroutineProxy;
  Plinth::Orchestration::IOrchestrator& orchestrator;
  bool inExecution = false;
};

// Fetches the player's results while the lobby loads. Without a connection it reports a failure and waits to
// be run again.
class PrizeSprintGetResultsTask final : public Plinth::Orchestration::TimedAbstractTask,
                                        public Plinth::Orchestration::IAbortable {
 public:
  explicit PrizeSprintGetResultsTask(IPrizeSprintService& prizeSprintService);

  void Execute() override;
  void Abort() override { Complete(); }

  Core::Event<Plinth::Orchestration::ITask&> OnTaskFail;

 private:
  void Fail() { OnTaskFail.Raise(*this); }

  IPrizeSprintService& prizeSprint;
};

class PrizeSprintInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<PrizeSprintInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  std::string _featureConfigKey = "prizeSprint.isEnabled";
  std::string _notificationTitle = "The Prize Sprint ends soon!";
  std::string _notificationMessage = "One hour left to climb the ranks.";
  PrizeSprintInstallerConfig _prizeSprintInstallerConfig;
};

// The tournament's services, views and tasks.
void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::PrizeSprint
