// What the lobby asks of the big-prize machine's progress, station and medallions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/gilded_engine/model.h"
#include "app/pickable_medallion/pickable_medallion.h"
#include "core/callback.h"

namespace Qor::Modules::GildedEngine {

// What the host's tutorial asks of the machine's station in the lobby.
class IWhirlboxLobbyController {
 public:
  virtual ~IWhirlboxLobbyController() = default;
  // With a tutorial pending it acts as a press of the station's button, and never calls back.
  virtual void TryShowFTUE(Core::Action<> completed) = 0;
};

}  // namespace Qor::Modules::GildedEngine

namespace Qor::Modules::FreeMedallions {

class IFreeMedallionsService {
 public:
  virtual ~IFreeMedallionsService() = default;
  // Also names the place where it waits.
  virtual bool AnyFreeMedallionAvailable(std::string& locationName) const = 0;
  // Has the host announce it, now or when next tapped.
  virtual void ShowNotification(bool queued, const std::string& locationName) = 0;
  virtual void RemoveNotification() = 0;
  // A location is a machine's game id.
  virtual bool HasFreeMedallion(const std::string& location) const = 0;
  // `onComplete` gets the tokens and the medallions gained.
  virtual void ConsumeMedallion(const std::string& location,
                                Core::Action<std::int64_t, std::int32_t> onComplete,
                                Core::Action<> onError) = 0;
};

}  // namespace Qor::Modules::FreeMedallions
