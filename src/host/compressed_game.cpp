/*
 * Collects the values of a compressed game one field at a time and derives its archive and folder
 * paths from them. With records which fields were given, and Build checks that record before it
 * hands the descriptor over. IsAvailable later looks for the marker file whose path Build derived.
 */
#include "host/compressed_game.h"

#include <algorithm>
#include <filesystem>

#include "core/runtime.h"

namespace Qor::Modules::Games::AssetHandling {

using std::filesystem::path;

bool CompressedGameDescriptor::IsAvailable() const {
  // Passing an error code selects the overload that does not throw, so a path that cannot be
  // examined counts as unavailable.
  std::error_code ignored;
  return std::filesystem::is_regular_file(ValidationPath, ignored);
}

CompressedGameDescriptorBuilder& CompressedGameDescriptorBuilder::With(Field field, std::string value) {
  descriptor.*field = std::move(value);
  // Recording the field, not testing for an empty string, is what lets an empty value count as
  // given.
  givenFields.push_back(field);
  return *this;
}

CompressedGameDescriptor CompressedGameDescriptorBuilder::Build() {
  for (const Field required :
       {&Descriptor::GameId, &Descriptor::GameTitle, &Descriptor::GamePrefix, &Descriptor::Version,
        &Descriptor::LaunchFile, &Descriptor::ProdLaunchFile, &Descriptor::ArchiveFileName,
        &Descriptor::SpinServiceGameId, &Descriptor::CacheFolder, &Descriptor::PersistentDataPath}) {
    if (std::ranges::find(givenFields, required) == givenFields.end()) {
      throw CompressedGameDescriptorBuilderException("CompressedGameDescriptor requires every property.");
    }
  }
  // The descriptor has to be moved out before Clear resets the builder.
  Descriptor game = std::move(descriptor);
  Clear();
  // Prefix "abc" and version "1.2" give "abc-1.2", which also names the unpacked folder, so
  // versions do not share one.
  game.ArchiveId = game.GamePrefix + "-" + game.Version;
  game.ArchivePath = path(game.CacheFolder) / game.ArchiveFileName;
  game.DecompressionRoot = path(game.PersistentDataPath) / WWW;
  game.DecompressionPath = path(game.DecompressionRoot) / game.ArchiveId;
  game.LaunchPath = path(game.DecompressionPath) / game.LaunchFile;
  game.ProdLaunchPath = path(game.DecompressionPath) / game.ProdLaunchFile;
  game.ValidationPath = path(game.DecompressionPath) / FILE_ASSETSREADY;
  return game;
}

void CompressedGameDescriptorBuilder::DiagnoseFilePath(const std::string& id, const std::string& path) {
  std::error_code ignored;
  std::string finding = ": " + path + "\nDOES NOT EXIST AS FILE OR DIRECTORY";
  // Directories are tested first because exists is true for them as well.
  if (std::filesystem::is_directory(path, ignored)) {
    finding = " exists and is a directory.";
  } else if (std::filesystem::exists(path, ignored)) {
    finding = " exists and is a file.";
  }
  Core::Log(Core::LogLevel::Debug, "DIAGNOSING PATH: " + id + finding);
}

}  // namespace Qor::Modules::Games::AssetHandling
