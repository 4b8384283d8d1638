/*
 * Loads assets by key from a bundle, an archive whose manifest holds a JSON record for each asset.
 * Manifest parses records on demand or all at once with ReadAhead, and ManifestCache keeps
 * manifests for reuse. AssetStore::Load turns a record into an asset and fills it through
 * StoredFieldReader, which calls Load again for the keys it meets, so loading one asset brings in
 * what it refers to. `loaded` finds assets without owning them, while `kept` owns them until
 * Release or ReleaseUnused.
 */
#include "engine/content/asset_store.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "core/json.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/content/template.h"
#include "engine/scene/node.h"

namespace Engine {

FileAsset::FileAsset(std::string copy, std::string digest) : digest(std::move(digest)) {
  auto kept = std::make_shared<const std::string>(std::move(copy));
  bytes = *kept;
  owner = std::move(kept);
}

namespace {

// The archive checks the manifest's bytes, so a manifest that cannot be read is a damaged bundle.
template <class Read>
auto ReadManifest(Read read) {
  try {
    return read();
  } catch (const Core::ConversionError& error) {
    throw BundleError(std::string("The bundle's manifest is malformed: ") + error.what());
  }
}

}  // namespace

// The size is remembered because ReadAhead may drop the text, while ManifestCache goes on counting
// by it.
Manifest::Manifest(std::string manifestText) : text(std::move(manifestText)), textSize(text.size()) {
  std::optional<std::int32_t> format;
  ReadManifest([&] {
    for (const auto& [key, value] : Core::JsonMembers(text)) {
      if (key == "format") {
        format = Core::ParseJson(value).TryInt32();
      } else if (key == "name") {
        name = Core::ParseJson(value).TryText().value_or("");
      } else if (key == "index") {
        index = Core::ParseJson(value);
      } else if (key == "assets") {
        ReadOutline(value);
      }
    }
  });
  if (format != kBundleFormat) throw BundleError("The bundle has an unknown format");
}

// Where each record lies; whether it is a plain file is only asked of its text when it is wanted.
void Manifest::ReadOutline(std::string_view assets) {
  std::vector<std::pair<std::string, std::string_view>> members = Core::JsonMembers(assets);
  records.clear();
  records.reserve(members.size());
  for (auto& [key, record] : members) {
    // Places are kept as offsets into `text`: a record that starts 15 characters in gets from =
    // 15. Of two records with the same key the later one stays.
    records.insert_or_assign(
        std::move(key),
        Entry{.from = static_cast<std::size_t>(record.data() - text.data()), .size = record.size()});
  }
}

bool Manifest::IsFile(const std::string& key) const {
  const auto found = records.find(key);
  if (found == records.end()) return false;
  const Entry& record = found->second;
  if (record.read.HasValue()) return record.read.Contains("file");
  return ReadManifest([&] {
    return std::ranges::any_of(Core::JsonMembers(TextOf(record)),
                               [](const auto& member) { return member.first == "file"; });
  });
}

void Manifest::ReadAhead() {
  if (readAhead) return;
  bool everyRecordRead = true;
  ReadManifest([&] {
    // Keyed by the text, so that records with equal text are parsed once. The keys point into
    // `text`, so the map must be gone before the text is dropped.
    std::unordered_map<std::string_view, Core::Value> read;
    read.reserve(records.size());
    for (auto& [key, record] : records) {
      const auto [known, added] = read.try_emplace(TextOf(record));
      if (added) known->second = Core::ParseJson(known->first);
      record.read = known->second;
      everyRecordRead = everyRecordRead && record.read.HasValue();
    }
  });
  readAhead = true;
  // A record that reads as null would be read from the text again when asked for.
  if (everyRecordRead) std::string().swap(text);
}

Core::Value Manifest::Record(const std::string& key) {
  const auto found = records.find(key);
  if (found == records.end()) return {};
  Entry& record = found->second;
  if (!record.read.HasValue()) record.read = ReadManifest([&] { return Core::ParseJson(TextOf(record)); });
  return record.read;
}

// The manifest is read through the archive, so `archive` must be declared before `manifest` in the
// class.
StoredBundle::StoredBundle(std::string bytes)
    : archive(std::make_unique<ZipReader>(std::move(bytes))),
      manifest(std::make_shared<Manifest>(archive->Read(kManifestEntry))) {}

// A manifest already read ahead spares reading the archive's own. The two are not compared, so the
// caller must pass one that belongs to these bytes.
StoredBundle::StoredBundle(std::string_view bytes, std::shared_ptr<const void> owner, bool mapped,
                           std::shared_ptr<Manifest> known)
    : archive(std::make_unique<ZipReader>(bytes, std::move(owner), mapped)),
      manifest(known && known->IsReadAhead() ? std::move(known)
                                             : std::make_shared<Manifest>(archive->Read(kManifestEntry))) {}

std::shared_ptr<Manifest> ManifestCache::Find(const std::string& key) {
  const auto found = std::ranges::find(kept, key, &Kept::key);
  if (found == kept.end()) return nullptr;
  // The least recently used comes first: finding a in a, b, c leaves b, c, a.
  std::rotate(found, found + 1, kept.end());
  return kept.back().manifest;
}

void ManifestCache::Keep(const std::string& key, std::shared_ptr<Manifest> manifest) {
  if (!manifest || !manifest->IsReadAhead()) return;
  Forget(key);
  keptBytes += manifest->TextSize();
  kept.push_back({key, std::move(manifest)});
  // With a budget of 100, adding 50 to 60 and 30 drops the 60 and leaves 80. The newest stays even
  // when it alone exceeds the budget.
  while (keptBytes > budgetBytes && kept.size() > 1) {
    keptBytes -= kept.front().manifest->TextSize();
    kept.erase(kept.begin());
  }
}

void ManifestCache::Forget(const std::string& key) {
  const auto found = std::ranges::find(kept, key, &Kept::key);
  if (found == kept.end()) return;
  keptBytes -= found->manifest->TextSize();
  kept.erase(found);
}

AssetStore::AssetStore(std::string bytes, const Core::TypeRegistry& types)
    : AssetStore(StoredBundle(std::move(bytes)), types) {}

AssetStore::AssetStore(StoredBundle&& stored, const Core::TypeRegistry& types)
    : archive(std::move(stored.archive)), types(types), manifest(std::move(stored.manifest)) {}

Core::Own<Asset> AssetStore::Load(const std::string& key, const Core::TypeInfo* usualType) {
  if (Asset* known = loaded[key].Get()) return Core::Own(known);
  try {
    const Core::Value record = manifest->Record(key);
    Core::Own<Asset> asset = MakeAsset(key, record, usualType);
    // Named first, so that OnLoaded can use the name in its errors.
    asset->SetAssetName(record["name"].TryText().value_or(""));
    asset->OnLoaded();
    loaded[key] = asset;
    // After Release assets still load, but only their users keep them alive.
    if (!released) kept.push_back(asset);
    return asset;
  } catch (const std::exception& error) {
    // A half-filled asset must not be found by the next Load.
    loaded.erase(key);
    throw BundleError(fmt::format("{} in bundle {}: {}", key, BundleName(), error.what()));
  }
}

bool AssetStore::Names(const std::string& key, const Core::TypeInfo& type) {
  const Core::Value record = manifest->Record(key);
  const std::optional<std::string> name = record.IsMap() ? record["type"].TryText() : std::nullopt;
  return name && types.Find(*name) == &type;
}

Core::Own<Asset> AssetStore::MakeAsset(const std::string& key, const Core::Value& record,
                                       const Core::TypeInfo* usualType) {
  if (!record.IsMap()) throw BundleError("there is no such asset");
  if (record.Contains("nodes")) return Core::Make<Template>(shared_from_this(), record["nodes"]);
  if (record.Contains("file")) {
    const std::string& entry = record["file"].Text();
    // Where the entry can be viewed in place nothing is copied, and the asset shares ownership of
    // the archive's bytes. The entry's name serves as the digest.
    if (const std::optional<std::string_view> view = archive->View(entry))
      return Core::Make<FileAsset>(*view, archive->Bytes(), entry, archive->IsMapped());
    return Core::Make<FileAsset>(archive->Read(entry), entry);
  }
  const Core::TypeInfo& type = TypeOfRecord(record, usualType);
  Core::Own<Asset> asset = StoredFieldReader::MakeObject(type).As<Asset>();
  // Known before it is filled, since assets may refer to each other.
  loaded[key] = asset;
  // In a cycle the other asset gets this one before its fields are complete, so its OnLoaded
  // cannot count on them.
  StoredFieldReader(*this).Fill(type, *asset, record["fields"]);
  return asset;
}

void AssetStore::Release(bool destroyLoadedAssets) {
  released = true;
  // Taken out first, so that whatever Retire sets off cannot change the list being walked. Without
  // the flag, assets that others own live on.
  const std::vector<Core::Own<Asset>> assets = std::exchange(kept, {});
  if (!destroyLoadedAssets) return;
  for (const Core::Own<Asset>& asset : assets) asset->Retire();
}

void AssetStore::ReleaseUnused() {
  // Letting go retires at once the assets that only this store owned; the others are kept again.
  const std::vector<Core::Ref<Asset>> held(kept.begin(), kept.end());
  kept.clear();
  for (const Core::Ref<Asset>& asset : held) {
    if (asset) kept.push_back(Core::Own(asset.Get()));
  }
}

const Core::TypeInfo& AssetStore::TypeOfRecord(const Core::Value& record,
                                               const Core::TypeInfo* usualType) const {
  const std::string name = record["type"].TryText().value_or("");
  // A name that is given but unknown is an error and does not fall back to the usual type.
  const Core::TypeInfo* type = name.empty() ? usualType : types.Find(name);
  if (!type) throw BundleError(fmt::format("the type \"{}\" is not registered", name));
  return *type;
}

Core::Own<Core::Object> StoredFieldReader::MakeObject(const Core::TypeInfo& type) {
  if (!type.makeObject) throw BundleError(fmt::format("a {} cannot be made from content", type.name));
  return type.makeObject();
}

void StoredFieldReader::Fill(const Core::TypeInfo& type, Core::Object& object, const Core::Value& fields) {
  // Hands itself over as the reader, so that references among the fields come back to Read.
  Core::ReadValue(type, type.fromObject(&object), fields, this);
}

bool StoredFieldReader::Read(const Core::TypeInfo& type, void* target, const Core::Value& value) {
  // False leaves the value to the caller: the type holds no reference, or there is nothing to
  // store.
  if (!type.setObject || !value.HasValue()) return false;
  if (!type.setObject(target, Follow(value, type.element()).Get())) {
    throw Core::MappingError("expected a reference to a " + type.element().name);
  }
  return true;
}

Core::Own<Core::Object> StoredFieldReader::Follow(const Core::Value& reference,
                                                  const Core::TypeInfo& expected) {
  // Text is the key of an asset. {"node": 2, "component": 0} is the first component of the node at
  // index 2, and without "component" the node itself.
  if (reference.IsText()) return store.Load(reference.Text(), &expected);
  if (reference.Contains("node")) {
    Node* node = Core::At(nodes, reference["node"].ToInt32());
    if (!reference.Contains("component")) return Core::Own(node);
    return Core::At(node->Components(), reference["component"].ToInt32());
  }
  // Written in place: each such reference makes an object of its own, which `loaded` does not
  // know.
  const Core::TypeInfo& type = store.TypeOfRecord(reference, &expected);
  Core::Own<Core::Object> object = MakeObject(type);
  Fill(type, *object, reference["fields"]);
  return object;
}

}  // namespace Engine
