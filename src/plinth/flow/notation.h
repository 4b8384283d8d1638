#pragma once

#include "core/type_registry.h"
#include "engine/content/asset.h"
#include "engine/content/notation.h"
#include "plinth/flow/records.h"

namespace Plinth::Flow {

// Reads a flow in the compact notation of docs/content.md, with all that it extends. Every task,
// condition, argument and target state is checked, and a fault fails through the context.
SerializableStateMachine ReadFlow(const Core::Value& authored, const Registry& names,
                                  Engine::IPackContext& context);

// An authored state machine. Each engine has its own kind, as each has its own names.
class FlowAsset : public Engine::Asset {
 public:
  static void Describe(Core::TypeTable<FlowAsset>& type);

  // The expander for a kind of flow whose names are in `Names`, a catalog of the type registry.
  template <class Names>
  static Core::Value Expand(const Core::Value& authored, Engine::IPackContext& context) {
    return Store(ReadFlow(authored, context.Types().Catalog<Names>(), context));
  }

  // A copy to build a machine from.
  SerializableStateMachine Load(const Registry& names) const;

  SerializableStateMachine machine;

 private:
  static Core::Value Store(const SerializableStateMachine& machine);
};

}  // namespace Plinth::Flow
