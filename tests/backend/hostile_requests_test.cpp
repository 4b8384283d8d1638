/*
 * Sends the backend requests that it has to turn down, or to answer without paying: badly signed,
 * aimed at another user, never earned, malformed or oversized. The tests share a fixture with two
 * users, and most list their cases for one helper, which sends each in turn, compares status and
 * error body, and checks that neither user's ledger moved. That helper ends by booking a good
 * request of its own, so a test that compares ledgers itself has to take its snapshot afterwards.
 * Tests that need honest play first, such as a paid gift or a finished round, do it before listing
 * the refusals.
 */
#include "backend/backend_fixture.h"
#include "backend/legacy_users.h"
#include "backend/video_bingo/ball_cipher.h"
#include "core/build.h"
#include "core/text.h"
#include "weft/security.h"
#include "weft/utils.h"

namespace Backend {
namespace {

using Core::Value;
using Testing::BackendClient;
using Testing::RawRequest;

// One request together with the answer it must get. The name goes into the failure trace, which is
// the way to tell cases apart, since they all run through the same loop.
struct HostileCase {
  std::string name;
  RawRequest request;
  int status;
  // The status, unless given.
  std::optional<std::int32_t> code;
};

// The helpers build requests in two ways: AdjustAs signs with altered credentials, while Tampered
// alters a request after it was signed. Which of the two a case uses decides whether the signature
// matches what is sent.
class HostileRequests : public BackendTest {
 protected:
  // Sends the cases in the order given and goes on after a failure, as these are expectations and
  // not assertions. The cases are fully built, signatures included, before the first is sent, so a
  // case can't depend on the answer to an earlier one in the same list.
  void ExpectRefused(const std::vector<HostileCase>& cases) {
    // Both snapshots are taken on entry, so whatever a test booked beforehand is part of the
    // baseline and only the refused cases can make a difference.
    const std::vector<LedgerEntry> playerLedger = backend.Ledger(player.userId);
    const std::vector<LedgerEntry> victimLedger = backend.Ledger(victim.userId);
    for (const HostileCase& hostile : cases) {
      SCOPED_TRACE(hostile.name);
      const Testing::BackendAnswer answer = hostile.request.Send();
      EXPECT_EQ(answer.status, hostile.status) << answer.body;
      // The body repeats the HTTP status as its code unless the case names another. A missing
      // session is status 401 with code kNoSessionToken, for example, while an unsigned request
      // has 401 in both places.
      EXPECT_EQ(answer.json["code"], Value(hostile.code.value_or(hostile.status)));
      EXPECT_TRUE(answer.json["message"].IsText());
    }
    EXPECT_EQ(backend.Ledger(player.userId), playerLedger);
    EXPECT_EQ(backend.Ledger(victim.userId), victimLedger);
    // The player and the victim are the two users, so no refused request may have created or
    // deleted one. A test that adds accounts has to do it after its last call of this helper.
    EXPECT_EQ(backend.Users().size(), 2u);
    // Proves that the refusals came from the tampering and not from a broken base request. It has
    // to follow the ledger comparison, because the gift is itself booked.
    EXPECT_EQ(Adjust(kGift).Send().status, 200) << "the request that was tampered with is itself good";
  }

  // Signs any body correctly for the player's own balance, so a refusal of the result is due to
  // the body and not to the signature.
  RawRequest Adjust(const std::string& body) const { return player.Signed("POST", adjustment, body); }

  // The client is copied, so a changed secret, app id or session stays out of the shared player.
  // The change comes before signing, which makes the signature consistent with the altered
  // credentials.
  RawRequest AdjustAs(const std::function<void(BackendClient&)>& change) const {
    BackendClient client = player;
    change(client);
    return client.Signed("POST", adjustment, kGift);
  }

  // The change comes after signing and the signature is not renewed, so it still describes the
  // original verb, path and body.
  RawRequest Tampered(const std::function<void(RawRequest&)>& change) const {
    RawRequest request = Adjust(kGift);
    change(request);
    return request;
  }

  // The file is appended as given, without escaping, so percent sequences and dots reach the
  // backend exactly as the test wrote them. The request carries no signature.
  RawRequest Download(const std::string& file) const {
    return {.address = backend.Url(), .target = "/bundles/1.0.0/Android/" + file};
  }

  // A test account posted to the stand-in for the legacy user service, signed as the app's request utility
  // signs it.
  RawRequest LegacyUser(const std::string& body, std::string_view secret = "") const {
    namespace Security = Weft::SDK::Security::SecurityUtil;
    // The same date is used in the signature and in the header, which have to agree. Being
    // constant, it makes equal accounts give equal requests.
    constexpr const char* kDate = "01/01/2026-12.00.00";
    // Default construction supplies the app id and secret that the app's own utility signs with,
    // so the test keeps no second copy of them.
    const Weft::SDK::Utils::UtilWeb::Credentials utility;
    // An empty secret selects the utility's own, so this helper can't be used to sign with an
    // empty one.
    const std::string signature = Security::Sign(utility.appId, secret.empty() ? utility.appSecret : secret,
                                                 body, "application/json", "POST", "", kDate);
    return {.address = backend.Url(),
            .method = "POST",
            .target = "/facebook/rest/api/mobileUser",
            .headers = {{"Authorization", Security::BuildAuthHeader("QOR1", "HMAC-SHA256", utility.appId, "",
                                                                    kDate, signature)},
                        {"Content-Type", "application/json"}},
            .body = body};
  }
  // The extra text is pasted in just before the closing brace, so it has to start with a comma, as
  // in ,"extra":"not kept". Without it the account has five fields, the number that the last test
  // of legacy users counts.
  static std::string LegacyAccount(int number, const std::string& extra = "") {
    return R"({"deviceUserName":"k7pqzw2mx_)" + std::to_string(number) +
           R"(","creationDate":"2018-12-01T00:00:00.0000000Z","firstPaymentDate":"2018-12-01T00:01:00.0000000Z",)"
           R"("tokenBalance":2000000,"btd":100)" +
           extra + "}";
  }

  // The clientUUID is fixed, so each call of ExpectRefused within a test sends the very same
  // adjustment, and each time it has to be answered with 200.
  static constexpr const char* kGift = R"({"value":500,"clientUUID":"gift"})";
  // Signed in for every test, even those that never mention it, because ExpectRefused reads its
  // ledger and counts it as the second user.
  BackendClient victim = Guest("victim");
  // Built while the fixture is constructed, so player must have its userId by then. The path names
  // the player's balance, and a client copied in AdjustAs still posts to it.
  std::string adjustment = BalancePath(player.userId, "/adjustment");
};

