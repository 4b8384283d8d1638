/*
 * Turns a bundle's bytes into an AssetStore and answers lookups by resolving a name or path to
 * keys of the store's index, which the store then loads. Holding the store is what makes a bundle
 * open: unloading empties the pointer, after which Contains answers false and the loading methods
 * throw through Store. Bundles made while a runtime is current are also listed with it, by
 * references that turn empty, so that one call can release unused assets in them all.
 */
#include "engine/content/bundle.h"

#include <fmt/core.h>

#include "core/runtime.h"
#include "core/text.h"
#include "engine/content/asset_store.h"
#include "engine/device/files.h"

namespace Engine {

namespace {

// The bundles that are open, for a release that reaches all of them.
struct OpenBundles {
  std::vector<Core::Ref<Bundle>> bundles;

  void Prune() {
    std::erase_if(bundles, [](const Core::Ref<Bundle>& bundle) { return !bundle; });
  }
};

}  // namespace

Core::Own<Bundle> Bundle::Open(const std::filesystem::path& file, const Core::TypeRegistry& types) {
  return FromStored(Read(file), types);
}

StoredBundle Bundle::Read(const std::filesystem::path& file, std::shared_ptr<Manifest> known) {
  std::shared_ptr<const std::string_view> mapped = MapFile(file);
  if (!mapped) throw BundleError(fmt::format("The bundle {} cannot be read", file.string()));
  // Copied out first, since the view itself lives in what `mapped` points to and the next line
  // moves that pointer away.
  const std::string_view bytes = *mapped;
  return StoredBundle(bytes, std::move(mapped), true, std::move(known));
}

Core::Own<Bundle> Bundle::FromStored(StoredBundle stored, const Core::TypeRegistry& types) {
  return Core::Make<Bundle>(std::make_shared<AssetStore>(std::move(stored), types));
}

Core::Own<Bundle> Bundle::FromBytes(std::string bytes, const Core::TypeRegistry& types) {
  return Core::Make<Bundle>(std::make_shared<AssetStore>(std::move(bytes), types));
}

Bundle::Bundle(std::shared_ptr<AssetStore> opened) : store(std::move(opened)), name(store->BundleName()) {
  for (const auto& [id, entries] : store->Index().Members()) {
    paths.push_back(entries[0]["path"].TryText().value_or(id));
  }
  if (Core::Runtime* runtime = Core::Runtime::TryCurrent()) {
    OpenBundles& open = runtime->Local<OpenBundles>();
    open.Prune();
    open.bundles.emplace_back(this);
  }
}

bool Bundle::Contains(std::string_view asset) const {
  return store && !KeysOf(asset).empty();
}

std::vector<Core::Own<FileAsset>> Bundle::LoadFiles() const {
  std::vector<Core::Own<FileAsset>> files;
  for (const auto& [id, entries] : Store().Index().Members()) {
    for (const std::string& key : KeysOf(id)) {
      if (store->IsFile(key)) files.push_back(store->Load(key).As<FileAsset>());
    }
  }
  return files;
}

void Bundle::Verify() const {
  Store().Verify();
}

void Bundle::Unload(bool destroyLoadedAssets) {
  // The pointer is emptied before the release begins, so a second call, such as the one from
  // OnRetire, finds nothing left to do.
  if (store) std::exchange(store, nullptr)->Release(destroyLoadedAssets);
}

void Bundle::ReleaseUnused() {
  if (store) store->ReleaseUnused();
}

int ReleaseUnusedAssets() {
  Core::Runtime* runtime = Core::Runtime::TryCurrent();
  if (runtime == nullptr) return 0;
  OpenBundles& open = runtime->Local<OpenBundles>();
  open.Prune();
  // A copy is walked, so that a bundle opened or pruned during a release cannot invalidate the
  // loop.
  const std::vector<Core::Ref<Bundle>> bundles = open.bundles;
  int released = 0;
  for (const Core::Ref<Bundle>& bundle : bundles) {
    if (!bundle) continue;
    bundle->ReleaseUnused();
    ++released;
  }
  return released;
}

AssetStore& Bundle::Store() const {
  if (!store) throw BundleError(fmt::format("The bundle {} has been unloaded", name));
  return *store;
}

std::vector<std::string> Bundle::KeysOf(std::string_view asset) const {
  const std::string wanted = Core::ToLower(asset);
  const bool isPath = wanted.find('/') != std::string::npos;
  // A path is cut to its bare name, so "Assets/Menu/Title.png" looks up "title"; text without a
  // slash is taken whole, so "title.png" would keep its extension.
  const std::string id = isPath ? std::filesystem::path(wanted).stem().string() : wanted;
  std::vector<std::string> keys;
  for (const Core::Value& entry : Store().Index()[id].Items())
    keys.push_back(entry["key"].TryText().value_or(""));
  return keys;
}

Core::Own<Asset> Bundle::LoadAs(std::string_view asset, const Core::TypeInfo& type) const {
  const std::vector<std::string> keys = KeysOf(asset);
  if (keys.empty()) throw BundleError(fmt::format("The bundle {} has no asset {}", name, asset));
  // One id may cover assets of several types; the first in index order that fits is returned, and
  // those tried before it have been loaded too.
  for (const std::string& key : keys) {
    Core::Own<Asset> loaded = store->Load(key);
    if (type.fromObject(loaded.Get())) return loaded;
  }
  throw BundleError(fmt::format("The asset {} of bundle {} is no {}", asset, name, type.name));
}

}  // namespace Engine
