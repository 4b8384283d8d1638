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

constexpr double kTickSeconds = 1;

}  // namespace

std::int64_t GetTokens(const std::vector<AchievementsV1RewardParamsModel>& rewards) {
  std::int64_t tokens = 0;
  for (const AchievementsV1RewardParamsModel& reward : rewards) {
    if (reward.type == "token") tokens += reward.value;
  }
  return tokens;
}

CollectableEventService::CollectableEventService(CollectableEventModel& eventModel,
                                                 Plinth::ScreenManagement::IPopupService& popups,
                                                 Plinth::ScreenManagement::IScreenModel& screenModel,
                                                 IEventNetworkService& network,
                                                 IAchievementTrackingService& tracking,
                                                 Plinth::Balance::IBalanceService& balances)
    : eventModel(eventModel),
      popups(popups),
      screenModel(screenModel),
      network(network),
      tracking(tracking),
      balances(balances) {}

void CollectableEventService::Initialize() {
  eventModel.TimeExpired.Add(this, &CollectableEventService::HandleTimeExpired);
}

void CollectableEventService::UpdateModel(Core::Own<CollectableEvent> data) {
  eventModel.SetData(std::move(data));
  UpdateActive(false);
  if (!eventModel.Active()) return;
  UpdateActive(true);
  UpdateActiveQuest(eventModel.Data()->ActiveQuest());
}

void CollectableEventService::UpdateActive(bool active) {
  lifeTick.Cancel();
  trackingListener.Cancel();
  if (!active) return;
  lifeTick = Core::Every(kTickSeconds, {this, [this] { eventModel.UpdateLifeTime(); }}, Core::Clock::Real);
  trackingListener =
      tracking.ProgressTracked.Add(this, &CollectableEventService::HandleAchievementProgressTracked);
}

// Once a time is over the tick and the listener stop, so that it expires once; the dialog shows the end.
void CollectableEventService::HandleTimeExpired() {
  UpdateActive(false);
  OpenDialog({});
}

void CollectableEventService::OpenDialog(Core::Action<> onDialogClosed) {
  if (!eventModel.Exists()) return;
  const std::string name = EventUtils::GetDialogName(eventModel);
  if (popups.IsEnqueued(name) || screenModel.CurrentQueuedPopupId() == name || dialogOpened) return;
  dialogOpened = true;
  popups.ShowModalScreen(name, {.enqueue = true,
                                .hasOwnDarkOverlay = false,
                                .showSpinner = false,
                                .screenClosedCallback = {this,
                                                         [this, onDialogClosed] {
                                                           dialogOpened = false;
                                                           if (onDialogClosed) onDialogClosed();
                                                         }},
                                .showOverlayOnload = true});
}

void CollectableEventService::HandleAchievementProgressTracked(BaseAchievement& achievement,
                                                               std::int64_t progressDelta) {
  if (!activeQuest || eventModel.Data() == nullptr) return;
  if (activeQuest->TryGetAchievement(achievement.Id) != &achievement) return;
  UpdateAchievementProgress(eventModel.Data()->Id, activeQuest->Id, achievement.Id, progressDelta);
}

void CollectableEventService::UpdateAchievementProgress(const std::string& eventId,
                                                        const std::string& questId,
                                                        const std::string& achievementId,
                                                        std::int64_t progressDelta) {
  const auto retry = Core::Action<>(this, [this, eventId, questId, achievementId, progressDelta] {
    UpdateAchievementProgress(eventId, questId, achievementId, progressDelta);
  });
  network.UpdateAchievementProgress(
      eventId, questId, achievementId, progressDelta, false,
      {this, [this](const ItemUpdateReply& reply) { UpdateProgress(reply.items); }},
      {this, [this, retry] { ShowErrorDialog("Error processing achievement", retry, {}); }});
}

void CollectableEventService::CollectActiveQuestRewards(Core::Action<> failure) {
  const CollectableEvent* event = eventModel.Data();
  if (event == nullptr || !activeQuest) return;
  ++questRewardsInFlight;
  network.CollectQuestRewards(
      event->Id, activeQuest->Id,
      {this,
       [this](const ItemUpdateReply& reply) {
         --questRewardsInFlight;
         UpdateProgress(reply.items);
         ActiveQuestRewardsCollected.Raise(GetTokens(reply.rewards));
         if (questRewardsInFlight == 0 && std::exchange(reloadAfterQuestRewards, false)) {
           balances.LoadBalanceAsync(std::string(), {}, {});
         }
       }},
      {this, [this, failure] {
         --questRewardsInFlight;
         ShowErrorDialog("Error collecting quest rewards",
                         {this, [this, failure] { CollectActiveQuestRewards(failure); }}, failure);
       }});
}

