// The signals with which start-up sets the round going.
#pragma once

#include <cstdint>

#include "games/video_bingo/injection/signal.h"

namespace com::qorgames::videobingo {

// Asks the configuration command to fill the models from the engine configuration.
class LoadGameConfigSignal final : public injection::Signal<> {};
class InitDeviceLayoutSignal final : public injection::Signal<> {};
class InitGameSignal final : public injection::Signal<> {};
// The balance, and whether it is added to the present one.
class SetTokenBalanceSignal final : public injection::Signal<std::int64_t, bool> {};

}  // namespace com::qorgames::videobingo
