// The debug console's pages of the current event: its id and progress, a way to let it run out soon, and for
// quest events buttons that move each achievement of the active quest on the backend.
#pragma once

#include <cstdint>

#include "app/events/event_data.h"
#include "app/events/event_services.h"
#include "core/container.h"
#include "engine/debug/console.h"

namespace Qor::Brightwell::Achievements {

// The event part of a page. Its options are built again whenever the console is shown and the event object or
// its progress has changed since the last build.
template <class TEvent, class TModel, class TService>
class BaseEventDebugPanel : public Engine::Debug::OptionsPage, public Core::IInitializable {
 public:
  BaseEventDebugPanel(TModel& eventModel, TService& eventService)
      : EventModel(eventModel), EventService(eventService) {}

  void Initialize() override;
  void OnPanelVisibilityChanged(bool isVisible);
  virtual void UpdateActiveEvent(TEvent* activeEvent);
  void AddEventOptions(TEvent& activeEvent, int index);
  // The event runs out 30 seconds from now, counted in real time.
  void ResetLifetime();

  // The event's short code, read when an option is made.
  std::string Category() const { return EventModel.ShortCode(); }

 protected:
  TModel& EventModel;
  TService& EventService;
  Core::Own<Engine::Debug::OptionContainer> _containerEventOptions;
  std::int64_t _eventProgress = 0;
  Core::Ref<TEvent> _activeEvent;
};

// Adds one group of buttons for each achievement of the active quest, built again when that quest changes.
template <class TEvent, class TModel, class TService>
class QuestEventDebugPanel : public BaseEventDebugPanel<TEvent, TModel, TService> {
 public:
  using BaseEventDebugPanel<TEvent, TModel, TService>::BaseEventDebugPanel;

  void UpdateActiveEvent(TEvent* activeEvent) override;
  void UpdateActiveQuest(Quest* quest);
  void AddQuestOptions(Quest& quest);
  void AddAchievementOptions(BaseAchievement& achievement, int index);
  void UpdateAchievement(const BaseAchievement& achievement, std::int64_t progressDelta);

 protected:
  Core::Ref<Quest> _activeQuest;
  Core::Own<Engine::Debug::OptionContainer> _containerAchievementsOptions;
};

class CollectableEventDebugPanel final
    : public QuestEventDebugPanel<CollectableEvent, IQuestEventModel<CollectableEvent>,
                                  IQuestEventService<CollectableEvent>> {
 public:
  using QuestEventDebugPanel::QuestEventDebugPanel;
};

extern template class BaseEventDebugPanel<CollectableEvent, IQuestEventModel<CollectableEvent>,
                                          IQuestEventService<CollectableEvent>>;
extern template class QuestEventDebugPanel<CollectableEvent, IQuestEventModel<CollectableEvent>,
                                           IQuestEventService<CollectableEvent>>;

}  // namespace Qor::Brightwell::Achievements
