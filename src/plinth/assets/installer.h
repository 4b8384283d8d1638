/*
 * Declares the scene component whose fields configure asset loading, and a counterpart that binds
 * nothing. The choice between package and remote is made while InstallBindings runs, so
 * LoadingMode must be set before that.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/context.h"
#include "plinth/assets/asset_loading_service.h"

namespace Plinth::AssetLoading {

// Binds the asset and image services.
class AssetLoadingMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<AssetLoadingMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  BundleLoadingMode LoadingMode = BundleLoadingMode::DownloadFromRemote;
  // InstallBindings hands this on only in DownloadFromRemote mode, together with the two URL flag
  // keys below.
  bool ForceLocalBucketUrl = false;
  std::string WEFTBundleURLFeatureFlagKey = "s3BucketUrl";
  std::string WEFTContentBundleURLFeatureFlagKey = "s3ContentBucketUrl";
  std::int32_t DownloadTimeoutInSeconds = 60;
  std::string AssetCatalogFilePath;
  std::string RequestedVariationsFeatureConfigKey;
};

namespace Mocks {

// For a host that loads no assets.
class AssetLoadingMockMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container&) override {}
};

}  // namespace Mocks

}  // namespace Plinth::AssetLoading
