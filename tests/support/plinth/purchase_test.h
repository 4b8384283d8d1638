/*
 * Buys products through the purchase services and collects the status reports in one list. The
 * constructor adds the purchase bindings to the container before anything starts it. Recorder
 * supplies the callback that fills `statuses`, and AwaitEnd steps until the newest entry is a
 * final one.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/device/device.h"
#include "plinth/purchases/installer.h"
#include "plinth/purchases/purchase_service.h"
#include "plinth/purchases/store_service.h"
#include "support/plinth/account_test.h"

namespace Testing {

// The real purchase services, between the platform store's stand-in and the local backend.
class PurchaseTest : public AccountTest {
 protected:
  using PurchaseStatus = Plinth::Purchases::PurchaseStatus;
  using StatusInfo = Plinth::Purchases::PurchaseStatusInfo;

  explicit PurchaseTest(Engine::ApplicationOptions options = {}) : AccountTest(std::move(options)) {
    installer.GetNode().Add<Plinth::Purchases::PurchasesMonoInstaller>().InstallBindings(container);
  }

  Plinth::Purchases::IPurchaseService& Purchases() { return Get<Plinth::Purchases::IPurchaseService>(); }
  Plinth::Purchases::IStoreService& Store() { return Get<Plinth::Purchases::IStoreService>(); }
  Engine::PlatformStore& Platform() { return Get<Engine::Device>().store; }

  void AddProduct(const Backend::Product& product) {
    backend.EditData([product](Backend::GameData& data) { data.products.push_back(product); });
  }

  Plinth::Purchases::ProductPtr Product(const std::string& sku) {
    const auto fetch = [&](auto done) { Store().GetProductBySkuAsync(sku, done, {}); };
    // value() throws when no product arrived in time, so a caller does not go on with an empty
    // one.
    return AwaitResult<Plinth::Purchases::ProductPtr>(fetch).value();
  }

  void SetUpPurchases() {
    Await([&](auto done) { Purchases().Setup(done, Recorder()); });
  }

  // Steps until the purchase has ended in some way, and returns its last status.
  StatusInfo Buy(const std::string& sku) {
    const Plinth::Purchases::ProductPtr product = Product(sku);
    // Emptied before the purchase begins, or AwaitEnd could take the end of an earlier purchase
    // for this one's.
    statuses.clear();
    Purchases().PurchaseItem(product, Recorder());
    return AwaitEnd();
  }

  StatusInfo AwaitEnd() {
    const auto hasEnded = [&] {
      // Relies on the order of the enum: whatever comes after Pending counts as an end.
      return !statuses.empty() && statuses.back().PurchaseStatus > PurchaseStatus::Pending;
    };
    // A wait in vain gives a default StatusInfo, not the last pending one.
    return StepUntil(hasEnded) ? statuses.back() : StatusInfo();
  }

  Core::Action<StatusInfo> Recorder() {
    return {&owner, [this](const StatusInfo& status) { statuses.push_back(status); }};
  }

  std::vector<StatusInfo> statuses;
};

}  // namespace Testing
