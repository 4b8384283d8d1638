/*
 * Keeps the current loading message and status, tells listeners when either changes, and shows the
 * message in a label. A separate view holds a progress value and mirrors it in a bar.
 */
#include "plinth/screens/loading_status.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace Plinth::ScreenManagement {

void InfoLoadingService::SetLoadingStatus(const std::string& message, LoadingStatus status) {
  if (message == currentMessage && status == currentStatus) return;
  // Stored before the event is raised, because ShowMessage takes no arguments from it and reads
  // Message() again.
  currentMessage = message;
  currentStatus = status;
  LoadingStatusChanged.Raise(message, status);
}

void InfoLoadingMessageView::Describe(Core::TypeTable<InfoLoadingMessageView>& type) {
  type.Base<Component>().Inject(&InfoLoadingMessageView::Init);
}

void InfoLoadingMessageView::OnEnable() {
  subscription = info->LoadingStatusChanged.Add(this, &InfoLoadingMessageView::ShowMessage);
  // Catches up with changes made while the view was disabled.
  ShowMessage();
}

void InfoLoadingMessageView::ShowMessage() {
  GetNode().Require<Engine::Label>().text = info->Message();
}

}  // namespace Plinth::ScreenManagement

namespace Qor::Modules::LoadingScreen {

void LoadingScreenView::Describe(Core::TypeTable<LoadingScreenView>& type) {
  type.Base<Component>().Field("progressBar", &LoadingScreenView::progressBar);
}

void LoadingScreenView::SetProgress(float normalizedProgress) {
  // At 0.9, an increase of 0.3 asks for 1.2 and is held at 1.
  percentage = std::clamp(normalizedProgress, 0.0f, 1.0f);
  if (progressBar) progressBar->fillAmount = percentage;
}

}  // namespace Qor::Modules::LoadingScreen
