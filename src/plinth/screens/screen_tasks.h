// The tasks through which the app's flows drive the screens. A constructor argument that is a pointer may be
// left out.
#pragma once

#include <string>

#include "plinth/assets/asset_loading_service.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/screens/screen_model.h"

namespace Plinth::ScreenManagement {

// Shows a screen and waits until it is ready. Aborted before that, it completes at once and later brings
// back the screen that was there before.
class ScreenLoadTask final : public Orchestration::TimedAbstractTask, public Orchestration::IAbortable {
 public:
  ScreenLoadTask(IScreenManager& manager, IScreenModel& model, std::string screenName)
      : manager(manager), model(model), screenName(std::move(screenName)) {}

  void Execute() override;
  void Abort() override;

 private:
  void OnScreenLoaded();

  IScreenManager& manager;
  IScreenModel& model;
  std::string screenName;
  std::string lastScreenId;
  Core::Handle screenRequested;
  bool aborted = false;
};

// Asks for a popup, without waiting for it.
class ModalScreenLoadTask final : public Orchestration::TimedAbstractTask {
 public:
  ModalScreenLoadTask(IPopupService& popupService, std::string screenName, const bool* enqueue,
                      const Core::Value* screenParams, const bool* showSpinner);

  void Execute() override;

  // For parameters that are no Core::Value, set `paramsObject` here.
  ModalScreenOptions Options;

 private:
  IPopupService& popupService;
  std::string screenName;
};

class ShowLoadingScreenTask final : public Orchestration::TimedAbstractTask,
                                    public Orchestration::IAbortable {
 public:
  ShowLoadingScreenTask(IScreenManager& screenManager, const std::string* screenId)
      : screenManager(screenManager), screenId(screenId != nullptr ? *screenId : "") {}

  void Execute() override;
  void Abort() override;

 private:
  IScreenManager& screenManager;
  std::string screenId;
  Core::Scope waiting{this};
};

class HideLoadingScreenTask final : public Orchestration::TimedAbstractTask,
                                    public Orchestration::IAbortable {
 public:
  explicit HideLoadingScreenTask(IScreenManager& screenManager) : screenManager(screenManager) {}

  void Execute() override;
  void Abort() override { Complete(); }

 private:
  IScreenManager& screenManager;
};

class ShowSpinnerTask final : public Orchestration::TimedAbstractTask {
 public:
  ShowSpinnerTask(IScreenManager& screenManager, const std::string* text)
      : screenManager(screenManager), text(text != nullptr ? std::optional(*text) : std::nullopt) {}

  void Execute() override;

 private:
  IScreenManager& screenManager;
  std::optional<std::string> text;
};

// Makes a stored template under the current screen, gives it the world camera and hands it over. Aborted, it
// completes at once, and an instance that arrives afterwards is neither handed over nor destroyed.
class InstantiateInScreenTask : public Orchestration::TimedAbstractTask, public Orchestration::IAbortable {
 public:
  InstantiateInScreenTask(AssetLoading::IAssetLoadingService& assets, IScreenModel& screenModel,
                          IScreenManager& screenManager)
      : assets(assets), screenModel(screenModel), screenManager(screenManager) {}

  void Execute() override;
  void Abort() override;

 protected:
  virtual std::string TemplateId() const = 0;
  virtual void Register(Engine::Node& instance) = 0;

 private:
  void OnInstantiated(Engine::Node* instance);

  AssetLoading::IAssetLoadingService& assets;
  IScreenModel& screenModel;
  IScreenManager& screenManager;
  std::string templateId;
  // Owns the callback of the present run.
  Core::Scope attempt{this};
};

class HideSpinnerTask final : public Orchestration::TimedAbstractTask, public Orchestration::IAbortable {
 public:
  explicit HideSpinnerTask(IScreenManager& screenManager) : screenManager(screenManager) {}

  void Execute() override;
  void Abort() override { Complete(); }

 private:
  IScreenManager& screenManager;
};

}  // namespace Plinth::ScreenManagement

// These move the first loading bar in the scene, if there is one.
namespace Qor::Modules::LoadingScreen {

class SetLoadingScreenProgressTask : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit SetLoadingScreenProgressTask(float normalizedPercentage) : percentage(normalizedPercentage) {}
  void Execute() override;

 private:
  float percentage;
};

class IncreaseLoadingScreenProgressTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit IncreaseLoadingScreenProgressTask(float normalizedPercentage) : percentage(normalizedPercentage) {}
  void Execute() override;

 private:
  float percentage;
};

class ResetLoadingScreenProgressTask final : public SetLoadingScreenProgressTask {
 public:
  ResetLoadingScreenProgressTask() : SetLoadingScreenProgressTask(0) {}
};

}  // namespace Qor::Modules::LoadingScreen
