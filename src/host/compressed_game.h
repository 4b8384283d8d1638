// A game that is delivered as one archive, and unpacked on the device into a folder of its own.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/object.h"

namespace Qor::Modules::Games::AssetHandling {

struct CompressedGameDescriptor {
  CompressedGameDescriptor() = default;
  // The cache folder and the persistent data path stay unset.
  CompressedGameDescriptor(std::string gameId, std::string gameTitle, std::string launchPath,
                           std::string version, std::string gamePrefix, std::string archivePath,
                           std::string archiveId, std::string archiveFileName, std::string prodLaunchFile,
                           std::string validationPath, std::string launchFile, std::string decompressionRoot,
                           std::string prodLaunchPath, std::string decompressionPath,
                           std::string spinServiceGameId)
      : GameId(std::move(gameId)),
        GameTitle(std::move(gameTitle)),
        GamePrefix(std::move(gamePrefix)),
        Version(std::move(version)),
        LaunchFile(std::move(launchFile)),
        ProdLaunchFile(std::move(prodLaunchFile)),
        ArchiveId(std::move(archiveId)),
        ArchiveFileName(std::move(archiveFileName)),
        ArchivePath(std::move(archivePath)),
        DecompressionRoot(std::move(decompressionRoot)),
        DecompressionPath(std::move(decompressionPath)),
        LaunchPath(std::move(launchPath)),
        ProdLaunchPath(std::move(prodLaunchPath)),
        ValidationPath(std::move(validationPath)),
        SpinServiceGameId(std::move(spinServiceGameId)) {}

  // Whether the unpacking has finished.
  bool IsAvailable() const;

  // The builder requires the given values and derives the others: the archive's id and path, and the
  // unpacked folder with its launch files and marker.
  std::string GameId;
  std::string GameTitle;
  std::string GamePrefix;
  std::string Version;
  std::string LaunchFile;
  std::string ProdLaunchFile;
  std::string ArchiveId;
  std::string ArchiveFileName;
  std::string ArchivePath;
  std::string DecompressionRoot;
  std::string DecompressionPath;
  std::string LaunchPath;
  std::string ProdLaunchPath;
  std::string ValidationPath;
  std::string SpinServiceGameId;
  std::string CacheFolder;
  std::string PersistentDataPath;
};

class CompressedGameDescriptorBuilderException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class CompressedGameDescriptorBuilder {
 public:
  using Builder = CompressedGameDescriptorBuilder;
  using Descriptor = CompressedGameDescriptor;

  static constexpr char FILE_ASSETSREADY[] = "ASSETSREADY.dat";
  static constexpr char WWW[] = "www";

  // All of these are required, though they may be empty.
  Builder& WithGameId(std::string value) { return With(&Descriptor::GameId, std::move(value)); }
  Builder& WithGameTitle(std::string value) { return With(&Descriptor::GameTitle, std::move(value)); }
  Builder& WithGamePrefix(std::string value) { return With(&Descriptor::GamePrefix, std::move(value)); }
  Builder& WithVersion(std::string value) { return With(&Descriptor::Version, std::move(value)); }
  Builder& WithLaunchFile(std::string value) { return With(&Descriptor::LaunchFile, std::move(value)); }
  Builder& WithProdLaunchFile(std::string value) {
    return With(&Descriptor::ProdLaunchFile, std::move(value));
  }
  Builder& WithArchiveFileName(std::string value) {
    return With(&Descriptor::ArchiveFileName, std::move(value));
  }
  Builder& WithSpinServiceGameId(std::string value) {
    return With(&Descriptor::SpinServiceGameId, std::move(value));
  }
  Builder& WithCacheFolder(std::string value) { return With(&Descriptor::CacheFolder, std::move(value)); }
  Builder& WithPersistentDataPath(std::string value) {
    return With(&Descriptor::PersistentDataPath, std::move(value));
  }

  // Build overwrites these.
  Builder& WithArchiveId(std::string value) { return With(&Descriptor::ArchiveId, std::move(value)); }
  Builder& WithArchivePath(std::string value) { return With(&Descriptor::ArchivePath, std::move(value)); }
  Builder& WithDecompressionRoot(std::string value) {
    return With(&Descriptor::DecompressionRoot, std::move(value));
  }
  Builder& WithDecompressionPath(std::string value) {
    return With(&Descriptor::DecompressionPath, std::move(value));
  }
  Builder& WithLaunchPath(std::string value) { return With(&Descriptor::LaunchPath, std::move(value)); }
  Builder& WithProdLaunchPath(std::string value) {
    return With(&Descriptor::ProdLaunchPath, std::move(value));
  }
  Builder& WithValidationPath(std::string value) {
    return With(&Descriptor::ValidationPath, std::move(value));
  }

  // Hands the descriptor over and starts afresh. When a value is missing, it throws and keeps the rest.
  Descriptor Build();
  void Clear() { *this = {}; }

  // Logs what is at the path.
  static void DiagnoseFilePath(const std::string& id, const std::string& path);

 private:
  using Field = std::string Descriptor::*;

  Builder& With(Field field, std::string value);

  Descriptor descriptor;
  std::vector<Field> givenFields;
};

using ICompressedGameDescriptorBuilder = CompressedGameDescriptorBuilder;

// Both answers are about the active game.
class ICompressedGamesModel {
 public:
  virtual ~ICompressedGamesModel() = default;

  virtual std::optional<CompressedGameDescriptor> GetDescriptorFromGame() const = 0;
  virtual std::string SpinServiceGameIdForActiveGame() const = 0;
};

class CompressedGamesModelMock final : public Core::Object, public ICompressedGamesModel {
 public:
  std::optional<CompressedGameDescriptor> GetDescriptorFromGame() const override { return {}; }
  std::string SpinServiceGameIdForActiveGame() const override { return {}; }
};

}  // namespace Qor::Modules::Games::AssetHandling
