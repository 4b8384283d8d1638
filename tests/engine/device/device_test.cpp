/*
 * Checks the device services against real files in a temporary folder: preferences, secrets,
 * mapped files, crash reports, purchases, sign-in and links. The central tool is Restart, which
 * drops the container and installs a new device on the same data folder, so whatever survives must
 * have come from disk. Events from the services go into one list of strings, whose order is
 * checked. Store and sign-in results arrive over frames, so the helpers step after they ask.
 */
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/container.h"
#include "core/json.h"
#include "core/random.h"
#include "core/text.h"
#include "engine/device/clock.h"
#include "engine/device/files.h"
#include "engine/device/register.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class DeviceTest : public Testing::RuntimeTest {
 protected:
  // The first call finds no container yet. Stop then has nothing to release, and the device is
  // installed for the first time.
  DeviceTest() { Restart(); }
  ~DeviceTest() override { Stop(); }

  // The container lets go of its objects first, and the collection follows. The destructor calls
  // this too, while the temporary folder still exists.
  void Stop() {
    container.Reset();
    runtime.Collect();
  }

  // As a new run of the app on the same data folder.
  void Restart(std::string link = "") {
    // The old device must be gone before a new one opens the same files.
    Stop();
    container = Core::Make<Core::Container>();
    // The device is replaced here, so references into the old one and listeners added to it do not
    // carry over a restart.
    device = InstallDevice(*container, {.dataFolder = data, .link = std::move(link)});
  }

  PluginValue Helper(std::string_view method, PluginArguments arguments = {}, std::string file = "Shared") {
    // The plugin expects the activity first and the preference file last.
    // Helper("setGuestModeEnabled", {false}) thus sends the activity, false and "Shared".
    arguments.insert(arguments.begin(), AndroidPlugin::Activity());
    arguments.emplace_back(std::move(file));
    return device->plugin.Call("com.qor.androidplugin.RuntimeHelpers", method, arguments);
  }

  void OpenStore() {
    PlatformStore& store = device->store;
    // Subscribed before Initialize, because a purchase left unconfirmed by an earlier run is
    // delivered again when the store opens. Call this once after each restart that needs the
    // store.
    store.Purchased.Add(&owner,
                        [this](const PlatformProduct& product) { seen.push_back(product.transactionId); });
    store.PurchaseDeferred.Add(&owner, [this] { seen.emplace_back("deferred"); });
    store.PurchaseFailed.Add(&owner, [this](const PlatformProduct&, PurchaseFailure reason,
                                            const std::string&) { seen.emplace_back(NameOf(reason)); });
    store.Initialize({{.id = "pile", .localizedPrice = 4.99}});
    Step(2);
  }

  void Buy(std::string_view id) {
    device->store.Purchase(id);
    // The outcome comes through the store's events, not from the call itself.
    Step(2);
  }

  Testing::TempFolder folder;
  // Built from the folder, so it has to be declared after it.
  const fs::path data = folder / "data";
  Core::Own<Core::Container> container;
  Core::Ref<Device> device;
  std::vector<std::string> seen;
};

TEST_F(DeviceTest, PreferencesKeepTheirTypesOverARestart) {
  Preferences& before = container->Resolve<Preferences>();
  before.SetInt("speed", 3);
  // A whole number on purpose: it must still come back as a float, and reading it as an integer
  // gives the default of -1.
  before.SetFloat("volume", 1);
  before.SetString("name", "Zoë \"Z\"");
  before.SetInt("gone", 1);
  before.DeleteKey("gone");
  const std::string id = device->Id();
  // Save is not called, so the values have to reach the disk without it.
  Restart();

  const Preferences& after = Device::Current().preferences;
  EXPECT_EQ(after.GetInt("speed"), 3);
  EXPECT_EQ(after.GetFloat("volume", -1), 1);
  EXPECT_EQ(after.GetString("name"), "Zoë \"Z\"");
  EXPECT_EQ(after.GetInt("volume", -1), -1);
  EXPECT_FALSE(after.HasKey("gone"));
  EXPECT_EQ(device->Id(), id);
}

