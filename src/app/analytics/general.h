// The frame that every aggregator shares: the common datapoint blocks, and the way an aggregator listens to
// the bus and hands its events to the analytics service.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "app/analytics/data_utils.h"
#include "app/sublobby/sublobby_activation.h"
#include "core/signal_bus.h"
#include "host/game_activation.h"
#include "plinth/analytics/analytic_signal.h"
#include "plinth/analytics/signals.h"

namespace Engine {
class Device;
}
namespace Plinth::Authentication {
class IUser;
class IUserModel;
}  // namespace Plinth::Authentication
namespace Plinth::Balance {
class IBalanceModel;
}
namespace Plinth::Device {
class IDeviceInfoService;
}
namespace Plinth::Orchestration {
class IOrchestrator;
}
namespace Plinth::Progressions {
class IProgressionsModel;
}
namespace Qor::Services::ProgressiveJackpot {
class IProgressiveJackpotService;
}

namespace Qor::Modules::Analytics {

// The current game's common data: "game_name", "from_where" and "game_session" while a game is asked for or
// open, and nothing otherwise.
class IGamesAnalyticsAggregator {
 public:
  virtual ~IGamesAnalyticsAggregator() = default;
  // The dictionary itself, which the location block writes into.
  virtual DataPoints& GetGamesCommonDatapoints() = 0;
};

// Supplies the blocks that most events carry. It listens to nothing.
class GeneralDataAnalyticsAggregator final : public Core::Object {
 public:
  static constexpr char LobbyLocation[] = "lobby";
  static constexpr char GildedEngineLocation[] = "gilded_engine";
  static constexpr char SublobbyLocationSufix[] = "_sublobby";
  static constexpr char Gldn_progressionID[] = "gldn-bw3";
  static constexpr char GildedEngineJackpot[] = "gildedEngine";
  static constexpr char GildedEngineJackpotTier[] = "gildedEngine";

  GeneralDataAnalyticsAggregator(Plinth::Balance::IBalanceModel& balance,
                                 Plinth::Authentication::IUserModel& userModel,
                                 Plinth::Device::IDeviceInfoService& deviceInfo, Engine::Device& device,
                                 Plinth::Progressions::IProgressionsModel& progressions,
                                 Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots,
                                 Plinth::Orchestration::IOrchestrator& orchestrator,
                                 Sublobby::ISublobbyActivationModel& sublobby,
                                 Games::IGameActivationModel& game);

  // The games aggregator takes this one in its constructor, and introduces itself there.
  void SetGamesAggregator(IGamesAnalyticsAggregator& games) { gamesAggregator = &games; }

  DataPoints GetGeneralDatapoints() const;
  DataPoints GetBalanceDatapoints() const;
  DataPoints GetProgressionDatapoints() const;
  DataPoints GetGildedEngineJackpotDataPoints() const;
  // The games aggregator's common data itself, with "from_where" set to where the app is: pass it through
  // ConcatData before adding keys.
  DataPoints& GetAppLocationDataPoints();

  // Set by each login attempt; null before the first.
  std::optional<std::string> LastLoginType;

 private:
  Plinth::Balance::IBalanceModel& balance;
  Plinth::Authentication::IUser& user;
  Plinth::Device::IDeviceInfoService& deviceInfo;
  Engine::Device& device;
  Plinth::Progressions::IProgressionsModel& progressions;
  Services::ProgressiveJackpot::IProgressiveJackpotService& jackpots;
  Plinth::Orchestration::IOrchestrator& orchestrator;
  Sublobby::ISublobbyActivationModel& sublobby;
  Games::IGameActivationModel& game;
  std::int64_t BalanceOf(const std::string& id) const;

  IGamesAnalyticsAggregator* gamesAggregator = nullptr;
  // The balances that the model holds; until the backend's first reply a balance reads as 0.
  std::set<std::string> knownBalances;
  // What the location block is when no games aggregator is bound.
  DataPoints noGame;
};

// The base of the aggregators: each listens in its constructor, for as long as the container lives, and turns
// a signal into at most one event unless it says otherwise. A handler that fails logs why and sends nothing,
// so the module that fired the signal goes on.
class Aggregator : public Core::Object {
 protected:
  Aggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
             Plinth::Analytics::IAnalyticsService& analyticsService)
      : bus(bus), general(general), analyticsService(analyticsService) {}

  // `function` takes the signal or nothing. The handle ends the subscription before the aggregator goes.
  template <class Signal, class Function>
  Core::Handle On(Function function) {
    return bus.Subscribe<Signal>(this, [function = std::move(function)](const Signal& signal) {
      Guarded(typeid(Signal), &Call<Signal, Function>, &function, &signal);
    });
  }
  template <class Signal, class Self>
  Core::Handle Listen(void (Self::*handler)(const Signal&)) {
    return On<Signal>(Bound<Self, const Signal&>{static_cast<Self*>(this), handler});
  }
  template <class Signal, class Self>
  Core::Handle Listen(void (Self::*handler)()) {
    return On<Signal>(Bound<Self>{static_cast<Self*>(this), handler});
  }

  void Send(const std::string& group, std::optional<std::string> code, std::optional<std::string> subcode,
            DataPoints data) const;

  Core::SignalBus& bus;
  GeneralDataAnalyticsAggregator& general;
  Plinth::Analytics::IAnalyticsService& analyticsService;

 private:
  // A handler of the aggregator's own, bound to it.
  template <class Self, class... Args>
  struct Bound {
    void operator()(Args... args) const { (self->*handler)(args...); }
    Self* self;
    void (Self::*handler)(Args...);
  };

  // Plain functions rather than a std::function for each handler, which would cost every aggregator's
  // compile a copy of its machinery.
  template <class Signal, class Function>
  static void Call(const void* function, const void* signal) {
    const Function& handle = *static_cast<const Function*>(function);
    if constexpr (std::is_invocable_v<const Function&, const Signal&>) {
      handle(*static_cast<const Signal*>(signal));
    } else {
      handle();
    }
  }
  static void Guarded(const std::type_info& signal, void (*call)(const void*, const void*),
                      const void* function, const void* payload);
};

// Reports the start and the end of the framework's tasks in the application states that it is given.
class EngineeringAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char EngineeringEventGroup[] = "ENGINEERING";
  static constexpr char TaskEventCode[] = "TASK";

  EngineeringAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                 Plinth::Analytics::IAnalyticsService& analyticsService,
                                 Plinth::Orchestration::IOrchestrator& orchestrator,
                                 std::vector<std::string> statesToBeAnalyzed);

 private:
  void OnTaskStarted(const Plinth::Analytics::TaskStartedSignal& signal);
  void OnTaskCompleted(const Plinth::Analytics::TaskCompletedSignal& signal);
  bool IsAnalyzed() const;

  Plinth::Orchestration::IOrchestrator& orchestrator;
  std::vector<std::string> _statesToBeAnalyzed;
};

}  // namespace Qor::Modules::Analytics
