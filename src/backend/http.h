// What travels between the app and the local backend, apart from any HTTP library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace Backend {

// Codes of the error body that the app acts on. Any other error carries its HTTP status as its code.
namespace ErrorCode {
inline constexpr std::int32_t kNoEarlierAccount = 200003;
inline constexpr std::int32_t kCredentialInUse = 200004;
inline constexpr std::int32_t kNoSessionToken = 200009;
inline constexpr std::int32_t kInvalidSessionToken = 200010;
inline constexpr std::int32_t kUserInUse = 200015;
inline constexpr std::int32_t kOrderAlreadyValidated = 9409331;
}  // namespace ErrorCode

struct Request {
  std::string method;
  // As it was sent, and so as it was signed: still escaped, and without the query.
  std::string path;
  std::map<std::string, std::string> query;
  // Names are in lower case.
  std::map<std::string, std::string> headers;
  std::string body;

  // Empty when missing.
  std::string Header(const std::string& name) const;
  std::string Query(const std::string& name) const;
};

struct Reply {
  static Reply Json(const Core::Value& body, int status = 200);
  static Reply Error(int status, std::string_view message, std::optional<std::int32_t> code = {});

  int status = 200;
  std::string body = "{}";
  std::string contentType = "application/json";
  std::map<std::string, std::string> headers;
  // Closes the connection after this many bytes of the body.
  std::optional<std::size_t> breakOffAfter;
};

// Stands between the socket and the backend. `answer` carries the request out, if it is called.
using Interceptor = std::function<Reply(const Request& request, const std::function<Reply()>& answer)>;

// Thrown to end a request with an error reply. Whatever the request has written is rolled back.
class Refusal : public std::runtime_error {
 public:
  Refusal(int status, const std::string& message) : Refusal(status, message, status) {}
  Refusal(int status, const std::string& message, std::int32_t code)
      : std::runtime_error(message), status(status), code(code) {}

  Reply ToReply() const { return Reply::Error(status, what(), code); }

  int status;
  std::int32_t code;
};

// Readers for the members of a request's JSON. They refuse with 400 what is missing or of another kind.
const std::string& RequireText(const Core::Value& object, std::string_view key);
// A whole number, also one written as "5.0", within what a double holds exactly.
std::int64_t RequireInteger(const Core::Value& object, std::string_view key);
const Core::Value& RequireMap(const Core::Value& object, std::string_view key);
const Core::Value& RequireArray(const Core::Value& object, std::string_view key);
// Empty when it is missing.
std::string OptionalText(const Core::Value& object, std::string_view key);

// Amounts are doubles on the wire, so none may be larger than this.
inline constexpr std::int64_t kLargestAmount = std::int64_t{1} << 53;

}  // namespace Backend
