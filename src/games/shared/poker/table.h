// What the card tables' machines share: the build's cheat switch, their crash-analytics flows, the number
// format of their texts, the small scene helpers of their views, and what the views ask of the machine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/build.h"
#include "core/format.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "plinth/logger/qor_log.h"

namespace Games::Shared::Poker {

inline constexpr bool kIsDevelopmentBuild = Core::kDevelopmentBuild;

inline constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow kDealFlow{"DEAL"};
inline constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow kDoubleFlow{"DOUBLE"};

// The names of the double game's moments.
namespace PokerEvents {
inline constexpr const char* DOUBLEGAME_COMPLETE = "DOUBLEGAME_COMPLETE";
inline constexpr const char* DOUBLEGAME_LOSE = "DOUBLEGAME_LOSE";
inline constexpr const char* DOUBLEGAME_WIN = "DOUBLEGAME_WIN";
inline constexpr const char* DOUBLEGAME_PUSH = "DOUBLEGAME_PUSH";
inline constexpr const char* DOUBLEGAME_FINAL = "DOUBLEGAME_FINAL";
}  // namespace PokerEvents

// The hands of a jacks-or-better table, by the names that a pay table's rows send and the cheats force, and
// the custom forced hand.
namespace PokerHandNames {
inline constexpr const char* ROYAL_FLUSH = "ROYAL_FLUSH";
inline constexpr const char* STRAIGHT_FLUSH = "STRAIGHT_FLUSH";
inline constexpr const char* FOUR_OF_A_KIND = "FOUR_OF_A_KIND";
inline constexpr const char* FULL_HOUSE = "FULL_HOUSE";
inline constexpr const char* FLUSH = "FLUSH";
inline constexpr const char* STRAIGHT = "STRAIGHT";
inline constexpr const char* THREE_OF_A_KIND = "THREE_OF_A_KIND";
inline constexpr const char* TWO_PAIR = "TWO_PAIR";
inline constexpr const char* JACKS_OR_BETTER = "JACKS_OR_BETTER";
inline constexpr const char* CUSTOM_DEBUG_HAND = "CUSTOM_DEBUG_HAND";
}  // namespace PokerHandNames

// The event names of a jacks-or-better table: the double game's moments, its hands and the cards' selections.
namespace PokerEventNames {
using namespace PokerEvents;
using namespace PokerHandNames;
inline constexpr const char* CARD_1_SELECTED = "CARD_1_SELECTED";
inline constexpr const char* CARD_2_SELECTED = "CARD_2_SELECTED";
inline constexpr const char* CARD_3_SELECTED = "CARD_3_SELECTED";
inline constexpr const char* CARD_4_SELECTED = "CARD_4_SELECTED";
inline constexpr const char* CARD_5_SELECTED = "CARD_5_SELECTED";
}  // namespace PokerEventNames

// The names of the ranks 2 to 14, by rank, and their plurals; 0 and 1 are empty.
inline const std::array<std::string, 15> kRankNames = {"",     "",     "Two",   "Three", "Four",
                                                       "Five", "Six",  "Seven", "Eight", "Nine",
                                                       "Ten",  "Jack", "Queen", "King",  "Ace"};
inline const std::array<std::string, 15> kRankNamesPlural = {"",      "",      "Twos",   "Threes", "Fours",
                                                             "Fives", "Sixes", "Sevens", "Eights", "Nines",
                                                             "Tens",  "Jacks", "Queens", "Kings",  "Aces"};

// Digits grouped by threes with commas.
inline std::string Grouped(std::int64_t amount) {
  return Core::FormatNumber(amount, "#,#");
}

// Writes a label's text when there is a label.
void SetText(const Core::Ref<Engine::Label>& label, const std::string& text);
// Shows or hides a node when there is one.
void ShowNode(const Core::Ref<Engine::Node>& node, bool shown);
// Plays a clip of the node's ClipPlayer, when it has that clip.
void PlayClip(const Core::Ref<Engine::Node>& node, const std::string& clip);

// The descendant of `root` with that name, or its T (on it or below it, inactive ones included).
template <class T>
Core::Ref<T> FindNamed(Engine::Node& root, std::string_view name) {
  Engine::Node* node = root.FindDescendant(name);
  if (node == nullptr) return {};
  if constexpr (std::is_same_v<T, Engine::Node>) {
    return Core::Ref<Engine::Node>(node);
  } else {
    T* component = node->Get<T>();
    if (component == nullptr) component = node->GetInChildren<T>(Engine::Inactive::Include);
    return component != nullptr ? Core::Ref<T>(component) : Core::Ref<T>();
  }
}

// The sounds that a table's views play through the machine above them.
class PokerTableSounds {
 public:
  virtual void PlayFlip() = 0;
  virtual void PlayFlipComplete() = 0;

 protected:
  ~PokerTableSounds() = default;
};

}  // namespace Games::Shared::Poker
