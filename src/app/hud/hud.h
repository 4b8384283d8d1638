/*
 * Declares the HUD's controller, the tasks that build, show and hide the HUD, and the components
 * through which scenes reach it. The controller stands behind three interfaces: one for commands,
 * one for reading state and one for lifting a balance panel. Commands reach the views as events,
 * so nothing here holds a view. Tasks and components depend on the command interface, and the
 * installer binds the class to all three.
 */
#pragma once

#include <string>

#include "app/hud/hud_controller.h"
#include "app/prize_sprint/prize_sprint_service.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/context.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/screen_manager.h"

// The layer that stays above the lobby, the halls and the games. Its views know only the controller.
namespace Qor::Modules::Hud {

// Read access to the HUD's state, for code that needs no commands.
class IHudModel {
 public:
  virtual ~IHudModel() = default;

  virtual bool IsVisible() const = 0;
  virtual std::string CurrentScreenId() const = 0;
};

// Lifts a balance panel above everything for the length of an effect. Without a panel of that balance, the
// callback is never called.
class IHudBalancePanelController {
 public:
  virtual ~IHudBalancePanelController() = default;

  virtual void ShowBalancePanelOnTop(const std::string& balanceTypeId, bool needAnimate,
                                     Core::Action<> panelShown) = 0;
  virtual void HideBalancePanelFromTop(const std::string& balanceTypeId, bool needAnimate,
                                       Core::Action<> panelHidden) = 0;

  // The callback travels with the event, and the subscriber that moves the panel has to call it.
  Core::Event<std::string, bool, Core::Action<>> ShowBalancePanelOnTopRequested;
  Core::Event<std::string, bool, Core::Action<>> HideBalancePanelFromTopRequested;
};

// One class implements the commands and the model, so a change made through Show, Hide or
// SetScreen can be read back at once.
class HudController final : public Core::Object,
                            public IHudController,
                            public IHudModel,
                            public IHudBalancePanelController {
 public:
  static void Describe(Core::TypeTable<HudController>& type) { type.Inject(&HudController::Init); }

  void Show() override;
  void Hide(Core::Action<> onComplete = {}) override;
  // Leaves visible alone, so IsVisible still reports what Show or Hide last set.
  void Minimize() override { MinimizeRequested.Raise(); }
  bool IsVisible() const override { return visible; }
  std::string CurrentScreenId() const override { return current.id; }
  void SetScreen(const std::string& screenID, const std::string& lobbyButtonText = {}) override;
  void SetPreviousScreen() override;
  void GoBackToLobby() override;
  void GoBackToDashboard() override;
  void ShowBalancePanelOnTop(const std::string& balanceTypeId, bool needAnimate,
                             Core::Action<> panelShown) override {
    // The controller neither checks the balance id nor calls panelShown; both are left to the
    // listeners.
    ShowBalancePanelOnTopRequested.Raise(balanceTypeId, needAnimate, panelShown);
  }
  void HideBalancePanelFromTop(const std::string& balanceTypeId, bool needAnimate,
                               Core::Action<> panelHidden) override {
    HideBalancePanelFromTopRequested.Raise(balanceTypeId, needAnimate, panelHidden);
  }

 private:
  // Id and text are kept together, so that going back to a screen also restores its button text.
  struct Screen {
    std::string id;
    std::string lobbyButtonText;
  };

  void Init(Plinth::Authentication::IUserService& userService, Core::SignalBus& signalBus);
  void ChangeTo(Screen screen);

  // Set by Init. GoBackToLobby and GoBackToDashboard use it without a check.
  Core::Ref<Core::SignalBus> bus;
  Screen current;
  // One step of history, with a blank id until a second screen has been set.
  Screen previous;
  bool visible = false;
};

// Makes the top bar and the tournament's widget, the first time it runs.
class InstantiateHudTask final : public Plinth::Orchestration::TimedAbstractTask,
                                 public Plinth::Orchestration::IAbortable {
 public:
  InstantiateHudTask(Plinth::AssetLoading::IAssetLoadingService& assetsService,
                     Plinth::ScreenManagement::IScreenManager& screenManager,
                     PrizeSprint::IPrizeSprintService& prizeSprintService)
      : assetsService(assetsService), screenManager(screenManager), prizeSprintService(prizeSprintService) {}

  void Execute() override;
  // Ends the task without waiting for the count to reach NumElements.
  void Abort() override { Complete(); }

 private:
  // Must equal the number of callbacks that Execute asks for. With 3 here and two requests, the
  // count would stop at 2 and the task would wait until it is aborted.
  static constexpr int NumElements = 2;

  void OnTopBarInstantiated(Engine::Node* topBar);
  void CountElement();

  // Held by reference, so the three services must outlive the task.
  Plinth::AssetLoading::IAssetLoadingService& assetsService;
  Plinth::ScreenManagement::IScreenManager& screenManager;
  PrizeSprint::IPrizeSprintService& prizeSprintService;
  // Keeps its value after completion, which is how a later Execute knows that the elements were
  // already made.
  int elementsInstantiated = 0;
};

// Shows the HUD, or hides it and waits until it has gone.
class HandleHudTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  HandleHudTask(bool show, IHudController& hud) : show(show), hud(hud) {}

  void Execute() override;

 private:
  bool show;
  IHudController& hud;
};

// Connects authored events with the controller, in both directions.
class HudProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HudProxy>& type);

  void Show();
  void Hide();
  void Minimize();
  void SetScreen(const std::string& screenID);

  // These three are raised by handlers that OnStart adds, so a request made before the component
  // starts doesn't reach them.
  Engine::AuthoredEvent<> OnBackToDashboard;
  Engine::AuthoredEvent<> OnBackToLobby;
  Engine::AuthoredEvent<> OnLoginCanceled;

 private:
  void Init(IHudController& hud) { hudController = hud; }
  void OnStart() override;

  Core::Ref<IHudController> hudController;
};

// Sets a screen as soon as the component starts, with the id and button text taken from its
// described fields, so a scene can choose its HUD screen without code of its own.
class SetHudScreenOnStart final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SetHudScreenOnStart>& type);

 private:
  void Init(IHudController& hud) { hudController = hud; }
  void OnStart() override;

  std::string screen;
  std::string lobbyButtonText;
  Core::Ref<IHudController> hudController;
};

class HudInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Hud
