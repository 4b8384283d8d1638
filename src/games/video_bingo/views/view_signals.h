// The five signals that every mediator of the game hears, and their records.
#pragma once

#include <cstdint>

#include "games/video_bingo/injection/signal.h"

namespace com::qorgames::videobingo {

struct ResetViewVO {
  bool isPhone = false;
};

struct ResetViewPositionVO {
  bool isPhone = false;
};

// Enables or disables the scene views whose interaction bits all lie inside the mask.
struct InteractionVO {
  InteractionVO() = default;
  InteractionVO(std::int32_t objectId, bool value) : toggleObjectId(objectId), value(value) {}

  std::int32_t toggleObjectId = 0;
  bool value = false;
};

// Records of the round that some views animate from.
struct GameOverDataVO;
struct GameStartDataVO;

class PauseViewSignal final : public injection::Signal<> {};
class ResumeViewSignal final : public injection::Signal<> {};
class ResetViewSignal final : public injection::Signal<ResetViewVO> {};
class ResetViewPositionSignal final : public injection::Signal<ResetViewPositionVO> {};
class ToggleInteraction final : public injection::Signal<InteractionVO> {};

}  // namespace com::qorgames::videobingo
