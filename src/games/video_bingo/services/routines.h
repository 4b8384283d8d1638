// Frame-stepped routines and one-shot timers for the game's plain objects, which own no component to run
// them.
//
//   CoroutineManager::StartCoroutine("com.qorgames.videobingo.ObjectPoolManager", Refill());
//   CoroutineManager::RemoveManager("com.qorgames.videobingo.ObjectPoolManager");   // from Cleanup
//
// Routines of one key run on one runner component under the node "CoroutineWrapper", and keep running
// whatever happens to the object that started them, until they end, are stopped through their key, or the
// wrapper goes. The state belongs to the runtime, so that the app can boot twice in one process.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/container.h"
#include "core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace com::qorgames::videobingo {

class CoroutineManager {
 public:
  // The component that a key's routines run on.
  class CoroutineBehaviour final : public Engine::Component {};

  // Makes the wrapper under `parent` once, and activates `parent`.
  static void Init(Engine::Node& parent);
  static Core::Handle StartCoroutine(const std::string& key, Core::Routine routine);
  // An unknown key writes a line and does nothing else.
  static void StopCoroutine(const std::string& key, Core::Handle& routine);
  static void StopAllCoroutines(const std::string& key);
  static void RemoveManager(const std::string& key);
  // Stops every routine and destroys the wrapper; a later Init builds it again.
  static void Cleanup();

  static bool IsReady();
  static bool HasManager(const std::string& key);
};

class ICoroutineService {
 public:
  virtual ~ICoroutineService() = default;
  virtual Core::Handle StartCoroutine(const std::string& key, Core::Routine routine) = 0;
  virtual void RemoveManager(const std::string& key) = 0;
  virtual void StopCoroutine(const std::string& key, Core::Handle& routine) = 0;
  virtual void StopAllCoroutines(const std::string& key) = 0;
  virtual void Cleanup() = 0;
};

// The same host as an instance, with its own wrapper node.
class CoroutineService final : public Core::Object, public ICoroutineService {
 public:
  class CoroutineBehaviour final : public Engine::Component {};

  CoroutineService();
  static Core::Own<CoroutineService> Instance(Engine::Node& parent);

  Core::Handle StartCoroutine(const std::string& key, Core::Routine routine) override;
  void RemoveManager(const std::string& key) override;
  void StopCoroutine(const std::string& key, Core::Handle& routine) override;
  void StopAllCoroutines(const std::string& key) override;
  void Cleanup() override;

 private:
  CoroutineBehaviour* Find(const std::string& key) const;
  void OnRetire() override { Cleanup(); }

  std::map<std::string, Core::Ref<CoroutineBehaviour>> behaviours;
  Core::Own<Engine::Node> ownedWrapper;
  Core::Ref<Engine::Node> coroutineWrapperParent;
};

class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void triggerCallback() = 0;

  // Seconds until it fires, and seconds accumulated.
  float time = 0;
  float timeElapsed = 0;
  bool isCallbackTriggered = false;
};

class VBTimer : public ITimer {
 public:
  void triggerCallback() override { isCallbackTriggered = true; }
};

class Timer : public VBTimer {
 public:
  // A callback that throws is reported, and the timer still counts as fired.
  void triggerCallback() override;

  std::function<void()> callback;
};

template <class... Arguments>
class TimerWithCallBackArgs final : public Timer {
  static_assert(sizeof...(Arguments) == 1 || sizeof...(Arguments) == 2);

 public:
  void triggerCallback() override {
    try {
      if (typedCallback) std::apply(typedCallback, args);
    } catch (...) {
      ReportFailure(sizeof...(Arguments) == 1
                        ? "[TimerWithCallBackArgs<T>: Timer]: triggerCallback: Error"
                        : "[TimerWithCallBackArgs<T, U>: Timer]: triggerCallback: Error");
    }
    Timer::triggerCallback();
  }

  std::tuple<Arguments...> args;
  std::function<void(Arguments...)> typedCallback;

 private:
  static void ReportFailure(const char* message);
};

// Ticks its timers once a frame; each fires once, in the first frame that its time is reached, and is
// dropped one tick later.
class TimeManager final : public Core::Object, public Core::ITickable {
 public:
  void AddTimer(std::shared_ptr<ITimer> timer) { timers.push_back(std::move(timer)); }
  void Tick() override;
  std::size_t Count() const { return timers.size(); }

 private:
  std::vector<std::shared_ptr<ITimer>> timers;
  std::vector<std::shared_ptr<ITimer>> markForDelete;
};

void ReportTimerFailure(const char* message);

template <class... Arguments>
void TimerWithCallBackArgs<Arguments...>::ReportFailure(const char* message) {
  ReportTimerFailure(message);
}

}  // namespace com::qorgames::videobingo
