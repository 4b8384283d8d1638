#pragma once

#include <cstdint>

#include "app/startup/game.h"

namespace CLI {
class App;
}

namespace Qor::Startup {

// Adds the options that the game and the driver share. Parsing writes into `options` and `seed`.
void AddGameOptions(CLI::App& commandLine, GameOptions& options, std::uint64_t& seed);

}  // namespace Qor::Startup
