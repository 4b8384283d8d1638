/*
 * Checks accounts from end to end over HTTP: guest and social sign-in, linking, profiles, legal
 * documents and what is kept on disk. The fixture supplies a running backend and a signed-in
 * player, and further clients play other devices or a fresh start of the app. Several tests
 * restart the backend or edit its data halfway, so that they see what is stored rather than what
 * is in memory. Answers are judged by status, error code and JSON content.
 */
#include <gmock/gmock.h>

#include "backend/backend_fixture.h"
#include "core/text.h"
#include "engine/device/files.h"

namespace Backend {
namespace {

using Core::ParseJson;
using Core::Value;

// The backend has to tell a right token from a wrong one for the same id: "token" is accepted in
// these tests, while "guessed" is refused.
Value SocialCredential(const std::string& id, const std::string& token = "token") {
  return Value::Map({{"type", "facebook"}, {"facebookId", id}, {"accessToken", token}});
}

// The keys travel as one string with single quotes, not as a JSON array, and the backend has to
// read them in that form.
Value LoginBatch(const Value& credential) {
  const Value parameters = Value::Map(
      {{"credentials", Value::Array({credential})}, {"keys", "['minVersion','none','legal.links']"}});
  return Value::Map({{"name", "authenticateUser"}, {"parameters", parameters}});
}

class BackendAccounts : public BackendTest {
 protected:
  // The client here has not signed in; the credential inside the command is what identifies it.
  // The batch itself must answer 200 even when its command fails, so failures are to be looked for
  // in the returned commands.
  Value RunLoginBatch(const Value& credential) {
    const Testing::BackendClient app(backend.Environment());
    const Testing::BackendAnswer answer = app.Post("/composite/v1/batch/execute", LoginBatch(credential));
    EXPECT_EQ(answer.status, 200);
    return answer.json["commands"];
  }

