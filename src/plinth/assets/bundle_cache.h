// What is kept of bundles in the data folder:
//
//   AssetBundles/ID/VERSION          a bundle
//   AssetBundles/__Temp/ID/VERSION   the part of one that has arrived so far
//   PackageBundles/ID/VERSION        a bundle, when the app runs from the files shipped with it
//   VERSION/NAME                     the plain files of a bundle
//   DownloadedBundles.json           when each bundle was last used
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/ordered_map.h"
#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/device/device.h"

namespace Plinth::AssetLoading {

// Whether the text can name a bundle or file without leading out of its folder.
bool IsSafeCacheName(std::string_view name);
// Whether the text is 32 lower-case hexadecimal digits.
bool IsBundleVersion(std::string_view text);
std::string VersionOfHashText(std::string_view hashText);

// The files of the cache. An id that is no safe name throws, and so does trouble with the disk.
class BundleCache {
 public:
  explicit BundleCache(std::filesystem::path dataFolder) : dataFolder(std::move(dataFolder)) {}

  std::filesystem::path BundleFile(const std::string& bundleId, const std::string& version) const;
  std::filesystem::path PartialFile(const std::string& bundleId, const std::string& version) const;
  std::filesystem::path PackageCacheFolder() const { return dataFolder / "PackageBundles"; }
  std::filesystem::path PackageFile(const std::string& bundleId, const std::string& version) const;

  // Whether the file was found whole in this run and has not changed since, so that opening it again need
  // not read every byte.
  bool IsVerified(const std::filesystem::path& file) const;
  void MarkVerified(const std::filesystem::path& file);
  // The manifest parsed when the file was last opened, while the file is as it was found whole then; none
  // otherwise. A file names its bundle's id and version.
  std::shared_ptr<Engine::Manifest> ParsedManifest(const std::filesystem::path& file);
  void KeepParsedManifest(const std::filesystem::path& file, std::shared_ptr<Engine::Manifest> manifest);

  // Makes the partial file the bundle's file.
  void Store(const std::string& bundleId, const std::string& version) const;
  void DeleteOtherVersions(const std::string& bundleId, const std::string& keptVersion);
  void Delete(const std::string& bundleId);

  void ExtractFiles(const Engine::Bundle& bundle, const std::string& version);
  // Empty for a name that no bundle has brought.
  std::string PathOfExtractedFile(const std::string& name) const;

 private:
  std::filesystem::path BundleFolder(const std::string& bundleId) const;

  // What a file's size and time of writing were when it was found whole.
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> StampOf(const std::filesystem::path& file);

  std::filesystem::path dataFolder;
  std::map<std::string, std::string> extractedFiles;
  // The versions whose plain files are listed in extractedFiles.
  std::set<std::string> extractedVersions;
  std::map<std::filesystem::path, Stamp> verifiedFiles;
  Engine::ManifestCache manifests;
};

struct BundleMetaData {
  std::string bundleId;
  Core::DateTime lastUsedDateTime;
};

// The record of when each bundle was last used. Trouble with its file is logged and stops nothing. Changes
// that come within a second of each other, as when every bundle is found in turn, are written together; what
// is not yet written is written when the app quits or goes to the background, and when the record ends.
class DownloadedBundlesData final : public Core::Object {
 public:
  explicit DownloadedBundlesData(Engine::Device& device);
  ~DownloadedBundlesData() override;

  void AddBundle(const std::string& bundleId);
  void RemoveBundles(const std::vector<std::string>& bundleIds);
  std::vector<BundleMetaData> GetLoadedBundlesMetaData();
  bool IsBundleAvailable(const std::string& bundleId) { return LastUses().contains(bundleId); }

 private:
  using UseMap = Core::OrderedMap<std::string, Core::DateTime>;

  void OnRetire() override { Write(); }

  UseMap& LastUses();
  UseMap Read() const;
  void Save();
  void Write();

  std::filesystem::path file;
  std::optional<UseMap> lastUses;
  bool unwritten = false;
  Core::Handle pendingWrite;
};

}  // namespace Plinth::AssetLoading
