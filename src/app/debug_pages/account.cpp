/*
 * Fills a debug page with options that inspect and change the stored login data, and with test
 * cases that create accounts on the legacy user service. The simple options read and write through
 * the native interface; changing the tester flag goes through the backend profile first. A test
 * case runs as a chain of callbacks: generate a seed, create one or two accounts from it, delete
 * the current user, then adjust the local state. Each link starts only after the previous one has
 * reported back. The setters don't announce changes, so code that changes a value outside its own
 * field calls OnPropertyChanged to refresh the page.
 */
#include "app/debug_pages/account.h"

#include <fmt/format.h>

#include "app/users/user.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/device/native_interface.h"
#include "plinth/legal/legal_service.h"
#include "plinth/networking/weft_tools.h"
#include "weft/utils.h"

namespace Qor::DebugPanel {

using Engine::Debug::Option;
using Plinth::Logger::QorLog;

namespace {

// Null when the interface can't be resolved. The callers below check for that: getters then answer
// with an empty text or false, and setters do nothing.
Plinth::Device::INativeInterface* Native() {
  return DebugOptionsPage::Resolve<Plinth::Device::INativeInterface>();
}

// Written with a capital letter, which is why IsQaTester lowers the stored text before comparing
// it.
std::string QaText(bool value) {
  return value ? "True" : "False";
}

// A date of the device's clock as the legacy service reads it: in UTC, round trip.
std::string LegacyDate(const Core::DateTime& local) {
  // WithKind only marks the time as local and doesn't shift it; the shift happens in
  // ToUniversalTime. On a device two hours ahead of UTC, midnight on 1 December 2018 becomes 22:00
  // on 30 November.
  return local.WithKind(Core::DateTimeKind::Local).ToUniversalTime().ToString("o");
}

// The profile's flag, which the backend may keep as a truth value or as its text. Absent, it is false.
std::optional<bool> ProfileFlag(const Core::Value& flag) {
  // Text other than "true", in whatever case, counts as false, so "1" is false. A value that is
  // neither a truth value nor text gives no answer, and the caller decides what that means.
  if (flag.IsBool()) return flag.ToBool();
  if (flag.IsText()) return Core::ToLower(flag.Text()) == "true";
  return std::nullopt;
}

std::string LegacyAddress() {
  Core::Container* container = Plinth::Debugger::SRFrameUtil::TryGetContainer();
  // No container and no such setting both give an empty text, which CreateUserOnLumo reports as a
  // missing address.
  if (container == nullptr) return "";
  const std::string* address =
      container->TryResolve<std::string>(CredentialsSROptions::kLegacyAddressSetting);
  return address != nullptr ? *address : "";
}

}  // namespace

bool CredentialsSROptions::IsQaTester() const {
  // A key that was never stored reads as "false", so a fresh device isn't a tester's.
  const std::string stored = Engine::Device::Current().preferences.GetString(QaTesterKey, "false");
  return Core::ToLower(stored) == "true";
}

void CredentialsSROptions::SetIsQaTester(bool value) {
  Engine::Preferences& preferences = Engine::Device::Current().preferences;
  preferences.SetString(QaTesterKey, QaText(value));
  preferences.Save();
}

std::string CredentialsSROptions::WEFTSessionToken() const {
  auto* native = Native();
  return native != nullptr ? native->WEFTSessionToken() : "";
}

// The token is kept in two places, the native side and the running authentication service, and
// both are set so that they agree. Either can be absent without keeping the other from its update.
void CredentialsSROptions::SetWEFTSessionToken(const std::string& token) {
  if (auto* native = Native()) native->SetWEFTSessionToken(token);
  if (auto* authentication = Resolve<Plinth::Authentication::IAuthenticationService>())
    authentication->SetSessionToken(token);
}

std::string CredentialsSROptions::WEFTUserId() const {
  auto* native = Native();
  return native != nullptr ? native->WEFTUserId() : "";
}

void CredentialsSROptions::SetWEFTUserId(const std::string& userId) {
  if (auto* native = Native()) native->SetWEFTUserId(userId);
}

bool CredentialsSROptions::WEFTHasFB() const {
  auto* native = Native();
  return native != nullptr && native->WEFTHasFacebook();
}

void CredentialsSROptions::SetWEFTHasFB(bool value) {
  if (auto* native = Native()) native->SetWEFTHasFacebook(value);
}

bool CredentialsSROptions::GuestModeEnabled() const {
  auto* native = Native();
  return native != nullptr && native->GuestModeEnabled();
}

void CredentialsSROptions::SetGuestModeEnabled(bool value) {
  if (auto* native = Native()) native->SetGuestModeEnabled(value);
}

std::string CredentialsSROptions::LumoGuestSeed() const {
  auto* native = Native();
  return native != nullptr ? native->GuestModeSeed() : "";
}

void CredentialsSROptions::SetLumoGuestSeed(const std::string& seed) {
  if (auto* native = Native()) native->SetGuestModeSeed(seed);
}

bool CredentialsSROptions::WeftHasBeenBootstrapped() const {
  auto* native = Native();
  return native != nullptr && native->WeftHasBeenBootstrapped();
}

void CredentialsSROptions::SetWeftHasBeenBootstrapped(bool value) {
  if (auto* native = Native()) native->SetWeftHasBeenBootstrapped(value);
}

// Fetches the current user's profile and hands it to the callback. The callback isn't run without
// an authentication service, without a valid session, or when the request fails or returns no
// user, so a caller must not count on it to finish its work.
void CredentialsSROptions::RetrieveUserProfile(Core::Action<Core::Value> callback) {
  auto* authentication = Resolve<Plinth::Authentication::IAuthenticationService>();
  if (authentication == nullptr) return;
  if (!authentication->HasValidSession()) {
    QorLog::LogError("You need to log in before calling this method.");
    return;
  }
  // The service gets a factory because it knows users only as IUser; the factory supplies the
  // concrete type. It captures nothing and so needs no owner, while the result callback is tied to
  // this page.
  authentication->GetUserProfiles(
      {WEFTUserId()}, Core::Callback<Core::Own<Plinth::Authentication::IUser>()>::Unowned([] {
        return Core::Own<Plinth::Authentication::IUser>(
            Core::Make<Modules::BrightwellUsers::BrightwellUser>());
      }),
      {this,
       [callback](const std::vector<Core::Own<Plinth::Authentication::IUser>>& users) {
         // One id was asked for, so only the first entry matters. The list may be empty or hold a
         // null entry, and both are dropped here.
         if (users.empty() || !users.front()) return;
         callback(users.front()->Profile());
       }},
      {});
}

// Copies the flag from the backend profile to the device and changes nothing on the backend. A
// profile without the flag makes the device's value false.
void CredentialsSROptions::RefreshIsQaTester() {
  RetrieveUserProfile({this, [this](const Core::Value& profile) {
                         SetIsQaTester(ProfileFlag(profile[QaTesterKey]).value_or(false));
                         OnPropertyChanged("IsQaTester");
                       }});
}

// Reads the profile first and writes it back only when the flag differs. The device's own copy
// changes after the backend has accepted the update, so a failed update leaves it as it was.
void CredentialsSROptions::SetQaTester(bool value) {
  RetrieveUserProfile(
      {this, [this, value](Core::Value profile) {
         // Compares an optional with a plain value: a missing flag equals neither true nor false.
         // Asking for false on a profile without the flag therefore still writes it.
         if (ProfileFlag(profile[QaTesterKey]) == value) {
           SetIsQaTester(value);
           OnPropertyChanged("IsQaTester");
           QorLog::LogWarning("{0} already set to {1}.", "IsQaTester", QaText(value));
           return;
         }
         // Looked up anew because this runs after the profile request has come back; no pointer is
         // carried across the wait.
         auto* authentication = Resolve<Plinth::Authentication::IAuthenticationService>();
         auto* users = Resolve<Plinth::Authentication::IUserService>();
         if (authentication == nullptr || users == nullptr) return;
         // The profile came by value, so this edits a copy. The whole profile is then sent, with
         // its other entries as they were read.
         profile.Set(QaTesterKey, value);
         authentication->UpdateProfile(
             users->UserModel(), profile,
             {this,
              [this, value] {
                SetIsQaTester(value);
                OnPropertyChanged("IsQaTester");
              }},
             {this,
              [value] { QorLog::LogError("Failed to set user profile as QA Tester {0}", QaText(value)); }});
       }});
}

void CredentialsSROptions::DeleteWEFTSessionToken() {
  SetWEFTSessionToken("");
  OnPropertyChanged("WEFTSessionToken");
}

void CredentialsSROptions::DeleteWEFTUserId() {
  SetWEFTUserId("");
  OnPropertyChanged("WEFTUserId");
}

void CredentialsSROptions::EnableGuestMode() {
  if (auto* native = Native()) native->EnableGuestMode();
  OnPropertyChanged("GuestModeEnabled");
}

void CredentialsSROptions::DeleteLumoGuestSeed() {
  if (auto* native = Native()) native->ResetGuestModeSeed();
  OnPropertyChanged("LumoGuestSeed");
}

// The two flags are set as a pair, since a Facebook login and guest mode are meant to exclude each
// other here. Serves as the last step of AutoLoginLumoGuestAndFB.
void CredentialsSROptions::SetAsFB() {
  SetWEFTHasFB(true);
  SetGuestModeEnabled(false);
  OnPropertyChanged("WEFTHasFB");
  OnPropertyChanged("GuestModeEnabled");
}

// Deletes the user on the backend and then returns the device to guest mode. With no
// authentication service it ends without calling either callback.
void CredentialsSROptions::DeleteWEFTUser(Core::Action<> onSuccess, Core::Action<> onFailure) {
  const std::string userId = WEFTUserId();
  // A blank id, including one of spaces only, means there is no user to delete on the backend.
  // Only the local flags are reset, and the call counts as a success.
  if (Core::Trim(userId).empty()) {
    SetWEFTHasFB(false);
    OnPropertyChanged("WEFTHasFB");
    EnableGuestMode();
    onSuccess();
    return;
  }
  auto* authentication = Resolve<Plinth::Authentication::IAuthenticationService>();
  if (authentication == nullptr) return;
  authentication->DeleteUser(userId,
                             {this,
                              [this, onSuccess] {
                                // The local data is cleared only once the backend has confirmed.
                                // Until then the id stays stored, so a second attempt after a
                                // failure can still name the user.
                                DeleteWEFTSessionToken();
                                DeleteWEFTUserId();
                                SetWEFTHasFB(false);
                                OnPropertyChanged("WEFTHasFB");
                                EnableGuestMode();
                                onSuccess();
                              }},
                             onFailure);
}

// Writes the ticks as upper-case hex and replaces the first four digits with SeedPrefix. For
// 4886718345 the hex is 123456789, so the seed is the prefix followed by 56789. With fewer than
// four digits, as for 255 (FF), nothing but the prefix is left. The low digits, which change
// fastest, are the ones kept.
std::string CredentialsSROptions::SeedOf(std::int64_t ticks) {
  std::string hex = fmt::format("{:X}", ticks);
  hex.replace(0, std::min<std::size_t>(4, hex.size()), SeedPrefix);
  return hex;
}

void CredentialsSROptions::GenerateSeed() {
  SetLumoGuestSeed(SeedOf(Core::UtcNow().Ticks()));
  OnPropertyChanged("LumoGuestSeed");
}

// The name is derived from the stored seed, so the seed has to be generated before an account is
// created. The number passed along is needed by the call, but its value isn't read afterwards.
std::string CredentialsSROptions::GetDeviceUsername() const {
  std::int64_t value = 0;
  return DeviceUsernamePrefix + Weft::SDK::Utils::UtilGuest::GetMungeResult(LumoGuestSeed(), value);
}

// Builds the request for one account. A guest's body has no Facebook entries at all; a Facebook
// account needs an id, and without one there is no body and so no request.
std::optional<Core::Value> CredentialsSROptions::LumoUserBody(const LumoAccount& account,
                                                              const std::string& deviceUserName,
                                                              const std::string& fbId) {
  Core::Value body = Core::Value::Map({{"creationDate", LegacyDate(account.creationDate)},
                                       {"firstPaymentDate", LegacyDate(account.firstPaymentDate)},
                                       {"tokenBalance", account.tokenBalance},
                                       {"btd", account.btd},
                                       {"deviceUserName", deviceUserName}});
  if (account.facebook) {
    if (fbId.empty()) {
      QorLog::LogError("FBId needed for this test case.");
      return std::nullopt;
    }
    body.Set("facebookId", fbId);
    body.Set("guestConversion", account.guestConversion);
  }
  return body;
}

// Sends one account to the legacy service. If the body can't be built or the address is missing,
// it stops before the request and neither callback runs, so a test case ends at that point.
void CredentialsSROptions::CreateUserOnLumo(const LumoAccount& account, Core::Action<> onSuccess,
                                            Core::Action<> onFailure) {
  const std::optional<Core::Value> body = LumoUserBody(account, GetDeviceUsername(), FBId);
  if (!body) return;
  const std::string address = LegacyAddress();
  if (address.empty()) {
    QorLog::LogError("The legacy user service has no address");
    return;
  }
  // Copied before the request, because the answer comes later: by then the account reference may
  // be gone and FBId may have been edited on the page. The log then names the values that were
  // really sent.
  const std::string userName = (*body)["deviceUserName"].Text();
  const std::string fbId = account.facebook ? FBId : "";
  const bool facebook = account.facebook;
  Weft::SDK::Utils::UtilWeb::post(
      address + kLegacyUserPath, *body, true,
      {this, [userName, fbId, facebook, onSuccess, onFailure](const Weft::SDK::WeftBaseResult& result) {
         Plinth::Networking::WEFTTools::ProcessResult(
             result, Core::Action<>::Unowned([userName, fbId, facebook, onSuccess] {
               QorLog::LogDebug("{0}", "Lumo user " + userName + (facebook ? " with FBId " + fbId : "") +
                                           " created successfully.");
               onSuccess();
             }),
             Core::Action<>::Unowned([result, userName, fbId, facebook, onFailure] {
               const Weft::SDK::WeftError error = result.WeftError();
               QorLog::LogError("Error creating Lumo user {0}{1} ({2}: {3})", userName,
                                facebook ? ", " + fbId : std::string(), error.code, error.message);
               onFailure();
             }),
             true);
       }});
}

// Tries the deletion a second time if the first attempt fails. The follow-up step runs after
// whichever attempt succeeds, and not at all if both fail.
void CredentialsSROptions::DeleteAfterCase(Core::Action<> after) {
  DeleteWEFTUser(after, {this, [this, after] { DeleteWEFTUser(after); }});
}

// Runs one test case from seed to clean-up. The seed is generated once, so a second account gets
// the same device user name as the first. The accounts are captured by value because the requests
// outlast this call.
void CredentialsSROptions::RunCase(LumoAccount first, std::optional<LumoAccount> second,
                                   Core::Action<> after) {
  GenerateSeed();
  CreateUserOnLumo(first, {this, [this, second, after] {
                             // Without a second account the chain goes straight to the deletion.
                             // With one, the deletion waits until that account has been created
                             // too.
                             if (!second) return DeleteAfterCase(after);
                             CreateUserOnLumo(*second, {this, [this, after] { DeleteAfterCase(after); }});
                           }});
}

namespace {

using Account = CredentialsSROptions::LumoAccount;

// Dates an account in December 2018, created at midnight and first paid at one minute past.
// Guest(100, 1, 1, 2'000'000) is created on the 1st at 00:00 and pays that day at 00:01, with
// 2,000,000 tokens.
Account Guest(double btd, int createdDay, int paidDay, std::int64_t tokens) {
  return {.facebook = false,
          .guestConversion = false,
          .btd = btd,
          .creationDate = Core::DateTime(2018, 12, createdDay),
          .firstPaymentDate = Core::DateTime(2018, 12, paidDay, 0, 1),
          .tokenBalance = tokens};
}

// Starts from a guest with the same numbers and changes only the two Facebook fields, so that
// dates are worked out in one place.
Account Social(bool guestConversion, double btd, int createdDay, int paidDay, std::int64_t tokens) {
  Account account = Guest(btd, createdDay, paidDay, tokens);
  account.facebook = true;
  account.guestConversion = guestConversion;
  return account;
}

}  // namespace

// The simplest case: one guest account and an empty follow-up. The generated seed stays on the
// device, ready for the next login.
void CredentialsSROptions::AutoLoginLumoSeed() {
  RunCase(Guest(100, 1, 1, 2'000'000), std::nullopt, {});
}

// Creates a guest and a converted Facebook account with different balances, 2,100,000 and
// 2,200,000, so the balance shows which of the two a login has loaded. Afterwards the device is
// marked as a Facebook one.
void CredentialsSROptions::AutoLoginLumoGuestAndFB() {
  RunCase(Guest(110, 2, 2, 2'100'000), Social(true, 120, 3, 3, 2'200'000),
          {this, &CredentialsSROptions::SetAsFB});
}

// Resets the seed at the end, so the device no longer holds the seed that its guest account was
// created from.
void CredentialsSROptions::ExistingLumoGuestAndFBNewDevice() {
  RunCase(Guest(120, 4, 2, 2'200'000), Social(true, 120, 5, 3, 2'400'000),
          {this, &CredentialsSROptions::DeleteLumoGuestSeed});
}

// The only case that sends guestConversion as false: the Facebook account isn't presented as a
// converted guest, though both carry the same device user name.
void CredentialsSROptions::ExistingLumoFBOnlyNewDevice() {
  RunCase(Guest(129.99, 5, 5, 25'000), Social(false, 120, 3, 3, 2'200'000),
          {this, &CredentialsSROptions::DeleteLumoGuestSeed});
}

// The balances differ by only 500 tokens, 2,200,000 against 2,200,500, so compare them exactly
// when checking which account was loaded.
void CredentialsSROptions::ExistingLumoFBAndGuestForUpgradeNewDevice() {
  RunCase(Guest(129.99, 5, 5, 2'200'000), Social(true, 20, 6, 6, 2'200'500),
          {this, &CredentialsSROptions::DeleteLumoGuestSeed});
}

void CredentialsSROptions::AddOptions(Engine::Debug::OptionContainer& container) {
  constexpr const char* kCredentials = "Credentials";
  constexpr const char* kTests = "Auth flow tests";
  // The helpers capture by reference because they are used only while this method runs. The
  // callbacks inside them outlive it, so they copy the member pointers and are tied to this page.
  const auto toggle = [&](const char* label, bool (CredentialsSROptions::*get)() const,
                          void (CredentialsSROptions::*set)(bool), int priority) {
    container.AddOption(Option::Toggle(label, {this, [this, get] { return (this->*get)(); }},
                                       {this, [this, set](bool on) { (this->*set)(on); }}, kCredentials,
                                       priority));
  };
  const auto text = [&](const char* label, std::string (CredentialsSROptions::*get)() const,
                        void (CredentialsSROptions::*set)(const std::string&), int priority) {
    container.AddOption(Option::Text(label, {this, [this, get] { return (this->*get)(); }},
                                     {this, [this, set](std::string value) { (this->*set)(value); }},
                                     kCredentials, priority));
  };
  const auto button = [&](const char* label, Core::Action<> action, const char* category, int priority) {
    container.AddOption(Option::Action(label, std::move(action), category, priority));
  };
  // The toggle changes only the value stored on the device. The two "Set QaTester" buttons below
  // change the backend profile first and the device after it.
  toggle("IsQaTester", &CredentialsSROptions::IsQaTester, &CredentialsSROptions::SetIsQaTester, 0);
  button("Refresh IsQaTester", {this, &CredentialsSROptions::RefreshIsQaTester}, kCredentials, 0);
  button("Set QaTester true", {this, [this] { SetQaTester(true); }}, kCredentials, 1);
  button("Set QaTester false", {this, [this] { SetQaTester(false); }}, kCredentials, 2);
  button("Delete GDPR Optin",
         {this,
          [] {
            if (auto* legal = Resolve<Plinth::Legal::ILegalService>()) legal->RemoveLocalOptInAndTerms();
          }},
         kCredentials, 3);
  // The id goes second for a guest and first for a Facebook user, as in the next option; the
  // unused place is left empty.
  button("Save GDPR optin as guest",
         {this,
          [this] {
            if (auto* legal = Resolve<Plinth::Legal::ILegalService>())
              legal->StoreOptInLocally("", WEFTUserId());
          }},
         kCredentials, 4);
  button("Save GDPR optin as FB",
         {this,
          [this] {
            if (auto* legal = Resolve<Plinth::Legal::ILegalService>())
              legal->StoreOptInLocally(WEFTUserId(), "");
          }},
         kCredentials, 5);
  // Wrapped in a lambda because the method takes two callbacks, which are left at their defaults
  // here.
  button("Delete WEFT user on server", {this, [this] { DeleteWEFTUser(); }}, kCredentials, 6);
  text("WEFTSessionToken", &CredentialsSROptions::WEFTSessionToken,
       &CredentialsSROptions::SetWEFTSessionToken, 7);
  button("Delete WEFT Session Token", {this, &CredentialsSROptions::DeleteWEFTSessionToken}, kCredentials, 8);
  text("WEFTUserId", &CredentialsSROptions::WEFTUserId, &CredentialsSROptions::SetWEFTUserId, 9);
  button("Delete WEFT User Id", {this, &CredentialsSROptions::DeleteWEFTUserId}, kCredentials, 10);
  toggle("WEFTHasFB", &CredentialsSROptions::WEFTHasFB, &CredentialsSROptions::SetWEFTHasFB, 11);
  toggle("GuestModeEnabled", &CredentialsSROptions::GuestModeEnabled,
         &CredentialsSROptions::SetGuestModeEnabled, 12);
  button("Enable Guest Mode", {this, &CredentialsSROptions::EnableGuestMode}, kCredentials, 13);
  text("LumoGuestSeed", &CredentialsSROptions::LumoGuestSeed, &CredentialsSROptions::SetLumoGuestSeed, 14);
  button("Delete Lumo Guest Seed", {this, &CredentialsSROptions::DeleteLumoGuestSeed}, kCredentials, 15);
  toggle("weft bootstrap completed", &CredentialsSROptions::WeftHasBeenBootstrapped,
         &CredentialsSROptions::SetWeftHasBeenBootstrapped, 15);

  // Has to be filled in before any case other than "Case 1", as the others create a Facebook
  // account. The 13 to 15 digits are only a hint in the label: LumoUserBody checks just that the
  // text isn't empty.
  container.AddOption(Option::Text("FBId (13-15 digits)", {this, [this] { return FBId; }},
                                   {this, [this](std::string id) { FBId = std::move(id); }}, kTests, 0));
  button("Case 1", {this, &CredentialsSROptions::AutoLoginLumoSeed}, kTests, 1);
  button("Case 2", {this, &CredentialsSROptions::AutoLoginLumoGuestAndFB}, kTests, 2);
  button("Cases 3&4", {this, &CredentialsSROptions::ExistingLumoGuestAndFBNewDevice}, kTests, 3);
  button("Case 5", {this, &CredentialsSROptions::ExistingLumoFBOnlyNewDevice}, kTests, 4);
  button("Cases 6&7", {this, &CredentialsSROptions::ExistingLumoFBAndGuestForUpgradeNewDevice}, kTests, 5);
}

}  // namespace Qor::DebugPanel
