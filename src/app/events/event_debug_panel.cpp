/*
 * Lists the current event and its active quest in the debug console and turns button presses into
 * changes. Showing the console passes the model's event to the virtual UpdateActiveEvent, which
 * rebuilds the event's options if they are out of date; the quest version then does the same for
 * the achievements. Each group remembers what it was built for through a Ref, and the old
 * container is taken off the page before a new one is made. The lifetime button edits the event in
 * the model, while the achievement buttons go through the event service.
 */
#include "app/events/event_debug_panel.h"

#include "app/utility/life_span.h"
#include "core/format.h"

namespace Qor::Brightwell::Achievements {

using Engine::Debug::Option;
using Engine::Debug::OptionContainer;

template <class TEvent, class TModel, class TService>
void BaseEventDebugPanel<TEvent, TModel, TService>::Initialize() {
  // Without a shared console nothing is subscribed, and the options are then not built by this
  // route.
  if (Engine::Debug::Console* console = SharedConsole())
    console->PanelVisibilityChanged.Add(this, &BaseEventDebugPanel::OnPanelVisibilityChanged);
}

template <class TEvent, class TModel, class TService>
void BaseEventDebugPanel<TEvent, TModel, TService>::OnPanelVisibilityChanged(bool isVisible) {
  // Hiding the console leaves the options as they are; they are compared with the model at the
  // next showing.
  if (isVisible) UpdateActiveEvent(EventModel.Data());
}

template <class TEvent, class TModel, class TService>
void BaseEventDebugPanel<TEvent, TModel, TService>::UpdateActiveEvent(TEvent* activeEvent) {
  // A remembered event that has gone since counts as none, though its options are still listed.
  const bool unchanged =
      activeEvent == nullptr ? !_containerEventOptions : activeEvent->Progress == _eventProgress;
  // Both tests are needed: a new event object may have the same progress, and the same object may
  // have moved from quest 1 to quest 2.
  if (activeEvent == _activeEvent.Get() && unchanged) return;
  if (_containerEventOptions) {
    // Removal needs the container itself, so it comes before the pointer is cleared. Clearing
    // _activeEvent too leaves a consistent "nothing shown" state if there is no new event.
    RemoveOptionContainer(*_containerEventOptions);
    _containerEventOptions = nullptr;
    _activeEvent = nullptr;
  }
  if (activeEvent == nullptr) return;
  AddEventOptions(*activeEvent, 0);
  _activeEvent = activeEvent;
  _eventProgress = activeEvent->Progress;
}

template <class TEvent, class TModel, class TService>
void BaseEventDebugPanel<TEvent, TModel, TService>::AddEventOptions(TEvent& activeEvent, int index) {
  _containerEventOptions = Core::Make<OptionContainer>();
  // The callback below runs later, when the event may have been replaced, so it holds a Ref and
  // tests it instead of keeping a plain pointer.
  const Core::Ref<TEvent> shown(activeEvent);
  _containerEventOptions->AddOption(
      Option::ReadOnly("Event Id: " + activeEvent.Id,
                       {this,
                        [shown] {
                          // Progress is read when the callback runs, whereas the id in the label
                          // is fixed when the option is made.
                          return shown ? Core::Format("progress: {0} | maxProgress: {1}", shown->Progress,
                                                      shown->GetMaxProgress())
                                       : std::string();
                        }},
                       Category(), index));
  _containerEventOptions->AddOption(Option::Action(
      "Reset Lifetime (30 sec)", {this, &BaseEventDebugPanel::ResetLifetime}, Category(), index));
  AddOptionContainer(*_containerEventOptions);
}

template <class TEvent, class TModel, class TService>
void BaseEventDebugPanel<TEvent, TModel, TService>::ResetLifetime() {
  // Looks the event up at the press, so it acts on the one now in the model. Only the client's
  // copy changes: no service call is made and no event is raised here.
  if (TEvent* event = EventModel.Data()) event->LifeTime = Modules::Utils::LifeSpan::FromSeconds(30);
}

template <class TEvent, class TModel, class TService>
void QuestEventDebugPanel<TEvent, TModel, TService>::UpdateActiveEvent(TEvent* activeEvent) {
  BaseEventDebugPanel<TEvent, TModel, TService>::UpdateActiveEvent(activeEvent);
  // Runs even when the base call returned early, because the quest has its own check. Without an
  // event it passes null, which clears the achievement buttons.
  UpdateActiveQuest(activeEvent != nullptr ? activeEvent->ActiveQuest() : nullptr);
}

template <class TEvent, class TModel, class TService>
void QuestEventDebugPanel<TEvent, TModel, TService>::UpdateActiveQuest(Quest* quest) {
  // A null quest counts as unchanged only if no container is left. When the remembered quest has
  // been destroyed, its Ref also reads null, and the old buttons must still be removed.
  if (quest == _activeQuest.Get() && (quest != nullptr || !_containerAchievementsOptions)) return;
  if (_containerAchievementsOptions) {
    this->RemoveOptionContainer(*_containerAchievementsOptions);
    _containerAchievementsOptions = nullptr;
    _activeQuest = nullptr;
  }
  if (quest == nullptr) return;
  AddQuestOptions(*quest);
  _activeQuest = quest;
}

template <class TEvent, class TModel, class TService>
void QuestEventDebugPanel<TEvent, TModel, TService>::AddQuestOptions(Quest& quest) {
  _containerAchievementsOptions = Core::Make<OptionContainer>();
  // The event's own options use index 0, so achievements are numbered from 1.
  int position = 1;
  for (const Core::Own<BaseAchievement>& achievement : quest.Achievements)
    AddAchievementOptions(*achievement, position++);
  // A quest without achievements leaves the container empty, and it is then not put on the page.
  if (!_containerAchievementsOptions->IsEmpty()) this->AddOptionContainer(*_containerAchievementsOptions);
}

template <class TEvent, class TModel, class TService>
void QuestEventDebugPanel<TEvent, TModel, TService>::AddAchievementOptions(BaseAchievement& achievement,
                                                                           int index) {
  const Core::Ref<BaseAchievement> shown(achievement);
  const std::string category = this->Category();
  _containerAchievementsOptions->AddOption(Option::ReadOnly(
      "Achievement Id: " + achievement.Id,
      {this,
       [shown] { return shown ? Core::Format("maxProgress: {0}", shown->MaxProgress) : std::string(); }},
      category, index));
  struct Step {
    const char* label;
    // A function rather than a number, because some steps depend on the achievement's progress at
    // the time of the press.
    std::int64_t (*delta)(const BaseAchievement&);
  };
  // For a maximum of 25 and a progress of 10, "+10%" gives 2, "+50%" gives 12 and "Max" gives 15.
  // Division drops the remainder, so "+10%" is 0 for a maximum below 10. "Reset" passes -1
  // whatever the progress.
  static constexpr Step kSteps[] = {
      {"+1", [](const BaseAchievement&) -> std::int64_t { return 1; }},
      {"+10", [](const BaseAchievement&) -> std::int64_t { return 10; }},
      {"+10%", [](const BaseAchievement& a) { return a.MaxProgress / 10; }},
      {"+50%", [](const BaseAchievement& a) { return a.MaxProgress / 2; }},
      {"Max", [](const BaseAchievement& a) { return a.MaxProgress - a.Progress; }},
      {"Reset", [](const BaseAchievement&) -> std::int64_t { return -1; }},
  };
  for (const Step& step : kSteps) {
    // Copies the function pointer and the Ref into the callback, which outlives this loop; a press
    // after the achievement has gone does nothing.
    _containerAchievementsOptions->AddOption(Option::Action(step.label,
                                                            {this,
                                                             [this, shown, delta = step.delta] {
                                                               if (shown)
                                                                 UpdateAchievement(*shown, delta(*shown));
                                                             }},
                                                            category, index));
  }
}

template <class TEvent, class TModel, class TService>
void QuestEventDebugPanel<TEvent, TModel, TService>::UpdateAchievement(const BaseAchievement& achievement,
                                                                       std::int64_t progressDelta) {
  // The service needs the ids of event, quest and achievement together, so a press is dropped if
  // the event or the quest is gone. The achievement is not changed here.
  const TEvent* event = this->EventModel.Data();
  if (event == nullptr || !_activeQuest) return;
  this->EventService.UpdateAchievementProgress(event->Id, _activeQuest->Id, achievement.Id, progressDelta);
}

// The member bodies exist only in this source file and the header declares these instantiations
// extern, so they must be made here for other code to link. A further event kind needs its own
// pair.
template class BaseEventDebugPanel<CollectableEvent, IQuestEventModel<CollectableEvent>,
                                   IQuestEventService<CollectableEvent>>;
template class QuestEventDebugPanel<CollectableEvent, IQuestEventModel<CollectableEvent>,
                                    IQuestEventService<CollectableEvent>>;

}  // namespace Qor::Brightwell::Achievements
