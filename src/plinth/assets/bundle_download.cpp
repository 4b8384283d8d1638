/*
 * Brings one bundle to the device and opens it, from a remote address or from the files shipped
 * with the app. The version is found first, because it names the cached file; if that file is
 * missing or damaged, the bundle is fetched. Remote data is appended to a partial file, so that a
 * broken download can go on where it stopped, while a shipped bundle is read into memory whole.
 * Requests are sent and then polled once a frame, and a failure that ends the load is thrown as a
 * BundleError. Version requests and file openings begun ahead are each handed to the first load
 * that takes them.
 */
#include "plinth/assets/bundle_download.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/content/asset_store.h"
#include "engine/device/files.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::AssetLoading {
namespace {

constexpr int kWholeFileStatus = 200;
constexpr int kPartOfFileStatus = 206;
// The small requests before the data count for one percent of the progress.
constexpr float kPreludeShare = 0.01f;

BundlesAhead::Opened OpenStored(const std::filesystem::path& file, bool verified,
                                std::shared_ptr<Engine::Manifest> parsed) {
  auto read = std::make_shared<Engine::StoredBundle>(Engine::Bundle::Read(file, std::move(parsed)));
  // The bytes are checked before they are parsed. What the cache knows comes in as arguments,
  // since this runs on another thread.
  verified ? read->TrustAsVerified() : read->Verify();
  read->Parse();
  return read;
}

}  // namespace

// The address is the key, and FetchVersion looks for the source's address with ".hash" added, so a
// request under any other spelling is not found. While one is waiting, a second call for the same
// address returns without keeping its `arrived`.
void BundlesAhead::AskVersion(const std::string& url, Core::Action<Engine::WebRequest&> arrived) {
  if (versionRequests.contains(url)) return;
  Core::Own<Engine::WebRequest> request = Core::Make<Engine::WebRequest>("GET", url);
  request->Completed.Add(std::move(arrived));
  request->Send();
  versionRequests.emplace(url, std::move(request));
}

Core::Own<Engine::WebRequest> BundlesAhead::TakeVersionRequest(const std::string& url) {
  const auto found = versionRequests.find(url);
  if (found == versionRequests.end()) return {};
  return std::move(versionRequests.extract(found).mapped());
}

void BundlesAhead::Open(const std::filesystem::path& file, bool verified,
                        std::shared_ptr<Engine::Manifest> parsed) {
  if (openings.contains(file)) return;
  // The job shares the promise, so it can still finish after the map of openings has been cleared.
  auto promise = std::make_shared<std::promise<Opened>>();
  openings.emplace(file, promise->get_future().share());
  Core::RunInBackground<bool>(
      [promise, file, verified, parsed = std::move(parsed)] {
        try {
          promise->set_value(OpenStored(file, verified, parsed));
        } catch (...) {
          // The exception comes out again at get() in BundleDownload::Open, so a damaged file is
          // treated there like one that was not opened ahead.
          promise->set_exception(std::current_exception());
        }
        return true;
      },
      {});
}

// The opening leaves the map because the load moves the stored bundle out of it; a second load
// must not get the same one.
std::optional<std::shared_future<BundlesAhead::Opened>> BundlesAhead::TakeOpening(
    const std::filesystem::path& file) {
  const auto found = openings.find(file);
  if (found == openings.end()) return std::nullopt;
  return std::move(openings.extract(found).mapped());
}

// Goes on from what is already on disk: with 300 of 1000 bytes there, the position starts at 300,
// the progress at 0.3, and the range asked for is 300-1000.
TempDownloadHandler::TempDownloadHandler(std::filesystem::path partialFile, std::int64_t expectedFileSize)
    : file(std::move(partialFile)),
      expectedFileSize(expectedFileSize),
      fileStartPosition(exists(file) ? static_cast<std::int64_t>(file_size(file)) : 0),
      currentFilePosition(fileStartPosition) {}

