#include "weft/request.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "core/guid.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/net/web_request.h"
#include "weft/security.h"

namespace Weft::SDK {

namespace SecurityUtil = Security::SecurityUtil;

Core::Routine WeftWebRequest::SendWebRequest(std::string method, WeftCall call) {
  const WeftOptions& options = weftClient.WeftOptions();
  const std::vector<std::int64_t>& retryable = options.GetRetryablesHttpCodes();
  // The identifier and the readable address are only for the debug log, which a poll should not pay for.
  const bool logging = weftClient.IsDebugLoggabled();
  Method = std::move(method);
  Uri.clear();
  Uri.reserve(weftClient.EndPoint().size() + weftClient.Stage().size() + call.url.size());
  Uri.append(weftClient.EndPoint()).append(weftClient.Stage()).append(call.url);
  const std::string readableUri = logging ? Core::UnescapeUrl(Uri) : std::string();
  std::string id = logging ? Core::Guid::New().ToString() : std::string();
  if (logging) LogDebug(fmt::format("[{}][Api Call][{}] - {}", id, Method, readableUri));

  // The client's own, which this request keeps.
  const std::string& secret = weftClient.Secret(call.mode, !call.sessionToken.empty());
  if (secret.empty()) throw MissingSecretError("Unable to perform request, no secret provided!");

  double sendingSeconds = 0;
  for (int retry = 1;; ++retry) {
    const double started = Core::RealTime();
    co_await Attempt(call, secret);
    sendingSeconds += Core::RealTime() - started;
    if (logging) {
      LogDebug(fmt::format("[{}][Api Response][{}][{}] - {} - {}", id,
                           Core::RoundToInt64(sendingSeconds * 1000), Method, readableUri, ResponseCode));
    }
    if (retry > options.GetMaxRetries() || std::ranges::count(retryable, ResponseCode) == 0) break;

    co_await Core::Seconds(options.GetRetryInterval());
    if (logging) {
      id = Core::Guid::New().ToString();
      LogDebug(fmt::format("[{}][Api Call][{}][Retry {}] - {}", id, Method, retry, Uri));
    }
  }
}

Core::Routine WeftWebRequest::Attempt(const WeftCall& call, const std::string& secret) {
  const std::string_view contentType = call.contentType.empty() ? CONTENT_TYPE : call.contentType;
  const auto data = call.content.empty() ? std::nullopt : std::optional<std::string_view>(call.content);
  const std::string_view path = std::string_view(call.url).substr(0, call.url.find('?'));
  const std::string date = GetCurrentDate();
  const std::string& appId = weftClient.AppId();
  const std::string signature = SecurityUtil::Sign(appId, secret, data, contentType, Method, path, date);

  Engine::WebRequest request(Method, Uri);
  for (const auto& [name, value] : call.headerMap) request.SetHeader(name, value);
  request.SetHeader("Content-Type", contentType);
  request.SetHeader(SecurityUtil::AUTH, SecurityUtil::BuildAuthHeader("QOR1", "HMAC-SHA256", appId,
                                                                      call.sessionToken, date, signature));
  request.body = call.content;
  request.Send();
  co_await Core::Finished(request);
  FillRequestData(request);
}

std::string WeftWebRequest::GetCurrentDate() {
  return Core::UtcNow().ToLocalTime().ToString(DATE_FORMAT);
}

void WeftWebRequest::FillRequestData(Engine::WebRequest& request) {
  ResponseCode = request.Status();
  // The status alone cannot tell a refused connection from a reply that was lost on the way.
  if (ResponseCode == 0) {
    Core::LogWarning(
        fmt::format("{} {} got no answer: {}", Method, Uri.substr(0, Uri.find('?')), request.Error()));
  }
  // Half of a reply is no reply.
  ResponseBody = ResponseCode != 0 ? request.TakeResponseBody() : "";
  ServerTimeInUtc = request.ResponseHeader(SERVER_TIME_UTC).value_or("");
}

void WeftWebRequest::LogDebug(const std::string& line) const {
  Core::Log(Core::LogLevel::Debug, line);
}

namespace WeftRequest {

Core::Routine Send(std::string method, WeftClient client, WeftCall call, ResponseCallback callback) {
  WeftWebRequest request(std::move(client));
  co_await request.SendWebRequest(std::move(method), std::move(call));
  WeftResponse response{request.ResponseCode, std::move(request.ResponseBody),
                        std::move(request.ServerTimeInUtc)};
  callback(response);
}

Core::Routine GET(const WeftClient& client, WeftCall call, ResponseCallback callback) {
  return Send("GET", client, std::move(call), std::move(callback));
}

Core::Routine POST(const WeftClient& client, WeftCall call, ResponseCallback callback) {
  return Send("POST", client, std::move(call), std::move(callback));
}

Core::Routine PUT(const WeftClient& client, WeftCall call, ResponseCallback callback) {
  return Send("PUT", client, std::move(call), std::move(callback));
}

Core::Routine DELETE(const WeftClient& client, WeftCall call, ResponseCallback callback) {
  return Send("DELETE", client, std::move(call), std::move(callback));
}

}  // namespace WeftRequest

}  // namespace Weft::SDK
