#include "support/backend/backend_client.h"

#include <httplib.h>

#include "core/json.h"
#include "core/text.h"
#include "weft/security.h"

namespace Testing {
namespace {

std::string BodyText(const Core::Value& body) {
  return body.IsAbsent() ? "" : Core::ToJson(body);
}

}  // namespace

BackendAnswer RawRequest::Send() const {
  httplib::Client client(address);
  client.set_url_encode(false);
  client.set_tcp_nodelay(true);
  httplib::Request request;
  request.method = method;
  request.path = target;
  request.headers = {headers.begin(), headers.end()};
  request.body = body;

  const httplib::Result result = client.send(request);
  if (!result) return {};
  return {.status = result->status,
          .body = result->body,
          .json = Core::TryParseJson(result->body).value_or(Core::Value()),
          .headers = {result->headers.begin(), result->headers.end()}};
}

BackendAnswer BackendClient::SignIn(const Core::Value& credentials) {
  BackendAnswer answer = BackendClient(environment)
                             .Post("/users/authenticate", Core::Value::Map({{"credentials", credentials}}));
  if (answer.json.Contains("sessionToken")) {
    userId = answer.json["_id"].Text();
    sessionToken = answer.json["sessionToken"].Text();
  }
  return answer;
}

BackendAnswer BackendClient::SignInAsGuest(const std::string& deviceId) {
  return SignIn(Core::Value::Array({Core::Value::Map({{"type", "silent"}, {"silentId", deviceId}})}));
}

RawRequest BackendClient::Signed(const std::string& method, const std::string& target,
                                 const std::string& body) const {
  namespace Security = Weft::SDK::Security::SecurityUtil;
  constexpr const char* kDate = "01/01/2026-12.00.00";
  constexpr const char* kContentType = "application/json";
  const std::string& secret = sessionToken.empty() ? environment.appSecret : environment.userSecret;
  const auto data = body.empty() ? std::nullopt : std::optional<std::string_view>(body);
  const std::string path = target.substr(0, target.find('?'));
  const std::string signature =
      Security::Sign(environment.appId, secret, data, kContentType, method, path, kDate);
  const std::string authorization =
      Security::BuildAuthHeader("QOR1", "HMAC-SHA256", environment.appId, sessionToken, kDate, signature);
  return {.address = Core::TrimEnd(environment.endPoint, "/"),
          .method = method,
          .target = "/" + environment.stage + target,
          .headers = {{"Authorization", authorization}, {"Content-Type", kContentType}},
          .body = body};
}

BackendAnswer BackendClient::Get(const std::string& target) const {
  return Signed("GET", target).Send();
}

BackendAnswer BackendClient::Post(const std::string& target, const Core::Value& body) const {
  return Signed("POST", target, BodyText(body)).Send();
}

BackendAnswer BackendClient::Put(const std::string& target, const Core::Value& body) const {
  return Signed("PUT", target, BodyText(body)).Send();
}

}  // namespace Testing
