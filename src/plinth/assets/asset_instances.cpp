// The half of AssetLoadingService that makes things from loaded bundles.
#include <algorithm>
#include <ranges>

#include "core/runtime.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "plinth/assets/asset_loader.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::AssetLoading {
namespace {

using InitializableParts = std::vector<Core::Ref<IInitializableAsset>>;

// A part that has been destroyed is not waited for.
bool ArePartsReady(const InitializableParts& parts) {
  return std::ranges::all_of(parts, [](const Core::Ref<IInitializableAsset>& part) {
    return !part || part->State() == InitializationState::Ready;
  });
}

// Collects the instances of one InstantiatePrefabs call; the callbacks that it hands out keep it alive.
class MultiAssetLoader final : public Core::Object {
 public:
  explicit MultiAssetLoader(std::size_t count) : pending(count) {}

  InstanceCallback Expect(const std::string& assetId) {
    return {Core::Own(this), [this, assetId](Engine::Node* instance) {
              instances[assetId] = instance;
              if (--pending == 0) Completed.Raise(instances);
            }};
  }

  Core::Event<InstanceMap> Completed;

 private:
  std::size_t pending;
  InstanceMap instances;
};

}  // namespace

bool AssetLoadingService::AssetExists(const std::string& assetId) const {
  return bundlesByAsset.contains(Core::ToLower(assetId));
}

const Engine::Bundle& AssetLoadingService::BundleOf(const std::string& assetId) const {
  const std::string id = Core::ToLower(assetId);
  const auto holders = bundlesByAsset.find(id);
  if (holders == bundlesByAsset.end()) throw Engine::BundleError("Asset path for id " + id + " is not found");
  for (const std::string& bundleId : std::views::reverse(holders->second)) {
    const auto loaded = loadedBundles.find(bundleId);
    if (loaded != loadedBundles.end()) return *loaded->second.Bundle;
  }
  throw Engine::BundleError("The bundle for asset id " + id + " (" + holders->second.back() +
                            ") is not loaded");
}

void AssetLoadingService::LoadAsset(const std::string& assetId, const Core::TypeInfo& type,
                                    AssetCallback callback) {
  const Engine::Bundle& bundle = BundleOf(assetId);
  Core::Guarded(
      [&] { Core::After(0, {this, [asset = bundle.LoadAs(assetId, type), callback] { callback(asset); }}); });
}

// The template is taken at once, so the caller may unload its bundle right after asking.
AssetLoadingService::Instantiation AssetLoadingService::Prepare(const std::string& assetId,
                                                                Engine::Node* parent,
                                                                Core::Container& context) const {
  const Engine::Bundle& bundle = BundleOf(assetId);
  Instantiation job{
      .assetId = assetId, .parent = parent, .hasParent = parent != nullptr, .container = context};
  Core::Guarded([&] { job.stored = bundle.Load<Engine::Template>(assetId); });
  return job;
}

// Nothing is made for a parent or container that has gone in the meantime, nor for callers who have let go.
Engine::Node* AssetLoadingService::MakeInstance(const Instantiation& job) {
  if (!job.stored || !job.container || (job.hasParent && !job.parent) || job.IsAbandoned()) return nullptr;
  Engine::Node* instance = nullptr;
  Core::Guarded([&] { instance = &job.stored->Instantiate(job.parent.Get(), job.container.Get()); });
  return instance;
}

void AssetLoadingService::InstantiatePrefab(const std::string& assetId, Engine::Node* parent,
                                            InstanceCallback callback, InstanceCallback onInstantiation) {
  Instantiation job = Prepare(assetId, parent, container);
  job.awaited = callback || onInstantiation;
  job.callback = std::move(callback);
  job.onInstantiation = std::move(onInstantiation);
  Core::StartRoutine(this, RunInstantiation(std::move(job)));
}

// A picture is otherwise decoded when it is first drawn, and a screen waits for all of its own. With no
// window nothing has been drawn, and nothing is decoded ahead.
void AssetLoadingService::PreparePictures(const std::string& assetId) {
  auto* renderer = container.TryResolve<Engine::Renderer>();
  Engine::Window* window = renderer != nullptr ? renderer->GetWindow() : nullptr;
  if (window == nullptr || !AssetExists(assetId)) return;
  Core::Guarded([&] {
    const auto stored = BundleOf(assetId).Load<Engine::Template>(assetId);
    std::vector<Core::Own<Engine::Asset>> pictures = stored->NamedAssets(Core::TypeOf<Engine::Sprite>());
    for (const Core::Own<Engine::Asset>& picture : pictures) {
      if (Engine::Bitmap* bitmap = picture.As<Engine::Sprite>()->GetBitmap())
        window->Device().Awaits(*bitmap);
    }
    preparedPictures[Core::ToLower(assetId)] = std::move(pictures);
  });
}

