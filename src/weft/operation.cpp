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

void AppendPathValue(std::string& path, std::string_view value, PathEscaping escaping) {
  // As they stand, these two would be resolved like folder names.
  if (value == "." || value == "..") {
    path += Core::Replace(value, ".", "%2E");
    return;
  }
  for (const char& character : value) {
    const std::string_view text(&character, 1);
    const bool stays = escaping == PathEscaping::Structure && Core::Contains(kSegmentPunctuation, text);
    if (stays) {
      path += text;
    } else {
      path += Core::EscapeUrl(text);
    }
  }
}

// With room for more: the query, and what the transport puts before the path.
std::optional<std::string> FillPath(const Operation& operation,
                                    std::initializer_list<std::optional<std::string_view>> values,
                                    std::size_t room) {
  std::string path;
  std::size_t size = operation.path.size() + room;
  for (const std::optional<std::string_view>& value : values) size += value ? value->size() * 3 : 0;
  path.reserve(size);
  std::string_view rest = operation.path;
  for (const std::optional<std::string_view>& value : values) {
    const std::size_t open = rest.find('{');
    const std::size_t close = rest.find('}');
    if (!value) {
      const std::string_view placeholder = rest.substr(open + 1, close - open - 1);
      LogOperationFailure(operation, fmt::format("{} request path param is required", placeholder));
      return std::nullopt;
    }
    path += rest.substr(0, open);
    AppendPathValue(path, *value, operation.escaping);
    rest.remove_prefix(close + 1);
  }
  path.append(rest);
  return path;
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
  const std::string query = QueryStringOf(arguments.queryParams);
  const std::size_t prefix = client.EndPoint().size() + client.Stage().size();
  std::optional<std::string> path = FillPath(operation, arguments.pathValues, query.size() + prefix);
  if (!path || !CheckRequiredKeys(operation, arguments.queryParams)) return;

  WeftCall call{.url = std::move(path->append(query)),
                .sessionToken = std::move(arguments.sessionToken),
                .mode = operation.mode};
  if (arguments.body) {
    call.content = std::move(*arguments.body);
    call.contentType = WeftWebRequest::CONTENT_TYPE;
  }

  WeftMonobehavior::RunCoroutine(
      WeftRequest::Send(std::string(operation.verb), client, std::move(call), operation, std::move(handler)));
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
