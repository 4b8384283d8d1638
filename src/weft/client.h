#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Weft::SDK {

// A backend on the developer's own machine.
inline constexpr const char* kDevelopmentEndPoint = "http://127.0.0.1:8470";

// A request that cannot be signed.
class MissingSecretError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How one client sends its requests. The setters chain.
class WeftOptions {
 public:
  static constexpr int DEFAULT_TIMEOUT = 5000;
  static constexpr int DEFAULT_MAX_RETRIES = 3;
  static constexpr float DEFAULT_RETRY_INTERVAL = 0.5f;
  static constexpr std::array<std::int64_t, 9> DEFAULT_RETRYABLE_HTTP_CODES = {408, 429, 500, 502, 503,
                                                                               504, 509, 598, 599};

  // A process-wide switch that must be on as well for any debug line; it starts on.
  static bool GlobalDebug();
  static void SetGlobalDebug(bool on);

  WeftOptions& Debug(bool on);
  // Only stored. It is the network's limit on silence that ends a request without an answer.
  WeftOptions& Timeout(int value);
  // After the first attempt.
  WeftOptions& MaxRetries(int count);
  WeftOptions& RetryInterval(float seconds);
  WeftOptions& RetryableHttpCodes(std::vector<std::int64_t> statuses);

  bool GetDebug() const { return debug && GlobalDebug(); }
  int GetTimeout() const { return timeout; }
  int GetMaxRetries() const { return maxRetries; }
  float GetRetryInterval() const { return retryInterval; }
  const std::vector<std::int64_t>& GetRetryablesHttpCodes() const { return retryableHttpCodes; }

 private:
  bool debug = false;
  int timeout = DEFAULT_TIMEOUT;
  int maxRetries = DEFAULT_MAX_RETRIES;
  float retryInterval = DEFAULT_RETRY_INTERVAL;
  std::vector<std::int64_t> retryableHttpCodes{DEFAULT_RETRYABLE_HTTP_CODES.begin(),
                                               DEFAULT_RETRYABLE_HTTP_CODES.end()};
};

// The connection settings of one family client.
class WeftClient {
 public:
  // On whose behalf a request is made. USERAPP is USER with a session token and APP without.
  enum Mode : std::int32_t { APP = 1, USER = 2, MASTER = 3, USERAPP = 4 };

  // Both throw std::invalid_argument when the endpoint is not a web address.
  WeftClient& initialize(std::string region, std::string stage, std::string_view endpoint, std::string appId,
                         std::string appSecret, std::string userSecret, std::string masterSecret = {});
  WeftClient& initializeWithOptions(std::string region, std::string stage, std::string_view endpoint,
                                    std::string appId, std::string appSecret, std::string userSecret,
                                    std::string masterSecret, SDK::WeftOptions options);

  const std::string& AppId() const { return settings->appId; }
  // Ends in "/" when the address has no path.
  const std::string& EndPoint() const { return settings->endpoint; }
  const std::string& Stage() const { return settings->stage; }
  const std::string& Region() const { return settings->region; }
  const SDK::WeftOptions& WeftOptions() const { return *options; }
  bool IsDebugLoggabled() const { return options->GetDebug(); }
  // Follows options that their holder may still change.
  void ShareOptions(std::shared_ptr<const SDK::WeftOptions> shared) { options = std::move(shared); }

  // While this is on, every request is signed with the master secret. Mode MASTER alone does not do that.
  void OperateAsMaster(bool on) { operateAsMaster = on; }
  // Throws MissingSecretError when operating as master without a master secret.
  const std::string& Secret(Mode mode, bool hasSessionToken) const;

 private:
  // Set only by initialize, so that copies, one for each request, share them.
  struct Settings {
    std::string region;
    std::string stage;
    std::string endpoint;
    std::string appId;
    std::string appSecret;
    std::string userSecret;
    std::string masterSecret;
  };

  std::shared_ptr<const Settings> settings = std::make_shared<const Settings>();
  bool operateAsMaster = false;
  std::shared_ptr<const SDK::WeftOptions> options = std::make_shared<SDK::WeftOptions>();
};

}  // namespace Weft::SDK
