// The switches that several modules of a game share.
#pragma once

#include "core/enum.h"

namespace Qor::Slots::Installers {

// The dialect of a game's replies: the kit's own, or the partner studio's.
CORE_ENUM(RFKGameProvider, VENNEL, APEX5);

CORE_ENUM(SymbolIdModifierStrategy, RandomMathModel, MysteryFeature);

}  // namespace Qor::Slots::Installers
