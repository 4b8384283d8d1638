/*
 * Connects engine and app events to small scene reactions. A video's end and its failure both lead
 * to Finish, which raises one authored event. Toggle sets two lists of nodes to opposite states.
 * The exit question alternates between Listen and Ask, so the back key is not listened to while
 * its dialog waits for an answer.
 */
#include "plinth/ui/ui_components.h"

#include "engine/scene/node.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/reported_error.h"

namespace Qor::Modules::UI {
namespace {

struct LogoVideoException : Plinth::Networking::ReportedError<"Logo video failed. Check error - {0}"> {
  using ReportedError::ReportedError;
};

}  // namespace

void VideoPlayerEvents::Describe(Core::TypeTable<VideoPlayerEvents>& type) {
  type.Base<Component>()
      .Field("target", &VideoPlayerEvents::target)
      .Field("OnVideoEnd", &VideoPlayerEvents::OnVideoEnd);
}

// The target must be set, as it is used without a check.
void VideoPlayerEvents::OnStart() {
  target->Ended.Add(&watching, [this] { Finish(); });
  target->Failed.Add(&watching, [this](const std::string& error) {
    // A failure is logged and then treated like a normal end, so whatever waits for the video
    // still goes on.
    Plinth::QorLog::LogHandledException(LogoVideoException(error));
    Finish();
  });
}

void VideoPlayerEvents::Finish() {
  // Drops both subscriptions before raising, so an end and a failure cannot both raise the event.
  watching.Clear();
  OnVideoEnd.Raise();
}

void ToggleObjects::Describe(Core::TypeTable<ToggleObjects>& type) {
  type.Base<Component>()
      .Field("objectsActive", &ToggleObjects::objectsActive)
      .Field("objectsInactive", &ToggleObjects::objectsInactive)
      .Method("Toggle", &ToggleObjects::Toggle);
}

// Each entry in the lists must be set. A node in both lists ends up with the opposite of
// activeValue, because the second loop runs last.
void ToggleObjects::Toggle(bool activeValue) {
  for (const Core::Ref<Engine::Node>& node : objectsActive) node->SetActive(activeValue);
  for (const Core::Ref<Engine::Node>& node : objectsInactive) node->SetActive(!activeValue);
}

namespace Dashboard {

void ExitAppWithBackButton::Describe(Core::TypeTable<ExitAppWithBackButton>& type) {
  type.Base<Component>().Inject(&ExitAppWithBackButton::Init);
}

// Must run before OnStart, which already uses the proxy.
void ExitAppWithBackButton::Init(Plinth::ScreenManagement::IPopupService& popupService,
                                 Plinth::Utils::IBackButtonProxy& proxy) {
  popups = popupService;
  backButtonProxy = proxy;
}

void ExitAppWithBackButton::Listen() {
  listening = backButtonProxy->BackButtonPressedWithoutOpenedPopups.Add(this, &ExitAppWithBackButton::Ask);
}

void ExitAppWithBackButton::Ask() {
  // Further presses must not open a second dialog on top of this one.
  listening.Cancel();
  popups->ShowYesNoDialog("Done Playing?", "Are you sure you want to\nexit Brightwell Hall?", "Play", "Exit",
                          {.yesCallback = {this, &ExitAppWithBackButton::Listen},
                           .noCallback = {&Engine::Device::Current(), &Engine::Device::Quit}});
}

}  // namespace Dashboard
}  // namespace Qor::Modules::UI
