// The classic machine's cheat code, for development builds: the fixed hand of a selected cheat's name, or the
// scene's custom hand, prepared at the draw and used once.
#pragma once

#include <string>
#include <vector>

#include "games/shared/cards/cards.h"

namespace Games::ClassicVideoPoker {

class Cheats {
 public:
  // This holder's own switch is never on: the machine's switch decides whether a draw asks it.
  static bool AllowCheats() { return false; }

  // Keeps the hand on show and, when a cheat is selected, prepares its hand, clears the selection and closes
  // the hand menu; gives the prepared cards once, and none when nothing is prepared.
  std::vector<Shared::Cards::CardRef> GetCheatCards(std::vector<Shared::Cards::CardRef> hand);

  std::string selectedCheat;
  // "CUSTOM_DEBUG_HAND": five cards.
  std::vector<Shared::Cards::Cards> cheatHand;
  // The prepared hand, waiting for the draw.
  std::vector<Shared::Cards::CardRef> cards;
  std::vector<Shared::Cards::CardRef> playerHand;
  bool showCheatHandMenu = false;
};

}  // namespace Games::ClassicVideoPoker
