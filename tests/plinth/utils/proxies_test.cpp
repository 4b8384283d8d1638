/*
 * Brings up one small scene with the proxies authored in YAML, and drives it through the device,
 * the robot and the services that it binds. What the proxies do ends up as words in a shared
 * trace, which a test takes and compares as one string, so the order of events is checked as well.
 * The dialogs, feature settings and user are fakes bound before the scene exists. Tests then
 * change the fakes' flags or the device's state between steps.
 */
#include "engine/content/template.h"
#include "engine/input/input.h"
#include "engine/register.h"
#include "plinth/core_installer.h"
#include "plinth/debugger/frame_util.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/orchestration/trigger_transition_proxy.h"
#include "plinth/register.h"
#include "plinth/screens/screen_model.h"
#include "plinth/utils/coroutine_proxy.h"
#include "plinth/utils/runtime_handlers.h"
#include "plinth/utils/scene_proxies.h"
#include "plinth/utils/signal_extensions.h"
#include "plinth/utils/vibration_manager.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"
#include "support/plinth/account_fakes.h"
#include "support/plinth/probe_tasks.h"

namespace Plinth::Utils {
namespace {

using namespace ScreenManagement;

// Traces the dialogs and screens that are asked for.
struct TracedScreens final : Core::Object, IScreenModel, IPopupService {
  using Text = const std::string&;
  explicit TracedScreens(Testing::Trace& trace) : trace(trace) {}

  void ShowMessageDialog(Text title, Text message, MessageDialogOptions) override {
    trace.Add(title + ": " + message);
  }
  // Only the latest name is remembered, which is enough for IsEnqueued to turn down a repeat. The
  // parameters must hold a std::string, or the any_cast throws.
  void ShowModalScreen(Text name, ModalScreenOptions options) override {
    queued = name;
    trace.Add(name + "/" + std::any_cast<std::string>(options.paramsObject));
  }
  bool IsEnqueued(Text name) const override { return name == queued; }
  bool ModalState() const override { return modal; }
  bool SpinnerActive() const override { return spinner; }

  // The calls from here on leave no word in the trace, so a test can't tell whether they were
  // made.
  void ShowYesNoDialog(Text, Text, Text, Text, YesNoDialogOptions) override {}
  void ShowThreeOptionsDialog(Text, Text, Text, Text, Text, ThreeOptionsDialogOptions) override {}
  void ShowContainerDialog(Text, Text, Text, Engine::Node*, ContainerDialogOptions) override {}
  void ShowContainerDialog(Text, Text, Text, Text, Engine::Node*, YesNoDialogOptions) override {}
  void ShowInputDialog(Text, InputDialogOptions) override {}
  void CloseAllModalScreens() override {}
  Engine::Camera* RenderCamera() const override { return nullptr; }
  bool IsRetina() const override { return false; }
  bool IsTablet() const override { return false; }
  bool AreModalScreensWaiting() const override { return false; }
  bool IsShowingLoadingScreen() const override { return false; }
  bool IsPopupEnqueued(Text) const override { return false; }
  Engine::Node* CurrentScreenTransform() const override { return nullptr; }
  Engine::Node* CurrentQueuedPopupTransform() const override { return nullptr; }
  Engine::Node* CurrentPopupOnTopTransform() const override { return nullptr; }
  Engine::Node* LastNonQueuedPopupTransform() const override { return nullptr; }
  std::string CurrentScreenId() const override { return ""; }
  std::string CurrentQueuedPopupId() const override { return ""; }

