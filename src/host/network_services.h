// The player, the balance and the configuration, as games see them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/enum.h"
#include "core/event.h"
#include "engine/math.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/device/device_info.h"
#include "plinth/networking/weft_tools.h"

namespace Qor::Services {
namespace UserService {

class IUserModel {
 public:
  virtual ~IUserModel() = default;

  virtual std::string Id() const = 0;
  virtual std::string FullName() const = 0;
  virtual bool HasFacebook() const = 0;
};

}  // namespace UserService

namespace DeviceInfo {

class IDeviceInfoService {
 public:
  virtual ~IDeviceInfoService() = default;

  // Null under a host that knows nothing of the device.
  virtual const Plinth::Device::DeviceInfoModel* GetDeviceInfo() const = 0;
};

}  // namespace DeviceInfo

namespace NetworkServices {

// The names are the ids of the balances.
CORE_ENUM(BalanceType, token, loyalty, credit, all = 4);

// The balances on the device. Changing them sends nothing.
class IBalanceModel {
 public:
  virtual ~IBalanceModel() = default;

  virtual std::int64_t Balance() const = 0;
  // 0 while credits are switched off.
  virtual std::int64_t CreditBalance() const = 0;
  virtual void SetCreditBalance(std::int64_t credits) = 0;
  virtual bool IsCreditsEnabled() const = 0;

  virtual void SetBalance(std::int64_t newBalance, BalanceType type = BalanceType::token) = 0;
  virtual void AddToBalance(std::int64_t amount, BalanceType type = BalanceType::token) = 0;
  // Tokens or credits, against their own balance.
  virtual bool CanWager(std::int64_t amount, BalanceType type = BalanceType::token) const = 0;

  // The old amount, then the new one.
  Core::Event<std::int64_t, std::int64_t, BalanceType> BalanceUpdated;
  Engine::Vec3 TokenBalanceCoinPosition{0};
};

// The balances on the backend. A callback gets -1 when the call failed and the player gave up.
class IBalanceService {
 public:
  virtual ~IBalanceService() = default;

  // Loads the tokens, whatever the type.
  virtual void LoadBalanceAsync(Core::Action<std::int64_t, std::string> onComplete,
                                BalanceType type = BalanceType::token) = 0;
  virtual void UpdateBalanceAsync(std::int64_t increment, const std::string& source,
                                  Core::Action<std::int64_t, BalanceType> onComplete,
                                  BalanceType type = BalanceType::token) = 0;
  virtual bool IsBalanceUpdateInProgress() const = 0;

  Core::Event<> OnBalanceUpdateRequestSent;
  Core::Event<> OnBalanceUpdateCallbackReceived;
};

class INetworkFeatureConfig {
 public:
  virtual ~INetworkFeatureConfig() = default;

  virtual std::string GetConfigValueString(std::string_view key) const = 0;
  virtual bool TryGetConfigValueAsBool(std::string_view key, bool& value) const = 0;
  virtual bool TryGetConfigValueAsString(std::string_view key, std::string& value) const = 0;
};

class INetworkUserService {
 public:
  virtual ~INetworkUserService() = default;

  virtual Plinth::Authentication::NetworkSession CurrentSession() const = 0;
};

// Games judge results by the app's rules: `ProcessResult(result, reconnectService, onSuccess, retry)`.
using Plinth::Networking::WEFTTools;

}  // namespace NetworkServices
}  // namespace Qor::Services
