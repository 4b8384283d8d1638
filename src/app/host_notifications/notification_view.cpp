/*
 * Runs one message from opening to close. SetParams copies the message, draws one wording, reports
 * it and shows the first page; clicks, presses or the timer then carry it on. The next button, a
 * skip and the timer all end in StartClosePopup, which drops the click listeners and plays the
 * outros before ClosePopup runs the skip or the close callback. Init has to come before SetParams,
 * which fires a signal on the bus stored there.
 */
#include "app/host_notifications/notification_view.h"

#include "app/analytics/lobby_signals.h"
#include "core/format.h"
#include "core/timer.h"
#include "engine/input/input.h"
#include "plinth/logger/qor_log.h"
#include "plinth/scene_helpers/state_notifiers.h"

namespace Qor::Modules::HostNotifications {
namespace {

constexpr Plinth::QorLog::Flow kHostNotificationsFlow{"HOST_NOTIFICATIONS"};
// For this long after opening, a press turns no page in the any-action mode, so a tap made as the
// popup appears does not skip unread text.
constexpr float kAnyActionDelaySeconds = 0.6f;

Plinth::Animation::NotifyOnEnterState* OutroNotifierOf(const Core::Ref<Engine::Animator>& animator) {
  // Null stands both for no animator and for one without the notifier; StartClosePopup treats the
  // two alike.
  return animator ? animator->Behaviour<Plinth::Animation::NotifyOnEnterState>() : nullptr;
}

}  // namespace

void HostNotificationView::Describe(Core::TypeTable<HostNotificationView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&HostNotificationView::Init)
      .Field("notificationTextArea", &HostNotificationView::notificationTextArea)
      .Field("hostNameTextArea", &HostNotificationView::hostNameTextArea)
      .Field("nextPage", &HostNotificationView::nextPage)
      .Field("arrowImage", &HostNotificationView::arrowImage)
      .Field("hostPanelAnimator", &HostNotificationView::hostPanelAnimator)
      .Field("hostAnimator", &HostNotificationView::hostAnimator)
      .Field("touchBlocker", &HostNotificationView::touchBlocker)
      .Field("dynamicOverlay", &HostNotificationView::dynamicOverlay)
      .Field("closeTimer", &HostNotificationView::closeTimer)
      .Field("tempUnlockSlotMachinePanel", &HostNotificationView::tempUnlockSlotMachinePanel)
      .Method("NextPageClicked", &HostNotificationView::NextPageClicked)
      .Method("SetHostNameText", &HostNotificationView::SetHostNameText);
}

void HostNotificationView::Init(Core::SignalBus& signalBus) {
  bus = signalBus;
  nextPage->onClick.Add(this, &HostNotificationView::NextPageClicked);
  Plinth::QorLog::BeginUserFlow(kHostNotificationsFlow);
}

void HostNotificationView::SetParams(const std::any& paramsObject) {
  // Throws std::bad_any_cast when given anything but a HostNotification. The view keeps its own
  // copy, callbacks included.
  popupParams = std::any_cast<HostNotification>(paramsObject);
  // Drawn once and copied, because GetOption is random and another call could give a different
  // wording from the one reported. With no option, `currentOption` stays without paragraphs.
  if (const HostNotificationOption* option = popupParams.GetOption()) currentOption = *option;
  bus->Fire(Analytics::HostShownSignal{popupParams.NotificationType,
                                       Core::FormatValues(currentOption.FullText(), popupParams.Args),
                                       popupParams.FTUEId});
  touchBlocker->SetActive(popupParams.BlockTouches);
  dynamicOverlay->SetActive(popupParams.ShowDynamicOverlay);
  if (popupParams.CloseOnAnyAction) StartRoutine(TurnPageOnAnyAction());
  ShowPage();

  if (hostPanelAnimator) {
    // The size, 1 or 2, goes in before the trigger, so that it is already set when the opening
    // starts.
    hostPanelAnimator->SetInt("Size", static_cast<int>(popupParams.Size));
    hostPanelAnimator->SetTrigger(OpenTriggerName);
  }
  if (hostAnimator) hostAnimator->SetTrigger(OpenTriggerName);
  if (CloseButton) {
    CloseButton->onClick.Add(this, &HostNotificationView::SkipClicked);
    CloseButton->GetNode().SetActive(static_cast<bool>(popupParams.OnSkipCallback));
  }
  if (tempUnlockSlotMachinePanel) {
    tempUnlockSlotMachinePanel->SetActive(popupParams.NotificationType ==
                                          HostNotificationType::AdsTempUnlockSlotMachine);
  }
  Plinth::QorLog::LeaveBreadcrumbTrail();
}

