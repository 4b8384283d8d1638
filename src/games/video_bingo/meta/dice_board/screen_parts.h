// What the dice board's screens share: their names for the board's constants and the meta games' guards, and
// the report of a failure while a screen is cleaned up.
#pragma once

#include <exception>

#include "games/video_bingo/meta/dice_board/views.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo::meta::diceBoard::screen {

using Constants = MetaDiceBoardConstants;
using Award = E_META_TOKEN_AWARD_TYPE;
using parts::Fill;
using parts::InParentOf;
using parts::OnPanelLayer;
using parts::PlaySound;
using parts::Show;
using parts::StopSound;

inline void LogCleanup(const char* message, const std::exception& error) {
  VBLog::LogHandledException(LogException(message, error));
}

}  // namespace com::qorgames::videobingo::meta::diceBoard::screen
