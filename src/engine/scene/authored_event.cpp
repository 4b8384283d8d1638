/*
 * Makes the calls that content has set up for an event, finding each method by name in the type
 * table of its target.
 */
#include "engine/scene/authored_event.h"

#include <stdexcept>

#include "core/value_mapping.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

bool CallAuthoredTarget(const AuthoredCall& call, const Core::Value& argument) {
  if (const Core::Ref<Component> component = call.target.As<Component>()) {
    return component->CallByName(call.method, argument);
  }
  const Core::Ref<Node> node = call.target.As<Node>();
  // The node's own table wins: "Destroy" destroys the node, even if one of its components has a
  // method of that name.
  const Core::MethodInfo* own = Core::TypeOf<Node>().FindMethod(call.method);
  if (own == nullptr) return node->CallByName(call.method, argument);
  Core::CallMethod(*own, &*node, argument);
  return true;
}

}  // namespace

void AuthoredCall::Describe(Core::TypeTable<AuthoredCall>& type) {
  type.Field("target", &AuthoredCall::target)
      .Field("method", &AuthoredCall::method)
      .Field("argument", &AuthoredCall::argument);
}

void AuthoredCalls::Describe(Core::TypeTable<AuthoredCalls>& type) {
  type.Field("calls", &AuthoredCalls::calls);
}

void AuthoredCalls::MakeCalls(const Core::Value& eventValue) const {
  // The loop runs over a copy, so that a called method can change `calls` meanwhile.
  for (const AuthoredCall& call : std::vector(calls)) {
    if (!call.target) continue;
    if (!CallAuthoredTarget(call, call.argument.HasValue() ? call.argument : eventValue)) {
      throw std::logic_error("The target of an authored call has no method " + call.method);
    }
  }
}

}  // namespace Engine
