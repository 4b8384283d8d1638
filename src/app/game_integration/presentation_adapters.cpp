/*
 * Forwards dialogs, loading progress and app triggers from games to the framework. Modal state
 * travels the other way: the framework's event is raised again as the adapter's own. Progress is
 * held here, and an event goes out when it changes. Triggers are checked with the framework's
 * orchestrator before they are fired.
 */
#include "app/game_integration/presentation_adapters.h"

namespace Qor::Services::ScreenManagerService {

ScreenManagerModel::ScreenManagerModel(Plinth::ScreenManagement::IScreenModel& model,
                                       Plinth::ScreenManagement::IScreenManager& manager,
                                       Plinth::ScreenManagement::IPopupService& popups)
    : model(model), manager(manager), popups(popups) {
  model.ModalStateChanged.Add(this, [this](bool isModal) { ModalStateChanged.Raise(isModal); });
}

void ScreenManagerModel::ShowMessageDialog(const std::string& title, const std::string& message,
                                           const std::string& buttonText, Core::Action<> onClose,
                                           Core::Action<> dialogShownCallback) {
  popups.ShowMessageDialog(
      title, message,
      {.buttonText = buttonText, .onClose = onClose, .dialogShownCallback = dialogShownCallback});
}

void ScreenManagerModel::ShowYesNoDialog(const std::string& title, const std::string& message,
                                         const std::string& yesButtonText, const std::string& noButtonText,
                                         Core::Action<> yesCallback, Core::Action<> noCallback,
                                         Core::Action<> dialogShownCallback) {
  popups.ShowYesNoDialog(title, message, yesButtonText, noButtonText,
                         {yesCallback, noCallback, dialogShownCallback});
}

}  // namespace Qor::Services::ScreenManagerService

namespace Qor::Modules::UI::GenericLoading {

void LoadingProgressPresenter::SetBar(float progress, float nextProgress, float estimatedSeconds) {
  next = nextProgress;
  seconds = estimatedSeconds;
  // The exchange stores the new progress and compares the old one with it, so a second report of
  // 0.25 raises nothing even if the other two values changed. Those are stored first, so a
  // listener that reads them gets the values of the same report.
  if (std::exchange(current, progress) != progress) ProgressChanged.Raise(progress);
}

}  // namespace Qor::Modules::UI::GenericLoading

namespace Qor::Common::Orchestration {

void AppOrchestrator::Fire(AppTrigger trigger, const std::string& location, const std::string& destination,
                           const Core::Value& payload, const std::string& triggerPoint) {
  // Swapped before the check below, so that CanFire is asked about the trigger that will really be
  // fired.
  if (trigger == AppTrigger::LOAD_DASHBOARD) trigger = AppTrigger::LOAD_DASHBOARD_INTERNAL;
  // A game that asks to leave while the app is already leaving it is not told no.
  if (!orchestrator.CanFire(Core::EnumName(trigger))) return;
  orchestrator.Fire(Core::EnumName(trigger), location, destination, payload);
  // Reached only when the trigger was fired; a refused one leaves the earlier trigger point in
  // place.
  lastTriggerPoint = triggerPoint;
}

}  // namespace Qor::Common::Orchestration
