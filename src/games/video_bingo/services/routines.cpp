/*
 * Runs coroutines in groups that can be stopped by key, and timers that fire once their time is
 * up. CoroutineManager, with shared state, and CoroutineService, with its own, both map a key to
 * one behaviour component on a wrapper node; the first start under a key adds the component and
 * later starts reuse it. Init or Instance supplies the wrapper and Cleanup destroys it, so a start
 * before the one or after the other throws. TimeManager works apart from them, advancing its
 * timers on each Tick.
 */
#include "games/video_bingo/services/routines.h"

#include <algorithm>
#include <optional>

#include "core/runtime.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {
namespace {

constexpr char kWrapperName[] = "CoroutineWrapper";

std::string MissingKey(const std::string& key) {
  return "Requested behaviour name : " + key + " is already removed or does not exist!";
}

// The process-wide part of CoroutineManager, kept by the runtime.
struct CoroutineManagerState {
  // Empty before Init and after Cleanup; a map without entries means ready, but nothing started
  // yet.
  std::optional<std::map<std::string, Core::Ref<CoroutineManager::CoroutineBehaviour>>> behaviours;
  Core::Ref<Engine::Node> coroutineWrapperParent;
};

CoroutineManagerState& State() {
  return Core::Runtime::Current().Local<CoroutineManagerState>();
}

CoroutineManager::CoroutineBehaviour* FindBehaviour(const std::string& key) {
  CoroutineManagerState& state = State();
  if (!state.behaviours) return nullptr;
  const auto found = state.behaviours->find(key);
  // An entry whose Ref is empty counts as missing, so StartCoroutine replaces it with a new
  // component.
  return found != state.behaviours->end() && found->second ? found->second.Get() : nullptr;
}

}  // namespace

void CoroutineManager::Init(Engine::Node& parent) {
  CoroutineManagerState& state = State();
  if (!state.behaviours) state.behaviours.emplace();
  // A second Init keeps the first wrapper, even for another parent. Replacing it would put the old
  // node out of Cleanup's reach.
  if (state.coroutineWrapperParent) return;
  state.coroutineWrapperParent = &parent.CreateChild(kWrapperName);
  parent.SetActive(true);
}

Core::Handle CoroutineManager::StartCoroutine(const std::string& key, Core::Routine routine) {
  CoroutineBehaviour* behaviour = FindBehaviour(key);
  if (behaviour == nullptr) {
    CoroutineManagerState& state = State();
    // A wrapper that is set also means that the map exists, since Init creates the map first and
    // Cleanup clears both. The map access below relies on this.
    if (!state.coroutineWrapperParent)
      throw std::logic_error("Routines started before CoroutineManager.Init");
    behaviour = &state.coroutineWrapperParent->Add<CoroutineBehaviour>();
    (*state.behaviours)[key] = behaviour;
  }
  return behaviour->StartRoutine(std::move(routine));
}

// The key decides only whether to cancel; the handle says which routine. The behaviour stays
// registered for later starts.
void CoroutineManager::StopCoroutine(const std::string& key, Core::Handle& routine) {
  if (FindBehaviour(key) == nullptr) {
    Core::Log(Core::LogLevel::Debug, MissingKey(key));
    return;
  }
  routine.Cancel();
}

void CoroutineManager::StopAllCoroutines(const std::string& key) {
  if (CoroutineBehaviour* behaviour = FindBehaviour(key)) behaviour->StopAllRoutines();
}

void CoroutineManager::RemoveManager(const std::string& key) {
  CoroutineBehaviour* behaviour = FindBehaviour(key);
  if (behaviour == nullptr) return;
  behaviour->StopAllRoutines();
  behaviour->DestroyComponent();
  State().behaviours->erase(key);
}

void CoroutineManager::Cleanup() {
  CoroutineManagerState& state = State();
  if (!state.behaviours) return;
  for (auto& [key, behaviour] : *state.behaviours) {
    if (behaviour) behaviour->StopAllRoutines();
  }
  state.behaviours.reset();
  if (state.coroutineWrapperParent) state.coroutineWrapperParent->Destroy();
  state.coroutineWrapperParent = nullptr;
}

bool CoroutineManager::IsReady() {
  return State().behaviours.has_value() && State().coroutineWrapperParent;
}

