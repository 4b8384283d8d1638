// Where bundles come from. Every base address ends in "/", and a bundle's id follows it directly.
#pragma once

#include <optional>
#include <string>

#include "engine/device/device.h"
#include "engine/scene/context.h"
#include "plinth/feature_config/feature_config_model.h"

namespace Plinth::AssetLoading {

class IBundleURLProvider {
 public:
  virtual ~IBundleURLProvider() = default;

  // These throw while the address is not configured.
  virtual std::string GetBundleURL() = 0;
  virtual std::string GetContentBundleURL() = 0;
  std::string GetVersionedContentTypeURL(const std::string& contentType, const std::string& version) {
    return GetContentBundleURL() + contentType + "/" + version + "/";
  }
};

// A developer's own server, which may stand in for the content network.
class ILocalBucketUrlProvider {
 public:
  virtual ~ILocalBucketUrlProvider() = default;
  // Empty when none is configured.
  virtual std::string GetLocalBucketUrl() const = 0;
};

struct FeatureConfigKeys {
  std::string MainBundlesURLKey;
  std::string ContentBundlesURLKey;
  bool ForceLocalBucketUrl = false;
};

// The content network, as the feature configuration names it. Each address is kept once it has been built.
class RemoteBundleURLProvider final : public Core::Object, public IBundleURLProvider {
 public:
  RemoteBundleURLProvider(FeatureConfig::IFeatureConfigModel& featureConfig, Engine::Device& device,
                          FeatureConfigKeys keys, ILocalBucketUrlProvider* localBucket)
      : featureConfig(featureConfig), device(device), keys(std::move(keys)), localBucket(localBucket) {}

  std::string GetBundleURL() override;
  std::string GetContentBundleURL() override;

 private:
  FeatureConfig::IFeatureConfigModel& featureConfig;
  Engine::Device& device;
  FeatureConfigKeys keys;
  ILocalBucketUrlProvider* localBucket;
  std::string bundleUrl;
  std::string contentUrl;
};

// The folder of files shipped with the app.
class StreamingAssetsBundleURLProvider final : public Core::Object, public IBundleURLProvider {
 public:
  explicit StreamingAssetsBundleURLProvider(Engine::Device& device);

  std::string GetBundleURL() override { return packageUrl; }
  std::string GetContentBundleURL() override { return packageUrl; }

 private:
  std::string packageUrl;
};

}  // namespace Plinth::AssetLoading

namespace Qor::Services::Assets {

struct LocalBucketUrlConfig {
  static void Describe(Core::TypeTable<LocalBucketUrlConfig>& type);

  std::string BucketUrl;
};

// Reads the address from "customAssetLoadingConfig.json" among the files shipped with the app.
class LocalBucketUrlProvider final : public Core::Object,
                                     public Plinth::AssetLoading::ILocalBucketUrlProvider {
 public:
  explicit LocalBucketUrlProvider(Engine::Device& device) : device(device) {}
  std::string GetLocalBucketUrl() const override;

 private:
  Engine::Device& device;
};

class LocalBucketInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Services::Assets
