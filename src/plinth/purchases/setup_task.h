#pragma once

#include "plinth/orchestration/task.h"
#include "plinth/purchases/purchase_service.h"

namespace Plinth::Purchases {

// Sets the purchase service up. It fails only without a network: an unavailable store completes it too.
class SetupPurchaseServiceTask : public Orchestration::TimedAbstractTask, public Orchestration::IAbortable {
 public:
  explicit SetupPurchaseServiceTask(IPurchaseService& purchaseService) : purchaseService(purchaseService) {}

  void Execute() override;
  void Abort() override { Complete(); }

  Core::Event<Orchestration::ITask&> OnTaskFail;

 protected:
  // Gets the statuses of transactions that nobody is waiting for, also after the task has completed.
  virtual void DefaultPendingPurchaseCallback(const PurchaseStatusInfo&) {}

 private:
  IPurchaseService& purchaseService;
};

}  // namespace Plinth::Purchases
