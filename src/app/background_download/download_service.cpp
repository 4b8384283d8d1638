/*
 * Works through a queue of bundle names, one request at a time. Start fills the queue with the
 * configured bundles and then asks for the machines, whose bundles are added in unlock order;
 * after that each finished request asks for the next, so the chain drives itself. LoadNextBundle
 * is the one gate: it goes on only while downloading is wanted and no request is out. A failure is
 * retried or given up, and a lost network pauses the chain until a routine finds the network
 * again.
 */
#include "app/background_download/download_service.h"

#include <algorithm>

#include "core/text.h"
#include "engine/net/network.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Services::BackgroundDownloadService {

using Plinth::QorLog;

// The base class is built before the members, so it reads the key before `settings` is moved from.
BackgroundDownloadService::BackgroundDownloadService(BackgroundDownloadSettings settings,
                                                     Plinth::Progressions::IProgressionsService& progressions,
                                                     Plinth::Progressions::IProgressionMapsModel& maps,
                                                     Plinth::Authentication::IUserService& users,
                                                     Modules::Games::GameConfigurationHelper& games,
                                                     Plinth::AssetLoading::IAssetLoadingService& assets,
                                                     Engine::Device& device)
    : Feature(settings.FeatureEnabledKey),
      settings(std::move(settings)),
      maps(maps),
      games(games),
      assets(assets) {
  progressions.ProgressionsLoaded.Add(this, &BackgroundDownloadService::Start);
  users.LogoutFinished.Add(this, &BackgroundDownloadService::Stop);
  // Clears the flag directly, without the feature check in Stop, so a request that ends during
  // shutdown starts no other.
  device.Quitting.Add(this, [this] { isDownloading = false; });
}

void BackgroundDownloadService::Start() {
  if (!IsActive()) return;
  // Replaces what an earlier run left over. Machines are added later, in OnMachines, which also
  // sets the chain going.
  pendingBundles.assign(settings.HighPriorityBundles.begin(), settings.HighPriorityBundles.end());
  isDownloading = true;
  games.GetMachineConfigs({this, &BackgroundDownloadService::OnMachines});
}

// Goes on with the queue as it stands, where Start would rebuild it. If a request is still out,
// its callback carries the chain on.
void BackgroundDownloadService::Restart() {
  if (!IsActive()) return;
  isDownloading = true;
  LoadNextBundle();
}

void BackgroundDownloadService::Stop() {
  if (IsActive()) isDownloading = false;
}

void BackgroundDownloadService::OnMachines(const MachineList& machines) {
  for (const Modules::Rewards::MachinePtr& machine : OrderByLevel(machines)) {
    // In lower case, as the launch of a game asks for it.
    const std::string bundleId = Core::ToLower(machine->GameId()) + "_game";
    // A bundle that is already queued keeps its earlier, higher place. A machine with the id
    // "GoldRush" gives "goldrush_game", which is skipped if the high priority list names it.
    if (std::ranges::count(pendingBundles, bundleId) == 0) pendingBundles.push_back(bundleId);
  }
  LoadNextBundle();
}

