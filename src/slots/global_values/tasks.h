/*
 * Defines the steps and checks through which a sequence works with global values. Each object is
 * built with its settings and with references to the reader, writer or executor it uses; it does
 * not own these, so they must outlive it. The sequence then calls Execute on a task or isMet on a
 * condition, and the value is looked up by its id at that moment, not at construction. Larger
 * bodies are in the source file, while the simple setter and the bool check are complete here.
 */
#pragma once

#include <string>
#include <utility>

#include "slots/animation/executors.h"
#include "slots/global_values/global_values.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GlobalValues {

namespace Tasks {

// In AdjustGlobalIntValueTask the stored value is the left operand and the task's own value the
// right one, so MINUS with 3 turns 10 into 7.
CORE_ENUM(IntOperation, SET, ADD, MINUS, MULTIPLY, DIVIDE, MODULUS);

// One class serves four value types. Write is a pointer to the writer's method, fixed at compile
// time by the aliases below, so T must be a type which that method accepts.
template <class T, auto Write>
class SetGlobalValueTask final : public Sequences::AbstractTask {
 public:
  // Inside the parentheses the names mean the parameters, not the members they hide, so the moves
  // take from the arguments.
  SetGlobalValueTask(std::string valueID, T value, IGlobalValuesWriter& writer)
      : valueID(std::move(valueID)), value(std::move(value)), writer(writer) {}

  void Execute() override {
    (writer.*Write)(valueID, value);
    // Signals the end after the write, so whatever follows in the sequence can already read the
    // new value.
    Complete();
  }

 private:
  std::string valueID;
  T value;
  IGlobalValuesWriter& writer;
};

using SetGlobalBoolValueTask = SetGlobalValueTask<bool, &IGlobalValuesWriter::SetBool>;
using SetGlobalIntValueTask = SetGlobalValueTask<int, &IGlobalValuesWriter::SetInt>;
using SetGlobalFloatValueTask = SetGlobalValueTask<float, &IGlobalValuesWriter::SetFloat>;
using SetGlobalStringValueTask = SetGlobalValueTask<std::string, &IGlobalValuesWriter::SetString>;

// The arithmetic wraps at 32 bits. Dividing by 0 gives 0, and a remainder by 0 leaves the value as it is.
class AdjustGlobalIntValueTask final : public Sequences::AbstractTask {
 public:
  // The limits apply to the result of the operation, not to the operand. SET is limited too:
  // setting 50 with limits 0 to 20 stores 20.
  AdjustGlobalIntValueTask(std::string valueID, IntOperation operation, int value, int min, int max,
                           IGlobalValuesReader& reader, IGlobalValuesWriter& writer)
      : valueID(std::move(valueID)),
        operation(operation),
        value(value),
        min(min),
        max(max),
        reader(reader),
        writer(writer) {}

  void Execute() override;

 private:
  std::string valueID;
  IntOperation operation;
  int value;
  int min;
  int max;
  IGlobalValuesReader& reader;
  IGlobalValuesWriter& writer;
};

// Both ends of the range can be drawn.
template <class T>
class RandomizeGlobalValueTask final : public Sequences::AbstractTask {
 public:
  RandomizeGlobalValueTask(std::string valueID, T min, T max, IGlobalValuesWriter& writer)
      : valueID(std::move(valueID)), min(min), max(max), writer(writer) {}

  void Execute() override;

