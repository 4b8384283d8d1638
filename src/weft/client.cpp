#include "weft/client.h"

#include <utility>

#include "core/pattern.h"
#include "core/runtime.h"
#include "core/text.h"
#include "weft/utils.h"

namespace Weft::SDK {
namespace {

struct GlobalDebugSwitch {
  bool on = true;
};

std::string NormalEndpoint(std::string_view text) {
  static const Core::Pattern kAddress(R"((?i)^(https?://[^\s/?#]+)(/?)(.*)$)");
  const auto match = kAddress.Find(Core::Trim(text));
  if (!match) throw std::invalid_argument(Core::Format("The endpoint '{0}' is not a web address.", text));
  return Core::ToLower(match->Groups[1]) + "/" + match->Groups[3];
}

}  // namespace

bool WeftOptions::GlobalDebug() {
  return Core::Runtime::Current().Local<GlobalDebugSwitch>().on;
}

void WeftOptions::SetGlobalDebug(bool on) {
  Core::Runtime::Current().Local<GlobalDebugSwitch>().on = on;
}

WeftOptions& WeftOptions::Debug(bool on) {
  debug = on;
  return *this;
}

WeftOptions& WeftOptions::Timeout(int value) {
  timeout = value;
  return *this;
}

WeftOptions& WeftOptions::MaxRetries(int count) {
  maxRetries = count;
  return *this;
}

WeftOptions& WeftOptions::RetryInterval(float seconds) {
  retryInterval = seconds;
  return *this;
}

WeftOptions& WeftOptions::RetryableHttpCodes(std::vector<std::int64_t> statuses) {
  retryableHttpCodes = std::move(statuses);
  return *this;
}

WeftClient& WeftClient::initialize(std::string region, std::string stage, std::string_view endpoint,
                                   std::string appId, std::string appSecret, std::string userSecret,
                                   std::string masterSecret) {
  return initializeWithOptions(std::move(region), std::move(stage), endpoint, std::move(appId),
                               std::move(appSecret), std::move(userSecret), std::move(masterSecret), {});
}

WeftClient& WeftClient::initializeWithOptions(std::string region, std::string stage,
                                              std::string_view endpoint, std::string appId,
                                              std::string appSecret, std::string userSecret,
                                              std::string masterSecret, SDK::WeftOptions options) {
  settings = std::make_shared<const Settings>(Settings{.region = std::move(region),
                                                       .stage = std::move(stage),
                                                       .endpoint = NormalEndpoint(endpoint),
                                                       .appId = std::move(appId),
                                                       .appSecret = std::move(appSecret),
                                                       .userSecret = std::move(userSecret),
                                                       .masterSecret = std::move(masterSecret)});
  this->options = std::make_shared<SDK::WeftOptions>(std::move(options));
  return *this;
}

const std::string& WeftClient::Secret(Mode mode, bool hasSessionToken) const {
  if (operateAsMaster) {
    if (Utils::UtilValidate::IsEmpty(settings->masterSecret)) {
      throw MissingSecretError("Master secret key not set");
    }
    return settings->masterSecret;
  }
  return mode == USER || (mode == USERAPP && hasSessionToken) ? settings->userSecret : settings->appSecret;
}

}  // namespace Weft::SDK
