/*
 * Checks the rules a player's data follows, first as plain calls on values and then against a
 * backend the test controls. The plain tests cover text, links, encryption, weighted wordings and
 * experience, and need no login. The account tests share a fixture that installs the user and
 * remote preference services, changes something through them, lets time pass by stepping, and then
 * signs in again with an emptied profile. What can still be read after that second login is what
 * the backend stored, so order matters there: change, wait, sign in again, read.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "app/censor/censor.h"
#include "app/deep_links/deep_links.h"
#include "app/device/device_services.h"
#include "app/host_notifications/notifications.h"
#include "app/levels/experience.h"
#include "app/preferences/remote_preferences.h"
#include "app/users/user.h"
#include "core/crypto.h"
#include "core/json.h"
#include "support/plinth/account_test.h"

namespace Qor::Modules {
namespace {

using PlayerRules = Testing::RuntimeTest;
using testing::ElementsAre;

// Case is folded in the text but not in the bad word list: "Bad-Guy 42" matches "bad", while
// "ugly" does not match the listed "UGLY". In "badge bad" the good word covers the first three
// letters and leaves the second word exposed.
TEST_F(PlayerRules, BadWordsAreFoundThroughFillersUnlessAGoodWordCoversThem) {
  Brightwell::Censor::CensorModel model;
  const Brightwell::Censor::CensorService censor(model);
  EXPECT_FALSE(censor.HasBadWords("bad"));
  model.SetBadWordsData("bad,ass,UGLY");
  model.SetGoodWordsData("badge");
  for (const char* text : {"bad", "Bad-Guy 42", "b a d", "b4ad", "a s s", "badge bad"}) {
    EXPECT_TRUE(censor.HasBadWords(text)) << text;
  }
  for (const char* text : {"", "Badge", "as s", "ugly", "ba"}) EXPECT_FALSE(censor.HasBadWords(text)) << text;
  // One match masks the whole text, spaces and punctuation included, so seven characters give
  // seven asterisks.
  EXPECT_EQ(censor.CensorText("so bad!"), "*******");
}

TEST_F(PlayerRules, ALinksQueryIsSplitWithoutDecoding) {
  using Services::DeepLinks::LinkData;
  using Services::DeepLinks::ParseLinkQuery;
  // A part without an equals sign is dropped, a value ends at its second equals sign, and the
  // first of two equal keys wins. So "A%3AB=1" gives "A%3AB" and the later Type=Other is ignored.
  EXPECT_EQ(ParseLinkQuery("app://x?Type=Redeem&flag&Value=A%3AB=1&Type=Other"),
            (LinkData{{"Type", "Redeem"}, {"Value", "A%3AB"}}));
  EXPECT_TRUE(ParseLinkQuery("app://x").empty());
}

TEST_F(PlayerRules, EncryptionIsSaltedAndRefusesADamagedBlock) {
  using namespace Encryption::AESEncryption;
  const std::string block = Encrypt("secret", "sixteen letters!");
  EXPECT_EQ(block.size(), 80u);
  // The same password and text must give a different block each time, so stored blocks can't be
  // compared to find out whether their texts are equal.
  EXPECT_NE(block, Encrypt("secret", "sixteen letters!"));
  EXPECT_EQ(Decrypt("secret", block), "sixteen letters!");
  // 47 is one byte short of three 16-byte AES blocks, and 79 is one short of the full 80. Both
  // must throw rather than return a partial text.
  EXPECT_THROW(Decrypt("secret", block.substr(0, 47)), Core::CryptoError);
  EXPECT_THROW(Decrypt("secret", block.substr(0, 79)), Core::CryptoError);
}

TEST_F(PlayerRules, AWordingWithoutWeightIsNeverChosen) {
  HostNotifications::HostNotification notification;
  notification.Options = {{0, {"never"}}, {1, {"a"}}, {1, {"b"}}};
  std::map<std::string, int> counts;
  for (int i = 0; i < 200; ++i) ++counts[notification.GetOption()->FullText()];
  EXPECT_EQ(counts["never"], 0);
  // With 200 draws at even odds the standard deviation is about 7, so a tolerance of 30 is more
  // than four deviations and a chance failure is very rare.
  EXPECT_NEAR(counts["a"], 100, 30);
}

TEST_F(PlayerRules, ExperienceFollowsTheTableOrTheRatioAndFallsBackOnTheMachine) {
  Rewards::GameMachineRewardProduct machine({});
  machine.ExperienceContribution.DefaultXpContribution["spin"] = 7;
  machine.ExperienceContribution.Configs = {{"hand", {{100, 1}, {500, 5}, {1000, 10}}}};
  const Progressions::XpContributionModel model{"spin", {{1, 40, 250}, {10, 40, 0}}};
  // The table picks the nearest bet, and a tie goes to the lower one: 300 lies midway between 100
  // and 500 and gives 1, while 301 gives 5. The ratio divides and rounds down, 625 / 250 = 2, and
  // is capped, so 50000 / 250 = 200 becomes 40. An event known to neither gives 0.
  const std::tuple<const char*, int, int> cases[] = {{"hand", 50, 1},     {"hand", 300, 1},  {"hand", 301, 5},
                                                     {"hand", 2000, 10},  {"spin", 1000, 4}, {"spin", 625, 2},
                                                     {"spin", 50000, 40}, {"start", 1000, 0}};
  for (const auto& [event, bet, xp] : cases)
    EXPECT_EQ(GetXP(machine, event, bet, model, 9), xp) << event << bet;
  // Level 10 selects the second row, whose ratio is 0. Instead of dividing by it, the call reports
  // an error and uses the machine's default of 7.
  EXPECT_EQ(GetXP(machine, "spin", 1000, model, 10), 7);
  EXPECT_TRUE(TakeError("no bet ratio"));
}

constexpr char kProfileUpdates[] = "/users/update/";

class PlayerAccount : public Testing::AccountTest {
 protected:
  PlayerAccount() {
    // The defaults are switched off because the two installers below supply the user model and the
    // user service.
    installer.BindDefaultUserModel = false;
    installer.BindDefaultUserService = false;
    installer.GetNode().Add<BrightwellUsers::BrightwellUserInstaller>().InstallBindings(container);
    installer.GetNode().Add<BrightwellUsers::BrightwellUserServiceInstaller>().InstallBindings(container);
    container.Bind<Weft::SDK::WeftService>().As<Weft::SDK::IWeftService>();
    installer.GetNode().Add<Services::RemotePreference::RemotePreferenceInstaller>().InstallBindings(
        container);
  }

  BrightwellUsers::IBrightwellUser& User() { return Get<BrightwellUsers::IBrightwellUser>(); }

  // Leaves the device with nothing but what the backend has kept.
  void SignInAgain() {
    // Both session and profile are emptied before the login, or a value left in memory would
    // satisfy the checks that follow.
    User().ClearSessionData();
    User().SetProfile(Core::Value::Map());
    SignIn();
  }
};

TEST_F(PlayerAccount, EveryFailedProfileUpdateIsRetriedEvenAfterAnotherHasSucceeded) {
  SignIn();
  // The tutorial and the machine use up the two refusals, so the name, sent a second later, is the
  // first update to succeed. The 61 seconds then leave time for the retries.
  backend.Refuse(kProfileUpdates, 400, 2);
  User().CompleteFTUE("dashboardFirst");
  User().UnlockMachine("machine.oxbow");
  StepSeconds(1);
  User().SetDisplayName("Ada");
  StepSeconds(61);
  errors.clear();

  SignInAgain();
  EXPECT_TRUE(User().IsFTUEComplete("dashboardFirst"));
  EXPECT_EQ(User().UnlockedUnplayedMachines(), std::vector<std::string>{"machine.oxbow"});
  EXPECT_EQ(User().DisplayName(), "Ada");
}

TEST_F(PlayerAccount, OnlyANewTutorialIsSentAndANewPlayerStaysNewForTheRun) {
  SignIn();
  // Steps first so that pending requests go out, then returns the total so far; the checks
  // therefore compare totals, not single sends.
  const auto sent = [this] {
    StepSeconds(1);
    return backend.Requests(kProfileUpdates).size();
  };
  std::vector<std::string> completed;
  Core::Scope listening;
  User().FTUECompleted.Add(&listening, [&](const std::string& key) { completed.push_back(key); });

  ASSERT_TRUE(User().IsNewUser());
  User().CompleteFTUE("dashboardFirst");
  User().CompleteFTUE("dashboardSecond");
  const std::size_t afterBoth = sent();
  User().CompleteFTUE("dashboardFirst");
  EXPECT_EQ(sent(), afterBoth);
  // The repeated completion sends nothing but still raises the event, so listeners must expect the
  // same key twice.
  EXPECT_THAT(completed, ElementsAre("dashboardFirst", "dashboardSecond", "dashboardFirst"));
  EXPECT_TRUE(User().IsNewUser());

  // Order doesn't matter, but an empty list and a list naming one completed key twice are both
  // answered with false.
  const std::tuple<std::vector<std::string>, bool> asked[] = {{{}, false},
                                                              {{"dashboardFirst", "dashboardFirst"}, false},
                                                              {{"dashboardSecond", "dashboardFirst"}, true},
                                                              {{"dashboardFirst", "champagne"}, false}};
  for (const auto& [keys, answer] : asked) EXPECT_EQ(User().AreFTUEsCompleted(keys), answer) << keys.size();

  User().SetDisplayName("Ada");
  const std::size_t named = sent();
  User().SetDisplayName("Ada");
  EXPECT_EQ(sent(), named);
  User().SetRatingPending(false);
  User().SetRatingPending(false);
  // Unlike the name, the rating flag is sent even when its value is unchanged, hence two more
  // requests.
  EXPECT_EQ(sent(), named + 2);

  SignInAgain();
  EXPECT_TRUE(User().AreFTUEsCompleted({"dashboardFirst", "dashboardSecond"}));
  EXPECT_EQ(User().DisplayName(), "Ada");
}

// Each change carries only its own keys, so one that overtook an earlier one would be undone by it.
TEST_F(PlayerAccount, ProfileChangesAreAppliedInTheOrderAsked) {
  SignIn();
  backend.Intercept(kProfileUpdates,
                    [](const Backend::Request&, const std::function<Backend::Reply()>& answer) {
                      // The slow answer keeps the first change open while the second is asked for,
                      // which gives them a chance to overtake each other if they were sent side by
                      // side.
                      std::this_thread::sleep_for(std::chrono::milliseconds(300));
                      return answer();
                    });
  auto& authentication = Get<Plinth::Authentication::IAuthenticationService>();
  auto& model = Get<Plinth::Authentication::IUserModel>();
  int answered = 0;
  Core::Scope waiting;
  for (const char* pet : {"cat", "dog"}) {
    // Success and failure both count as answered, so the wait can't hang on a refusal; the profile
    // checks are what prove the result.
    authentication.UpdateProfile(model, Core::Value::Map({{"pet", pet}}), {&waiting, [&] { ++answered; }},
                                 {&waiting, [&] { ++answered; }});
  }
  ASSERT_TRUE(StepUntil([&] { return answered == 2; }));
  EXPECT_EQ(Core::ToText(model.User().Profile()["pet"]), "dog");
  SignInAgain();
  EXPECT_EQ(Core::ToText(model.User().Profile()["pet"]), "dog");
}

TEST_F(PlayerAccount, NothingIsSentWhileNobodyIsSignedIn) {
  Start();
  User().CompleteFTUE("dashboardFirst");
  StepSeconds(61);
  EXPECT_THAT(errors, testing::IsEmpty());
  // This is the first login of the test. The tutorial finished before it is not sent afterwards,
  // so the backend knows nothing of it.
  SignInAgain();
  EXPECT_FALSE(User().IsFTUEComplete("dashboardFirst"));
}

TEST_F(PlayerAccount, RemotePreferencesComeBackWithTheNextLogin) {
  Start();
  auto& preferences = Get<Services::RemotePreference::IRemotePreferenceService>();
  std::int32_t number = 0;
  EXPECT_FALSE(preferences.TryGetRemotePreferenceValue("bets", "level", number));
  EXPECT_TRUE(TakeError("Remote preference is not ready yet"));

  SignIn();
  ASSERT_TRUE(
      Await([&](Core::Action<> done) { preferences.SetRemotePreferenceValue("bets", "level", 5, done); }));
  ASSERT_TRUE(Await([&](Core::Action<> done) {
    preferences.SetRemotePreferenceValue("bets", "name", std::string("abc"), done);
  }));
  SignInAgain();
  std::string text;
  EXPECT_TRUE(preferences.TryGetRemotePreferenceValue("bets", "level", number));
  EXPECT_TRUE(preferences.TryGetRemotePreferenceValue("bets", "name", text));
  EXPECT_EQ(number, 5);
  // Text comes back as its JSON form, with the quotes still on it, while a number is read straight
  // into an integer.
  EXPECT_EQ(text, "\"abc\"");

  ASSERT_TRUE(Await([&](Core::Action<> done) { preferences.DeleteRemotePreference("bets", done); }));
  EXPECT_FALSE(preferences.TryGetRemotePreferenceValue("bets", "level", number));
}

}  // namespace
}  // namespace Qor::Modules