  Testing::Trace& trace;
  std::string queued;
  bool modal = false;
  bool spinner = false;
};

// The scene names components from both the engine and Plinth, so both sets of types have to be
// registered before the YAML is read.
void RegisterProxyTestTypes(Core::TypeRegistry& registry) {
  Engine::Register(registry);
  Plinth::Register(registry);
}

constexpr char kProxyScene[] = R"(
Main:
  Context:
  PlinthCoreMonoInstaller: {AppInitialState: LOBBY}
  VibrationManagerInstaller: {preferenceKey: buzz}
  TriggerTransitionProxy:
    location: hall
    delay: 1.5
    featuredProtectedTriggers: [{Trigger: BINGO, FeatureName: Bingo, IsActiveKey: bingo.on}]
  children:
    Shop: {OpenPopupProxy: {popup: {PopupName: ShopPopup}, analyticsOpenTrigger: bar, enqueueOnlyOnce: true}}
    Sale: {OpenPopupProxy: {popup: {PopupName: SalePopup, FeatureName: Sale, IsActiveKey: sale.on}}}
    ForLinked: {UserCheckerProxy: {checks: [{Cause: WhenTheUserIsGuest, Effect: Disable}]}}
    ForAll:
      UserCheckerProxy:
        checks: [{Cause: WhenTheUserHasApple, Effect: Disable}, {Cause: WhenTheUserIsGuest, Effect: DestroySelf}]
    Terms:
      size: [600, 60]
      Label: {text: '<link="https://example.org/terms">Terms of use</link>'}
      RichTextLink:
)";

class ProxiesTest : public Testing::SceneTest, public Testing::Probes {
 protected:
  ProxiesTest() : SceneTest({.registerTypes = RegisterProxyTestTypes}) {
    // The fakes are bound before Instantiate, which is handed the same container, so that the
    // scene's nodes can resolve them as they come to life.
    container.BindInstance(*screens).As<IScreenModel, IPopupService>();
    container.Bind<Testing::FakeFeatureConfig>().As<FeatureConfig::IFeatureConfigModel>();
    container.Bind<Testing::FakeUser>().As<Authentication::IUserModel>();
    main = &Testing::PackYaml(kProxyScene, app.Types())
                ->Load<Engine::Template>("Main")
                ->Instantiate(nullptr, &container);
    Step();
  }

  template <class T>
  T& Service() {
    // Resolves from the container that SRFrameUtil hands out and not from the fixture's own
    // member, so the tests use the services of the running scene.
    return Debugger::SRFrameUtil::GetContainer().Resolve<T>();
  }
  Core::Action<> Saying(const std::string& word) {
    return {&owner, [this, word] { trace.Add(word); }};
  }
  // Steps two frames for the key press to get through, then empties the trace, so each call
  // returns just what its own press caused.
  std::string PressBack() {
    robot.PressKey(Engine::Input::kBackKey);
    Step(2);
    return trace.Take();
  }

