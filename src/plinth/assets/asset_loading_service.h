#pragma once

#include <string>
#include <vector>

#include "core/container.h"
#include "core/event.h"
#include "engine/content/asset.h"
#include "engine/scene/node.h"

namespace Plinth::AssetLoading {

CORE_ENUM(BundleLoadingMode, DownloadFromRemote, FromStreamingAssets, Virtual);

// The one door to bundles and to the assets in them. Any callback may be empty.
class IAssetLoadingService {
 public:
  using Failed = Core::Action<std::string>;
  using Progress = Core::Action<float>;
  // The instance is empty when the template could not be made.
  using InstanceCallback = Core::Action<Core::Ref<Engine::Node>>;
  using InstancesCallback = Core::Action<Core::OrderedMap<std::string, Core::Ref<Engine::Node>>>;

  virtual ~IAssetLoadingService() = default;

  virtual BundleLoadingMode CurrentLoadingMode() const = 0;

  // Leaves the bundle in the cache without holding it.
  virtual void DownloadBundle(const std::string& bundleId, Core::Action<> complete, Failed error = {},
                              Progress progress = {}) = 0;
  // `complete` gets the bundle's name.
  virtual void DownloadBundleFromURL(const std::string& url, Core::Action<std::string> complete,
                                     Failed error = {}, Progress progress = {}) = 0;

  // Each load takes one reference, which UnloadBundle gives back.
  virtual void LoadBundle(const std::string& bundleId, Core::Action<> complete, Failed error = {},
                          Progress progress = {}) = 0;
  virtual void LoadPrepackagedBundle(const std::string& bundleId, Core::Action<> complete, Failed error = {},
                                     Progress progress = {}) = 0;
  virtual void LoadContentBundle(const std::string& contentType, const std::string& contentVersion,
                                 const std::string& bundleId, Core::Action<> complete, Failed error = {},
                                 Progress progress = {}) = 0;
  virtual void LoadPrepackagedBundle(const std::string& contentType, const std::string& contentVersion,
                                     const std::string& bundleId, Core::Action<> complete, Failed error = {},
                                     Progress progress = {}) = 0;
  virtual void UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects = false) = 0;

  // Hands over the asset itself, which must be a T; nothing is instantiated.
  template <class T>
  void Instantiate(const std::string& assetId, Core::Action<Core::Own<T>> callback) {
    const auto handOver = [callback](const Core::Own<Engine::Asset>& asset) { callback(asset.As<T>()); };
    LoadAsset(assetId, Core::TypeOf<T>(), Core::Action<Core::Own<Engine::Asset>>::Unowned(handOver));
  }

  // `onInstantiation` runs as soon as the instance exists, and `callback` once all its parts are ready.
  virtual void InstantiatePrefab(const std::string& assetId, Engine::Node* parent, InstanceCallback callback,
                                 InstanceCallback onInstantiation = {}) = 0;
  void InstantiatePrefab(const std::string& assetId, InstanceCallback callback,
                         InstanceCallback onInstantiation = {}) {
    InstantiatePrefab(assetId, nullptr, std::move(callback), std::move(onInstantiation));
  }
  virtual void InstantiatePrefabInContext(Core::Container& container, const std::string& assetId,
                                          Engine::Node* parent, InstanceCallback callback,
                                          InstanceCallback onInstantiation = {}) = 0;
  virtual Core::Own<Core::IDisposable> InstantiatePrefabs(const std::vector<std::string>& assetIds,
                                                          Engine::Node* parent, InstancesCallback complete,
                                                          InstanceCallback onInstantiation = {}) = 0;
  virtual Core::Own<Core::IDisposable> InstantiatePrefabs(const std::vector<std::string>& assetIds,
                                                          const std::vector<Core::Ref<Engine::Node>>& parents,
                                                          InstancesCallback complete,
                                                          InstanceCallback onInstantiation = {}) = 0;

  // Adds a component that the app's container injects.
  template <class T>
  T& InstantiateComponent(Engine::Node& node) {
    return node.AddInjected<T>(AppContainer());
  }
  virtual void DestroyInstance(Core::Ref<Engine::Node> instance) = 0;

  virtual bool AssetExists(const std::string& assetId) const = 0;
  virtual bool BundleIsLoaded(const std::string& bundleId) const = 0;
  virtual void LogLoadedBundles() const = 0;

  virtual std::string GetPathToCachedFile(const std::string& fileId) const = 0;
  virtual bool IsBundleInCache(const std::string& bundleId, const std::string& customPath = {}) const = 0;
  virtual void DeleteBundles(const std::vector<std::string>& bundleIds) = 0;
  virtual void CleanBundleCache() = 0;

  Core::Event<Core::Ref<Engine::Node>> OnPrefabInstantiated;

 protected:
  virtual void LoadAsset(const std::string& assetId, const Core::TypeInfo& type,
                         Core::Action<Core::Own<Engine::Asset>> callback) = 0;
  virtual Core::Container& AppContainer() = 0;
};

}  // namespace Plinth::AssetLoading
