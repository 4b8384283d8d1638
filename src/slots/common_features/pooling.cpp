/*
 * Keeps a queue of waiting scene objects for each id. OnStart fills the queues from the
 * configuration that Init stored, GetFromPool takes from the front and grows an empty queue, and
 * ReturnToPool adds at the back. Init must therefore run before OnStart, and a request made before
 * the queues are filled gets null.
 */
#include "slots/common_features/pooling.h"

#include <algorithm>
#include "engine/scene/context.h"

namespace Qor::Slots::CommonModules::Pooling {

void PoolableItemConfig::Describe(Core::TypeTable<PoolableItemConfig>& type) {
  using Self = PoolableItemConfig;
  type.Field("Id", &Self::Id)
      .Field("Description", &Self::Description)
      .Field("Prefab", &Self::Prefab)
      .Field("poolInitialSize", &Self::poolInitialSize);
}

void PoolConfigVO::Describe(Core::TypeTable<PoolConfigVO>& type) {
  type.Field("PoolableItemConfigs", &PoolConfigVO::PoolableItemConfigs);
}

void PoolableObjectView::Describe(Core::TypeTable<PoolableObjectView>& type) {
  using Self = PoolableObjectView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("objectId", &Self::objectId)
      .Method("SendToPool", &Self::SendToPool);
}

void PoolManager::Describe(Core::TypeTable<PoolManager>& type) {
  type.Base<Component>().Inject(&PoolManager::Init).Field("poolParent", &PoolManager::poolParent);
}

void PoolManager::Init(const PoolConfigVO& poolConfig, Core::Container& container) {
  config = poolConfig;
  instantiator = container;
}

void PoolManager::OnStart() {
  for (const PoolableItemConfig& item : config.PoolableItemConfigs) GrowPool(item);
}

void PoolManager::GrowPool(const PoolableItemConfig& item) {
  // A size of zero or less makes no copies, so the id gets no queue.
  for (int made = 0; made < item.poolInitialSize; ++made) {
    Engine::Node& copy = item.Prefab->Instantiate(poolParent.Get(), instantiator.Get());
    // A copy in which no PoolableObjectView is found does not join the queue.
    if (auto* view = copy.Get<PoolableObjectView>()) poolableObjectsMap[item.Id].emplace_back(*view);
  }
}

const PoolableItemConfig& PoolManager::ObjectIdToPoolConfig(const std::string& objectId) const {
  const auto found = std::ranges::find(config.PoolableItemConfigs, objectId, &PoolableItemConfig::Id);
  if (found == config.PoolableItemConfigs.end())
    throw std::out_of_range("No pool is configured for " + objectId);
  // Refers into config, and is the first entry if two share an id.
  return *found;
}

PoolableObjectView* PoolManager::GetFromPool(const std::string& objectId) {
  if (!poolableObjectsMap.contains(objectId)) return nullptr;
  auto& waiting = poolableObjectsMap.at(objectId);
  // Grows by the full initial size: with 3, a fourth request while three are out makes three more,
  // hands out one and leaves two. The reference stays valid, since a map does not move its
  // entries.
  if (waiting.empty()) GrowPool(ObjectIdToPoolConfig(objectId));
  if (waiting.empty()) return nullptr;
  PoolableObjectView& view = *waiting.front();
  waiting.pop_front();
  // The top of the game, so that it ends with the game.
  view.GetNode().SetParent(Engine::DefaultParent(*instantiator), Engine::Keep::World);
  return &view;
}

void PoolManager::ReturnToPool(const std::string& objectId, PoolableObjectView& view) {
  // Without a pool parent the view stays where it is in the scene, but still joins the queue.
  if (poolParent) {
    view.GetNode().SetParent(poolParent.Get());
    view.GetNode().SetPosition(poolParent->Position());
  }
  // Makes the queue if the id has none. Return a view once for each time it is taken, or it will
  // wait twice and be handed to two users.
  poolableObjectsMap[objectId].emplace_back(view);
}

}  // namespace Qor::Slots::CommonModules::Pooling
