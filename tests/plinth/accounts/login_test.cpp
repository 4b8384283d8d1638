/*
 * Tests the whole life of an account: guest, Facebook and Apple logins, restored sessions, logout,
 * linking, the prebootstrap exchange and profile changes. A login goes out as one batch request
 * that carries a list of credentials, and its reply brings the session and the feature
 * configuration. The tests judge a login by the credential types in the recorded batches as well
 * as by the stored ids and tokens. Events such as LoginFinished mark the end of a step, so they
 * are subscribed to before the step is started. Backend faults are likewise queued before the call
 * they concern.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "engine/net/network.h"
#include "plinth/analytics/signals.h"
#include "plinth/authentication/account_tasks.h"
#include "plinth/authentication/signals.h"
#include "plinth/balance/balance_service.h"
#include "plinth/device/native_interface.h"
#include "plinth/feature_config/feature_config_model.h"
#include "support/plinth/account_test.h"

namespace Plinth::Authentication {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr char kLoginBatch[] = "POST /composite/v1/batch/execute";

// The credential types of each login request, such as "silent+seed".
std::vector<std::string> LoginCredentials(const Testing::LocalBackend& backend) {
  std::vector<std::string> logins;
  // Failed logins are listed too, in the order they arrived, because the list is built from the
  // recorded requests and not from their replies.
  for (const Backend::Request& request : backend.Requests(kLoginBatch)) {
    const Core::Value body = Core::ParseJson(request.body);
    std::vector<std::string> types;
    for (const Core::Value& each : body["parameters"]["credentials"].Items())
      types.push_back(each["type"].Text());
    logins.push_back(Core::Join(types, "+"));
  }
  return logins;
}

// One run of the app, from an empty process to a guest who has received `gift`.
std::pair<std::string, std::int64_t> PlayOnce(Testing::LocalBackend& backend, const Testing::TempFolder& data,
                                              std::int64_t gift) {
  // Declared first and so destroyed last, after the application and the robot that run on it. The
  // backend and the data folder belong to the caller and are what survives from one run to the
  // next.
  Core::Runtime runtime;
  Engine::Application app({.device = {.dataFolder = data.Path()}});
  Drive::Robot robot(app);
  Core::Container& container = app.GetContainer();
  Testing::StartAccounts(container, Testing::AddBackendInstaller(app.GetScene(), backend));

  auto& balances = container.Resolve<Balance::IBalanceService>();
  auto& users = container.Resolve<IUserService>();
  std::optional<std::int64_t> balance;
  // Subscribed before the login starts, so that its end cannot be missed. The gift is requested
  // from inside the handler because an adjustment needs a session.
  users.LoginFinished.Add(
      &app, [&] { balances.UpdateBalanceAsync(gift, {&app, [&](std::int64_t now) { balance = now; }}); });
  users.LoginAsGuest({});
  EXPECT_TRUE(robot.WaitUntil([&] { return balance.has_value(); }, 10));
  // If the wait above failed, the balance is given as 0, which the caller's comparisons then show
  // as wrong.
  return {users.UserModel().User().Id(), balance.value_or(0)};
}

TEST(GuestRestart, KeepsTheAccountAndTheBalanceWhenBothSidesRestart) {
  Testing::LocalBackend backend;
  const Testing::TempFolder data;
  // A new account starts with 1'000'000, so the first run ends at 1'000'500 and the second, with 7
  // more, at 1'000'507.
  const auto [firstUser, firstBalance] = PlayOnce(backend, data, 500);
  backend.Restart();
  const auto [secondUser, secondBalance] = PlayOnce(backend, data, 7);

  EXPECT_THAT(backend.Users(), ElementsAre(firstUser));
  EXPECT_EQ(secondUser, firstUser);
  EXPECT_EQ(firstBalance, 1'000'500);
  EXPECT_EQ(secondBalance, 1'000'507);
  // The second run finds the stored session in the data folder and logs in with it, rather than as
  // a new device.
  EXPECT_THAT(LoginCredentials(backend), ElementsAre("silent", "session"));
}

class LoginTest : public Testing::AccountTest {
 protected:
  IUserService& Users() { return Get<IUserService>(); }
  IAuthenticationService& Service() { return Get<IAuthenticationService>(); }
  Device::INativeInterface& Stored() { return Get<Device::INativeInterface>(); }
  Engine::SocialSignIn& Facebook() { return Get<Engine::SocialSignIn>(); }

  // Subscribes before it calls start, so an event raised within start itself is still caught. The
  // event's arguments are ignored. done is captured by value because the handler can outlive this
  // call.
  template <class... Arguments>
  bool RunUntil(Core::Event<Arguments...>& event, const std::function<void()>& start) {
    return Await([&](Core::Action<> done) {
      event.Add(&owner, [done] { done(); });
      start();
    });
  }
  // This is the player's own logout, which also forgets the stored credentials. Service().Logout,
  // used directly in some tests, leaves them in place for a later login.
  void LogOut() {
    Await([&](Core::Action<> done) { Users().Logout(false, "", "", done); });
  }
  void LogInWithFacebook() {
    RunUntil(Users().LoginFinished, [&] { Users().LoginAsFb({}); });
  }
};

TEST_F(LoginTest, AGuestGetsASessionTheConfigurationAndTheServersTime) {
  // Set before Start() so that the login asks for these keys. They travel as one text in single
  // quotes, not as a JSON array.
  installer.userFeatureConfigs = {"minVersion", "legal.isEnabled"};
  Start();
  Stored().SetGuestModeSeed("a seed");
  int userDataSignals = 0;
  container.Signals().Subscribe<UserDataReceivedSignal>(&owner, [&] { ++userDataSignals; });
  EXPECT_FALSE(Service().HasValidSession());
  EXPECT_FALSE(Users().ShouldAutologin());

  SignIn();

  const Core::Value sent = Core::ParseJson(backend.Requests(kLoginBatch).at(0).body)["parameters"];
  EXPECT_EQ(sent["keys"], "['minVersion','legal.isEnabled']");
  EXPECT_EQ(sent["deviceId"], "ANDROID_ID:" + app.GetDevice().Id());
  // The stored seed is sent as a second credential next to the silent one.
  EXPECT_THAT(LoginCredentials(backend), ElementsAre("silent+seed"));
  EXPECT_EQ(Stored().WEFTUserId(), backend.Users().at(0));
  EXPECT_EQ(Stored().WEFTSessionToken(), Service().CurrentSession().SessionToken);
  EXPECT_TRUE(Stored().WeftHasBeenBootstrapped());
  EXPECT_TRUE(Users().ShouldAutologin());
  EXPECT_EQ(userDataSignals, 1);
  // The value came with the login's own batch; no separate fetch is made in this test.
  EXPECT_EQ(Get<FeatureConfig::IFeatureConfigModel>().GetConfigValueString("minVersion"), "1.0.0");
  EXPECT_NEAR((Users().UserModel().User().CurrentLogin() - Core::UtcNow()).TotalSeconds(), 0, 5);
  // The session token must not appear in the log.
  EXPECT_THAT(notes, testing::Each(Not(HasSubstr(Stored().WEFTSessionToken()))));
}

TEST_F(LoginTest, AnExpiredSessionLogsOutAndTheNextLoginFallsBackToTheDevice) {
  SignIn();
  const std::string guest = UserId();
  int logouts = 0;
  container.Signals().Subscribe<UserLogOutSignal>(&owner, [&] { ++logouts; });
  backend.ExpireSessions();

  // Serves as both the success and the failure handler, so either kind of answer to the two loads
  // fails the test.
  const auto never = [] { ADD_FAILURE() << "The caller must not hear of a session error"; };
  // Every request in flight is refused for the ended session; the player is told once.
  Get<Balance::IBalanceService>().LoadBalanceAsync("token", {&owner, never}, {&owner, never});
  Get<Balance::IBalanceService>().LoadBalanceAsync("medallion", {&owner, never}, {&owner, never});
  const auto dialog = AwaitDialog();
  EXPECT_EQ(dialog.title, "Session expired");
  // Leaves time for the refusal of the second load to arrive, which must not bring up another
  // dialog. The logout itself waits for the player to accept.
  Step(30);
  EXPECT_TRUE(Screens().dialogs.empty());
  EXPECT_EQ(logouts, 0);
  dialog.accept();

  EXPECT_EQ(logouts, 1);
  EXPECT_FALSE(Service().HasValidSession());
  EXPECT_FALSE(Users().ShouldAutologin());
  EXPECT_TRUE(TakeError("response failed"));

  SignIn();
  // The first entry is the original login. The next login tries the stored session, which the
  // backend no longer accepts, and then falls back to the silent credential of the device, which
  // leads to the same guest.
  EXPECT_THAT(LoginCredentials(backend), ElementsAre("silent", "session", "silent"));
  EXPECT_EQ(UserId(), guest);
  EXPECT_TRUE(Users().ShouldAutologin());
}

// What polls while the logout is on its way finds no session, rather than one that the backend is ending.
TEST_F(LoginTest, ALogoutEndsTheSessionAsItIsSent) {
  SignIn();
  bool done = false;
  Users().Logout(false, "", "", {&owner, [&] { done = true; }});
  // Checked before the app steps again, so the session has to be gone as soon as Logout returns
  // and not when its reply arrives.
  EXPECT_FALSE(Service().HasValidSession());
  EXPECT_TRUE(StepUntil([&] { return done; }));
  EXPECT_EQ(backend.Requests("POST /users/logout").size(), 1u);
  EXPECT_FALSE(TakeError("Logout has failed"));
}

TEST_F(LoginTest, AManualLogoutForgetsTheCredentialsEvenWithoutANetwork) {
  SignIn();
  // The request cannot reach the backend, so the logout reports an error, and yet the local data
  // must be cleared.
  Engine::Network::Current().offline = true;
  LogOut();

  EXPECT_FALSE(Service().HasValidSession());
  // The joined text is empty only if all three parts are.
  EXPECT_EQ(UserId() + Stored().WEFTUserId() + Stored().WEFTSessionToken(), "");
  EXPECT_EQ(Users().UserModel().User().Profile().Size(), 0u);
  EXPECT_TRUE(TakeError("Logout has failed"));
  errors.clear();
}

TEST_F(LoginTest, ABrokenReplyFailsTheLoginAndLeavesNoSession) {
  // Wraps one command in a batch reply. The closing text ends the command, the list and the whole
  // reply, so the argument must leave its own braces balanced.
  const auto batchOf = [](const std::string& command) {
    return R"({"commands":[{"alias":"authenticateCommand",)" + command + "}]}";
  };
  // Replies that cannot be used give the code -1, while an error from the backend passes on its
  // own code, as 200010 does. The "***" row expects the token to be masked in the message. An
  // empty text matches any message.
  const struct {
    std::string reply;
    std::int32_t code;
    const char* text;
  } cases[] = {
      {R"({"commands":[]})", -1, "No valid weft response received"},
      {"<html>", -1, "No valid weft response received"},
      {batchOf(R"("status":200)"), -1, "Error extracting authenticateCommand result"},
      {batchOf(R"("status":200,"data":[{"_id":"u"}])"), -1, "_id"},
      {batchOf(R"("status":200,"data":[{"sessionToken":"hush"}])"), -1, "***"},
      // No feature configuration came with it.
      {batchOf(R"("status":200,"data":[{"_id":"u","sessionToken":"hush"}])"), -1, ""},
      {batchOf(R"("status":401,"data":[{"code":200010,"message":"refused"}])"), 200010, "refused"},
  };
  Start();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.reply);
    backend.Garble(kLoginBatch, each.reply);
    // 0 is none of the expected codes, so a help callback that is not called fails the comparison
    // below.
    std::int32_t helpCode = 0;
    const auto help = [&](std::int32_t code, const std::string& text) {
      helpCode = code;
      EXPECT_THAT(text, HasSubstr(each.text));
    };
    RunUntil(Users().LoginFailed, [&] { Users().LoginAsGuest({&owner, help}); });

    const auto dialog = Screens().TakeDialog();
    EXPECT_THAT(dialog.message, HasSubstr("Guest login has failed."));
    dialog.decline();
    EXPECT_EQ(helpCode, each.code);
    EXPECT_FALSE(Service().HasValidSession());
    EXPECT_EQ(Stored().WEFTSessionToken(), "");
    // Takes the errors of this round and empties the list for the next one. The token "hush" must
    // not have been written to any of them.
    EXPECT_THAT(std::exchange(errors, {}), testing::Each(Not(HasSubstr("hush"))));
  }
}

TEST_F(LoginTest, AFacebookLoginCanBeCancelledOrFailAndThenIsRepeatedAutomatically) {
  Start();
  // Prepares the outcome of the next Facebook sign-in. A cancelled or failed one ends before a
  // login request, so neither appears in the credentials checked at the end.
  Facebook().nextResult = {.cancelled = true};
  RunUntil(Users().LoginCancelled, [&] { Users().LoginAsFb({}); });
  Facebook().nextResult = {.error = "denied"};
  RunUntil(Users().LoginFailed, [&] { Users().LoginAsFb({}); });
  EXPECT_TRUE(TakeError("Facebook login failed. Reason - denied"));
  errors.clear();
  EXPECT_FALSE(Users().FacebookUsed());

  Facebook().nextResult = {};
  LogInWithFacebook();
  EXPECT_TRUE(Users().FacebookUsed());
  EXPECT_FALSE(Stored().GuestModeEnabled());

  // Removes dialogs left by the earlier attempts, so that the one taken below belongs to the
  // repeated login.
  Screens().dialogs.clear();
  Users().LoginAsFb({});
  EXPECT_THAT(Screens().TakeDialog().message, HasSubstr("already logged in"));

  // Ends the session but keeps what is stored, so that the automatic login can use "session".
  // Logging out through Users() would have erased it.
  Service().Logout(false, {});
  RunUntil(Users().LoginFinished, [&] { Users().AttemptAutoLogin({}); });
  EXPECT_THAT(LoginCredentials(backend), ElementsAre("facebook+silent", "session"));
}

TEST_F(LoginTest, NoAutomaticLoginStartsWhenItsKindIsNotAllowed) {
  installer.AllowedAutologins.Guest = false;
  SignIn();
  RunUntil(Users().ManualLoginTriggered, [&] { Users().AttemptAutoLogin({}); });
  // The one request is that of the sign-in; the automatic attempt sent none.
  EXPECT_EQ(backend.Requests(kLoginBatch).size(), 1u);
}

TEST_F(LoginTest, LinkingKeepsTheAccountAndAddsTheIdentities) {
  SignIn();
  const std::string guest = UserId();
  const IUser& user = Users().UserModel().User();

  RunUntil(Users().UpgradeFinished, [&] { Users().LinkGuestToFacebook(); });
  RunUntil(Users().UpgradeFinished, [&] { Users().LinkGuestToApple(); });
  // The display name can arrive after the upgrade has already been reported as finished, so it
  // needs a wait of its own.
  StepUntil([&] { return !user.AppleDisplayName().empty(); });

  EXPECT_EQ(UserId(), guest);
  EXPECT_TRUE(user.HasFacebook() && user.HasApple() && Stored().WEFTHasFacebook());
  EXPECT_FALSE(Stored().GuestModeEnabled());
  EXPECT_FALSE(Screens().showsSpinner);

  LogOut();
  // Signing in with the linked Apple identity must lead back to the guest's account, which shows
  // that the link is kept by the backend and not just on the device.
  RunUntil(Users().LoginFinished, [&] { Users().LoginWithApple({}); });
  EXPECT_EQ(UserId(), guest);
}

TEST_F(LoginTest, AnIdentityThatIsInUseMovesThePlayerToItsAccountAndBalance) {
  Start();
  LogInWithFacebook();
  const std::string owning = UserId();
  // 42 cannot be mistaken for the 1'000'000 of a new guest, so it proves that the owning account's
  // balance was loaded.
  backend.SetBalance(owning, 42);

  // Both ways of upgrading have to end in the same state, so they are called through member
  // pointers in one loop.
  for (const auto upgrade : {&IUserService::LinkGuestToFacebook, &IUserService::ConvertGuestToFacebook}) {
    LogOut();
    SignIn();
    // Without a different guest there would be no conflict to resolve, and the checks below would
    // pass for the wrong reason.
    ASSERT_NE(UserId(), owning);
    RunUntil(Users().UpgradeFinished, [&] { (Users().*upgrade)(); });

    EXPECT_EQ(UserId(), owning);
    EXPECT_EQ(Stored().WEFTUserId(), owning);
    EXPECT_EQ(Get<Balance::IBalanceModel>().GetBalance(), 42);
    EXPECT_TRUE(TakeError("response failed"));
  }
}

TEST_F(LoginTest, ALinkThatNamesAnotherAccountLogsInThere) {
  Start();
  LogInWithFacebook();
  const std::string owning = UserId();
  LogOut();
  SignIn();

  // The link succeeds, but the reply names the account that already owns the identity. This must
  // be treated as a reason to log in there, not as a finished link.
  backend.Garble("/link$", R"({"_id":")" + owning + R"(","profile":{"hasFacebook":true}})");
  RunUntil(Users().UpgradeFinished, [&] { Users().LinkGuestToFacebook(); });

  EXPECT_EQ(LoginCredentials(backend).back(), "facebook");
  EXPECT_EQ(Service().CurrentSession().CurrentUser.Id, owning);
}

TEST_F(LoginTest, AFailedUpgradeLeavesTheGuestSignedIn) {
  SignIn();
  // A copy, so that it still holds the guest's token after the service has changed its session.
  const NetworkSession guest = Service().CurrentSession();
  // Each fault ends the upgrade at another point: a refusal not taken as "in use", a reply without
  // an id, and a real "in use" whose following login is refused. In the last case the guest's
  // session has to survive the attempted switch.
  const std::function<void()> faults[] = {
      // The code that means "in use" for a conversion only.
      [&] { backend.Refuse("/link$", 409, 1, 200004); },
      [&] { backend.Garble("/link$", "{}"); },
      [&] {
        backend.Refuse("/link$", 409, 1, 200015);
        backend.Refuse(kLoginBatch, 403);
      },
  };
  for (const auto& fault : faults) {
    fault();
    RunUntil(Users().UpgradeFailed, [&] { Users().LinkGuestToFacebook(); });

    EXPECT_EQ(Screens().TakeDialog().title, "Link Facebook account");
    EXPECT_EQ(Service().CurrentSession().SessionToken, guest.SessionToken);
    EXPECT_EQ(UserId(), guest.CurrentUser.Id);
    EXPECT_FALSE(Screens().showsSpinner);
    errors.clear();
  }
}

TEST_F(LoginTest, AnUpgradeWhoseBalanceIsGivenUpLogsOut) {
  SignIn();
  // Here the link itself succeeds and it is the balance load after it that fails. Declining the
  // reconnect dialog fails the upgrade, and accepting the dialog after that ends the session,
  // unlike the failures above that keep the guest.
  backend.Refuse("GET /balance", 403);
  Users().LinkGuestToFacebook();
  const auto reconnect = AwaitDialog();
  RunUntil(Users().UpgradeFailed, [&] { reconnect.decline(); });
  Screens().TakeDialog().accept();

  EXPECT_FALSE(Service().HasValidSession());
  EXPECT_FALSE(Screens().showsSpinner);
  errors.clear();
}

TEST_F(LoginTest, ThePrebootstrapExchangesAnEarlierSessionWithoutSigningIn) {
  Start();
  const auto task = container.Create<CompletePrebootstrapTask>();
  Run(task);
  // With no earlier user or token stored there is nothing to exchange, so nothing is sent and the
  // exchange is not marked as completed.
  EXPECT_TRUE(backend.Requests().empty());
  EXPECT_FALSE(Service().IsPrebootstrapCompleted());

  SignIn();
  const std::string earlierToken = Stored().WEFTSessionToken();
  // Leaves the stored user and token in place, which the exchange needs. Clearing the mark on the
  // next line makes the task due again.
  Service().Logout(false, {});
  Stored().SetWeftHasBeenBootstrapped(false);
  Run(task);
  StepUntil([&] { return !backend.Requests("GET /devices/v1/link/").empty(); });
  // The wait ends when the link request is recorded; these steps let its reply be handled too.
  Step(2);
  EXPECT_NE(Stored().WEFTSessionToken(), earlierToken);
  EXPECT_TRUE(Service().IsPrebootstrapCompleted());
  EXPECT_FALSE(Service().HasValidSession());

  Stored().SetWeftHasBeenBootstrapped(false);
  Stored().SetWEFTUserId("nobody");
  Run(task);
  // A user that the backend does not know also completes the exchange, so it is not tried again,
  // and the stored id is left alone.
  EXPECT_TRUE(Service().IsPrebootstrapCompleted());
  EXPECT_EQ(Stored().WEFTUserId(), "nobody");
  EXPECT_TRUE(TakeError("response failed"));
}

TEST_F(LoginTest, ThePrebootstrapGivesUpAfterThreeAttempts) {
  Start();
  Stored().SetWEFTUserId("user");
  Stored().SetWEFTSessionToken("token");
  // Refuses without limit and with the error code 77, which the fail signal passes on as text.
  backend.Refuse("/users/authenticate", 403, backend.kAlways, 77);
  std::vector<std::string> signals;
  Core::SignalBus& bus = container.Signals();
  bus.Subscribe<Analytics::PrebootStrapBeginSignal>(&owner, [&] { signals.push_back("begin"); });
  bus.Subscribe<Analytics::PrebootStrapRetrySignal>(&owner, [&] { signals.push_back("retry"); });
  bus.Subscribe<Analytics::PrebootStrapFailSignal>(
      &owner, [&](const Analytics::PrebootStrapFailSignal& signal) { signals.push_back(signal.errorCode); });

  const auto task = container.Create<CompletePrebootstrapTask>();
  RunUntil(task->OnFail, [&] { task->Execute(); });

  // The begin signal stands for the first attempt and each retry signal for one more, which makes
  // three.
  EXPECT_THAT(signals, ElementsAre("begin", "retry", "retry", "77"));
  EXPECT_FALSE(Service().IsPrebootstrapCompleted());
  errors.clear();
}

TEST_F(LoginTest, AnAccountChangeWithNobodySignedInFailsUnsent) {
  Start();
  IUserModel& model = Users().UserModel();
  // The last argument is the failure handler, so a true result means that the failure was
  // reported. The profile must not have taken over the change.
  EXPECT_TRUE(
      Await([&](auto done) { Service().UpdateProfile(model, Core::Value::Map({{"a", 1}}), {}, done); }));
  EXPECT_TRUE(Await([&](auto done) { Service().SetProfile(model, Core::Value::Map({{"a", 1}}), {}, done); }));
  EXPECT_FALSE(model.User().Profile().Contains("a"));
  // As from a settings panel left open over the login screen.
  RunUntil(Users().UpgradeFailed, [&] { Users().LinkGuestToFacebook(); });
  EXPECT_EQ(Screens().TakeDialog().title, "Link Facebook account");
  EXPECT_TRUE(TakeError("link facebook account to guest account failed"));
}

TEST_F(LoginTest, ProfilesAreUpdatedSearchedValidatedAndDeleted) {
  SignIn();
  IUserModel& model = Users().UserModel();
  Await([&](auto done) { Service().UpdateProfile(model, Core::Value::Map({{"email", "a@b.c"}}), done, {}); });
  EXPECT_EQ(model.User().Profile()["email"], "a@b.c");
  // Setting replaces the whole profile, so the email added by the update before it is gone.
  Await([&](auto done) { Service().SetProfile(model, Core::Value::Map({{"displayName", "Jo"}}), done, {}); });
  EXPECT_FALSE(model.User().Profile().Contains("email"));
  // A reply without a profile counts as a failure and leaves the last known one in place.
  backend.Garble("/users/update", "{}");
  Await([&](auto done) { Service().UpdateProfile(model, Core::Value::Map(), {}, done); });
  EXPECT_EQ(model.User().Profile()["displayName"], "Jo");
  EXPECT_TRUE(TakeError("Profile update failed"));

  const auto found = AwaitResult<std::vector<Core::Own<IUser>>>([&](auto done) {
    // The first id contains quotes and a backslash. Unless it is escaped, it would break the query
    // or be read as several ids; as it is, just the real user is found.
    Service().GetUserProfiles({"a\",\"b\\", UserId()}, {&owner, [] { return Core::Make<User>(); }}, done, {});
  });
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ(found->front()->Profile()["displayName"], "Jo");

  // The result is an optional, so comparing with false also demands that an answer came; an empty
  // one would not be equal. An invalid address is a successful answer, whereas the "{}" below is a
  // failure.
  EXPECT_EQ(AwaitResult<bool>([&](auto done) { Service().ValidateEmail("nope", done, {}); }), false);
  backend.Garble("/email/validate", "{}");
  Await([&](auto done) { Service().ValidateEmail("a@b.c", {}, done); });

  // The call that follows a deletion at once must not be signed as master.
  backend.Refuse("DELETE /users", 403);
  // The refusal keeps the user alive, so that the validation after it still has an account and the
  // second deletion has something to delete.
  Service().DeleteUser(UserId(), {}, {});
  EXPECT_EQ(AwaitResult<bool>([&](auto done) { Service().ValidateEmail("a@b.c", done, {}); }), true);
  Await([&](auto done) { Service().DeleteUser(UserId(), done, {}); });
  EXPECT_TRUE(backend.Users().empty());
}

}  // namespace
}  // namespace Plinth::Authentication
