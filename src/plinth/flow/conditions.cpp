/*
 * Evaluates composed conditions and renders them as text, descending through nested ones by way of
 * OperandText.
 */
#include "plinth/flow/conditions.h"

#include <algorithm>

#include "core/text.h"

namespace Plinth::Flow {
namespace {

std::string OperandText(const ICondition& operand) {
  const auto* composed = dynamic_cast<const ComposedCondition*>(&operand);
  // A composed operand writes its own brackets and operands. For a plain one, typeid on the
  // reference gives the class of the actual object, not ICondition.
  return composed != nullptr ? composed->ToString() : Core::ShortName(typeid(operand));
}

std::string JoinedOperands(const ConditionList& operands, std::string_view separator) {
  std::vector<std::string> texts;
  for (const auto& operand : operands) texts.push_back(OperandText(*operand));
  return "(" + Core::Join(texts, separator) + ")";
}

}  // namespace

bool And::isMet() {
  // Operands are asked in list order, so later ones may not be asked at all.
  return std::ranges::all_of(conditions, &ICondition::isMet);
}

std::string And::ToString() const {
  return JoinedOperands(conditions, " AND ");
}

bool Or::isMet() {
  return std::ranges::any_of(conditions, &ICondition::isMet);
}

std::string Or::ToString() const {
  return JoinedOperands(conditions, " OR ");
}

std::string Not::ToString() const {
  return "(Not(" + OperandText(*operand) + "))";
}

}  // namespace Plinth::Flow
