/*
 * Declares the popup that pages through one message, and a small component that plays its sounds.
 * The view's progress runs one way: the page number only rises and the flags, once true, stay
 * true, so a view serves for a single message. StartClosePopup lets the outros play, while
 * ClosePopup ends the message at once.
 */
#pragma once

#include <any>
#include <string>

#include "app/host_notifications/notifications.h"
#include "core/signal_bus.h"
#include "engine/render/label.h"
#include "plinth/screens/popup_view.h"

namespace Qor::Modules::HostNotifications {

// The host and her speech bubble, which shows a HostNotification a page at a time. The popup's close button
// is the skip button.
class HostNotificationView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<HostNotificationView>& type);

  void SetParams(const std::any& paramsObject) override;
  void CleanButtons() override;
  void ClosePopup() override;
  // Closes once both the panel and the character have left.
  void StartClosePopup();

  void NextPageClicked();
  void SkipClicked();
  // Stops the countdown without closing anything; ShowPage starts it when the last page comes up.
  void StopPopupCloseTimer() { popupCloseTimer.Cancel(); }
  void SetHostNameText(const std::string& text);

 private:
  void Init(Core::SignalBus& signalBus);
  void OnDestroy() override;

  void ShowPage();
  // Pages count from 0: of three, page 2 is the last, as 2 + 1 >= 3. With no paragraphs it is true
  // from the start.
  bool IsLastPage() const { return currentPage + 1 >= std::ssize(currentOption.Paragraphs); }
  Core::Routine TurnPageOnAnyAction();
  void OnPanelOutroCompleted();
  void OnHostOutroCompleted();
  void AttemptClosePopup();

  // The popup must supply the labels, the next button, the arrow, the blocker and the overlay,
  // which are used unchecked. The animators and the slot machine panel may be absent.
  Core::Ref<Engine::Label> notificationTextArea;
  Core::Ref<Engine::Label> hostNameTextArea;
  Core::Ref<Engine::Button> nextPage;
  Core::Ref<Engine::Node> arrowImage;
  Core::Ref<Engine::Animator> hostPanelAnimator;
  Core::Ref<Engine::Animator> hostAnimator;
  Core::Ref<Engine::Node> touchBlocker;
  Core::Ref<Engine::Node> dynamicOverlay;
  Core::Ref<Engine::Node> tempUnlockSlotMachinePanel;
  // Counted from the moment the last page appears, and used only with AutoClose.
  float closeTimer = 4;

  Core::Ref<Core::SignalBus> bus;
  HostNotification popupParams;
  HostNotificationOption currentOption;
  std::int32_t currentPage = 0;
  Core::Handle popupCloseTimer;
  bool closing = false;
  bool hostPanelAnimationComplete = false;
  bool hostAnimationComplete = false;
  bool skip = false;
  bool closedByUserAction = false;
};

// Called by the popup's animations.
class HostNotificationSounds final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HostNotificationSounds>& type);

  void PlayShowSound();
  void PlayHideSound();

 private:
  Core::Ref<Engine::SoundSource> showAudioSource;
  Core::Ref<Engine::SoundSource> hideAudioSource;
};

}  // namespace Qor::Modules::HostNotifications
