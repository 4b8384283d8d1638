#pragma once

// What the files of the flow's conditions and tasks share.
#include "slots/providers/providers.h"

namespace Core {
class TypeRegistry;
}  // namespace Core

namespace Qor::Slots::AmberVale {

// The game-specific values of the current result; none before the first.
inline const Core::Value& Values(const ISpinDataProvider& spins) {
  static const Core::Value none;
  const SpinResultPtr result = spins.CurrentSpinResult();
  return result ? result->GameSpecificValues : none;
}

// The parts of RegisterTasks.
void RegisterConditions(Core::TypeRegistry& registry);
void RegisterCharacterTasks(Core::TypeRegistry& registry);
void RegisterWinTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::AmberVale
