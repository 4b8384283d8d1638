// Makes the app's tasks and conditions known to authored flows, from a folder's Register function:
//
//   using namespace Orchestration::Serializable;
//   Task<UnloadBundleTask>(registry, "UnloadBundle", "Plinth.AssetLoading",
//                          {Parameter<std::string>("Bundle ID"), Parameter<bool>("Unload all loaded
//                          objects")});
//
// The parameters reach the constructor as extra arguments, so those of one type must be in its order.
#pragma once

#include <string>
#include <vector>

#include "core/type_registry.h"
#include "plinth/flow/registry.h"

namespace Plinth::Orchestration::Serializable {

inline constexpr char DEFAULT_GROUP[] = "Default";

// The framework's names; a catalog of the type registry.
struct FlowNames : Flow::Registry {
  FlowNames();
};

template <class T>
Flow::Parameter Parameter(std::string label) {
  return Flow::ParameterOf<T>(std::move(label));
}

// T is a task class, or a delegate type that the container binds.
template <class T>
Flow::Declaration& Task(Core::TypeRegistry& registry, std::string name, std::string group = DEFAULT_GROUP,
                        std::vector<Flow::Parameter> parameters = {}) {
  return Flow::DeclareTask<T>(registry.Catalog<FlowNames>(), name, group, std::move(parameters));
}

template <class T>
Flow::Declaration& Condition(Core::TypeRegistry& registry, std::string id, std::string group = DEFAULT_GROUP,
                             std::vector<Flow::Parameter> parameters = {}) {
  return Flow::DeclareCondition<T>(registry.Catalog<FlowNames>(), id, group, std::move(parameters));
}

}  // namespace Plinth::Orchestration::Serializable
