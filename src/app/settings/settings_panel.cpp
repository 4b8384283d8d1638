/*
 * Runs the settings popup from injection to destruction. Init stores the services and fills in the
 * version and the sound toggles, SetParams reports the opening, and OnStart decides which account
 * and privacy controls are visible. After that the popup only reacts: a handler typically reports
 * its click on the signal bus and then passes the work to a service, a web link or a confirmation
 * dialog. Init has to come first, because the later steps use the references it stores. The
 * crash-analytics flow begun there is ended in OnDestroy.
 */
#include "app/settings/settings_panel.h"

#include "app/analytics/lobby_signals.h"
#include "app/login/account_linking.h"
#include "core/runtime.h"
#include "engine/device/device.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Settings {
namespace {

using Plinth::QorLog;

constexpr char kVersionPrefix[] = "VERSION ";
// Sent as the trigger by ReportClick, ReportScreen and the closing signal. The sign-in signals
// carry the different text below, so the two are not interchangeable in reports.
constexpr char kSettingsPanelTrigger[] = "settings_panel";
constexpr char kSignInTrigger[] = "settings";
// These group names are used both to read the mute state in Init and to change it in the toggle
// handlers. Both uses must name the same group, or a toggle would show one group and switch
// another.
constexpr char kMusicGroup[] = "Music";
constexpr char kEffectsGroup[] = "FX";
// One constant for begin and end, so that OnDestroy ends the same flow that Init began.
constexpr QorLog::Flow kSettingsCrashAnalyticsFlow{"SETTINGS"};
constexpr char kDeletionWarning[] =
    "Are you sure you want to delete your account?\nIf you submit an account deletion request, you will lose "
    "your "
    "in-game progress, all items and virtual currency that you earned or purchased in-game, and related "
    "account "
    "data. You will NOT be refunded for unused items you may have purchased. This action is PERMANENT and "
    "your "
    "account CANNOT be recovered once deleted. To proceed with account deletion, click “Continue” below.";

void OpenSettingsLink(const std::string& url) {
  Engine::Device::Current().OpenUrl(url);
}

}  // namespace

// Ties the names used by the template to members of this class. The strings are looked up as text,
// so renaming a C++ member is harmless while its string stays, but a changed string no longer
// matches the template.
void SettingsPanelView::Describe(Core::TypeTable<SettingsPanelView>& type) {
  using Self = SettingsPanelView;
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("privacySettingsBtnGO", &Self::privacySettingsBtnGO)
      .Field("dataTrackingControlsBtnGO", &Self::dataTrackingControlsBtnGO)
      .Field("deleteAccountButton", &Self::deleteAccountButton)
      .Field("versionText", &Self::versionText)
      .Field("musicToggle", &Self::musicToggle)
      .Field("sfxToggle", &Self::sfxToggle)
      .Field("connectWithApplebutton", &Self::connectWithApplebutton)
      .Field("loginPage", &Self::loginPage)
      .Field("logoutPage", &Self::logoutPage)
      .Field("connectedWithFacebookText", &Self::connectedWithFacebookText)
      .Field("connectedWithAppleText", &Self::connectedWithAppleText)
      .Field("privacyPage", &Self::privacyPage)
      .Field("notificationDots", &Self::notificationDots)
      .Field("accountDeletionKey", &Self::accountDeletionKey)
      .Field("androidRateLink", &Self::androidRateLink)
      .Method("HelpPageClicked", &Self::HelpPageClicked)
      .Method("LegalPageClicked", &Self::LegalPageClicked)
      .Method("OnFeedBackClicked", &Self::OnFeedBackClicked)
      .Method("OpenQORPrivacyPolicyLink", &Self::OpenQORPrivacyPolicyLink)
      .Method("OpenQORTermsAndServicesLink", &Self::OpenQORTermsAndServicesLink)
      .Method("OpenQORPlayerNewsLink", &Self::OpenQORPlayerNewsLink)
      .Method("OnSFXToggled", &Self::OnSFXToggled)
      .Method("OnMusicToggled", &Self::OnMusicToggled)
      .Method("OpenPrivacyControls", &Self::OpenPrivacyControls)
      .Method("DataTrackingControlsButtonPressed", &Self::DataTrackingControlsButtonPressed)
      .Method("OnRateUs", &Self::OnRateUs)
      .Method("ConnectWithFacebook", &Self::ConnectWithFacebook)
      .Method("ConnectWithApple", &Self::ConnectWithApple)
      .Method("Logout", &Self::Logout)
      .Method("DeleteAccountButtonPressed", &Self::DeleteAccountButtonPressed);
}

