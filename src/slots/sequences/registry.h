// Makes tasks and conditions known to authored flows, from a folder's Register function:
//
//   RFKTask<StopReelsSpinTask>(registry, "StopReelsSpin");
//   RFKTask<SetGlobalIntValueTask>(registry, "SetGlobalIntValue",
//                                  {RFKParameter<std::string>("Value ID"), RFKParameter<int>("Value")});
//   RFKTask<StartWinLines>(registry, "StartWinLines");  // a delegate type that the container binds
//   RFKCondition<HasWinCondition>(registry, "HasWin");
//
// The parameters reach the constructor as extra arguments, so those of one type must be in its order, and
// ahead of any bound value of that type. Declare an enumeration with CORE_ENUM, and describe a record.
#pragma once

#include <string>
#include <vector>

#include "core/type_registry.h"
#include "plinth/flow/registry.h"

namespace Qor::Slots::GameStates::SerializableConfig {

// The names of the kit and of all titles; a catalog of the type registry.
struct KitFlowNames : Plinth::Flow::Registry {
  KitFlowNames();
};

template <class T>
Plinth::Flow::Parameter RFKParameter(std::string label) {
  return Plinth::Flow::ParameterOf<T>(std::move(label));
}

template <class T>
Plinth::Flow::Declaration& RFKTask(Core::TypeRegistry& registry, std::string name,
                                   std::vector<Plinth::Flow::Parameter> parameters = {}) {
  return Plinth::Flow::DeclareTask<T>(registry.Catalog<KitFlowNames>(), std::move(name), "",
                                      std::move(parameters));
}

template <class T>
Plinth::Flow::Declaration& RFKCondition(Core::TypeRegistry& registry, std::string id,
                                        std::vector<Plinth::Flow::Parameter> parameters = {}) {
  return Plinth::Flow::DeclareCondition<T>(registry.Catalog<KitFlowNames>(), std::move(id), "",
                                           std::move(parameters));
}

}  // namespace Qor::Slots::GameStates::SerializableConfig

namespace Qor::Slots {
using GameStates::SerializableConfig::RFKCondition;
using GameStates::SerializableConfig::RFKParameter;
using GameStates::SerializableConfig::RFKTask;
}  // namespace Qor::Slots
