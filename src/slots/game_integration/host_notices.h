// The tasks through which a flow reports to its host.
#pragma once

#include "host/game_activation.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/bets/bet_model.h"
#include "slots/game_integration/pause.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"
#include "slots/win_presentation/win_sequence.h"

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

// The credit of the session's win to the local balance. A popup of the host that opens while a paid spin's
// win is presented, before the flow has credited it, credits it then, so that the balance that the popup
// covers holds what was won; the flow's credit of that spin then adds only what the win has grown by since.
// Only a spin that comes back to the base game is credited early, since a feature's own win is still to come.
class SessionWinCredit final : public Core::Object {
 public:
  // What a game lacks, it is not credited early for.
  SessionWinCredit(Qor::Services::NetworkServices::IBalanceModel& balanceModel,
                   ISessionWinDataProvider& sessionWinProvider, ISpinDataProvider* spinData,
                   WinSequence::IWinSequenceModel* winSequence, Model::IGamePauseModel* pause);

  // The flow's credit, each time it runs.
  void Credit();

 private:
  void OnGamePaused();

  Qor::Services::NetworkServices::IBalanceModel& balanceModel;
  ISessionWinDataProvider& sessionWinProvider;
  ISpinDataProvider* spinData;
  WinSequence::IWinSequenceModel* winSequence;
  // A result has come that the flow has not credited yet.
  bool pending = false;
  std::int64_t creditedEarly = 0;
};

// Credits the session's win to the local balance, each time it runs.
class DispatchGameSessionCompletedTask final : public Sequences::AbstractTask {
 public:
  explicit DispatchGameSessionCompletedTask(SessionWinCredit& credit) : credit(credit) {}

  void Execute() override {
    credit.Credit();
    Complete();
  }

 private:
  SessionWinCredit& credit;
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