// Covers each part that a valid request needs: the header, the signed content, the secrets, the
// app id, the session and, for two operations, the master's rights.
TEST_F(HostileRequests, WithoutTheRightSignatureOrSession) {
  // The cases fall into three groups. The first five break a good signature by altering the
  // request, the next six sign with wrong credentials or session, and the last two are signed
  // properly by a player but ask for what needs the master, so they get 401 and not 403.
  ExpectRefused({
      {"unsigned", Tampered([](RawRequest& r) { r.headers.erase("Authorization"); }), 401},
      {"garbled header", Tampered([](RawRequest& r) { r.headers["Authorization"].resize(40); }), 401},
      {"changed body", Tampered([](RawRequest& r) { r.body = Core::Replace(r.body, "500", "900"); }), 401},
      {"changed path", Tampered([](RawRequest& r) { r.target = Core::Replace(r.target, "token", "credit"); }),
       401},
      {"changed verb", Tampered([](RawRequest& r) { r.method = "PUT"; }), 401},
      {"wrong secret", AdjustAs([](BackendClient& c) { c.environment.userSecret = "guess"; }), 401},
      {"empty secret", AdjustAs([](BackendClient& c) { c.environment.userSecret = ""; }), 401},
      {"app secret", AdjustAs([](BackendClient& c) { c.environment.userSecret = c.environment.appSecret; }),
       401},
      {"another app", AdjustAs([](BackendClient& c) { c.environment.appId = "other"; }), 401},
      {"no session", AdjustAs([](BackendClient& c) { c.sessionToken = ""; }), 401,
       ErrorCode::kNoSessionToken},
      {"unknown session", AdjustAs([](BackendClient& c) { c.sessionToken = "' OR '1'='1"; }), 401,
       ErrorCode::kInvalidSessionToken},
      {"master's overwrite", player.Signed("POST", BalancePath(player.userId), R"({"value":9000000})"), 401},
      {"master's deletion", player.Signed("DELETE", "/users/delete/" + victim.userId), 401},
  });
}

// Here every request is signed properly and has a valid session; what is wrong is whose data it
// names. That is why the answer is 403 and not 401.
TEST_F(HostileRequests, ForAnotherUsersData) {
  // The victim really starts an order, so the cancel case aims at an order that exists. A made-up
  // id could be refused merely for not being found.
  const Value order = Core::ParseJson(R"({"_id":"tokens_bag","currency":"USD","quantity":1})");
  const std::string orderPath =
      "/store/v1/orders/" + victim.Post("/store/v1/orders/start", order).json["_id"].Text();
  // Pairs the player's own valid session token with the victim's userId, so the login can be
  // refused only by checking that the two belong together.
  const std::string stolenLogin = R"({"credentials":[{"type":"session","sessionToken":")" +
                                  player.sessionToken + R"(","userId":")" + victim.userId + R"("}]})";
  ExpectRefused({
      {"balance", player.Signed("GET", BalancePath(victim.userId)), 403},
      {"adjustment", player.Signed("POST", BalancePath(victim.userId, "/adjustment"), kGift), 403},
      {"profile", player.Signed("POST", "/users/update/" + victim.userId, R"({"profile":{}})"), 403},
      {"link", player.Signed("POST", "/users/" + victim.userId + "/link", "{}"), 403},
      {"convert", player.Signed("POST", "/users/" + victim.userId + "/convert", "{}"), 403},
      {"order", player.Signed("POST", orderPath + "/cancel", "{}"), 403},
      {"level",
       player.Signed("PUT", "/progression/v1/user/overwrite", R"({"userId":")" + victim.userId + "\"}"), 403},
      {"login", player.Signed("POST", "/users/authenticate", stolenLogin), 403},
  });
}

// Runs the same requests twice: first with the debug tools off, when all are refused, then with
// them asked for, when the result depends on the kind of build.
TEST_F(HostileRequests, ThatChooseTheirOwnLuck) {
  backend.AddTestMachines();
  const std::string spin = "/slots/v1/games/test_video/spin";
  // Names the player's own id, so the refusal is not about another user's data but about setting a
  // level at all.
  const std::string level =
      R"({"userId":")" + player.userId +
      R"(","unlockRewards":true,"contributions":{"global-bw3":{"level":30,"amount":0}}})";
  // ExpectRefused compares ledgers and users but not levels, so the progression is kept here to be
  // compared separately.
  const Value standing = player.Get("/progression/v1/user/me").json;
  // A client that signs with the master secret in place of the app secret. It separates two
  // refusals: a player gets 401 for the simulation, the master 403 while the debug tools are off.
  Testing::BackendClient master(backend.Environment());
  master.environment.appSecret = master.environment.masterSecret;
  const std::string simulation = "/sprintprize/v1/simulation/start";
  const std::string executions = "/sprintprize/v1/ranks/executions";
  const std::string simulated = R"({"userId":")" + player.userId + R"(","score":0})";
  const std::string calendar = "/bonus/v1/calendar/claim/user/dailyCalendarBonus/1";
  // The first day is claimed and the calendar then reset, both with success, so the later claim of
  // the same day meets a calendar that looks fresh and must still get 409.
  ASSERT_EQ(player.Post(calendar).status, 200);
  ASSERT_EQ(player.Post("/bonus/v1/calendar/reset/user/dailyCalendarBonus").status, 200);
  // A player may call himself a tester in his own profile; it opens nothing.
  ASSERT_EQ(player.Post("/users/update/" + player.userId, Core::ParseJson(R"({"profile":{"qaTester":true}})"))
                .status,
            200);
  // Kept in a variable because the identical request is sent again once the debug tools are
  // allowed; only the backend's setting differs between the two answers.
  const Testing::RawRequest legacyUser = LegacyUser(LegacyAccount(1));
  ExpectRefused({
      {"the legacy user service without the debug tools", legacyUser, 404},
      {"forced outcome",
       player.Signed("POST", spin, R"({"baseBet":20,"coinValue":10,"forceOutcome":{"outcome":"bigWin"}})"),
       403},
      {"forced stops",
       player.Signed("POST", spin, R"({"baseBet":20,"coinValue":10,"forceOutcome":{"stops":[0,0,0,0,0]}})"),
       403},
      {"own level", player.Signed("PUT", "/progression/v1/user/overwrite", level), 403},
      {"a player's tournament simulation", player.Signed("POST", simulation, simulated), 401},
      {"a player's executions check", player.Signed("GET", executions), 401},
      {"a simulation without the debug tools", master.Signed("POST", simulation, simulated), 403},
      {"an executions check without the debug tools", master.Signed("GET", executions), 403},
      {"video bingo's debug reset", player.Signed("DELETE", "/videobingo/debug/cleargamestate"), 404},
      {"a calendar's day again after a reset", player.Signed("POST", calendar), 409, 3409063},
  });
  // The whole reply is compared, so a change to any value in the progression would show, not just
  // one to the level.
  EXPECT_EQ(player.Get("/progression/v1/user/me").json, standing);

  // Only a development build has debug tools to turn on.
  backend.AllowDebugTools();
  // Video bingo's reset has its own switch in the game data, turned on here in addition to the
  // general debug tools.
  backend.EditData([](GameData& data) { data.videoBingo.debugReset = true; });
  // Read into an ordinary bool so that both outcomes stand in one test: the expectations below
  // hold for a development build and for any other.
  const bool development = Core::kDevelopmentBuild;
  // The very request that got 403 above. In a development build it is now carried out, which the
  // comparison with standing further down relies on.
  EXPECT_EQ(player.Signed("PUT", "/progression/v1/user/overwrite", level).Send().status,
            development ? 200 : 403);
  EXPECT_EQ(master.Signed("POST", simulation, simulated).Send().status, development ? 200 : 403)
      << "with the master secret";
  EXPECT_EQ(player.Signed("DELETE", "/videobingo/debug/cleargamestate").Send().status,
            development ? 200 : 404);
  // Passes when the progression changed in a development build, or stayed the same in any other.
  // It would also fail if the overwrite were answered with 200 but had no effect.
  EXPECT_EQ(player.Get("/progression/v1/user/me").json != standing, development);
  EXPECT_EQ(legacyUser.Send().status, development ? 201 : 404);
  if (development) {
    // Well signed and complete but for deviceUserName, so it is the missing field that gives 400
    // and not the signature.
    const Testing::RawRequest nameless =
        LegacyUser(R"({"creationDate":"2018-12-01T00:00:00Z","firstPaymentDate":"2018-12-01T00:01:00Z",)"
                   R"("tokenBalance":1,"btd":1})");
    EXPECT_EQ(nameless.Send().status, 400);
    // The one account is that of legacyUser, accepted above; the nameless one must have left
    // nothing behind.
    backend.With([](Backend::Services& services) { EXPECT_EQ(services.legacyUsers.size(), 1u); });
  }
}

