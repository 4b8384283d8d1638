// The host, the commands of links, support, rating and consent, in the real app.
#include <functional>
#include <vector>

#include "app/app_commands/signals.h"
#include "app/gift/gift_service.h"
#include "app/host_notifications/notifications.h"
#include "app/rate_us/rate_us_service.h"
#include "app/support/player_support.h"
#include "app/users/brightwell_user.h"
#include "engine/device/device.h"
#include "engine/render/label.h"
#include "engine/scene/scene.h"
#include "plinth/balance/balance_model.h"
#include "plinth/screens/popup_service.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

using namespace Services::AppCommands;
using HostNotifications::HostNotificationType;
using testing::ElementsAre;

// Each journey starts in the lobby, fires a command on the bus or calls a service, lets the app
// run with a script, and then checks what came of it. Two fields are shared: the addresses that
// the device was asked to open, and the number of completion callbacks that have run. Both are
// filled by actions owned by the app's device. A relaunch needs the address listener added again,
// and a count from before it has to be set back by hand.
class LobbyServices : public Testing::AppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
    Engine::Device::Current().UrlOpened.Add(&Get<Engine::Device>(),
                                            [this](const std::string& url) { opened.push_back(url); });
  }

  // Every call makes a new action over the same counter, so a total tells how many commands have
  // ended but not which.
  Core::Action<> Counted() {
    return {&Get<Engine::Device>(), [this] { ++completions; }};
  }
  HostNotifications::IHostNotificationsService& Host() {
    return Get<HostNotifications::IHostNotificationsService>();
  }
  BrightwellUsers::IBrightwellUser& Player() { return Get<BrightwellUsers::IBrightwellUser>(); }
  std::int64_t Tokens() { return Get<Plinth::Balance::IBalanceModel>().GetBalance("token"); }

  std::vector<std::string> opened;
  int completions = 0;
};

TEST_F(LobbyServices, ALinkOpensOnlyWebAndStoreAddressesAndKnownGames) {
  // The file and mail addresses are refused, and the third is opened with %USERID% replaced by the
  // player's id. Refused or not, each command has to complete, or whatever waits on it would hang.
  for (const char* url : {"file:///etc/passwd", "mailto:a@example.com", "https://example.com/%USERID%"}) {
    Bus().Fire(OpenURLSignal{url, Counted()});
  }
  // An id that names no known game must leave the player in the lobby. With three links, this game
  // and the store, five commands complete while only two addresses open.
  Bus().Fire(OpenGameSignal{"../../secret", Counted()});
  Bus().Fire(OpenNativeStoreSignal{Counted()});
  Run("wait 3");
  EXPECT_THAT(opened,
              ElementsAre("https://example.com/" + Player().Id(), "market://details?id=com.qor.brightwell"));
  EXPECT_EQ(completions, 5);
  EXPECT_EQ(driver.GetGame().State(), "DASHBOARD");
}

TEST_F(LobbyServices, AGameOrAHallAskedForWhileTheLobbyLoadsLeavesTheLobbyToBePlayed) {
  // Both ways out of the lobby are asked for at the same awkward moment, while its loading state
  // is still current.
  const std::vector<std::function<void()>> asks = {
      [this] { Bus().Fire(OpenGameSignal{"gorse_slots", Counted()}); },
      [this] { Bus().Fire(OpenSubLobbySignal{"cards", Counted()}); },
  };
  for (const auto& ask : asks) {
    Run("relaunch\ntap \"PLAY AS GUEST\"\nwait-state LOADING_DASHBOARD");
    // The first pass leaves the counter at 1, so without this the second pass would read 2.
    completions = 0;
    ask();
    // No script runs between the command and this check, so the command must complete at once and
    // not when loading ends.
    EXPECT_EQ(completions, 1);
    Run("wait-state DASHBOARD\nwait 3");
    EXPECT_EQ(driver.GetGame().State(), "DASHBOARD");
    // Being in the right state is not enough: the lobby must still take a tap and lead to the
    // hall.
    Run("tap \"PLAY SLOTS\"\nwait-state SUBLOBBY");
  }
}