  // The inherited trace is built before this member, which keeps a reference to it.
  Core::Own<TracedScreens> screens = Core::Make<TracedScreens>(trace);
  Engine::Device& device = app.GetDevice();
  Engine::Node* main = nullptr;
};

TEST_F(ProxiesTest, TheBackButtonRespectsPopupsTheSpinnerAndBlocks) {
  auto& back = Service<IBackButtonProxy>();
  back.BackButtonPressed.Add(Saying("back"));
  back.BackButtonPressedWithoutOpenedPopups.Add(Saying("leave"));
  EXPECT_EQ(PressBack(), "back leave");
  screens->modal = true;
  // An open modal silences only the event meant for a screen without popups; the general one still
  // comes.
  EXPECT_EQ(PressBack(), "back");
  screens->spinner = true;
  EXPECT_EQ(PressBack(), "");
  screens->spinner = false;
  back.Block();
  // The modal is still open but the spinner is gone, so without the block this press would have
  // said "back".
  EXPECT_EQ(PressBack(), "");
}

TEST_F(ProxiesTest, AwakeCallbacksRunOnceAndMayQueueMore) {
  Service<IAppPausedProxy>().AppMovedToBackground.Add(Saying("paused"));
  auto& awake = Service<ExecuteOnAppAwakeUtil>();
  // Adds a callback while the callbacks are being run. It has to wait for the next awakening, or
  // one that keeps adding itself would never let the pass end.
  awake.AddOnAppAwakeExecution({&owner, [&] { awake.AddOnAppAwakeExecution(Saying("next")); }});
  awake.AddOnAppAwakeExecution(Saying("first"));
  device.SetPaused(true);
  device.SetPaused(false);
  EXPECT_EQ(trace.Take(), "paused first");
  // Getting the focus back counts as an awakening too, but losing it isn't reported as a move to
  // the background, so "paused" doesn't come again. "first" is gone because a callback is used up
  // by its run.
  device.SetFocus(false);
  device.SetFocus(true);
  EXPECT_EQ(trace.Take(), "next");
}

TEST_F(ProxiesTest, ButtonsFireTriggersAfterTheirDelayUnlessTheFeatureIsOff) {
  auto& machine = Service<Orchestration::AppOrchestrator>();
  // Both triggers are permitted, so only the switched-off feature can keep BINGO from leaving the
  // lobby.
  machine.Configure("LOBBY").Permit("SLOTS", "GAME").Permit("BINGO", "GAME");
  main->Get<Orchestration::TriggerTransitionProxy>()->CallByName("TriggerTransition", "BINGO");
  StepSeconds(1);
  main->Get<Orchestration::TriggerTransitionProxy>()->CallByName("TriggerTransition", "SLOTS");
  // SLOTS was asked for at 1 second and is due at 2.5. At 2.4 the lobby must still stand, which
  // also shows that BINGO, due at 1.5, was dropped and not just delayed.
  StepSeconds(1.4);
  EXPECT_EQ(trace.Take(), "Bingo: Feature not available.");
  EXPECT_EQ(machine.State(), "LOBBY");
  StepSeconds(0.2);
  EXPECT_EQ(machine.State(), "GAME");
  EXPECT_EQ(machine.LastLocation(), "hall");

  main->Get<Orchestration::TriggerTransitionProxy>()->CallByName("TriggerTransition", "SLOTS");
  StepSeconds(1.6);
  EXPECT_EQ(machine.State(), "GAME") << "a state that does not permit it is left alone";
}

TEST_F(ProxiesTest, AuthoredNodesOpenPopupsAndLinksAndFollowTheAccount) {
  // The second press on Shop adds nothing, because enqueueOnlyOnce finds ShopPopup in the queue
  // already. Sale's feature is off, so a message takes the popup's place.
  for (const char* button : {"Shop", "Shop", "Sale"}) main->Find(button)->Get<OpenPopupProxy>()->OpenPopup();
  EXPECT_EQ(trace.Take(), "ShopPopup/bar Sale: Feature not available.");
  EXPECT_EQ(scene.FindByName("ForLinked"), nullptr);
  // Both nodes have a check for guests. Disable hides ForLinked from the lookup, while DestroySelf
  // leaves the node of ForAll standing.
  EXPECT_NE(scene.FindByName("ForAll"), nullptr);

  device.UrlOpened.Add(&owner, [this](const std::string& url) { trace.Add(url); });
  // The box is 600 wide and reaches 300 to each side of the centre, so this tap at 280 lands
  // inside it but beyond the short text, where there is no link.
  robot.TapAt({640 + 280, 360});
  EXPECT_EQ(trace.Take(), "");
  Tap("Terms");
  EXPECT_EQ(trace.Take(), "https://example.org/terms");
}

TEST_F(ProxiesTest, OnlyAStoredOneSwitchesVibrationOn) {
  // Any stored number but 1 means off, and the service writes it back as 0. The single "buzz" at
  // the end shows that the first Vibrate stayed silent.
  device.preferences.SetInt("buzz", 7);
  device.Vibrated.Add(Saying("buzz"));
  auto& vibration = Service<VibrationManager::IVibrationManagerService>();
  vibration.Vibrate();
  EXPECT_EQ(device.preferences.GetInt("buzz", -1), 0);
  vibration.SetIsEnabled(true);
  vibration.Vibrate();
  EXPECT_EQ(trace.Take(), "buzz");
}

// Never returns by itself, so its host has to stop it. It waits before it counts, and three steps
// therefore make 3. The counter is held by reference and must outlive the routine.
Core::Routine CountFrames(int& frames) {
  for (;; ++frames) co_await Core::NextFrame();
}

TEST_F(ProxiesTest, HostedRoutinesRunUntilStopped) {
  int frames = 0;
  const Core::Handle counting = Service<CoroutineProxy>().StartCoroutine(CountFrames(frames));
  Step(3);
  Service<CoroutineProxy>().StopCoroutine(counting);
  Step(3);
  EXPECT_EQ(frames, 3);
}

TEST_F(ProxiesTest, ASignalIsFiredAgainAsItsParent) {
  struct Report {};
  struct WinReport : Report {};
  container.DeclareSignal<Report>();
  // Links the child signal to its parent, which is declared first. The subscriber knows only
  // Report and is called once when a WinReport is fired.
  Injection::QORSignalExtensions::DeclareSignal<WinReport, Report>(container);
  container.Signals().Subscribe<Report>(&owner, [this] { trace.Add("report"); });
  container.Signals().Fire<WinReport>();
  EXPECT_EQ(trace.Take(), "report");
}

}  // namespace
}  // namespace Plinth::Utils
