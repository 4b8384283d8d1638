// The lobby's other features as they are when switched off.
#pragma once

#include "app/ads/ads_services.h"
#include "app/gilded_engine/medallions.h"
#include "app/prize_sprint/prize_sprint_service.h"

namespace Qor::Modules::Pending {

class IdlePrizeSprintService : public Core::Object, public PrizeSprint::IPrizeSprintService {
 public:
  void CreateNewWidget(Core::Action<> callback) override { callback(); }
};

}  // namespace Qor::Modules::Pending