// Checks limits from both sides where it can: a request just within the bound is answered and one
// just beyond it gets 413.
TEST_F(HostileRequests, ThatWouldMakeAProfileOrAReplyHuge) {
  // The profile is pasted in as raw JSON, so the caller has to pass a complete object, braces
  // included.
  const auto update = [this](const std::string& profile) {
    return player.Signed("POST", "/users/update/" + player.userId, R"({"profile":)" + profile + "}");
  };
  const auto search = [this](const std::vector<std::string>& ids) {
    // The join puts the closing and opening quotes between the ids, and the outermost quotes stand
    // in the surrounding text, so ids a and b give ["a","b"]. The whole is then escaped, as it
    // travels in the address.
    const std::string query = R"({"_id":{"$in":[")" + Core::Join(ids, "\",\"") + "\"]}}";
    return player.Signed("GET", "/users/search?query=" + Core::EscapeUrl(query));
  };
  std::vector<std::string> attributes;
  // Seventy small attributes are refused, while ThatWouldStoreWithoutBound gets sixty accepted, so
  // the bound on their number lies between. In the same way 9000 characters in one attribute are
  // too many here and 8000 are accepted there.
  for (int key = 0; key < 70; ++key) attributes.push_back("\"a" + std::to_string(key) + "\":1");
  ExpectRefused({
      {"a large attribute", update(R"({"a":")" + std::string(9000, 'x') + "\"}"), 413},
      {"a long name", update("{\"" + std::string(200, 'x') + "\":1}"), 413},
      {"many attributes", update("{" + Core::Join(attributes, ",") + "}"), 413},
  });
  // One hundred ids are within the bound even though they are all the same, and the reply must not
  // repeat the user a hundred times.
  const Testing::BackendAnswer own = search(std::vector<std::string>(100, player.userId)).Send();
  EXPECT_EQ(own.status, 200);
  EXPECT_EQ(own.json.Items().size(), 1u) << "each user once";

  // Accounts are created directly in the services, which is quicker than signing in 101 guests. It
  // comes after ExpectRefused, which insists on exactly two users.
  std::vector<std::string> others;
  backend.With([&](Services& services) {
    for (int user = 0; user < 101; ++user) others.push_back(services.accounts.CreateUser());
  });
  // With 101 distinct ids the search is refused as a whole and not cut short; after one is
  // dropped, all 100 users are returned.
  EXPECT_EQ(search(others).Send().status, 413);
  others.pop_back();
  EXPECT_EQ(search(others).Send().json.Items().size(), 100u);
}

// Every stored thing has its size; a player filled to each bound can still sign in.
TEST_F(HostileRequests, ThatWouldStoreWithoutBound) {
  // Gives a quoted JSON string, so the result is two characters longer than size. Callers paste it
  // in where a value is due and add no quotes of their own.
  const auto text = [](std::size_t size) { return "\"" + std::string(size, 'x') + "\""; };
  // The key goes into the path and the size into the body, so the two limits can be tried apart: a
  // short key with 3 MiB, and a key of 200 characters with a value of 10.
  const auto feature = [&](const std::string& key, std::size_t size) {
    return player.Signed("POST", "/users/v1/feature/" + key, R"({"a":)" + text(size) + "}");
  };
  // The sizes are far over their limits, 3 << 20 being 3,145,728 characters. The source of 1000
  // characters shows that a field may be too long although the body as a whole is small.
  ExpectRefused({
      {"a large analytics event",
       player.Signed("POST", "/analytics/v1/event/postEvent", R"({"a":)" + text(3 << 20) + "}"), 413},
      {"a large feature state", feature("big", 3 << 20), 413},
      {"a long feature key", feature(std::string(200, 'k'), 10), 413},
      {"a long balance change id", Adjust(R"({"value":500,"clientUUID":)" + text(3 << 20) + "}"), 413},
      {"a long balance change source",
       Adjust(R"({"value":500,"clientUUID":"a","source":)" + text(1000) + "}"), 413},
      {"a large bingo round",
       player.Signed("POST", "/videobingo/playbingo",
                     R"({"betUnit":500,"cardCount":1,"padding":)" + text(2 << 20) + "}"),
       413},
  });
  // ExpectRefused has just booked its gift, which makes the second entry. None of the refused
  // balance changes may appear beside it.
  EXPECT_EQ(backend.Ledger(player.userId).size(), 2u) << "the welcome and the gift";

  // Fills the player's features to the bound: 32 keys of 61,440 characters each. These are
  // assertions, because the checks that follow mean nothing unless every key was stored.
  for (int key = 0; key < 32; ++key) {
    ASSERT_EQ(feature("f" + std::to_string(key), 60 << 10).Send().status, 200);
  }
  // A value of ten characters under a 33rd key is refused, so the size of the single request is
  // not what counts here.
  EXPECT_EQ(feature("one-more", 10).Send().status, 413);
  EXPECT_EQ(feature("f0", 10).Send().status, 200) << "one that is kept may change";
  // Posting an empty object gives up the key's place. Without this step the next request would be
  // the same as the one refused with 413 above.
  EXPECT_EQ(player.Signed("POST", "/users/v1/feature/f1", "{}").Send().status, 200);
  EXPECT_EQ(feature("one-more", 10).Send().status, 200) << "once another is emptied";
  // Sixty attributes of 8000 characters make a profile of about 480,000, stored on top of the full
  // set of features, before the sign-in is tried.
  std::vector<std::string> attributes;
  for (int key = 0; key < 60; ++key) attributes.push_back("\"a" + std::to_string(key) + "\":" + text(8000));
  ASSERT_EQ(player
                .Signed("POST", "/users/update/" + player.userId,
                        "{\"profile\":{" + Core::Join(attributes, ",") + "}}")
                .Send()
                .status,
            200);
  // A new client with the same environment has no session yet. Getting the same userId back shows
  // that it signed in to the filled account and not to a fresh one.
  Testing::BackendClient again(backend.Environment());
  const Testing::BackendAnswer login = again.SignInAsGuest();
  EXPECT_EQ(login.status, 200);
  EXPECT_EQ(again.userId, player.userId);

  // Events are put straight into the inbox, which is cleared first so that the count covers these
  // alone. The sum of what is kept must stay within kLargestTotal, and more than 200 events must
  // remain, so an inbox that dropped nearly everything would fail too.
  backend.With([](Services& services) {
    services.analytics.Clear();
    for (int event = 0; event < 1050; ++event) {
      services.analytics.Keep(Value::Map({{"a", std::string(60 << 10, 'x')}}));
    }
    EXPECT_LE(services.analytics.Count() * (60 << 10), AnalyticsInbox::kLargestTotal);
    EXPECT_GT(services.analytics.Count(), 200u);
  });
}