float TempDownloadHandler::GetProgress() const {
  return static_cast<float>(currentFilePosition) / static_cast<float>(expectedFileSize);
}

void TempDownloadHandler::Attach(Engine::WebRequest& request) {
  // The content network expects the size as the end, not the last index.
  request.SetHeader("Range", Core::Format("bytes={0}-{1}", fileStartPosition, expectedFileSize));
  // The callback uses both the handler and the request. FetchData declares the handler first, so
  // that it outlives the request.
  request.ChunkReceived = {
      this, [this, &request](std::string_view chunk) { return Receive(request.Status(), chunk); }};
}

bool TempDownloadHandler::Receive(int status, std::string_view chunk) {
  if (status != kPartOfFileStatus && status != kWholeFileStatus) return false;
  try {
    // Status 200 means that the whole file is coming in spite of the range, so the old part is
    // dropped and counting restarts at 0; appending would leave 300 old bytes before the full
    // file. The flag limits this to the first chunk, or each later one would delete those before
    // it.
    if (!std::exchange(receiving, true) && status == kWholeFileStatus) {
      remove(file);
      currentFilePosition = 0;
    }
    Engine::AppendToFile(file, chunk);
  } catch (const std::exception& error) {
    QorLog::LogHandledException(error);
    return false;
  }
  currentFilePosition += std::ssize(chunk);
  return true;
}

BundleDownload::BundleDownload(BundleSource source, BundleCache& cache, BundleVersions& versions,
                               BundlesAhead& ahead, const Core::TypeRegistry& types, double timeoutSeconds,
                               ProgressCallback progress)
    : source(std::move(source)),
      cache(cache),
      versions(versions),
      ahead(ahead),
      types(types),
      timeoutSeconds(timeoutSeconds),
      progress(std::move(progress)) {}

Core::Routine BundleDownload::FromRemote() {
  co_await FetchVersion();
  const std::filesystem::path file = cache.BundleFile(id, version);
  co_await TryOpenCached(file);
  if (bundle) {
    Core::Log(Core::LogLevel::Debug, "AssetDownload: File " + file.string() +
                                         " already present on the device. Will not be downloaded");
  } else {
    co_await FetchSize();
    co_await FetchData();
    cache.Store(id, version);
    QorLog::LogDebug("AssetDownload:  File {0} downloaded and saved to {1}",
                     cache.PartialFile(id, version).string(), file.string());
    // A damaged file ends the load here. Open deletes it and Store has already moved the partial
    // one away, so the next load downloads from the first byte.
    co_await Open(file);
  }
  cache.ExtractFiles(*bundle, version);
  // Comes last, so a load that failed earlier has left the other versions in place.
  Core::Guarded([this] { cache.DeleteOtherVersions(id, version); });
}

Core::Routine BundleDownload::FetchVersion() {
  QorLog::LogDebug("AssetDownload: Getting hash information for assetbundle " + id);
  if (const auto known = versions.find(id); known != versions.end()) {
    version = known->second;
    QorLog::LogDebug("AssetDownload: Hash information for " + id + " already present");
    co_return;
  }
  const std::string url = source.Url() + ".hash";
  // Taken even if it has failed; the load then fails too, but a later one sends a new request,
  // since only a success is kept in `versions`.
  Core::Own<Engine::WebRequest> request = ahead.TakeVersionRequest(url);
  if (!request) {
    request = Core::Make<Engine::WebRequest>("GET", url);
    Send(*request);
  }
  co_await Exchange(*request, kPreludeShare);
  if (!request->Succeeded()) {
    Fail(*request, "AssetDownload: Failed to download hash file for bundle",
         "Failed to download hash file of assetbundle " + id);
  }
  version = versions[id] = VersionOfHashText(request->ResponseBody());
  QorLog::LogDebug("AssetDownload: Hash information for " + id + " downloaded");
}

