// The implementation of plinth/assets/asset_loading_service.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "plinth/assets/asset_catalog.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/assets/bundle_download.h"
#include "plinth/assets/bundle_urls.h"

namespace Plinth::AssetLoading {

// A loaded bundle and how many callers hold it.
struct BundleReference {
  void AddReference() { ++ReferenceCount; }
  void RemoveReference() { --ReferenceCount; }
  bool ReadyToUnload() const { return ReferenceCount < 1; }
  // Unloads it when nobody holds it any more, and says whether it did. Any caller's wish to destroy the
  // loaded assets is remembered until then.
  bool UnloadBundle(bool unloadAllLoadedObjects);

  Core::Own<Engine::Bundle> Bundle;
  std::int32_t ReferenceCount = 0;
  bool unloadAllRequested = false;
};

// A load in flight and those who wait for it.
struct BundleLoadingOperation {
  void Join(const Core::Action<>& complete, const ErrorCallback& error);

  std::int32_t ReferenceCount = 0;
  Core::Event<> Completed;
  Core::Event<std::string> Failed;
};

struct AssetLoadingOptions {
  std::int32_t downloadTimeoutInSeconds = 60;
  bool fromPackageFolder = false;
  // Under the bundles' base address; empty for no catalogue.
  std::string assetCatalogFilePath;
  std::string requestedVariationsFeatureConfigKey;
};

class AssetLoadingService final : public Core::Object, public IAssetLoadingService {
 public:
  AssetLoadingService(AssetLoadingOptions options, IBundleURLProvider& urlProvider,
                      Core::Container& container, Core::TypeRegistry& types, Engine::Device& device,
                      DownloadedBundlesData& downloadedBundles,
                      FeatureConfig::IFeatureConfigModel* featureConfig);

  BundleLoadingMode CurrentLoadingMode() const override;

  void DownloadBundle(const std::string& bundleId, Core::Action<> complete, ErrorCallback error = {},
                      ProgressCallback progress = {}) override;
  void LoadBundle(const std::string& bundleId, Core::Action<> complete, ErrorCallback error = {},
                  ProgressCallback progress = {}) override;
  void LoadBundle(const std::string& bundleId, const std::string& baseUrl, Core::Action<> complete,
                  ErrorCallback error = {}, ProgressCallback progress = {});
  void LoadPrepackagedBundle(const std::string& bundleId, Core::Action<> complete, ErrorCallback error = {},
                             ProgressCallback progress = {}) override;
  void LoadContentBundle(const std::string& contentType, const std::string& contentVersion,
                         const std::string& bundleId, Core::Action<> complete, ErrorCallback error = {},
                         ProgressCallback progress = {}) override;
  void LoadPrepackagedBundle(const std::string& contentType, const std::string& contentVersion,
                             const std::string& bundleId, Core::Action<> complete, ErrorCallback error = {},
                             ProgressCallback progress = {}) override;
  void DownloadBundleFromURL(const std::string& url, Core::Action<std::string> complete,
                             ErrorCallback error = {}, ProgressCallback progress = {}) override;
  void UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects = false) override;
  void PrepareBundles(const std::vector<std::string>& bundleIds) override;
  void PreparePictures(const std::string& assetId) override;
  bool BundleIsLoaded(const std::string& bundleId) const override;
  void LogLoadedBundles() const override;

  using IAssetLoadingService::InstantiatePrefab;
  void InstantiatePrefab(const std::string& assetId, Engine::Node* parent, InstanceCallback callback,
                         InstanceCallback onInstantiation = {}) override;
  void InstantiatePrefabInContext(Core::Container& context, const std::string& assetId, Engine::Node* parent,
                                  InstanceCallback callback, InstanceCallback onInstantiation = {}) override;
  Core::Handle InstantiatePrefabs(const std::vector<std::string>& assetIds, Engine::Node* parent,
                                  Core::Action<InstanceMap> complete,
                                  InstanceCallback onInstantiation = {}) override;
  Core::Handle InstantiatePrefabs(const std::vector<std::string>& assetIds,
                                  const std::vector<Engine::Node*>& parents,
                                  Core::Action<InstanceMap> complete,
                                  InstanceCallback onInstantiation = {}) override;
  void DestroyInstance(Engine::Node& instance) override { instance.Destroy(); }
  bool AssetExists(const std::string& assetId) const override;

