/*
 * Declares the background downloader with its settings and installer. The downloader's state is a
 * queue and two independent flags, one for whether to go on and one for whether a request is out,
 * so stopping and restarting never lead to two requests at once. The installer inherits the
 * settings, which makes their fields its own editable fields.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/background_download/background_download.h"
#include "app/games/game_configuration.h"
#include "engine/device/device.h"
#include "engine/scene/context.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/feature_config/feature.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/progressions/progressions_service.h"

namespace Qor::Services::BackgroundDownloadService {

struct BackgroundDownloadSettings {
  // The progression whose levels unlock the machines.
  std::string MachineProgressionsMap = "global-bw3";
  // Used exactly as written: no lower case and no "_game" ending is applied, unlike the names made
  // from machines.
  std::vector<std::string> HighPriorityBundles;
  // Seconds between two looks at the network while it is away.
  float ReconnectionTime = 5;
  // Retries after the first request, so 0 gives a bundle a single try.
  std::int32_t MaxRetriesPerBundle = 5;
  // Handed to the Feature base; Start, Restart and Stop do nothing unless IsActive holds.
  std::string FeatureEnabledKey = "backgroundDownloads.isEnabled";
};

// Downloads one bundle at a time: those of high priority, then the machines in the order they unlock. A
// download in flight is never cancelled, and whatever follows waits for it.
class BackgroundDownloadService final : public Plinth::FeatureConfig::Feature,
                                        public IBackgroundDownloadService {
 public:
  // Put before a machine's id to find it among the rewards of a level.
  static constexpr char MachineRewardPrefix[] = "machine.";

  BackgroundDownloadService(BackgroundDownloadSettings settings,
                            Plinth::Progressions::IProgressionsService& progressions,
                            Plinth::Progressions::IProgressionMapsModel& maps,
                            Plinth::Authentication::IUserService& users,
                            Modules::Games::GameConfigurationHelper& games,
                            Plinth::AssetLoading::IAssetLoadingService& assets, Engine::Device& device);

  void Start() override;
  void Restart() override;
  void Stop() override;

 private:
  using MachineList = Modules::Games::GameConfigurationHelper::MachineList;

  void OnMachines(const MachineList& machines);
  MachineList OrderByLevel(const MachineList& machines) const;
  void LoadNextBundle(std::int32_t attempt = 0);
  void OnFailed(const std::string& bundleId, std::int32_t attempt, const std::string& error);
  void Pause();
  Core::Routine ResumeWhenConnected();

  BackgroundDownloadSettings settings;
  Plinth::Progressions::IProgressionMapsModel& maps;
  Modules::Games::GameConfigurationHelper& games;
  Plinth::AssetLoading::IAssetLoadingService& assets;
  // A bundle stays here while it is being fetched and leaves once it has arrived or its retries
  // are used up, so a pause loses nothing.
  std::deque<std::string> pendingBundles;
  // Permission to ask for the next bundle. It stays true after the queue has run empty.
  bool isDownloading = false;
  // True from a request until its callback, even if Stop is called in between.
  bool isInFlight = false;
  // The wait for the network; Pause looks at it before starting another.
  Core::Handle reconnecting;
};

class BackgroundDownloadServiceInstaller final : public Engine::InstallerComponent,
                                                 public BackgroundDownloadSettings {
 public:
  static void Describe(Core::TypeTable<BackgroundDownloadServiceInstaller>& type);

  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Services::BackgroundDownloadService
