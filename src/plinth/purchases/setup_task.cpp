#include "plinth/purchases/setup_task.h"

#include "engine/net/network.h"

namespace Plinth::Purchases {

void SetupPurchaseServiceTask::Execute() {
  if (!Engine::Network::Current().IsReachable()) return OnTaskFail.Raise(*this);
  TimedAbstractTask::Execute();
  // Left-over transactions are settled after the task's sequence has gone, so the callback keeps the task.
  purchaseService.Setup({this, &SetupPurchaseServiceTask::Complete},
                        {Core::Own(this), &SetupPurchaseServiceTask::DefaultPendingPurchaseCallback});
}

}  // namespace Plinth::Purchases
