// The round's part of the game's two installers: its models, in the order in which the common installer binds
// them, its signals, and its signals bound to their commands.
#pragma once

#include "core/container.h"

namespace com::qorgames::videobingo {

void BindRoundModels(Core::Container& container);
// The round's signals that no command is bound to.
void BindRoundSignals(Core::Container& container);
void BindCommonRoundCommands(Core::Container& container);
void BindMainRoundCommands(Core::Container& container);

}  // namespace com::qorgames::videobingo
