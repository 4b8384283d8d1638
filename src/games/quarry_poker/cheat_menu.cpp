/*
 * Lists the nine hands offered as cheat presets, from royal flush down to jacks or better, each a
 * pair of strings whose second matches the name of a QVPEventType value.
 */
#include "games/quarry_poker/cheat_menu.h"

#include <array>

namespace Games::QuarryPoker {

namespace {

constexpr std::array<Shared::Poker::CheatPreset, 9> kPresets = {{
    {"RoyalFlush", "ROYAL_FLUSH"},
    {"StraightFlush", "STRAIGHT_FLUSH"},
    {"FourOfAKind", "FOUR_OF_A_KIND"},
    {"FullHouse", "FULL_HOUSE"},
    {"Flush", "FLUSH"},
    {"Straight", "STRAIGHT"},
    {"ThreeOfAKind", "THREE_OF_A_KIND"},
    {"TwoPair", "TWO_PAIR"},
    {"JacksOrBetter", "JACKS_OR_BETTER"},
}};

}  // namespace

void QvpCheatMenu::Describe(Core::TypeTable<QvpCheatMenu>& type) {
  type.Base<Shared::Poker::PokerCheatMenu>();
}

std::span<const Shared::Poker::CheatPreset> QvpCheatMenu::Presets() const {
  return kPresets;
}

}  // namespace Games::QuarryPoker
