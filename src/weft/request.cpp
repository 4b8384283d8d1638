#include "weft/request.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "core/guid.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/net/web_request.h"
#include "weft/operation.h"
#include "weft/security.h"

namespace Weft::SDK {
namespace {

namespace SecurityUtil = Security::SecurityUtil;

// Where a reply goes: to a callback, or to an operation's handler.
struct Delivery {
  WeftRequest::ResponseCallback callback;
  const Operation* operation = nullptr;
  ReplyHandler handler;

  void operator()(WeftResponse& response) const {
    if (operation != nullptr) {
      handler(*operation, response);
    } else {
      callback(response);
    }
  }
};

// The date in DATE_FORMAT, in local time, which is what the backend expects.
class DateText {
 public:
  DateText() {
    const Core::DateTime now = Core::UtcNow().ToLocalTime();
    const auto end = fmt::format_to_n(text, sizeof text, "{:02}/{:02}/{:04}-{:02}.{:02}.{:02}", now.Day(),
                                      now.Month(), now.Year(), now.Hour(), now.Minute(), now.Second());
    size = std::min(end.size, sizeof text);
  }

  std::string_view View() const { return {text, size}; }

 private:
  char text[32];
  std::size_t size = 0;
};

// Where the signed header is written before the request copies it.
std::string& AuthorizationText() {
  thread_local std::string text;
  return text;
}

void LogDebug(const std::string& line) {
  Core::Log(Core::LogLevel::Debug, line);
}

Core::Routine Exchange(std::string method, WeftClient client, WeftCall call, Delivery delivery) {
  const WeftOptions& options = client.WeftOptions();
  const std::vector<std::int64_t>& retryable = options.GetRetryablesHttpCodes();
  // The identifier and the readable address are only for the debug log, which a poll should not pay for.
  const bool logging = client.IsDebugLoggabled();
  // The address is the call's own text with the endpoint and the stage put before it, in the room that an
  // operation leaves for them.
  const std::size_t prefix = client.EndPoint().size() + client.Stage().size();
  std::string uri = std::move(call.url);
  uri.reserve(prefix + uri.size());
  uri.insert(0, client.Stage()).insert(0, client.EndPoint());
  const std::string readableUri = logging ? Core::UnescapeUrl(uri) : std::string();
  std::string id = logging ? Core::Guid::New().ToString() : std::string();
  if (logging) LogDebug(fmt::format("[{}][Api Call][{}] - {}", id, method, readableUri));

  // The client's own, which this request keeps.
  const std::string& secret = client.Secret(call.mode, !call.sessionToken.empty());
  if (secret.empty()) throw MissingSecretError("Unable to perform request, no secret provided!");

  const std::string_view contentType =
      call.contentType.empty() ? WeftWebRequest::CONTENT_TYPE : std::string_view(call.contentType);
  const auto data = call.content.empty() ? std::nullopt : std::optional<std::string_view>(call.content);

  WeftResponse response;
  // The last attempt; the next one starts from its address.
  std::optional<Engine::WebRequest> request;
  double sendingSeconds = 0;
  for (int retry = 1;; ++retry) {
    const double started = Core::RealTime();
    if (request) {
      std::string address = request->Url();
      request.emplace(method, std::move(address));
    } else {
      request.emplace(method, std::move(uri));
    }
    for (const auto& [name, value] : call.headerMap) request->SetHeader(name, value);
    request->SetHeader("Content-Type", contentType);
    // The path that is signed has neither the endpoint, the stage nor the query.
    const std::string_view relative = std::string_view(request->Url()).substr(prefix);
    const DateText date;
    std::string& authorization = AuthorizationText();
    SecurityUtil::WriteSignedAuthHeader(authorization, client.AppId(), secret, data, contentType, method,
                                        relative.substr(0, relative.find('?')), call.sessionToken,
                                        date.View());
    request->SetHeader(SecurityUtil::AUTH, authorization);
    request->body = call.content;
    request->Send();
    co_await Core::Finished(*request);

    response.ResponseCode = request->Status();
    // The status alone cannot tell a refused connection from a reply that was lost on the way.
    if (response.ResponseCode == 0) {
      const std::string_view address = request->Url();
      Core::LogWarning(fmt::format("{} {} got no answer: {}", method, address.substr(0, address.find('?')),
                                   request->Error()));
    }
    // Half of a reply is no reply.
    response.Json = response.ResponseCode != 0 ? request->TakeResponseBody() : "";
    response.ServerTimeUTC = request->ResponseHeader(WeftWebRequest::SERVER_TIME_UTC).value_or("");

    sendingSeconds += Core::RealTime() - started;
    if (logging) {
      LogDebug(fmt::format("[{}][Api Response][{}][{}] - {} - {}", id,
                           Core::RoundToInt64(sendingSeconds * 1000), method, readableUri,
                           response.ResponseCode));
    }
    if (retry > options.GetMaxRetries() || std::ranges::count(retryable, response.ResponseCode) == 0) break;

    co_await Core::Seconds(options.GetRetryInterval());
    if (logging) {
      id = Core::Guid::New().ToString();
      LogDebug(fmt::format("[{}][Api Call][{}][Retry {}] - {}", id, method, retry, request->Url()));
    }
  }
  delivery(response);
}

}  // namespace

namespace WeftRequest {

Core::Routine Send(std::string method, WeftClient client, WeftCall call, ResponseCallback callback) {
  return Exchange(std::move(method), std::move(client), std::move(call), {.callback = std::move(callback)});
}

Core::Routine Send(std::string method, WeftClient client, WeftCall call, const Operation& operation,
                   ReplyHandler handler) {
  return Exchange(std::move(method), std::move(client), std::move(call),
                  {.operation = &operation, .handler = std::move(handler)});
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
