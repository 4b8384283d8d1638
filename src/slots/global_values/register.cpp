#include "slots/global_values/register.h"

#include "slots/global_values/tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterGlobalValues(Core::TypeRegistry& registry) {
  using namespace GlobalValues::Tasks;
  using namespace GlobalValues::Conditions;
  registry.Add<GlobalValues::GlobalValueSetter>();

  const auto id = RFKParameter<std::string>("Value ID");
  const auto valueType = RFKParameter<GlobalValues::GlobalValueType>("Value Type");
  const auto parameterName = RFKParameter<std::string>("Parameter Name");
  const std::vector intRange{id, RFKParameter<int>("Min value"), RFKParameter<int>("Max value")};
  const std::vector floatRange{id, RFKParameter<float>("Min value"), RFKParameter<float>("Max value")};

  RFKTask<SetGlobalBoolValueTask>(registry, "SetGlobalBoolValue", {id, RFKParameter<bool>("Value")});
  RFKTask<SetGlobalIntValueTask>(registry, "SetGlobalIntValue", {id, RFKParameter<int>("Value")});
  RFKTask<SetGlobalFloatValueTask>(registry, "SetGlobalFloatValue", {id, RFKParameter<float>("Value")});
  RFKTask<SetGlobalStringValueTask>(registry, "SetGlobalStringValue",
                                    {id, RFKParameter<std::string>("Value")});
  RFKTask<AdjustGlobalIntValueTask>(registry, "AdjustGlobalIntValue",
                                    {id, RFKParameter<IntOperation>("Operation"), RFKParameter<int>("Value"),
                                     RFKParameter<int>("Min"), RFKParameter<int>("Max")});
  RFKTask<RandomizeGlobalIntValueTask>(registry, "RandomizeGlobalIntValue", intRange);
  RFKTask<RandomizeGlobalFloatValueTask>(registry, "RandomizeGlobalFloatValue", floatRange);
  RFKTask<ApplyGlobalValueToAnimatedViewTask>(
      registry, "ApplyGlobalValueToAnimatedView",
      {id, valueType, RFKParameter<std::string>("View ID"), parameterName});
  RFKTask<ApplyGlobalValueToMainAnimatorTask>(registry, "ApplyGlobalValueToMainAnimator",
                                              {id, valueType, parameterName});

  RFKCondition<CheckGlobalBoolValueCondition>(registry, "CheckGlobalBoolValue", {id});
  RFKCondition<CheckGlobalIntValueCondition>(registry, "CheckGlobalIntValue", intRange);
  RFKCondition<CheckGlobalFloatValueCondition>(registry, "CheckGlobalFloatValue", floatRange);
  RFKCondition<CheckGlobalStringValueCondition>(
      registry, "CheckGlobalStringValue",
      {id, RFKParameter<std::string>("Compare with"), RFKParameter<bool>("Is regex")});
}

}  // namespace Qor::Slots
