#pragma once

#include <string>
#include <vector>

#include "core/container.h"
#include "core/enum.h"
#include "core/event.h"
#include "core/ordered_map.h"
#include "engine/content/asset.h"
#include "engine/scene/node.h"

namespace Plinth::AssetLoading {

CORE_ENUM(BundleLoadingMode, DownloadFromRemote, FromStreamingAssets, Virtual);
CORE_ENUM(InitializationState, Initializing, Ready);

// A component that needs time after instantiation. Its instance is handed over only once it is ready.
class IInitializableAsset {
 public:
  virtual ~IInitializableAsset() = default;
  virtual InitializationState State() const = 0;

  Core::Event<IInitializableAsset&> Ready;
};

class IInitializableAssetModel : public IInitializableAsset {
 public:
  virtual void SetState(InitializationState state) = 0;
};

using ErrorCallback = Core::Action<std::string>;
// From 0 to 1.
using ProgressCallback = Core::Action<float>;
// The node is null when no instance could be made.
using InstanceCallback = Core::Action<Engine::Node*>;
using InstanceMap = Core::OrderedMap<std::string, Core::Ref<Engine::Node>>;

// Where all art, sound, screens and games come from. Bundles are counted: each load that completes takes one
// reference and each unload gives one back. An asset's id is its name, in any case.
//
// The calls that take an asset id throw at once when it is unknown or its bundle is not loaded, and otherwise
// call back in a later frame.
class IAssetLoadingService {
 public:
  virtual ~IAssetLoadingService() = default;

  virtual BundleLoadingMode CurrentLoadingMode() const = 0;

  // Brings the bundle into the cache without holding it.
  virtual void DownloadBundle(const std::string& bundleId, Core::Action<> complete, ErrorCallback error = {},
                              ProgressCallback progress = {}) = 0;
  // Completes inside the call when the bundle is loaded already.
  virtual void LoadBundle(const std::string& bundleId, Core::Action<> complete, ErrorCallback error = {},
                          ProgressCallback progress = {}) = 0;
  virtual void LoadPrepackagedBundle(const std::string& bundleId, Core::Action<> complete,
                                     ErrorCallback error = {}, ProgressCallback progress = {}) = 0;
  virtual void LoadContentBundle(const std::string& contentType, const std::string& contentVersion,
                                 const std::string& bundleId, Core::Action<> complete,
                                 ErrorCallback error = {}, ProgressCallback progress = {}) = 0;
  virtual void LoadPrepackagedBundle(const std::string& contentType, const std::string& contentVersion,
                                     const std::string& bundleId, Core::Action<> complete,
                                     ErrorCallback error = {}, ProgressCallback progress = {}) = 0;
  virtual void UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects = false) = 0;
  // For bundles that are to be loaded from the main address soon: asks for all their versions at once, and
  // opens those found in the cache on other threads, so that loading them one after another waits less. Their
  // loads still go as they would; none is loaded or held by this.
  virtual void PrepareBundles(const std::vector<std::string>& bundleIds) {}
  // Begins decoding, on other threads, the pictures that a stored template's shown nodes use, so that an
  // instance made soon after need not wait for them. Its bundle must be loaded. Nothing is made.
  virtual void PreparePictures(const std::string& assetId) {}

  // Hands over a shared asset such as a sprite. One of another type is a logged error, with no call back.
  template <class T>
  void Instantiate(const std::string& assetId, Core::Action<Core::Own<T>> callback) {
    LoadAsset(assetId, Core::TypeOf<T>(),
              AssetCallback::Unowned(
                  [callback](const Core::Own<Engine::Asset>& asset) { callback(asset.template As<T>()); }));
  }

  // `onInstantiation` runs as soon as the instance exists, before its start hooks; `callback` at least a
  // frame later, when its initialisable parts are ready.
  virtual void InstantiatePrefab(const std::string& assetId, Engine::Node* parent, InstanceCallback callback,
                                 InstanceCallback onInstantiation = {}) = 0;
  void InstantiatePrefab(const std::string& assetId, InstanceCallback callback,
                         InstanceCallback onInstantiation = {}) {
    InstantiatePrefab(assetId, nullptr, std::move(callback), std::move(onInstantiation));
  }
  // Waits only for the root's initialisable part, and never calls `callback` with null.
  virtual void InstantiatePrefabInContext(Core::Container& container, const std::string& assetId,
                                          Engine::Node* parent, InstanceCallback callback,
                                          InstanceCallback onInstantiation = {}) = 0;
  // Cancelling the handle drops `complete`.
  virtual Core::Handle InstantiatePrefabs(const std::vector<std::string>& assetIds, Engine::Node* parent,
                                          Core::Action<InstanceMap> complete,
                                          InstanceCallback onInstantiation = {}) = 0;
  virtual Core::Handle InstantiatePrefabs(const std::vector<std::string>& assetIds,
                                          const std::vector<Engine::Node*>& parents,
                                          Core::Action<InstanceMap> complete,
                                          InstanceCallback onInstantiation = {}) = 0;
  template <class T>
  T& InstantiateComponent(Engine::Node& node) {
    return node.AddInjected<T>(AppContainer());
  }
  virtual void DestroyInstance(Engine::Node& instance) = 0;

  // Also true for an asset whose bundle has been unloaded since.
  virtual bool AssetExists(const std::string& assetId) const = 0;
  // Where a plain file of a loaded bundle lies on the device; empty for an unknown name.
  virtual std::string GetPathToCachedFile(const std::string& fileId) const = 0;
  virtual bool BundleIsLoaded(const std::string& bundleId) const = 0;
  virtual void CleanBundleCache() = 0;
  virtual void LogLoadedBundles() const = 0;
  // The file name must end in the 32 digits of a version, before up to two extensions; else this throws.
  // `complete` gets the bundle's name.
  virtual void DownloadBundleFromURL(const std::string& url, Core::Action<std::string> complete,
                                     ErrorCallback error = {}, ProgressCallback progress = {}) = 0;
  // Bundles that are loaded are kept.
  virtual void DeleteBundles(const std::vector<std::string>& bundleIds) = 0;
  // False for a bundle whose version has not been asked for since the app started.
  virtual bool IsBundleInCache(const std::string& bundleId, const std::string& customPath = {}) const = 0;

  // Raised just before the callback of InstantiatePrefab.
  Core::Event<Engine::Node*> OnPrefabInstantiated;

 protected:
  using AssetCallback = Core::Action<Core::Own<Engine::Asset>>;

  virtual void LoadAsset(const std::string& assetId, const Core::TypeInfo& type, AssetCallback callback) = 0;
  virtual Core::Container& AppContainer() const = 0;
};

}  // namespace Plinth::AssetLoading
