/*
 * Plays sign-in against a fake backend and a scene that moves only when it is stepped: the mock
 * service, the picker of test users and the Apple dispatcher. Logins are awaited through their
 * callbacks, while picker and dispatcher collect names through handlers bound to the owner. What
 * each test then compares is the list of names, the session kept by the service, or the text in
 * the log.
 */
#include <gmock/gmock.h>

#include "plinth/authentication/apple_login.h"
#include "plinth/authentication/mocks/account_mocks.h"
#include "plinth/authentication/mocks/standalone_login_dialogue.h"
#include "support/plinth/account_test.h"
#include "weft/user_data.h"

namespace Plinth::Authentication {
namespace {

using StandaloneTest = Testing::AccountTest;

TEST_F(StandaloneTest, TheMockLoginKeepsItsTokenOutOfTheLogAndOverAFailure) {
  Start();
  const auto service = container.Create<Mocks::AuthenticationServiceMock>();
  Mocks::UserModelMock user;
  AwaitResult<NetworkSession>([&](auto done) { service->LoginAsGuestAsync(user, done, {}); });
  const std::string token = service->CurrentSession().SessionToken;
  EXPECT_EQ(Weft::SDK::WeftUserData::Instance().id, backend.Users().at(0));
  EXPECT_THAT(notes, testing::Each(testing::Not(testing::HasSubstr(token))));

  // An empty object is an answer without a session, so this second login fails and the token from
  // the first has to survive it.
  backend.Garble("/users/authenticate", "{}");
  AwaitResult<NetworkSession>([&](auto done) { service->LoginAsGuestAsync(user, done, {}); });
  EXPECT_EQ(service->CurrentSession().SessionToken, token);
  EXPECT_TRUE(TakeError("Weft authenticate error"));
}

TEST_F(StandaloneTest, ThePickerIsOffFromAChoiceUntilItsError) {
  auto& dialogue = scene.CreateNode("Login").Add<Mocks::WeftStandaloneLoginDialogue>();
  std::vector<std::string> names;
  dialogue.LoginPressed.Add(&owner, [&](const std::string& name) { names.push_back(name); });

  Tap("Login");
  // The tap on "Login" has already switched the picker off, so this one must add no name; after
  // ShowError the tap on "2" counts again.
  robot.TryTap("1");
  dialogue.ShowError({7, "No such user"});
  Step(10);
  EXPECT_THAT(Texts(), testing::Contains("ERROR: 7 - No such user"));
  Shot("standalone_login");
  Tap("2");
  EXPECT_THAT(names, testing::ElementsAre("test-user-1000", "test-user-2"));

  dialogue.Remove();
  Step(2);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(StandaloneTest, OnlyTheLastAppleSignInOfAFrameIsDelivered) {
  auto& dispatcher = scene.CreateNode("Apple").Add<AppleLoginDispatcher>();
  std::vector<std::string> names;
  const AppleLoginCallback note(&owner, [&](const Engine::PlatformAccount& account) {
    names.push_back(AppleLoginService::ParseAppleName(account.displayName));
  });
  dispatcher.DispatchAppleLogin({.displayName = "First"}, note);
  // Replaces "First", sent in the same frame. The double space must not give an empty initial: the
  // result is "Alpha B.G.".
  dispatcher.DispatchAppleLogin({.displayName = "Alpha  Beta Gamma"}, note);
  EXPECT_TRUE(names.empty());
  Step(3);
  EXPECT_THAT(names, testing::ElementsAre("Alpha B.G."));
}

}  // namespace
}  // namespace Plinth::Authentication
