/*
 * Sends real HTTP requests to a local server and checks what arrives, what is logged and what the
 * callback gets. The fixture creates the host object and connects a client; Start then queues a
 * request, and stepping the runtime with the network carries it out and fills `replies`.
 * Signatures are compared with those of the openssl command, so the expected values do not come
 * from the code under test. Further tests cover the choice of secret, retries, lost replies and
 * the host object itself.
 */
#include "weft/request.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <tuple>

#include "core/text.h"
#include "engine/device/files.h"
#include "support/engine/http_server.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"
#include "weft/host.h"
#include "weft/utils.h"

namespace Weft::SDK {
namespace {

// The hexadecimal digest of `input`, by the `openssl dgst` command.
std::string OpensslDigest(const std::string& options, const std::string& input) {
  const Testing::TempFolder folder;
  // The input goes through a file, so quotes and line breaks in it never meet the shell. `options`
  // is pasted in unquoted, which lets it carry several arguments such as "-sha256 -hmac user-key".
  Engine::WriteFileAtomically(folder.Path() / "input", input);
  const std::string command = "openssl dgst -r " + options + " '" + (folder.Path() / "input").string() + "'";
  char line[512] = {};
  if (FILE* output = popen(command.c_str(), "r")) {
    std::fgets(line, sizeof line, output);
    pclose(output);
  }
  // With -r, openssl prints the digest first, then a space and the file name, so the first piece
  // is the digest.
  return Core::Split(line, ' ').front();
}

class TransportTest : public Testing::RuntimeTest {
 protected:
  TransportTest() {
    // Must come before any request: without the host object RunCoroutine starts nothing, as
    // WeftHostTest shows.
    WeftMonobehavior::InitWeft();
    Connect(server.Url());
  }

  void Connect(const std::string& endpoint, const WeftOptions& options = {}) {
    // The three keys differ so that a signature reveals which of them was used. Tests may call
    // Connect again to change the endpoint or the options.
    client.initializeWithOptions("region", "qa", endpoint, "hall", "app-key", "user-key", "master-key",
                                 options);
  }

  void Start(const std::string& method, WeftCall call) {
    WeftMonobehavior::RunCoroutine(
        WeftRequest::Send(method, client, std::move(call),
                          {&owner, [this](const WeftResponse& reply) { replies.push_back(reply); }}));
  }

  // Steps well past the longest run of retries, so that a second callback would show.
  WeftResponse Exchange(const std::string& method, WeftCall call) {
    // Earlier replies are dropped so that the count below concerns this call alone.
    replies.clear();
    Start(method, std::move(call));
    // The callback must not run inside Start; callers may rely on it coming in a later step.
    EXPECT_TRUE(replies.empty());
    Testing::StepWithNetwork(180);
    EXPECT_EQ(replies.size(), 1u);
    // at() throws when no reply came, where operator[] would read past the end.
    return replies.at(0);
  }

  // The date is part of both the header and the signed text, so tests take it before sending and
  // compare it to the second.
  static std::string LocalDate() { return Core::UtcNow().ToLocalTime().ToString("dd/MM/yyyy-HH.mm.ss"); }

