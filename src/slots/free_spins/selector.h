#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "slots/providers/free_spins_model.h"
#include "slots/sequences/event_task.h"
#include "slots/stepper/main_animator.h"

// A stepper's way of revealing its free spins: a parameter of the main animator picks the outcome.
namespace Qor::Slots::GameFeatures::Freespins {

struct FreespinsSelectorConfigurationEntry {
  static void Describe(Core::TypeTable<FreespinsSelectorConfigurationEntry>& type);

  int NumberOfFreespins = 0;
  int AnimatorParameterValue = 0;
};

struct FreespinsSelectorConfigurationVO {
  static void Describe(Core::TypeTable<FreespinsSelectorConfigurationVO>& type);

  std::string SelectionParameterName;
  int SelectionParameterResetValue = 0;
  // Of two entries for one number of spins, the later counts.
  std::vector<FreespinsSelectorConfigurationEntry> Selections;
};

class IFreespinsSelectorModel {
 public:
  virtual ~IFreespinsSelectorModel() = default;

  virtual const std::string& SelectionParameterName() const = 0;
  virtual int SelectionParameterResetValue() const = 0;
  // Throws for a number of spins that is not listed.
  virtual int GetAnimatorValue(int freepsins) const = 0;
};

class FreespinsSelectorModel final : public Core::Object, public IFreespinsSelectorModel {
 public:
  explicit FreespinsSelectorModel(const FreespinsSelectorConfigurationVO& configuration);

  const std::string& SelectionParameterName() const override { return parameterName; }
  int SelectionParameterResetValue() const override { return resetValue; }
  int GetAnimatorValue(int freepsins) const override;

 private:
  std::string parameterName;
  int resetValue;
  std::map<int, int> animatorValues;
};

// Completes when the animator enters a state with a FreespinsSelectorExitMechanimEvent.
class AnimateSelectFreespinsTask final : public Sequences::EventTask {
 public:
  AnimateSelectFreespinsTask(IFreeSpinsModel& freeSpinsModel, IFreespinsSelectorModel& selector,
                             IMainStepperAnimatorPresenter& presenter)
      : freeSpinsModel(freeSpinsModel), selector(selector), presenter(presenter) {}

 private:
  void Wait() override;

  IFreeSpinsModel& freeSpinsModel;
  IFreespinsSelectorModel& selector;
  IMainStepperAnimatorPresenter& presenter;
};

class ResetSelectFreespinsTask final : public Sequences::AbstractTask {
 public:
  ResetSelectFreespinsTask(IMainStepperAnimatorPresenter& presenter, IFreespinsSelectorModel& selector)
      : presenter(presenter), selector(selector) {}

  void Execute() override;

 private:
  IMainStepperAnimatorPresenter& presenter;
  IFreespinsSelectorModel& selector;
};

}  // namespace Qor::Slots::GameFeatures::Freespins
