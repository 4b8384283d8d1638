// The profile button of the top bar, and the banners that invite a guest to sign in.
#pragma once

#include <string>

#include "app/host_notifications/notifications.h"
#include "app/host_notifications/tutorial_arrow.h"
#include "app/hud/hud_controller.h"
#include "app/users/brightwell_user.h"
#include "core/routine.h"
#include "plinth/authentication/user_service.h"
#include "plinth/views/view.h"

namespace Qor::Brightwell::Profile {

// The banners take turns while the HUD shows and its screen allows them.
class ProfilePanelView final : public Views::BaseView {
 public:
  static void Describe(Core::TypeTable<ProfilePanelView>& type);

  void SetUser(const Modules::BrightwellUsers::IBrightwellUser& user, bool isAppleLoginAvailable);
  void ShowBanner();
  void HideBanner();
  void UpdateButtonInteractable(bool interactable) { buttonProfile->SetInteractable(interactable); }
  void PlayBanner(bool shouldPlay);
  void StartPlayBanner();
  void StopPlayBanner();

  void OnFacebookButtonClick() { OnFacebookConnect.Raise(); }
  void OnAppleButtonClick() { OnAppleSignIn.Raise(); }

  Core::Ref<Engine::Node> ArrowTarget;
  Core::Event<> OnFacebookConnect;
  Core::Event<> OnAppleSignIn;

 private:
  Core::Routine BannerLoop();
  Core::Routine BannerSequence(Core::Ref<Engine::Animator> banner);

  Core::Ref<Engine::Button> buttonProfile;
  // Each has the states Show, Idle, Hide and Hidden.
  Core::Ref<Engine::Animator> animatorFb;
  Core::Ref<Engine::Animator> animatorApple;
  float bannerDelay = 180;
  float bannerTime = 30;

  bool bannersActive = false;
  bool play = true;
  bool appleLoginAvailable = false;
  Core::Handle bannerLoop;
  Core::Ref<Engine::Animator> currentAnimator;
};

// Keeps the panel in step with the HUD, and has the host point it out to a player who has not found it.
class ProfilePanelPresenter final : public Views::BasePresenter<ProfilePanelView> {
 public:
  ProfilePanelPresenter(Plinth::AssetLoading::IAssetLoadingService& assets,
                        Modules::BrightwellUsers::IBrightwellUser& user,
                        Modules::HostNotifications::IHostNotificationsService& notifications,
                        Modules::Hud::IHudController& hud, Plinth::Authentication::IUserService& users);

  void Start() override;
  // Counts this start of the panel; true from the player's third on.
  bool CheckSessionNumber();

 private:
  void OnScreenChanged(const std::string& screenId, const std::string& lobbyButtonText);
  void CheckFTUE();
  void ShowFTUE();
  void CloseFTUE() { arrowFTUE->Remove(); }

  Modules::BrightwellUsers::IBrightwellUser& user;
  Modules::HostNotifications::IHostNotificationsService& notifications;
  Modules::Hud::IHudController& hud;
  Plinth::Authentication::IUserService& users;
  Core::Own<Modules::HostNotifications::TutorialArrow> arrowFTUE;
};

// Lets the profile button report its click to analytics.
class ProfileTriggerSignalProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ProfileTriggerSignalProxy>& type);

  void OnProfileTriggerClick();

 private:
  void Init(Core::SignalBus& signalBus) { bus = signalBus; }

  Core::Ref<Core::SignalBus> bus;
};

}  // namespace Qor::Brightwell::Profile
