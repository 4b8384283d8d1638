// Keeps the current event alive and moves it on: its countdown, the achievements of its active quest, the
// backend's item states, and the collection of items, quest rewards and the event's reward.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/events/event_data.h"
#include "app/events/event_network.h"
#include "core/container.h"

namespace Plinth::ScreenManagement {
class IPopupService;
class IScreenModel;
}  // namespace Plinth::ScreenManagement

namespace Plinth::Balance {
class IBalanceService;
}

namespace Qor::Brightwell::Achievements {

class IAchievementTrackingService;

template <class TEvent>
class IEventService {
 public:
  virtual ~IEventService() = default;

  // Opens the event's dialog unless it is showing or queued already; the callback runs when it closes.
  virtual void OpenDialog(Core::Action<> onDialogClosed) = 0;
  // Puts an event into the model, or clears it with null, and starts or stops the live work.
  virtual void UpdateModel(Core::Own<TEvent> data) = 0;
};

template <class TQuestEvent>
class IQuestEventService : public IEventService<TQuestEvent> {
 public:
  virtual void UpdateAchievementProgress(const std::string& eventId, const std::string& questId,
                                         const std::string& achievementId, std::int64_t progressDelta) = 0;
  // The failure action also runs when the player closes the error dialog.
  virtual void CollectActiveQuestRewards(Core::Action<> failure) = 0;
  // For a screen that goes before it has shown a quest's reward arriving: reads the balance again, after the
  // collection in flight when there is one.
  virtual void ReloadBalance() = 0;
  virtual void UpdateEventProgress() = 0;
  virtual void CollectEventRewards() = 0;

  Core::Event<std::int64_t> ActiveQuestRewardsCollected;
  Core::Event<> EventProgressUpdated;
  Core::Event<std::int64_t> EventRewardsCollected;
  // A request failed and its error dialog has closed without a retry.
  Core::Event<> RequestAbandoned;
};

class ICollectableEventService : public IQuestEventService<CollectableEvent> {
 public:
  virtual void CollectActiveQuestItems() = 0;

  // The items that the collection took, in drop order.
  Core::Event<std::vector<CollectableItem>> ActiveQuestItemsCollected;
};

// The sum of the token rewards.
std::int64_t GetTokens(
    const std::vector<Weft::SDK::achievements::Model::AchievementsV1RewardParamsModel>& rewards);

// The countdown of any event and its dialog. TInterface is the service interface that the concrete service
// answers to.
template <class TEvent, class TModel, class TInterface = IEventService<TEvent>>
class BaseEventService : public Core::Object, public TInterface, public Core::IInitializable {
 public:
  BaseEventService(TModel& eventModel, Plinth::ScreenManagement::IPopupService& popups,
                   Plinth::ScreenManagement::IScreenModel& screenModel)
      : EventModel(eventModel), PopupService(popups), ScreenModel(screenModel) {}

  void Initialize() override;

  void OpenDialog(Core::Action<> onDialogClosed) override;
  void UpdateModel(Core::Own<TEvent> data) override;

 protected:
  virtual void UpdateActive(bool active);
  void HandleTimeExpired();

  TModel& EventModel;
  Plinth::ScreenManagement::IPopupService& PopupService;
  Plinth::ScreenManagement::IScreenModel& ScreenModel;

 private:
  Core::Handle lifeTick;
  bool _dialogOpened = false;
};

// Moves an event of quests on: the achievements of its active quest, the backend's item states, and the
// collection of quest rewards and the event's reward.
template <class TQuestEvent, class TModel, class TInterface = IQuestEventService<TQuestEvent>>
class QuestEventService : public BaseEventService<TQuestEvent, TModel, TInterface> {
 public:
  QuestEventService(TModel& eventModel, Plinth::ScreenManagement::IPopupService& popups,
                    Plinth::ScreenManagement::IScreenModel& screenModel, IEventNetworkService& network,
                    IAchievementTrackingService& tracking, Plinth::Balance::IBalanceService& balances)
      : BaseEventService<TQuestEvent, TModel, TInterface>(eventModel, popups, screenModel),
        EventNetworkService(network),
        AchievementTrackingService(tracking),
        balances(balances) {}

  void UpdateModel(Core::Own<TQuestEvent> data) override;

  void UpdateAchievementProgress(const std::string& eventId, const std::string& questId,
                                 const std::string& achievementId, std::int64_t progressDelta) override;
  void CollectActiveQuestRewards(Core::Action<> failure) override;
  void ReloadBalance() override;
  void UpdateEventProgress() override;
  void CollectEventRewards() override;

 protected:
  void UpdateActive(bool active) override;
  void UpdateActiveQuest(Quest* quest);
  void UpdateProgress(
      const std::vector<Weft::SDK::achievements::Model::AchievementsV1BaseItemStateModel>& items);
  void HandleAchievementProgressTracked(BaseAchievement& achievement, std::int64_t progressDelta);
  // Offers a retry; closing runs `onClose`.
  void ShowErrorDialog(const std::string& description, Core::Action<> onRetry, Core::Action<> onClose);

  IEventNetworkService& EventNetworkService;
  IAchievementTrackingService& AchievementTrackingService;
  // The quest whose achievements are registered for tracking. It is kept when its event is replaced, so that
  // its achievements can still be unregistered.
  Core::Own<Quest> _activeQuest;

 private:
  Plinth::Balance::IBalanceService& balances;
  Core::Handle trackingListener;
  std::int32_t questRewardsInFlight = 0;
  bool reloadAfterQuestRewards = false;
};

class CollectableEventService final
    : public QuestEventService<CollectableEvent, CollectableEventModel, ICollectableEventService> {
 public:
  using QuestEventService::QuestEventService;

  void CollectActiveQuestItems() override;

 private:
  void OnQuestItemsCollected(Core::Ref<CollectableEvent> event, const CollectItemsReply& reply);
};

extern template class BaseEventService<CollectableEvent, CollectableEventModel, ICollectableEventService>;
extern template class QuestEventService<CollectableEvent, CollectableEventModel, ICollectableEventService>;

}  // namespace Qor::Brightwell::Achievements
