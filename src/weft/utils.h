#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/callback.h"
#include "core/value.h"
#include "weft/result.h"

namespace Weft::SDK {

namespace WeftUtil {

// The id under which the backend knows this device.
std::string GetDeviceId();
std::string GetNativeAndroidId();

}  // namespace WeftUtil

namespace Utils {

namespace UtilValidate {

inline bool IsEmpty(std::string_view value) {
  return value.empty();
}

}  // namespace UtilValidate

// Signed requests to any address, outside the families. They throw std::invalid_argument when the endpoint
// is not a web address.
namespace UtilWeb {

// What these requests are signed with, for a service that checks the signature.
struct Credentials {
  std::string appId = "placeholder";
  std::string appSecret = "placeholder";
  std::string userSecret = "placeholder";
  std::string masterSecret = "placeholder";
};

Credentials& Settings();

using ResultCallback = Core::Action<const WeftBaseResult&>;

void post(std::string_view endpoint, const Core::Value& data, bool isDebug, ResultCallback callback);
void post(std::string_view endpoint, const Core::Value& data, ResultCallback callback);
void get(std::string_view endpoint, bool isDebug, ResultCallback callback);
void get(std::string_view endpoint, ResultCallback callback);

}  // namespace UtilWeb

// Derives a guest account's device user name from its guest-mode seed.
namespace UtilGuest {

// `value` receives the seed's number. The seed needs 11 to 16 hexadecimal digits: with fewer this throws
// std::out_of_range, with more or with other letters Core::ConversionError.
std::string GetMungeResult(std::string_view seed, std::int64_t& value);
std::int64_t Munge(std::int64_t dataValue, int bytesToUse = 6);

std::string GetCleanSeed(std::string_view guestModeSeed);
std::string ReverseString(std::string_view text);
int CheckRangeInclusive(int value, std::optional<int> min, std::optional<int> max, std::string_view name);

}  // namespace UtilGuest

// An identifier made from the network hardware. All of it blocks, and throws Engine::NetworkError.
namespace UtilSilent {

std::string SilentId();
std::string SilentIdOf(std::string_view hardwareAddress);
// The raw hardware address of the interface that reaches the host.
std::optional<std::string> GetCurrentMAC(const std::string& allowedURL, int port = 80);

}  // namespace UtilSilent

}  // namespace Utils
}  // namespace Weft::SDK
