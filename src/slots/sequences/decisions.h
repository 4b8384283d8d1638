#pragma once

#include <string>
#include <vector>

#include "slots/sequences/task.h"

namespace Qor::Slots::Sequences::Decisions {

// A sequence and the conditions under which it is the one to run.
class IDecision {
 public:
  virtual ~IDecision() = default;
  virtual bool AreConditionsMet() = 0;
  virtual Core::Own<ITask> Sequence() const = 0;
};

class IDecisionList {
 public:
  virtual ~IDecisionList() = default;
  // That of the first decision that holds, or else a new empty task.
  virtual Core::Own<ITask> SequenceToExecute() = 0;
  // The decisions themselves, for debugging tools.
  virtual std::vector<Core::Ref<Core::Object>> GetAllSequences() const = 0;
};

// Holds when all of its conditions do.
class Decision final : public Core::Object, public IDecision {
 public:
  Decision(Core::Own<ITask> sequence, Conditions::ConditionList conditions, std::string name = "")
      : Name(std::move(name)), conditions(std::move(conditions)), sequence(std::move(sequence)) {}

  bool AreConditionsMet() override { return conditions.isMet(); }
  Core::Own<ITask> Sequence() const override { return sequence; }

  std::string Name;

 private:
  Conditions::And conditions;
  Core::Own<ITask> sequence;
};

class DecisionList final : public Core::Object, public IDecisionList {
 public:
  void registerDecision(Core::Own<IDecision> decision) { decisions.push_back(std::move(decision)); }

  Core::Own<ITask> SequenceToExecute() override;
  std::vector<Core::Ref<Core::Object>> GetAllSequences() const override;

 private:
  std::vector<Core::Own<IDecision>> decisions;
};

}  // namespace Qor::Slots::Sequences::Decisions
