// The tasks through which a flow reports to its host.
#pragma once

#include "host/game_activation.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/bets/bet_model.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GameIntegration {

namespace Dispatcher {

class UpdateGameActivationStatusTask : public Sequences::AbstractTask {
 public:
  UpdateGameActivationStatusTask(Modules::Games::GameActivationState state,
                                 Modules::Games::IGameActivationService& service)
      : state(state), service(service) {}

  void Execute() override {
    service.UpdateGameActivateState(state);
    Complete();
  }

 private:
  Modules::Games::GameActivationState state;
  Modules::Games::IGameActivationService& service;
};

class UpdateGameActivationStatusStartingTask final : public UpdateGameActivationStatusTask {
 public:
  explicit UpdateGameActivationStatusStartingTask(Modules::Games::IGameActivationService& service)
      : UpdateGameActivationStatusTask(Modules::Games::GameActivationState::Instatiated, service) {}
};

// The app's loading screen stays up until this has run.
class UpdateGameActivationStatusStartedTask final : public UpdateGameActivationStatusTask {
 public:
  explicit UpdateGameActivationStatusStartedTask(Modules::Games::IGameActivationService& service)
      : UpdateGameActivationStatusTask(Modules::Games::GameActivationState::Started, service) {}
};

// Marks the place in a flow; the host is told nothing.
class NotifyPlaceWagerAtemptTask final : public Sequences::AbstractTask {
 public:
  void Execute() override { Complete(); }
};

}  // namespace Dispatcher

namespace Tasks {

// Credits the session's win to the local balance, each time it runs.
class DispatchGameSessionCompletedTask final : public Sequences::AbstractTask {
 public:
  DispatchGameSessionCompletedTask(Qor::Services::NetworkServices::IBalanceModel& balanceModel,
                                   ISessionWinDataProvider& sessionWinProvider)
      : balanceModel(balanceModel), sessionWinProvider(sessionWinProvider) {}

  void Execute() override {
    balanceModel.AddToBalance(sessionWinProvider.TotalSessionWin());
    Complete();
  }

 private:
  Qor::Services::NetworkServices::IBalanceModel& balanceModel;
  ISessionWinDataProvider& sessionWinProvider;
};

class NotifyNotEnoughCoinsTask final : public Sequences::AbstractTask {
 public:
  NotifyNotEnoughCoinsTask(Modules::Games::PublishOutOfCoinsEvent outOfCoinsDelegate, IBetModel& betModel,
                           Qor::Services::NetworkServices::IBalanceModel& balanceModel)
      : outOfCoinsDelegate(outOfCoinsDelegate), betModel(betModel), balanceModel(balanceModel) {}

  void Execute() override {
    outOfCoinsDelegate(betModel.CurrentTotalBet(), balanceModel.Balance());
    Complete();
  }

 private:
  Modules::Games::PublishOutOfCoinsEvent outOfCoinsDelegate;
  IBetModel& betModel;
  Qor::Services::NetworkServices::IBalanceModel& balanceModel;
};

}  // namespace Tasks
}  // namespace Qor::Slots::GameIntegration
