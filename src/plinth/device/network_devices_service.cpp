#include "plinth/device/network_devices_service.h"

#include "core/timer.h"
#include "plinth/device/device_info.h"
#include "plinth/networking/weft_tools.h"
#include "weft/families/devices.h"
#include "weft/json/json_helpers.h"
#include "weft/utils.h"

namespace Plinth::Device {
namespace {

namespace devices = Weft::SDK::devices;

constexpr double kRegistrationRetrySeconds = 10;

// The backend's record has the description's names, but for one.
devices::Model::DevicesV1DeviceInfoModel RegistrationInfoOf(const DeviceInfoModel& description) {
  using Weft::SDK::Utils::Json::JsonHelpers::AutoDeserialize;
  auto info = AutoDeserialize<devices::Model::DevicesV1DeviceInfoModel>(description.ToMap());
  info.runtimeDeviceUniqueIdentifier = description.RuntimeUniqueIdentifier;
  return info;
}

}  // namespace

NetworkDevicesService::NetworkDevicesService(const Weft::SDK::WeftEnvironment& environment,
                                             const Weft::SDK::WeftOptions& options)
    : weftDevicesClient(devices::WeftDevicesClient::Builder().Build(environment, options)) {}

std::string NetworkDevicesService::DeviceId() const {
  return AndroidIdPrefix + Weft::SDK::WeftUtil::GetDeviceId();
}

void NetworkDevicesService::RegisterDevice(const DeviceInfoModel& deviceInfoModel, Core::Action<> callback) {
  const auto onSuccess = [this, callback] {
    callback();
    registered = true;
  };
  const auto onFailure = [this, callback, deviceInfoModel] {
    callback();
    const auto retry = [this, deviceInfoModel] { RegisterDevice(deviceInfoModel, {}); };
    Core::After(kRegistrationRetrySeconds, {this, retry}, Core::Clock::Real);
  };
  const auto onReply = [=, this](const Weft::SDK::WeftBaseResult& result) {
    Networking::WEFTTools::ProcessResult(result, Core::Action<>(this, onSuccess),
                                         Core::Action<>(this, onFailure));
  };
  weftDevicesClient->register_({.id = DeviceId(), .info = RegistrationInfoOf(deviceInfoModel)},
                               {this, onReply});
}

void NetworkDevicesService::LinkDevice(const std::string& sessionToken, Core::Action<> callback) {
  const auto onReply = [callback](const Weft::SDK::WeftBaseResult& result) {
    Networking::WEFTTools::ProcessResult(result, callback, callback);
  };
  weftDevicesClient->link({.deviceId = DeviceId()}, sessionToken, {this, onReply});
}

}  // namespace Plinth::Device