// An instance is made only while someone still waits for it. One that nobody has been handed yet is destroyed
// when its caller lets go, so that it never runs on its own, unowned: a game whose load was cancelled would
// otherwise go on to start, and report itself started, in the place the player went to instead.
Core::Routine AssetLoadingService::RunInstantiation(Instantiation job) {
  co_await Core::NextFrame();
  const Core::Ref<Engine::Node> instance = MakeInstance(job);
  preparedPictures.erase(Core::ToLower(job.assetId));
  bool handedOver = false;
  if (instance) {
    handedOver = static_cast<bool>(job.onInstantiation);
    Core::Guarded([&] { job.onInstantiation(instance.Get()); });
    co_await Core::NextFrame();
  }
  const auto isLetGo = [&] { return !handedOver && job.IsAbandoned(); };
  if (instance) {
    const std::vector<IInitializableAsset*> found = instance->GetAllInChildren<IInitializableAsset>();
    const InitializableParts parts(found.begin(), found.end());
    co_await Core::Until([&] { return isLetGo() || ArePartsReady(parts); });
  }
  if (isLetGo()) {
    if (instance) instance->Destroy();
    co_return;
  }
  OnPrefabInstantiated.RaiseGuarded(instance.Get());
  job.callback(instance.Get());
}

void AssetLoadingService::InstantiatePrefabInContext(Core::Container& context, const std::string& assetId,
                                                     Engine::Node* parent, InstanceCallback callback,
                                                     InstanceCallback onInstantiation) {
  Instantiation job = Prepare(assetId, parent, context);
  job.awaited = callback || onInstantiation;
  job.callback = std::move(callback);
  job.onInstantiation = std::move(onInstantiation);
  preparedPictures.erase(Core::ToLower(assetId));
  Core::StartRoutine(this, RunInstantiationInContext(std::move(job)));
}

Core::Routine AssetLoadingService::RunInstantiationInContext(Instantiation job) {
  co_await Core::NextFrame();
  if (job.IsAbandoned()) co_return;
  const Core::Ref<Engine::Node> instance = MakeInstance(job);
  const bool handedOver = instance && job.onInstantiation;
  Core::Guarded([&] { job.onInstantiation(instance.Get()); });
  co_await Core::NextFrame();
  if (!instance) {
    QorLog::LogHandledException(Engine::BundleError("Failed to load asset: " + job.assetId));
    co_return;
  }
  const auto isLetGo = [&] { return !handedOver && job.IsAbandoned(); };
  const InitializableParts root{instance->Get<IInitializableAsset>()};
  co_await Core::Until([&] { return isLetGo() || ArePartsReady(root); });
  if (!instance) co_return;
  if (isLetGo()) {
    instance->Destroy();
  } else {
    job.callback(instance.Get());
  }
}

Core::Handle AssetLoadingService::InstantiatePrefabs(const std::vector<std::string>& assetIds,
                                                     Engine::Node* parent, Core::Action<InstanceMap> complete,
                                                     InstanceCallback onInstantiation) {
  return InstantiatePrefabs(assetIds, std::vector(assetIds.size(), parent), complete, onInstantiation);
}

Core::Handle AssetLoadingService::InstantiatePrefabs(const std::vector<std::string>& assetIds,
                                                     const std::vector<Engine::Node*>& parents,
                                                     Core::Action<InstanceMap> complete,
                                                     InstanceCallback onInstantiation) {
  if (assetIds.size() != parents.size()) throw std::invalid_argument("Mismatch between ids and parents.");
  if (assetIds.empty()) return Core::After(0, {this, [complete] { complete({}); }});
  const auto loader = Core::Make<MultiAssetLoader>(assetIds.size());
  for (std::size_t i = 0; i < assetIds.size(); ++i) {
    InstantiatePrefab(assetIds[i], parents[i], loader->Expect(assetIds[i]), onInstantiation);
  }
  return loader->Completed.Add(this, [complete](const InstanceMap& instances) { complete(instances); });
}

}  // namespace Plinth::AssetLoading