TEST_F(LobbyServices, ALinkBuysAProductOrSaysThatThereIsNone) {
  Bus().Fire(PurchaseProductSignal{"tokens_handful", Counted()});
  Run("wait-text \"Your purchase is ready!\"\ntap OK\nwait 4\nwait-balance");
  EXPECT_EQ(Tokens(), 2'000'000);
  EXPECT_EQ(completions, 1);

  // The unknown product logs an error, which has to be allowed before the command that causes it
  // is fired.
  Run("allow-error \"There is no such product\"");
  Bus().Fire(PurchaseProductSignal{"nothing", Counted()});
  Run("wait-text \"Product not found.\"");
}

// Answers a deep link's code at once from the code alone, with no backend: "refused" fails,
// "empty" succeeds with no gifts, and any other code yields one gift of amount 1 named by that
// code.
class FixedGifts final : public Core::Object, public Gift::IGiftService {
 public:
  void RedeemFromDeepLink(const std::string& code, Services::DeepLinks::DeepLinkSource, const std::string&,
                          std::int32_t, Core::Action<GiftList> redeemed,
                          Core::Action<Services::DeepLinks::DeepLinkGiftError> failed) override {
    // Returning here keeps the two answers exclusive; falling through would also report a success
    // for the refused code.
    if (code == "refused") return failed({});
    redeemed(code == "empty" ? GiftList{} : GiftList{{1, code}});
  }
  // The remaining overrides only satisfy the interface. They call no callback, so a journey that
  // waits on one of them gets no answer.
  void Redeem(const std::string&, Core::Action<GiftList>, ErrorCallback) override {}
  void Redeem(const std::string&, Core::Action<Services::DeepLinks::DeeplinkGiftDTO>,
              ErrorCallback) override {}
  void CleanAssignTest(const std::string&, const std::string&) override {}
};

TEST_F(LobbyServices, RedeemingEndsWhateverTheGiftsAre) {
  Core::Container& services = driver.GetGame().Services();
  // The real binding is removed first, and both steps come before any signal is fired, so that the
  // commands resolve the fixed gifts.
  services.Unbind<Gift::IGiftService>();
  services.Bind<FixedGifts>().As<Gift::IGiftService>();
  // No gifts, an unknown kind, a known kind and a failure: each must complete once, giving 4.
  for (const char* code : {"empty", "pony", "token", "refused"}) {
    Bus().Fire(RedeemGiftSignal{.GiftCode = code, .OnCompletedCallback = Counted()});
  }
  Run("wait-text \"this gift is not enabled\"\ntap Ok\nwait 4");
  EXPECT_EQ(completions, 4);
}

// The medallion of a bundle flies into the top bar, which shows the backend's count once it has landed.
TEST_F(LobbyServices, AGiftsMedallionReachesTheTopBar) {
  Bus().Fire(RedeemGiftSignal{.GiftCode = "BRIGHTBUNDLE", .OnCompletedCallback = Counted()});
  Run("wait-text \"1,250,000\"\nwait 3\nwait-balance");
  EXPECT_EQ(completions, 1);
  // The model and the label are checked apart, because the model can hold the medallion before the
  // top bar shows it.
  EXPECT_EQ(Get<Plinth::Balance::IBalanceModel>().GetBalance("medallion"), 1);
  const Engine::Node* bar = Engine::Scene::Current().FindByName("Canvas_UI_TopBar");
  EXPECT_EQ(bar->Find("Medallions/Amount")->Require<Engine::Label>().text, "1");
}

