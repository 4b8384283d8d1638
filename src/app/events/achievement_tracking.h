// Turns the spins of a running slot game into achievement progress.
#pragma once

#include <cstdint>
#include <string>

#include "app/events/event_data.h"
#include "core/ordered_map.h"
#include "host/game_activation.h"
#include "plinth/orchestration/task.h"
#include "slots/spin/data.h"

namespace Qor::Slots::Bets {
class IBetModel;
}

namespace Qor::Slots::Services {
class ISpinService;
}

namespace Qor::Slots::Services::Signals {
class SpinResultReceivedSignal;
}

namespace Qor::Modules::Events {
class IEventsService;
}

namespace Qor::Brightwell::Achievements {

// One spin as the achievements see it.
struct SpinData {
  std::string GameId;
  Slots::SpinResultPtr SpinResult;
  Slots::GameSessionPtr GameSession;
  // The total bet when the result came.
  std::int64_t CurrentTotalBet = 0;
};

class IAchievementTrackingService {
 public:
  virtual ~IAchievementTrackingService() = default;

  virtual void RegisterAchievement(BaseAchievement& achievement) = 0;
  virtual void UnregisterAchievement(BaseAchievement& achievement) = 0;
  // Offers the spin to every registered achievement.
  virtual void TrackProgress(const SpinData& spinData) = 0;

  AchievementProgressTracked ProgressTracked;
};

// The achievements of the event's active quest, by id, in the order they came.
class AchievementTrackingService final : public Core::Object, public IAchievementTrackingService {
 public:
  void RegisterAchievement(BaseAchievement& achievement) override;
  void UnregisterAchievement(BaseAchievement& achievement) override;
  void TrackProgress(const SpinData& spinData) override;

 private:
  void OnAchievementProgressTracked(BaseAchievement& achievement, std::int64_t progressDelta);

  Core::OrderedMap<std::string, Core::Ref<BaseAchievement>> achievements;
};

// Listens to the spin results of the game that is running while the app is in its game state. The state
// runs it on entry and stops it on exit; it never completes by itself. Spins count only once the events are
// open to the player: what a player did before does not fill an event's baskets.
class AchievementTrackingServiceExecuteTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  AchievementTrackingServiceExecuteTask(IAchievementTrackingService& tracking,
                                        Modules::Games::IGameActivationModel& gameActivation,
                                        Modules::Events::IEventsService& events);

  void Execute() override;
  // Completes only while it listens to a game.
  void Complete() override;
  void Stop();

 private:
  void OnSpinResultReceived(const Slots::SpinResultPtr& spinResult);

  IAchievementTrackingService& tracking;
  Modules::Games::IGameActivationModel& gameActivation;
  Modules::Events::IEventsService& events;
  std::string gameId;
  Core::Ref<Slots::Services::Signals::SpinResultReceivedSignal> spinResultReceived;
  Slots::Services::ISpinService* spinService = nullptr;
  Slots::Bets::IBetModel* betModel = nullptr;
  // Whether this run subscribed, so that the signal of a game that has gone is never touched.
  bool isInited = false;
  Core::Handle subscription;
};

}  // namespace Qor::Brightwell::Achievements
