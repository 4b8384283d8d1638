// The steps that all backend operations share. What differs between them is a row of data.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback.h"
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

// The path values and the query are read while the request is made.
struct OperationArguments {
  std::optional<std::string> body;
  // In the order of the path's placeholders.
  std::initializer_list<std::optional<std::string_view>> pathValues;
  std::string sessionToken;
  const QueryParams& queryParams;
};

// Where the reply of an operation goes: the caller's callback, with the two ways of turning the reply into
// the callback's result, at once or after reading it on another thread. It may move from the reply.
struct ReplyHandler {
  using Deliver = void (*)(const Core::Detail::ClosurePointer& callback, const Operation& operation,
                           WeftResponse& response);

  void operator()(const Operation& operation, WeftResponse& response) const {
    (inBackground ? deliverLater : deliver)(callback, operation, response);
  }

  Core::Detail::ClosurePointer callback;
  Deliver deliver = nullptr;
  Deliver deliverLater = nullptr;
  bool inBackground = false;
};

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
