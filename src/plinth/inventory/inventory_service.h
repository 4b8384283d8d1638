#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/callback.h"
#include "core/ordered_map.h"
#include "plinth/orchestration/task.h"
#include "weft/families/store_models.h"

namespace Weft::SDK {
struct WeftEnvironment;
class WeftOptions;
namespace store {
class WeftStoreClient;
}
}  // namespace Weft::SDK

namespace Plinth::Authentication {
class IAuthenticationService;
}

namespace Plinth::Progressions {
class IProgressionsModel;
}

namespace Plinth::Inventory {

using InventoryItem = Weft::SDK::store::Model::StoreV1InventoryItemModel;
using InventoryList = std::vector<InventoryItem>;

// What the backend has granted to the player, as of the last fetch. A question about a product is answered
// from its first item. Any callback may be empty.
class IInventoryService {
 public:
  using Query = Core::OrderedMap<std::string, std::string>;

  virtual ~IInventoryService() = default;

  virtual const InventoryList& InventoryItems() const = 0;
  virtual void GetInventory(const Query& queryParams, Core::Action<InventoryList> successCallback,
                            Core::Action<> errorCallback) = 0;
  // Everything, up to 300 items.
  void GetInventory(Core::Action<InventoryList> successCallback = {}, Core::Action<> errorCallback = {});
  virtual void ConsumeItem(const std::string& productSku, Core::Action<> successCallback,
                           Core::Action<> errorCallback) = 0;
  // Signed as master, for the debug tools. The items here stay until the next fetch.
  virtual void DeleteUserInventory() = 0;
  // Counts the product as held until the next fetch; nothing is sent.
  virtual void AddLocalItem(const std::string& productId) = 0;
  // Forgets the product's items until the next fetch; nothing is sent.
  virtual void RemoveLocalItem(const std::string& productId) = 0;

  virtual bool IsInventoryItemContains(std::string_view productId) const = 0;
  // Null when there is none. It lasts until the items change.
  virtual const InventoryItem* GetInventoryItem(std::string_view productId) const = 0;
  virtual bool IsItemTemporary(std::string_view productId) const = 0;
  virtual bool IsItemExpired(std::string_view productId) const = 0;
  // 0 for an item that is missing, lasting or expired.
  virtual float GetTemporaryItemRemainingTimeInSec(std::string_view productId) const = 0;
};

// Fetches again whenever a level changes, since levels bring items.
class InventoryService final : public Core::Object, public IInventoryService {
 public:
  InventoryService(const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                   Authentication::IAuthenticationService& authenticationService,
                   Progressions::IProgressionsModel& progressionsModel);
  ~InventoryService() override;

  using IInventoryService::GetInventory;

  const InventoryList& InventoryItems() const override { return items; }
  void GetInventory(const Query& queryParams, Core::Action<InventoryList> successCallback,
                    Core::Action<> errorCallback) override;
  void ConsumeItem(const std::string& productSku, Core::Action<> successCallback,
                   Core::Action<> errorCallback) override;
  void DeleteUserInventory() override;
  void AddLocalItem(const std::string& productId) override { items.push_back({.productId = productId}); }
  void RemoveLocalItem(const std::string& productId) override {
    std::erase_if(items, [&](const InventoryItem& item) { return item.productId == productId; });
  }

  bool IsInventoryItemContains(std::string_view productId) const override;
  const InventoryItem* GetInventoryItem(std::string_view productId) const override;
  bool IsItemTemporary(std::string_view productId) const override;
  bool IsItemExpired(std::string_view productId) const override;
  float GetTemporaryItemRemainingTimeInSec(std::string_view productId) const override;

 private:
  void Keep(InventoryList fetched);
  // Empty for an item that is missing or lasting.
  std::optional<double> MillisecondsLeft(std::string_view productId) const;

  Authentication::IAuthenticationService& authenticationService;
  Core::Own<Weft::SDK::store::WeftStoreClient> client;
  InventoryList items;
  double fetchTimestampInMs = 0;
};

class FetchInventoryTask final : public Orchestration::TimedAbstractTask, public Orchestration::IAbortable {
 public:
  explicit FetchInventoryTask(IInventoryService& inventoryService) : inventoryService(inventoryService) {}

  void Execute() override;
  void Abort() override { Complete(); }
  void FetchInventoryFail() { OnTaskFail.Raise(*this); }

  Core::Event<Orchestration::ITask&> OnTaskFail;

 private:
  IInventoryService& inventoryService;
};

}  // namespace Plinth::Inventory
