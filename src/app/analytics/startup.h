// Reports the way from the app's launch through login to the first lobby.
#pragma once

#include "app/analytics/general.h"

namespace Plinth::Device {
// The header holds only a reference to this type, so the declaration is enough here; code that
// calls it needs the full definition.
class INativeInterface;
}

namespace Qor::Modules::Analytics {

// Each handler turns one step of the startup into a row, and the two flags carry what an earlier
// step learned over to a later one. A handler that depends on them therefore relies on the order
// in which the signals arrive.
class StartupAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char StartupEventGroup[] = "STARTUP";
  static constexpr char LoginEventCode[] = "LOGIN";
  static constexpr char LegalEventCode[] = "LEGAL";
  static constexpr char Autologin[] = "autologin";
  static constexpr char FbUpgrade[] = "fb_upgrade";
  static constexpr char CpraSubcode[] = "ACCEPT";
  static constexpr char CpraUiElement[] = "cpra";
  static constexpr char PlayerSupportSubCode[] = "INIT";

  // The aggregator keeps nativeInterface by reference, so that object has to outlive it.
  StartupAnalyticsAggregator(Core::SignalBus& signalBus, GeneralDataAnalyticsAggregator& general,
                             Plinth::Analytics::IAnalyticsService& analyticsService,
                             Plinth::Device::INativeInterface& nativeInterface);

 private:
  void AppStarted(const Plinth::Analytics::AppStartedSignal& signal);
  void BundlesDownloaded(const Plinth::Analytics::BundlesDownloadedSignal& signal);
  // A handler without a parameter gives Listen no signal type to deduce, so its registration has
  // to name the signal, as ShopAnalyticsAggregator does for ShopDisplayed.
  void LoginScreenOpened();
  void LoginBegins(const Plinth::Analytics::LoginBeginsSignal& signal);
  void LoginSuccess();
  void LoginFailed(const Plinth::Analytics::LoginFailedSignal& signal);
  void LegalValidationComplete(const Plinth::Analytics::LegalValidationCompleteSignal& signal);
  void StartupCompletes(const Plinth::Analytics::StartupCompletesSignal& signal);
  void LobbyReached();
  // extra defaults to an empty set, so a caller with nothing to add can leave it out.
  void PrebootStrap(const std::string& subcode, const std::string& userId, DataPoints extra = {});
  void CPRAUser(const Plinth::Analytics::CPRAUserSignal& signal);
  void PlayerSupportServiceInitialized(const Plinth::Analytics::PlayerSupportInitSignal& signal);

  // The inline handlers differ only in the three strings they pass: opening this popup gives code
  // SCREEN, subcode OPEN and ui_element gdpr.
  void GDPRPopupOpened() { SendElement("SCREEN", "OPEN", "gdpr"); }
  void GDPRConsentAccepted() { SendElement("BUTTON", "CLICK", "gdpr_consent"); }
  void LoginFacebookSelected() { SendElement("BUTTON", "CLICK", "fb_login"); }
  void LoginAppleSelected() { SendElement("BUTTON", "CLICK", "apple_login"); }
  void LoginGuestSelected() { SendElement("BUTTON", "CLICK", "guest_login"); }
  void ToSPopupOpened() { SendElement("SCREEN", "OPEN", "tos"); }
  void ToSConsentAccepted() { SendElement("BUTTON", "CLICK", "tos_consent"); }
  void PrebootStrapBegin(const Plinth::Analytics::PrebootStrapBeginSignal& signal);
  void PrebootStrapRetry(const Plinth::Analytics::PrebootStrapRetrySignal& signal);
  void PrebootStrapFail(const Plinth::Analytics::PrebootStrapFailSignal& signal);
  void PrebootStrapSuccess(const Plinth::Analytics::PrebootStrapSuccessSignal& signal);
  // The general block with one "ui_element".
  void SendElement(const char* code, const char* subcode, const std::string& uiElement);
  // Being const, it can read the login flags but not reset them.
  DataPoints GetStartupLoginDatapoints() const;

  Plinth::Device::INativeInterface& nativeInterface;
  // Both flags start false, so a login step that comes before they are set is treated as neither
  // kind.
  bool _lastWasAutologin = false;
  bool _lastWasFbUpgrade = false;
};

}  // namespace Qor::Modules::Analytics
