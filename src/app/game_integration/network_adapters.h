// The framework's account services behind the interfaces that games know.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/game_activation.h"
#include "host/game_services.h"
#include "host/network_services.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/feature_config/feature_config_model.h"

namespace Qor::Services {
namespace UserService {

// Lets games read the player's identity without seeing the framework's own user model. Nothing is
// cached: each getter asks model.User() again, so a change of user shows at the next call.
class UserModel final : public Core::Object, public IUserModel {
 public:
  explicit UserModel(Plinth::Authentication::IUserModel& model) : model(model) {}

  std::string Id() const override { return model.User().Id(); }
  std::string FullName() const override { return model.User().FbName(); }
  bool HasFacebook() const override { return model.User().HasFacebook(); }

 private:
  // Held by reference, so the framework's model must outlive this adapter. The same holds for the
  // references in the other adapters here.
  Plinth::Authentication::IUserModel& model;
};

}  // namespace UserService

namespace DeviceInfo {

class DeviceInfoService final : public Core::Object, public IDeviceInfoService {
 public:
  explicit DeviceInfoService(Plinth::Device::IDeviceInfoService& service) : service(service) {}

  // The service returns a reference and this passes on its address, so the result is not null. The
  // caller does not own it and must not delete it.
  const Plinth::Device::DeviceInfoModel* GetDeviceInfo() const override { return &service.GetDeviceInfo(); }

 private:
  Plinth::Device::IDeviceInfoService& service;
};

}  // namespace DeviceInfo

namespace NetworkServices {

// Passes on changes only of the balances that have a BalanceType.
class BalanceModel final : public Core::Object, public IBalanceModel {
 public:
  BalanceModel(Plinth::Balance::IBalanceModel& model, Plinth::FeatureConfig::IFeatureConfigModel& features);

  std::int64_t Balance() const override;
  std::int64_t CreditBalance() const override;
  void SetCreditBalance(std::int64_t credits) override;
  bool IsCreditsEnabled() const override;
  void SetBalance(std::int64_t newBalance, BalanceType type) override;
  void AddToBalance(std::int64_t amount, BalanceType type) override;
  bool CanWager(std::int64_t amount, BalanceType type) const override;

 private:
  // Subscribed to the framework's event by the constructor. It parses the id into a BalanceType
  // and raises this class's own event with the typed result.
  void OnBalanceUpdated(const std::string& balanceId, std::int64_t oldAmount, std::int64_t newAmount);

  Plinth::Balance::IBalanceModel& model;
  Plinth::FeatureConfig::IFeatureConfigModel& features;
  // Fixed by the first read.
  mutable std::optional<bool> creditsEnabled;
};

// Answers a failure with the in-game reconnect dialog. Each adjustment names the game being played.
class BalanceService final : public Core::Object, public IBalanceService {
 public:
  BalanceService(Plinth::Balance::IBalanceService& service,
                 Modules::Games::IGameReconnectDialogService& dialog,
                 Modules::Games::IGameActivationModel& games)
      : service(service), dialog(dialog), games(games) {}

  void LoadBalanceAsync(Core::Action<std::int64_t, std::string> onComplete, BalanceType type) override;
  void UpdateBalanceAsync(std::int64_t increment, const std::string& source,
                          Core::Action<std::int64_t, BalanceType> onComplete, BalanceType type) override;
  bool IsBalanceUpdateInProgress() const override;

 private:
  void EndUpdate();
  // Makes one try of an adjustment. clientUuid must stay the same from the first try to the last,
  // which is why it is a parameter and is not created inside.
  void Adjust(std::int64_t increment, const std::string& source,
              Core::Action<std::int64_t, BalanceType> onComplete, BalanceType type,
              const std::string& clientUuid);

  Plinth::Balance::IBalanceService& service;
  Modules::Games::IGameReconnectDialogService& dialog;
  Modules::Games::IGameActivationModel& games;
  // True from the sending of an adjustment until its answer, good or bad. Loading a balance does
  // not touch it.
  bool isUpdating = false;
};

// Gives games read access to the feature configuration. The lookups go straight to the framework's
// model and keep no copy, unlike BalanceModel, which holds on to its credits flag after one read.
class NetworkFeatureConfig final : public Core::Object, public INetworkFeatureConfig {
 public:
  explicit NetworkFeatureConfig(Plinth::FeatureConfig::IFeatureConfigModel& model) : model(model) {}

  std::string GetConfigValueString(std::string_view key) const override {
    return model.GetConfigValueString(key);
  }
  // The result says what the model answered and value is filled by the model itself, so a caller
  // that wants a default should set value before the call.
  bool TryGetConfigValueAsBool(std::string_view key, bool& value) const override {
    return model.TryGetConfigValueAsBool(key, value);
  }
  bool TryGetConfigValueAsString(std::string_view key, std::string& value) const override {
    return model.TryGetConfigValueAsString(key, value);
  }

 private:
  Plinth::FeatureConfig::IFeatureConfigModel& model;
};

// Shows games the current session and nothing else of the authentication service. The session is
// returned by value, so a caller that needs the latest one has to ask again instead of keeping its
// copy.
class NetworkUserService final : public Core::Object, public INetworkUserService {
 public:
  explicit NetworkUserService(Plinth::Authentication::IAuthenticationService& service) : service(service) {}

  Plinth::Authentication::NetworkSession CurrentSession() const override { return service.CurrentSession(); }

 private:
  Plinth::Authentication::IAuthenticationService& service;
};

}  // namespace NetworkServices
}  // namespace Qor::Services
