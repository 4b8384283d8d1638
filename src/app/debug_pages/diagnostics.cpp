/*
 * Builds the debug console's option pages for adverts, sound, crashes, session logs, bundles,
 * memory and the runtime inspector, and binds them in development builds together with pages from
 * the other included headers. Initialize makes a page's option container, lets the subclass fill
 * it through AddOptions and hands it to the console. From then on the console is in control:
 * pressing a button or drawing a value runs a callback, which looks up the app service it needs at
 * that moment. What lasts between presses is the loaded advert, the typed bundle address and the
 * inspector's overlay.
 */
#include "app/debug_pages/diagnostics.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "app/ads/ads_services.h"
#include "app/audio/music.h"
#include "app/debug_pages/account.h"
#include "app/debug_pages/debug_scene.h"
#include "app/debug_pages/economy.h"
#include "app/debug_pages/lobby_features.h"
#include "app/debug_pages/purchases.h"
#include "app/debug_pages/visual_profiler.h"
#include "core/build.h"
#include "engine/audio/sound_clip.h"
#include "engine/device/device.h"
#include "engine/device/runtime_inspector.h"
#include "engine/scene/scene.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/logs/logs_service.h"

namespace Qor::DebugPanel {

using Engine::Debug::Option;
using Plinth::Logger::QorLog;

namespace {

std::string TrueOrFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// The container is stored in the member before it is filled and reaches the console last, so the
// console receives a finished list and the page goes on owning it. With no shared console the page
// stops at once, and AddOptions is not called.
void DebugOptionsPage::Initialize() {
  if (SharedConsole() == nullptr) return;
  options = Core::Make<Engine::Debug::OptionContainer>();
  AddOptions(*options);
  AddOptionContainer(*options);
}

// TryResolve, not Resolve, because the console asks for this text at each draw and Resolve would
// log "no container" every time. A missing container and an unbound model both come out as
// "AdsDataModel is null", while a model with an empty map gives "None".
std::string AdsSROptions::PlacementsText() {
  auto* model = TryResolve<Modules::Ads::IAdsDataModel>();
  if (model == nullptr) return "AdsDataModel is null";
  if (model->Placements().empty()) return "None";
  std::string text;
  for (const auto& [id, placement] : model->Placements()) {
    if (!placement) continue;
    // Capped is derived from the reward id: a placement with an empty id prints "Capped= True",
    // one with the id "bonus" prints "Capped= False".
    text += Core::Format("{0}:\t Capped= {1}\t adUnitId: {2}", placement->PlacementId(),
                         TrueOrFalse(placement->RewardId().empty()), placement->AdUnitId());
    text += '\n';
  }
  return text;
}

// Lets go of the held advert first, then asks the network for a new one. Until the answer arrives,
// and after a failed load, the page holds no advert, so ShowRewardedAd does nothing.
void AdsSROptions::LoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd = nullptr;
  }
  Core::Log(Core::LogLevel::Debug, "Loading the rewarded ad.");
  Engine::AdRequest request;
  request.extras.emplace_back("keyword", kTestKeyword);
  // The answer may come after the page is gone. The callback therefore captures this reference and
  // not a bare pointer, and tests it before it stores the advert.
  const Core::Ref<AdsSROptions> page(*this);
  Engine::Device::Current().adNetwork.Load(
      kTestAdUnitId, std::move(request),
      [page](Engine::AdvertPtr advert, std::optional<Engine::AdError> error) {
        // Either sign counts as a failure: no advert, or an error beside one. With no advert the
        // error can still be absent, and the message is then empty text.
        if (!advert || error) {
          Core::Log(Core::LogLevel::Error, "Rewarded ad failed to load an ad with error : " +
                                               (error ? error->message : std::string()));
          return;
        }
        Core::Log(Core::LogLevel::Debug, "Rewarded ad loaded with response : " + advert->ResponseInfo());
        // The move gives the handle away, so it has to follow the log line above, which still
        // reads the advert.
        if (page) page->rewardedAd = std::move(advert);
      });
}