// Needs the template's fields to be in place already, since it writes to versionText and both
// toggles. The services are kept as references for the handlers; deviceInfo is the exception, read
// once for the version and not stored.
void SettingsPanelView::Init(
    Legal::ILegalLinksModel& legalLinksModel, Plinth::FeatureConfig::IFeatureConfigModel& featureConfigModel,
    Plinth::Device::IDeviceInfoService& deviceInfo, PlayerSupport::IPlayerSupportService& playerSupport,
    Plinth::AudioManager::IAudioManagerService& audioManager,
    Plinth::ScreenManagement::IPopupService& popupService, Plinth::Authentication::IUserService& userService,
    BrightwellUsers::IBrightwellUser& player, Core::SignalBus& signalBus,
    Plinth::ScreenManagement::IScreenManager& screenManager, Plinth::Legal::ILegalService& legalService,
    Legal::IAppTrackingTransparencyService& trackingService, RateUs::IRateUsService& rateUsService,
    Logs::ILogsCloudWatchService& logsService) {
  links = legalLinksModel;
  featureConfig = featureConfigModel;
  support = playerSupport;
  audio = audioManager;
  popups = popupService;
  users = userService;
  user = player;
  bus = signalBus;
  screens = screenManager;
  legal = legalService;
  tracking = trackingService;
  rateUs = rateUsService;
  logs = logsService;

  versionText->text = kVersionPrefix + deviceInfo.GetDeviceInfo().AppVersion;
  // The audio service stores "muted" while the toggle shows "on", hence the negation: a muted
  // group gives an off toggle. The silent setter is used because the toggle handlers would report
  // a click and write the mute state back.
  musicToggle->SetOnSilently(!audio->IsGroupMuted(kMusicGroup));
  sfxToggle->SetOnSilently(!audio->IsGroupMuted(kEffectsGroup));
  QorLog::BeginUserFlow(kSettingsCrashAnalyticsFlow);
}

void SettingsPanelView::SetParams(const std::any& paramsObject) {
  PopupScreenView::SetParams(paramsObject);
  // The pointer form of any_cast gives null instead of throwing when the value is empty or of
  // another type. Only an exact std::string counts: a std::any made from a plain string literal
  // holds a const char* and is reported with an empty trigger.
  const auto* openPopupTrigger = std::any_cast<std::string>(&paramsObject);
  bus->Fire(
      Analytics::SettingsScreenOpenSignal{"settings", openPopupTrigger != nullptr ? *openPopupTrigger : ""});
}

void SettingsPanelView::OnStart() {
  PopupScreenView::OnStart();
  ShowAccount();
  ShowPrivacy();
  // Subscribed before the check below is started, so that an answer arriving at once is not
  // missed. A count of 0 hides the dots, and 1 or more shows them.
  support->OnPendingNotificationsReceived.Add(
      this, [this](std::int32_t count) { notificationDots->SetActive(count > 0); });
  support->CheckForPendingNotifications();
}

void SettingsPanelView::OnDestroy() {
  // A view destroyed before Init has no bus yet, hence the test.
  if (bus) bus->Fire(Analytics::SettingsScreenClosed{kSettingsPanelTrigger});
  PopupScreenView::OnDestroy();
  QorLog::EndUserFlow(kSettingsCrashAnalyticsFlow);
}

// Shows the login page to a guest and the logout page to anyone linked. A player with only
// Facebook or only Apple sees the matching text; one with both sees the logout page with neither
// text.
void SettingsPanelView::ShowAccount() {
  const bool hasFacebook = user->HasFacebook();
  const bool hasApple = user->HasApple();
  const bool isGuest = !hasFacebook && !hasApple;
  loginPage->SetActive(isGuest);
  logoutPage->SetActive(!isGuest);
  if (isGuest) connectWithApplebutton->SetActive(false);
  connectedWithFacebookText->SetActive(hasFacebook && !hasApple);
  connectedWithAppleText->SetActive(hasApple && !hasFacebook);
}

