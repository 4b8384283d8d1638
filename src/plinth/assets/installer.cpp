/*
 * Describes the installer's fields to the type table and turns their values into container
 * bindings. LoadingMode decides where bundle URLs come from: DownloadFromRemote binds the remote
 * provider with its feature keys, and any other mode binds the streaming-assets provider. The same
 * decision goes to the loading service as a flag, so provider and service agree.
 */
#include "plinth/assets/installer.h"

#include "plinth/assets/asset_loader.h"
#include "plinth/assets/image_loading_service.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::AssetLoading {

void AssetLoadingMonoInstaller::Describe(Core::TypeTable<AssetLoadingMonoInstaller>& type) {
  using Self = AssetLoadingMonoInstaller;
  type.Base<Component>()
      .Field("LoadingMode", &Self::LoadingMode)
      .Field("ForceLocalBucketUrl", &Self::ForceLocalBucketUrl)
      .Field("WEFTBundleURLFeatureFlagKey", &Self::WEFTBundleURLFeatureFlagKey)
      .Field("WEFTContentBundleURLFeatureFlagKey", &Self::WEFTContentBundleURLFeatureFlagKey)
      .Field("DownloadTimeoutInSeconds", &Self::DownloadTimeoutInSeconds)
      .Field("AssetCatalogFilePath", &Self::AssetCatalogFilePath)
      .Field("RequestedVariationsFeatureConfigKey", &Self::RequestedVariationsFeatureConfigKey);
}

void AssetLoadingMonoInstaller::InstallBindings(Core::Container& container) {
  container.Bind<ImageLoadingService>().As<IImageLoadingService>();
  container.BindValue(LoadingMode);
  container.Bind<DownloadedBundlesData>().Eager();

  if (LoadingMode == BundleLoadingMode::Virtual) {
    QorLog::LogWarning("Attempted to enter Virtual mode while on device. Falling back to Streaming Assets.");
  }
  // Virtual counts as packaged here, which is the fallback that the warning announces: fromPackage
  // becomes true, the streaming-assets provider is bound and the loading service is told the same.
  // A new mode would also take the package route unless this test is extended.
  const bool fromPackage = LoadingMode != BundleLoadingMode::DownloadFromRemote;
  if (fromPackage) {
    container.Bind<StreamingAssetsBundleURLProvider>().As<IBundleURLProvider>();
  } else {
    container.Bind<RemoteBundleURLProvider>().As<IBundleURLProvider>().With(FeatureConfigKeys{
        WEFTBundleURLFeatureFlagKey, WEFTContentBundleURLFeatureFlagKey, ForceLocalBucketUrl});
  }
  container.Bind<AssetLoadingService>().As<IAssetLoadingService>().With(AssetLoadingOptions{
      DownloadTimeoutInSeconds, fromPackage, AssetCatalogFilePath, RequestedVariationsFeatureConfigKey});
}

}  // namespace Plinth::AssetLoading
