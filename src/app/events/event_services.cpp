/*
 * Keeps the event in the model in step with the server and with play. New data starts a tick that
 * watches the event's time, and puts the active quest's achievements under tracking. Tracked steps
 * go out through the network service, and the item states in the replies to progress and reward
 * calls come back through UpdateProgress, which also turns to another quest when the event moves
 * on. Collected rewards and items are raised as events for the dialogs and panels. A failed
 * request opens an error dialog from which the player can send it again.
 */
#include "app/events/event_services.h"

#include "app/events/achievement_tracking.h"
#include "core/timer.h"
#include "plinth/balance/balance_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_model.h"

namespace Qor::Brightwell::Achievements {
namespace {

using Weft::SDK::achievements::Model::AchievementsV1BaseItemStateModel;
using Weft::SDK::achievements::Model::AchievementsV1RewardParamsModel;

// How often the model looks at the event's time, so its end may be noticed about a second late.
constexpr double kTickSeconds = 1;

}  // namespace

// Adds up the rewards of type token and passes over the others: tokens of 100 and 50 beside
// another kind give 150, and an empty list gives 0.
std::int64_t GetTokens(const std::vector<AchievementsV1RewardParamsModel>& rewards) {
  std::int64_t tokens = 0;
  for (const AchievementsV1RewardParamsModel& reward : rewards) {
    if (reward.type == "token") tokens += reward.value;
  }
  return tokens;
}

template <class TEvent, class TModel, class TInterface>
void BaseEventService<TEvent, TModel, TInterface>::Initialize() {
  // Added here and not in UpdateActive, which runs again for new data and would add the handler
  // each time.
  EventModel.TimeExpired.Add(this, &BaseEventService::HandleTimeExpired);
}

template <class TEvent, class TModel, class TInterface>
void BaseEventService<TEvent, TModel, TInterface>::UpdateModel(Core::Own<TEvent> data) {
  EventModel.SetData(std::move(data));
  // Switched off before it is switched on, so that nothing started for the earlier event goes on,
  // even when the new data brings no active event.
  UpdateActive(false);
  if (EventModel.Active()) UpdateActive(true);
}

template <class TEvent, class TModel, class TInterface>
void BaseEventService<TEvent, TModel, TInterface>::UpdateActive(bool active) {
  // Cancelled in both cases, so that two activations in a row leave one tick and not two.
  lifeTick.Cancel();
  if (!active) return;
  // Runs on real time, so that a paused or slowed game clock does not put off the event's end.
  lifeTick = Core::Every(kTickSeconds, {this, [this] { EventModel.UpdateLifeTime(); }}, Core::Clock::Real);
}

// Once a time is over the tick and the listener stop, so that it expires once; the dialog shows the end.
template <class TEvent, class TModel, class TInterface>
void BaseEventService<TEvent, TModel, TInterface>::HandleTimeExpired() {
  UpdateActive(false);
  OpenDialog({});
}

template <class TEvent, class TModel, class TInterface>
void BaseEventService<TEvent, TModel, TInterface>::OpenDialog(Core::Action<> onDialogClosed) {
  if (!EventModel.Exists()) return;
  const std::string name = EventUtils::GetDialogName(EventModel);
  // The dialog is not asked for again while it waits in the queue, while it is the current queued
  // popup, or while the one opened here has not yet closed.
  if (PopupService.IsEnqueued(name) || ScreenModel.CurrentQueuedPopupId() == name || _dialogOpened) return;
  _dialogOpened = true;
  PopupService.ShowModalScreen(name, {.enqueue = true,
                                      .hasOwnDarkOverlay = false,
                                      .showSpinner = false,
                                      .screenClosedCallback = {this,
                                                               [this, onDialogClosed] {
                                                                 // Cleared before the caller's action, so that this
                                                                 // flag does not stop an action that opens the dialog
                                                                 // again.
                                                                 _dialogOpened = false;
                                                                 if (onDialogClosed) onDialogClosed();
                                                               }},
                                      .showOverlayOnload = true});
}

template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::UpdateModel(Core::Own<TQuestEvent> data) {
  // The base goes first because it replaces the model's data; the quest read afterwards belongs to
  // the new event.
  BaseEventService<TQuestEvent, TModel, TInterface>::UpdateModel(std::move(data));
  if (this->EventModel.Active()) UpdateActiveQuest(this->EventModel.Data()->ActiveQuest());
}

template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::UpdateActive(bool active) {
  BaseEventService<TQuestEvent, TModel, TInterface>::UpdateActive(active);
  // Dropped before it is added again, so that a repeated activation does not send each tracked
  // step twice.
  trackingListener.Cancel();
  if (active)
    trackingListener = AchievementTrackingService.ProgressTracked.Add(
        this, &QuestEventService::HandleAchievementProgressTracked);
}

template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::HandleAchievementProgressTracked(
    BaseAchievement& achievement, std::int64_t progressDelta) {
  if (!_activeQuest || this->EventModel.Data() == nullptr) return;
  // Compares the object and not just its id: an achievement of another quest object may carry the
  // same id, and its steps do not belong to this quest.
  if (_activeQuest->TryGetAchievement(achievement.Id) != &achievement) return;
  UpdateAchievementProgress(this->EventModel.Data()->Id, _activeQuest->Id, achievement.Id, progressDelta);
}

template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::UpdateAchievementProgress(
    const std::string& eventId, const std::string& questId, const std::string& achievementId,
    std::int64_t progressDelta) {
  // Copies the ids, because the parameters may refer to strings inside the event, which can be
  // replaced before the player taps retry. The retry carries the same difference: a lost step of 5
  // is sent as 5 again, while steps tracked meanwhile go in requests of their own.
  const auto retry = Core::Action<>(this, [this, eventId, questId, achievementId, progressDelta] {
    UpdateAchievementProgress(eventId, questId, achievementId, progressDelta);
  });
  // Nothing is added to the model here; the progress changes when the reply's states are applied.
  EventNetworkService.UpdateAchievementProgress(
      eventId, questId, achievementId, progressDelta, false,
      {this, [this](const ItemUpdateReply& reply) { UpdateProgress(reply.items); }},
      {this, [this, retry] { ShowErrorDialog("Error processing achievement", retry, {}); }});
}

template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::CollectActiveQuestRewards(Core::Action<> failure) {
  const TQuestEvent* event = this->EventModel.Data();
  if (event == nullptr || !_activeQuest) return;
  // Counts the collections still waiting for a reply, which ReloadBalance looks at. A retry counts
  // anew, since the failure has already lowered the number.
  ++questRewardsInFlight;
  EventNetworkService.CollectQuestRewards(
      event->Id, _activeQuest->Id,
      {this,
       [this](const ItemUpdateReply& reply) {
         --questRewardsInFlight;
         // Applied before the event is raised, so that its listeners find the quest's new state.
         UpdateProgress(reply.items);
         this->ActiveQuestRewardsCollected.Raise(GetTokens(reply.rewards));
         // Makes up for a reload asked for during the request. With two requests under way, the
         // first reply leaves the count at 1 and the wish untouched; the second brings it to 0,
         // clears the wish and loads once.
         if (questRewardsInFlight == 0 && std::exchange(reloadAfterQuestRewards, false)) {
           balances.LoadBalanceAsync(std::string(), {}, {});
         }
       }},
      {this, [this, failure] {
         --questRewardsInFlight;
         // The failure action travels with the retry, so the caller hears of it only when the
         // player closes the error without trying again.
         ShowErrorDialog("Error collecting quest rewards",
                         {this, [this, failure] { CollectActiveQuestRewards(failure); }}, failure);
       }});
}

template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::ReloadBalance() {
  // A balance read before the collection is through could lack the reward, so the wish is noted
  // and the reply does the loading.
  if (questRewardsInFlight > 0) {
    reloadAfterQuestRewards = true;
    return;
  }
  balances.LoadBalanceAsync(std::string(), {}, {});
}

template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::UpdateEventProgress() {
  const TQuestEvent* event = this->EventModel.Data();
  if (event == nullptr) return;
  // Concerns the event itself and not one of its quests.
  EventNetworkService.UpdateProgress(event->Id, 1, false,
                                     {this,
                                      [this](const ItemUpdateReply& reply) {
                                        // The states come first, so that listeners of
                                        // EventProgressUpdated see the new progress and the quest
                                        // that is now active.
                                        UpdateProgress(reply.items);
                                        this->EventProgressUpdated.Raise();
                                      }},
                                     {this, [this] {
                                        ShowErrorDialog("Error processing event",
                                                        {this, &QuestEventService::UpdateEventProgress}, {});
                                      }});
}

// The balance is read again afterwards, since nothing else shows the event's reward arriving.
template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::CollectEventRewards() {
  const TQuestEvent* event = this->EventModel.Data();
  if (event == nullptr) return;
  EventNetworkService.CollectRewards(event->Id,
                                     {this,
                                      [this](const ItemUpdateReply& reply) {
                                        UpdateProgress(reply.items);
                                        // This only starts the load, so listeners of the next
                                        // event cannot count on the new balance being there.
                                        balances.LoadBalanceAsync(std::string(), {}, {});
                                        this->EventRewardsCollected.Raise(GetTokens(reply.rewards));
                                      }},
                                     {this, [this] {
                                        ShowErrorDialog("Error collecting event rewards",
                                                        {this, &QuestEventService::CollectEventRewards}, {});
                                      }});
}

void CollectableEventService::CollectActiveQuestItems() {
  CollectableEvent* event = this->EventModel.Data();
  if (event == nullptr || !_activeQuest) return;
  // The reply is tied to the event that was current when the request went out, as the model may
  // hold another one by the time it arrives.
  EventNetworkService.CollectQuestItems(
      event->Id, _activeQuest->Id,
      {this, [this, sent = Core::Ref<CollectableEvent>(*event)](
                 const CollectItemsReply& reply) { OnQuestItemsCollected(sent, reply); }},
      {this, [this] {
         ShowErrorDialog("Error collecting quest items",
                         {this, &CollectableEventService::CollectActiveQuestItems}, {});
       }});
}

// The request names only the quest: the new count is set here, and the items are those of the streak that
// have dropped since the last collection.
void CollectableEventService::OnQuestItemsCollected(Core::Ref<CollectableEvent> event,
                                                    const CollectItemsReply& reply) {
  // A reply that arrives can still report a refusal; then the count stays and no items are shown.
  if (!reply.success || !event) return;
  CollectableQuest* quest = event->GetActiveQuest();
  if (quest == nullptr) return;
  std::vector<CollectableItem> items;
  const auto streakSize = std::ssize(quest->Streak);
  // Runs from the items already taken to those dropped so far. With 2 collected, a progress of 5
  // and a streak of 4, it takes the positions 2 and 3. A negative count starts at 0, and progress
  // beyond the streak's end adds nothing.
  for (std::int64_t index = std::max<std::int64_t>(quest->CollectedCount, 0);
       index < quest->Progress && index < streakSize; ++index) {
    const std::string& id = quest->Streak[static_cast<std::size_t>(index)];
    const auto found = std::ranges::find(quest->Items, id, &CollectableItem::Id);
    // An id that the quest does not list still gives an empty item, so that the number of items
    // stays the number of drops.
    items.push_back(found != quest->Items.end() ? *found : CollectableItem{});
  }
  // After the loop, which needs the old count, and before the event, so that listeners find the
  // items already marked.
  quest->MarkItemsCollected();
  ActiveQuestItemsCollected.Raise(items);
}

template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::UpdateProgress(
    const std::vector<AchievementsV1BaseItemStateModel>& items) {
  TQuestEvent* event = this->EventModel.Data();
  if (event == nullptr) return;
  for (const AchievementsV1BaseItemStateModel& state : items) {
    BaseItem* item = event->TryGetItem(state._id);
    // The reply may name items that this event does not hold, for instance when the event was
    // replaced in the meantime.
    if (item == nullptr) continue;
    // UpdateProgress stands on the left so that it runs for each item found, quests and
    // achievements too. Only an update of the event itself can lead to another active quest.
    if (item->UpdateProgress(state.progress, state.completed, state.rewardCollected) && item == event)
      UpdateActiveQuest(event->ActiveQuest());
  }
}

template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::UpdateActiveQuest(Quest* quest) {
  // The same quest again changes nothing; without this its achievements would be taken out of
  // tracking and put back.
  if (quest == _activeQuest.Get()) return;
  if (_activeQuest) {
    // Done while _activeQuest still holds the old quest, since its achievements are reached
    // through it. With no new quest the method ends after this, and nothing is tracked for the
    // event.
    for (const Core::Own<BaseAchievement>& achievement : _activeQuest->Achievements)
      AchievementTrackingService.UnregisterAchievement(*achievement);
    _activeQuest = nullptr;
  }
  if (quest == nullptr) return;
  for (const Core::Own<BaseAchievement>& achievement : quest->Achievements)
    AchievementTrackingService.RegisterAchievement(*achievement);
  _activeQuest = Core::Own<Quest>(quest);
}

// Closing without a retry tells the dialogs, so that their buttons come back.
template <class TQuestEvent, class TModel, class TInterface>
void QuestEventService<TQuestEvent, TModel, TInterface>::ShowErrorDialog(const std::string& description,
                                                                         Core::Action<> onRetry,
                                                                         Core::Action<> onClose) {
  // The description is passed without a full stop, as the rest is added here: "Error processing
  // event" becomes "Error processing event. Please try again."
  this->PopupService.ShowYesNoDialog("Oops", description + ". Please try again.", "TRY AGAIN", "CLOSE",
                                     {.yesCallback = onRetry,
                                      .noCallback = {this,
                                                     [this, onClose] {
                                                       // The caller's own action, if there is one, runs
                                                       // before the general notice. A retry runs neither,
                                                       // because the request is then not given up.
                                                       if (onClose) onClose();
                                                       this->RequestAbandoned.Raise();
                                                     }},
                                      .enqueue = false,
                                      .showSpinner = false});
}

// The templates' bodies stand in this source file, so the instances used elsewhere have to be made
// here. Another kind of event needs its own pair of lines.
template class BaseEventService<CollectableEvent, CollectableEventModel, ICollectableEventService>;
template class QuestEventService<CollectableEvent, CollectableEventModel, ICollectableEventService>;

}  // namespace Qor::Brightwell::Achievements