TEST_F(DeviceTest, DamagedPreferencesStartAfreshAndAFailedSaveIsRetried) {
  const fs::path file = data / "preferences.json";
  // JSON that breaks off after the colon, as a damaged file might.
  WriteFileAtomically(file, "{\"speed\":");
  Restart();
  EXPECT_FALSE(device->preferences.HasKey("speed"));

  fs::remove(file);
  // A folder in the file's place makes the save fail, since a file cannot be renamed over a
  // folder.
  fs::create_directory(file);
  device->preferences.SetInt("speed", 2);
  device->preferences.Save();
  EXPECT_TRUE(TakeError("Cannot write"));
  fs::remove(file);
  // The failed save must also clear away the draft it wrote beside the target.
  EXPECT_TRUE(fs::is_empty(data)) << "A draft was left behind.";
  // Going into the background saves what is still unsaved, so the value lost to the failed save is
  // written now.
  device->SetPaused(true);
  EXPECT_EQ(ReadFile(file), "{\"speed\":2}");
}

TEST_F(DeviceTest, SecretsAreEncryptedAndEveryFileIsPrivate) {
  const PluginValue token = "token-in-the-clear";
  const PluginValue seed = "seed-in-the-clear";
  EXPECT_EQ(Helper("getGuestModeEnabled"), PluginValue(true));
  Helper("setGuestModeEnabled", {false});
  Helper("setWEFTSessionToken", {token});
  Helper("setGuestModeSeed", {seed});
  // Adds a crash report to the files that the walk below examines.
  device->crashReporter.RecordException("boom");
  Restart();
  EXPECT_EQ(Helper("getGuestModeEnabled"), PluginValue(false));
  EXPECT_EQ(Helper("getWEFTSessionToken"), token);
  EXPECT_EQ(Helper("getGuestModeSeed"), seed);

  // Folders are walked as well as files. Masking out the owner's bits must leave nothing: 0600
  // passes, while 0644 would leave 044.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path())) {
    SCOPED_TRACE(entry.path());
    EXPECT_EQ(entry.status().permissions() & ~fs::perms::owner_all, fs::perms::none);
    EXPECT_THAT(ReadFile(entry.path()).value_or(""), Not(HasSubstr("in-the-clear")));
  }
  // Without its key the stored token cannot be decrypted. The read then gives an empty string and
  // does not throw.
  fs::remove(data / "secret.key");
  EXPECT_EQ(Helper("getWEFTSessionToken"), PluginValue(""));
}

// A bundle's file stays mapped while the cache replaces or deletes it.
TEST_F(DeviceTest, AMappedFileKeepsItsBytesWhenTheFileIsReplacedOrRemoved) {
  const std::filesystem::path file = folder.Path() / "mapped";
  EXPECT_EQ(MapFile(file), nullptr);
  // An empty file is a case of its own: mmap refuses a length of zero, yet the result must be an
  // empty view and not null, which stands for a missing file.
  WriteFileAtomically(file, "");
  EXPECT_EQ(*MapFile(file), "");

  WriteFileAtomically(file, "first bytes");
  const auto mapped = MapFile(file);
  ASSERT_NE(mapped, nullptr);
  // The new content arrives as another file under the same name, so the mapping keeps the old one.
  // Writing in place would change the bytes under its readers.
  WriteFileAtomically(file, "other bytes, longer");
  EXPECT_EQ(*mapped, "first bytes");
  std::filesystem::remove(file);
  EXPECT_EQ(*mapped, "first bytes");
}

// A picture's bytes are given back once decoded and read again from the file when it is next decoded.
TEST_F(DeviceTest, AMappedFileGivenBackReadsTheSameAgain) {
  const std::filesystem::path file = folder.Path() / "mapped";
  // Five whole pages of 4096 bytes and part of a sixth. The pattern repeats every 23 bytes, which
  // does not divide 4096, so a page read back from the wrong place would show.
  std::string content(5 * 4096 + 123, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 23);
  WriteFileAtomically(file, content);
  const auto mapped = MapFile(file);
  ASSERT_NE(mapped, nullptr);
  ASSERT_EQ(*mapped, content);
  // The first part runs from 100 to 12388, so it starts and ends inside a page while madvise works
  // on whole ones. The second covers the file with its incomplete last page.
  for (const std::string_view part : {mapped->substr(100, 3 * 4096), *mapped}) {
    ReleaseMappedPages(part);
    EXPECT_EQ(*mapped, content);
  }
}

