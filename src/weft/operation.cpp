#include "weft/operation.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/pattern.h"
#include "core/runtime.h"
#include "core/text.h"
#include "weft/host.h"
#include "weft/request.h"

namespace Weft::SDK {
namespace {

constexpr std::string_view kSegmentPunctuation = ":@!$&'()*+,;=";

void LogOperationFailure(const Operation& operation, std::string_view reason) {
  Core::LogError(fmt::format("{} response failed: {}", operation.name, reason));
}

std::string EscapePathValue(std::string_view value, PathEscaping escaping) {
  // As they stand, these two would be resolved like folder names.
  if (value == "." || value == "..") return Core::Replace(value, ".", "%2E");

  std::string escaped;
  for (const char& character : value) {
    const std::string_view text(&character, 1);
    const bool stays = escaping == PathEscaping::Structure && Core::Contains(kSegmentPunctuation, text);
    escaped += stays ? std::string(text) : Core::EscapeUrl(text);
  }
  return escaped;
}

std::optional<std::string> FillPath(const Operation& operation,
                                    const std::vector<std::optional<std::string>>& values) {
  std::string path;
  std::string_view rest = operation.path;
  for (const std::optional<std::string>& value : values) {
    const std::size_t open = rest.find('{');
    const std::size_t close = rest.find('}');
    if (!value) {
      const std::string_view placeholder = rest.substr(open + 1, close - open - 1);
      LogOperationFailure(operation, fmt::format("{} request path param is required", placeholder));
      return std::nullopt;
    }
    path += rest.substr(0, open);
    path += EscapePathValue(*value, operation.escaping);
    rest.remove_prefix(close + 1);
  }
  return path.append(rest);
}

bool CheckRequiredKeys(const Operation& operation, const QueryParams& queryParams) {
  for (const std::string& key : Core::Split(operation.requiredKeys, '&', Core::EmptyParts::Drop)) {
    if (queryParams.contains(key)) continue;
    LogOperationFailure(operation, key + " request querystring param is required");
    return false;
  }
  return true;
}

std::string QueryStringOf(const QueryParams& queryParams) {
  std::string query;
  for (const auto& [key, value] : queryParams) {
    query += query.empty() ? '?' : '&';
    query += Core::EscapeUrl(key) + '=' + Core::EscapeUrl(value);
  }
  return query;
}

void LogFailedReply(const Operation& operation, const WeftResponse& response) {
  LogOperationFailure(operation,
                      fmt::format("({})  {}", response.ResponseCode, WithoutCredentials(response.Json)));
}

}  // namespace

// Works on the raw text, since the bodies that get logged are often not valid JSON. The second form is that
// of JSON inside a JSON string.
std::string WithoutCredentials(std::string_view body) {
  static const Core::Pattern kCredential(
      R"re(((?:sessionToken|accessToken|authCode|password)\\*+"\s*+:\s*+\\*+")(?:[^"\\]++|\\.)*+)re");
  try {
    return kCredential.Replace(Core::EncodeUtf8(Core::DecodeUtf8(body)), "$1***");
  } catch (const Core::PatternError&) {
    return "***";
  }
}

void SendOperation(const WeftClient& client, const Operation& operation, OperationArguments arguments,
                   ReplyHandler handler) {
  std::optional<std::string> path = FillPath(operation, arguments.pathValues);
  if (!path || !CheckRequiredKeys(operation, arguments.queryParams)) return;

  WeftCall call{.url = std::move(path->append(QueryStringOf(arguments.queryParams))),
                .sessionToken = std::move(arguments.sessionToken),
                .mode = operation.mode};
  if (arguments.body) {
    call.content = std::move(*arguments.body);
    call.contentType = WeftWebRequest::CONTENT_TYPE;
  }

  // The caller's callback inside the handler has an owner of its own.
  auto onResponse = WeftRequest::ResponseCallback::Unowned(
      [&operation, handler = std::move(handler)](WeftResponse& response) { handler(operation, response); });
  WeftMonobehavior::RunCoroutine(
      WeftRequest::Send(std::string(operation.verb), client, std::move(call), std::move(onResponse)));
}

bool IsPayloadToRead(const Operation& operation, const WeftResponse& response) {
  const bool succeeded =
      response.ResponseCode != 0 && std::ranges::count(operation.successCodes, response.ResponseCode) > 0;
  if (!succeeded && operation.logsFailures) LogFailedReply(operation, response);
  return succeeded;
}

void LogUnreadableReply(const Operation& operation, const WeftResponse& response) {
  LogFailedReply(operation, response);
}

void ReadPayload(const Operation& operation, const WeftResponse& response, void* target,
                 void (*read)(void* target)) {
  if (!IsPayloadToRead(operation, response)) return;
  try {
    read(target);
  } catch (const std::exception&) {
    LogFailedReply(operation, response);
  }
}

}  // namespace Weft::SDK
