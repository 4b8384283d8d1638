#pragma once

#include "slots/providers/providers.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GameFeatures::General {

// The current result holds something under the key: anything but null, empty text or a 32-bit 0.
class HasGameSpecificValueCondition final : public Sequences::AbstractCondition {
 public:
  HasGameSpecificValueCondition(std::string paramName, ISpinDataProvider& spinData)
      : paramName(std::move(paramName)), spinData(spinData) {}
  bool isMet() override {
    if (!spinData.HasGameSpecificValue(paramName)) return false;
    const Core::Value value = spinData.CurrentSpinResult()->GameSpecificValues[paramName];
    if (value.GetKind() == Core::Value::Kind::Int32) return value.ToInt32() != 0;
    return value.IsText() ? !value.Text().empty() : value.HasValue();
  }

 private:
  std::string paramName;
  ISpinDataProvider& spinData;
};

}  // namespace Qor::Slots::GameFeatures::General
