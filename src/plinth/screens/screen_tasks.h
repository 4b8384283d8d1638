// The tasks through which the app's flows drive the screens. A constructor argument that is a pointer may be
// left out.
#pragma once

#include <string>

#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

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
