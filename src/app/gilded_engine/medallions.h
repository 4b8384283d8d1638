// What the lobby asks of the big-prize machine's progress, station and medallions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/callback.h"

namespace Qor::Modules::GildedEngine {

class IGildedEngineModel {
 public:
  virtual ~IGildedEngineModel() = default;
  virtual float LevelProgress() const = 0;
};

// The component of the machine's station in the lobby.
class WhirlboxLobbyController {
 public:
  virtual ~WhirlboxLobbyController() = default;
  // With a tutorial pending it acts as a press of the station's button, and never calls back.
  virtual void TryShowFTUE(Core::Action<> completed) = 0;
};

// The component of a medallion that lies on the screen.
class PickableMedallion {
 public:
  virtual ~PickableMedallion() = default;
  // Makes it collect itself. `onComplete` gets the new balance.
  virtual void SetAutollectCollectParameters(std::optional<float> autoCollectDelay, bool updateBalance,
                                             Core::Action<std::int64_t> onComplete,
                                             Core::Action<> onFail) = 0;
  virtual void SetLayer(std::int32_t sortingOrder) = 0;
  // Flies it into the balance.
  virtual void Collect(Core::Action<> onComplete) = 0;

  Core::Action<> OnMedallionPicked;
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
