// A bus of named events with priorities, for the scene components of the card games: callbacks registered
// under a name run at once when it is triggered, highest priority first, until the list ends or one of them
// halts the dispatch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback.h"
#include "core/ordered_map.h"
#include "core/runtime.h"
#include "core/value.h"
#include "engine/scene/scene_singleton.h"

namespace Games::Shared {

using EventParams = std::vector<Core::Value>;
// Equal when it calls the same method of the same object, so one made afresh removes the registered one.
using EventCallback = Core::Action<const EventParams&>;

struct EventResponder {
  EventResponder(EventCallback callback, float priority)
      : Callback(std::move(callback)), Priority(priority) {}

  // Orders before another of lower priority, and after anything that is not a responder.
  std::int32_t CompareTo(const EventResponder* other) const;

  EventCallback Callback;
  float Priority = 0;
};

using EventResponders = std::vector<EventResponder>;

namespace Detail {

// The dispatch loops in progress and the registrations of one manager.
struct EventTable {
  Core::OrderedMap<std::string, EventResponders> events;
};

void Register(EventTable& table, const std::string& name, const EventCallback& func, float priority);
void Remove(EventTable& table, const std::string& name, const EventCallback& func);
void Trigger(EventTable& table, std::int32_t& triggering, const std::string& name, const EventParams& param);

}  // namespace Detail

// Each derived manager is a scene singleton of its own with its own dispatch counter, which outlives any one
// manager object. `class EventManager final : public PrioritisedEventManager<EventManager>`.
template <class Self>
class PrioritisedEventManager : public Engine::SceneSingleton<Self> {
 public:
  // Leaves a callback that is already registered under the name with its first priority.
  static void RegisterEvent(const std::string& name, const EventCallback& func, float priority) {
    Detail::Register(Self::Instance().table, name, func, priority);
  }
  // Makes no manager when there is none.
  static void RemoveEvent(const std::string& name, const EventCallback& func) {
    if (Self::Exists()) Detail::Remove(Self::Instance().table, name, func);
  }
  static void TriggerEvent(const std::string& name, const EventParams& param = {}) {
    Detail::Trigger(Self::Instance().table, Triggering(), name, param);
  }
  // From inside a callback, ends the innermost dispatch once that callback returns.
  static void HaltTriggering() { --Triggering(); }
  static std::int32_t FindResponder(const EventResponders& list, const EventCallback& cb) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].Callback == cb) return static_cast<std::int32_t>(i);
    }
    return -1;
  }

 private:
  struct Counter {
    std::int32_t triggering = 0;
  };

  static std::int32_t& Triggering() { return Core::Runtime::Current().Local<Counter>().triggering; }

  Detail::EventTable table;
};

// The manager of the card games' scene components: their sounds and effects.
class EventManager final : public PrioritisedEventManager<EventManager> {};

// The sound events of the card scenes. A sound controller takes the clip's name as the first parameter.
struct CommonEvent {
  static constexpr std::string_view PlaySound = "PlaySound";
  static constexpr std::string_view PlaySoundLooping = "PlaySoundLooping";
  static constexpr std::string_view StopSoundLooping = "StopSoundLooping";
};

}  // namespace Games::Shared
