/*
 * Carries out the tasks that change, draw or copy global values, and the conditions that test
 * them. A task fetches what it needs through the reader, hands the outcome to the writer or to an
 * animator, and then calls Complete; a condition just reads and answers. The apply tasks log a bad
 * id or type instead of throwing, so they complete even when nothing was copied.
 */
#include "slots/global_values/tasks.h"

#include <cstdint>
#include <stdexcept>

#include "core/format.h"
#include "core/pattern.h"
#include "core/runtime.h"
#include "engine/math.h"

namespace Qor::Slots::GlobalValues {

namespace Tasks {
namespace {

// In 64 bits, where none of these can overflow.
std::int64_t Calculate(std::int64_t left, IntOperation operation, std::int64_t right) {
  switch (operation) {
    case IntOperation::SET:
      return right;
    case IntOperation::ADD:
      return left + right;
    case IntOperation::MINUS:
      return left - right;
    case IntOperation::MULTIPLY:
      return left * right;
    case IntOperation::DIVIDE:
      // Integer division cuts toward zero, so -7 by 2 gives -3, and a remainder takes the sign of
      // left, so -7 by 3 leaves -1.
      return right == 0 ? 0 : left / right;
    case IntOperation::MODULUS:
      return right == 0 ? left : left % right;
  }
  throw std::out_of_range("Unknown operation " + Core::EnumName(operation));
}

void LogApplyError(const std::string& problem) {
  Core::LogError("[ApplyGlobalValueToAnimatedViewParameter] :" + problem);
}

void LogUnknownValueType(const std::string& valueID, GlobalValueType valueType) {
  LogApplyError(Core::Format("Unknown type '{1}' of value '{0}'", valueID, Core::EnumName(valueType)));
}

}  // namespace

void AdjustGlobalIntValueTask::Execute() {
  // The cast comes before the clamp, so an overflow wraps first: 2147483647 ADD 1 turns into
  // -2147483648 and is then raised to min, not held at max.
  const int result = static_cast<int>(Calculate(reader.GetInt(valueID), operation, value));
  // With 0 to 10, 8 ADD 5 is stored as 10. The lower bound is tested first, which also gives a
  // defined result when min is above max.
  writer.SetInt(valueID, result < min ? min : std::min(result, max));
  Complete();
}

template <>
void RandomizeGlobalValueTask<int>::Execute() {
  // The upper bound is raised by one so that max itself can come up: 1 to 6 asks for Range(1, 7).
  // In 64 bits a max of 2147483647 can be raised without overflow.
  const std::int64_t drawn = Core::SharedRandom().Range(std::int64_t{min}, std::int64_t{max} + 1);
  writer.SetInt(valueID, static_cast<int>(drawn));
  Complete();
}

template <>
void RandomizeGlobalValueTask<float>::Execute() {
  writer.SetFloat(valueID, Core::SharedRandom().Range(min, max));
  Complete();
}

void ApplyGlobalValueToAnimatedViewTask::Execute() {
  // Apply has several early returns; keeping Complete out here means that each of them still ends
  // the task.
  Apply();
  Complete();
}

void ApplyGlobalValueToAnimatedViewTask::Apply() {
  if (valueID.empty()) return LogApplyError("Invalid value ID");
  if (viewID.empty()) return LogApplyError("Invalid view ID");
  switch (valueType) {
    case GlobalValueType::Bool:
      return views.SetBool(viewID, parameterName, reader.GetBool(valueID));
    case GlobalValueType::Int:
      return views.SetInt(viewID, parameterName, reader.GetInt(valueID));
    case GlobalValueType::Float:
      return views.SetFloat(viewID, parameterName, reader.GetFloat(valueID));
    case GlobalValueType::String:
      // The text itself names the trigger, so parameterName plays no part, and a text that was
      // never set is passed on as an empty name.
      return views.SetTrigger(viewID, reader.GetString(valueID).value_or(""));
  }
  LogUnknownValueType(valueID, valueType);
}

void ApplyGlobalValueToMainAnimatorTask::Execute() {
  Apply();
  Complete();
}

void ApplyGlobalValueToMainAnimatorTask::Apply() {
  if (valueID.empty()) return LogApplyError("Invalid value ID");
  switch (valueType) {
    case GlobalValueType::Bool:
      return animator.SetBoolParameter(parameterName, reader.GetBool(valueID));
    case GlobalValueType::Int:
      return animator.SetIntParameter(parameterName, reader.GetInt(valueID));
    case GlobalValueType::Float:
      return animator.SetFloatParameter(parameterName, reader.GetFloat(valueID));
    case GlobalValueType::String:
      return animator.SetTriggerParameter(reader.GetString(valueID).value_or(""));
  }
  LogUnknownValueType(valueID, valueType);
}

}  // namespace Tasks

namespace Conditions {

template <>
bool CheckGlobalRangeCondition<int>::isMet() {
  const int value = reader.GetInt(valueID);
  return min <= value && value <= max;
}

template <>
bool CheckGlobalRangeCondition<float>::isMet() {
  const float value = reader.GetFloat(valueID);
  // A value just outside an end through rounding still counts as being on it.
  return (value >= min || Engine::NearlyEqual(value, min)) &&
         (value <= max || Engine::NearlyEqual(value, max));
}

bool CheckGlobalStringValueCondition::isMet() {
  const std::optional<std::string> value = reader.GetString(valueID);
  if (!value) return false;
  return isRegex ? Core::Pattern(compareWith).IsMatch(*value) : *value == compareWith;
}

}  // namespace Conditions
}  // namespace Qor::Slots::GlobalValues
