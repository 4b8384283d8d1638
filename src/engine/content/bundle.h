#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/type_registry.h"
#include "engine/content/asset.h"

namespace Engine {

class AssetStore;
class Manifest;
class StoredBundle;

// A packed folder of content. Assets are made on first use and shared from then on. Every failure throws
// BundleError.
class Bundle final : public Core::Object {
 public:
  // The file is mapped, so it may be deleted or replaced afterwards, but not written over. `types` must
  // outlive the bundle's templates.
  static Core::Own<Bundle> Open(const std::filesystem::path& file, const Core::TypeRegistry& types);
  static Core::Own<Bundle> FromBytes(std::string bytes, const Core::TypeRegistry& types);
  // Opening in steps, so that the file is read, and its manifest parsed, on another thread: Read, and the
  // StoredBundle's Verify and Parse, may run on any thread; FromStored runs on the main thread. `known` is a
  // manifest read ahead from this file before, as a ManifestCache keeps it, and shared instead of read again.
  static StoredBundle Read(const std::filesystem::path& file, std::shared_ptr<Manifest> known = nullptr);
  static Core::Own<Bundle> FromStored(StoredBundle stored, const Core::TypeRegistry& types);

  explicit Bundle(std::shared_ptr<AssetStore> store);

  const std::string& Name() const { return name; }
  // In lower case, as "assets/BUNDLE/NAME.KIND". No two share a NAME.
  const std::vector<std::string>& AssetPaths() const { return paths; }

  // These take an asset's path or its name, in any case.
  bool Contains(std::string_view asset) const;
  Core::Own<Asset> Load(std::string_view asset) const { return Load<Asset>(asset); }
  template <class T>
  Core::Own<T> Load(std::string_view asset) const {
    return LoadAs(asset, Core::TypeOf<T>()).template As<T>();
  }
  Core::Own<Asset> LoadAs(std::string_view asset, const Core::TypeInfo& type) const;

  // Opening checks only the table of contents; this checks every byte.
  void Verify() const;

  // The bundle's own plain files, each named with its extension.
  std::vector<Core::Own<FileAsset>> LoadFiles() const;

  // Nothing can be loaded afterwards. Assets that are still owned elsewhere go on working, unless they are
  // destroyed here.
  void Unload(bool destroyLoadedAssets = false);
  // Forgets the loaded assets that nothing else owns, which are freed at the end of the frame; a later load
  // makes them again.
  void ReleaseUnused();

 private:
  void OnRetire() override { Unload(); }
  AssetStore& Store() const;
  std::vector<std::string> KeysOf(std::string_view asset) const;

  std::shared_ptr<AssetStore> store;
  std::string name;
  std::vector<std::string> paths;
};

// Every open bundle of the runtime forgets the assets that nothing else owns. Returns how many bundles it
// went through.
int ReleaseUnusedAssets();

}  // namespace Engine
