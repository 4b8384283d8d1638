#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/routine.h"
#include "engine/net/web_request.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/assets/bundle_cache.h"

namespace Plinth::AssetLoading {

// Appends the body of a ranged request to a partial file. Each chunk is on disk when it has been accepted.
class TempDownloadHandler final : public Core::Object {
 public:
  TempDownloadHandler(std::filesystem::path file, std::int64_t expectedFileSize);

  std::int64_t InitialFileSize() const { return fileStartPosition; }
  std::int64_t CurrentFileSize() const { return currentFilePosition; }
  bool IsFileCompleted() const { return currentFilePosition >= expectedFileSize; }
  float GetProgress() const;

  // Asks for what the file lacks, and takes the answer.
  void Attach(Engine::WebRequest& request);

 private:
  bool Receive(int status, std::string_view chunk);

  std::filesystem::path file;
  std::int64_t expectedFileSize;
  std::int64_t fileStartPosition;
  std::int64_t currentFilePosition;
  bool receiving = false;
};

struct BundleSource {
  std::string Url() const { return baseUrl + bundleId; }

  std::string bundleId;
  std::string baseUrl;
  // Only then may the address be a path on this device.
  bool isInPackage = false;
};

// Bundle ids with their versions, each of which is asked for once in a run.
using BundleVersions = std::map<std::string, std::string>;

// Versions asked for, and cached files opened, ahead of the loads that will want them, so that loads made one
// after another need not each wait for a request and an opening of their own. A load takes what it finds,
// and what it takes is no longer held here.
class BundlesAhead {
 public:
  using Opened = std::shared_ptr<Engine::StoredBundle>;

  // Sends a request for the version's file at `url`; `arrived` hears of its end.
  void AskVersion(const std::string& url, Core::Action<Engine::WebRequest&> arrived);
  // Empty when it was not asked for ahead.
  Core::Own<Engine::WebRequest> TakeVersionRequest(const std::string& url);

  // Reads, checks unless `verified`, and parses the cached file on another thread, unless its manifest is
  // `parsed` already.
  void Open(const std::filesystem::path& file, bool verified, std::shared_ptr<Engine::Manifest> parsed);
  std::optional<std::shared_future<Opened>> TakeOpening(const std::filesystem::path& file);

 private:
  std::map<std::string, Core::Own<Engine::WebRequest>> versionRequests;
  std::map<std::filesystem::path, std::shared_future<Opened>> openings;
};

// One attempt to get a bundle into memory. Its routines end with `Result()` set, or throw the text that the
// caller is to hear.
class BundleDownload {
 public:
  BundleDownload(BundleSource source, BundleCache& cache, BundleVersions& versions, BundlesAhead& ahead,
                 const Core::TypeRegistry& types, double timeoutSeconds, ProgressCallback progress);

  // Through the cache, resuming an earlier attempt.
  Core::Routine FromRemote();
  Core::Routine FromPackage();
  const Core::Own<Engine::Bundle>& Result() const { return bundle; }

 private:
  Core::Routine FetchVersion();
  Core::Routine FetchPackageVersion();
  Core::Routine FetchSize();
  Core::Routine FetchData();
  Core::Routine FetchPackageFile();
  void Send(Engine::WebRequest& request) const;
  // Watches a request that has been sent.
  Core::Routine Exchange(Engine::WebRequest& request, float progressScale,
                         const TempDownloadHandler* handler = nullptr, float leastProgress = 0);

  void LogFailure(const Engine::WebRequest& request, std::string_view opening) const;
  [[noreturn]] void Fail(const Engine::WebRequest& request, std::string_view opening,
                         const std::string& error) const;
  // Leaves `bundle` empty when the cached file is missing or cannot be used.
  Core::Routine TryOpenCached(const std::filesystem::path& file);
  Core::Routine Open(const std::filesystem::path& file);

  BundleSource source;
  const std::string& id = source.bundleId;
  BundleCache& cache;
  BundleVersions& versions;
  BundlesAhead& ahead;
  const Core::TypeRegistry& types;
  double timeoutSeconds;
  ProgressCallback progress;

  std::string version;
  std::int64_t size = 0;
  bool timedOut = false;
  Core::Own<Engine::Bundle> bundle;
};

}  // namespace Plinth::AssetLoading
