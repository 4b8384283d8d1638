// Loading, counting and deleting bundles. What is made from them is in asset_instances.cpp.
#include "plinth/assets/asset_loader.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/json_mapping.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/device/device.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::AssetLoading {
namespace {

constexpr char kClearBundleCacheKey[] = "CLEAR__BUNDLE_CACHE";

// Reads the version from the last 32 characters of the name, after two extensions at most have
// been removed: from "reels_<version>.hd.bundle" the first stem drops ".bundle" and the second
// ".hd". The min keeps the subtraction from wrapping on a shorter name, which then fails the check
// and throws.
std::string VersionInBundleName(const std::string& bundleName) {
  constexpr std::size_t kDigits = 32;
  const std::string stem = std::filesystem::path(bundleName).stem().stem().string();
  const std::string version = Core::ToLower(stem.substr(stem.size() - std::min(kDigits, stem.size())));
  if (!IsBundleVersion(version)) throw std::invalid_argument("The name " + bundleName + " holds no version");
  return version;
}

}  // namespace

bool BundleReference::UnloadBundle(bool unloadAllLoadedObjects) {
  // A wish to unload the objects too is remembered until the bundle really goes. If one holder
  // passes true and the last one passes false, Unload still gets true.
  unloadAllRequested = unloadAllRequested || unloadAllLoadedObjects;
  if (!ReadyToUnload()) return false;
  Bundle->Unload(unloadAllRequested);
  return true;
}

// Adds one more caller to a load under way. The count becomes the number of references of the
// finished bundle, so three callers who joined must each unload it later.
void BundleLoadingOperation::Join(const Core::Action<>& complete, const ErrorCallback& error) {
  ++ReferenceCount;
  if (complete) Completed.Add(complete);
  if (error) Failed.Add(error);
}

AssetLoadingService::AssetLoadingService(AssetLoadingOptions options, IBundleURLProvider& urlProvider,
                                         Core::Container& container, Core::TypeRegistry& types,
                                         Engine::Device& device, DownloadedBundlesData& downloadedBundles,
                                         FeatureConfig::IFeatureConfigModel* featureConfig)
    : options(std::move(options)),
      urlProvider(urlProvider),
      packageUrls(device),
      container(container),
      types(types),
      downloadedBundles(downloadedBundles),
      featureConfig(featureConfig),
      cache(device.DataFolder()) {
  if (device.preferences.HasKey(kClearBundleCacheKey)) {
    // The key is deleted and saved before the cleaning, so one request clears the cache once and
    // not at each start.
    device.preferences.DeleteKey(kClearBundleCacheKey);
    device.preferences.Save();
    CleanBundleCache();
  }
}

BundleLoadingMode AssetLoadingService::CurrentLoadingMode() const {
  return options.fromPackageFolder ? BundleLoadingMode::FromStreamingAssets
                                   : BundleLoadingMode::DownloadFromRemote;
}

// No failure is reported inside the call, since callers answer one by asking again.
template <class UrlReader>
void AssetLoadingService::LoadFromProvider(const std::string& bundleId, UrlReader readUrl,
                                           Core::Action<> complete, ErrorCallback error,
                                           ProgressCallback progress, Core::Action<> whenCached) {
  BundleSource source{.bundleId = bundleId, .isInPackage = options.fromPackageFolder};
  try {
    source.baseUrl = readUrl();
  } catch (const std::exception& failure) {
    // The text is copied because the exception is gone by the time the delayed call runs.
    Core::After(0, {this, [error, text = std::string(failure.what())] { error(text); }});
    return;
  }
  Load(std::move(source), std::move(complete), std::move(error), std::move(progress), std::move(whenCached));
}

void AssetLoadingService::LoadBundle(const std::string& bundleId, Core::Action<> complete,
                                     ErrorCallback error, ProgressCallback progress) {
  const auto readUrl = [this] { return urlProvider.GetBundleURL(); };
  LoadFromProvider(bundleId, readUrl, complete, error, progress);
}

void AssetLoadingService::LoadContentBundle(const std::string& contentType, const std::string& contentVersion,
                                            const std::string& bundleId, Core::Action<> complete,
                                            ErrorCallback error, ProgressCallback progress) {
  // Capturing by reference is enough here, as LoadFromProvider calls the reader before it returns
  // and does not keep it.
  const auto readUrl = [&] { return urlProvider.GetVersionedContentTypeURL(contentType, contentVersion); };
  LoadFromProvider(bundleId, readUrl, complete, error, progress);
}

void AssetLoadingService::LoadBundle(const std::string& bundleId, const std::string& baseUrl,
                                     Core::Action<> complete, ErrorCallback error,
                                     ProgressCallback progress) {
  Load({bundleId, baseUrl}, complete, error, progress);
}

