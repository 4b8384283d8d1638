#pragma once

#include <vector>

#include "core/container.h"
#include "core/event.h"
#include "slots/game_integration/pause.h"

namespace Qor::Slots::QorTime {

// The game's own time, which stands still while it is paused.
class ITime {
 public:
  virtual ~ITime() = default;
  virtual float GetTimeDeltaInSeconds() const = 0;
};

class Time final : public Core::Object, public ITime {
 public:
  explicit Time(GameIntegration::Model::IGamePauseModel& model) : model(model) {}

  float GetTimeDeltaInSeconds() const override;

 private:
  GameIntegration::Model::IGamePauseModel& model;
};

// A countdown that its owner ticks.
class Alarm final : public Core::Object {
 public:
  Alarm(float totalTimeSeconds, bool startImmediately)
      : timeRemainingSeconds(totalTimeSeconds), running(startImmediately) {}

  void Tick(float timeDeltaSeconds);
  void Start() { running = true; }
  void Pause() { running = false; }
  // Ends the countdown now.
  void Complete();
  // Stops it and forgets its subscribers.
  void Destroy();
  int GetNumDelegates() const { return static_cast<int>(OnComplete.Count()); }

  Core::Event<> OnComplete;
  // May go below zero.
  float timeRemainingSeconds;

 private:
  bool running;
};

class IStopwatch {
 public:
  virtual ~IStopwatch() = default;

  // A running alarm, which the stopwatch keeps and ticks until it completes.
  virtual Core::Own<Alarm> GetTimerFor(float totalTimeSeconds) = 0;
  virtual void Destroy() = 0;
};

class Stopwatch final : public Core::Object, public IStopwatch, public Core::ITickable {
 public:
  explicit Stopwatch(ITime& time) : time(time) {}

  Core::Own<Alarm> GetTimerFor(float totalTimeSeconds) override;
  void Destroy() override;
  void Tick() override;

 private:
  ITime& time;
  std::vector<Core::Own<Alarm>> alarms;
};

}  // namespace Qor::Slots::QorTime
