/*
 * Builds the base addresses that bundle ids are appended to. The remote provider joins a
 * configured base with the platform folder on first use and keeps the result; the package provider
 * fixes its one address when constructed. A local bucket address, read from a shipped JSON file,
 * can replace the main base but not the content base.
 */
#include "plinth/assets/bundle_urls.h"

#include "core/json_mapping.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "plinth/feature_config/feature_config_model.h"

namespace Plinth::AssetLoading {
namespace {

constexpr char kBundlePlatformFolder[] = "Android/";

std::string AsFolderUrl(std::string url) {
  if (!url.ends_with('/')) url += '/';
  return url;
}

}  // namespace

std::string RemoteBundleURLProvider::GetBundleURL() {
  // A built address is never empty, so empty means not built yet. If the configuration throws, the
  // next call tries again.
  if (bundleUrl.empty()) {
    std::string base = keys.ForceLocalBucketUrl && localBucket ? localBucket->GetLocalBucketUrl() : "";
    if (base.empty()) base = featureConfig.GetConfigValueString(keys.MainBundlesURLKey);
    // A base "root" and app version 1.2.0 give "root/1.2.0/Android/"; the content address has no
    // app version.
    bundleUrl = AsFolderUrl(base) + device.AppVersion() + "/" + kBundlePlatformFolder;
  }
  return bundleUrl;
}

std::string RemoteBundleURLProvider::GetContentBundleURL() {
  if (contentUrl.empty()) {
    const std::string base = featureConfig.GetConfigValueString(keys.ContentBundlesURLKey);
    contentUrl = AsFolderUrl(base) + kBundlePlatformFolder;
  }
  return contentUrl;
}

StreamingAssetsBundleURLProvider::StreamingAssetsBundleURLProvider(Engine::Device& device)
    : packageUrl(AsFolderUrl((std::filesystem::current_path() / device.PackageFolder()).string())) {}

}  // namespace Plinth::AssetLoading

namespace Qor::Services::Assets {

void LocalBucketUrlConfig::Describe(Core::TypeTable<LocalBucketUrlConfig>& type) {
  type.Field("BucketUrl", &LocalBucketUrlConfig::BucketUrl);
}

std::string LocalBucketUrlProvider::GetLocalBucketUrl() const {
  const auto text = Engine::ReadFile(device.PackageFolder() / "customAssetLoadingConfig.json");
  if (!text) return "";
  try {
    return Core::FromJson<LocalBucketUrlConfig>(*text).BucketUrl;
  } catch (const std::exception&) {
    // Unusable JSON counts as no bucket, so GetBundleURL falls back to the configured base.
    return "";
  }
}

void LocalBucketInstaller::InstallBindings(Core::Container& container) {
  container.Bind<LocalBucketUrlProvider>().As<Plinth::AssetLoading::ILocalBucketUrlProvider>();
}

}  // namespace Qor::Services::Assets
