/*
 * Registers the setter component and the tasks and conditions that work on global values. Each
 * task and condition gets a text name, a list of typed parameters and a description. Parameters
 * that several entries share are built once at the top, so their labels stay the same throughout.
 */
#include "slots/global_values/register.h"

#include "slots/global_values/tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterGlobalValues(Core::TypeRegistry& registry) {
  using namespace GlobalValues::Tasks;
  using namespace GlobalValues::Conditions;
  registry.Add<GlobalValues::GlobalValueSetter>();

  // Comes first in the parameter list of each entry below.
  const auto id = RFKParameter<std::string>("Value ID");
  // One id may hold a value of each kind, so an entry that is not tied to one kind has to be told
  // which to read.
  const auto valueType = RFKParameter<GlobalValues::GlobalValueType>("Value Type");
  const auto parameterName = RFKParameter<std::string>("Parameter Name");
  // Used by both the randomizing task and the range check, so the two take the same parameters in
  // the same order: id, minimum, maximum.
  const std::vector intRange{id, RFKParameter<int>("Min value"), RFKParameter<int>("Max value")};
  // Carries the same labels as the integer range, but needs its own list because the parameters
  // are typed.
  const std::vector floatRange{id, RFKParameter<float>("Min value"), RFKParameter<float>("Max value")};

  // The four setters have the same shape, an id and then "Value", and differ in the type of that
  // value. The description is assigned to what the registration call returns.
  RFKTask<SetGlobalBoolValueTask>(registry, "SetGlobalBoolValue", {id, RFKParameter<bool>("Value")})
      .Description = "Sets the value of the global boolean parameter";
  RFKTask<SetGlobalIntValueTask>(registry, "SetGlobalIntValue", {id, RFKParameter<int>("Value")})
      .Description = "Sets the value of the global integer parameter";
  RFKTask<SetGlobalFloatValueTask>(registry, "SetGlobalFloatValue", {id, RFKParameter<float>("Value")})
      .Description = "Sets the value of the global float parameter";
  RFKTask<SetGlobalStringValueTask>(registry, "SetGlobalStringValue",
                                    {id, RFKParameter<std::string>("Value")})
      .Description = "Sets the value of the global float parameter";
  // The operation is an enum parameter, so one task serves the different adjustments. The two
  // bounds follow the operand.
  RFKTask<AdjustGlobalIntValueTask>(registry, "AdjustGlobalIntValue",
                                    {id, RFKParameter<IntOperation>("Operation"), RFKParameter<int>("Value"),
                                     RFKParameter<int>("Min"), RFKParameter<int>("Max")})
      .Description = "Adjusts the value of the global integer parameter";
  RFKTask<RandomizeGlobalIntValueTask>(registry, "RandomizeGlobalIntValue", intRange).Description =
      "Sets global value with specified ID to a random value from defined range (inclusive).";
  RFKTask<RandomizeGlobalFloatValueTask>(registry, "RandomizeGlobalFloatValue", floatRange).Description =
      "Sets global value with specified ID to a random value from defined range (inclusive).";
  // The view id stands between the value type and the animator's parameter name; keep the list in
  // this order.
  RFKTask<ApplyGlobalValueToAnimatedViewTask>(
      registry, "ApplyGlobalValueToAnimatedView",
      {id, valueType, RFKParameter<std::string>("View ID"), parameterName})
      .Description =
      "Reads value of global bool and applies it to the specified animator.If value type is 'String' then "
      "that value is treated as a name of a triggerthat will be set. Parameter name is ignored in that case.";
  // The same as the task above but without a view id, since the main animator is the fixed target.
  RFKTask<ApplyGlobalValueToMainAnimatorTask>(registry, "ApplyGlobalValueToMainAnimator",
                                              {id, valueType, parameterName})
      .Description =
      "Reads value of global bool and applies it to the main animator.If value type is 'String' then that "
      "value is treated as a name of a triggerthat will be set. Parameter name is ignored in that case.";

  // Needs no value to compare with, as the stored bool is itself the answer.
  RFKCondition<CheckGlobalBoolValueCondition>(registry, "CheckGlobalBoolValue", {id}).Description =
      "Checks if the value of the global bool value is true";
  RFKCondition<CheckGlobalIntValueCondition>(registry, "CheckGlobalIntValue", intRange).Description =
      "Checks if the value of the global int is inside specified range (inclusive)";
  RFKCondition<CheckGlobalFloatValueCondition>(registry, "CheckGlobalFloatValue", floatRange).Description =
      "Checks if the value of the global float is inside specified range (inclusive)";
  // The flag decides how "Compare with" is read. By the description, "win.*" is a pattern when the
  // flag is true and plain text to be matched exactly when it is false.
  RFKCondition<CheckGlobalStringValueCondition>(
      registry, "CheckGlobalStringValue",
      {id, RFKParameter<std::string>("Compare with"), RFKParameter<bool>("Is regex")})
      .Description =
      "Checks if the value of the global string.'Compare with' value is used as regex pattern is 'Is Regex' "
      "is set to true.Otherwise it is compared against global value with simple '==' operator.";
}

}  // namespace Qor::Slots