// Quiet when nothing is loaded yet or the advert reports that it cannot be shown. The advert stays
// held after the call, so on a second press CanShowAd decides again; the next LoadRewardedAd is
// what destroys it.
void AdsSROptions::ShowRewardedAd() {
  if (!rewardedAd || !rewardedAd->CanShowAd()) return;
  Engine::Device::Current().adNetwork.Show(rewardedAd, [](std::string type, std::int32_t amount) {
    Core::Log(Core::LogLevel::Debug,
              Core::Format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", type, amount));
  });
}

void AdsSROptions::AddOptions(Engine::Debug::OptionContainer& container) {
  constexpr const char* kCategory = "Ads";
  container.AddOption(Option::ReadOnly(
      "SwrveID", {this, [] { return Engine::Device::Current().marketing.UserId(); }}, kCategory, -1));
  container.AddOption(Option::ReadOnly("AdMobAppId",
                                       {this,
                                        [] {
                                          auto* model = TryResolve<Modules::Ads::IAdsDataModel>();
                                          return model != nullptr ? model->AppId() : std::string();
                                        }},
                                       kCategory, 0));
  // Here and in RewardVideoEnabled, False covers both a setting that is off and a missing model.
  // Placements tells them apart, since it names the missing model.
  container.AddOption(Option::ReadOnly("AdsEnabled",
                                       {this,
                                        [] {
                                          auto* model = TryResolve<Modules::Ads::IAdsDataModel>();
                                          return TrueOrFalse(model != nullptr && model->AdsEnabled());
                                        }},
                                       kCategory, 1));
  container.AddOption(Option::ReadOnly("RewardVideoEnabled",
                                       {this,
                                        [] {
                                          auto* model = TryResolve<Modules::Ads::IAdsDataModel>();
                                          return TrueOrFalse(model != nullptr && model->RewardVideoEnabled());
                                        }},
                                       kCategory, 2));
  container.AddOption(Option::ReadOnly("Placements", {this, [] { return PlacementsText(); }}, kCategory, 3));
  container.AddOption(Option::Action("ShowMediationTestSuite_IS_DISABLED",
                                     {this,
                                      [] {
                                        QorLog::LogWarning(
                                            "The MediationTestSuite is temporarily disabled (not compatible "
                                            "with this AdMob version)");
                                      }},
                                     kCategory, 4));
  container.AddOption(Option::Action("ShowRewardedAd", {this, &AdsSROptions::ShowRewardedAd}, kCategory, 5));
  container.AddOption(Option::Action("LoadRewardedAd", {this, &AdsSROptions::LoadRewardedAd}, kCategory, 6));
}

void AudioSROptions::AddOptions(Engine::Debug::OptionContainer& container) {
  constexpr const char* kCategory = "Audio";
  container.AddOption(Option::Action("Play Music",
                                     {this,
                                      [] {
                                        if (auto* music = Resolve<Modules::Audio::IMusicController>())
                                          music->PlayMusic(Modules::Audio::MusicTheme::MainLobby);
                                      }},
                                     kCategory, 0));
  container.AddOption(Option::Action("Stop Music",
                                     {this,
                                      [] {
                                        if (auto* music = Resolve<Modules::Audio::IMusicController>())
                                          music->StopMusic();
                                      }},
                                     kCategory, 0));
  container.AddOption(
      Option::Action("Play FX 1", {this, [this] { PlaySound("Action on User-01"); }}, kCategory, 1));
  container.AddOption(Option::Action(
      "Play FX 2", {this, [this] { PlaySound("Action on User-01-2 Buttons"); }}, kCategory, 1));
  container.AddOption(Option::Action(
      "Play FX 3", {this, [this] { PlaySound("Action on User-01-3 Buttons"); }}, kCategory, 1));
}

// Loads the clip by id and plays it once when it is delivered. Both lookups run before the test,
// so with no container one press logs "no container" twice and plays nothing.
void AudioSROptions::PlaySound(const std::string& assetId) {
  auto* sources = Resolve<Modules::Audio::BrightwellAudioSources>();
  auto* assets = Resolve<Plinth::AssetLoading::IAssetLoadingService>();
  if (sources == nullptr || assets == nullptr) return;
  // The clip can arrive after the audio sources have gone or lost their SoundEffects, so the
  // callback tests both at that moment instead of using the pointer found above.
  const Core::Ref<Modules::Audio::BrightwellAudioSources> kept(*sources);
  assets->Instantiate<Engine::SoundClip>(assetId, {this, [kept](const Core::Own<Engine::SoundClip>& clip) {
                                                     if (kept && kept->SoundEffects)
                                                       kept->SoundEffects->PlayOneShot(clip);
                                                   }});
}

// The crash buttons end the process by three routes: abort raises SIGABRT, raise delivers SIGSEGV
// without touching bad memory, and terminate goes through the installed terminate handler, which
// by default calls abort.
void CrashlyticsSROptions::AddOptions(Engine::Debug::OptionContainer& container) {
  constexpr const char* kCategory = "Crashlytics";
  container.AddOption(Option::Action("Crash (Abort)", {this, [] { std::abort(); }}, kCategory, 0));
  container.AddOption(Option::Action("Crash (AV)", {this, [] { std::raise(SIGSEGV); }}, kCategory, 1));
  container.AddOption(Option::Action("Crash (FE)", {this, [] { std::terminate(); }}, kCategory, 2));
  // A call of a pure virtual function ends the process the same way on this platform.
  container.AddOption(Option::Action("Crash (PVF)", {this, [] { std::terminate(); }}, kCategory, 3));
  // There is no Android runtime here: the crash is the main thread's uncaught failure, which ends the
  // process.
  container.AddOption(Option::Action("Crash on Android",
                                     {this,
                                      [] {
                                        // The message has to be logged first, because terminate
                                        // does not return.
                                        Engine::Device::Current().crashReporter.Log(
                                            "This is a test crash, ignore.");
                                        std::terminate();
                                      }},
                                     kCategory, 4));
  container.AddOption(Option::Action(
      "Send Log",
      {this, [] { Engine::Device::Current().crashReporter.Log("LOG MESSAGE SENT FROM THE DABWICK"); }},
      kCategory, 5));
  container.AddOption(Option::Action("Send Exception",
                                     {this,
                                      [] {
                                        Engine::Device::Current().crashReporter.RecordException(
                                            "MANUAL EXCEPTION TRIGGERED ON THE DABWICK");
                                      }},
                                     kCategory, 6));
}

// The two helper lambdas below are static and capture nothing, so the option callbacks can use
// them after this function has returned. Ordinary locals captured by reference would be dangling
// by then.
void LogsCloudWatchSROptions::AddOptions(Engine::Debug::OptionContainer& container) {
  using Service = Modules::Logs::LogsCloudWatchService;
  constexpr const char* kCategory = "Logs Cloud Watch";
  // The uploads and the pruning run only where both the configuration and the debug flag allow them.
  static constexpr auto kService = [] {
    // EnabledDebug and the upload calls are reached through the concrete class, hence the cast.
    // The result is null when there is no container and also when the bound service is another
    // implementation, so callers need a single null test.
    return dynamic_cast<Service*>(Resolve<Modules::Logs::ILogsCloudWatchService>());
  };
  // With Enabled() true and EnabledDebug false this gives null, and the upload and removal buttons
  // then do nothing and log nothing; the two values listed first show which switch is off.
  static constexpr auto kAllowed = [] {
    Service* service = kService();
    return service != nullptr && service->Enabled() && service->EnabledDebug ? service : nullptr;
  };
  container.AddOption(Option::ReadOnly("Enabled",
                                       {this,
                                        [] {
                                          Service* service = kService();
                                          return TrueOrFalse(service != nullptr && service->Enabled());
                                        }},
                                       kCategory, 0));
  container.AddOption(Option::ReadOnly("Debug Enabled",
                                       {this,
                                        [] {
                                          Service* service = kService();
                                          return TrueOrFalse(service != nullptr && service->EnabledDebug);
                                        }},
                                       kCategory, 0));
  container.AddOption(Option::Action("Send OLD logs to server",
                                     {this,
                                      [] {
                                        if (Service* service = kAllowed()) service->SendOldLogsToServer();
                                      }},
                                     kCategory, 1));
  container.AddOption(Option::Action("Remove OLD logs files",
                                     {this,
                                      [] {
                                        if (Service* service = kAllowed()) service->RemoveOldLogFiles();
                                      }},
                                     kCategory, 2));
  container.AddOption(Option::Action("Send CURRENT session logs to server",
                                     {this,
                                      [] {
                                        if (Service* service = kAllowed())
                                          service->SendCurrentSessionLogsToServer();
                                      }},
                                     kCategory, 3));
  // The test buttons from here on call QorLog directly and skip kAllowed, so neither switch stops
  // them at this point.
  container.AddOption(Option::Action(
      "Call test debug log",
      {this, [] { QorLog::LogDebug({"LogsCloudWatchSROptions", "CallTestDebugLog", "Test Debug Log"}); }},
      kCategory, 4));
  container.AddOption(Option::Action(
      "Call test warning log",
      {this,
       [] { QorLog::LogWarning({"LogsCloudWatchSROptions", "CallTestWarningLog", "Test Warning Log"}); }},
      kCategory, 5));
  container.AddOption(Option::Action(
      "Call test error log",
      {this, [] { QorLog::LogError({"LogsCloudWatchSROptions", "CallTestErrorLog", "Test Error Log"}); }},
      kCategory, 6));
  container.AddOption(Option::Action(
      "Call test Exception log",
      {this, [] { QorLog::LogHandledException(std::runtime_error("Test Exception")); }}, kCategory, 7));
}

// The text option writes AssetUrl and the button reads it when pressed, so a download uses the
// address as last edited. It lives in the page because the callbacks share it.
void AssetBundleSROptions::AddOptions(Engine::Debug::OptionContainer& container) {
  constexpr const char* kCategory = "AssetBundles";
  container.AddOption(Option::Text("Bundle Url", {this, [this] { return AssetUrl; }},
                                   {this, [this](std::string url) { AssetUrl = std::move(url); }}, kCategory,
                                   1));
  container.AddOption(Option::Action(
      "Download Asset From Url",
      {this,
       [this] {
         auto* assets = Resolve<Plinth::AssetLoading::IAssetLoadingService>();
         if (assets == nullptr) return;
         try {
           // A failure can come back through the second callback or as an exception from the call
           // itself, and both write the same message at debug level. An exception from a callback
           // that runs later is outside this try.
           assets->DownloadBundleFromURL(AssetUrl,
                                         {this,
                                          [](const std::string& bundleId) {
                                            QorLog::LogDebug(" Asset Bundle " + bundleId + " Downloaded");
                                          }},
                                         {this, [](const std::string& error) {
                                            QorLog::LogDebug("Error in Downloading the Bundle " + error);
                                          }});
         } catch (const std::exception& error) {
           // An address whose file name carries no version.
           QorLog::LogDebug("Error in Downloading the Bundle " + std::string(error.what()));
         }
       }},
      kCategory, 2));
  container.AddOption(Option::Action("Log loaded Bundles",
                                     {this,
                                      [] {
                                        if (auto* assets =
                                                Resolve<Plinth::AssetLoading::IAssetLoadingService>())
                                          assets->LogLoadedBundles();
                                      }},
                                     kCategory, 3));
}

void VisualProfilerSROptions::AddOptions(Engine::Debug::OptionContainer& container) {
  container.AddOption(Option::Action("Visual Profiler",
                                     {this, [] { Tools::Profiler::VisualProfiler::Init(); }}, "Memory", 0));
}

// The first press makes the overlay under the root of the scene current at that time; later
// presses find it and switch it on again while it lives. With no prefab nothing is made, and Show
// ends without effect.
void RuntimeInspectorController::Show() {
  if (!runtimeInspector && runtimeInspectorPrefab) {
    runtimeInspector = runtimeInspectorPrefab->Instantiate(&Engine::Scene::Current().Root());
  }
  if (runtimeInspector) runtimeInspector->SetActive(true);
}

// The reference is not cleared here: Show makes a fresh overlay once the reference tests empty, so
// that test has to follow the node's life.
void RuntimeInspectorController::Destroy() {
  if (runtimeInspector) runtimeInspector->Destroy();
}

void RuntimeInspectorInstaller::Describe(Core::TypeTable<RuntimeInspectorInstaller>& type) {
  type.Base<Engine::InstallerComponent>().Field("runtimeInspectorPrefab",
                                                &RuntimeInspectorInstaller::runtimeInspectorPrefab);
}

void RuntimeInspectorInstaller::InstallBindings(Core::Container& container) {
  // This is not a template, so the code below is still compiled in other builds and must stay
  // valid there. DebugPagesInstaller makes the same test, and the two belong together: its Runtime
  // Inspector page looks up the controller bound here.
  if constexpr (!Core::kDevelopmentBuild) return;
  const auto controller = Core::Make<RuntimeInspectorController>(runtimeInspectorPrefab);
  // The local handle ends with this function. Keep receives the handle itself, which lets the
  // controller live on in the container, while BindInstance is passed a plain reference; without
  // Keep that reference could outlast its object.
  container.Keep(controller);
  container.BindInstance(*controller);
}

// Both buttons depend on the controller from RuntimeInspectorInstaller, while the page itself is
// bound by DebugPagesInstaller, so a container needs both installers for the page to work.
void RuntimeInspectorSROptions::AddOptions(Engine::Debug::OptionContainer& container) {
  constexpr const char* kCategory = "Runtime Inspector";
  container.AddOption(Option::Action("Show",
                                     {this,
                                      [] {
                                        if (auto* inspector = Resolve<RuntimeInspectorController>())
                                          inspector->Show();
                                      }},
                                     kCategory, 0));
  container.AddOption(Option::Action("Destroy",
                                     {this,
                                      [] {
                                        if (auto* inspector = Resolve<RuntimeInspectorController>())
                                          inspector->Destroy();
                                      }},
                                     kCategory, 0));
}

void DebugPagesInstaller::Describe(Core::TypeTable<DebugPagesInstaller>& type) {
  type.Base<Engine::InstallerComponent>();
}

// A page does its work in Initialize and is not looked up by type here, so the bindings are eager;
// made on demand, a page would stay out of the console until something asked for it. A new page
// needs its own line in this list.
void DebugPagesInstaller::InstallBindings(Core::Container& container) {
  if constexpr (!Core::kDevelopmentBuild) return;
  container.Bind<AdsSROptions>().Eager();
  container.Bind<AudioSROptions>().Eager();
  container.Bind<CrashlyticsSROptions>().Eager();
  container.Bind<LogsCloudWatchSROptions>().Eager();
  container.Bind<AssetBundleSROptions>().Eager();
  container.Bind<VisualProfilerSROptions>().Eager();
  container.Bind<FTUESROptions>().Eager();
  container.Bind<RuntimeInspectorSROptions>().Eager();
  container.Bind<CredentialsSROptions>().Eager();
  container.Bind<PurchaseSROptions>().Eager();
  container.Bind<BalanceSROptions>().Eager();
  container.Bind<ProgressionsSROptions>().Eager();
  container.Bind<GiftSROptions>().Eager();
  container.Bind<BonusCalendarSROptions>().Eager();
  container.Bind<GamesSROptions>().Eager();
  container.Bind<HostNotificationsSROptions>().Eager();
  container.Bind<RateUsSROptions>().Eager();
  container.Bind<RefreshAppSROptions>().Eager();
  container.Bind<RemotePrefSROptions>().Eager();
  container.Bind<UserSROptions>().Eager();
}

// Registers the components with no test for a development build: in other builds the types are
// still known, and the two installers of this namespace return before binding. The option pages
// are not listed because the container creates them.
void RegisterDebugPages(Core::TypeRegistry& registry) {
  using namespace Tools::Profiler;
  registry.Add<DebugPagesInstaller, VisualProfiler, DraggableElement, FPSGraph, MemoryGraph>()
      .Add<RuntimeInspectorInstaller, Engine::RuntimeInspectorOverlay>()
      .Add<Services::BugReport::BugReporterInstaller, Modules::DebugScene::DebugSceneController>();
}

}  // namespace Qor::DebugPanel