 private:
  std::string valueID;
  T min;
  T max;
  IGlobalValuesWriter& writer;
};

// The template has no general body, so int and float are the two types that work. These
// declarations must be visible wherever the task is used, because a specialization has to be
// declared before its first use would instantiate it.
template <>
void RandomizeGlobalValueTask<int>::Execute();
template <>
void RandomizeGlobalValueTask<float>::Execute();

using RandomizeGlobalIntValueTask = RandomizeGlobalValueTask<int>;
using RandomizeGlobalFloatValueTask = RandomizeGlobalValueTask<float>;

// Copies a global value into an animator's parameter. A text is the name of a trigger instead.
class ApplyGlobalValueToAnimatedViewTask final : public Sequences::AbstractTask {
 public:
  ApplyGlobalValueToAnimatedViewTask(std::string valueID, GlobalValueType valueType, std::string viewID,
                                     std::string parameterName, IGlobalValuesReader& reader,
                                     Animation::AnimatedViews::IAnimatedViewsExecutor& views)
      : valueID(std::move(valueID)),
        valueType(valueType),
        viewID(std::move(viewID)),
        parameterName(std::move(parameterName)),
        reader(reader),
        views(views) {}

  void Execute() override;

 private:
  // Does the checks and the copy but never calls Complete itself; Execute does that once
  // afterwards.
  void Apply();

  std::string valueID;
  // Chooses both the getter on the reader and the setter on the executor, so it has to match the
  // type under which the value was stored.
  GlobalValueType valueType;
  std::string viewID;
  std::string parameterName;
  IGlobalValuesReader& reader;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
};

// The same for the main animator.
class ApplyGlobalValueToMainAnimatorTask final : public Sequences::AbstractTask {
 public:
  ApplyGlobalValueToMainAnimatorTask(
      std::string valueID, GlobalValueType valueType, std::string parameterName, IGlobalValuesReader& reader,
      MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor& animator)
      : valueID(std::move(valueID)),
        valueType(valueType),
        parameterName(std::move(parameterName)),
        reader(reader),
        animator(animator) {}

  void Execute() override;

 private:
  void Apply();

  std::string valueID;
  GlobalValueType valueType;
  std::string parameterName;
  IGlobalValuesReader& reader;
  // Unlike the task above there is no view to pick, so the value's id is the one id that Apply
  // checks for being empty.
  MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor& animator;
};

}  // namespace Tasks

namespace Conditions {

class CheckGlobalBoolValueCondition final : public Sequences::AbstractCondition {
 public:
  CheckGlobalBoolValueCondition(std::string valueID, IGlobalValuesReader& reader)
      : valueID(std::move(valueID)), reader(reader) {}

  bool isMet() override { return reader.GetBool(valueID); }

 private:
  std::string valueID;
  IGlobalValuesReader& reader;
};

// Both ends of the range count, for a float within rounding error.
template <class T>
class CheckGlobalRangeCondition final : public Sequences::AbstractCondition {
 public:
  // The limits are taken as given and not swapped. For int, a min above max makes a check that no
  // value can meet.
  CheckGlobalRangeCondition(std::string valueID, T min, T max, IGlobalValuesReader& reader)
      : valueID(std::move(valueID)), min(min), max(max), reader(reader) {}

  bool isMet() override;

 private:
  std::string valueID;
  T min;
  T max;
  IGlobalValuesReader& reader;
};

// As with the drawing task, int and float each have their own body in the source file, since the
// float one compares with a tolerance.
template <>
bool CheckGlobalRangeCondition<int>::isMet();
template <>
bool CheckGlobalRangeCondition<float>::isMet();

using CheckGlobalIntValueCondition = CheckGlobalRangeCondition<int>;
using CheckGlobalFloatValueCondition = CheckGlobalRangeCondition<float>;

// A text that was never set meets nothing, not even the empty text.
class CheckGlobalStringValueCondition final : public Sequences::AbstractCondition {
 public:
  CheckGlobalStringValueCondition(std::string valueID, std::string compareWith, bool isRegex,
                                  IGlobalValuesReader& reader)
      : valueID(std::move(valueID)), compareWith(std::move(compareWith)), isRegex(isRegex), reader(reader) {}

  bool isMet() override;

 private:
  std::string valueID;
  std::string compareWith;
  // Decides how compareWith is read: as a pattern when true, otherwise as plain text that must be
  // equal in full, including case.
  bool isRegex;
  IGlobalValuesReader& reader;
};

}  // namespace Conditions
}  // namespace Qor::Slots::GlobalValues
