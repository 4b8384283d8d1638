/*
 * Supplies the forced-hand menu with ten pairs of label and hand name, running from the hand that
 * pays most to the one that pays least.
 */
#include "games/deuces_wild/cheat_menu.h"

#include <array>

namespace Games::DeucesWild {

namespace {

constexpr std::array<Shared::Poker::CheatPreset, 10> kPresets = {{
    {"NaturalRoyalFlush", "NATURAL_ROYAL_FLUSH"},
    {"FourWildCards", "FOUR_WILD_CARDS"},
    {"WildRoyalFlush", "WILD_ROYAL_FLUSH"},
    {"FiveOfAKind", "FIVE_OF_A_KIND"},
    {"StraightFlush", "STRAIGHT_FLUSH"},
    {"FourOfAKind", "FOUR_OF_A_KIND"},
    {"FullHouse", "FULL_HOUSE"},
    {"Flush", "FLUSH"},
    {"Straight", "STRAIGHT"},
    {"ThreeOfAKind", "THREE_OF_A_KIND"},
}};

}  // namespace

void DeucesWildCheatMenu::Describe(Core::TypeTable<DeucesWildCheatMenu>& type) {
  type.Base<Shared::Poker::PokerCheatMenu>();
}

std::span<const Shared::Poker::CheatPreset> DeucesWildCheatMenu::Presets() const {
  // The span refers to an array of static storage, so it stays valid after the call.
  return kPresets;
}

}  // namespace Games::DeucesWild
