/*
 * Files bundles under the data folder and remembers, for this run, which files were found whole,
 * which manifests were parsed and where plain files lie. A download grows as a partial file and
 * Store moves it to its final name. Once it has been opened and marked as verified, its plain
 * files can be extracted and other versions deleted, which also drops their stamps and manifests.
 * A separate record of last uses is read from its file at first need, then kept in memory and
 * written back after a short delay.
 */
#include "plinth/assets/bundle_cache.h"

#include "core/crypto.h"
#include "core/format.h"
#include "core/json.h"
#include "core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/files.h"

namespace Plinth::AssetLoading {
namespace {

constexpr char kBundlesFolderName[] = "AssetBundles";
constexpr char kPartialFolderName[] = "__Temp";
constexpr std::size_t kBundleVersionDigits = 32;
constexpr double kRecordWriteDelaySeconds = 1;

const std::string& CheckedCacheName(const std::string& name) {
  if (!IsSafeCacheName(name)) throw std::invalid_argument("The name '" + name + "' cannot be cached");
  return name;
}

}  // namespace

bool IsSafeCacheName(std::string_view name) {
  // The length is given so that the zero character counts as a separator too; without it the view
  // would end before that character. Two dots are refused anywhere, so "a..b" fails, and the
  // folder of partial files is refused because it lies among the bundles' own.
  constexpr std::string_view kSeparators("/\\\0", 3);
  return !name.empty() && name != "." && name != kPartialFolderName && name.find("..") == name.npos &&
         name.find_first_of(kSeparators) == name.npos;
}

bool IsBundleVersion(std::string_view text) {
  return text.size() == kBundleVersionDigits && text.find_first_not_of("0123456789abcdef") == text.npos;
}

std::string VersionOfHashText(std::string_view hashText) {
  // A SHA-256 digest has 64 hexadecimal digits, of which the first 32 are kept. Each byte of the
  // text counts: a line break at its end gives another version.
  return Core::ToHex(Core::Digest(Core::HashAlgorithm::Sha256, hashText)).substr(0, kBundleVersionDigits);
}

std::filesystem::path BundleCache::BundleFolder(const std::string& bundleId) const {
  return dataFolder / kBundlesFolderName / CheckedCacheName(bundleId);
}

std::filesystem::path BundleCache::BundleFile(const std::string& bundleId, const std::string& version) const {
  return BundleFolder(bundleId) / version;
}

std::filesystem::path BundleCache::PartialFile(const std::string& bundleId,
                                               const std::string& version) const {
  return dataFolder / kBundlesFolderName / kPartialFolderName / CheckedCacheName(bundleId) / version;
}

std::filesystem::path BundleCache::PackageFile(const std::string& bundleId,
                                               const std::string& version) const {
  return PackageCacheFolder() / CheckedCacheName(bundleId) / version;
}

std::optional<BundleCache::Stamp> BundleCache::StampOf(const std::filesystem::path& file) {
  std::error_code error;
  Stamp stamp{.size = file_size(file, error)};
  // A successful call clears the error, so asking for the time after a failed size could hide the
  // failure.
  if (!error) stamp.written = last_write_time(file, error);
  if (error) return std::nullopt;
  return stamp;
}

bool BundleCache::IsVerified(const std::filesystem::path& file) const {
  const auto known = verifiedFiles.find(file);
  // A file that is gone gives an empty optional, which equals no stamp, so it counts as not
  // verified.
  return known != verifiedFiles.end() && StampOf(file) == known->second;
}

void BundleCache::MarkVerified(const std::filesystem::path& file) {
  if (const std::optional<Stamp> stamp = StampOf(file)) verifiedFiles[file] = *stamp;
}

std::shared_ptr<Engine::Manifest> BundleCache::ParsedManifest(const std::filesystem::path& file) {
  if (!IsVerified(file)) return nullptr;
  return manifests.Find(file.string());
}

void BundleCache::KeepParsedManifest(const std::filesystem::path& file,
                                     std::shared_ptr<Engine::Manifest> manifest) {
  manifests.Keep(file.string(), std::move(manifest));
}

void BundleCache::Store(const std::string& bundleId, const std::string& version) const {
  const std::filesystem::path partial = PartialFile(bundleId, version);
  // Renaming makes no folders, so the bundle's own must exist first.
  Engine::CreatePrivateFolder(BundleFolder(bundleId));
  rename(partial, BundleFile(bundleId, version));
  // Clears the bundle's whole partial folder, including what is left of downloads of other
  // versions.
  remove_all(partial.parent_path());
}

void BundleCache::DeleteOtherVersions(const std::string& bundleId, const std::string& keptVersion) {
  const std::filesystem::path folder = BundleFolder(bundleId);
  if (!is_directory(folder)) return;
  // The list is complete before the first deletion, since it is unspecified whether a running
  // iterator still shows removed entries.
  const std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
  for (const std::filesystem::path& file : files) {
    const std::string version = file.filename().string();
    if (version == keptVersion) continue;
    remove_all(file);
    verifiedFiles.erase(file);
    manifests.Forget(file.string());
    // A stray file could have the name of any other folder of the app's data.
    if (IsBundleVersion(version)) {
      remove_all(dataFolder / version);
      extractedVersions.erase(version);
    }
  }
}

void BundleCache::Delete(const std::string& bundleId) {
  DeleteOtherVersions(bundleId, "");
  // An error if the folder is not empty, so the versions must go first.
  remove(BundleFolder(bundleId));
}

// The folder gets its name only when it is complete, since one that exists is trusted.
void BundleCache::ExtractFiles(const Engine::Bundle& bundle, const std::string& version) {
  if (extractedVersions.contains(version)) return;
  const std::filesystem::path folder = dataFolder / version;
  if (!exists(folder)) {
    const std::vector<Core::Own<Engine::FileAsset>> files = bundle.LoadFiles();
    // Such a version is not recorded, so the next call asks the bundle for its files again.
    if (files.empty()) return;
    const std::filesystem::path unfinished = dataFolder / (version + ".part");
    // What an interrupted extraction left here would otherwise be renamed along with the new
    // files.
    remove_all(unfinished);
    for (const Core::Own<Engine::FileAsset>& file : files) {
      Engine::WriteFileAtomically(unfinished / CheckedCacheName(file->AssetName()), file->Bytes());
    }
    rename(unfinished, folder);
  }
  // Also lists a folder extracted in an earlier run. All bundles share one list of names: if two
  // bring the same name, the later listing wins.
  for (const std::filesystem::path& file : std::filesystem::directory_iterator(folder)) {
    extractedFiles[file.filename().string()] = file.string();
  }
  extractedVersions.insert(version);
}

std::string BundleCache::PathOfExtractedFile(const std::string& name) const {
  const auto found = extractedFiles.find(name);
  return found != extractedFiles.end() ? found->second : "";
}

DownloadedBundlesData::DownloadedBundlesData(Engine::Device& device)
    : file(device.DataFolder() / "DownloadedBundles.json") {
  device.Quitting.Add(this, [this] { Write(); });
  device.PauseChanged.Add(this, [this](bool paused) {
    if (paused) Write();
  });
}

DownloadedBundlesData::~DownloadedBundlesData() {
  Write();
}

void DownloadedBundlesData::AddBundle(const std::string& bundleId) {
  const Core::DateTime now = Core::UtcNow();
  LastUses().insert_or_assign(bundleId, IsBundleAvailable(bundleId) ? now : now.ToLocalTime());
  Save();
}

void DownloadedBundlesData::RemoveBundles(const std::vector<std::string>& bundleIds) {
  for (const std::string& bundleId : bundleIds) LastUses().erase(bundleId);
  Save();
}

std::vector<BundleMetaData> DownloadedBundlesData::GetLoadedBundlesMetaData() {
  std::vector<BundleMetaData> entries;
  for (const auto& [bundleId, lastUse] : LastUses()) entries.push_back({bundleId, lastUse});
  return entries;
}

DownloadedBundlesData::UseMap& DownloadedBundlesData::LastUses() {
  if (!lastUses) lastUses = Read();
  return *lastUses;
}

DownloadedBundlesData::UseMap DownloadedBundlesData::Read() const {
  try {
    if (!exists(file)) return {};
    UseMap uses;
    const Core::Value record = Core::ParseJson(Engine::ReadFile(file).value_or(""));
    for (const auto& [bundleId, entry] : record.Members()) {
      uses[bundleId] = Core::DateTime::Parse(entry["lastUsedDateTime"].Text());
    }
    return uses;
  } catch (const std::exception& error) {
    Core::LogError(Core::Format("Error while reading the DownloadedBundles json file {0}", error.what()));
    return {};
  }
}

void DownloadedBundlesData::Save() {
  unwritten = true;
  // The delay runs from the first change and is not restarted: changes at 0, 0.4 and 0.9 seconds
  // are written once at about 1 second, and one at 1.2 starts a new wait.
  if (!pendingWrite.IsActive()) {
    pendingWrite =
        Core::After(kRecordWriteDelaySeconds, {this, &DownloadedBundlesData::Write}, Core::Clock::Real);
  }
}

void DownloadedBundlesData::Write() {
  pendingWrite.Cancel();
  // The flag is cleared before the attempt, so retiring and destruction in turn write once, and a
  // failed write is not repeated until another change.
  if (!std::exchange(unwritten, false)) return;
  Core::Value record = Core::Value::Map();
  for (const auto& [bundleId, lastUse] : LastUses()) {
    record.Set(bundleId,
               Core::Value::Map({{"bundleId", bundleId}, {"lastUsedDateTime", lastUse.ToIso8601()}}));
  }
  try {
    Engine::WriteFileAtomically(file, Core::ToJson(record));
  } catch (const std::exception& error) {
    Core::LogError(Core::Format("Error while writing the DownloadedBundles json file {0}", error.what()));
  }
}

}  // namespace Plinth::AssetLoading
