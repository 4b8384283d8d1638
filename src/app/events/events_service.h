#pragma once

#include "core/callback.h"

namespace Qor::Modules::Events {

// The collectable and quest events.
class IEventsService {
 public:
  virtual ~IEventsService() = default;
  virtual bool CanFTUEShow() const = 0;
  virtual void ShowLobbyFTUE(Core::Action<> close) = 0;
  virtual void ShowGameFTUE() = 0;
};

}  // namespace Qor::Modules::Events