// Each control has its own condition, and the page that holds them shows if at least one does. A
// player outside the USA and the EU, with no tracking flow but with deletion switched on, gets the
// page with just the delete button.
void SettingsPanelView::ShowPrivacy() {
  // An absent attribute defaults to false, and one that cannot be read as a bool also counts as
  // false. The EU check can still show the controls in both cases.
  const bool hasControls = user->GetAttribute("isFromUSA", false).TryBool().value_or(false) || legal->IsEU();
  const bool hasTracking = tracking->CPRAAdsFlowRequired();
  // Starts as false so that deletion stays hidden unless the configuration turns it on.
  bool canDelete = false;
  featureConfig->TryGetConfigValueAsBool(accountDeletionKey, canDelete);

  privacySettingsBtnGO->SetActive(hasControls);
  dataTrackingControlsBtnGO->SetActive(hasTracking);
  deleteAccountButton->GetNode().SetActive(canDelete);
  privacyPage->SetActive(hasControls || hasTracking || canDelete);
}

// Decides two things: which button name a feedback click is reported under, and whether account
// deletion needs a dialog of our own.
bool SettingsPanelView::UsesHelpShift() const {
  return support->PlayerSupportType() == PlayerSupport::PlayerSupportServiceType::HelpShift;
}

void SettingsPanelView::OnFeedBackClicked() {
  QorLog::LeaveBreadcrumbTrail();
  ReportClick(UsesHelpShift() ? "helpshift_support_button" : "wufoo_support_button");
  ReportScreen("Support");
  support->OpenSupportPage();
  // Every visit to the support page also sends the logs of the running session.
  logs->SendCurrentSessionLogsToServer();
}

void SettingsPanelView::OpenQORPrivacyPolicyLink() {
  ReportClick("privacy_button");
  QorLog::LeaveBreadcrumbTrail();
  OpenSettingsLink(links->TermsOfServiceLinks.PrivacyPolicyUrl);
}

void SettingsPanelView::OpenQORTermsAndServicesLink() {
  ReportClick("terms_and_conditions_button");
  QorLog::LeaveBreadcrumbTrail();
  OpenSettingsLink(links->TermsOfServiceLinks.TermsOfServiceUrl);
}

// When no other app has taken over for a while, the community's web page stands in for its app.
void SettingsPanelView::OpenQORPlayerNewsLink() {
  constexpr double kHandoverSeconds = 1;
  QorLog::LeaveBreadcrumbTrail();
  ReportScreen("Community");
  const Legal::LegalLinksData& addresses = links->LegalLinks;
  // The clock is read before the link is opened, so the difference is the time spent in that call.
  // If it returns after 0.2 seconds, the web page is opened too; after 3 seconds it is not. When
  // both addresses are equal, the second opening is skipped, as it would only repeat the first.
  const double openedAt = Core::RealTime();
  OpenSettingsLink(addresses.CommunityAppLink);
  if (Core::RealTime() - openedAt <= kHandoverSeconds &&
      addresses.CommunityUrl != addresses.CommunityAppLink) {
    OpenSettingsLink(addresses.CommunityUrl);
  }
}

void SettingsPanelView::OnSFXToggled(bool on) {
  ReportClick(on ? "sound_fx_on" : "sound_fx_off");
  // The service takes "mute", so the toggle's value is inverted: on = true calls MuteGroup with
  // false.
  audio->MuteGroup(!on, kEffectsGroup);
}

void SettingsPanelView::OnMusicToggled(bool on) {
  ReportClick(on ? "music_on" : "music_off");
  audio->MuteGroup(!on, kMusicGroup);
}

void SettingsPanelView::OpenPrivacyControls() {
  ReportClick("privacy_controls_button");
  QorLog::LeaveBreadcrumbTrail();
  ReportScreen("Privacy_controls");
  support->OpenPrivacyControlsUrl();
}

