#include "weft/utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "core/crypto.h"
#include "core/numbers.h"
#include "core/pattern.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "engine/net/addresses.h"
#include "weft/host.h"
#include "weft/json/json_parser.h"
#include "weft/request.h"

namespace Weft::SDK {

std::string WeftUtil::GetDeviceId() {
  return GetNativeAndroidId();
}

std::string WeftUtil::GetNativeAndroidId() {
  return std::get<std::string>(Engine::Device::Current().plugin.Call(
      "com.qor.androidplugin.SystemInfo", "getAndroidId", {Engine::AndroidPlugin::Activity()}));
}

namespace Utils {
namespace {

// Shared with whoever else creates guest accounts: changing one renames every guest.
constexpr std::array<int, 16> kMungeOffsets = {7, 12, 3, 9, 14, 1, 10, 5, 15, 2, 8, 13, 4, 11, 6, 0};

constexpr const char* kSilentIdHost = "www.brightwell.example";

void SendRaw(std::string method, std::string_view endpoint, std::string content, bool isDebug,
             UtilWeb::ResultCallback callback) {
  const UtilWeb::Credentials& settings = UtilWeb::Settings();
  WeftClient client;
  client.initializeWithOptions("", "", endpoint, settings.appId, settings.appSecret, settings.userSecret,
                               settings.masterSecret, WeftOptions().Debug(isDebug).Timeout(5000));
  auto complete =
      WeftRequest::ResponseCallback::Unowned([callback = std::move(callback)](WeftResponse& response) {
        callback(WeftBaseResult{std::move(response)});
      });
  WeftMonobehavior::RunCoroutine(
      WeftRequest::Send(std::move(method), client, {.content = std::move(content)}, std::move(complete)));
}

}  // namespace

UtilWeb::Credentials& UtilWeb::Settings() {
  return Core::Runtime::Current().Local<Credentials>();
}

void UtilWeb::post(std::string_view endpoint, const Core::Value& data, bool isDebug,
                   ResultCallback callback) {
  SendRaw("POST", endpoint, Json::JsonParser::Serialize(data), isDebug, std::move(callback));
}

void UtilWeb::post(std::string_view endpoint, const Core::Value& data, ResultCallback callback) {
  post(endpoint, data, false, std::move(callback));
}

void UtilWeb::get(std::string_view endpoint, bool isDebug, ResultCallback callback) {
  SendRaw("GET", endpoint, "", isDebug, std::move(callback));
}

void UtilWeb::get(std::string_view endpoint, ResultCallback callback) {
  get(endpoint, false, std::move(callback));
}

std::string UtilGuest::GetMungeResult(std::string_view seed, std::int64_t& value) {
  const std::string digits = ReverseString(GetCleanSeed(seed));
  const char* end = digits.data() + digits.size();
  std::uint64_t bits = 0;
  const auto [stop, error] = std::from_chars(digits.data(), end, bits, 16);
  if (error != std::errc() || stop != end || digits.size() > kMungeOffsets.size()) {
    throw Core::ConversionError("The guest seed is not a hexadecimal number of up to 16 digits.");
  }
  value = static_cast<std::int64_t>(bits);
  const int length = Core::Count(digits);
  return Core::PadLeft(Core::FormatNumber(Munge(value, (length + 1) / 2), "X"), length, '0');
}

std::int64_t UtilGuest::Munge(std::int64_t dataValue, int bytesToUse) {
  CheckRangeInclusive(bytesToUse, 6, 8, "bytesToUse");
  std::int64_t result = 0;
  for (int position = 0; position < 2 * bytesToUse; ++position) {
    result = (result << 4) | (((dataValue & 0xf) + Core::At(kMungeOffsets, position)) & 0xf);
    dataValue >>= 4;
  }
  return result;
}

std::string UtilGuest::GetCleanSeed(std::string_view guestModeSeed) {
  static const Core::Pattern kNeitherLetterNorDigit(R"([^\p{L}\p{Nd}])");
  return kNeitherLetterNorDigit.Replace(guestModeSeed, "");
}

std::string UtilGuest::ReverseString(std::string_view text) {
  std::u32string characters = Core::DecodeUtf8(text);
  std::ranges::reverse(characters);
  return Core::EncodeUtf8(characters);
}

int UtilGuest::CheckRangeInclusive(int value, std::optional<int> min, std::optional<int> max,
                                   std::string_view name) {
  const std::string parameter = std::string(name) + ": ";
  if (min && value < *min) throw std::out_of_range(parameter + Core::Format("Value must be >= {0}", *min));
  if (max && value > *max) throw std::out_of_range(parameter + Core::Format("Value must be <= {0}", *max));
  return value;
}

std::string UtilSilent::SilentId() {
  const std::optional<std::string> address = GetCurrentMAC(kSilentIdHost);
  if (!address) throw Engine::NetworkError("No network interface has the connection's address.");
  return SilentIdOf(*address);
}

std::string UtilSilent::SilentIdOf(std::string_view hardwareAddress) {
  return "SU_" + Core::Replace(Core::Replace(Core::ToBase64(hardwareAddress), "/", "_"), "+", "-");
}

std::optional<std::string> UtilSilent::GetCurrentMAC(const std::string& allowedURL, int port) {
  const std::string local = Engine::LocalAddressTowards(allowedURL, port);
  for (const Engine::NetworkInterface& candidate : Engine::NetworkInterfaces()) {
    if (std::ranges::count(candidate.addresses, local) > 0) return candidate.hardwareAddress;
  }
  return std::nullopt;
}

}  // namespace Utils
}  // namespace Weft::SDK