void CollectableEventService::ReloadBalance() {
  if (questRewardsInFlight > 0) {
    reloadAfterQuestRewards = true;
    return;
  }
  balances.LoadBalanceAsync(std::string(), {}, {});
}

void CollectableEventService::UpdateEventProgress() {
  const CollectableEvent* event = eventModel.Data();
  if (event == nullptr) return;
  network.UpdateProgress(event->Id, 1, false,
                         {this,
                          [this](const ItemUpdateReply& reply) {
                            UpdateProgress(reply.items);
                            EventProgressUpdated.Raise();
                          }},
                         {this, [this] {
                            ShowErrorDialog("Error processing event",
                                            {this, &CollectableEventService::UpdateEventProgress}, {});
                          }});
}

// The balance is read again afterwards, since nothing else shows the event's reward arriving.
void CollectableEventService::CollectEventRewards() {
  const CollectableEvent* event = eventModel.Data();
  if (event == nullptr) return;
  network.CollectRewards(event->Id,
                         {this,
                          [this](const ItemUpdateReply& reply) {
                            UpdateProgress(reply.items);
                            balances.LoadBalanceAsync(std::string(), {}, {});
                            EventRewardsCollected.Raise(GetTokens(reply.rewards));
                          }},
                         {this, [this] {
                            ShowErrorDialog("Error collecting event rewards",
                                            {this, &CollectableEventService::CollectEventRewards}, {});
                          }});
}

void CollectableEventService::CollectActiveQuestItems() {
  CollectableEvent* event = eventModel.Data();
  if (event == nullptr || !activeQuest) return;
  network.CollectQuestItems(
      event->Id, activeQuest->Id,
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
  if (!reply.success || !event) return;
  CollectableQuest* quest = event->GetActiveQuest();
  if (quest == nullptr) return;
  std::vector<CollectableItem> items;
  const auto streakSize = std::ssize(quest->Streak);
  for (std::int64_t index = std::max<std::int64_t>(quest->CollectedCount, 0);
       index < quest->Progress && index < streakSize; ++index) {
    const std::string& id = quest->Streak[static_cast<std::size_t>(index)];
    const auto found = std::ranges::find(quest->Items, id, &CollectableItem::Id);
    items.push_back(found != quest->Items.end() ? *found : CollectableItem{});
  }
  quest->MarkItemsCollected();
  ActiveQuestItemsCollected.Raise(items);
}

void CollectableEventService::UpdateProgress(const std::vector<AchievementsV1BaseItemStateModel>& items) {
  CollectableEvent* event = eventModel.Data();
  if (event == nullptr) return;
  for (const AchievementsV1BaseItemStateModel& state : items) {
    BaseItem* item = event->TryGetItem(state._id);
    if (item == nullptr) continue;
    if (item->UpdateProgress(state.progress, state.completed, state.rewardCollected) && item == event)
      UpdateActiveQuest(event->ActiveQuest());
  }
}

void CollectableEventService::UpdateActiveQuest(Quest* quest) {
  if (quest == activeQuest.Get()) return;
  if (activeQuest) {
    for (const Core::Own<BaseAchievement>& achievement : activeQuest->Achievements)
      tracking.UnregisterAchievement(*achievement);
    activeQuest = nullptr;
  }
  if (quest == nullptr) return;
  for (const Core::Own<BaseAchievement>& achievement : quest->Achievements)
    tracking.RegisterAchievement(*achievement);
  activeQuest = Core::Own<Quest>(quest);
}

// Closing without a retry tells the dialogs, so that their buttons come back.
void CollectableEventService::ShowErrorDialog(const std::string& description, Core::Action<> onRetry,
                                              Core::Action<> onClose) {
  popups.ShowYesNoDialog("Oops", description + ". Please try again.", "TRY AGAIN", "CLOSE",
                         {.yesCallback = onRetry,
                          .noCallback = {this,
                                         [this, onClose] {
                                           if (onClose) onClose();
                                           RequestAbandoned.Raise();
                                         }},
                          .enqueue = false,
                          .showSpinner = false});
}

}  // namespace Qor::Brightwell::Achievements