Core::Routine BundleDownload::FetchSize() {
  QorLog::LogDebug("AssetDownload: Getting information for assetbundle " + id);
  Engine::WebRequest request("HEAD", source.Url());
  Send(request);
  co_await Exchange(request, kPreludeShare);
  if (!request.Succeeded()) {
    Fail(request,
         timedOut ? "AssetDownload: Failed to download information for assetbundle "
                  : "Failed to download information for assetbundle",
         "Failed to download information of assetbundle " + id);
  }
  if (request.ResponseHeader("Accept-Ranges") != "bytes") {
    const std::string error = "File " + source.Url() + " does not accept ranged downloads";
    QorLog::LogError("AssetDownload: " + error);
    throw Engine::BundleError(error);
  }
  // A missing or unreadable length becomes 0 and is refused below. GetProgress divides by the
  // size, so it must be above 0.
  size = Core::TryParseInt64(request.ResponseHeader("Content-Length").value_or("")).value_or(0);
  if (size <= 0) {
    const std::string error = "Bundle  " + source.Url() + " file size is 0";
    QorLog::LogHandledException(Engine::BundleError("AssetDownload: Error. " + error));
    throw Engine::BundleError(error);
  }
}

Core::Routine BundleDownload::FetchData() {
  QorLog::LogDebug("AssetDownload: Downloading assetbundle from " + source.Url());
  TempDownloadHandler handler(cache.PartialFile(id, version), size);
  if (handler.IsFileCompleted()) co_return;
  Engine::WebRequest request("GET", source.Url());
  handler.Attach(request);
  Send(request);
  co_await Exchange(request, 1, &handler);
  // A request can succeed and still leave the file short, so both are checked. The partial file
  // stays, and the next load resumes from it.
  if (!request.Succeeded() || !handler.IsFileCompleted()) {
    Fail(request,
         timedOut ? "AssetDownload: Failed to download data from assetbundle "
                  : "AssetDownload: Failed to download data from assetbundle",
         "Failed to download data of assetbundle " + id);
  }
}

// Without a version the bundle is neither cached nor are its plain files extracted.
Core::Routine BundleDownload::FromPackage() {
  co_await FetchPackageVersion();
  if (version.empty()) {
    co_await FetchPackageFile();
    co_return;
  }
  co_await TryOpenCached(cache.PackageFile(id, version));
  if (!bundle) co_await FetchPackageFile();
  cache.ExtractFiles(*bundle, version);
}

Core::Routine BundleDownload::FetchPackageVersion() {
  if (const auto known = versions.find(id); known != versions.end()) {
    version = known->second;
    co_return;
  }
  Engine::WebRequest request("GET", source.Url() + ".hash");
  request.timeoutSeconds = timeoutSeconds;
  Send(request);
  co_await Exchange(request, kPreludeShare);
  if (request.Succeeded()) {
    version = versions[id] = VersionOfHashText(request.ResponseBody());
  } else {
    // Not thrown, unlike in FetchVersion: the version stays empty and FromPackage goes on without
    // the cache.
    LogFailure(request, "Failed to download hash file for bundle");
  }
}

Core::Routine BundleDownload::FetchPackageFile() {
  Engine::WebRequest request("GET", source.Url());
  Send(request);
  // The version request may have reported up to 0.01 already, so lower values are held back to
  // keep the progress from falling: 0.005 is not reported, 0.02 is.
  co_await Exchange(request, 1, nullptr, kPreludeShare);
  if (!request.Succeeded()) Fail(request, "Failed to download bundle", request.Error());
  bundle = Engine::Bundle::FromBytes(request.ResponseBody(), types);
  if (version.empty()) co_return;
  Core::Guarded([&] {
    const std::filesystem::path file = cache.PackageFile(id, version);
    // Removes the copies of other versions too, so the package cache keeps one per bundle.
    remove_all(file.parent_path());
    Engine::WriteFileAtomically(file, request.ResponseBody());
  });
}

void BundleDownload::Send(Engine::WebRequest& request) const {
  request.allowLocalFiles = source.isInPackage;
  request.Send();
}

