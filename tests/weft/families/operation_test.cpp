/*
 * Drives the clients' operations end to end against the fixture's server: how arguments become
 * paths, queries and bodies, which secret signs them, which replies give a payload, and what is
 * logged or dropped when a call fails. A test sets up replies, starts calls and steps the runtime,
 * as callbacks run only then. It reads the collected results, the server's requests and the
 * `errors` list, and takes expected lines out of that list as it goes.
 */
#include "weft/families/bonus.h"
#include "weft/families/devices.h"
#include "weft/families/family_fixture.h"
#include "weft/families/gift.h"
#include "weft/families/leaderboard.h"
#include "weft/families/legal.h"
#include "weft/families/progression.h"
#include "weft/families/slots.h"
#include "weft/families/store.h"
#include "weft/families/users.h"

namespace {

using namespace Weft::SDK;
using testing::ElementsAre;
using OperationTest = Testing::FamilyTest;

TEST_F(OperationTest, ASpinGoesOutAndComesBackTyped) {
  std::vector<slots::Result::SpinResult> results;
  // tokensWon is too large for 32 bits, and the extra key `unknown` must not keep the rest from
  // being read.
  Script(200, R"({"gameId":"g1","data":{"stops":[3,4]},"tokensWon":5000000000,"unknown":1})");
  Build<slots::WeftSlotsClient>()->spin({.baseBet = 25, .coinValue = 0}, {.gameId = "g1"}, "token",
                                        {{"z key", "a/b&c=é"}, {"a", ""}}, Into(results));
  EXPECT_TRUE(results.empty());
  Exchange();

  // Keys and values are both percent-encoded, `é` as its two UTF-8 bytes, and an empty value still
  // leaves `a=`.
  EXPECT_EQ(LastRequest().target, "/test/slots/v1/games/g1/spin?z%20key=a%2Fb%26c%3D%C3%A9&a=");
  // coinValue is sent although it is 0, because it was set.
  EXPECT_EQ(LastRequest().body, R"({"baseBet":25,"coinValue":0})");
  ASSERT_EQ(results.size(), 1u);
  const auto& spin = results[0].SlotsV1SpinResponseModel.value();
  EXPECT_EQ(spin.tokensWon, 5'000'000'000);
  EXPECT_EQ(spin.data["stops"], Core::Value::Array({3, 4}));
  EXPECT_FALSE(spin.metaData.HasValue());
}

TEST_F(OperationTest, APathValueStaysOneSegment) {
  struct Case {
    std::string value;
    std::string structureEscaped;
    std::string allEscaped;
  };
  // The link operation leaves `:` as it is, while the other two escape it too. A `%` is always
  // escaped, so `%2F` goes out as `%252F` and stays text. Dots are escaped only when the whole
  // value is `..`; in `../x` the escaped slash already keeps it one segment.
  for (const Case& test : {Case{"ANDROID_ID:a1", "ANDROID_ID:a1", "ANDROID_ID%3Aa1"},
                           Case{"../x?y#z %2F", "..%2Fx%3Fy%23z%20%252F", "..%2Fx%3Fy%23z%20%252F"},
                           Case{"..", "%2E%2E", "%2E%2E"}, Case{"", "", ""}}) {
    Build<devices::WeftDevicesClient>()->link({test.value}, "token", nullptr);
    Exchange();
    EXPECT_EQ(LastRequest().target, "/test/devices/v1/link/" + test.structureEscaped);
    // Signer works from the path as the server received it, so a match shows that the signed path
    // and the sent path were escaped alike.
    EXPECT_EQ(Signer(LastRequest()), "user|token");

    Build<gift::WeftGiftClient>()->claimGift({test.value}, "token", nullptr);
    Exchange();
    EXPECT_EQ(LastRequest().target, "/test/gift/v1/claim/" + test.allEscaped);

    Build<users::WeftUsersClient>()->getUserFeatureState({test.value}, "token", {}, nullptr);
    Exchange();
    EXPECT_EQ(LastRequest().target, "/test/users/v1/feature/" + test.allEscaped);
  }
  EXPECT_TRUE(TakeError("response failed: (404)"));
}

TEST_F(OperationTest, TheFirstMissingArgumentIsLoggedAndNothingIsSent) {
  std::vector<leaderboard::Result::GetRanksResult> results;
  const auto client = Build<leaderboard::WeftLeaderboardClient>();
  // Two path values and the whole query are absent here, yet only the first gap, `item`, is
  // reported. The second call fills the path, so the check moves on to the query and stops at
  // `limit`.
  client->getRanks({.path = "p", .scope = "s"}, "token", {}, Into(results));
  client->getRanks({"p", "s", "i", "w"}, "token", {{"projection", ""}}, Into(results));
  Exchange();

  EXPECT_THAT(std::exchange(errors, {}),
              ElementsAre("getRanks response failed: item request path param is required",
                          "getRanks response failed: limit request querystring param is required"));
  EXPECT_TRUE(server.Requests().empty());
  // A call that fails its argument check does not run its callback, unlike one that fails at the
  // server.
  EXPECT_TRUE(results.empty());
}

TEST_F(OperationTest, OnlyAnOperationsOwnSuccessCodesGiveAPayload) {
  const auto client = Build<users::WeftUsersClient>();
  std::vector<users::Result::PostUsersCreateResult> created;
  std::vector<users::Result::PostUsersLoginResult> loggedIn;
  std::vector<users::Result::PostUsersAuthenticateResult> authenticated;
  for (const int status : {200, 201}) {
    server.Handle([status](const Testing::HttpRequest&) { return Testing::HttpReply{status, "{}"}; });
    client->postUsersCreate({}, Into(created));
    client->postUsersLogin({}, Into(loggedIn));
    client->postUsersAuthenticate({}, Into(authenticated));
    Exchange();
    // Create takes only 201, login only 200, and authenticate both. A status that belongs to
    // another operation still calls back, but without a payload.
    EXPECT_EQ(created.back().UserModel.has_value(), status == 201);
    EXPECT_EQ(loggedIn.back().AuthenticatedModel.has_value(), status == 200);
    EXPECT_TRUE(authenticated.back().AuthenticatedModel.has_value());
  }
  EXPECT_THAT(std::exchange(errors, {}), ElementsAre("postUsersCreate response failed: (200)  {}",
                                                     "postUsersLogin response failed: (201)  {}"));
}

TEST_F(OperationTest, WithoutAnAnswerBothTwinsCallBackAndOnlyTheUsersLogs) {
  // This has to come before Build, which hands the environment to the client.
  environment.endPoint = Testing::kDeadUrl;
  const auto client = Build<users::WeftUsersClient>();
  std::vector<users::Result::GetUserRetrieveResult> results;
  // The overload without a session token stays silent about the failure.
  client->getUserRetrieve({"u1"}, Into(results));
  Exchange();
  EXPECT_TRUE(errors.empty());

  client->getUserRetrieve({"u1"}, "token", Into(results));
  Exchange();
  EXPECT_THAT(std::exchange(errors, {}), ElementsAre("getUserRetrieve response failed: (0)  "));
  ASSERT_EQ(results.size(), 2u);
  // Status 0 stands for no answer at all. The two results show that both overloads called back.
  EXPECT_EQ(results[1].ResponseStatusCode(), 0);
}

TEST_F(OperationTest, TheFailureLineHidesCredentialsButTheResultKeepsThem) {
  std::vector<users::Result::PostUsersLoginResult> results;
  // The bodies hold a token with an escaped quote, a token cut off before its closing quote, a
  // token inside JSON that is itself a string, and a stray byte that is not valid UTF-8. The check
  // looks for `cret`, not `secret`: masking that stopped at the escaped quote in `se\"cret` would
  // leave just that tail in the log.
  for (const std::string body :
       {R"({"sessionToken" : "se\"cret","_id":"u1"})", R"({"sessionToken":"secret)",
        R"({"data":"{\"sessionToken\":\"secret\"}","_id":"u1"})", "\xff{\"accessToken\":\"secret\"}"}) {
    Script(500, body);
    Build<users::WeftUsersClient>()->postUsersLogin({}, Into(results));
    Exchange();
    EXPECT_THAT(std::exchange(errors, {}),
                ElementsAre(AllOf(testing::HasSubstr("Token"), testing::HasSubstr("***"),
                                  Not(testing::HasSubstr("cret")))));
    EXPECT_EQ(results.back().getResponseJson(), body);
  }
}

TEST_F(OperationTest, MasterSigningCoversItsOwnRetriesAndNoLaterRequest) {
  // One retry without a wait: the DELETE is answered with 503, so it is sent twice.
  options.MaxRetries(1).RetryInterval(0);
  const auto client = Build<users::WeftUsersClient>();
  server.Handle([](const Testing::HttpRequest& request) {
    return Testing::HttpReply{request.method == "DELETE" ? 503 : 200};
  });
  {
    // The scope closes before the runtime steps, so the retry happens after it has ended. It must
    // still use the master secret, while the logout started next must not.
    const MasterSigning master(*client);
    client->deleteUsersUser({"u1"}, nullptr);
  }
  client->postUsersLogout("token", nullptr);
  // Takes twice the steps of Exchange to leave room for the retry.
  Testing::StepWithNetwork(6);

  std::vector<std::string> signers;
  for (const Testing::HttpRequest& request : server.Requests()) signers.push_back(Signer(request));
  // The logout may reach the server before the retry does, so the order is left open.
  EXPECT_THAT(signers, testing::UnorderedElementsAre("master", "master", "user|token"));
}

TEST_F(OperationTest, AReplyIsDroppedWhenItsCallerHasGone) {
  auto caller = Core::Make<Core::Object>();
  Script(200, "[]");
  Build<slots::WeftSlotsClient>()->games({caller.Get(), [] { ADD_FAILURE() << "called"; }});
  // Lets the caller go after the call has started but before its reply can arrive.
  caller.Reset();
  Exchange();
  // Shows that the request did go out, so the silence comes from dropping the reply and not from a
  // call that was never made.
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(OperationTest, RepliesReadInTheBackgroundComeTypedAndTheirFailuresAreLoggedAsEver) {
  const auto client = Build<slots::WeftSlotsClient>();
  std::vector<slots::Result::SpinResult> results;
  const std::vector<std::pair<int, std::string>> replies{
      {200, R"({"gameId":"g1","tokensWon":7})"}, {200, R"({"gameId":)"}, {500, R"({"code":1})"}};
  for (const auto& [status, body] : replies) {
    Script(status, body);
    {
      const BackgroundReading reading(*client);
      client->spin({.baseBet = 25}, {.gameId = "g1"}, "token", Into(results));
    }
    // The reply passes through three stages: Exchange brings it in, the wait lets the background
    // reading finish, and the steps deliver the callback.
    Exchange();
    runtime.WaitForBackgroundWork();
    Step(2);
  }
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].SlotsV1SpinResponseModel.value().tokensWon, 7);
  // The cut-off JSON came with status 200, yet it counts as a failure: no payload, the raw text
  // kept, and a line in the log.
  EXPECT_FALSE(results[1].SlotsV1SpinResponseModel);
  EXPECT_EQ(results[1].getResponseJson(), R"({"gameId":)");
  EXPECT_FALSE(results[2].SlotsV1SpinResponseModel);
  EXPECT_EQ(results[2].ResponseStatusCode(), 500);
  EXPECT_THAT(std::exchange(errors, {}), ElementsAre(R"(spin response failed: (200)  {"gameId":)",
                                                     R"(spin response failed: (500)  {"code":1})"));

  // Only the requests started in the block are read in the background.
  Script(200, R"({"gameId":"g2"})");
  client->spin({.baseBet = 25}, {.gameId = "g2"}, "token", Into(results));
  // Without waiting for background work, Exchange alone is enough for this result.
  Exchange();
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[3].SlotsV1SpinResponseModel.value().gameId, "g2");
}