  std::string GetPathToCachedFile(const std::string& fileId) const override;
  void CleanBundleCache() override;
  void DeleteBundles(const std::vector<std::string>& bundleIds) override;
  bool IsBundleInCache(const std::string& bundleId, const std::string& customPath = {}) const override;

  Core::Event<> AssetCatalogLoaded;

 private:
  enum class CatalogState { NotAsked, Loading, Loaded };

  // A template on its way into the scene.
  struct Instantiation {
    std::string assetId;
    Core::Own<Engine::Template> stored;
    Core::Ref<Engine::Node> parent;
    bool hasParent = false;
    Core::Ref<Core::Container> container;
    InstanceCallback callback;
    InstanceCallback onInstantiation;
    // Whether someone was waiting for the instance when it was asked for.
    bool awaited = false;

    // Everyone who asked for the instance has let go of it, as a task does when it is aborted.
    bool IsAbandoned() const { return awaited && !callback && !onInstantiation; }
  };

  void LoadAsset(const std::string& assetId, const Core::TypeInfo& type, AssetCallback callback) override;
  Core::Container& AppContainer() const override { return container; }
  void OnRetire() override {
    operations.clear();
    ahead = {};
  }

  // `whenCached`, where given, is called instead of `complete` when the bundle's file is known to be whole in
  // the cache, and the bundle is then not loaded.
  template <class UrlReader>
  void LoadFromProvider(const std::string& bundleId, UrlReader readUrl, Core::Action<> complete,
                        ErrorCallback error, ProgressCallback progress, Core::Action<> whenCached = {});
  void Load(BundleSource source, Core::Action<> complete, ErrorCallback error, ProgressCallback progress,
            Core::Action<> whenCached = {});
  bool IsWholeInCache(const std::string& bundleId) const;
  static void ReturnFreedMemory();
  Core::Routine Fetch(BundleSource source, ProgressCallback progress);
  void FinishLoad(const std::string& bundleId, const Core::Own<Engine::Bundle>& bundle);
  void OpenAhead(const std::string& bundleId, const std::string& version);
  Core::Routine LoadCatalog();
  std::string WithVariation(const std::string& bundleId) const;

  const Engine::Bundle& BundleOf(const std::string& assetId) const;
  Instantiation Prepare(const std::string& assetId, Engine::Node* parent, Core::Container& context) const;
  static Engine::Node* MakeInstance(const Instantiation& job);
  Core::Routine RunInstantiation(Instantiation job);
  static Core::Routine RunInstantiationInContext(Instantiation job);

  AssetLoadingOptions options;
  IBundleURLProvider& urlProvider;
  StreamingAssetsBundleURLProvider packageUrls;
  Core::Container& container;
  const Core::TypeRegistry& types;
  DownloadedBundlesData& downloadedBundles;
  FeatureConfig::IFeatureConfigModel* featureConfig;

  BundleCache cache;
  BundleVersions versions;
  BundlesAhead ahead;
  Core::OrderedMap<std::string, BundleReference> loadedBundles;
  std::map<std::string, BundleLoadingOperation> operations;
  // Held from their preparing until an instance of their template is made.
  std::map<std::string, std::vector<Core::Own<Engine::Asset>>> preparedPictures;
  // For each asset id, the bundles that have it, the one loaded last at the end.
  std::map<std::string, std::vector<std::string>> bundlesByAsset;

  Core::Handle trimming;
  CatalogState catalogState = CatalogState::NotAsked;
  AssetCatalog catalog;
  std::vector<std::string> requestedVariations;
};

}  // namespace Plinth::AssetLoading