  Testing::HttpServer server;
  WeftClient client;
  std::vector<WeftResponse> replies;
};

TEST_F(TransportTest, SignsABodyAsOpensslDoes) {
  const std::string body = R"({"name":"é"})";
  const std::string date = LocalDate();
  Exchange("POST",
           {.url = "/users/login?a=1", .content = body, .sessionToken = "tok", .mode = WeftClient::USER});

  // The signed text is the method, the MD5 of the body, the content type, the path and the date,
  // one per line. The path is signed without the query and without the stage: "/users/login" here,
  // though the server sees "/qa/users/login?a=1".
  const std::string text =
      "POST\n" + OpensslDigest("-md5", body) + "\napplication/json\n/users/login\n" + date;
  const Testing::HttpRequest sent = server.Requests().at(0);
  EXPECT_EQ(sent.target, "/qa/users/login?a=1");
  EXPECT_EQ(sent.body, body);
  EXPECT_EQ(sent.Header("Authorization"), "QOR1-HMAC-SHA256 Credentials:hall|session|tok|" + date +
                                              " Signature:" + OpensslDigest("-sha256 -hmac user-key", text));
}

TEST_F(TransportTest, SignsWithTheSecretOfTheMomentOfTheCall) {
  const std::string date = LocalDate();
  client.OperateAsMaster(true);
  Start("GET", {.url = "/config", .headerMap = {{"X-Trace", "7"}}});
  // Master mode is switched off before the network has had a step. The request must still carry
  // the master signature, so the secret is fixed when the call is made and not when it is sent.
  client.OperateAsMaster(false);
  Testing::StepWithNetwork(2);

  const Testing::HttpRequest sent = server.Requests().at(0);
  EXPECT_EQ(sent.Header("Content-Type"), "application/json");
  EXPECT_EQ(sent.Header("X-Trace"), "7");
  // Without a body the signed text shrinks to method, path and date, even though a Content-Type
  // header is sent. Without a session token the credentials say "appId" instead.
  EXPECT_EQ(sent.Header("Authorization"),
            "QOR1-HMAC-SHA256 Credentials:hall|appId|" + date +
                " Signature:" + OpensslDigest("-sha256 -hmac master-key", "GET\n/config\n" + date));
}

TEST_F(TransportTest, ChoosesTheSecretByMode) {
  // The token matters for USERAPP, which takes the user key with one and the app key without.
  // MASTER yields the app key here because OperateAsMaster has not been called.
  const std::tuple<WeftClient::Mode, bool, const char*> cases[] = {{WeftClient::APP, true, "app-key"},
                                                                   {WeftClient::USER, false, "user-key"},
                                                                   {WeftClient::MASTER, true, "app-key"},
                                                                   {WeftClient::USERAPP, false, "app-key"},
                                                                   {WeftClient::USERAPP, true, "user-key"}};
  for (const auto& [mode, hasToken, secret] : cases) EXPECT_EQ(client.Secret(mode, hasToken), secret);
}

TEST_F(TransportTest, SendsNothingWithoutASecret) {
  client.initialize("region", "qa", server.Url(), "hall", "", "user-key");
  Start("GET", {.url = "/a"});
  client.OperateAsMaster(true);
  // Operating as master overrides the mode of the call: this USER request fails for want of the
  // master key, although a user key was given.
  Start("GET", {.url = "/a", .mode = WeftClient::USER});
  Testing::StepWithNetwork(3);
  EXPECT_TRUE(TakeError("Unable to perform request, no secret provided!"));
  EXPECT_TRUE(TakeError("Master secret key not set"));
  EXPECT_TRUE(server.Requests().empty());
  // A refused request is logged but its callback is never called, so code that waits for the reply
  // must not count on one.
  EXPECT_TRUE(replies.empty());
}

TEST_F(TransportTest, RetriesAfterAPauseAndLogsNoSecret) {
  Connect(server.Url(), WeftOptions().Debug(true).RetryInterval(1));
  for (const int status : {503, 429, 200}) server.Enqueue({status, "reply-body"});
  Start("PUT", {.url = "/a%20b", .content = "request-body", .sessionToken = "tok"});
  // These steps end within the pause, so just the first attempt has arrived. The next 80 cover
  // both retries.
  Testing::StepWithNetwork(55);
  EXPECT_EQ(server.Requests().size(), 1u);
  Testing::StepWithNetwork(80);

  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].ResponseCode, 200);
  // Each attempt is signed afresh. A retry with the first header would carry an outdated date.
  EXPECT_NE(server.Requests().at(0).Header("Authorization"), server.Requests().at(2).Header("Authorization"));
  ASSERT_EQ(notes.size(), 6u);
  // Notes 0 and 4 announce the first and third attempts, and note 5 the final reply. The first and
  // last show the address unescaped, while a retry shows it as sent, with "%20".
  EXPECT_THAT(notes[0], testing::EndsWith("][Api Call][PUT] - " + server.Url("/qa/a b")));
  EXPECT_THAT(notes[4], testing::EndsWith("][Api Call][PUT][Retry 2] - " + server.Url("/qa/a%20b")));
  EXPECT_THAT(notes[5], testing::EndsWith("][PUT] - " + server.Url("/qa/a b") + " - 200"));
  // The pattern matches the session token, both bodies and all three keys, so none of them may
  // appear even with Debug on.
  EXPECT_THAT(Core::Join(notes, "\n"), testing::Not(testing::ContainsRegex("tok|-body|-key")));
}