void SettingsPanelView::DataTrackingControlsButtonPressed() {
  ReportClick("dnsp_view");
  QorLog::LeaveBreadcrumbTrail();
  tracking->ProcessCPRATrackingRequest();
}

// Only asks. "Rate" continues in RateApp, while "Later" is reported and records no answer with the
// rating service.
void SettingsPanelView::OnRateUs() {
  bus->Fire(Analytics::SettingsButtonClickedSignal{.ButtonID = "rate_app_button"});
  QorLog::LeaveBreadcrumbTrail();
  popups->ShowYesNoDialog("Love QOR Brightwell Hall?", "Show your support by rating us on the store!", "Rate",
                          "Later",
                          {.yesCallback = {this, &SettingsPanelView::RateApp},
                           .noCallback = {this, [this] { ReportClick("rate_app_later_button"); }}});
}

void SettingsPanelView::RateApp() {
  ReportClick("rate_app_rate_button");
  ReportScreen("rate_app");
  OpenSettingsLink(androidRateLink);
  // Recorded once the link has been opened, without waiting to learn whether the player left a
  // rating.
  rateUs->RegisterRateAppResponse(true);
}

// Fires a signal and does nothing else: the sign-in itself belongs to whoever listens, and this
// view does not refresh its account pages afterwards.
void SettingsPanelView::ConnectWithFacebook() {
  QorLog::LeaveBreadcrumbTrail();
  bus->Fire(Brightwell::Login::FacebookConnectSignal{{.Trigger = kSignInTrigger}});
}

void SettingsPanelView::ConnectWithApple() {
  bus->Fire(Brightwell::Login::AppleSignInSignal{{.Trigger = kSignInTrigger}});
}

// Nothing is logged out until the player confirms. Cancel has no callback, so it leaves everything
// as it was.
void SettingsPanelView::Logout() {
  QorLog::LeaveBreadcrumbTrail();
  popups->ShowYesNoDialog("ARE YOU SURE?", "This will restart the game. Are you sure?", "OK", "Cancel",
                          {.yesCallback = {this, &SettingsPanelView::ConfirmLogout}});
}

void SettingsPanelView::ConfirmLogout() {
  // Shown before the logout starts and not hidden here, as the dialog has announced that the game
  // restarts.
  screens->ShowSpinner();
  users->Logout();
}

void SettingsPanelView::DeleteAccountButtonPressed() {
  // The support desk asks for confirmation itself.
  if (UsesHelpShift()) return support->OpenAccountDeletionUrl();
  // Keeps a second tap from opening a second dialog. Only the two callbacks below enable the
  // button again, so any new way to leave the dialog must do it too. That is also why the dialog
  // has no separate close button.
  deleteAccountButton->SetInteractable(false);
  const Plinth::ScreenManagement::MultiusePopUpParams question{
      .Type = Plinth::ScreenManagement::PopUpType::TwoButtons,
      .Title = "Confirm Deletion",
      .Text = kDeletionWarning,
      .NegativeButtonText = "Not Now",
      .PositiveButtonText = "Continue",
      .NegativeButtonClicked = {this, &SettingsPanelView::CancelAccountDeletion},
      .PositiveButtonClicked = {this, &SettingsPanelView::ConfirmAccountDeletion},
      .HasSeparatedCloseButton = false};
  popups->ShowModalScreen("Canvas_UI_LargeMultiusePopup", {.enqueue = false, .paramsObject = question});
}

// Enables the button first, because the player may come back from the support page to a panel that
// is still open. The deletion request itself is made on that page, not here.
void SettingsPanelView::ConfirmAccountDeletion() {
  deleteAccountButton->SetInteractable(true);
  support->OpenAccountDeletionUrl();
}

void SettingsPanelView::ReportClick(const std::string& buttonId) {
  bus->Fire(Analytics::SettingsButtonClickedSignal{buttonId, kSettingsPanelTrigger});
}

void SettingsPanelView::ReportScreen(const std::string& screenId) {
  bus->Fire(Analytics::SettingsScreenOpenSignal{screenId, kSettingsPanelTrigger});
}

}  // namespace Qor::Modules::Settings
