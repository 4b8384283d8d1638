// Kestrel Spin's own bus: its views publish events named by members of enumerations, at once, at the next
// frame step or after a delay, with parameters that each handler checks as it is called.
//
//   EventManagerTyped::Subscribe(CameraLocations::Reels, this, &CameraDirector::Event_SnapToReels);
//   EventManagerTyped::Queue(CameraLocations::Reels);
//   EventManagerTyped::Queue(GiftBonusGameViewEvents::UpdateWinnings, std::int64_t{500});
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/object.h"
#include "core/runtime.h"
#include "core/type_table.h"
#include "engine/scene/component.h"

namespace Qor::Slots::KestrelSpin {

using Parameters = std::vector<std::any>;

class IHandler {
 public:
  virtual ~IHandler() = default;
  virtual const std::string& eventName() const = 0;
  // False, without a call, when the parameters do not fit.
  virtual bool Handle(const Parameters& parameters) = 0;
  virtual bool Same(const IHandler& other) const = 0;
  virtual bool Compatible(const IHandler& other) const = 0;
};

class HandlerBase : public IHandler {
 public:
  HandlerBase(std::string eventName, std::int32_t lifetime)
      : _eventName(std::move(eventName)), _autoUnsubscribeCount(lifetime) {}
  const std::string& eventName() const override { return _eventName; }
  std::int32_t autoUnsubscribeCount() const { return _autoUnsubscribeCount; }
  // After a delivery: true when the handler has used up its lifetime.
  bool EnforceLifetime();

 protected:
  std::string _eventName;
  std::int32_t _autoUnsubscribeCount;
};

// A callback of up to three parameters, bound to a method of an object, which is what tells two apart.
template <class... Arguments>
class Handler final : public HandlerBase {
 public:
  Handler(std::string eventName, std::int32_t lifetime, const void* owner, std::string method,
          std::function<void(Arguments...)> callback)
      : HandlerBase(std::move(eventName), lifetime),
        owner(owner),
        method(std::move(method)),
        _callback(std::move(callback)) {}

  bool Handle(const Parameters& parameters) override {
    if (parameters.size() != sizeof...(Arguments)) return false;
    return Call(parameters, std::index_sequence_for<Arguments...>());
  }
  bool Compatible(const IHandler& other) const override {
    return dynamic_cast<const Handler*>(&other) != nullptr;
  }
  bool Same(const IHandler& other) const override {
    const auto* handler = dynamic_cast<const Handler*>(&other);
    return handler != nullptr && handler->owner == owner && handler->method == method;
  }

 private:
  // Each parameter converted on its own, so that two of one type keep their own values.
  template <class T>
  static std::optional<std::remove_cvref_t<T>> Cast(const std::any& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<Plain>) {
      // An object reference: a derived class where its base is declared.
      if (const auto* object = std::any_cast<Core::Object*>(&value)) {
        if (const Plain converted = dynamic_cast<Plain>(*object)) return converted;
        return std::nullopt;
      }
    }
    if (const Plain* plain = std::any_cast<Plain>(&value)) return *plain;
    return std::nullopt;
  }

  template <std::size_t... Index>
  bool Call(const Parameters& parameters, std::index_sequence<Index...>) {
    const std::tuple<std::optional<std::remove_cvref_t<Arguments>>...> cast{
        Cast<Arguments>(parameters[Index])...};
    if ((!std::get<Index>(cast).has_value() || ...)) return false;
    _callback(*std::get<Index>(cast)...);
    return true;
  }

  const void* owner;
  // The method pointer's bytes: equal for the same method of the same class.
  std::string method;
  std::function<void(Arguments...)> _callback;
};

struct ScheduledEvent {
  // True once the delay is used up.
  bool ElapseTime(float seconds);
  void Trigger() const;

  std::string evt;
  Parameters parameters;
  float time = 0;
};

