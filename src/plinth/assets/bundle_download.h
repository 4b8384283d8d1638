#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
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

// One attempt to get a bundle into memory. Its routines end with `Result()` set, or throw the text that the
// caller is to hear.
class BundleDownload {
 public:
  BundleDownload(BundleSource source, BundleCache& cache, BundleVersions& versions,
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
  const Core::TypeRegistry& types;
  double timeoutSeconds;
  ProgressCallback progress;

  std::string version;
  std::int64_t size = 0;
  bool timedOut = false;
  Core::Own<Engine::Bundle> bundle;
};

}  // namespace Plinth::AssetLoading
