// A reply of the events and their achievements, read as the event service reads it: the fetched event, with
// its quests, achievements and rewards, and the item states of an update, applied to the event of the same
// reply.
#include "app/events/event_data.h"
#include "reply.h"
#include "weft/families/achievements.h"

namespace {

namespace Events = Qor::Brightwell::Achievements;
namespace Model = Weft::SDK::achievements::Model;

void Show(const Events::CollectableEvent& event) {
  for (Events::CollectableQuest* quest : event.GetQuests()) {
    quest->GetMaxProgress();
    quest->Reward();
    for (const Events::CollectableItem& item : quest->Items) quest->GetItemCollectedCount(item.Id);
  }
  if (Events::CollectableQuest* quest = event.GetActiveQuest())
    Events::EventUtils::GetActiveAchievement(quest);
  event.GetLastQuest();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::ReadReply(data, size, [](const std::string& body) {
    const auto fetched = Fuzz::Payload<Model::AchievementsV1FetchEventResponseModel>(body);
    Core::Own<Events::CollectableEvent> event;
    if (fetched && fetched->eventModel.IsMap()) {
      Fuzz::Try([&] { event = Events::ReadCollectableEvent(fetched->eventModel); });
    }
    if (event) Show(*event);
    Fuzz::Payload<Model::AchievementsV1CollectQuestItemsResponseModel>(body);
    const auto update = Fuzz::Payload<Model::AchievementsV1UpdateItemResultModel>(body);
    if (!event || !update) return;
    for (const Model::AchievementsV1BaseItemStateModel& state : update->items) {
      if (Events::BaseItem* item = event->TryGetItem(state._id))
        item->UpdateProgress(state.progress, state.completed, state.rewardCollected);
    }
    Show(*event);
  });
}