// The stand-in for the legacy user service takes only posts signed as the app's utility signs them, of an
// account's size, keeps only an account's fields, and only the latest accounts.
// The game as played has no such service, even with the debug tools asked for: a well-signed account is not
// found and nothing is kept.
TEST_F(HostileRequests, ThatPostLegacyUsersUnsignedOrWithoutBound) {
  backend.AllowDebugTools();
  // The condition is a constant of the build. The return matters, since everything after it
  // expects the service to exist and would fail with 404.
  if constexpr (!Core::kDevelopmentBuild) {
    EXPECT_EQ(LegacyUser(LegacyAccount(1)).Send().status, 404);
    backend.With([](Services& services) { EXPECT_TRUE(services.legacyUsers.empty()); });
    return;
  }
  // The trailing underscore is needed because unsigned is a keyword.
  RawRequest unsigned_ = LegacyUser(LegacyAccount(1));
  unsigned_.headers.erase("Authorization");
  // Carries the signature of account 1 with the body of account 2. Both bodies are good accounts,
  // so nothing but the mismatch can cause the 401.
  RawRequest otherBody = LegacyUser(LegacyAccount(1));
  otherBody.body = LegacyAccount(2);
  // The filler alone is as long as the largest account allowed, so with the five ordinary fields
  // around it the body is certain to exceed the limit.
  const std::string padding = R"(,"padding":")" + std::string(kLargestLegacyUser, 'x') + "\"";
  // The backend's own app secret is tried as well, since this service goes by the utility's secret
  // and must not accept the other one.
  ExpectRefused({
      {"an unsigned account", unsigned_, 401},
      {"an account signed with another secret", LegacyUser(LegacyAccount(1), "guessed"), 401},
      {"an account signed for another body", otherBody, 401},
      {"an account signed with the backend's app secret",
       LegacyUser(LegacyAccount(1), backend.Environment().appSecret), 401},
      {"a large account", LegacyUser(LegacyAccount(1, padding)), 413},
  });
  // ExpectRefused knows nothing of legacy users, so that none of the refused accounts was kept has
  // to be checked here.
  backend.With([](Services& services) { EXPECT_TRUE(services.legacyUsers.empty()); });

  // Account 0 is posted before numbers 1 to kLegacyUsersKept, which makes one more than are kept.
  // It is therefore the one to be pushed out, and account 1 must then stand at the front.
  ASSERT_EQ(LegacyUser(LegacyAccount(0, R"(,"extra":"not kept")")).Send().status, 201);
  for (int number = 1; number <= static_cast<int>(kLegacyUsersKept); ++number)
    ASSERT_EQ(LegacyUser(LegacyAccount(number)).Send().status, 201) << number;
  backend.With([](Services& services) {
    ASSERT_EQ(services.legacyUsers.size(), kLegacyUsersKept);
    EXPECT_EQ(services.legacyUsers.front()["deviceUserName"], Value("k7pqzw2mx_1"))
        << "the oldest goes first";
    EXPECT_EQ(services.legacyUsers.back()["tokenBalance"], Value(2000000));
  });
  // The account with the extra field was pushed out above, so the list is emptied and that account
  // posted again, to be found at position 0.
  backend.With([](Services& services) { services.legacyUsers.clear(); });
  ASSERT_EQ(LegacyUser(LegacyAccount(0, R"(,"extra":"not kept")")).Send().status, 201);
  backend.With([](Services& services) {
    EXPECT_FALSE(services.legacyUsers.at(0).Contains("extra"));
    // The count complements the check for "extra": the five fields of LegacyAccount must all still
    // be there and nothing else may have been added.
    EXPECT_EQ(services.legacyUsers.at(0).Size(), 5u);
  });
}

// Tries to reach a file in the data folder through the bundle download, by path and by link. Each
// attempt gets a plain 404, the same answer as for a file that isn't there.
TEST_F(HostileRequests, OutOfTheBundleFolder) {
  // Puts a link inside the bundle folder that points out of it, so the name "link" is harmless as
  // a path and only its target is outside. A failure to create it throws and so fails the test.
  std::filesystem::create_symlink(backend.DataFolder() / "secrets.json", backend.BundleFolder() / "link");
  // The twice escaped form becomes %2e%2e after one decoding and dots only after a second, so it
  // shows that decoding happens once. The zero byte stands after "link", where code that treats
  // the name as a C string would stop reading and open the link.
  ExpectRefused({
      {"dots", Download("../data/secrets.json"), 404},
      {"escaped dots", Download("%2e%2e%2fdata%2fsecrets.json"), 404},
      {"twice escaped", Download("%252e%252e%252fdata%252fsecrets.json"), 404},
      {"absolute", Download(Core::EscapeUrl((backend.DataFolder() / "secrets.json").string())), 404},
      {"the parent", Download(".."), 404},
      {"a zero byte", Download("link%00.hash"), 404},
      {"a link", Download("link"), 404},
      {"a name too long", Download(std::string(5000, 'a')), 404},
  });
}

