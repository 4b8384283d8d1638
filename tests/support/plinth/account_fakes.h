// Account services that only hold what a test gives them, for testing one service on its own.
#pragma once

#include <map>
#include <string>

#include "plinth/authentication/authentication_service.h"
#include "plinth/device/network_devices_service.h"
#include "plinth/feature_config/feature_config_model.h"

namespace Testing {

// A user with nothing but an id, who is their own user model.
class FakeUser final : public Core::Object,
                       public Plinth::Authentication::IUser,
                       public Plinth::Authentication::IUserModel {
 public:
  // The model and the user are one object, so an id set through either is seen through both. The
  // const_cast is needed because the interface hands out a mutable user from a const method; a
  // FakeUser that is to be changed this way must not itself be declared const.
  IUser& User() const override { return const_cast<FakeUser&>(*this); }
  const std::string& Id() const override { return id; }
  // The one setter that keeps its value. Those for the picture, the profile and the login time
  // drop theirs.
  void SetId(std::string value) override { id = std::move(value); }

  std::string FbFirstName() const override { return {}; }
  std::string FbName() const override { return {}; }
  std::string FbEmail() const override { return {}; }
  std::string FbPictureUrl() const override { return {}; }
  Core::Own<Engine::Sprite> Picture() const override { return {}; }
  void SetPicture(Core::Own<Engine::Sprite>) override {}
  bool HasFacebook() const override { return false; }
  bool HasApple() const override { return false; }
  std::string AppleDisplayName() const override { return {}; }
  std::string EarliestCreationDate() const override { return {}; }
  // An empty map, whatever was given to SetProfile.
  Core::Value Profile() const override { return Core::Value::Map(); }
  void SetProfile(Core::Value) override {}
  Core::DateTime CurrentLogin() const override { return {}; }
  void SetCurrentLogin(Core::DateTime) override {}

 private:
  // Empty until SetId is called.
  std::string id;
};

// Has a session; its operations never answer.
class FakeAuthentication final : public Core::Object, public Plinth::Authentication::IAuthenticationService {
 public:
  using Model = Plinth::Authentication::IUserModel;
  using OwnedUser = Core::Own<Plinth::Authentication::IUser>;
  using Done = Core::Action<>;

  const Plinth::Authentication::NetworkSession& CurrentSession() const override { return session; }
  // Follows the flag in the session, which the test sets. SetSessionToken changes the token alone
  // and does not make a session valid.
  bool HasValidSession() const override { return session.IsValid; }
  void SetSessionToken(const std::string& token) override { session.SessionToken = token; }
  // True from the start, so code that checks for it need not call CompletePrebootstrap, which
  // would not call back.
  bool IsPrebootstrapCompleted() const override { return true; }
  void CompletePrebootstrap(Done, ErrorCallback) override {}
  void LoginAsGuestAsync(Model&, SessionCallback, ErrorCallback) override {}
  void LoginWithFB(Model&, SessionCallback, ErrorCallback, Done) override {}
  void LoginWithApple(Model&, SessionCallback, ErrorCallback, Done) override {}
  void LinkGuestToFB(Model&, Done, ErrorCallback, Done) override {}
  void ConvertGuestToFB(Model&, Done, ErrorCallback, Done) override {}
  void LinkGuestToApple(Model&, Done, ErrorCallback, Done) override {}
  // Leaves the session as it is: after a logout, a valid session is still valid here.
  void Logout(bool, Done) override {}
  void DeleteUser(const std::string&, Done, Done) override {}
  void UpdateProfile(Model&, Core::Value, Done, Done) override {}
  void SetProfile(Model&, Core::Value, Done, Done) override {}
  void GetUserProfiles(std::vector<std::string>, Core::Callback<OwnedUser()>,
                       Core::Action<std::vector<OwnedUser>>, Done) override {}
  void ValidateEmail(const std::string&, Core::Action<bool>, Done) override {}

  // Public, so that a test can fill it in or change it midway. CurrentSession returns a reference
  // to it, so changes show at once.
  Plinth::Authentication::NetworkSession session;
};

// A device with a fixed id, registered unless the test says otherwise.
class FakeDevices final : public Core::Object, public Plinth::Device::INetworkDevicesService {
 public:
  std::string DeviceId() const override { return "ANDROID_ID:test"; }
  // Neither calls back nor sets the flag below, so a test that plays a registration has to set the
  // flag itself.
  void RegisterDevice(const Plinth::Device::DeviceInfoModel&, Core::Action<>) override {}
  void LinkDevice(const std::string&, Core::Action<>) override {}
  bool Registered() const override { return registered; }

  bool registered = true;
};

// Serves texts only.
class FakeFeatureConfig final : public Core::Object, public Plinth::FeatureConfig::IFeatureConfigModel {
 public:
  Core::Value GetConfigValue(std::string_view key) const override { return GetConfigValueString(key); }
  // A key that is not there throws std::out_of_range, and so does GetConfigValue, which comes
  // through here. A test must supply each text that the service reads this way.
  std::string GetConfigValueString(std::string_view key) const override { return texts.at(std::string(key)); }
  // Unlike the getter above, this takes a missing key calmly: it returns false and empties the
  // value instead of leaving what the caller had in it.
  bool TryGetConfigValueAsString(std::string_view key, std::string& value) const override {
    const auto found = texts.find(std::string(key));
    value = found != texts.end() ? found->second : "";
    return found != texts.end();
  }
  // This and the typed lookups below find nothing, even for a key that has a text: a text of "5"
  // is not offered as a number. The caller's value is left untouched, so its defaults stand.
  bool TryGetConfigValue(std::string_view, Core::Value&) const override { return false; }
  bool TryGetConfigValueAsBool(std::string_view, bool&) const override { return false; }
  bool TryGetConfigValueAsInt(std::string_view, std::int32_t&) const override { return false; }
  bool TryGetConfigValueAsLong(std::string_view, std::int64_t&) const override { return false; }
  // True even with no texts, so code that waits for a configuration goes ahead.
  bool HasValues() const override { return true; }

  // Filled by the test. Keys are compared exactly, case included.
  std::map<std::string, std::string> texts;

 private:
  bool TryMapConfigValue(std::string_view, const Core::TypeInfo&, void*) const override { return false; }
};

}  // namespace Testing
