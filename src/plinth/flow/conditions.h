#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/object.h"

namespace Plinth::Flow {

// A yes-or-no question, asked anew each time an answer is needed.
class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual bool isMet() = 0;
};

// The base of a condition class.
class AbstractCondition : public Core::Object, public ICondition {};

using ConditionList = std::vector<Core::Own<ICondition>>;

// A condition made of others.
class ComposedCondition : public AbstractCondition {
 public:
  // As in "((A OR B) AND (Not(C)))", with the class names of the plain conditions.
  virtual std::string ToString() const = 0;
};

// Stops asking at the first unmet operand; met when it has none.
class And : public ComposedCondition {
 public:
  explicit And(ConditionList conditions) : conditions(std::move(conditions)) {}

  bool isMet() override;
  std::string ToString() const override;

 private:
  ConditionList conditions;
};

// Stops asking at the first met operand; not met when it has none.
class Or : public ComposedCondition {
 public:
  explicit Or(ConditionList conditions) : conditions(std::move(conditions)) {}

  bool isMet() override;
  std::string ToString() const override;

 private:
  ConditionList conditions;
};

class Not : public ComposedCondition {
 public:
  explicit Not(Core::Own<ICondition> operand) : operand(std::move(operand)) {}

  bool isMet() override { return !operand->isMet(); }
  std::string ToString() const override;

 private:
  Core::Own<ICondition> operand;
};

}  // namespace Plinth::Flow
