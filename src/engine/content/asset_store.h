// The stored form of a bundle, shared with the packer. It is a zip of files named by their digest and of
// one manifest:
//
//   {"format": 1, "name": BUNDLE, "index": {ID: [{"path": PATH, "key": KEY}]}, "assets": {KEY: ASSET}}
//   ASSET  {"name", "file": DIGEST}, {"name", "nodes": [NODE]} or {"name", "type", "fields"}
//   NODE   {"parent": INDEX, "fields", "components": [{"type", "fields"}]}, parents first
//
// In fields, an asset is its KEY, a node is {"node": INDEX}, a component {"node": INDEX, "component": INDEX}
// and any other object {"type", "fields"}. "type" is left out where it is the field's own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/type_registry.h"
#include "core/value_mapping.h"
#include "engine/content/asset.h"
#include "engine/content/zip_reader.h"

namespace Engine {

class Node;

inline constexpr int kBundleFormat = 1;
inline constexpr const char* kManifestEntry = "manifest.json";

// A bundle's manifest, held as its text. Its name and index are read at once, and where each asset's record
// lies; the record itself when it is first needed, unless all were read ahead; a record once read stays
// read. Each step throws BundleError.
class Manifest {
 public:
  explicit Manifest(std::string text);

  const std::string& Name() const { return name; }
  const Core::Value& Index() const { return index; }
  bool IsFile(const std::string& key) const;

  // Records of the same text are read once and share their value. A manifest read ahead no longer changes,
  // so that bundles opened from the same file can share it, and no longer holds its text.
  void ReadAhead();
  bool IsReadAhead() const { return readAhead; }
  // Absent for a key that names no asset.
  Core::Value Record(const std::string& key);
  // The length of the text that was read, a measure of what the manifest holds.
  std::size_t TextSize() const { return textSize; }

 private:
  struct Entry {
    std::size_t from = 0;
    std::size_t size = 0;
    Core::Value read;
  };

  void ReadOutline(std::string_view assets);
  std::string_view TextOf(const Entry& record) const {
    return std::string_view(text).substr(record.from, record.size);
  }

  std::string text;
  std::size_t textSize = 0;
  std::string name;
  Core::Value index;
  std::unordered_map<std::string, Entry> records;
  bool readAhead = false;
};

// A bundle's bytes and its manifest, read on any thread, before the store is made of them on the main thread.
// Each step throws BundleError.
class StoredBundle {
 public:
  explicit StoredBundle(std::string bytes);
  // Bytes that `owner` keeps alive; `mapped` where they are a file's that MapFile mapped. A manifest that
  // was read ahead from these very bytes before is taken as it is, instead of being read again.
  StoredBundle(std::string_view bytes, std::shared_ptr<const void> owner, bool mapped = false,
               std::shared_ptr<Manifest> known = nullptr);
  // Tests every entry's checksum.
  void Verify() { archive->Verify(); }
  // For the bytes of a file that has passed Verify before in this run and is unchanged since.
  void TrustAsVerified() { archive->TrustAsVerified(); }
  // Reads every record of the manifest ahead, since opening a game loads almost all of them; without it
  // each record is read when its asset is first loaded.
  void Parse() { manifest->ReadAhead(); }
  const std::shared_ptr<Manifest>& GetManifest() const { return manifest; }

 private:
  friend class AssetStore;

  std::unique_ptr<ZipReader> archive;
  std::shared_ptr<Manifest> manifest;
};

// Manifests read ahead, kept between the openings of a bundle under a key that names its bytes, such as its
// version, so that opening it again neither reads nor parses its manifest. Once the texts of those kept
// pass the budget, the least lately used go. A manifest parsed takes about seven times the memory of its
// text, so the usual budget keeps those of the last two or three games opened. On one thread.
class ManifestCache {
 public:
  static constexpr std::size_t kBudgetBytes = 2 << 20;
  explicit ManifestCache(std::size_t budgetBytes = kBudgetBytes) : budgetBytes(budgetBytes) {}

  // None when it is not kept.
  std::shared_ptr<Manifest> Find(const std::string& key);
  // Keeps only a manifest that was read ahead.
  void Keep(const std::string& key, std::shared_ptr<Manifest> manifest);
  void Forget(const std::string& key);
  std::size_t KeptBytes() const { return keptBytes; }

 private:
  struct Kept {
    std::string key;
    std::shared_ptr<Manifest> manifest;
  };

  // The latest used last.
  std::vector<Kept> kept;
  std::size_t keptBytes = 0;
  std::size_t budgetBytes;
};

// Makes the assets of one bundle. Templates share it, so that they outlast the bundle's unloading.
class AssetStore final : public std::enable_shared_from_this<AssetStore> {
 public:
  AssetStore(std::string bytes, const Core::TypeRegistry& types);
  // On the main thread.
  AssetStore(StoredBundle&& stored, const Core::TypeRegistry& types);

  const std::string& BundleName() const { return manifest->Name(); }
  const Core::Value& Index() const { return manifest->Index(); }
  bool IsFile(const std::string& key) const { return manifest->IsFile(key); }
  void Verify() const { archive->Verify(); }

  // `usualType` serves for an asset that names none.
  Core::Own<Asset> Load(const std::string& key, const Core::TypeInfo* usualType = nullptr);
  // Whether the key names an asset of that very type; false for any text that is no key.
  bool Names(const std::string& key, const Core::TypeInfo& type);
  // Stops keeping the loaded assets alive.
  void Release(bool destroyLoadedAssets);
  // Stops keeping alive the loaded assets that nothing else owns; those still in use stay shared.
  void ReleaseUnused();

  const Core::TypeInfo& TypeOfRecord(const Core::Value& record, const Core::TypeInfo* usualType) const;

 private:
  Core::Own<Asset> MakeAsset(const std::string& key, const Core::Value& record,
                             const Core::TypeInfo* usualType);

  std::unique_ptr<ZipReader> archive;
  const Core::TypeRegistry& types;
  std::shared_ptr<Manifest> manifest;
  std::map<std::string, Core::Ref<Asset>> loaded;
  std::vector<Core::Own<Asset>> kept;
  bool released = false;
};

// Fills objects from stored fields, following references to assets and to the nodes of one instance.
class StoredFieldReader final : public Core::IValueReader {
 public:
  explicit StoredFieldReader(AssetStore& store, std::span<Node* const> nodes = {})
      : store(store), nodes(nodes) {}

  static Core::Own<Core::Object> MakeObject(const Core::TypeInfo& type);
  void Fill(const Core::TypeInfo& type, Core::Object& object, const Core::Value& fields);

  bool Read(const Core::TypeInfo& type, void* target, const Core::Value& value) override;

 private:
  Core::Own<Core::Object> Follow(const Core::Value& reference, const Core::TypeInfo& expected);

  AssetStore& store;
  std::span<Node* const> nodes;
};

}  // namespace Engine