void HostNotificationView::ShowPage() {
  arrowImage->SetActive(!IsLastPage());
  // The timer starts with the last page only: of three pages, the first two wait for the player
  // however long it takes.
  if (IsLastPage() && popupParams.AutoClose) {
    popupCloseTimer = Core::After(closeTimer, {this, &HostNotificationView::StartClosePopup});
  }
  // Comes after the timer, so a message without pages can still close by itself. It has no page to
  // report or to index.
  if (currentOption.Paragraphs.empty()) return;
  popupParams.PageShownCallback(currentPage);
  notificationTextArea->text = Core::FormatValues(currentOption.Paragraphs[currentPage], popupParams.Args);
}

void HostNotificationView::NextPageClicked() {
  // Must return before the timer is stopped: otherwise a tap on the last page would cancel the
  // automatic close and leave the popup open.
  if (IsLastPage() && popupParams.AutoClose && popupParams.AutoCloseBlockTouches) return;
  StopPopupCloseTimer();
  if (IsLastPage()) return StartClosePopup();
  ++currentPage;
  ShowPage();
}

// Takes the button's listener away first, since a press on the button would otherwise be able to
// turn two pages, once by the click and once by this loop. The loop looks for a press each frame
// until `closing` is set, and NextPageClicked still applies its own rules.
Core::Routine HostNotificationView::TurnPageOnAnyAction() {
  nextPage->onClick.Remove(this, &HostNotificationView::NextPageClicked);
  co_await Core::Seconds(kAnyActionDelaySeconds);
  while (!closing) {
    if (Engine::Input::Current().PointerPressed()) NextPageClicked();
    co_await Core::NextFrame();
  }
}

void HostNotificationView::SkipClicked() {
  // Set first, because StartClosePopup may reach ClosePopup before it returns, and the choice of
  // callback is made there.
  skip = true;
  StartClosePopup();
}

void HostNotificationView::StartClosePopup() {
  // The timer and a click can both ask for the close; only the first request goes on.
  if (std::exchange(closing, true)) return;
  if (playHideSound && hidePopupSound) hidePopupSound->Play();
  CleanButtons();
  auto* panelOutro = OutroNotifierOf(hostPanelAnimator);
  auto* hostOutro = OutroNotifierOf(hostAnimator);
  // AttemptClosePopup waits for both outros, so if either cannot report its end, the popup closes
  // at once instead of waiting forever.
  if (panelOutro == nullptr || hostOutro == nullptr) return ClosePopup();

  // Each listener is added before its trigger, so that the end of the outro cannot be missed.
  panelOutro->StateEntered.Add(this, &HostNotificationView::OnPanelOutroCompleted);
  hostPanelAnimator->SetInt("Size", static_cast<int>(popupParams.Size));
  hostPanelAnimator->SetTrigger(CloseTriggerName);
  hostOutro->StateEntered.Add(this, &HostNotificationView::OnHostOutroCompleted);
  hostAnimator->SetTrigger(CloseTriggerName);
}

void HostNotificationView::CleanButtons() {
  PopupScreenView::CleanButtons();
  RemoveClickListeners(nextPage);
}

void HostNotificationView::OnPanelOutroCompleted() {
  hostPanelAnimationComplete = true;
  AttemptClosePopup();
}

void HostNotificationView::OnHostOutroCompleted() {
  hostAnimationComplete = true;
  AttemptClosePopup();
}

void HostNotificationView::AttemptClosePopup() {
  // The outro that ends second closes the popup: if the panel is first, the flags are true and
  // false and nothing happens until the character's turn true as well.
  if (hostPanelAnimationComplete && hostAnimationComplete) ClosePopup();
}

void HostNotificationView::ClosePopup() {
  // Set before the callback runs, so a callback that closes the popup again cannot run one twice.
  // A timed close sets it too, despite the name.
  if (std::exchange(closedByUserAction, true)) return;
  (skip ? popupParams.OnSkipCallback : popupParams.OnCloseCallback)();
  PopupScreenView::ClosePopup();
}

void HostNotificationView::OnDestroy() {
  // A popup destroyed before ClosePopup ran still reports its end, so that whoever waits for the
  // close callback hears of it.
  if (!closedByUserAction) popupParams.OnCloseCallback();
  PopupScreenView::OnDestroy();
}

void HostNotificationView::SetHostNameText(const std::string& text) {
  hostNameTextArea->text = text;
}

void HostNotificationSounds::Describe(Core::TypeTable<HostNotificationSounds>& type) {
  type.Base<Component>()
      .Field("showAudioSource", &HostNotificationSounds::showAudioSource)
      .Field("hideAudioSource", &HostNotificationSounds::hideAudioSource)
      .Method("PlayShowSound", &HostNotificationSounds::PlayShowSound)
      .Method("PlayHideSound", &HostNotificationSounds::PlayHideSound);
}

// Either source may be absent, and then its call is silent.
void HostNotificationSounds::PlayShowSound() {
  if (showAudioSource) showAudioSource->Play();
}

void HostNotificationSounds::PlayHideSound() {
  if (hideAudioSource) hideAudioSource->Play();
}

}  // namespace Qor::Modules::HostNotifications