TEST_F(OperationTest, AReplyReadInTheBackgroundIsDroppedWhenItsCallerHasGone) {
  auto caller = Core::Make<Core::Object>();
  Script(200, R"({"gameId":"g1"})");
  const auto client = Build<slots::WeftSlotsClient>();
  {
    const BackgroundReading reading(*client);
    client->spin({.baseBet = 25}, {.gameId = "g1"}, "token",
                 {caller.Get(), [](const auto&) { ADD_FAILURE() << "called"; }});
  }
  Exchange();
  // The reply is already in at this point, and its reading may be finished. Only the delivery in
  // the steps below is left, and that must still notice that the caller has gone.
  caller.Reset();
  runtime.WaitForBackgroundWork();
  Step(2);
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(OperationTest, ABuilderHasOnlyTheSecretsThatItIsGiven) {
  // With no secret at all the call fails at once, so the log line is there without an Exchange.
  slots::WeftSlotsClient::Builder().Build()->games(nullptr);
  EXPECT_TRUE(TakeError("Unable to perform request, no secret provided!"));

  // The app and user secrets are given, and the last argument, the master secret, is left empty.
  const auto client =
      slots::WeftSlotsClient::Builder().Build("r", "test", server.Url(), "hall", "app", "user", {});
  Script(200, "{}");
  // An empty session token counts as none, so the app secret signs the call.
  client->initGame({}, {"g1"}, "", nullptr);
  Exchange();
  EXPECT_EQ(Signer(LastRequest()), "app");

  // Switching to master is accepted here; the next call is what fails and logs.
  client->SetOperateAsMaster(true);
  client->games(nullptr);
  EXPECT_TRUE(TakeError("Master secret key not set"));
}

TEST_F(OperationTest, BodiesHoldWhatIsSetInDeclarationOrder) {
  Script(200, "{}");
  // userId is set to an empty string and must be sent as such, whereas fields never set, such as
  // silentId, are left out of the body.
  users::Model::CredentialModel credential{.type = "apple", .userId = "", .appleId = "a1"};
  credential.attributes.Set("isVarlowApp", true);
  Build<users::WeftUsersClient>()->postUsersAuthenticate({.credentials = {credential}}, nullptr);
  Exchange();
  EXPECT_EQ(
      LastRequest().body,
      R"({"credentials":[{"type":"apple","userId":"","appleId":"a1","attributes":{"isVarlowApp":true}}]})");

  Script(201, "[]");
  const Core::DateTime decided = Core::DateTime::Parse("2026-03-04T05:06:07Z");
  Build<legal::WeftLegalClient>()->postOpt({{.status = "optin", .lastActionDate = decided}}, nullptr);
  Exchange();
  // A list argument becomes a bare JSON array, and the time is written in UTC with seven decimals
  // even when they are zero.
  EXPECT_EQ(LastRequest().body, R"([{"status":"optin","lastActionDate":"2026-03-04T05:06:07.0000000Z"}])");
}

TEST_F(OperationTest, RepliesNestRecordsListsAndMaps) {
  std::vector<store::Result::GetProductsResult> products;
  Script(200, R"([{"_id":"sku","prices":[{"amount":4.99}],"_originalDoc":{"prices":[{"amount":10}]}}])");
  Build<store::WeftStoreClient>()->getProducts("token", {}, Into(products));
  Exchange();
  const auto& product = products.at(0).StoreV1ProductsResponseModel.value().at(0);
  EXPECT_EQ(product.prices.at(0).amount, 4.99);
  // The nested document has the same type as the product around it. The inner one carries none of
  // its own, which ends the nesting.
  ASSERT_TRUE(product._originalDoc);
  EXPECT_EQ(product._originalDoc->prices.at(0).amount, 10);
  EXPECT_FALSE(product._originalDoc->_originalDoc);

  std::vector<progression::Result::MyProgressionResult> standings;
  Script(200, R"({"progressions":{"skipped":1,"global-bw3":{"level":3,"percentage":12.5}}})");
  Build<progression::WeftProgressionClient>()->myProgression("token", {}, Into(standings));
  Exchange();
  const auto& progressions = standings.at(0).ProgressionV1MyProgressionModel.value().progressions;
  // `skipped` holds a number where a record is due, so that entry is left out and the others are
  // kept.
  EXPECT_EQ(progressions.size(), 1u);
  // The model holds the percentage as text, so the number 12.5 is turned into a string.
  EXPECT_EQ(progressions.at("global-bw3").percentage, "12.5");

  std::vector<bonus::Result::GetUserCalendarBonusDataResult> calendars;
  Script(200, R"({"nextTimes":["2026-01-02T02:00:00+02:00"],"streak":0})");
  Build<bonus::WeftBonusClient>()->getUserCalendarBonusData({"daily"}, "token", Into(calendars));
  Exchange();
  const auto& calendar = calendars.at(0).BonusV1CalendarBonusModel.value();
  // 02:00 at an offset of two hours is midnight in UTC, so both times are the same instant.
  EXPECT_THAT(calendar.nextTimes.value(), ElementsAre(Core::DateTime::Parse("2026-01-02T00:00:00Z")));
  // A 0 that was sent can be told from a field that was not: streak has a value and step has none.
  EXPECT_EQ(calendar.streak, 0);
  EXPECT_FALSE(calendar.step);
}

}  // namespace