void AssetLoadingService::LoadPrepackagedBundle(const std::string& bundleId, Core::Action<> complete,
                                                ErrorCallback error, ProgressCallback progress) {
  // The address comes from packageUrls and not from urlProvider, whatever the current loading mode
  // is.
  Load({bundleId, packageUrls.GetBundleURL(), true}, complete, error, progress);
}

void AssetLoadingService::LoadPrepackagedBundle(const std::string& contentType,
                                                const std::string& contentVersion,
                                                const std::string& bundleId, Core::Action<> complete,
                                                ErrorCallback error, ProgressCallback progress) {
  const std::string baseUrl = packageUrls.GetVersionedContentTypeURL(contentType, contentVersion);
  Load({bundleId, baseUrl, true}, complete, error, progress);
}

// A bundle whose file has been found whole in this run is not opened again just to be given back.
void AssetLoadingService::DownloadBundle(const std::string& bundleId, Core::Action<> complete,
                                         ErrorCallback error, ProgressCallback progress) {
  // Gives back the reference that the load took before telling the caller, so a download alone
  // does not keep the bundle loaded. Other holders keep theirs.
  const auto release = [this, bundleId, complete] {
    UnloadBundle(bundleId, false);
    complete();
  };
  const auto readUrl = [this] { return urlProvider.GetBundleURL(); };
  // The plain callback serves the cached case, where no reference is taken and release would give
  // back one that belongs to someone else.
  LoadFromProvider(bundleId, readUrl, {this, release}, error, progress, complete);
}

void AssetLoadingService::DownloadBundleFromURL(const std::string& url, Core::Action<std::string> complete,
                                                ErrorCallback error, ProgressCallback progress) {
  // "host/a/reels.bundle" splits into "host/a/" and "reels.bundle". Without a slash, npos + 1
  // wraps to 0, the base is empty and the whole text is the name.
  const std::string baseUrl = url.substr(0, url.rfind('/') + 1);
  const std::string bundleName = url.substr(baseUrl.size());
  // A name without a version throws straight out of this call, before anything is loaded; the
  // error callback is not used for it.
  const std::string version = VersionInBundleName(bundleName);
  QorLog::LogDebug("BaseUrl : {0} BundleName : {1} Hash : {2}", baseUrl, bundleName, version);
  // Must be recorded before the load starts, since the download is given this map and the cache
  // checks look versions up in it.
  versions[bundleName] = version;
  const auto release = [this, bundleName, complete] {
    UnloadBundle(bundleName, true);
    complete(bundleName);
  };
  LoadBundle(bundleName, baseUrl, {this, release}, error, progress);
}

// The path of each load. It waits for the catalog if one is configured, settles the variant, then
// takes the first case that fits: already loaded, whole in the cache, being fetched, or new.
// Callers of the same bundle thus share one fetch.
void AssetLoadingService::Load(BundleSource source, Core::Action<> complete, ErrorCallback error,
                               ProgressCallback progress, Core::Action<> whenCached) {
  if (!options.assetCatalogFilePath.empty() && catalogState != CatalogState::Loaded) {
    // The whole request is queued and run again once the catalog has been dealt with. Only the
    // first one starts the catalog; later ones find it loading and just wait.
    AssetCatalogLoaded.Add(this, [=, this] { Load(source, complete, error, progress, whenCached); });
    if (catalogState == CatalogState::NotAsked) Core::StartRoutine(this, LoadCatalog());
    return;
  }
  // From here on the id is the one with its variant, the key used by loadedBundles, operations and
  // versions. "reels" may have become "reels.hd".
  source.bundleId = WithVariation(source.bundleId);
  if (const auto loaded = loadedBundles.find(source.bundleId); loaded != loadedBundles.end()) {
    loaded->second.AddReference();
    // For a loaded bundle the callback runs inside this call, before Load returns, so callers must
    // be ready for it.
    complete();
    return;
  }
  // Only callers who want the file and not the bundle pass whenCached. This way opens nothing and
  // adds no reference, so nothing is to be unloaded afterwards. A fetch under way is joined
  // instead.
  if (whenCached && !operations.contains(source.bundleId) && IsWholeInCache(source.bundleId)) {
    downloadedBundles.AddBundle(source.bundleId);
    // A frame later, as after a load, so that a chain of them does not run in one frame.
    Core::After(0, {this, [whenCached] { whenCached(); }});
    return;
  }
  const auto [operation, isNew] = operations.try_emplace(source.bundleId);
  // Joining comes before the start, so the callbacks are in place however soon the fetch ends.
  // Only the caller who starts the fetch has its progress callback used.
  operation->second.Join(complete, error);
  if (isNew) Core::StartRoutine(this, Fetch(std::move(source), std::move(progress)));
}

