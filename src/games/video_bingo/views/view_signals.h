// The five signals that every mediator of the game hears, and their records.
#pragma once

#include <cstdint>

#include "games/video_bingo/injection/signal.h"
#include "games/video_bingo/round/payloads.h"

namespace com::qorgames::videobingo {

class PauseViewSignal final : public injection::Signal<> {};
class ResumeViewSignal final : public injection::Signal<> {};
class ResetViewSignal final : public injection::Signal<ResetViewVO> {};
class ResetViewPositionSignal final : public injection::Signal<ResetViewPositionVO> {};
class ToggleInteraction final : public injection::Signal<InteractionVO> {};

}  // namespace com::qorgames::videobingo
