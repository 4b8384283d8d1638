#pragma once

#include <optional>
#include <string>

#include "core/signal_bus.h"
#include "core/value_mapping.h"
#include "engine/scene/context.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "weft/weft_service.h"

namespace Qor::Services::RemotePreference {

// Small settings of the player that the backend keeps, by feature and key. Reads are answered from the copy
// that came with the login. A value is stored as JSON text, so a text comes back with its quotes.
class IRemotePreferenceService {
 public:
  virtual ~IRemotePreferenceService() = default;

  template <class T>
  bool TryGetRemotePreferenceValue(const std::string& featureKey, const std::string& key, T& value) const {
    value = T{};
    return TryRead(featureKey, key, Core::TypeOf<T>(), &value);
  }
  // The copy keeps the value even when the backend does not.
  template <class T>
  void SetRemotePreferenceValue(const std::string& featureKey, const std::string& key, const T& value,
                                Core::Action<> onSuccess = {}, Core::Action<> onFailure = {}) {
    Write(featureKey, key, Core::ToValue(value), onSuccess, onFailure);
  }
  virtual void DeleteRemotePreference(const std::string& featureKey, Core::Action<> onSuccess = {},
                                      Core::Action<> onFailure = {}) = 0;
  // Asks the backend for one feature, and leaves the copy as it is.
  virtual void GetRemotePreferenceValue(const std::string& featureKey,
                                        Core::Action<Core::Value> successCallback,
                                        Core::Action<> failureCallback) = 0;

 protected:
  virtual bool TryRead(const std::string& featureKey, const std::string& key, const Core::TypeInfo& type,
                       void* target) const = 0;
  virtual void Write(const std::string& featureKey, const std::string& key, const Core::Value& value,
                     Core::Action<> onSuccess, Core::Action<> onFailure) = 0;
};

class RemotePreferenceService final : public Core::Object, public IRemotePreferenceService {
 public:
  RemotePreferenceService(Plinth::Authentication::IAuthenticationService& authentication,
                          Weft::SDK::IWeftService& weft, Plinth::Authentication::IUserService& users,
                          Core::SignalBus& bus);

  void DeleteRemotePreference(const std::string& featureKey, Core::Action<> onSuccess,
                              Core::Action<> onFailure) override;
  void GetRemotePreferenceValue(const std::string& featureKey, Core::Action<Core::Value> successCallback,
                                Core::Action<> failureCallback) override;
  void DeleteAllPreferences();

 private:
  bool TryRead(const std::string& featureKey, const std::string& key, const Core::TypeInfo& type,
               void* target) const override;
  void Write(const std::string& featureKey, const std::string& key, const Core::Value& value,
             Core::Action<> onSuccess, Core::Action<> onFailure) override;
  bool AreValidKeys(const std::string& featureKey, const std::string& key) const;
  void UpdateRemotePreference(const std::string& featureKey, const std::string& key,
                              const Core::Value& feature, Core::Action<> onSuccess, Core::Action<> onFailure);

  Plinth::Authentication::IAuthenticationService& authentication;
  Core::Own<Weft::SDK::users::WeftUsers> client;
  // Absent while nobody is logged in.
  Core::Value remotePreferenceDictionary;
};

class RemotePreferenceInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Bind<RemotePreferenceService>().As<IRemotePreferenceService>().Eager();
  }
};

}  // namespace Qor::Services::RemotePreference
