/*
 * Declares the link between the hall's view and the services around it. The presenter keeps no
 * list or state of its own: machines come from the model, and what the player does comes back as
 * events of the view. Its work starts with RegisterView, and the other private steps follow from
 * callbacks.
 */
#pragma once

#include "app/hud/hud_controller.h"
#include "app/messaging/messaging_service.h"
#include "app/sublobby/hall_view.h"
#include "host/game_activation.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Modules::Sublobby {

// Fills the hall with its machines, and opens the one that is tapped.
class SublobbyPresenter final : public UI::Presenter<SublobbyView> {
 public:
  // Only stores references, and touches no service until a view registers. All of them must
  // outlive the presenter.
  SublobbyPresenter(ISublobbyActivationService& activationService, ISublobbyActivationModel& model,
                    Plinth::ScreenManagement::IPopupService& popupService,
                    Plinth::Orchestration::IOrchestrator& orchestrator, Core::SignalBus& signalBus,
                    Games::IGameActivationService& games, BrightwellUsers::IBrightwellUser& user,
                    Hud::IHudController& hud, UI::Iris::IUIIrisService& iris,
                    Messaging::IMessagingService& messaging,
                    AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& tempUnlock,
                    AdsTempUnlockSlotMachine::IAdsTempUnlockAnalyticsService& tempUnlockAnalytics)
      : activationService(activationService),
        model(model),
        popupService(popupService),
        orchestrator(orchestrator),
        signalBus(signalBus),
        games(games),
        user(user),
        hud(hud),
        iris(iris),
        messaging(messaging),
        tempUnlock(tempUnlock),
        tempUnlockAnalytics(tempUnlockAnalytics) {}

  void RegisterView(SublobbyView& registered) override;
  // Called by the view as it is destroyed, before the view lets go of the presenter.
  void Dispose() override;

 private:
  // Expects a view, and a model that the fetch has just filled.
  void OnMachinesFetched();
  void OnFetchFailed();
  void OfferTempUnlocks();
  // The index is the tile's place in the strip, passed on to the game's loading.
  void OnMachineClicked(const std::string& gameId, Engine::Vec2 position, std::int32_t index);

  // Used for the fetch alone; its results are read through the model.
  ISublobbyActivationService& activationService;
  ISublobbyActivationModel& model;
  Plinth::ScreenManagement::IPopupService& popupService;
  Plinth::Orchestration::IOrchestrator& orchestrator;
  Core::SignalBus& signalBus;
  Games::IGameActivationService& games;
  BrightwellUsers::IBrightwellUser& user;
  Hud::IHudController& hud;
  UI::Iris::IUIIrisService& iris;
  Messaging::IMessagingService& messaging;
  AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& tempUnlock;
  AdsTempUnlockSlotMachine::IAdsTempUnlockAnalyticsService& tempUnlockAnalytics;
};

}  // namespace Qor::Modules::Sublobby