TEST_F(TransportTest, StopsAsTheOptionsSay) {
  // By default a 500 is tried four times, the first attempt and three retries, while a 404 is
  // tried once. No retries, or an empty list of codes, also leaves one attempt.
  const std::tuple<WeftOptions, int, const char*> cases[] = {
      {WeftOptions(), 500, "4"},
      {WeftOptions(), 404, "1"},
      {WeftOptions().MaxRetries(0), 500, "1"},
      {WeftOptions().RetryableHttpCodes({}), 500, "1"}};
  for (const auto& [options, status, attempts] : cases) {
    Connect(server.Url(), options);
    // The server answers with its own count of requests, so the body of the final reply is the
    // number of attempts. Each case gets a new handler and so starts from 1.
    server.Handle([status, count = 0](const Testing::HttpRequest&) mutable {
      return Testing::HttpReply{status, std::to_string(++count)};
    });
    const WeftResponse reply = Exchange("DELETE", {.url = "/a"});
    EXPECT_EQ(reply.ResponseCode, status);
    EXPECT_EQ(reply.Json, attempts);
  }
}

TEST_F(TransportTest, NoAnswerIsStatusZeroAndIsNotRetried) {
  // The first endpoint breaks off in the middle of the body and the second refuses the connection.
  // Both must end as status 0 with no text, so part of a body is never passed on.
  server.Enqueue({.body = std::string(1000, 'x'), .delivery = Testing::HttpReply::Delivery::BreakOff});
  for (const std::string& endpoint : {server.Url(), std::string(Testing::kDeadUrl)}) {
    Connect(endpoint);
    const WeftResponse reply = Exchange("GET", {.url = "/a"});
    EXPECT_EQ(reply.ResponseCode, 0);
    EXPECT_EQ(reply.Json, "");
  }
  // The broken reply was not followed by another attempt, though the default options retry a 500.
  // The server may already have acted on the request.
  EXPECT_EQ(server.Requests().size(), 1u);
  // A reply lost on the way and a refused connection are told apart in the log.
  EXPECT_THAT(notes, testing::IsSupersetOf(
                         {"GET " + server.Url("/qa/a") + " got no answer: Transferred a partial file",
                          "GET " + std::string(Testing::kDeadUrl) +
                              "/qa/a got no answer: Couldn't connect to server"}));
}

TEST_F(TransportTest, DeliversTheErrorBodyAndTheServerTime) {
  server.Enqueue(
      {401, R"({"code":200009,"message":"x"})", {{"current-server-time", "2024-03-05T14:07:09.000Z"}}});
  const WeftBaseResult result{Exchange("GET", {.url = "/a"})};
  EXPECT_EQ(result.ResponseStatusCode(), 401);
  EXPECT_EQ(result.WeftError().code, 200009);
  EXPECT_EQ(result.WeftError().message, "x");
  EXPECT_EQ(result.getServerTimeUtc().value().ToIso8601(), "2024-03-05T14:07:09Z");
}

TEST_F(TransportTest, PostsToARawAddress) {
  server.Enqueue({201, "made"});
  // UtilWeb takes a complete address, so no stage is put before the path, and it writes the map as
  // the JSON body.
  Utils::UtilWeb::post(
      server.Url("/legacy/user"), Core::Value::Map({{"a", 1}}),
      {&owner, [this](const WeftBaseResult& result) { replies.push_back(result.WeftResponse); }});
  Testing::StepWithNetwork(2);
  EXPECT_EQ(server.Requests().at(0).target, "/legacy/user");
  EXPECT_EQ(server.Requests().at(0).body, R"({"a":1})");
  EXPECT_EQ(replies.at(0).Json, "made");
  // Other schemes are refused by an exception at the call itself, not through the callback.
  EXPECT_THROW(Utils::UtilWeb::get("file:///etc/hostname", nullptr), std::invalid_argument);
}

using WeftHostTest = Testing::RuntimeTest;

TEST_F(WeftHostTest, RunsNothingUntilItExistsAndIsMadeOnce) {
  EXPECT_FALSE(WeftMonobehavior::RunCoroutine(WeftRequest::GET({}, {}, nullptr)).IsActive());
  EXPECT_THAT(notes, testing::ElementsAre(">>>>>Weft instance doesn't exist"));
  WeftMonobehavior::InitWeft();
  const Core::Ref<WeftMonobehavior> first = WeftMonobehavior::Instance();
  WeftMonobehavior::InitWeft();
  // The reference was taken before the second InitWeft and must still hold after it.
  EXPECT_TRUE(first);
}

}  // namespace
}  // namespace Weft::SDK