TEST_F(LobbyServices, ARefusedMessageLeavesTheOneOnScreenAlone) {
  Run("allow-error \"another notification is showing\"");
  // This message has two pages, and its argument supplies the name that the second page shows.
  Host().ShowComposedNotification({"level_up", "new_game"}, HostNotificationType::Test,
                                  {.OnCloseCallback = Counted(), .Args = {"Oxbow"}});
  Run("wait-text \"Your first new level\"");
  Host().ShowComposedNotification({"level_up", "new_game"}, HostNotificationType::Test,
                                  {.OnCloseCallback = Counted()});
  // Still 0: the message on screen has not closed, and the composed one just refused has not run
  // its callback either.
  EXPECT_EQ(completions, 0);
  // A single message that is turned down runs its callback at once, before the app has run any
  // further.
  Host().ShowNotification("max_level", HostNotificationType::Test, {.OnCloseCallback = Counted()});
  EXPECT_EQ(completions, 1);

  Run("tap NextPage\nwait-text \"Have you seen Oxbow?\"\nwait 1\ntap NextPage\nwait 3");
  // Paging through to the end adds one, so two of the three callbacks handed over have run.
  EXPECT_EQ(completions, 2);
  // The message refused before is now shown, so the earlier refusals have not left the host
  // blocked.
  Host().ShowNotification("max_level", HostNotificationType::Test);
  Run("wait-text \"very top level\"");
}

TEST_F(LobbyServices, TheHostSaysWhatIsPendingBeforeHerOwnTips) {
  // These two would otherwise be able to stand in the queue, and the check below that nothing is
  // pending needs max_level to be its only entry.
  Host().RemovePendingNotifications({"profile_panel", "prize_sprint_start_ftue"});
  Host().AddPendingNotification({.Condition = "max_level", .OnClose = Counted()});
  Run("tap Lobby/Host\nwait-text \"very top level\"\ntap NextPage\nwait-gone NextPage");
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Host().HasPendingNotifications());
  // With the queue empty, the same tap brings her own words, and the pending message is not
  // repeated.
  Run("tap Lobby/Host\nwait-text Stella");
  EXPECT_FALSE(driver.GetRobot().Shows("You've reached the very top level. You are a Brightwell legend!"));
}

TEST_F(LobbyServices, ARatingIsAskedForFromItsLevelAndPaidOnce) {
  // Under the configured minimum level the request is dropped without a popup.
  Get<RateUs::IRateUsService>().RequestRateUsPopup();
  Run("wait 2");
  EXPECT_FALSE(driver.GetRobot().Shows("YES!"));

  Run("configure rateApp.minimumLevel 1\nrelaunch\ntap \"PLAY AS GUEST\"\nwait-state "
      "DASHBOARD\nwait-balance");
  // The service is fetched again after the relaunch, not kept from before it.
  Get<RateUs::IRateUsService>().RequestRateUsPopup();
  Run("tap YES!\ntap THANKS\nwait 6\nwait-balance");
  EXPECT_EQ(Tokens(), 1'050'000);
  EXPECT_FALSE(Get<RateUs::IRateUsService>().CanAskForRating());
}

// A popup queued behind the question, as a level's new machine is, comes before the thanks, not under them.
TEST_F(LobbyServices, TheThanksForARatingWaitForAPopupQueuedBeforeThem) {
  Run("configure rateApp.minimumLevel 1\nrelaunch\ntap \"PLAY AS GUEST\"\nwait-state "
      "DASHBOARD\nwait-balance");
  Get<RateUs::IRateUsService>().RequestRateUsPopup();
  Run("wait-text YES!");
  // Queued while the question is still open, so it is already waiting when YES! asks for the
  // thanks.
  Get<Plinth::ScreenManagement::IPopupService>().ShowMessageDialog(
      "NEXT IN LINE", "Queued behind the question.", {.enqueue = true});
  Run("tap YES!\nwait-text \"NEXT IN LINE\"\nwait 1");
  EXPECT_FALSE(driver.GetRobot().Shows("THANK YOU!"));
  Run("tap OK\nwait-text \"THANK YOU!\"\ntap THANKS\nwait 6\nwait-balance");
  EXPECT_FALSE(driver.GetRobot().Shows("NEXT IN LINE"));
  EXPECT_EQ(Tokens(), 1'050'000);
}

