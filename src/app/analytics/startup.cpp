/*
 * Reports the path from app start through consent, login and legal checks to the lobby as events
 * of one group, StartupEventGroup. The handlers combine general data with their own fields and
 * call Send, and the preboot steps share PrebootStrap for this. LoginBegins stores the autologin
 * and upgrade flags, which GetStartupLoginDatapoints adds to the later login, lobby and completion
 * events, so it has to come first for those events to describe the current login. It also sets the
 * login type on the general aggregator, which other aggregators use too.
 */
#include "app/analytics/startup.h"

#include "app/analytics/lobby_signals.h"
#include "plinth/device/native_interface.h"

namespace Qor::Modules::Analytics {
namespace {

namespace Framework = Plinth::Analytics;
using AnalyticDataUtils::ConcatData;

}  // namespace

StartupAnalyticsAggregator::StartupAnalyticsAggregator(Core::SignalBus& signalBus,
                                                       GeneralDataAnalyticsAggregator& general,
                                                       Plinth::Analytics::IAnalyticsService& analyticsService,
                                                       Plinth::Device::INativeInterface& nativeInterface)
    : Aggregator(signalBus, general, analyticsService), nativeInterface(nativeInterface) {
  // Handlers with a signal parameter are listed by name alone, while those without one need the
  // signal type spelled out.
  Listen(&StartupAnalyticsAggregator::AppStarted);
  Listen(&StartupAnalyticsAggregator::BundlesDownloaded);
  Listen<Framework::GDPRPopupOpenedSignal>(&StartupAnalyticsAggregator::GDPRPopupOpened);
  Listen<Framework::GDPRConsentAcceptedSignal>(&StartupAnalyticsAggregator::GDPRConsentAccepted);
  Listen<Framework::LoginScreenOpenedSignal>(&StartupAnalyticsAggregator::LoginScreenOpened);
  Listen<Framework::LoginFacebookSelectedSignal>(&StartupAnalyticsAggregator::LoginFacebookSelected);
  Listen<Framework::LoginAppleSelectedSignal>(&StartupAnalyticsAggregator::LoginAppleSelected);
  Listen<Framework::LoginGuestSelectedSignal>(&StartupAnalyticsAggregator::LoginGuestSelected);
  Listen(&StartupAnalyticsAggregator::LoginBegins);
  Listen<Framework::LoginSuccessSignal>(&StartupAnalyticsAggregator::LoginSuccess);
  Listen(&StartupAnalyticsAggregator::LoginFailed);
  Listen<Framework::ToSPopupOpenedSignal>(&StartupAnalyticsAggregator::ToSPopupOpened);
  Listen<Framework::ToSConsentAcceptedSignal>(&StartupAnalyticsAggregator::ToSConsentAccepted);
  Listen(&StartupAnalyticsAggregator::LegalValidationComplete);
  Listen(&StartupAnalyticsAggregator::StartupCompletes);
  Listen<LobbyScreenShowSignal>(&StartupAnalyticsAggregator::LobbyReached);
  Listen(&StartupAnalyticsAggregator::PrebootStrapBegin);
  Listen(&StartupAnalyticsAggregator::PrebootStrapRetry);
  Listen(&StartupAnalyticsAggregator::PrebootStrapFail);
  Listen(&StartupAnalyticsAggregator::PrebootStrapSuccess);
  Listen(&StartupAnalyticsAggregator::CPRAUser);
  Listen(&StartupAnalyticsAggregator::PlayerSupportServiceInitialized);
}

void StartupAnalyticsAggregator::PrebootStrapBegin(const Plinth::Analytics::PrebootStrapBeginSignal& signal) {
  PrebootStrap("BEGIN", signal.userId);
}

void StartupAnalyticsAggregator::PrebootStrapRetry(const Plinth::Analytics::PrebootStrapRetrySignal& signal) {
  PrebootStrap("RETRY", signal.userId);
}

void StartupAnalyticsAggregator::PrebootStrapFail(const Plinth::Analytics::PrebootStrapFailSignal& signal) {
  PrebootStrap("FAIL", signal.userId, {{"error_code", signal.errorCode}, {"error", signal.errorMessage}});
}

void StartupAnalyticsAggregator::PrebootStrapSuccess(
    const Plinth::Analytics::PrebootStrapSuccessSignal& signal) {
  PrebootStrap("SUCCESS", signal.userId);
}

// For events whose only own field is ui_element; the subcode has to be real text, since a null
// pointer cannot become a string.
void StartupAnalyticsAggregator::SendElement(const char* code, const char* subcode,
                                             const std::string& uiElement) {
  DataPoints data = general.GetGeneralDatapoints();
  Add(data, "ui_element", uiElement);
  Send(StartupEventGroup, code, subcode, std::move(data));
}

DataPoints StartupAnalyticsAggregator::GetStartupLoginDatapoints() const {
  // Both flags are those of the latest LoginBegins, so a success or failure repeats what was
  // reported when that login began.
  const DataPoints login = {{Autologin, AsFlag(_lastWasAutologin)}, {FbUpgrade, AsFlag(_lastWasFbUpgrade)}};
  return ConcatData(login, general.GetGeneralDatapoints());
}

void StartupAnalyticsAggregator::AppStarted(const Plinth::Analytics::AppStartedSignal& signal) {
  DataPoints data = general.GetGeneralDatapoints();
  Add(data, "load_ms", RunningMilliseconds());
  // An empty origin is sent as null, so "" gives null and the key stays in the event.
  Add(data, "from_where", signal.FromWhere.empty() ? Core::Value::Null() : Core::Value(signal.FromWhere));
  Send(StartupEventGroup, "BEGIN", std::nullopt, std::move(data));
}

void StartupAnalyticsAggregator::BundlesDownloaded(const Plinth::Analytics::BundlesDownloadedSignal& signal) {
  DataPoints data = general.GetGeneralDatapoints();
  // The download's own duration from the signal, unlike the other load_ms values here, which come
  // from RunningMilliseconds.
  Add(data, "load_ms", signal.DownloadDurationMs);
  Send(StartupEventGroup, "ASSETDOWNLOAD", std::nullopt, std::move(data));
}

void StartupAnalyticsAggregator::LoginScreenOpened() {
  DataPoints data = general.GetGeneralDatapoints();
  Add(data, "ui_element", "login");
  // Asked of the native interface at this moment, so the flag shows whether guest mode was on when
  // the screen opened.
  Add(data, "guest_option", AsFlag(nativeInterface.GuestModeEnabled()));
  Send(StartupEventGroup, "SCREEN", "OPEN", std::move(data));
}

void StartupAnalyticsAggregator::LoginBegins(const Plinth::Analytics::LoginBeginsSignal& signal) {
  // The flags are stored before GetStartupLoginDatapoints reads them; built earlier, the BEGIN
  // event would describe the previous login.
  _lastWasAutologin = signal.AutoLogin;
  // Set before the general data is gathered below, so that data is taken with the new type in
  // place.
  general.LastLoginType = signal.LoginType;
  _lastWasFbUpgrade = signal.FbUpgrade;
  Send(StartupEventGroup, LoginEventCode, "BEGIN", GetStartupLoginDatapoints());
}

void StartupAnalyticsAggregator::LoginSuccess() {
  DataPoints data = GetStartupLoginDatapoints();
  Add(data, "load_ms", RunningMilliseconds());
  Send(StartupEventGroup, LoginEventCode, "SUCCESS", std::move(data));
}

void StartupAnalyticsAggregator::LoginFailed(const Plinth::Analytics::LoginFailedSignal& signal) {
  DataPoints data = GetStartupLoginDatapoints();
  // A failure sends the error text in place of the load time that a success reports.
  Add(data, "error", signal.Error);
  Send(StartupEventGroup, LoginEventCode, "FAIL", std::move(data));
}

void StartupAnalyticsAggregator::LegalValidationComplete(
    const Plinth::Analytics::LegalValidationCompleteSignal& signal) {
  DataPoints data = general.GetGeneralDatapoints();
  Add(data, "ui_element", signal.DocumentIds);
  Send(StartupEventGroup, LegalEventCode, "SUCCESS", std::move(data));
}

void StartupAnalyticsAggregator::LobbyReached() {
  DataPoints data = ConcatData(GetStartupLoginDatapoints(), general.GetProgressionDatapoints(),
                               general.GetBalanceDatapoints(), general.GetGildedEngineJackpotDataPoints());
  Add(data, "load_ms", RunningMilliseconds());
  // LoginScreenOpened sends the same SCREEN and OPEN codes, so this value is what separates
  // reaching the lobby from showing the login screen.
  Add(data, "ui_element", "lobby");
  Send(StartupEventGroup, "SCREEN", "OPEN", std::move(data));
}

void StartupAnalyticsAggregator::StartupCompletes(const Plinth::Analytics::StartupCompletesSignal& signal) {
  DataPoints data =
      ConcatData(GetStartupLoginDatapoints(), general.GetBalanceDatapoints(),
                 general.GetProgressionDatapoints(), general.GetGildedEngineJackpotDataPoints());
  Add(data, "load_ms", RunningMilliseconds());
  // The screen comes from the signal here, whereas LobbyReached writes a fixed "lobby".
  Add(data, "ui_element", signal.DestinationScreen);
  Send(StartupEventGroup, "COMPLETE", std::nullopt, std::move(data));
}

void StartupAnalyticsAggregator::PrebootStrap(const std::string& subcode, const std::string& userId,
                                              DataPoints extra) {
  DataPoints data = general.GetGeneralDatapoints();
  // The user id travels under ui_element in the preboot events.
  Add(data, "ui_element", userId);
  // Joined last, and empty for steps with nothing to add; a failure ends up with ui_element,
  // error_code and error beyond the general data.
  data = ConcatData(data, extra);
  Send(StartupEventGroup, "PREBOOTSTRAP", subcode, std::move(data));
}

void StartupAnalyticsAggregator::CPRAUser(const Plinth::Analytics::CPRAUserSignal& signal) {
  DataPoints data = general.GetGeneralDatapoints();
  Add(data, "ui_element", CpraUiElement);
  // from_where holds the tracking status here, while in AppStarted the same key holds the signal's
  // FromWhere.
  Add(data, "from_where", signal.CurrentTrackingStatus);
  Send(StartupEventGroup, "CPRA", CpraSubcode, std::move(data));
}

void StartupAnalyticsAggregator::PlayerSupportServiceInitialized(
    const Plinth::Analytics::PlayerSupportInitSignal& signal) {
  DataPoints data = general.GetGeneralDatapoints();
  Add(data, "ui_element", signal.PlayerSupportServiceType);
  Send(StartupEventGroup, "PLAYERSUPPORT", PlayerSupportSubCode, std::move(data));
}

}  // namespace Qor::Modules::Analytics