  Testing::BackendAnswer Link(const Testing::BackendClient& client, const Value& credential) {
    return client.Post("/users/" + client.userId + "/link",
                       Value::Map({{"credentials", Value::Array({credential})}}));
  }
};

TEST_F(BackendAccounts, AGuestKeepsAccountSessionAndDataOverARestart) {
  player.Post(BalancePath(player.userId, "/adjustment"), ParseJson(R"({"value":-250.0,"clientUUID":"a"})"));
  player.Post("/users/update/" + player.userId, ParseJson(R"({"profile":{"displayName":"Kim"}})"));
  player.Post("/users/v1/feature/my%20sale", ParseJson(R"({"seen":"5"})"));
  backend.Restart();

  // The old client still gets its balance, so its session has survived the restart too.
  EXPECT_EQ(player.Get(BalancePath(player.userId)).json["value"], Value(kWelcomeTokens - 250));
  Testing::BackendClient again(backend.Environment());
  const Testing::BackendAnswer login = again.SignInAsGuest();
  EXPECT_EQ(login.status, 200);
  EXPECT_EQ(again.userId, player.userId);
  EXPECT_EQ(login.json["profile"]["displayName"], Value("Kim"));
  // The feature name was sent percent-encoded and must be stored decoded, as "my sale".
  EXPECT_EQ(login.json["userData"], ParseJson(R"({"my sale":{"seen":"5"}})"));
  EXPECT_NE(Guest("another device").userId, player.userId);
}

TEST_F(BackendAccounts, TheLoginBatchBringsTheSessionAndTheKnownKeys) {
  const Value commands =
      RunLoginBatch(Value::Map({{"type", "session"}, {"sessionToken", player.sessionToken}}));
  // One command was sent but two come back: the login, and the features for the keys it asked for.
  ASSERT_EQ(commands.Size(), 2u);
  EXPECT_EQ(commands.Items()[0]["data"].Items().at(0)["_id"], Value(player.userId));
  const Value::ItemList& features = commands.Items()[1]["data"].Items();
  // Three keys were requested; the unknown 'none' is left out instead of failing the others.
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[0]["value"], ParseJson(R"({"minVersion":"1.0.0"})"));
  // The value of legal.links is JSON held as text, so it needs a second parse.
  EXPECT_TRUE(ParseJson(features[1]["value"]["legal.links"].Text()).Contains("supportUrl"));
}

TEST_F(BackendAccounts, ASessionThatWasEndedFailsItsCommandRatherThanTheBatch) {
  EXPECT_EQ(player.Post("/users/logout").status, 200);
  const Value commands =
      RunLoginBatch(Value::Map({{"type", "session"}, {"sessionToken", player.sessionToken}}));
  const Value& command = commands.Items().at(0);
  EXPECT_EQ(command["status"], Value(401));
  EXPECT_EQ(command["data"].Items().at(0)["code"], Value(ErrorCode::kInvalidSessionToken));
}

TEST_F(BackendAccounts, AnIdentityBelongsToOneAccountAndNeedsItsToken) {
  EXPECT_EQ(Link(player, SocialCredential("42")).json["profile"]["hasFacebook"], Value(true));
  // Linking the same identity to the same account again succeeds and changes nothing for the
  // caller.
  EXPECT_EQ(Link(player, SocialCredential("42")).status, 200);

  Testing::BackendClient other = Guest("other");
  EXPECT_EQ(Link(other, SocialCredential("42")).json["code"], Value(ErrorCode::kUserInUse));
  const Value convert = Value::Map({{"credential", SocialCredential("42")}});
  // Converting to an identity that belongs to another account is refused as well, with a code of
  // its own.
  EXPECT_EQ(other.Post("/users/" + other.userId + "/convert", convert).json["code"],
            Value(ErrorCode::kCredentialInUse));
  EXPECT_EQ(other.SignIn(Value::Array({SocialCredential("42", "guessed")})).status, 401);
  // With the right token the other client signs in to the account that owns the identity and takes
  // on its user id.
  other.SignIn(Value::Array({SocialCredential("42")}));
  EXPECT_EQ(other.userId, player.userId);

  // The device leads to the player's account until the conversion; afterwards the same device gets
  // a different account, so converting cuts the tie between the two.
  EXPECT_EQ(Guest("device").userId, player.userId);
  player.Post("/users/" + player.userId + "/convert", convert);
  EXPECT_NE(Guest("device").userId, player.userId);
}

// As the app's linking dialog promises.
TEST_F(BackendAccounts, AnAccountsFirstSocialConnectionPaysItsTokensOnce) {
  constexpr std::int64_t kLinkTokens = 10'000;
  const auto balance = [](const Testing::BackendClient& client) {
    return client.Get(BalancePath(client.userId)).json["value"];
  };
  Link(player, SocialCredential("42"));
  // The repeated link and the later sign-in must add nothing: the balance is the welcome amount
  // plus 10,000, once.
  Link(player, SocialCredential("42"));
  Testing::BackendClient again(backend.Environment());
  again.SignIn(Value::Array({SocialCredential("42")}));
  EXPECT_EQ(balance(player), Value(kWelcomeTokens + kLinkTokens));

  Testing::BackendClient newcomer(backend.Environment());
  // Signing in with an unknown identity creates an account that is connected from the start, so it
  // gets the link tokens too.
  newcomer.SignIn(Value::Array({SocialCredential("43")}));
  EXPECT_EQ(balance(newcomer), Value(kWelcomeTokens + kLinkTokens));
}

// The stored profile holds no address: the backend may answer on another port after a restart.
TEST_F(BackendAccounts, TheSocialPictureLiesOnTheBackendThatAnswers) {
  // The endpoint is read at each check, so after the restart the picture is compared with the
  // current address. A profile without a picture counts as an empty string and fails.
  const auto isServedHere = [this](const Value& profile) {
    const std::string picture = profile["fbPictureUrl"].TryText().value_or("");
    return picture.starts_with(backend.Environment().endPoint) && picture.ends_with("/social_picture.png");
  };
  EXPECT_TRUE(isServedHere(Link(player, SocialCredential("42")).json["profile"]));
  backend.Restart();
  Testing::BackendClient again(backend.Environment());
  EXPECT_TRUE(isServedHere(again.SignIn(Value::Array({SocialCredential("42")})).json["profile"]));
}

TEST_F(BackendAccounts, AProfileUpdateMergesOrReplacesButNeverTouchesTheBackendsKeys) {
  const std::string path = "/users/update/" + player.userId;
  player.Post(path, ParseJson(R"({"profile":{"email":"a@b.c","displayName":"Kim"}})"));
  // The email from the first update stays, since a POST merges. The client's claim to be connected
  // is ignored, because that key is the backend's.
  const Value merged =
      player.Post(path, ParseJson(R"({"profile":{"x":[1],"hasFacebook":true}})")).json["profile"];
  EXPECT_EQ(merged["email"], Value("a@b.c"));
  EXPECT_EQ(merged["hasFacebook"], Value(false));
  EXPECT_FALSE(merged.Contains("lastLoginDate")) << "it would turn the app's server clock back";

  // The search names one real and one unknown user. The unknown one is left out, and of the
  // other's profile another player sees the display name but not the email or x.
  const std::string query = Core::EscapeUrl(R"({"_id":{"$in":[")" + player.userId + R"(","nobody"]}})");
  const Value found = Guest("other").Get("/users/search?query=" + query).json;
  ASSERT_EQ(found.Size(), 1u);
  EXPECT_EQ(found.Items()[0]["profile"], ParseJson(R"({"displayName":"Kim"})"));

  // A PUT drops the player's keys that are not sent again, such as the email, while the backend's
  // own keys remain.
  const Value replaced = player.Put(path, ParseJson(R"({"profile":{"y":2}})")).json["profile"];
  EXPECT_FALSE(replaced.Contains("email"));
  EXPECT_TRUE(replaced.Contains("earliestCreationDate"));
}

TEST_F(BackendAccounts, ANewVersionOfADocumentHasToBeAcceptedAgain) {
  const auto termsStatus = [&](const std::string& userId) {
    const Value documents = player.Get("/legal/v1/legaldocument/validateretrieve?userId=" + userId).json;
    return documents["data"].Items().at(0)["status"].Text();
  };
  // Two decisions on the same document arrive in one request, and the later one counts: optout and
  // then optin leaves "optin".
  const Value decisions = ParseJson(R"([{"type":"ToS","version":"1","status":"optout","userId":"abc"},
                                        {"type":"ToS","version":"1","status":"optin","userId":"abc"}])");
  EXPECT_EQ(player.Post("/legal/v1/opt", decisions).status, 201);
  EXPECT_EQ(termsStatus("abc"), "optin");
  EXPECT_EQ(termsStatus("xyz"), "required");
  // The acceptance was given for version 1, so it no longer counts once the document is at version
  // 2.
  backend.EditData([](GameData& data) { data.legalDocuments.at(0).version = "2"; });
  EXPECT_EQ(termsStatus("abc"), "required");
}

TEST_F(BackendAccounts, WhatIsStoredIsPrivateAndHoldsNoTokens) {
  using std::filesystem::perms;
  Guest("a-device-id-to-look-for");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(backend.DataFolder())) {
    ++files;
    // Neither the group nor others may have any permission on a stored file; the owner's bits are
    // not checked.
    EXPECT_EQ(entry.status().permissions() & (perms::group_all | perms::others_all), perms::none) << entry;
    const std::string bytes = Engine::ReadFile(entry.path()).value();
    EXPECT_FALSE(Core::Contains(bytes, player.sessionToken)) << entry;
    EXPECT_FALSE(Core::Contains(bytes, "a-device-id-to-look-for")) << entry;
  }
  // Without this count the loop would also pass on an empty folder.
  EXPECT_GE(files, 2);
  EXPECT_NE(Testing::LocalBackend().Environment().userSecret, backend.Environment().userSecret);
}

}  // namespace
}  // namespace Backend
