// What the deuces wild machine's files share: those of every card table.
#pragma once

#include "games/shared/poker/table.h"

namespace Games::DeucesWild {

using Shared::Poker::Grouped;
using Shared::Poker::kDealFlow;
using Shared::Poker::kDoubleFlow;
using Shared::Poker::kIsDevelopmentBuild;

}  // namespace Games::DeucesWild