// Without a map the machines stay in the order they came. With one, the result holds just the
// machines that some level names as a reward.
BackgroundDownloadService::MachineList BackgroundDownloadService::OrderByLevel(
    const MachineList& machines) const {
  const auto map = maps.GetMap(settings.MachineProgressionsMap);
  if (map == nullptr) return machines;
  MachineList ordered;
  for (const auto& [level, rewards] : map->RewardsPerLevel) {
    MachineList unlocked;
    for (const std::string& reward : rewards) {
      const auto machine = std::ranges::find_if(
          machines, [&](const auto& each) { return MachineRewardPrefix + each->GameId() == reward; });
      if (machine != machines.end()) unlocked.push_back(*machine);
    }
    // Sorts within one level only; machines that compare equal keep the order of the level's
    // rewards.
    std::ranges::stable_sort(unlocked,
                             [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    ordered.insert(ordered.end(), unlocked.begin(), unlocked.end());
  }
  return ordered;
}

// `attempt` counts the retries already made for the bundle at the front; a new bundle starts at 0.
void BackgroundDownloadService::LoadNextBundle(std::int32_t attempt) {
  if (!isDownloading || isInFlight) return;
  if (pendingBundles.empty()) {
    QorLog::LogDebug("AssetDownload: BackgroundDownloadService: Background download completed");
    return;
  }
  if (!Engine::Network::Current().IsReachable()) return Pause();

  // Copied, and later erased by name instead of popped, because Start can rebuild the queue while
  // the request is out.
  const std::string bundleId = pendingBundles.front();
  const auto downloaded = [this, bundleId] {
    isInFlight = false;
    std::erase(pendingBundles, bundleId);
    LoadNextBundle();
  };
  // Set before the call, so that a callback that comes at once clears it for good.
  isInFlight = true;
  assets.DownloadBundle(bundleId, {this, downloaded},
                        {this, [=, this](const std::string& error) { OnFailed(bundleId, attempt, error); }});
}

// With a limit of 5, attempts 0 to 4 lead to a retry and the failure of attempt 5 drops the
// bundle, after six requests. A failure while the network is away costs no attempt: the bundle
// stays queued and starts again from 0.
void BackgroundDownloadService::OnFailed(const std::string& bundleId, std::int32_t attempt,
                                         const std::string& error) {
  // Cleared first, because LoadNextBundle returns at once while it is set.
  isInFlight = false;
  QorLog::LogHandledException(std::runtime_error(error));
  if (!Engine::Network::Current().IsReachable()) {
    Pause();
  } else if (attempt < settings.MaxRetriesPerBundle) {
    LoadNextBundle(attempt + 1);
    QorLog::LogDebug("AssetDownload: Retry asset bundle " + bundleId + " download after failure");
  } else {
    std::erase(pendingBundles, bundleId);
    LoadNextBundle();
  }
}

void BackgroundDownloadService::Pause() {
  QorLog::LogDebug("AssetDownload: BackgroundDownloadService: Background download paused on disconnection");
  isDownloading = false;
  // A routine that is already waiting will resume the chain, so a second one is not started.
  if (!reconnecting.IsActive()) reconnecting = Core::StartRoutine(this, ResumeWhenConnected());
}

Core::Routine BackgroundDownloadService::ResumeWhenConnected() {
  while (!Engine::Network::Current().IsReachable()) co_await Core::Seconds(settings.ReconnectionTime);
  QorLog::LogDebug(
      "AssetDownload: BackgroundDownloadService: Background download resumed after disconnection");
  isDownloading = true;
  LoadNextBundle();
}

void BackgroundDownloadServiceInstaller::Describe(Core::TypeTable<BackgroundDownloadServiceInstaller>& type) {
  using Settings = BackgroundDownloadSettings;
  type.Base<Component>()
      .Field("MachineProgressionsMap", &Settings::MachineProgressionsMap)
      .Field("HighPriorityBundles", &Settings::HighPriorityBundles)
      .Field("ReconnectionTime", &Settings::ReconnectionTime)
      .Field("MaxRetriesPerBundle", &Settings::MaxRetriesPerBundle)
      .Field("FeatureEnabledKey", &Settings::FeatureEnabledKey);
}

void BackgroundDownloadServiceInstaller::InstallBindings(Core::Container& container) {
  // Made eagerly because it works from events it subscribes to in its constructor; made later, it
  // could miss ProgressionsLoaded. The installer is itself the settings, and the cast passes on
  // just that part.
  container.Bind<BackgroundDownloadService>().As<IBackgroundDownloadService>().Eager().With(
      static_cast<const BackgroundDownloadSettings&>(*this));
}

}  // namespace Qor::Services::BackgroundDownloadService
