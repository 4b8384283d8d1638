/*
 * Gives players two routes to support: web forms whose addresses are filled with account and
 * device values, and an in-app support desk. The forms all go through OpenForm, which escapes the
 * values and opens the address. The desk has to be initialized first; from then on it follows the
 * user's login and logout and reports unread messages through a stored callback. Conversation
 * gathers the details that accompany its question pages.
 */
#include "app/support/channels.h"

#include "core/json.h"
#include "core/text.h"
#include "plinth/authentication/user_service.h"
#include "plinth/logger/qor_log.h"
#include "weft/environment.h"
#include "weft/utils.h"

namespace Qor::Modules::PlayerSupport {
namespace {

void LogSupportDesk(const std::string& text) {
  Plinth::QorLog::LogDebug(Plinth::QorLogChannel("HelpShift"), text);
}

// The shape of a custom issue field: "42" becomes {"type": "singleline", "value": "42"}.
Core::Value SingleLineField(const std::string& value) {
  return Core::Value::Map({{"type", "singleline"}, {"value", value}});
}

}  // namespace

// Values fill the address by position. A missing one becomes empty text but keeps its place: with
// {"A&B", nothing, "7"}, the first slot gets "A%26B", the second is empty and "7" still lands in
// the third.
void WufooHelper::OpenForm(const std::string& address,
                           const std::vector<std::optional<std::string>>& fields) {
  Plinth::QorLog::LeaveBreadcrumbTrail();
  std::vector<Core::Value> escaped;
  for (const std::optional<std::string>& field : fields)
    escaped.emplace_back(Core::EscapeUrl(field.value_or("")));
  device.OpenUrl(Core::FormatValues(address, escaped));
}

void WufooHelper::OpenSupportUrl() {
  const Plinth::Device::DeviceInfoModel& info = deviceInfo.GetDeviceInfo();
  // The order is a contract with the configured address, so adding or moving a value means
  // changing the address as well.
  OpenForm(links.LegalLinks.SupportUrl,
           {info.Model, info.OsVersion, native.WEFTUserId(), info.AndroidId, device.AppVersion()});
}

void WufooHelper::OpenPrivacyControlsUrl() {
  const Plinth::Device::DeviceInfoModel& info = deviceInfo.GetDeviceInfo();
  // The two forms take different lists: five values in the EU, with the Android id in second and
  // fifth place, and three elsewhere.
  if (legal.IsEU()) {
    OpenForm(links.LegalLinks.GDPRPrivacyControlsUrl,
             {native.WEFTUserId(), info.AndroidId, info.AndroidAdvertisingId, device.AppVersion(),
              info.AndroidId});
  } else {
    OpenForm(links.LegalLinks.CCPAPrivacyControlsUrl,
             {native.WEFTUserId(), info.AndroidId, device.AppVersion()});
  }
}

void WufooHelper::OpenAccountDeletionUrl() {
  const Plinth::Device::DeviceInfoModel& info = deviceInfo.GetDeviceInfo();
  OpenForm(links.LegalLinks.AccountDeletionUrl,
           {info.Model, native.WEFTUserId(), info.AndroidId, device.AppVersion()});
}

// The response is expected to be JSON. A login whose reply has a facebookId gives the flow
// "LOGIN.FB", and an upgrade without one gives "UPGRADE.GUEST".
void WufooHelper::OpenBootstrapHelpUrl(bool isLogin, const std::string& weftResponse) {
  std::string flow = isLogin ? "LOGIN" : "UPGRADE";
  Core::Value reply;
  std::string error;
  try {
    reply = Core::ParseJson(weftResponse);
    // A missing id and an empty one both count as a guest.
    flow += reply["facebookId"].TryText().value_or("").empty() ? ".GUEST" : ".FB";
    // Without an errorMsg the whole response is sent, so the form still shows what came back.
    error = reply["errorMsg"].TryText().value_or(weftResponse);
  } catch (const Core::ConversionError& failure) {
    // If parsing itself fails, the flow keeps no suffix, as in plain "LOGIN", and the raw response
    // travels in the error text.
    error = Core::Format("An exception occurred. Exception message: {0}. Weft Response: {1}", failure.what(),
                         weftResponse);
  }
  // A key that is absent yields no value, which OpenForm turns into an empty slot.
  const auto field = [&reply](const char* key) { return reply[key].TryText(); };
  const Plinth::Device::DeviceInfoModel& info = deviceInfo.GetDeviceInfo();
  OpenForm(
      links.LegalLinks.BootstrapHelpUrl,
      {flow, device.AppVersion(), field("weftUserId"), field("facebookId"), native.GuestModeSeed(),
       field("deviceUserName"), field("lumoId"), info.Model, info.OsVersion, field("silentId"),
       field("action"), field("status"), error, field("code"), info.AndroidAdvertisingId, field("UUID")});
}

// Meant to run once, since a second call would add the listeners again.
void HelpShiftService::Initialize(const std::string& appId, const std::string& domain,
                                  Core::Action<std::int32_t> unreadCounted) {
  LogSupportDesk("Initializing Sdk");
  auto& users = container.Resolve<Plinth::Authentication::IUserService>();
  users.LoginFinished.Add(this, &HelpShiftService::Login);
  users.LogoutFinished.Add(this, &HelpShiftService::Logout);
  // Stored before the desk's events are connected, because OnDeskEvent calls it without testing
  // it.
  pendingNotificationsCallback = std::move(unreadCounted);
  device.supportDesk.Install(appId, domain,
                             Core::Value::Map({{"enableLogging", false}, {"enableInAppNotification", true}}));
  device.supportDesk.EventRaised.Add(this, &HelpShiftService::OnDeskEvent);
  device.supportDesk.AuthenticationFailed.Add(
      this, [](const std::string& reason) { LogSupportDesk(" Authentication Failed for reason " + reason); });
}

void HelpShiftService::Login() {
  LogSupportDesk(" Login Called");
  Core::Value details = Core::Value::Map({{"userId", user.Id()}});
  // Name and email are left out when empty, so the desk is not given blank details; the id is
  // always sent.
  if (!user.DisplayName().empty()) details.Set("userName", user.DisplayName());
  if (!user.Email().empty()) details.Set("userEmail", user.Email());
  LogSupportDesk(" GetUserDetails called " + Core::ToJson(details));
  device.supportDesk.LogIn(details);
}

void HelpShiftService::Logout() {
  LogSupportDesk("Logout Called");
  device.supportDesk.LogOut();
}

void HelpShiftService::ShowFAQs() {
  LogSupportDesk("Faq Called");
  device.supportDesk.ShowQuestions(Conversation({}));
}

void HelpShiftService::ShowSingleFAQ(const std::string& faqId, Core::Value customMetaData) {
  LogSupportDesk("Single Faq Called for Id " + faqId);
  device.supportDesk.ShowQuestion(faqId, Conversation(std::move(customMetaData)));
}

// The caller's metadata is the base, and the entries set here are written over it. A custom
// "Environment" would be replaced, so callers need keys of their own.
Core::Value HelpShiftService::Conversation(Core::Value metadata) const {
  const std::string deviceId = Weft::SDK::WeftUtil::GetDeviceId();
  const Core::Value fields = Core::Value::Map({{"user_id", SingleLineField(user.Id())},
                                               {"username", SingleLineField(user.DisplayName())},
                                               {"device_id", SingleLineField(deviceId)}});
  LogSupportDesk(" GetCifs called " + Core::ToJson(fields));

  const Plinth::Device::DeviceInfoModel& info = deviceInfo.GetDeviceInfo();
  // Guest is tested first, and "apple" is what remains for an account that is neither a guest nor
  // linked to Facebook.
  metadata.Set("Login Type", user.IsGuest() ? "guest" : (user.HasFacebook() ? "facebook" : "apple"));
  metadata.Set("Device id", deviceId);
  metadata.Set("Device Model", info.Model.value_or(""));
  metadata.Set("OS Version", info.OsVersion.value_or(""));
  metadata.Set("Balance Tokens", balances.GetBalance());
  metadata.Set("Environment", container.Resolve<Weft::SDK::WeftEnvironment>().stage);
  const auto token = device.socialSignIn.CurrentAccessToken();
  // Both the link and a current token are needed, as the id comes from the token. A linked account
  // without a token sends no such entry.
  if (user.HasFacebook() && token) metadata.Set("Facebook ID", token->userId);
  LogSupportDesk(" GetCustomMetaData called " + Core::ToJson(metadata));
  return Core::Value::Map({{"customIssueFields", fields}, {"customMetadata", metadata}});
}

// Returns nothing itself: the count arrives later as a desk event, and OnDeskEvent passes it to
// the callback given to Initialize.
void HelpShiftService::CheckForPendingNotifications() {
  LogSupportDesk("Requesting Unread Message Count");
  device.supportDesk.RequestUnreadCount();
}

void HelpShiftService::OnDeskEvent(const std::string& name, const Core::Value& data) {
  std::string line = "Event_" + name + " ";
  for (const auto& [key, value] : data.Members()) line += key + ":" + Core::ToText(value);
  LogSupportDesk(line);
  if (name == Engine::SupportDesk::kUnreadCountEvent) pendingNotificationsCallback(data["count"].ToInt32());
  // A change in a conversation may alter the number of unread messages, so it is asked for anew.
  // The reply is an unread-count event, which asks for nothing further, so the two do not loop.
  if (name == Engine::SupportDesk::kConversationStatusEvent) CheckForPendingNotifications();
}

}  // namespace Qor::Modules::PlayerSupport
