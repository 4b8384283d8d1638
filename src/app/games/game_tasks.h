// The steps that bring a game onto the screen and take it down again.
#pragma once

#include <stdexcept>
#include <string>

#include "app/background_download/background_download.h"
#include "app/games/game_bundle.h"
#include "app/games/game_configuration.h"
#include "app/games/service_provider.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/screens/screen_tasks.h"

namespace Qor::Modules::Games {

class LoadGameAssetsTaskException : public std::runtime_error {
 public:
  explicit LoadGameAssetsTaskException(const std::string& error)
      : runtime_error("Load Game Assets failed. Error: " + error) {}
};

class WaitForGameStateTaskException : public std::runtime_error {
 public:
  WaitForGameStateTaskException() : runtime_error("The wait for the game's state was aborted") {}
};

class ChangeGameActivationStateTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  ChangeGameActivationStateTask(IGameActivationService& service, GameActivationState newState)
      : service(service), newState(newState) {}

  void Execute() override;

 private:
  IGameActivationService& service;
  GameActivationState newState;
};

// Loads the bundle of the game that was asked for.
class LoadGameAssetsBaseTask : public Plinth::Orchestration::TimedAbstractTask {
 public:
  LoadGameAssetsBaseTask(IGameActivationModel& model, GameBundleLease& lease) : model(model), lease(lease) {}

  void Execute() override;
  void Complete() override;

 protected:
  virtual std::string GetBundleSuffix() const = 0;
  virtual void OnError(const std::string& error) = 0;

  // Owns the callbacks of the present run.
  Core::Scope attempt{this};

 private:
  IGameActivationModel& model;
  GameBundleLease& lease;
  std::string lastBundleId;
};

// Pauses the background download meanwhile. After an error the player may retry, or abort the sequence.
class LoadGameAssetsTask final : public LoadGameAssetsBaseTask, public Plinth::Orchestration::IAbortable {
 public:
  using IBackgroundDownloadService = Qor::Services::BackgroundDownloadService::IBackgroundDownloadService;

  LoadGameAssetsTask(IGameActivationModel& model, GameBundleLease& lease,
                     Plinth::ScreenManagement::IPopupService& popups, Core::Ref<IAbortable> abortOnCancel,
                     IBackgroundDownloadService& backgroundDownload)
      : LoadGameAssetsBaseTask(model, lease),
        popups(popups),
        abortOnCancel(abortOnCancel),
        backgroundDownload(backgroundDownload) {}

  void Execute() override;
  void Complete() override;
  void Abort() override { Complete(); }

 private:
  std::string GetBundleSuffix() const override { return GameBundleFileSuffix::Game; }
  void OnError(const std::string& error) override;

  Plinth::ScreenManagement::IPopupService& popups;
  Core::Ref<IAbortable> abortOnCancel;
  IBackgroundDownloadService& backgroundDownload;
};

// Makes the game's template inside the current screen, through the app's container.
class InstantiateGameTask final : public Plinth::ScreenManagement::InstantiateInScreenTask {
 public:
  InstantiateGameTask(IGameActivationModel& model, IGameActivationService& service,
                      Plinth::AssetLoading::IAssetLoadingService& assets,
                      Plinth::ScreenManagement::IScreenModel& screenModel,
                      Plinth::ScreenManagement::IScreenManager& screenManager)
      : InstantiateInScreenTask(assets, screenModel, screenManager), model(model), service(service) {}

  void Execute() override;
  void Abort() override;

 private:
  std::string TemplateId() const override;
  void Register(Engine::Node& instance) override;

  IGameActivationModel& model;
  IGameActivationService& service;
  // Whether the game has been left since the task began: a game may report itself started, and be left,
  // before it is handed over.
  bool hasLeft = false;
  Core::Scope run{this};
};

class WaitForGameStateTask final : public Plinth::Orchestration::TimedAbstractTask,
                                   public Plinth::Orchestration::IAbortable {
 public:
  WaitForGameStateTask(GameActivationState targetState, IGameActivationModel& model)
      : targetState(targetState), model(model) {}

  void Execute() override;
  void Complete() override;
  void Abort() override;

 private:
  void OnStateChanged(GameActivationState state);

  GameActivationState targetState;
  IGameActivationModel& model;
};

// Harmless when there is no instance.
class DisposeGameInstanceTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit DisposeGameInstanceTask(IGameActivationService& service) : service(service) {}

  void Execute() override;

 private:
  IGameActivationService& service;
};

// Releases the bundle that was loaded, if there is one.
class UnloadGameAssetsTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit UnloadGameAssetsTask(GameBundleLease& lease) : lease(lease) {}

  void Execute() override;

 private:
  GameBundleLease& lease;
};

// Refreshes the list of machines.
class FetchGameConfigsTask final : public Plinth::Orchestration::TimedAbstractTask,
                                   public Plinth::Orchestration::IAbortable {
 public:
  explicit FetchGameConfigsTask(GameConfigurationHelper& configurations) : configurations(configurations) {}

  void Execute() override;
  void Abort() override;

  Core::Event<Plinth::Orchestration::ITask&> OnTaskFail;

 private:
  void Fail() { OnTaskFail.Raise(*this); }

  GameConfigurationHelper& configurations;
  Core::Scope attempt{this};
};

// Completes only when the backend has listed its games.
class GetSupportedGamesTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit GetSupportedGamesTask(IGameServiceProvider& provider) : provider(provider) {}

  void Execute() override;

 private:
  IGameServiceProvider& provider;
};

}  // namespace Qor::Modules::Games