// Runs one download and ends its operation, either through FinishLoad or by raising Failed. A bad
// id is thrown inside the try block, so it reaches the callers in the same way as a failed
// download.
Core::Routine AssetLoadingService::Fetch(BundleSource source, ProgressCallback progress) {
  BundleDownload download(source, cache, versions, ahead, types, options.downloadTimeoutInSeconds, progress);
  // The error is carried out of the catch block because C++ does not allow co_await inside a
  // handler.
  std::optional<std::string> failure;
  try {
    if (!IsSafeCacheName(source.bundleId)) throw Engine::BundleError("Invalid bundle id " + source.bundleId);
    co_await (options.fromPackageFolder ? download.FromPackage() : download.FromRemote());
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure) {
    FinishLoad(source.bundleId, download.Result());
    co_return;
  }
  // A failure found at once would otherwise be reported before Load has returned to its caller.
  co_await Core::NextFrame();
  // The operation leaves the map before its callbacks run, so one that asks again starts a new
  // fetch and does not join the failed one.
  operations.extract(source.bundleId).mapped().Failed.RaiseGuarded(*failure);
}

void AssetLoadingService::FinishLoad(const std::string& bundleId, const Core::Own<Engine::Bundle>& bundle) {
  const BundleLoadingOperation operation = std::move(operations.extract(bundleId).mapped());
  // The bundle is entered with all its references before Completed is raised, because a callback
  // may unload it at once, as those of the two download methods do.
  loadedBundles[bundleId] = {bundle, operation.ReferenceCount};
  downloadedBundles.AddBundle(bundleId);
  for (const std::string& path : bundle->AssetPaths()) {
    // Assets are found by file name without folder or extension: "art/reel.prefab" is filed under
    // "reel".
    std::vector<std::string>& holders = bundlesByAsset[std::filesystem::path(path).stem().string()];
    // The bundle moves to the end of the list without appearing twice. BundleOf searches from the
    // end, so of several loaded holders the latest wins; unloaded ones may stay listed, as it
    // skips them.
    std::erase(holders, bundleId);
    holders.push_back(bundleId);
  }
  operation.Completed.RaiseGuarded();
}

// Versions already known are not asked for again; ids are taken as a load would take them.
void AssetLoadingService::PrepareBundles(const std::vector<std::string>& bundleIds) {
  if (options.fromPackageFolder) return;
  // Until the catalog is there the variants are unknown, and a plain id could open the wrong file.
  if (!options.assetCatalogFilePath.empty() && catalogState != CatalogState::Loaded) return;
  std::string baseUrl;
  try {
    baseUrl = urlProvider.GetBundleURL();
  } catch (const std::exception&) {
    // Preparing is only a head start, so a missing address is passed over here; a real load
    // reports it to its caller.
    return;
  }
  for (const std::string& givenId : bundleIds) {
    const std::string bundleId = WithVariation(givenId);
    if (!IsSafeCacheName(bundleId) || loadedBundles.contains(bundleId) || operations.contains(bundleId))
      continue;
    if (const auto known = versions.find(bundleId); known != versions.end()) {
      OpenAhead(bundleId, known->second);
      continue;
    }
    const BundleSource source{.bundleId = bundleId, .baseUrl = baseUrl};
    ahead.AskVersion(source.Url() + ".hash", {this, [this, bundleId](Engine::WebRequest& request) {
                                                // The bundle may have been loaded by other means
                                                // while the request was out, and then there is
                                                // nothing left to prepare.
                                                if (!request.Succeeded() || loadedBundles.contains(bundleId))
                                                  return;
                                                OpenAhead(bundleId,
                                                          VersionOfHashText(request.ResponseBody()));
                                              }});
  }
}

void AssetLoadingService::OpenAhead(const std::string& bundleId, const std::string& version) {
  const std::filesystem::path file = cache.BundleFile(bundleId, version);
  std::error_code unreadable;
  // On an error file_size returns the largest possible number, which also passes the test for more
  // than zero; the error code tells a missing file apart. Empty files are not opened.
  if (std::filesystem::file_size(file, unreadable) > 0 && !unreadable)
    ahead.Open(file, cache.IsVerified(file), cache.ParsedManifest(file));
}

