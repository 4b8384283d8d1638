// The transport: it signs, sends and retries, and never interprets a reply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/callback.h"
#include "core/ordered_map.h"
#include "core/routine.h"
#include "weft/client.h"
#include "weft/result.h"

namespace Engine {
class WebRequest;
}

namespace Weft::SDK {

// What is asked of the backend. All but the URL may be left out.
struct WeftCall {
  // Relative to the client's endpoint and stage, with any query.
  std::string url;
  std::string content;
  // "application/json" when empty.
  std::string contentType;
  std::string sessionToken;
  WeftClient::Mode mode = WeftClient::APP;
  Core::OrderedMap<std::string, std::string> headerMap;
};

// One logical request with its retries. It keeps the client's settings as they were when it was made.
class WeftWebRequest {
 public:
  static constexpr std::string_view DATE_FORMAT = "dd/MM/yyyy-HH.mm.ss";
  static constexpr std::string_view CONTENT_TYPE = "application/json";
  static constexpr std::string_view SERVER_TIME_UTC = "Current-Server-Time";

  explicit WeftWebRequest(WeftClient client) : weftClient(std::move(client)) {}

  // This object must outlive the routine, which throws MissingSecretError before anything is sent when the
  // call's mode has no secret.
  Core::Routine SendWebRequest(std::string method, WeftCall call);

  // In local time, which is what the backend expects.
  static std::string GetCurrentDate();

  // Of the last attempt.
  std::int64_t ResponseCode = 0;
  std::string Uri;
  std::string Method;
  std::string ResponseBody;
  std::string ServerTimeInUtc;

 private:
  Core::Routine Attempt(const WeftCall& call, const std::string& secret);
  void FillRequestData(Engine::WebRequest& request);
  void LogDebug(const std::string& line) const;

  WeftClient weftClient;
};

// Each gives a routine to start with WeftMonobehavior::RunCoroutine. The callback runs once, in a later
// frame, unless the request cannot be signed. The reply is the callback's to keep: it may move from it.
namespace WeftRequest {

using ResponseCallback = Core::Action<WeftResponse&>;

Core::Routine Send(std::string method, WeftClient client, WeftCall call, ResponseCallback callback);

Core::Routine GET(const WeftClient& client, WeftCall call, ResponseCallback callback);
Core::Routine POST(const WeftClient& client, WeftCall call, ResponseCallback callback);
Core::Routine PUT(const WeftClient& client, WeftCall call, ResponseCallback callback);
Core::Routine DELETE(const WeftClient& client, WeftCall call, ResponseCallback callback);

}  // namespace WeftRequest

}  // namespace Weft::SDK
