/*
 * Declares the purchase signals and binds the two purchase services to the interfaces that
 * consumers ask for.
 */
#include "plinth/purchases/installer.h"

#include "engine/device/device.h"
#include "plinth/analytics/signals.h"
#include "plinth/purchases/interactive_purchase.h"
#include "plinth/purchases/runtime_purchase_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Plinth::Purchases {

void PurchasesMonoInstaller::InstallBindings(Core::Container& container) {
  using namespace Analytics;
  container
      .DeclareSignal<PurchaseSetupFailedSignal, PendingPurchaseBeginSignal, PendingPurchaseCompletedSignal,
                     PendingPurchaseCancelledSignal, PendingPurchaseFailedSignal>();
  container.Bind<RuntimeIAPPurchaseService>().As<IPurchaseService>();
  // Transient because an instance holds the product and callbacks of one purchase: with a shared
  // one, a consumer's request would be cancelled while another's is running.
  container.Bind<InteractivePurchaseService>().As<IInteractivePurchaseService>().Transient();
}

}  // namespace Plinth::Purchases
