/*
 * Runs the family clients against a scripted HTTP server inside the test runtime. A test queues a
 * reply with Script, makes a call on a client from Build, and steps through Exchange so that the
 * request goes out and the callback runs. LastRequest then shows what was sent, and Signer tells
 * which secret signed it. The environment takes its address from the server, so the server must
 * stay declared before it.
 */
#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/pattern.h"
#include "support/engine/http_server.h"
#include "support/runtime_test.h"
#include "weft/environment.h"
#include "weft/family_client.h"
#include "weft/host.h"
#include "weft/security.h"

namespace Testing {

// Family clients that talk to a scripted server, without retries.
class FamilyTest : public RuntimeTest {
 protected:
  FamilyTest() { Weft::SDK::WeftMonobehavior::InitWeft(); }

  template <class Client>
  Core::Own<Client> Build() {
    // Tests that need another endpoint or other options change the members before they call this.
    return Client::Builder().Build(environment, options, Weft::SDK::MasterSecret::With);
  }

  // A callback that collects into `results`.
  template <class Result>
  Weft::SDK::ResultCallback<Result> Into(std::vector<Result>& results) {
    // The callback holds `results` by reference, so the vector must live until the reply has come
    // in.
    return {&owner, [&results](const Result& result) { results.push_back(result); }};
  }

  // The reply to the next request.
  void Script(int status, std::string body = "") {
    server.Enqueue({.status = status, .body = std::move(body)});
  }
  void Exchange() { StepWithNetwork(3); }

  HttpRequest LastRequest() const {
    const std::vector<HttpRequest> requests = server.Requests();
    return requests.at(requests.size() - 1);
  }

  // Checks the signature as the backend would: "app", "user" or "master", and any session token after a bar.
  static std::string Signer(const HttpRequest& request) {
    // Group 1 is the session token with its leading bar, empty for an appId header; group 2 is the
    // text before the signature, which goes into the signing; group 3 is the signature.
    static const Core::Pattern kHeader(R"(\|(?:appId|session(\|[^|]+))\|(\S+) Signature:(\w+)$)");
    const auto header = kHeader.Find(request.Header("Authorization").value_or(""));
    if (!header) return "unsigned";

    const std::size_t start = std::string_view("/test").size();
    // Drops the prefix and the query: `/test/slots/v1/games?a=1` becomes `/slots/v1/games`.
    // Without a `?` the length is huge and substr stops at the end.
    const std::string path = request.target.substr(start, request.target.find('?') - start);
    const auto body = request.body.empty() ? std::nullopt : std::optional<std::string_view>(request.body);
    // The header does not name its secret, so the request is signed anew with each one until a
    // signature matches.
    for (const std::string secret : {"app", "user", "master"}) {
      const std::string signature = Weft::SDK::Security::SecurityUtil::Sign(
          "", secret, body, "application/json", request.method, path, header->Groups[2]);
      if (signature == header->Groups[3]) return secret + header->Groups[1];
    }
    return "unknown";
  }

  HttpServer server;
  Weft::SDK::WeftEnvironment environment{"region", "test", server.Url(), "hall", "app", "user", "master"};
  Weft::SDK::WeftOptions options = Weft::SDK::WeftOptions().MaxRetries(0);
};

}  // namespace Testing
