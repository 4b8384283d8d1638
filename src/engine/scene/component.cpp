/*
 * Runs a component through its hooks and keeps the work it has put off. The hook runners compare
 * flags with the present state instead of being told what changed, so calling one again without a
 * change does nothing. Routines and timed calls by name live in DeferredWork, which is made when
 * first needed.
 */
#include "engine/scene/component.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime.h"
#include "core/timer.h"
#include "core/value_mapping.h"
#include "engine/scene/scene.h"

namespace Engine {

// Made on first use, since most components start nothing.
struct Component::DeferredWork {
  struct Call {
    std::string method;
    Core::Handle timer;
  };

  explicit DeferredWork(const Component& owner) : routines(&owner) {}

  Core::Scope routines;
  std::vector<Call> calls;
};

void Component::Describe(Core::TypeTable<Component>& type) {
  type.Property("enabled", &Component::Enabled, &Component::SetEnabled)
      .Method("SetEnabled", &Component::SetEnabled);
}

Component::Component() = default;
Component::Component(std::uint8_t walkTag) : walkTag(walkTag) {}
Component::~Component() = default;

const Core::TypeInfo& Component::GetTypeInfo() const {
  // Inside a finished object typeid gives the most derived class. The table is kept once found, so
  // later calls skip the search.
  if (ownTypeInfo == nullptr) ownTypeInfo = Core::FindTypeInfo(typeid(*this));
  if (ownTypeInfo == nullptr) throw std::logic_error(Core::FullName(typeid(*this)) + " is not registered");
  return *ownTypeInfo;
}

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabledSelf, enabled) == enabled) return;
  Scene::NoteChange();
  SyncEnabledHooks();
}

void Component::DestroyComponent() {
  Scene* scene = Scene::TryCurrent();
  // This only queues the component with the scene; without a scene or a node it does nothing.
  if (scene != nullptr && HasNode()) scene->doomedComponents.emplace_back(this);
}

void Component::RunCreateHook() {
  if (hooksCreated || hooksEnded || !HasNode() || !hostNode->activeInHierarchy) return;
  // Set before the hook runs, so that a change made inside OnCreate cannot create the component
  // twice.
  hooksCreated = true;
  Core::Guarded([this] { OnCreate(); });
}

void Component::SyncEnabledHooks() {
  // A component that disables itself in OnCreate gets neither hook: `run` comes out false and
  // `hooksRunning` is still false.
  const bool run = hooksCreated && !hooksEnded && enabledSelf && HasNode() && hostNode->activeInHierarchy;
  if (std::exchange(hooksRunning, run) == run) return;
  if (run) Scene::Current().Enlist(*this);
  Core::Guarded([this, run] { run ? OnEnable() : OnDisable(); });
}

void Component::RunDestroyHook() {
  if (std::exchange(hooksEnded, true)) return;
  // With `hooksEnded` now set, this can only switch off, so a running component gets OnDisable
  // before OnDestroy.
  SyncEnabledHooks();
  if (hooksCreated) Core::Guarded([this] { OnDestroy(); });
}

Component::DeferredWork& Component::Deferred() {
  if (!deferredWork) deferredWork = std::make_unique<DeferredWork>(*this);
  return *deferredWork;
}

Core::Handle Component::StartRoutine(Core::Routine routine) {
  // Unlike the hierarchy flag, this is also true while a subtree waits for its injection, so a
  // routine can start then.
  if (!GetNode().IsSwitchedOn()) {
    Core::LogWarning("A routine cannot start on the inactive node '" + GetNode().Path() + "'");
    return {};
  }
  return Core::StartRoutine(&Deferred().routines, std::move(routine));
}

void Component::StopAllRoutines() {
  if (deferredWork) deferredWork->routines.Clear();
}

bool Component::CallByName(std::string_view method, const Core::Value& argument) {
  const Core::TypeInfo& type = GetTypeInfo();
  const Core::MethodInfo* found = type.FindMethod(method);
  if (found != nullptr) Core::CallMethod(*found, type.fromObject(this), argument);
  return found != nullptr;
}

void Component::CallLater(std::string_view method, double seconds) {
  ScheduleCall(method, seconds, 0);
}

void Component::CallRepeatedly(std::string_view method, double firstSeconds, double intervalSeconds) {
  ScheduleCall(method, firstSeconds, intervalSeconds);
}

void Component::ScheduleCall(std::string_view method, double seconds, double intervalSeconds) {
  // Checked at booking, so that a wrong name throws at the caller rather than when the timer
  // fires.
  if (GetTypeInfo().FindMethod(method) == nullptr) {
    throw std::invalid_argument(GetTypeInfo().name + " has no method " + std::string(method));
  }
  std::vector<DeferredWork::Call>& calls = Deferred().calls;
  // Spent entries are swept out here, which keeps the list from growing with each repeat.
  std::erase_if(calls, [](const DeferredWork::Call& call) { return !call.timer.IsActive(); });

  const double due = Core::Time().seconds + seconds;
  const auto fire = [this, name = std::string(method), due, intervalSeconds] {
    // The next call is booked first, so that the method can cancel it.
    const double lateness = Core::Time().seconds - due;
    // Taking off the lateness keeps the beat: with an interval of 1 second, a call that comes 0.3
    // late books the next one 0.7 ahead. A call later than a whole interval books the next with no
    // delay, and the beat goes on from there.
    if (intervalSeconds > 0) ScheduleCall(name, std::max(intervalSeconds - lateness, 0.0), intervalSeconds);
    CallByName(name);
  };
  calls.push_back({std::string(method), Core::After(seconds, {this, fire})});
}

void Component::CancelCalls(std::string_view method) {
  if (!deferredWork) return;
  for (DeferredWork::Call& call : deferredWork->calls) {
    if (method.empty() || call.method == method) call.timer.Cancel();
  }
}

bool Component::IsCallPending(std::string_view method) const {
  return deferredWork && std::ranges::any_of(deferredWork->calls, [method](const DeferredWork::Call& call) {
           return call.timer.IsActive() && (method.empty() || call.method == method);
         });
}

}  // namespace Engine
