/*
 * Keeps a local copy of the player's items and answers questions about them without a request. A
 * fetch replaces the whole list through Keep, which also notes the time, and the time left on a
 * temporary item is counted down from there. ConsumeItem changes the list only once the request
 * has succeeded. A level change in either direction fetches again, and FetchInventoryTask wraps
 * one fetch as a task.
 */
#include "plinth/inventory/inventory_service.h"

#include <algorithm>

#include "core/runtime.h"
#include "engine/net/network.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/networking/replies.h"
#include "plinth/progressions/progressions_model.h"
#include "weft/families/store.h"

namespace Plinth::Inventory {

using Networking::Judged;
using Networking::Reported;

struct GetInventoryException : Networking::ReportedError<"Get inventory failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};

void IInventoryService::GetInventory(Core::Action<InventoryList> successCallback,
                                     Core::Action<> errorCallback) {
  GetInventory({{"query", "{}"}, {"limit", "300"}}, successCallback, errorCallback);
}

InventoryService::InventoryService(const Weft::SDK::WeftEnvironment& environment,
                                   const Weft::SDK::WeftOptions& options,
                                   Authentication::IAuthenticationService& authenticationService,
                                   Progressions::IProgressionsModel& progressionsModel)
    : authenticationService(authenticationService),
      client(Weft::SDK::store::WeftStoreClient::Builder().Build(environment, options,
                                                                Weft::SDK::MasterSecret::With)) {
  // Fetched without callbacks, so the outcome shows only in the items.
  progressionsModel.ProgressionLevelUp.Add(this, [this] { GetInventory(); });
  progressionsModel.ProgressionLevelDown.Add(this, [this] { GetInventory(); });
  QorLog::LogDebug("InventoryService::InventoryService - InventoryService initialized");
}

InventoryService::~InventoryService() = default;

void InventoryService::GetInventory(const Query& queryParams, Core::Action<InventoryList> successCallback,
                                    Core::Action<> errorCallback) {
  using Found = Weft::SDK::store::Model::StoreV1InventorySearchModel;
  const auto onSuccess = [this, successCallback](const Found& found) {
    // Kept before the callback runs, so the caller receives the filtered list and can already put
    // questions to the service.
    Keep(found.data);
    QorLog::LogDebug("InventoryService::GetInventory - Successfully gotten user inventory");
    successCallback(items);
  };
  const auto onFailure = Reported<GetInventoryException>(
      "InventoryService::GetInventory - Error getting user inventory. Check response - {0}", errorCallback);
  client->getInventorySearch(authenticationService.CurrentSession().SessionToken, queryParams,
                             {this, Judged(onSuccess, onFailure)});
}

void InventoryService::Keep(InventoryList fetched) {
  items = std::move(fetched);
  // In milliseconds, the unit of remainingTime, so that MillisecondsLeft can subtract one from the
  // other.
  fetchTimestampInMs = Core::RealTime() * 1000;
  // Drops what had already expired when it was fetched. Items without a remaining time last and
  // are kept. An item that runs out later stays in the list until the next fetch, which is why
  // IsItemExpired exists.
  std::erase_if(items,
                [](const InventoryItem& item) { return item.remainingTime && *item.remainingTime <= 0; });
}

void InventoryService::ConsumeItem(const std::string& productSku, Core::Action<> successCallback,
                                   Core::Action<> errorCallback) {
  const auto onSuccess = [this, productSku, successCallback] {
    // Looked up when the reply arrives, since the list may have changed since the request. Only
    // the first match goes: with two items of the same product, one is left. If there is none, the
    // call still counts as a success.
    const auto consumed = std::ranges::find(items, productSku, &InventoryItem::productId);
    if (consumed != items.end()) items.erase(consumed);
    QorLog::LogDebug("InventoryService::ConsumeItem - Successfully consumed inventory item with sku: {0}",
                     productSku);
    successCallback();
  };
  const auto onFailure = Reported<GetInventoryException>(
      "InventoryService::ConsumeItem - Error consuming inventory item. Check response - {0}", errorCallback);
  client->consumeInventoryItem({.productId = productSku}, authenticationService.CurrentSession().SessionToken,
                               {}, {this, Judged(onSuccess, onFailure)});
}

void InventoryService::DeleteUserInventory() {
  // A named object, so it lasts until the request below has been made.
  const Weft::SDK::MasterSigning asMaster(*client);
  client->deleteUserInventory({.userId = authenticationService.CurrentSession().CurrentUser.Id}, nullptr);
}

bool InventoryService::IsInventoryItemContains(std::string_view productId) const {
  return GetInventoryItem(productId) != nullptr;
}

const InventoryItem* InventoryService::GetInventoryItem(std::string_view productId) const {
  const auto found = std::ranges::find(items, productId, &InventoryItem::productId);
  return found != items.end() ? &*found : nullptr;
}

// Also true for an item that has run out but is still in the list.
bool InventoryService::IsItemTemporary(std::string_view productId) const {
  return MillisecondsLeft(productId).has_value();
}

bool InventoryService::IsItemExpired(std::string_view productId) const {
  const std::optional<double> left = MillisecondsLeft(productId);
  // A missing or lasting item has no time left to measure and does not count as expired.
  return left && *left <= 0;
}

float InventoryService::GetTemporaryItemRemainingTimeInSec(std::string_view productId) const {
  // Milliseconds become seconds, and a negative rest is raised to 0: 45000 gives 45, and -2000
  // gives 0.
  return static_cast<float>(std::max(MillisecondsLeft(productId).value_or(0), 0.0) / 1000);
}

std::optional<double> InventoryService::MillisecondsLeft(std::string_view productId) const {
  const InventoryItem* item = GetInventoryItem(productId);
  if (item == nullptr || !item->remainingTime) return std::nullopt;
  // The rest at the fetch, less the time since. With 60000 left at a clock of 10000, a question at
  // 25000 gives 60000 - 15000 = 45000. The result goes below 0 once the item has expired.
  return static_cast<double>(*item->remainingTime) - (Core::RealTime() * 1000 - fetchTimestampInMs);
}

void FetchInventoryTask::Execute() {
  // Without a network no request is made and the base Execute is not run. Only OnTaskFail is
  // raised here, so whoever runs the task has to listen to it as well as to its completion.
  if (!Engine::Network::Current().IsReachable()) return FetchInventoryFail();
  TimedAbstractTask::Execute();
  inventoryService.GetInventory({this, &FetchInventoryTask::Complete},
                                {this, &FetchInventoryTask::FetchInventoryFail});
}

}  // namespace Plinth::Inventory