// Fetches the catalog once and then releases the loads that wait for it. Failure or timeout is
// logged and the state still becomes Loaded, so the waiting loads go on, with an empty catalog
// that leaves their ids unchanged.
Core::Routine AssetLoadingService::LoadCatalog() {
  catalogState = CatalogState::Loading;
  const std::string& variationsKey = options.requestedVariationsFeatureConfigKey;
  std::string variations;
  if (!variationsKey.empty() && featureConfig &&
      featureConfig->TryGetConfigValueAsString(variationsKey, variations)) {
    // The order in the setting is the order of preference: with "hd,sd" a bundle that has both
    // gets hd.
    requestedVariations = Core::Split(Core::Trim(variations), ',');
  }
  bool timedOut = false;
  try {
    Engine::WebRequest request("GET", urlProvider.GetBundleURL() + options.assetCatalogFilePath);
    request.allowLocalFiles = options.fromPackageFolder;
    request.Send();
    const double deadline = Core::RealTime() + options.downloadTimeoutInSeconds;
    co_await Core::Until([&] { return request.IsDone() || Core::RealTime() > deadline; });
    // Read before the request is aborted, so that the log tells how the wait itself ended.
    timedOut = !request.IsDone();
    request.Abort();
    if (!request.Succeeded()) throw Engine::BundleError(request.Error());
    catalog = Core::FromJson<AssetCatalog>(request.ResponseBody());
  } catch (const std::exception& error) {
    QorLog::LogError("ProcessAssetCatalogLoading Error: {0}, timeout: {1}", error.what(), timedOut);
  }
  // Has to be set before the event is raised, or each waiting load would queue itself again. The
  // list is taken out of the member first, so it is used once.
  catalogState = CatalogState::Loaded;
  std::exchange(AssetCatalogLoaded, {}).RaiseGuarded();
}

std::string AssetLoadingService::WithVariation(const std::string& bundleId) const {
  return catalog.GetBundleIdWithVariation(bundleId, requestedVariations);
}

// Gives back one reference and drops the entry only when the bundle has really been unloaded. An
// id that is not loaded is ignored. The variant is applied here too, so callers pass the same id
// as for loading.
void AssetLoadingService::UnloadBundle(const std::string& bundleId, bool unloadAllLoadedObjects) {
  const auto loaded = loadedBundles.find(WithVariation(bundleId));
  if (loaded == loadedBundles.end()) return;
  loaded->second.RemoveReference();
  if (!loaded->second.UnloadBundle(unloadAllLoadedObjects)) return;
  loadedBundles.erase(loaded);
  // One trim serves all unloads made before it runs. Unloads that leave the objects alive ask for
  // none.
  if (unloadAllLoadedObjects && !trimming.IsActive())
    trimming = Core::After(0, {this, [] { ReturnFreedMemory(); }});
}

// A game's bundle and what was made of it are large and freed all at once, in the frame after the unloading;
// the allocator keeps most of that memory for itself unless asked to give it back.
void AssetLoadingService::ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

bool AssetLoadingService::BundleIsLoaded(const std::string& bundleId) const {
  return loadedBundles.contains(WithVariation(bundleId));
}

void AssetLoadingService::LogLoadedBundles() const {
  std::string text = "Loaded bundles:\n";
  for (const auto& [bundleId, reference] : loadedBundles) {
    text += Core::Format("{0} - Ref# {1}\n", bundleId, reference.ReferenceCount);
  }
  QorLog::LogDebug(text);
}

std::string AssetLoadingService::GetPathToCachedFile(const std::string& fileId) const {
  return cache.PathOfExtractedFile(fileId);
}

void AssetLoadingService::CleanBundleCache() {
  // With the versions forgotten, both cache checks answer no at once, even if some files cannot be
  // removed.
  versions.clear();
  Core::Guarded([this] { remove_all(cache.PackageCacheFolder()); });
  QorLog::LogDebug("Cleaned bundle cache: " + cache.PackageCacheFolder().string());
}

void AssetLoadingService::DeleteBundles(const std::vector<std::string>& bundleIds) {
  for (const std::string& bundleId : bundleIds) {
    // A name unfit for a cache path is passed over before any file is touched, and the remaining
    // ids are still handled.
    if (!IsSafeCacheName(bundleId)) continue;
    if (BundleIsLoaded(bundleId)) {
      QorLog::LogDebug("Can not delete bundle " + bundleId + " while it is loaded ");
    } else {
      QorLog::LogDebug("Trying Deleting the Bundle " + bundleId);
      cache.Delete(bundleId);
    }
  }
}

// Expects an id with its variant already applied. A bundle whose version is not in the map counts
// as absent, even if its file is on disk.
bool AssetLoadingService::IsWholeInCache(const std::string& bundleId) const {
  const auto version = versions.find(bundleId);
  if (version == versions.end() || !IsSafeCacheName(bundleId)) return false;
  return cache.IsVerified(options.fromPackageFolder ? cache.PackageFile(bundleId, version->second)
                                                    : cache.BundleFile(bundleId, version->second));
}

// Asks only whether the file exists, not whether it has been verified, so a yes here is weaker
// than one from IsWholeInCache. The second argument has no effect.
bool AssetLoadingService::IsBundleInCache(const std::string& bundleId, const std::string&) const {
  const auto version = versions.find(WithVariation(bundleId));
  if (version == versions.end() || !IsSafeCacheName(bundleId)) return false;
  return exists(cache.BundleFile(version->first, version->second));
}

}  // namespace Plinth::AssetLoading
