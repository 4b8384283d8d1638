/*
 * Reacts to changes in a purchase's status in two separate ways. One listener subscribes to the
 * purchase service and credits the medallions that come on top of a bundle. The other is a
 * callback for pending purchases, which turns each status into an analytics signal and reloads the
 * token balance once a purchase completes.
 */
#include "app/store/purchase_listeners.h"

#include "app/store/balance_products.h"
#include "plinth/analytics/signals.h"

namespace Qor::Modules::Purchases {

using Plinth::Purchases::PurchaseStatus;
using Plinth::Purchases::PurchaseStatusInfo;

BundleMedallionAssigner::BundleMedallionAssigner(std::string adjustmentSource,
                                                 Plinth::Purchases::IPurchaseService& purchaseService,
                                                 Plinth::Balance::IBalanceService& balanceService,
                                                 GildedEngine::IGildedEngineService& gildedEngine)
    : adjustmentSource(std::move(adjustmentSource)),
      balanceService(balanceService),
      gildedEngine(gildedEngine) {
  purchaseService.PurchaseStatusChanged.Add(this, &BundleMedallionAssigner::OnPurchaseStatus);
}

void BundleMedallionAssigner::OnPurchaseStatus(const PurchaseStatusInfo& info) {
  // A purchase reports several statuses on its way, and crediting on any but Completed would pay
  // out early or more than once.
  if (info.PurchaseStatus != PurchaseStatus::Completed) return;
  const auto* bundle = dynamic_cast<const BundleProduct*>(info.Product.get());
  // The cast gives null for a missing product and for one that is no bundle, so that test has to
  // come first. While the machine is locked the medallions are not credited, and nothing here
  // remembers them for later.
  if (bundle == nullptr || bundle->Medallions() <= 0 || !gildedEngine.MachineIsUnlocked()) return;
  // A bundle whose medallionsAmount is 50 asks for 50 medallions, recorded under the source text
  // that the installer passed in.
  balanceService.UpdateBalanceAsync("medallion", bundle->Medallions(), nullptr, nullptr, true,
                                    adjustmentSource);
}

void BrightwellSetupPurchaseServiceTask::DefaultPendingPurchaseCallback(const PurchaseStatusInfo& info) {
  using namespace Plinth::Analytics;
  switch (info.PurchaseStatus) {
    case PurchaseStatus::Started:
      Bus().Fire(PendingPurchaseBeginSignal{.Product = info.Product});
      break;
    // The purchase is still open, so there is no outcome to report yet.
    case PurchaseStatus::Pending:
      break;
    case PurchaseStatus::Completed:
      Bus().Fire(PendingPurchaseCompletedSignal{.Product = info.Product,
                                                .TransactionId = info.NativeStoreTransactionID});
      // Tokens are loaded afresh from the balance service and not added up here, unlike the
      // medallions above.
      balanceService.LoadBalanceAsync("token", nullptr);
      break;
    case PurchaseStatus::Cancelled:
      Bus().Fire(PendingPurchaseCancelledSignal{});
      break;
    case PurchaseStatus::Error:
      Bus().Fire(PendingPurchaseFailedSignal{.ErrorDescription = info.Message});
      break;
  }
}

}  // namespace Qor::Modules::Purchases