bool CoroutineManager::HasManager(const std::string& key) {
  return FindBehaviour(key) != nullptr;
}

// The wrapper is not in the scene yet. Until Instance places it, StartCoroutine throws.
CoroutineService::CoroutineService() : ownedWrapper(Core::Make<Engine::Node>(kWrapperName)) {}

Core::Own<CoroutineService> CoroutineService::Instance(Engine::Node& parent) {
  Core::Own<CoroutineService> service = Core::Make<CoroutineService>();
  // The move gives up ownership of the wrapper, so from here the service only refers to it and
  // Cleanup has to destroy it explicitly.
  service->coroutineWrapperParent = &Engine::Instantiate(std::move(service->ownedWrapper), &parent);
  return service;
}

CoroutineService::CoroutineBehaviour* CoroutineService::Find(const std::string& key) const {
  const auto found = behaviours.find(key);
  return found != behaviours.end() && found->second ? found->second.Get() : nullptr;
}

Core::Handle CoroutineService::StartCoroutine(const std::string& key, Core::Routine routine) {
  CoroutineBehaviour* behaviour = Find(key);
  if (behaviour == nullptr) {
    if (!coroutineWrapperParent) throw std::logic_error("The routine service has no place in the scene");
    behaviour = &coroutineWrapperParent->Add<CoroutineBehaviour>();
    behaviours[key] = behaviour;
  }
  return behaviour->StartRoutine(std::move(routine));
}

void CoroutineService::StopCoroutine(const std::string& key, Core::Handle& routine) {
  if (Find(key) == nullptr) {
    Core::LogWarning(MissingKey(key));
    return;
  }
  routine.Cancel();
}

// Warns about an unknown key, where CoroutineManager's version stays silent.
void CoroutineService::StopAllCoroutines(const std::string& key) {
  if (CoroutineBehaviour* behaviour = Find(key)) {
    behaviour->StopAllRoutines();
  } else {
    Core::LogWarning(MissingKey(key));
  }
}

void CoroutineService::RemoveManager(const std::string& key) {
  CoroutineBehaviour* behaviour = Find(key);
  if (behaviour == nullptr) {
    Core::LogWarning(MissingKey(key));
    return;
  }
  behaviour->StopAllRoutines();
  behaviour->DestroyComponent();
  behaviours.erase(key);
}

void CoroutineService::Cleanup() {
  for (auto& [key, behaviour] : behaviours) {
    if (behaviour) behaviour->StopAllRoutines();
  }
  behaviours.clear();
  if (coroutineWrapperParent) coroutineWrapperParent->Destroy();
  coroutineWrapperParent = nullptr;
}

// Without the catch, a throwing callback would skip the base call and leave TimeManager::Tick
// before the later timers had advanced.
void Timer::triggerCallback() {
  try {
    if (callback) callback();
  } catch (...) {
    VBLog::LogCurrentException("[Timer: VBTimer]: triggerCallback: Error");
  }
  VBTimer::triggerCallback();
}

void ReportTimerFailure(const char* message) {
  VBLog::LogCurrentException(message);
}

// With a time of 1 and a delta of 0.4, a timer fires on the third tick, at 1.2. Once
// isCallbackTriggered is set, the next tick marks the timer and removes it after its loop.
void TimeManager::Tick() {
  if (timers.empty()) return;
  for (const auto& timer : timers) {
    if (timer->isCallbackTriggered) markForDelete.push_back(timer);
  }
  // Taken before any callback runs, so a timer that a callback appends waits for the next tick.
  // The second loop condition covers a callback that shrinks the list.
  const std::size_t count = timers.size();
  const float delta = Core::Time().delta;
  for (std::size_t i = 0; i < count && i < timers.size(); ++i) {
    // The copy keeps the timer alive while its callback changes the list; a reference into the
    // vector could dangle.
    const std::shared_ptr<ITimer> timer = timers[i];
    timer->timeElapsed += delta;
    if (timer->timeElapsed >= timer->time && !timer->isCallbackTriggered) timer->triggerCallback();
  }
  for (const auto& timer : markForDelete) std::erase(timers, timer);
  markForDelete.clear();
}

}  // namespace com::qorgames::videobingo
