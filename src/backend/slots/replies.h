// The "data" of init and spin replies, in the machine's dialect.
#pragma once

#include <string>
#include <vector>

#include "backend/slots/slot_machine.h"

namespace Backend {

Core::Value InitData(const SlotMachine& machine, const Core::Value& saved = {});
Core::Value SessionData(const SlotMachine& machine, const SlotSession& session);

// By reel, then row.
std::vector<std::vector<std::string>> SymbolNames(const SlotMath& math, const Grid& grid);

}  // namespace Backend
