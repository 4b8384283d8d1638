// The steps that all backend operations share. What differs between them is a row of data.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ordered_map.h"
#include "weft/client.h"
#include "weft/result.h"

namespace Weft::SDK {

using QueryParams = Core::OrderedMap<std::string, std::string>;

enum class PathEscaping {
  // Only what would change the path's structure; punctuation such as ":" stays.
  Structure,
  // All but letters, digits and "-._~".
  All
};

// One operation in one signing mode.
struct Operation {
  std::string_view name;
  std::string_view verb;
  // With a "{name}" for each path value.
  std::string_view path;
  // The keys that the query must have, joined by "&".
  std::string_view requiredKeys;
  WeftClient::Mode mode = WeftClient::APP;
  // The statuses whose body is the payload; 0 is an unused place.
  std::array<int, 2> successCodes{};
  bool logsFailures = false;
  PathEscaping escaping = PathEscaping::Structure;
};

struct OperationArguments {
  std::optional<std::string> body;
  // In the order of the path's placeholders.
  std::vector<std::optional<std::string>> pathValues;
  std::string sessionToken;
  const QueryParams& queryParams;
};

// The handler may move from the reply.
using ReplyHandler = std::function<void(const Operation&, WeftResponse&)>;

// `operation` must outlive the request. When a path value or a required query key is missing, this logs an
// error, sends nothing and never calls the handler.
void SendOperation(const WeftClient& client, const Operation& operation, OperationArguments arguments,
                   ReplyHandler handler);

// The reply has one of the operation's success codes. When it has not, and the operation logs failures, this
// logs the reply.
bool IsPayloadToRead(const Operation& operation, const WeftResponse& response);
// That a reply with a success code could not be read.
void LogUnreadableReply(const Operation& operation, const WeftResponse& response);

// Calls `read(target)` if the reply has a success code. A failure, of the call or of `read`, goes to the log.
void ReadPayload(const Operation& operation, const WeftResponse& response, void* target,
                 void (*read)(void* target));

// A body with its tokens and passwords masked, for the log.
std::string WithoutCredentials(std::string_view body);

}  // namespace Weft::SDK
