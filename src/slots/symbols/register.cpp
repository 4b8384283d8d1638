/*
 * Adds the symbol catalogue and the two scene installers to the type registry.
 */
#include "slots/symbols/register.h"

#include "slots/symbols/installers.h"

namespace Qor::Slots {

void RegisterSymbols(Core::TypeRegistry& registry) {
  registry.Add<GameSymbolsSet, Symbols::AvailableSymbolsInstaller, Symbols::SubstitutionSymbolInstaller>();
}

}  // namespace Qor::Slots
