// What the bonus-token poker machine's files share: those of every card table.
#pragma once

#include "games/shared/poker/table.h"

namespace Games::QuarryPoker {

using Shared::Poker::Grouped;
using Shared::Poker::kDealFlow;
using Shared::Poker::kDoubleFlow;
using Shared::Poker::kIsDevelopmentBuild;

}  // namespace Games::QuarryPoker
