#pragma once

#include <string>
#include <vector>

#include "core/event.h"
#include "core/type_table.h"
#include "core/value.h"

namespace Engine {

// A call of a method by name, set up in content.
struct AuthoredCall {
  static void Describe(Core::TypeTable<AuthoredCall>& type);

  // A component, or a node: then the method is the node's own or that of each of its components.
  Core::Ref<Core::Object> target;
  std::string method;
  // When absent, the method gets the event's own value.
  Core::Value argument;
};

// The part of an AuthoredEvent that content fills. The packer knows an event by this base.
class AuthoredCalls {
 public:
  static void Describe(Core::TypeTable<AuthoredCalls>& type);

  std::vector<AuthoredCall> calls;

 protected:
  // Skips targets that have gone, and throws for a method that a target lacks.
  void MakeCalls(const Core::Value& eventValue = {}) const;
};

// An event such as a button's click. Raising it makes the authored calls, then calls the code's subscribers.
// It carries at most one value: a bool, a number or a text.
template <class... Arguments>
class AuthoredEvent : public AuthoredCalls, public Core::Event<Arguments...> {
 public:
  void Raise(Core::Detail::Pass<Arguments>... arguments) const {
    if (!calls.empty()) MakeCalls(arguments...);
    Core::Event<Arguments...>::Raise(arguments...);
  }
};

}  // namespace Engine
