#pragma once

#include <string>

#include "core/callback.h"

namespace Plinth::ScreenManagement {

// Asks the player whether to try a failed backend call again.
class IReconnectDialogService {
 public:
  virtual ~IReconnectDialogService() = default;
  virtual void ShowReconnectDialog(Core::Action<> reconnectCallback, Core::Action<> cancelCallback = {},
                                   const std::string& weftResponse = "", const std::string& message = "") = 0;
};

}  // namespace Plinth::ScreenManagement
