/*
 * Declares the settings popup, whose state is almost entirely borrowed: one group of fields points
 * at parts of the template, the other at services. The public handlers are bound by name in
 * Describe and act through those services, while the private methods set visibility, finish
 * confirmed dialogs and report to analytics. The view caches no account, privacy or sound setting
 * of its own, but reads these from the services when it opens.
 */
#pragma once

#include <any>
#include <string>

#include "app/legal/legal_links.h"
#include "app/legal/tracking.h"
#include "app/rate_us/rate_us_service.h"
#include "app/support/player_support.h"
#include "app/users/brightwell_user.h"
#include "core/signal_bus.h"
#include "plinth/audio/audio_manager_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/device/device_info.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/legal/legal_service.h"
#include "plinth/logs/logs_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/popup_view.h"

namespace Qor::Modules::Settings {

// The settings popup: sound, the account, help, legal links and privacy. Its template calls the handlers.
class SettingsPanelView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<SettingsPanelView>& type);

  // Takes a text that tells analytics where the panel was opened from.
  void SetParams(const std::any& paramsObject) override;

  // The help and legal handlers only report the click; no page is opened from here.
  void HelpPageClicked() { ReportClick("help_button"); }
  void LegalPageClicked() { ReportClick("legal_button"); }
  void OnFeedBackClicked();
  void OpenQORPrivacyPolicyLink();
  void OpenQORTermsAndServicesLink();
  void OpenQORPlayerNewsLink();
  // on is the toggle's new state, true for audible. The handler inverts it for the audio service,
  // which expects a mute flag.
  void OnSFXToggled(bool on);
  void OnMusicToggled(bool on);
  void OpenPrivacyControls();
  void DataTrackingControlsButtonPressed();
  void OnRateUs();
  void ConnectWithFacebook();
  void ConnectWithApple();
  void Logout();
  void DeleteAccountButtonPressed();

 private:
  // Called through injection, as registered in Describe, and not by hand. A service added here
  // also needs a field below and an assignment in the definition.
  void Init(Legal::ILegalLinksModel& legalLinksModel,
            Plinth::FeatureConfig::IFeatureConfigModel& featureConfigModel,
            Plinth::Device::IDeviceInfoService& deviceInfo,
            PlayerSupport::IPlayerSupportService& playerSupport,
            Plinth::AudioManager::IAudioManagerService& audioManager,
            Plinth::ScreenManagement::IPopupService& popupService,
            Plinth::Authentication::IUserService& userService, BrightwellUsers::IBrightwellUser& player,
            Core::SignalBus& signalBus, Plinth::ScreenManagement::IScreenManager& screenManager,
            Plinth::Legal::ILegalService& legalService,
            Legal::IAppTrackingTransparencyService& trackingService, RateUs::IRateUsService& rateUsService,
            Logs::ILogsCloudWatchService& logsService);
  void OnStart() override;
  void OnDestroy() override;

  // ShowAccount and ShowPrivacy run once, from OnStart. A link or a setting that changes while the
  // panel is open does not show until one of them is called again.
  void ShowAccount();
  void ShowPrivacy();
  bool UsesHelpShift() const;
  void RateApp();
  void ConfirmLogout();
  // Undoes the disabling done by DeleteAccountButtonPressed; without it the player could not ask
  // again after "Not Now".
  void CancelAccountDeletion() { deleteAccountButton->SetInteractable(true); }
  void ConfirmAccountDeletion();
  void ReportClick(const std::string& buttonId);
  void ReportScreen(const std::string& screenId);

  // From here to androidRateLink the members are bound in Describe under these same names. The
  // code uses the nodes without null checks, so the template must supply them.
  Core::Ref<Engine::Node> privacySettingsBtnGO;
  Core::Ref<Engine::Node> dataTrackingControlsBtnGO;
  Core::Ref<Engine::Button> deleteAccountButton;
  Core::Ref<Engine::Label> versionText;
  Core::Ref<Engine::Toggle> musicToggle;
  Core::Ref<Engine::Toggle> sfxToggle;
  Core::Ref<Engine::Node> connectWithApplebutton;
  Core::Ref<Engine::Node> loginPage;
  Core::Ref<Engine::Node> logoutPage;
  // Each of these two texts means "linked with this account alone", so both are hidden when both
  // accounts are linked.
  Core::Ref<Engine::Node> connectedWithFacebookText;
  Core::Ref<Engine::Node> connectedWithAppleText;
  Core::Ref<Engine::Node> privacyPage;
  Core::Ref<Engine::Node> notificationDots;
  // The name of the configuration switch for account deletion, not the switch itself. ShowPrivacy
  // looks it up.
  std::string accountDeletionKey;
  // The address opened by RateApp. It comes from the template, unlike the other links, which come
  // from the legal links model or the support service.
  std::string androidRateLink;

  // Filled by Init and unset before it. The view does not own these services.
  Core::Ref<Legal::ILegalLinksModel> links;
  Core::Ref<Plinth::FeatureConfig::IFeatureConfigModel> featureConfig;
  Core::Ref<PlayerSupport::IPlayerSupportService> support;
  Core::Ref<Plinth::AudioManager::IAudioManagerService> audio;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  Core::Ref<Plinth::Authentication::IUserService> users;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<Core::SignalBus> bus;
  Core::Ref<Plinth::ScreenManagement::IScreenManager> screens;
  Core::Ref<Plinth::Legal::ILegalService> legal;
  Core::Ref<Legal::IAppTrackingTransparencyService> tracking;
  Core::Ref<RateUs::IRateUsService> rateUs;
  Core::Ref<Logs::ILogsCloudWatchService> logs;
};

}  // namespace Qor::Modules::Settings
