/*
 * Translates between TileAnimation and the parameter texts of the animators, in both directions,
 * through one constant table. The position of a text in the table is the value of its enumerator,
 * so a new animation has to be put at the same place in both lists. Flip book tiles use both
 * directions: a request comes in as text and its completion goes out as text again.
 */
#include "slots/tiles/tile_animation.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/numbers.h"

namespace Qor::Slots::Tiles {
namespace {

// In the order of TileAnimation.
constexpr std::array kTileAnimationTexts = {TileAnimationId::ATTENTION,
                                            TileAnimationId::WIN,
                                            TileAnimationId::IDLE,
                                            TileAnimationId::WIN_BONUS_INTRO,
                                            TileAnimationId::WIN_BONUS_OUTRO,
                                            TileAnimationId::STOP,
                                            TileAnimationId::POTENTIAL_WIN,
                                            TileAnimationId::DIM,
                                            TileAnimationId::STOP_DIM,
                                            TileAnimationId::INSTANT_STOP_DIM,
                                            TileAnimationId::INSTANT_DIM,
                                            TileAnimationId::HIDE,
                                            TileAnimationId::SHOW,
                                            TileAnimationId::MYSTERY_STATE,
                                            TileAnimationId::MULTIPLIER,
                                            TileAnimationId::STACK_BOOL,
                                            TileAnimationId::HIDE_BOOL,
                                            TileAnimationId::WIN_CONTINUE};

}  // namespace

std::string TileAnimationId::GetText(TileAnimation animation) {
  // WIN has the value 1, so it gives the second text, "TriggerWin".
  return Core::At(kTileAnimationTexts, static_cast<int>(animation));
}

TileAnimation TileAnimationId::GetEnum(std::string_view id) {
  // The comparison with a string_view is by content and exact in case. "TriggerIdle" is found at
  // position 2, which is IDLE.
  const auto found = std::find(kTileAnimationTexts.begin(), kTileAnimationTexts.end(), id);
  // DISAPPEAR has no place in the table, so its text ends here too.
  if (found == kTileAnimationTexts.end()) {
    throw std::invalid_argument("TileAnimation enum value for " + std::string(id) + " not defined");
  }
  return static_cast<TileAnimation>(found - kTileAnimationTexts.begin());
}

}  // namespace Qor::Slots::Tiles