TEST_F(DeviceTest, PluginPicksTheFormByArgumentsAndRefusesOthers) {
  Helper("addSharedPreference", {"flag", true});
  // A file name that tries to climb out of the data folder. It still works as a name of its own,
  // apart from "Shared", but nothing may appear outside.
  Helper("addSharedPreference", {"count", 7}, "../../escape");
  EXPECT_EQ(Helper("getSharedPreferenceAsBoolean", {"flag"}), PluginValue(true));
  EXPECT_EQ(Helper("getSharedPreferenceAsInt", {"count"}), PluginValue(0));
  EXPECT_EQ(Helper("getSharedPreferenceAsInt", {"count"}, "../../escape"), PluginValue(7));
  EXPECT_FALSE(fs::exists(folder / "escape.json"));
  // The method exists, but no form of it takes a string here, so the call is refused rather than
  // converted.
  EXPECT_THROW(Helper("setGuestModeEnabled", {"yes"}), PluginError);
  EXPECT_THROW(device->plugin.Call("no.such.Class", "getTotalPss", {}), PluginError);

  const PluginValue info = device->plugin.Call("com.qor.androidplugin.SystemInfo", "getSystemInfoJson",
                                               {AndroidPlugin::Activity(), {}});
  EXPECT_EQ(Core::ParseJson(std::get<std::string>(info))["androidId"].Text(), device->Id());
  EXPECT_GT(
      std::get<std::int64_t>(device->plugin.Call("com.qor.androidplugin.RuntimeHelpers", "getTotalPss", {})),
      1000);
}

TEST_F(DeviceTest, CrashReportsCarryWhatLedUpToThem) {
  CrashReporter& reporter = device->crashReporter;
  reporter.SetUserId("u1");
  reporter.SetCustomKey("ScreenName", "Lobby");
  // More entries than a report keeps. The oldest are dropped, so the last one must be "step 99".
  for (int i = 0; i < 100; ++i) reporter.Log("step " + std::to_string(i));
  reporter.RecordException("first");
  // The line break has to be escaped in the JSON, because the file holds one report a line.
  // Written as it is, it would split this report in two.
  reporter.RecordException("second\nline");

  const auto lines = Core::Split(*ReadFile(reporter.File()), '\n', Core::EmptyParts::Drop);
  ASSERT_EQ(lines.size(), 2u);
  const Core::Value report = Core::ParseJson(lines[1]);
  EXPECT_EQ(report["message"].Text(), "second\nline");
  EXPECT_EQ(report["userId"].Text(), "u1");
  EXPECT_EQ(report["keys"]["ScreenName"].Text(), "Lobby");
  EXPECT_LT(report["log"].Size(), 100u);
  EXPECT_EQ(report["log"].Items().back().Text(), "step 99");
}

TEST_F(DeviceTest, ACrashReportCutShortLeavesTheNextWhole) {
  CrashReporter& reporter = device->crashReporter;
  reporter.RecordException("first");
  // Half a report without its line end, as a killed process could leave it. The next report must
  // not be joined to it, or neither would parse. The fragment is gone afterwards, which leaves two
  // lines.
  AppendToFile(reporter.File(), R"({"time":"2026-01-01T12:00:00Z","mess)");
  reporter.RecordException("next");

  const auto lines = Core::Split(*ReadFile(reporter.File()), '\n', Core::EmptyParts::Drop);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Core::ParseJson(lines[0])["message"].Text(), "first");
  EXPECT_EQ(Core::ParseJson(lines[1])["message"].Text(), "next");
}

// A game killed while it writes a report, at any moment, leaves every report that the file holds whole.
TEST_F(DeviceTest, AGameKilledWhileItWritesAReportLeavesTheReportsWhole) {
  CrashReporter& reporter = device->crashReporter;
  // Long entries make a report large and slow to write, so a kill is more likely to land in the
  // middle of a write.
  for (int i = 0; i < 64; ++i) reporter.Log("step " + std::to_string(i) + std::string(4000, '.'));
  // The fixed seed repeats the waits, though where the kill lands still depends on the scheduler.
  Core::Random random(7);
  for (int kill = 0; kill < 40; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child stays in this loop until it is killed, so it cannot go on to run the rest of the
    // tests as a second test process.
    if (child == 0) {
      for (;;) reporter.RecordException("boom");
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(2'000, 12'000)));
    ::kill(child, SIGKILL);
    // Waits until the child is really gone, and reaps it, before the file is read.
    waitpid(child, nullptr, 0);
    const std::string reports = ReadFile(reporter.File()).value_or("");
    // The file may be missing or empty if the kill came early. Otherwise it must end with a
    // complete line.
    ASSERT_TRUE(reports.empty() || reports.ends_with('\n')) << "kill " << kill;
    for (const std::string& line : Core::Split(reports, '\n', Core::EmptyParts::Drop))
      ASSERT_NO_THROW(Core::ParseJson(line)) << "kill " << kill;
  }
}

