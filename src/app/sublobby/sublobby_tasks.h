/*
 * Declares the tasks from which a sequence for entering or leaving a hall is built, with the scene
 * component that requests a hall and the installer that binds the services. The tasks keep plain
 * references to what their constructors receive, so those objects must outlive them. State changes
 * and disposal finish within Execute, while the wait and the rating prompt may finish later.
 */
#pragma once

#include <string>

#include "app/analytics/location_util.h"
#include "app/rate_us/rate_us_service.h"
#include "app/sublobby/sublobby_activation.h"
#include "app/users/brightwell_user.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/context.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/screens/screen_model.h"
#include "plinth/screens/screen_tasks.h"

// The steps by which the app enters and leaves a hall.
namespace Qor::Modules::Sublobby {

// The service has been given the new state by the time the task completes, so a following step can
// rely on the update having been requested.
class ChangeSublobbyActivationStateTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  ChangeSublobbyActivationStateTask(ISublobbyActivationService& activationService,
                                    SublobbyActivationState newActivationState)
      : activationService(activationService), newActivationState(newActivationState) {}

  void Execute() override;

 private:
  ISublobbyActivationService& activationService;
  SublobbyActivationState newActivationState;
};

// Puts the hall on the current screen.
class InstantiateSublobbyTask final : public Plinth::ScreenManagement::InstantiateInScreenTask {
 public:
  // The hall's id is read from the model when the template is asked for, not here, so the task can
  // be built before the hall is chosen.
  InstantiateSublobbyTask(ISublobbyActivationModel& model, ISublobbyActivationService& service,
                          Plinth::AssetLoading::IAssetLoadingService& assets,
                          Plinth::ScreenManagement::IScreenModel& screenModel,
                          Plinth::ScreenManagement::IScreenManager& screenManager)
      : InstantiateInScreenTask(assets, screenModel, screenManager), model(model), service(service) {}

 private:
  std::string TemplateId() const override;
  // Hands the new room to the service, which needs it because DisposeSublobbyInstance later takes
  // no argument.
  void Register(Engine::Node& room) override;

  ISublobbyActivationModel& model;
  ISublobbyActivationService& service;
};

// The counterpart of InstantiateSublobbyTask: it names no room and leaves it to the service to
// know which one is registered.
class DisposeSublobbyInstanceTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit DisposeSublobbyInstanceTask(ISublobbyActivationService& service) : service(service) {}

  void Execute() override;

 private:
  ISublobbyActivationService& service;
};

// Completes as soon as the model is in the given state, at once if it is there already. An abort
// completes it too, so completion alone does not prove that the state was reached.
class WaitForSublobbyStateTask final : public Plinth::Orchestration::TimedAbstractTask,
                                       public Plinth::Orchestration::IAbortable {
 public:
  WaitForSublobbyStateTask(SublobbyActivationState state, ISublobbyActivationModel& model)
      : state(state), model(model) {}

  void Execute() override;
  void Abort() override;

 private:
  void OnStateChanged(SublobbyActivationState reached);

  SublobbyActivationState state;
  ISublobbyActivationModel& model;
  // The subscription to the model. Both ways of finishing cancel it, so no event reaches a
  // finished task.
  Core::Handle waiting;
};

// Opens the platform's rating prompt for a player who has agreed to rate the app.
class ShowNativeRatePopupTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  // The user is not const because showing the prompt clears the pending rating.
  ShowNativeRatePopupTask(RateUs::IRateUsService& rateUsService, BrightwellUsers::IBrightwellUser& user,
                          ISublobbyActivationModel& model)
      : rateUsService(rateUsService), user(user), model(model) {}

  void Execute() override;

 private:
  void Prompt();

  RateUs::IRateUsService& rateUsService;
  BrightwellUsers::IBrightwellUser& user;
  ISublobbyActivationModel& model;
};

// Opens a hall from an authored event, after a delay for the lobby's animation.
class TriggerSublobbyProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TriggerSublobbyProxy>& type);

  // Returns before the hall opens. With the default delay, a press at 0 s asks for the hall at 1
  // s, and presses in between are ignored.
  void LoadSublobby(const std::string& sublobbyId);

 private:
  void Init(ISublobbyActivationService& activationService, Analytics::LocationUtil& locationUtil);
  Core::Routine LoadAfterDelay(std::string sublobbyId, std::string from);

  // When empty, the place where the player is.
  std::string location;
  float loadDelay = 1;
  // Raised as a hall begins to open, and not when the app cannot go there, such as while the lobby loads.
  Engine::AuthoredEvent<> onLoading;
  // Active while a delayed load is running, which is how a repeated press is recognised.
  Core::Handle loading;
  Core::Ref<ISublobbyActivationService> activationService;
  Core::Ref<Analytics::LocationUtil> locationUtil;
};

class SublobbyModuleMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<SublobbyModuleMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

 private:
  // Both strings go to the activation service by position, this one first. Swapping them would
  // still compile.
  std::string LoadSublobbyTrigger = "LOAD_SUBLOBBY";
  std::string MachinesProgressionMap = "global-bw3";
};

}  // namespace Qor::Modules::Sublobby
