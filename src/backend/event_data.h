// The timed event as content/backend describes it: one collectable event that starts again, as a new event,
// every `days` days from `start`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/type_table.h"

namespace Backend {

struct EventItemRules {
  static void Describe(Core::TypeTable<EventItemRules>& type);

  std::string id;
  std::string name;
  std::int32_t minRequired = 1;
  std::int32_t maxCap = 1;
};

// A quest of spins: `spins` counted spins complete it, and every `spinsPerDrop` of them drop the next item.
struct EventQuestRules {
  static void Describe(Core::TypeTable<EventQuestRules>& type);

  std::string description;
  // Empty for every game.
  std::vector<std::string> gameIds;
  std::int64_t minBet = 0;
  std::int64_t spins = 10;
  std::int64_t spinsPerDrop = 2;
  std::int64_t baseItemReward = 0;
  std::int64_t extraItemReward = 0;
  std::vector<EventItemRules> items;
};

struct EventRules {
  static void Describe(Core::TypeTable<EventRules>& type);

  bool enabled = true;
  std::string shortCode;
  std::string description;
  // An ISO time in UTC.
  std::string start;
  double days = 7;
  // Tokens for completing every quest.
  std::int64_t reward = 0;
  std::vector<EventQuestRules> quests;
};

}  // namespace Backend
