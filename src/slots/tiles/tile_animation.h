/*
 * Names the animations of a tile twice: as an enum for code and described data, and as the texts
 * that animators know as parameters. GetText and GetEnum convert between the two through a table
 * in the source file, which follows the order of the enum.
 */
#pragma once

#include <string>
#include <string_view>

#include "core/enum.h"

namespace Qor::Slots::Tiles {

// The values serve as indexes into the table of texts, so inserting or moving a name here needs
// the same change there.
CORE_ENUM(TileAnimation, ATTENTION, WIN, IDLE, WIN_BONUS_INTRO, WIN_BONUS_OUTRO, STOP, POTENTIAL_WIN, DIM,
          STOP_DIM, INSTANT_STOP_DIM, INSTANT_DIM, HIDE, SHOW, MYSTERY_STATE, MULTIPLIER, STACK_BOOL,
          HIDE_BOOL, WIN_CONTINUE);

// The parameter names in the animators of symbol templates.
struct TileAnimationId {
  // Animators are asked for these texts as they stand, so a changed text no longer matches a
  // template that has the old one.
  static constexpr const char* ATTENTION = "TriggerAttention";
  static constexpr const char* WIN = "TriggerWin";
  static constexpr const char* IDLE = "TriggerIdle";
  static constexpr const char* WIN_BONUS_INTRO = "TriggerWinBonusIntro";
  static constexpr const char* WIN_BONUS_OUTRO = "TrigerWinBonusOutro";
  static constexpr const char* STOP = "TriggerStop";
  static constexpr const char* POTENTIAL_WIN = "TriggerPotentialWin";
  static constexpr const char* DIM = "TriggerDim";
  static constexpr const char* STOP_DIM = "TriggerStopDim";
  static constexpr const char* INSTANT_STOP_DIM = "TriggerInstantStopDim";
  static constexpr const char* INSTANT_DIM = "TriggerInstantDim";
  static constexpr const char* HIDE = "TriggerHide";
  static constexpr const char* SHOW = "TriggerShow";
  static constexpr const char* MYSTERY_STATE = "MysteryState";
  static constexpr const char* MULTIPLIER = "Multiplier";
  static constexpr const char* STACK_BOOL = "StackBool";
  // SetHideBool sets this one as a bool that stays until it is set again, not as a trigger.
  static constexpr const char* HIDE_BOOL = "HideBool";
  static constexpr const char* WIN_CONTINUE = "TriggerWinContinue";
  // Of tumbling reels. It has no TileAnimation.
  static constexpr const char* DISAPPEAR = "TriggerDisappear";

  static std::string GetText(TileAnimation animation);
  // Throws for a text that is not listed here.
  static TileAnimation GetEnum(std::string_view id);
};

}  // namespace Qor::Slots::Tiles

namespace Qor::Slots {
using Tiles::TileAnimation;
using Tiles::TileAnimationId;
}  // namespace Qor::Slots
