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

// What the transport sends and signs with.
class WeftWebRequest {
 public:
  static constexpr std::string_view DATE_FORMAT = "dd/MM/yyyy-HH.mm.ss";
  static constexpr std::string_view CONTENT_TYPE = "application/json";
  static constexpr std::string_view SERVER_TIME_UTC = "Current-Server-Time";
};

struct Operation;
struct ReplyHandler;

// Each gives a routine to start with WeftMonobehavior::RunCoroutine, which sends one logical request with its
// retries, with the client's settings as they were when it was made. The callback runs once, in a later
// frame, unless the request cannot be signed: the routine then throws MissingSecretError before anything is
// sent. The reply is the callback's to keep: it may move from it.
namespace WeftRequest {

using ResponseCallback = Core::Action<WeftResponse&>;

Core::Routine Send(std::string method, WeftClient client, WeftCall call, ResponseCallback callback);
// The same for an operation, which must outlive the routine: its handler gets the reply.
Core::Routine Send(std::string method, WeftClient client, WeftCall call, const Operation& operation,
                   ReplyHandler handler);

Core::Routine GET(const WeftClient& client, WeftCall call, ResponseCallback callback);
Core::Routine POST(const WeftClient& client, WeftCall call, ResponseCallback callback);
Core::Routine PUT(const WeftClient& client, WeftCall call, ResponseCallback callback);
Core::Routine DELETE(const WeftClient& client, WeftCall call, ResponseCallback callback);

}  // namespace WeftRequest

}  // namespace Weft::SDK
