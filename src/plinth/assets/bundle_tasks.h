// The tasks that load, unload and clean up bundles inside the app's flows.
#pragma once

#include <cstdint>
#include <string>

#include "plinth/assets/asset_loading_service.h"
#include "plinth/assets/bundle_cache.h"
#include "plinth/bad_network/bad_network_service.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/loading_status.h"
#include "plinth/screens/popup_service.h"

namespace Plinth::AssetLoading {

// Loads one bundle. Aborted while it waits, it completes when the load ends and gives the bundle back.
class AbortableBundleTask : public Orchestration::TimedAbstractTask, public Orchestration::IAbortable {
 public:
  void Execute() override;
  void Complete() override;
  void Abort() override;

 protected:
  AbortableBundleTask(IAssetLoadingService& assets, std::string bundleId)
      : bundleId(std::move(bundleId)), assets(assets) {}

  virtual bool IsWanted() const { return true; }
  virtual void OnProgression(float progress) {}
  // Not called once the task has been aborted. To try again, execute the task again.
  virtual void OnError(const std::string& error) {}

  const std::string bundleId;

 private:
  void OnFailed(const std::string& error);

  IAssetLoadingService& assets;
  bool pending = false;
  bool aborted = false;
};

// Shows its progress in the loading screen's status line.
class BaseAbortableLoadBundleTask : public AbortableBundleTask {
 public:
  BaseAbortableLoadBundleTask(IAssetLoadingService& assets, ScreenManagement::IInfoLoadingService& info,
                              std::string bundleId)
      : AbortableBundleTask(assets, std::move(bundleId)), info(info) {}

  void Complete() override;

 private:
  void OnProgression(float progress) override;

  ScreenManagement::IInfoLoadingService& info;
};

// After a failure it tries again when the bad-network countdown ends.
class LoadBundleDuringInfoScreenTask final : public BaseAbortableLoadBundleTask {
 public:
  static constexpr char ErrorMessage[] = "Error downloading assets. ";

  LoadBundleDuringInfoScreenTask(IAssetLoadingService& assets, ScreenManagement::IInfoLoadingService& info,
                                 std::string bundleId, BadNetwork::IBadNetworkService& badNetwork)
      : BaseAbortableLoadBundleTask(assets, info, std::move(bundleId)), badNetwork(badNetwork) {}

 private:
  void OnError(const std::string& error) override;

  BadNetwork::IBadNetworkService& badNetwork;
};

// After a failure the player can only try again.
class LoadBundleWithRetryTask final : public BaseAbortableLoadBundleTask {
 public:
  LoadBundleWithRetryTask(IAssetLoadingService& assets, ScreenManagement::IPopupService& popups,
                          ScreenManagement::IInfoLoadingService& info, std::string bundleId)
      : BaseAbortableLoadBundleTask(assets, info, std::move(bundleId)), popups(popups) {}

 private:
  void OnError(const std::string& error) override;

  ScreenManagement::IPopupService& popups;
};

// After a failure the player tries again, or aborts the flow that the task belongs to.
class LoadBundleWithRetryOrCancelTask final : public BaseAbortableLoadBundleTask {
 public:
  LoadBundleWithRetryOrCancelTask(IAssetLoadingService& assets, ScreenManagement::IPopupService& popups,
                                  std::string bundleId, Core::Ref<Orchestration::IAbortable> flow,
                                  ScreenManagement::IInfoLoadingService& info)
      : BaseAbortableLoadBundleTask(assets, info, std::move(bundleId)), popups(popups), flow(flow) {}

 private:
  void OnError(const std::string& error) override;

  ScreenManagement::IPopupService& popups;
  Core::Ref<Orchestration::IAbortable> flow;
};

// Loads the bundle while its feature is switched on. A failure is logged, and the flow goes on.
class LoadFeatureBundleTask final : public AbortableBundleTask {
 public:
  LoadFeatureBundleTask(IAssetLoadingService& assets, FeatureConfig::IFeatureConfigModel& featureConfig,
                        std::string bundleId, FeatureConfig::FeatureConfig feature)
      : AbortableBundleTask(assets, std::move(bundleId)),
        featureConfig(featureConfig),
        feature(std::move(feature)) {}

 private:
  bool IsWanted() const override;
  void OnError(const std::string& error) override;

  FeatureConfig::IFeatureConfigModel& featureConfig;
  FeatureConfig::FeatureConfig feature;
};

class UnloadBundleTask final : public Orchestration::TimedAbstractTask {
 public:
  // The flag may be left out.
  UnloadBundleTask(IAssetLoadingService& assets, std::string bundleId, const bool* unloadAllLoadedObjects)
      : UnloadAllLoadedObjects(unloadAllLoadedObjects != nullptr && *unloadAllLoadedObjects),
        assets(assets),
        bundleId(std::move(bundleId)) {}

  void Execute() override;

  bool UnloadAllLoadedObjects;

 private:
  IAssetLoadingService& assets;
  std::string bundleId;
};

class UnloadFeatureBundleTask final : public Orchestration::TimedAbstractTask {
 public:
  UnloadFeatureBundleTask(IAssetLoadingService& assets, FeatureConfig::IFeatureConfigModel& featureConfig,
                          std::string bundleId, FeatureConfig::FeatureConfig feature)
      : assets(assets),
        featureConfig(featureConfig),
        bundleId(std::move(bundleId)),
        feature(std::move(feature)) {}

  void Execute() override;

 private:
  IAssetLoadingService& assets;
  FeatureConfig::IFeatureConfigModel& featureConfig;
  std::string bundleId;
  FeatureConfig::FeatureConfig feature;
};

// Deletes the cached bundles that have not been used for a long time. It never fails.
class CleanLegacyBundlesTask final : public Orchestration::TimedAbstractTask {
 public:
  static constexpr char ASSET_BUNDLE_CONFIG_KEY[] = "assetBundles.config";
  // In minutes: 30 days.
  static constexpr std::int32_t DEFAULT_EXPIRY_DELAY = 43200;

  CleanLegacyBundlesTask(IAssetLoadingService& assets, FeatureConfig::IFeatureConfigModel& featureConfig,
                         DownloadedBundlesData& downloadedBundles)
      : assets(assets), featureConfig(featureConfig), downloadedBundles(downloadedBundles) {}

  void Execute() override;

 private:
  std::int32_t ReadExpiryMinutes() const;
  void DeleteExpiredBundles();

  IAssetLoadingService& assets;
  FeatureConfig::IFeatureConfigModel& featureConfig;
  DownloadedBundlesData& downloadedBundles;
};

struct AssetBundleConfig {
  static void Describe(Core::TypeTable<AssetBundleConfig>& type);

  std::int32_t expireDelayInMinutes = CleanLegacyBundlesTask::DEFAULT_EXPIRY_DELAY;
};

}  // namespace Plinth::AssetLoading