TEST_F(DeviceTest, OpensOnlyAddressesAndRaisesEventsOnlyOnChanges) {
  device->UrlOpened.Add(&owner, [this](const std::string& url) { seen.push_back(url); });
  device->FocusChanged.Add(&owner, [this](bool focus) { seen.emplace_back(focus ? "focus" : "blur"); });
  device->Quitting.Add(&owner, [this] { seen.emplace_back("quit"); });
  // Just the web address gets through. Its "$(b)" must come out unchanged, as no shell may expand
  // it.
  for (const char* url : {"/bin/sh", "file:///etc/passwd", "--help", "https://example.com/?a=$(b)"}) {
    device->OpenUrl(url);
  }
  // The device starts with focus, so the first call changes nothing. Of the four calls, the second
  // and the last raise events.
  for (const bool focus : {true, false, false, true}) device->SetFocus(focus);
  device->Quit();
  device->Quit();
  EXPECT_THAT(seen, ElementsAre("https://example.com/?a=$(b)", "blur", "focus", "quit"));
}

TEST_F(DeviceTest, AnUnconfirmedPurchaseComesBackUntilItIsConfirmed) {
  OpenStore();
  EXPECT_EQ(device->store.Find("pile")->localizedPriceText, "$4.99");
  Buy("pile");
  ASSERT_EQ(seen.size(), 1u);
  const std::string transaction = seen[0];
  // The first purchase is still unconfirmed, so buying again is answered with a failure and not
  // with a second transaction.
  Buy("pile");
  Restart();
  // Opening the store after the restart delivers the same transaction again. It is confirmed next,
  // so the third run brings nothing.
  OpenStore();
  device->store.ConfirmPendingPurchase("pile");
  Restart();
  OpenStore();
  EXPECT_THAT(seen, ElementsAre(transaction, "DuplicateTransaction", transaction));
}

TEST_F(DeviceTest, PurchasesFailOrWaitAsScripted) {
  OpenStore();
  Buy("unknown");
  // A scripted failure counts for one purchase: the next one is deferred instead of cancelled.
  device->store.nextFailure = PurchaseFailure::UserCancelled;
  Buy("pile");
  device->store.deferNext = true;
  Buy("pile");
  // The deferred purchase is still waiting, so another for the same product is refused until the
  // approval below delivers the first.
  Buy("pile");
  device->store.ApproveDeferredPurchase("pile");
  Step(2);
  EXPECT_THAT(seen, ElementsAre("ProductUnavailable", "UserCancelled", "deferred", "ExistingPurchasePending",
                                testing::SizeIs(36)));
}

TEST_F(DeviceTest, SocialLoginIsTheSameAccountEachTime) {
  const auto logIn = [this](SocialLoginResult outcome) {
    SocialSignIn& social = device->socialSignIn;
    social.nextResult = std::move(outcome);
    // The inner callback refers to this call's local variable, so the frames in which it runs must
    // be stepped before the lambda returns.
    social.Initialize(0, {&owner, [&] { social.LogIn({"email"}, nullptr); }});
    Step(4);
    // Without a token the result is an empty string, which is how the tests recognise a cancelled
    // or failed login.
    return social.CurrentAccessToken().value_or(SocialAccessToken{}).userId;
  };
  EXPECT_EQ(logIn({.cancelled = true}), "");
  const std::string account = logIn({});
  EXPECT_NE(account, "");
  device->socialSignIn.LogOut();
  Restart();
  // Follows a logout and a restart, so the empty result also shows that no earlier token is left.
  EXPECT_EQ(logIn({.error = "down"}), "");
  EXPECT_EQ(logIn({}), account);
}

TEST_F(DeviceTest, TheLaunchLinkWaitsForItsListenerAndArrivesOnce) {
  Restart("https://example.com/?Type=OpenStore");
  // These frames pass with nobody listening, and the link must not be lost in them. The frames
  // after Listen show that it is not delivered twice.
  Step(5);
  device->dynamicLinks.Listen({&owner, [this](const std::string& url) { seen.push_back(url); }});
  Step(5);
  EXPECT_THAT(seen, ElementsAre("https://example.com/?Type=OpenStore"));
}

TEST(SystemClockTest, RealTimeStartsJustAboveZero) {
  Core::RuntimeOptions options;
  UseSystemClocks(options);
  // Zero itself is not accepted: the real clock must already be past it at its first reading.
  EXPECT_THAT(options.realClock(), testing::AllOf(testing::Gt(0), testing::Lt(5)));
  EXPECT_NEAR(options.utcClock().ToUnixSeconds(), std::time(nullptr), 5);
}

}  // namespace
}  // namespace Engine
