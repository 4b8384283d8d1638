/*
 * Describes pools of reusable scene objects and the contract for borrowing them. A user asks
 * IPoolManager for an object by id, and the object goes back through its own SendToPool, which
 * passes its objectId to the manager. Showing, hiding and resetting are left to the user or to a
 * derived view.
 */
#pragma once

#include <deque>
#include <map>
#include "core/container.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"

namespace Qor::Slots::CommonModules::Pooling {

class PoolableObjectView;

struct PoolableItemConfig {
  static void Describe(Core::TypeTable<PoolableItemConfig>& type);

  std::string Id;
  std::string Description;
  Core::Own<Engine::Template> Prefab;
  // Also the size of each growth.
  int poolInitialSize = 0;
};

struct PoolConfigVO {
  static void Describe(Core::TypeTable<PoolConfigVO>& type);

  std::vector<PoolableItemConfig> PoolableItemConfigs;
};

// Hands out scene objects, oldest first. It never shows or hides them.
class IPoolManager {
 public:
  virtual ~IPoolManager() = default;
  virtual void ReturnToPool(const std::string& objectId, PoolableObjectView& poolableObjectView) = 0;
  // Null for an id without a pool, and when an empty pool cannot grow.
  virtual PoolableObjectView* GetFromPool(const std::string& objectId) = 0;
};

class PoolableObjectView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PoolableObjectView>& type);
  void Init(IPoolManager& manager) { poolManager = manager; }
  // Virtual, so that a derived view can clean up before it goes back.
  virtual void SendToPool() { poolManager->ReturnToPool(objectId, *this); }

  // Must equal the Id of the item it was made from. The pool files new copies by that Id but
  // returned ones by this field, so a mismatch moves the view to another queue.
  std::string objectId;

 private:
  Core::Ref<IPoolManager> poolManager;
};

class PoolManager final : public Engine::Component, public IPoolManager {
 public:
  static void Describe(Core::TypeTable<PoolManager>& type);
  void Init(const PoolConfigVO& poolConfig, Core::Container& container);

  void ReturnToPool(const std::string& objectId, PoolableObjectView& view) override;
  PoolableObjectView* GetFromPool(const std::string& objectId) override;

 private:
  void OnStart() override;
  void GrowPool(const PoolableItemConfig& item);
  const PoolableItemConfig& ObjectIdToPoolConfig(const std::string& objectId) const;

  Core::Ref<Engine::Node> poolParent;
  PoolConfigVO config;
  // Given to each new copy, and used to find the parent for objects handed out.
  Core::Ref<Core::Container> instantiator;
  // Holds the waiting views; one that is handed out is not tracked until it returns.
  std::map<std::string, std::deque<Core::Ref<PoolableObjectView>>> poolableObjectsMap;
};

}  // namespace Qor::Slots::CommonModules::Pooling
