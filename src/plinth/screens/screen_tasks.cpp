/*
 * Runs single screen operations as tasks of a flow: loading a screen, asking for a popup, showing
 * and hiding the loading screen or spinner, instantiating a template, moving the loading bar.
 * Execute first runs the timed base, then hands the work to a service. Tasks that only issue a
 * request complete within the same call, while those that wait complete from a callback or,
 * earlier, from Abort.
 */
#include "plinth/screens/screen_tasks.h"

#include "engine/scene/scene.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/loading_status.h"

namespace Plinth::ScreenManagement {

void ScreenLoadTask::Execute() {
  TimedAbstractTask::Execute();
  aborted = false;
  // Read before ShowScreen changes it, since this is the screen that an aborted load goes back to.
  lastScreenId = model.CurrentScreenId();
  QorLog::LeaveBreadcrumbTrail(screenName);
  // Drops the subscription of an earlier run. The new one is made before ShowScreen, so a load
  // reported during that call is not missed.
  screenRequested.Cancel();
  screenRequested = manager.ScreenLoaded.Add(this, &ScreenLoadTask::OnScreenLoaded);
  manager.ShowScreen(screenName);
}

void ScreenLoadTask::OnScreenLoaded() {
  screenRequested.Cancel();
  if (!aborted) {
    QorLog::LogDebug("SCREEN Loaded: " + screenName);
    Complete();
  } else if (!lastScreenId.empty() && model.CurrentScreenId() == screenName) {
    // Only the screen asked for is taken back: one that the app has asked for since stays.
    manager.ShowScreen(lastScreenId);
  }
}

void ScreenLoadTask::Abort() {
  // The subscription is kept on purpose: OnScreenLoaded still has to run to go back. Abort "Shop"
  // coming from "Home", and "Home" is shown once "Shop" has loaded. After a finished load the
  // handle is inactive, so the flag stays false.
  aborted = screenRequested.IsActive();
  Complete();
}

ModalScreenLoadTask::ModalScreenLoadTask(IPopupService& popupService, std::string screenName,
                                         const bool* enqueue, const Core::Value* screenParams,
                                         const bool* showSpinner)
    : Options{.enqueue = enqueue == nullptr || *enqueue,
              .showSpinner = showSpinner != nullptr && *showSpinner},
      popupService(popupService),
      screenName(std::move(screenName)) {
  if (screenParams != nullptr && screenParams->HasValue()) Options.paramsObject = *screenParams;
}

void ModalScreenLoadTask::Execute() {
  TimedAbstractTask::Execute();
  popupService.ShowModalScreen(screenName, Options);
  Complete();
}

void ShowLoadingScreenTask::Execute() {
  TimedAbstractTask::Execute();
  const Core::Action<> shown(&waiting, [this] { Complete(); });
  // An empty id, which is also what a null constructor argument becomes, selects the overload
  // without an id.
  if (screenId.empty()) {
    screenManager.ShowLoadingScreen(shown);
  } else {
    screenManager.ShowLoadingScreen(screenId, shown);
  }
}

void ShowLoadingScreenTask::Abort() {
  // Drops the callback first, so that a loading screen shown later does not complete the task
  // again.
  waiting.Clear();
  Complete();
}

void HideLoadingScreenTask::Execute() {
  TimedAbstractTask::Execute();
  screenManager.HideLoadingScreen();
  Complete();
}

void ShowSpinnerTask::Execute() {
  TimedAbstractTask::Execute();
  screenManager.ShowSpinner(text);
  Complete();
}

void HideSpinnerTask::Execute() {
  TimedAbstractTask::Execute();
  screenManager.HideSpinner();
  Complete();
}

void InstantiateInScreenTask::Execute() {
  TimedAbstractTask::Execute();
  attempt.Clear();
  templateId = TemplateId();
  QorLog::LeaveBreadcrumbTrail(templateId);
  assets.InstantiatePrefab(templateId, screenModel.CurrentScreenTransform(),
                           {&attempt, [this](Engine::Node* instance) { OnInstantiated(instance); }});
}

void InstantiateInScreenTask::Abort() {
  attempt.Clear();
  Complete();
}

void InstantiateInScreenTask::OnInstantiated(Engine::Node* instance) {
  if (instance == nullptr) {
    QorLog::LogError("{0} could not be instantiated", templateId);
    return;
  }
  // The camera comes before Register, so a subclass receives an instance that already has it.
  screenManager.AssignWorldCamera(*instance);
  Register(*instance);
  Complete();
}

}  // namespace Plinth::ScreenManagement

namespace Qor::Modules::LoadingScreen {

void SetLoadingScreenProgressTask::Execute() {
  TimedAbstractTask::Execute();
  if (auto* bar = Engine::Scene::Current().Find<ILoadingScreen>()) bar->SetProgress(percentage);
  Complete();
}

void IncreaseLoadingScreenProgressTask::Execute() {
  TimedAbstractTask::Execute();
  if (auto* bar = Engine::Scene::Current().Find<ILoadingScreen>()) bar->IncreaseProgress(percentage);
  Complete();
}

}  // namespace Qor::Modules::LoadingScreen
