#include "engine/content/asset_store.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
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

// A machine that is opened again would have its manifest parsed again, which is most of the cost of opening
// it; the last few stay parsed. Equal text gives the same manifest.
struct RecentManifests {
  static constexpr std::size_t kKept = 4;
  std::deque<std::pair<std::string, Core::Value>> newestFirst;
};

Core::Value ParseJsonManifest(const std::string& text) {
  return Core::TryParseJson(text).value_or(Core::Value());
}

// Parsed lately, and then first among the recent; none without a runtime, as on another thread.
std::optional<Core::Value> RecentManifest(const std::string& text) {
  Core::Runtime* runtime = Core::Runtime::TryCurrent();
  if (runtime == nullptr) return std::nullopt;
  auto& recent = runtime->Local<RecentManifests>().newestFirst;
  const auto known =
      std::ranges::find(recent, text, [](const auto& entry) -> const std::string& { return entry.first; });
  if (known == recent.end()) return std::nullopt;
  std::rotate(recent.begin(), known, known + 1);
  return recent.front().second;
}

void RememberManifest(std::string text, const Core::Value& manifest) {
  Core::Runtime* runtime = Core::Runtime::TryCurrent();
  if (runtime == nullptr) return;
  auto& recent = runtime->Local<RecentManifests>().newestFirst;
  recent.emplace_front(std::move(text), manifest);
  if (recent.size() > RecentManifests::kKept) recent.pop_back();
}

}  // namespace

StoredBundle::StoredBundle(std::string bytes)
    : archive(std::make_unique<ZipReader>(std::move(bytes))), manifestText(archive->Read(kManifestEntry)) {}

StoredBundle::StoredBundle(std::string_view bytes, std::shared_ptr<const void> owner)
    : archive(std::make_unique<ZipReader>(bytes, std::move(owner))),
      manifestText(archive->Read(kManifestEntry)) {}

bool StoredBundle::NeedsParsing() const {
  return !manifest && !RecentManifest(manifestText);
}

void StoredBundle::Parse() {
  if (!manifest) manifest = ParseJsonManifest(manifestText);
}

AssetStore::AssetStore(std::string bytes, const Core::TypeRegistry& types)
    : AssetStore(StoredBundle(std::move(bytes)), types) {}

AssetStore::AssetStore(StoredBundle&& stored, const Core::TypeRegistry& types)
    : archive(std::move(stored.archive)), types(types) {
  if (std::optional<Core::Value> recent = RecentManifest(stored.manifestText)) {
    manifest = std::move(*recent);
  } else {
    manifest = stored.manifest ? std::move(*stored.manifest) : ParseJsonManifest(stored.manifestText);
    RememberManifest(std::move(stored.manifestText), manifest);
  }
  if (manifest["format"].TryInt32() != kBundleFormat) throw BundleError("The bundle has an unknown format");
}

Core::Own<Asset> AssetStore::Load(const std::string& key, const Core::TypeInfo* usualType) {
  if (Asset* known = loaded[key].Get()) return Core::Own(known);
  try {
    Core::Own<Asset> asset = MakeAsset(key, usualType);
    asset->SetAssetName(manifest["assets"][key]["name"].TryText().value_or(""));
    asset->OnLoaded();
    loaded[key] = asset;
    if (!released) kept.push_back(asset);
    return asset;
  } catch (const std::exception& error) {
    loaded.erase(key);
    throw BundleError(fmt::format("{} in bundle {}: {}", key, BundleName(), error.what()));
  }
}

Core::Own<Asset> AssetStore::MakeAsset(const std::string& key, const Core::TypeInfo* usualType) {
  const Core::Value& record = manifest["assets"][key];
  if (!record.IsMap()) throw BundleError("there is no such asset");
  if (record.Contains("nodes")) return Core::Make<Template>(shared_from_this(), record["nodes"]);
  if (record.Contains("file")) {
    const std::string& entry = record["file"].Text();
    if (const std::optional<std::string_view> view = archive->View(entry))
      return Core::Make<FileAsset>(*view, archive->Bytes(), entry);
    return Core::Make<FileAsset>(archive->Read(entry), entry);
  }
  const Core::TypeInfo& type = TypeOfRecord(record, usualType);
  Core::Own<Asset> asset = StoredFieldReader::MakeObject(type).As<Asset>();
  // Known before it is filled, since assets may refer to each other.
  loaded[key] = asset;
  StoredFieldReader(*this).Fill(type, *asset, record["fields"]);
  return asset;
}

void AssetStore::Release(bool destroyLoadedAssets) {
  released = true;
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
  const Core::TypeInfo* type = name.empty() ? usualType : types.Find(name);
  if (!type) throw BundleError(fmt::format("the type \"{}\" is not registered", name));
  return *type;
}

Core::Own<Core::Object> StoredFieldReader::MakeObject(const Core::TypeInfo& type) {
  if (!type.makeObject) throw BundleError(fmt::format("a {} cannot be made from content", type.name));
  return type.makeObject();
}

void StoredFieldReader::Fill(const Core::TypeInfo& type, Core::Object& object, const Core::Value& fields) {
  Core::ReadValue(type, type.fromObject(&object), fields, this);
}

bool StoredFieldReader::Read(const Core::TypeInfo& type, void* target, const Core::Value& value) {
  if (!type.setObject || !value.HasValue()) return false;
  if (!type.setObject(target, Follow(value, type.element()).Get())) {
    throw Core::MappingError("expected a reference to a " + type.element().name);
  }
  return true;
}

Core::Own<Core::Object> StoredFieldReader::Follow(const Core::Value& reference,
                                                  const Core::TypeInfo& expected) {
  if (reference.IsText()) return store.Load(reference.Text(), &expected);
  if (reference.Contains("node")) {
    Node* node = Core::At(nodes, reference["node"].ToInt32());
    if (!reference.Contains("component")) return Core::Own(node);
    return Core::At(node->Components(), reference["component"].ToInt32());
  }
  const Core::TypeInfo& type = store.TypeOfRecord(reference, &expected);
  Core::Own<Core::Object> object = MakeObject(type);
  Fill(type, *object, reference["fields"]);
  return object;
}

}  // namespace Engine
