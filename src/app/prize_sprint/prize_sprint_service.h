#pragma once

#include "core/callback.h"

namespace Qor::Modules::PrizeSprint {

// What the HUD asks of the timed tournament.
class IPrizeSprintService {
 public:
  virtual ~IPrizeSprintService() = default;

  // Calls back whether or not there is a widget to show.
  virtual void CreateNewWidget(Core::Action<> callback) = 0;
};

}  // namespace Qor::Modules::PrizeSprint