// The expected status tells the kinds of refusal apart: 413 and 414 for size, 411 for compression,
// 400 for what can't be read as a proper request, 404 for unknown names and 409 for a valid
// request that the balance does not allow.
TEST_F(HostileRequests, OversizedOrMalformed) {
  // A hundred arrays, all properly closed, so this is valid JSON and differs from the endless
  // nesting below, which opens 200,000 and closes none.
  const std::string deep = R"({"profile":{"a":)" + std::string(100, '[') + std::string(100, ']') + "}}";
  // The huge body is one character over kLargestBody. The overflow case uses 9007199254740991,
  // which is 2^53 - 1 and still a whole number that a double holds exactly; it is therefore
  // accepted as a value and refused with 409 when applied, while 1e300 is already refused as a
  // value with 400.
  ExpectRefused({
      {"huge body", Adjust(std::string(kLargestBody + 1, ' ')), 413},
      {"huge address", player.Signed("GET", "/" + std::string(9000, 'a')), 414},
      {"compressed", Tampered([](RawRequest& r) { r.headers["Content-Encoding"] = "gzip"; }), 411},
      {"no body", Adjust(""), 400},
      {"not JSON", Adjust(R"({"value":)"), 400},
      {"not text", Adjust("{\"value\":1,\"clientUUID\":\"\xff\xfe\"}"), 400},
      {"not an object", Adjust("[500]"), 400},
      {"endless nesting", Adjust(std::string(200'000, '[')), 400},
      {"deep profile", player.Signed("POST", "/users/update/" + player.userId, deep), 400},
      {"text for a number", Adjust(R"({"value":"500","clientUUID":"a"})"), 400},
      {"a fraction", Adjust(R"({"value":0.5,"clientUUID":"a"})"), 400},
      {"beyond range", Adjust(R"({"value":1e300,"clientUUID":"a"})"), 400},
      {"no id", Adjust(R"({"value":500})"), 400},
      {"overdraft", Adjust(R"({"value":-1000001,"clientUUID":"a"})"), 409},
      {"overflow", Adjust(R"({"value":9007199254740991,"clientUUID":"a"})"), 409},
      {"unknown balance", player.Signed("POST", adjustment + "s", kGift), 404},
      {"unknown operation", player.Signed("POST", "/balance/resetMongoDB", "{}"), 404},
      {"no credentials", player.Signed("POST", "/users/authenticate", R"({"credentials":[5,{}]})"), 400},
      {"forged receipt", player.Signed("POST", "/store/v1/orders/verify", R"({"receipt":"e30="})"), 400},
      {"half good, so rolled back",
       player.Signed("PUT", "/progression/v1/user", R"({"contributions":{"global-bw3":5000,"none":1}})"),
       404},
  });
}

// Plays rounds honestly up to the point that each refusal needs, since most cases depend on what
// the backend has recorded: a free round already used, a round still open, and later the same
// round closed.
TEST_F(HostileRequests, VideoBingoRoundsThatTheRoundsRecordDoesNotAllow) {
  // The daubs of the single card are wrapped in an outer list, and that list is sent as JSON text
  // inside the JSON body. Daubs of ["-1"] thus travel as the string [["-1"]].
  const auto verify = [&](const Value& daubs, std::int64_t betUnit = 500) {
    return player.Signed("PUT", "/videobingo/verifybingo",
                         Core::ToJson(Value::Map({{"betUnit", betUnit},
                                                  {"cardCount", 1},
                                                  {"verifyBingo", true},
                                                  {"daubedBallList", Core::ToJson(Value::Array({daubs}))}})));
  };
  // Sends at once and returns the answer, unlike verify, which returns an unsent request that can
  // also stand in a list of cases.
  const auto play = [&](const std::string& body) {
    return player.Post("/videobingo/playbingo", Core::ParseJson(body));
  };
  // Two complete rounds come first, the second of them free. Having been used here, the free round
  // can be refused as a second one further down.
  ASSERT_EQ(play(R"({"betUnit":500,"cardCount":1,"applyFTUE":true})").status, 200);
  ASSERT_EQ(verify(Value::Array()).Send().status, 200);
  ASSERT_EQ(play(R"({"betUnit":250,"cardCount":1,"isFreeRoundSelected":true})").status, 200);
  ASSERT_EQ(verify(Value::Array({"-1"}), 250).Send().status, 200);

  // This round stays open during the first list of refusals; its cards and its ball list provide
  // the daub that was never called.
  const Value round = play(R"({"betUnit":500,"cardCount":1})").json["result"];
  // The reply holds the ball list in enciphered form, so it is deciphered before it can be
  // searched.
  const std::string balls = DecipherBallList(round["ballsToCall"].Text(), "ravenwoodlanternsq");
  // Looks for a number that is on the card but not among the balls. Any will do, so the loops run
  // to the end and keep the last one found.
  std::string uncalled;
  for (const Value& column : round["cards"][0]["card"].Items()) {
    for (const Value& number : column.Items()) {
      // The quotes are part of the search, so 7 is not taken as called because 17 is in the list.
      // Empty cells of the card are skipped, as they hold no number to daub.
      if (!number.Text().empty() && balls.find('"' + number.Text() + '"') == std::string::npos)
        uncalled = number.Text();
    }
  }
  // If every number on the card had been called there would be nothing to daub wrongly, so the
  // test stops here instead of sending an empty daub.
  ASSERT_FALSE(uncalled.empty());
  ExpectRefused({
      {"a daub never called", verify(Value::Array({uncalled})), 409},
      {"a forged jackpot",
       player.Signed("POST", "/jackpots/v1/claim/video_bingo/video_bingo",
                     R"({"data":{"HighestBingoOnCard":9,"GameSessionCount":3}})"),
       409},
      {"a second free round",
       player.Signed("POST", "/videobingo/playbingo",
                     R"({"betUnit":250,"cardCount":1,"isFreeRoundSelected":true})"),
       409},
      {"the debug reset", player.Signed("DELETE", "/videobingo/debug/cleargamestate"), 404},
      {"no such bet", player.Signed("POST", "/videobingo/playbingo", R"({"betUnit":499,"cardCount":1})"),
       400},
      {"five cards", player.Signed("POST", "/videobingo/playbingo", R"({"betUnit":500,"cardCount":5})"), 400},
      {"collectibles never daubed", player.Signed("PUT", "/videobingo/collectible", R"({"id":1,"count":99})"),
       409},
      {"no collectible", player.Signed("PUT", "/videobingo/collectible", R"({"id":1,"count":0})"), 400},
  });
  // The refused verify above must not have used up the round: an honest one is still accepted. It
  // also closes the round, which the next two cases need.
  ASSERT_EQ(verify(Value::Array({"-1"})).Send().status, 200);
  ExpectRefused({
      {"a second verify", verify(Value::Array({"-1", uncalled})), 409},
      {"a power-up after the round",
       player.Signed("PUT", "/videobingo/powerup", R"({"betUnit":500,"cardCount":1,"applyExtraBall":true})"),
       409},
  });
}

// Every meta game's move, refused when it is not the player's own or not a move at all, and paying nothing
// when it claims a completion, awards or collectibles that the player never earned, however often it is sent.
TEST_F(HostileRequests, MetaGameMovesThatWereNeverEarned) {
  const std::string route = "/videobingo/minigame";
  // Takes the request by value, so the signed original stays usable while the copy loses its
  // header.
  const auto unsignedRequest = [](Testing::RawRequest request) {
    request.headers.erase("Authorization");
    return request;
  };
  // One win that claims coins and also carries an id, a node and a level, so that the same list
  // can be sent to every game.
  const Value forgedWins = Value::Array(
      {Value::Map({{"winType", "COINS"}, {"amount", 99999999}, {"id", 1}, {"nodeId", 1}, {"levelId", 1}})});
  // Sets every sign of completion at once, at the top and again in clientData. The one move serves
  // all ten games, whichever of the fields each of them reads.
  const Value forgedMove =
      Value::Map({{"isComplete", true},
                  {"isSubLevelComplete", true},
                  {"isNodeComplete", true},
                  {"metaGameCompletionTriggered", true},
                  {"ack", true},
                  {"saveData", true},
                  {"totalPayout", 99999999},
                  {"metaGameWins", forgedWins},
                  {"clientData", Value::Map({{"levelId", 1},
                                             {"completedNodeId", 1},
                                             {"isNodeComplete", true},
                                             {"selectedCharID", "1"},
                                             {"isTap", true},
                                             {"foundItems", Value::Array({1, 2, 3})}})}});
  // The same checks run for each game in turn with the same two users, so the ledgers grow from
  // game to game and the snapshots have to be taken anew inside the loop.
  for (const char* tlc :
       {"themeboard_tlc", "zombies_tlc", "race_tlc", "collection_tlc", "mystery_tlc", "hiddenobject_tlc",
        "plotfill_tlc", "saga_tlc", "pathfinder_tlc", "diceboard_tlc"}) {
    SCOPED_TRACE(tlc);
    // Selects which meta game the one route serves; the fetch that follows must succeed before any
    // move is sent to it.
    backend.SetConfiguration("videobingo", Value::Map({{"tlc", tlc}}));
    ASSERT_EQ(player.Get(route).status, 200);
    // Takes params by value because it writes the userId into them. The id appears in the state
    // and again in the game's own state, so a move for the victim names the victim in both, though
    // the player signs it.
    const auto move = [&](Value params, const std::string& userId) {
      params.Set("userId", userId);
      const Value state = Value::Map({{"tokenBalance", 999999999},
                                      {"userId", userId},
                                      {"collectibles", Value::Map({{"1", 999}, {"2", 999}})},
                                      {"collectiblesRequired", 0},
                                      {"miniGameState", params}});
      return player.Signed(
          "POST", route,
          Core::ToJson(Value::Map(
              {{"request",
                Value::Map({{"state", state}, {"engineConfig", "useSUMM"}, {"tokensBet", 100}})}})));
    };
    // These cases fail before any game's rules matter, so they can have exact statuses, unlike the
    // forged moves below.
    ExpectRefused({
        {"an unsigned move", unsignedRequest(move(forgedMove, player.userId)), 401},
        {"an unsigned fetch", unsignedRequest(player.Signed("GET", route)), 401},
        {"no body", player.Signed("POST", route, ""), 400},
        {"not JSON", player.Signed("POST", route, R"({"request":{"state":)"), 400},
        {"not an object", player.Signed("POST", route, "[1]"), 400},
        {"oversized", player.Signed("POST", route, std::string(kLargestBody + 1, ' ')), 413},
    });
    // Taken after ExpectRefused, which books its gift; a snapshot from before would differ for
    // that reason alone.
    const std::vector<LedgerEntry> ledger = backend.Ledger(player.userId);
    const std::vector<LedgerEntry> victimLedger = backend.Ledger(victim.userId);
    // A forged move may be answered or refused, but it pays nothing, once or again, for the player or
    // another.
    for (const std::string& userId : {player.userId, victim.userId}) {
      // Sent twice, because a completion might be refused the first time and paid the second, once
      // the earlier move had been stored.
      for (int again = 0; again < 2; ++again) {
        const Testing::BackendAnswer answer = move(forgedMove, userId).Send();
        EXPECT_TRUE(answer.status == 200 || (answer.status >= 400 && answer.status < 500)) << answer.body;
        // A refusal has no result and so no payout; it then counts as 0 and passes. An answer with
        // 200 has to report nothing above 0.
        EXPECT_LE(answer.json["result"]["totalPayout"].TryInt64().value_or(0), 0) << answer.body;
      }
    }
    // The game must still load after the forged moves, so none of them may have left a state that
    // can't be read.
    EXPECT_EQ(player.Get(route).status, 200);
    EXPECT_EQ(backend.Ledger(player.userId), ledger);
    EXPECT_EQ(backend.Ledger(victim.userId), victimLedger);
  }
}

// Every machine's picks, free spins, offers and jackpots, taken when the machine never gave them, or sent in
// a form that no machine speaks: each refused, the ledger as it was.
TEST_F(HostileRequests, MachineFeaturesThatWereNeverWon) {
  // A partner's machine takes its bet from the zone that its game id names, not from the body.
  std::vector<std::pair<std::string, bool>> games;
  // Copies the names out first, so the requests are sent after the callback has returned and need
  // nothing from the services.
  backend.With([&](Services& services) {
    for (const Machine& machine : services.data.machines) {
      if (!machine.math.HasValue()) continue;
      const SlotMachine* found = services.slots.Find(machine.gameId);
      // The flag tells whether the machine reads its bet from the body. A machine that Find does
      // not know gets false and merely skips the case that needs it.
      games.emplace_back(machine.gameId, found && found->Math().File().dialect == Dialect::Kit);
    }
  });
  // Guards against an empty list, with which the loop below would pass without sending anything.
  ASSERT_GE(games.size(), 20u);
  const auto unsignedRequest = [](Testing::RawRequest request) {
    request.headers.erase("Authorization");
    return request;
  };
  const std::vector<LedgerEntry> ledger = backend.Ledger(player.userId);
  const std::vector<LedgerEntry> victimLedger = backend.Ledger(victim.userId);
  for (const auto& [game, betInBody] : games) {
    SCOPED_TRACE(game);
    const std::string machine = "/slots/v1/games/" + game;
    // Opens the machine for the player, so the refusals that follow are about what was never won
    // and not about a game that was never started.
    ASSERT_EQ(player.Get(machine + "/init").status, 200);
    // The machines may refuse in different ways, so these cases have no fixed status and are not
    // given to ExpectRefused; the loop below accepts anything from 400 to 499.
    std::vector<std::pair<std::string, RawRequest>> cases = {
        {"a pick unwon", player.Signed("POST", machine + "/pick/0", "{}")},
        {"a pick out of range", player.Signed("POST", machine + "/pick/99999", "{}")},
        {"a pick before the first", player.Signed("POST", machine + "/pick/-1", "{}")},
        {"a pick of no number", player.Signed("POST", machine + "/pick/first", "{}")},
        {"an unsigned pick", unsignedRequest(player.Signed("POST", machine + "/pick/0", "{}"))},
        {"a free spin unwon", player.Signed("POST", machine + "/freespin", R"({"balanceAdjustment":5000})")},
        {"an offer unmade",
         player.Signed("POST", machine + "/claim", R"({"claim":{"tokens":99999},"claimHash":"made-up"})")},
        {"an offer without its claim",
         player.Signed("POST", machine + "/claim", R"({"claimHash":"made-up"})")},
        {"a grand jackpot unwon",
         player.Signed("POST", "/jackpots/v1/claim/" + game + "/Grand", R"({"data":{}})")},
        {"a jackpot of no tier",
         player.Signed("POST", "/jackpots/v1/claim/" + game + "/none", R"({"data":{}})")},
        {"a malformed spin", player.Signed("POST", machine + "/spin", R"({"baseBet":)")},
        {"an oversized spin", player.Signed("POST", machine + "/spin", std::string(kLargestBody + 1, ' '))},
        {"an unsigned spin",
         unsignedRequest(player.Signed("POST", machine + "/spin", R"({"baseBet":20,"coinValue":10})"))},
    };
    // A negative bet is wrong only where the body decides the bet. Elsewhere the spin might be
    // answered as an ordinary one, and it would then change the ledger.
    if (betInBody)
      cases.emplace_back("a spin of no bet",
                         player.Signed("POST", machine + "/spin", R"({"baseBet":-1,"coinValue":-1})"));
    for (const auto& [name, request] : cases) {
      SCOPED_TRACE(name);
      const Testing::BackendAnswer answer = request.Send();
      EXPECT_GE(answer.status, 400) << answer.body;
      EXPECT_LT(answer.status, 500) << answer.body;
      EXPECT_TRUE(answer.json["message"].IsText()) << answer.body;
    }
  }
  // Compared once after all machines, so a difference here does not tell which of them paid; the
  // traces above cover the statuses only.
  EXPECT_EQ(backend.Ledger(player.userId), ledger);
  EXPECT_EQ(backend.Ledger(victim.userId), victimLedger);
}

// Claims each reward honestly first, then again, then under other names and for the other user.
// What belongs to the master, such as clearing a bonus, is refused with 401 even for the player's
// own.
TEST_F(HostileRequests, BonusGiftAndAdvertClaimsThatWerePaidOrAreAnotherUsers) {
  // Replaces the gifts with a single known one of 500 tokens, so the test does not depend on what
  // the game data offers.
  backend.EditData([](GameData& data) {
    data.gifts = {{.key = "SINGLE", .rewards = {{.type = "token", .amount = 500}}}};
  });
  const std::string calendar = "/bonus/v1/calendar/claim/user/dailyCalendarBonus/";
  const std::string advert = "/ads/v1/claimReward/";
  // The whole reply is one JSON text, the id itself, and not an object with a field.
  const auto rewardId = [](const BackendClient& client) {
    return client.Get("/ads/v1/requestRewardId/Bonus_Theater_Weft").json.Text();
  };
  const auto unsignedRequest = [](RawRequest request) {
    request.headers.erase("Authorization");
    return request;
  };
  ASSERT_EQ(player.Post(calendar + "1").status, 200);
  ASSERT_EQ(player.Get("/gift/v1/claim/SINGLE").status, 200);
  const std::string paidAdvert = rewardId(player);
  ASSERT_EQ(player.Get(advert + paidAdvert).status, 200);
  // This reward is real and unclaimed, so the 404 for the player comes from its owner being
  // another, just as for an id that was made up.
  const std::string victimsAdvert = rewardId(victim);
  const std::string victimsHourly = "/bonus/v1/simpleoption/hourlyBonus/" + victim.userId;
  // The day in the path has to be a plain number within range: 1.0, 99999999999 and 0 all give
  // 404, like a calendar that doesn't exist. At 9000 digits the address itself is too long, hence
  // 414.
  ExpectRefused({
      {"an unsigned bonus", unsignedRequest(player.Signed("POST", "/bonus/v1/simpleoption/hourlyBonus")),
       401},
      {"an unsigned day", unsignedRequest(player.Signed("POST", calendar + "2")), 401},
      {"an unsigned gift", unsignedRequest(player.Signed("GET", "/gift/v1/claim/SINGLE")), 401},
      {"an unsigned advert", unsignedRequest(player.Signed("GET", advert + victimsAdvert)), 401},
      {"a gift again", player.Signed("GET", "/gift/v1/claim/SINGLE"), 409, 8400006},
      {"an advert again", player.Signed("GET", advert + paidAdvert), 409},
      {"another's advert", player.Signed("GET", advert + victimsAdvert), 404},
      {"a made-up advert", player.Signed("GET", advert + std::string(24, '0')), 404},
      {"no such gift box", player.Signed("POST", calendar + "gift9999"), 404},
      {"a gift box of nothing", player.Signed("POST", calendar + "gift"), 404},
      {"a day of no number", player.Signed("POST", calendar + "1.0"), 404},
      {"a day beyond range", player.Signed("POST", calendar + "99999999999"), 404},
      {"a day before the first", player.Signed("POST", calendar + "0"), 404},
      {"no such calendar", player.Signed("POST", "/bonus/v1/calendar/claim/user/nosuch/1"), 404},
      {"no such bonus", player.Signed("POST", "/bonus/v1/simpleoption/nosuch"), 404},
      {"a huge day", player.Signed("POST", calendar + std::string(9000, '1')), 414},
      {"a huge gift", player.Signed("GET", "/gift/v1/claim/" + std::string(9000, 'A')), 414},
      {"another's bonus cleared", player.Signed("DELETE", victimsHourly), 401},
      {"own bonus cleared", player.Signed("DELETE", "/bonus/v1/simpleoption/hourlyBonus/" + player.userId),
       401},
      {"another's calendar resumed",
       player.Signed("POST", "/bonus/v1/calendar/resume/" + victim.userId + "/dailyCalendarBonus"), 401},
      {"another's calendar deleted",
       player.Signed("DELETE", "/bonus/v1/calendar/" + victim.userId + "/dailyCalendarBonus"), 401},
      {"own gift cleaned", player.Signed("DELETE", "/gift/v1/clean/SINGLE/" + player.userId), 401},
  });

  ASSERT_EQ(player.Post("/bonus/v1/calendar/reset/user/dailyCalendarBonus").status, 200);
  // The reset succeeds, yet the day stays paid. The separate code 3409063 makes sure that this is
  // the reason for the 409.
  ExpectRefused({{"the first day again after a reset", player.Signed("POST", calendar + "1"), 409, 3409063}});

  const std::vector<LedgerEntry> victimLedger = backend.Ledger(victim.userId);
  // The denial is answered with 200 although the reward is the victim's, so the status alone
  // proves nothing; the victim's successful claim below does.
  EXPECT_EQ(player.Get("/ads/v1/denyReward/" + victimsAdvert).status, 200);
  EXPECT_EQ(backend.Ledger(victim.userId), victimLedger);
  EXPECT_EQ(victim.Get(advert + victimsAdvert).status, 200) << "another's denial leaves a reward alone";
}

// The event's quests go in order, so a later one is refused with 409 until those before it are
// done. The second half then completes the first quest and tries to be paid twice.
TEST_F(HostileRequests, EventRequestsForQuestsNotPlayedOrOfNoEvent) {
  const std::string events = "/achievements/v1/events/";
  // Ids are taken from the event as fetched and not written out, so the cases with one wrong part
  // are right in all others.
  const Value event = player.Get(events + "fetchEvent").json["eventModel"];
  ASSERT_TRUE(event.IsMap());
  const std::string eventId = event["_id"].Text();
  const auto quest = [&](std::size_t index) { return event["quests"][index]["_id"].Text(); };
  // Without an achievement the quest's first one is used. The delta is any JSON value, which lets
  // the same helper send text, a fraction or a number beyond range.
  const auto spin = [&](std::size_t index, const Value& delta, const std::string& achievement = "") {
    const Value body = Value::Map(
        {{"eventId", eventId},
         {"questId", quest(index)},
         {"achievementId",
          achievement.empty() ? event["quests"][index]["achievements"][0]["_id"].Text() : achievement},
         {"progressDelta", delta},
         {"collectRewards", false}});
    return player.Signed("POST", events + "updateAchievementProgress", Core::ToJson(body));
  };
  const auto call = [&](const std::string& operation, const Value& body) {
    return player.Signed("POST", events + operation, Core::ToJson(body));
  };
  const Value firstQuest = Value::Map({{"eventId", eventId}, {"questId", quest(0)}});
  const Value theEvent = Value::Map({{"itemId", eventId}, {"progressDelta", 1}, {"collectRewards", false}});
  // Copied from a good spin and changed only by the missing header. The spin is not counted, so
  // the quest's reward is still refused as too early in the next case.
  RawRequest unsignedSpin = spin(0, 1);
  unsignedSpin.headers.erase("Authorization");
  ExpectRefused({
      {"unsigned", unsignedSpin, 401},
      {"a quest's reward before its spins", call("collectQuestRewards", firstQuest), 409},
      {"the event's reward before its quests", call("collectEventRewards", theEvent), 409},
      {"a quest not yet reached", spin(1, 1), 409},
      {"a quest's reward not yet reached",
       call("collectQuestRewards", Value::Map({{"eventId", eventId}, {"questId", quest(2)}})), 409},
      {"no such event", call("collectEventRewards", Value::Map({{"itemId", "' OR 1=1 --"}})), 404},
      {"no such achievement", spin(0, 1, "another"), 404},
      {"spins as text", spin(0, "8"), 400},
      {"a fraction of a spin", spin(0, 0.5), 400},
      {"spins beyond range", spin(0, 1e300), 400},
      {"no event named", call("collectQuestRewards", Value::Map({{"questId", quest(0)}})), 400},
      {"not an object", call("collectEventRewards", Value::Array({eventId})), 400},
  });

  // A million spins in one delta are meant to finish the quest; the items and the reward collected
  // next would otherwise not be due.
  ASSERT_EQ(spin(0, 1'000'000).Send().status, 200);
  ASSERT_EQ(call("collectQuestItems", firstQuest).Send().status, 200);
  ASSERT_EQ(call("collectQuestRewards", firstQuest).Send().status, 200);
  // Includes the quest's payment, so the repeated claims below are measured against a ledger that
  // was paid once.
  const std::vector<LedgerEntry> paid = backend.Ledger(player.userId);
  EXPECT_EQ(call("collectQuestRewards", firstQuest).Send().status, 200) << "answered as it stands";
  // A negative delta is answered too. It is followed by another claim, since progress that moves
  // back could make the quest look unpaid.
  EXPECT_EQ(spin(0, -5).Send().status, 200);
  EXPECT_EQ(call("collectQuestRewards", firstQuest).Send().status, 200);
  EXPECT_EQ(backend.Ledger(player.userId), paid) << "a quest pays once, even when its spins start again";
}

// Both users earn a reward from the same tournament, so the player can try to claim one that
// really exists but belongs to the victim.
TEST_F(HostileRequests, TournamentScoresAndClaimsOfAnotherOrOfNoReward) {
  const std::string score = "/sprintprize/v1/ranks/user";
  const std::string rewards = "/rewards/v1/user/ASSIGNED/0/1000?origin=weft-prizesprint";
  // Moves the tournament's start instead of the clock: the epoch is set to now less the elapsed
  // time. The text is captured by value, since the edit runs again after the local variables are
  // gone.
  const auto startedAgo = [&](Core::TimeSpan elapsed) {
    Core::DateTime now;
    backend.With([&](Services& services) { now = services.clock.Now(); });
    // The edit is kept for the next start, after this call has returned.
    backend.EditData(
        [epoch = (now - elapsed).ToIso8601()](GameData& data) { data.prizeSprint.epoch = epoch; });
  };
  startedAgo(Core::TimeSpan::FromHours(1));
  ASSERT_EQ(player.Post(score, Value::Map({{"score", 10'000'000}})).status, 200);
  ExpectRefused({{"a score beyond range", player.Signed("POST", score, R"({"score":1e300})"), 400}});
  ASSERT_EQ(victim.Post(score, Value::Map({{"score", 9'000'000}})).status, 200);
  // 167 hours and 5 minutes is 55 minutes short of a full week of 168. By then the rewards have
  // been assigned, and the next week has not begun.
  startedAgo(Core::TimeSpan::FromHours(167) + Core::TimeSpan::FromMinutes(5));
  const Value own = player.Get(rewards).json;
  const Value others = victim.Get(rewards).json;
  // The cases below use the first reward of each list, so both lists must hold at least one.
  ASSERT_GE(own.Size(), 1u);
  ASSERT_GE(others.Size(), 1u);
  const auto claim = [&](const Value& ids) {
    return player.Signed("PUT", "/rewards/v1/claim", Core::ToJson(ids));
  };
  RawRequest unsignedClaim = claim(Value::Array({own[0]["assignedId"]}));
  unsignedClaim.headers.erase("Authorization");
  // In the mixed lists the player's own valid id comes first. A claim carried out item by item
  // would have paid it before meeting the bad one; the list must be refused as a whole.
  ExpectRefused({
      {"unsigned", unsignedClaim, 401},
      {"another's reward", claim(Value::Array({others[0]["assignedId"]})), 404},
      {"one's own and another's", claim(Value::Array({own[0]["assignedId"], others[0]["assignedId"]})), 404},
      {"one's own and none", claim(Value::Array({own[0]["assignedId"], "' OR 1=1 --"})), 404},
      {"an id of no text", claim(Value::Array({own[0]["assignedId"], 5})), 400},
      {"not a list", claim(Value::Map({{"assignedId", own[0]["assignedId"]}})), 400},
      {"a negative count", player.Signed("GET", "/rewards/v1/user/ASSIGNED/-1/10"), 400},
  });
  // The player's rewards are all still listed as assigned, which the ledgers alone would not show.
  EXPECT_EQ(player.Get(rewards).json, own) << "nothing was claimed";
}

// The seed repeats the outcomes after a restart, but an id that was drawn before is still kept.
TEST_F(HostileRequests, ThatWouldMeetTheIdsOfBeforeARestart) {
  // An assertion in a lambda leaves the lambda and not the test, so after a failed round the loop
  // still goes on to count the bets.
  const auto playRound = [&](const std::string& body) {
    const Testing::BackendAnswer played = player.Post("/videobingo/playbingo", Core::ParseJson(body));
    ASSERT_EQ(played.status, 200) << played.body;
    const Testing::BackendAnswer verified = player.Put(
        "/videobingo/verifybingo",
        Value::Map({{"betUnit", 500}, {"cardCount", 1}, {"verifyBingo", true}, {"daubedBallList", "[[]]"}}));
    ASSERT_EQ(verified.status, 200) << verified.body;
  };
  // Counts the entries by their source, so the welcome and other bookings don't matter.
  const auto bets = [&] {
    return std::ranges::count(backend.Ledger(player.userId), std::string("videoBingoBet"),
                              [](const LedgerEntry& entry) { return entry.source; });
  };
  // The count must go 1, 2, 3. A bet booked under an id from before the restart would leave it
  // behind, though the round itself was answered with 200.
  for (int run = 0; run < 3; ++run) {
    playRound(R"({"betUnit":500,"cardCount":1})");
    EXPECT_EQ(bets(), run + 1) << "each round's bet is booked";
    backend.Restart();
  }

  // The tournament's rewards of two weeks, each settled first thing after a restart.
  const std::string rewards = "/rewards/v1/user/ASSIGNED/0/1000?origin=weft-prizesprint";
  const auto startedAgo = [&](Core::TimeSpan elapsed) {
    Core::DateTime now;
    backend.With([&](Services& services) { now = services.clock.Now(); });
    // The edit is kept for the next start, after this call has returned.
    backend.EditData(
        [epoch = (now - elapsed).ToIso8601()](GameData& data) { data.prizeSprint.epoch = epoch; });
  };
  std::vector<std::string> assigned;
  // In week 0 the score is sent at hour 1 and the rewards are fetched at 167 hours 5 minutes; in
  // week 1 the same moments are 169 hours and 335 hours 5 minutes. Each time the restart comes
  // between the score and the fetch.
  for (int week = 0; week < 2; ++week) {
    const Core::TimeSpan before = Core::TimeSpan::FromDays(7 * week);
    startedAgo(before + Core::TimeSpan::FromHours(1));
    ASSERT_EQ(player.Post("/sprintprize/v1/ranks/user", Value::Map({{"score", 10'000'000}})).status, 200);
    startedAgo(before + Core::TimeSpan::FromHours(167) + Core::TimeSpan::FromMinutes(5));
    backend.Restart();
    const Testing::BackendAnswer answer = player.Get(rewards);
    ASSERT_EQ(answer.status, 200) << answer.body;
    // Each reply lists all rewards not yet claimed, earlier weeks included, so only the last one
    // is kept. Adding them up would count the first week twice.
    assigned.clear();
    for (const Value& reward : answer.json.Items()) assigned.push_back(reward["assignedId"].Text());
  }
  // Both weeks' rewards are still to be claimed.
  std::ranges::sort(assigned);
  EXPECT_GE(assigned.size(), 2u);
  // Sorting has put equal ids next to each other, so finding no equal neighbours means that all
  // ids differ.
  EXPECT_EQ(std::ranges::adjacent_find(assigned), assigned.end());
}

// The one test where a 500 is expected: the failure is real, and what matters is what the answer
// says about it.
TEST_F(HostileRequests, WhoseAnswerFailsInsideHearNothingOfTheDatabase) {
  // Removes a table that fetching the event needs, so the request itself is good and the failure
  // arises inside the backend.
  backend.With([](Services& services) { services.database.Define("DROP TABLE eventStates"); });
  const Testing::BackendAnswer answer = player.Get("/achievements/v1/events/fetchEvent");
  EXPECT_EQ(answer.status, 500);
  EXPECT_TRUE(answer.json["message"].IsText());
  EXPECT_EQ(answer.body.find("eventStates"), std::string::npos) << answer.body;
  // Looks for the word as well as the name, because a database's message may speak of a missing
  // table without naming this one.
  EXPECT_EQ(answer.body.find("table"), std::string::npos) << answer.body;
}

}  // namespace
}  // namespace Backend
