#include "backend/event_data.h"

namespace Backend {

void EventItemRules::Describe(Core::TypeTable<EventItemRules>& type) {
  type.Field("id", &EventItemRules::id)
      .Field("name", &EventItemRules::name)
      .Field("minRequired", &EventItemRules::minRequired)
      .Field("maxCap", &EventItemRules::maxCap);
}

void EventQuestRules::Describe(Core::TypeTable<EventQuestRules>& type) {
  type.Field("description", &EventQuestRules::description)
      .Field("gameIds", &EventQuestRules::gameIds)
      .Field("minBet", &EventQuestRules::minBet)
      .Field("spins", &EventQuestRules::spins)
      .Field("spinsPerDrop", &EventQuestRules::spinsPerDrop)
      .Field("baseItemReward", &EventQuestRules::baseItemReward)
      .Field("extraItemReward", &EventQuestRules::extraItemReward)
      .Field("items", &EventQuestRules::items);
}

void EventRules::Describe(Core::TypeTable<EventRules>& type) {
  type.Field("enabled", &EventRules::enabled)
      .Field("shortCode", &EventRules::shortCode)
      .Field("description", &EventRules::description)
      .Field("start", &EventRules::start)
      .Field("days", &EventRules::days)
      .Field("reward", &EventRules::reward)
      .Field("quests", &EventRules::quests);
}

}  // namespace Backend
