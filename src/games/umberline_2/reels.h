// Umberline's pieces on the reels: effects switched off, stops rewritten to the even or odd place of a strip,
// and drawn paylines.
#pragma once

#include "games/shared/vector_paylines/vector_paylines.h"
#include "slots/spin/data.h"

namespace Qor::Slots::Umberline {

class ULShowVectorPaylines final : public Games::Shared::VectorPaylines::VectorPayline {};

// Stop 0 for a reel whose first symbol is the even symbol, 1 for any other.
std::vector<std::int32_t> EvenOddStops(const SymbolGrid& grid, const std::string& evenSymbol);

void RegisterReels(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Umberline