// Only a request that makes no progress times out.
Core::Routine BundleDownload::Exchange(Engine::WebRequest& request, float progressScale,
                                       const TempDownloadHandler* handler, float leastProgress) {
  // Describes the latest request only; LogFailure and Fail read it after the exchange.
  timedOut = false;
  double lastActivity = Core::RealTime();
  float lastProgress = 0;
  while (!request.IsDone()) {
    const float reached = handler != nullptr ? handler->GetProgress() : request.DownloadProgress();
    // Any change counts as activity, even a fall when a download restarts from 0, but only a rise
    // is reported. With a limit of 60 seconds, a request that last moved at second 50 is stopped
    // after second 110.
    if (reached != lastProgress) {
      lastActivity = Core::RealTime();
      if (reached > std::max(lastProgress, leastProgress)) progress(reached * progressScale);
      lastProgress = reached;
    } else if (Core::RealTime() - lastActivity > timeoutSeconds) {
      timedOut = true;
      request.Abort();
    }
    // What arrives between the last look and the end is not reported, so `progress` may not get a
    // final 1.
    co_await Core::NextFrame();
  }
}

void BundleDownload::LogFailure(const Engine::WebRequest& request, std::string_view opening) const {
  // The opening becomes part of the format string, so braces in it would be read as placeholders.
  QorLog::LogError(std::string(opening) +
                       " '{0}' from url '{1}'. Error: '{2}'. Progress: '{3}'. Downloaded bytes: '{4}'. "
                       "Response code: '{5}'.",
                   id, source.baseUrl, timedOut ? std::string("Timeout") : request.Error(),
                   request.DownloadProgress(), request.DownloadedBytes(), request.Status());
}

void BundleDownload::Fail(const Engine::WebRequest& request, std::string_view opening,
                          const std::string& error) const {
  LogFailure(request, opening);
  // Callers rely on this not returning: FetchVersion goes straight on to use the response body.
  throw Engine::BundleError(timedOut ? "Timeout" : error);
}

Core::Routine BundleDownload::TryOpenCached(const std::filesystem::path& file) {
  if (!exists(file)) co_return;
  std::optional<std::string> failure;
  try {
    co_await Open(file);
  } catch (const Engine::BundleError& error) {
    failure = error.what();
  }
  if (failure)
    QorLog::LogWarning("AssetDownload: The cached file of {0} is fetched again: {1}", id, *failure);
}

// The file is read, its bytes checked unless it was found whole in this run, and its manifest parsed unless
// the one parsed when it was last opened is still kept, on another thread, so that a large bundle does not
// hold up a frame; the bundle is made of them here. An opening begun ahead is waited for here, once a frame,
// so that the wait holds no thread from work queued before it, such as pictures decoded ahead.
Core::Routine BundleDownload::Open(const std::filesystem::path& file) {
  const bool verified = cache.IsVerified(file);
  try {
    BundlesAhead::Opened stored;
    if (std::optional<std::shared_future<BundlesAhead::Opened>> opening = ahead.TakeOpening(file)) {
      co_await Core::Until(
          [&] { return opening->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
      stored = opening->get();
    } else {
      // The capture asks the cache for the manifest on this thread, before the work moves to
      // another, so the cache's maps are not read from there.
      stored = co_await Core::InBackground<BundlesAhead::Opened>(
          [file, verified, parsed = cache.ParsedManifest(file)] {
            return OpenStored(file, verified, parsed);
          });
    }
    // Taken before the stored bundle is moved from.
    std::shared_ptr<Engine::Manifest> manifest = stored->GetManifest();
    bundle = Engine::Bundle::FromStored(std::move(*stored), types);
    if (!verified) cache.MarkVerified(file);
    cache.KeepParsedManifest(file, std::move(manifest));
  } catch (const Engine::BundleError&) {
    // Otherwise the next load would find the same damaged file. Errors of other kinds leave it in
    // place.
    remove(file);
    throw;
  }
}

}  // namespace Plinth::AssetLoading