// The key of an enumeration member: its name (its number when it has none), a full stop and the
// enumeration's full name, written as the title's event names read:
// ShowStarPanel.KestrelSpin.GiftBonusGameView+Events. An enumeration of the bus declares that name with
// BusNameOf.
template <class Enum>
std::string FullName(Enum id) {
  std::string member;
  if constexpr (requires { EnumeratorsOf(id); }) member = Core::EnumName(id);
  std::string type;
  if constexpr (requires { BusNameOf(id); }) {
    type = BusNameOf(id);
  } else {
    type = Core::FullName(typeid(Enum));
  }
  return (member.empty() ? std::to_string(static_cast<std::int32_t>(id)) : member) + "." + type;
}

// One a scene, made on first use. The handler lists and the two locks, which are shared by every bus, live
// with the process context.
class EventManagerTyped final : public Engine::Component {
 public:
  static constexpr std::int32_t AUTO_UNSUBSCRIBE_UNLIMITED = 2147483647;

  static void Describe(Core::TypeTable<EventManagerTyped>& type);
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

  static EventManagerTyped& Instance();
  static bool Exists();

  template <class Enum, class Owner, class Class, class... Arguments>
  static void Subscribe(Enum evt, Owner* owner, void (Class::*method)(Arguments...)) {
    SubscribeLifetime(evt, owner, method, AUTO_UNSUBSCRIBE_UNLIMITED);
  }
  template <class Enum, class Owner, class Class, class... Arguments>
  static void SubscribeLifetime(Enum evt, Owner* owner, void (Class::*method)(Arguments...),
                                std::int32_t count) {
    Instance().AddHandler(MakeHandler(FullName(evt), count, static_cast<Class*>(owner), method));
  }
  template <class Enum, class Owner, class Class, class... Arguments>
  static void Unsubscribe(Enum evt, Owner* owner, void (Class::*method)(Arguments...)) {
    if (!Exists()) return;
    const auto handler =
        MakeHandler(FullName(evt), AUTO_UNSUBSCRIBE_UNLIMITED, static_cast<Class*>(owner), method);
    Instance().RemoveHandler(*handler);
  }
  template <class Enum, class... Values>
  static void Trigger(Enum evt, Values... values) {
    InternalTrigger(FullName(evt), {std::any(Box(values))...});
  }
  template <class Enum, class... Values>
  static void Queue(Enum evt, Values... values) {
    Schedule(0, evt, values...);
  }
  template <class Enum, class... Values>
  static void Schedule(float time, Enum evt, Values... values) {
    if (!Exists()) return;
    Instance()._scheduled.push_front({FullName(evt), {std::any(Box(values))...}, time});
  }

  void AddHandler(std::shared_ptr<IHandler> handler);
  void RemoveHandler(const IHandler& handler);
  // The live list of a key, or a new empty one that is not kept.
  std::vector<std::shared_ptr<IHandler>>& GetHandlers(const std::string& key);
  static void InternalTrigger(const std::string& evt, const Parameters& parameters);

 private:
  template <class T>
  static auto Box(T value) {
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Core::Object, std::remove_pointer_t<T>>) {
      return static_cast<Core::Object*>(value);
    } else {
      return value;
    }
  }

  template <class Owner, class... Arguments>
  static std::shared_ptr<IHandler> MakeHandler(std::string key, std::int32_t count, Owner* owner,
                                               void (Owner::*method)(Arguments...)) {
    static_assert(sizeof...(Arguments) <= 3, "A handler takes at most three parameters");
    std::string bytes(reinterpret_cast<const char*>(&method), sizeof(method));
    return std::make_shared<Handler<std::remove_cvref_t<Arguments>...>>(
        std::move(key), count, owner, std::move(bytes),
        [owner, method](std::remove_cvref_t<Arguments>... values) { (owner->*method)(values...); });
  }

  std::map<std::string, std::vector<std::shared_ptr<IHandler>>> _handlers;
  // The newest at the front.
  std::deque<ScheduledEvent> _scheduled;
  std::deque<ScheduledEvent> _frameScheduled;
};

}  // namespace Qor::Slots::KestrelSpin