TEST_F(LobbyServices, AFailedOptOutDoesNotShowAsDone) {
  // The scripted failure hits the first change only, so the switch must fall back to "Opted In".
  // The second tap reaches the backend and may then show "Opted Out".
  Run(R"(allow-error "Refused by the script"
         tap SettingsButton
         tap "DO NOT SELL MY INFO"
         wait 2
         fail /users/update
         tap OptOut/Switch
         wait 3
         wait-text "Opted In"
         tap OptOut/Switch
         wait 3
         wait-text "Opted Out")");
}

TEST_F(LobbyServices, TheFieldsOfAReplyCannotChangeTheHelpFormsAddress) {
  Run(R"(configure legal.links "{\"bootstrapHelpUrl\": \"https://example.com/?flow={0}&error={12}\"}"
         relaunch
         wait-text "PLAY AS GUEST")");
  // The listener from SetUp does not carry over the relaunch, so it is added again.
  Engine::Device::Current().UrlOpened.Add(&Get<Engine::Device>(),
                                          [this](const std::string& url) { opened.push_back(url); });
  // {0} becomes the flow and {12} the error message. In "a&admin=1#" the characters &, = and # are
  // escaped to %26, %3D and %23, so the message stays one value and adds no parameter.
  Get<PlayerSupport::IPlayerSupportService>().OpenBootstrapHelpUrl(true, R"({"errorMsg": "a&admin=1#"})");
  EXPECT_THAT(opened, ElementsAre("https://example.com/?flow=LOGIN.GUEST&error=a%26admin%3D1%23"));
}

// The welcome's two links are words inside its text; each opens its document, and the welcome stays.
class Consent : public Testing::AppTest {};

TEST_F(Consent, TheWelcomesLinksOpenTheTermsAndThePrivacyPolicy) {
  std::vector<std::string> opened;
  Engine::Device::Current().UrlOpened.Add(&Get<Engine::Device>(),
                                          [&opened](const std::string& url) { opened.push_back(url); });
  Run(R"(wait-text WELCOME
         tap "Terms of Service"
         wait 1
         tap "privacy policy"
         wait 1
         wait-text ACCEPT)");
  EXPECT_THAT(opened, ElementsAre("https://brightwell.example/terms", "https://brightwell.example/privacy"));
}

// Starts the app on a device in Germany and stays at its first screen, where privacy consent is
// asked for.
class European : public Testing::AppTest {
 protected:
  European() : AppTest(InGermany()) {}

  // Static because it runs to build the base class's argument, before the fixture itself exists.
  static Drive::DriverOptions InGermany() {
    Drive::DriverOptions options;
    options.game.application.device.country = "DE";
    return options;
  }
  // Reads the stored status straight from the backend's database; a document without a recorded
  // status reads as "none".
  std::string Decision(const std::string& document) {
    Core::Value row;
    driver.GetGame().LocalBackend()->With([&](Backend::Services& services) {
      row = services.database.First("SELECT status FROM consents WHERE type = ?", {document});
    });
    return row["status"].TryText().value_or("none");
  }
};

TEST_F(European, ConsentIsRecordedOnlyOnContinuingAndMarketingFollowsItsSwitch) {
  // Backing out and relaunching brings the question up again, and nothing may have been recorded
  // on the way.
  Run("wait-text \"YOUR PRIVACY\"\nback\nwait 2\nrelaunch\nwait-text \"YOUR PRIVACY\"");
  EXPECT_EQ(Decision("GDPR"), "none");

  // One tap on each switch leaves the required consent given and the marketing one declined, and
  // CONTINUE stores the two separately.
  Run("tap Optional/Switch\ntap Mandatory/Switch\ntap CONTINUE\ntap ACCEPT\nwait-text \"PLAY AS GUEST\"");
  EXPECT_EQ(Decision("GDPR"), "optin");
  EXPECT_EQ(Decision("Marketing data usage"), "optout");
}

}  // namespace
}  // namespace Qor::Modules
