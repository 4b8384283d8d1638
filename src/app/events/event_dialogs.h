// The event's main dialog. It shows the event and its quests, and each time it has opened, the event has
// changed or its time has run out, it starts the one step that is due: collect the dropped items, pay the
// finished quest, move on to the next quest, collect the event's reward, or say that the event is over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/events/event_analytics.h"
#include "app/events/event_services.h"
#include "app/events/event_views.h"
#include "engine/ui/scroll_view.h"
#include "plinth/views/view.h"

namespace Plinth::AssetLoading {
class IAssetLoadingService;
}

namespace Qor::Modules::Audio {
class IMusicController;
}

namespace Qor::Modules::Games {
class IGameActivationModel;
class IGameActivationService;
}  // namespace Qor::Modules::Games

namespace Qor::Modules::UI::Iris {
class IUIIrisService;
}

namespace Qor::Brightwell::Achievements {

// Whole days, then hours, minutes and seconds: 1d 02:03:04, or 00:00:59. Nothing below 0.
std::string FormatTimeLeft(Core::TimeSpan timeLeft);

// Any event's dialog: its description, its time left and the information button.
class BaseEventDialogView : public Views::BaseDialogView {
 public:
  static void Describe(Core::TypeTable<BaseEventDialogView>& type);

  virtual void UpdateState(const CollectableEventModel& model);
  virtual void SetButtonsInteractable(bool value);
  void UpdateLifeTime(const Modules::Utils::LifeSpan& lifeTime);
  void OnInfoButtonClick() { InfoButtonClicked.Raise(); }

  Core::Event<> InfoButtonClicked;

 protected:
  Core::Ref<Engine::Label> _textTimeLeft;
  Core::Ref<Engine::Label> _textDescription;
  Core::Ref<Engine::Button> _buttonInfo;
};

class QuestEventDialogView : public BaseEventDialogView {
 public:
  static void Describe(Core::TypeTable<QuestEventDialogView>& type);

  const std::string& CompletionDialogName() const { return _completionDialogName; }

 private:
  std::string _completionDialogName;
};

class CollectableEventDialogView final : public QuestEventDialogView {
 public:
  static void Describe(Core::TypeTable<CollectableEventDialogView>& type);

  void UpdateState(const CollectableEventModel& model) override;
  void SetButtonsInteractable(bool value) override;
  void SetAchievement(const CollectableQuest& quest);
  void SetItems(const CollectableQuest& quest);
  void UpdateScroll();
  void SendPlayGame(std::string gameId) { PlayGameClicked.Raise(gameId); }
  void OnLeftButtonClick();
  void OnRightButtonClick();
  void OnScrollChanged(Engine::Vec2 position);

  // Each runs as a routine of the view and then calls back.
  void ShowItemsAnimation(std::vector<CollectableItem> items, Core::Ref<CollectableQuest> quest,
                          Core::Action<> callback);
  void ShowActiveQuestCompleteAnimation(Core::Action<> callback);
  void ShowEventProgressAnimation(Core::Ref<CollectableQuest> quest, Core::Action<> callback);

  const std::string& GiftboxDialogName() const { return _giftboxDialogName; }
  const std::string& RewardDialogName() const { return _rewardDialogName; }

  Core::Event<std::string> PlayGameClicked;

 private:
  void OnCreate() override;
  Core::Routine PlayItemsAnimation(std::vector<CollectableItem> items, Core::Ref<CollectableQuest> quest,
                                   Core::Action<> callback);
  Core::Routine PlayActiveQuestCompleteAnimation(Core::Action<> callback);
  Core::Routine PlayEventProgressAnimation(Core::Ref<CollectableQuest> quest, Core::Action<> callback);
  // Clones the first view until there is one for each, and hides the rest.
  template <class View>
  static void ValidateViewsCount(std::vector<Core::Ref<View>>& views, std::size_t count);
  std::int64_t IndexOfActiveQuestView() const;

  Core::Ref<CollectableEventAchievementView> _achievementView;
  std::vector<Core::Ref<CollectableEventQuestView>> _questViews;
  std::vector<Core::Ref<CollectableEventItemView>> _itemViews;
  CollectableItemsMapping _itemsMapping;
  CollectableQuestsMapping _questsMapping;
  Core::Ref<Engine::Button> _buttonLeft;
  Core::Ref<Engine::Button> _buttonRight;
  Core::Ref<Engine::ScrollView> _scroll;
  Core::Ref<Engine::Button> _buttonSpinNow;
  std::string _giftboxDialogName;
  std::string _rewardDialogName;
  std::int32_t _scrollingStepsCount = 3;
  std::vector<std::pair<std::string, Core::Ref<CollectableEventItemView>>> _mapItemViews;
  Core::Ref<CollectableEventQuestView> _activeQuestView;
  float _scrollStepSize = 0.5f;
};

// Any event's dialog: its description and time left, the event's music while it is open, and the information
// dialog.
template <class TView, class TEvent, class TModel, class TService, class TAnalyticsService>
class BaseEventDialogPresenter : public Views::BaseDialogPresenter<TView> {
 public:
  BaseEventDialogPresenter(TModel& eventModel, TService& eventService, TAnalyticsService& analytics,
                           Modules::Audio::IMusicController& music)
      : EventModel(eventModel),
        EventService(eventService),
        AnalyticsService(analytics),
        MusicController(music) {}

  void Start() override;
  // The lobby's music is not started again here.
  void Dispose() override;

 protected:
  virtual void UpdateView();
  void OnInfoButtonClicked();

  TModel& EventModel;
  TService& EventService;
  TAnalyticsService& AnalyticsService;
  Modules::Audio::IMusicController& MusicController;
  // The short code of the event the dialog opened for.
  std::string shortCode;
};

// The dialog of an event of quests, which drives the event on each time it has opened, the event has changed
// or its time has run out.
template <class TView, class TQuestEvent, class TModel, class TService, class TAnalyticsService>
class QuestEventDialogPresenter
    : public BaseEventDialogPresenter<TView, TQuestEvent, TModel, TService, TAnalyticsService> {
 public:
  using BaseEventDialogPresenter<TView, TQuestEvent, TModel, TService,
                                 TAnalyticsService>::BaseEventDialogPresenter;

  void Start() override;
  void Dispose() override;
  void DialogOpened() override { CheckProgress(); }

 protected:
  // The steps that any event of quests takes: pay the finished quest, move on, collect the event's reward, or
  // say that the event is over.
  virtual void CheckProgress();
  virtual void OnActiveQuestRewardsCollected(std::int64_t) { UpdateViewAndCheckProgress(); }
  virtual void OnEventProgressUpdated() { UpdateViewAndCheckProgress(); }
  virtual void OnEventRewardsCollected(std::int64_t) { UpdateViewAndCheckProgress(); }
  void UpdateViewAndCheckProgress();
  void EnableButtonsAfterDelay();
  // A failed request that the player gave up on leaves the dialog to be used and closed.
  void OnRequestAbandoned();
  void OpenCompletionDialog();

 private:
  Core::Handle enabling;
};

class CollectableEventDialogPresenter final
    : public QuestEventDialogPresenter<CollectableEventDialogView, CollectableEvent, CollectableEventModel,
                                       ICollectableEventService, CollectableEventAnalyticsService> {
 public:
  CollectableEventDialogPresenter(CollectableEventModel& eventModel, ICollectableEventService& eventService,
                                  CollectableEventAnalyticsService& analytics,
                                  Modules::Audio::IMusicController& music,
                                  Plinth::AssetLoading::IAssetLoadingService& assets,
                                  Modules::Games::IGameActivationModel& gameActivationModel,
                                  Modules::Games::IGameActivationService& gameActivationService,
                                  Modules::UI::Iris::IUIIrisService& iris);

  void Start() override;
  void Dispose() override;

 private:
  // The dropped items come first, then the steps of any event of quests.
  void CheckProgress() override;
  void OnActiveQuestItemsCollected(const std::vector<CollectableItem>& items);
  void ShowActiveQuestRewards();
  void OnActiveQuestRewardsCollected(std::int64_t tokens) override;
  void OnEventProgressUpdated() override;
  void GetGameIcon(const std::string& gameId, Core::Action<Core::Own<Engine::Sprite>> callback);
  void OnPlayGameClicked(const std::string& gameId);
  std::string Node() const;

  Plinth::AssetLoading::IAssetLoadingService& assets;
  Modules::Games::IGameActivationModel& GameActivationModel;
  Modules::Games::IGameActivationService& gameActivationService;
  Modules::UI::Iris::IUIIrisService& iris;
};

extern template class BaseEventDialogPresenter<CollectableEventDialogView, CollectableEvent,
                                               CollectableEventModel, ICollectableEventService,
                                               CollectableEventAnalyticsService>;
extern template class QuestEventDialogPresenter<CollectableEventDialogView, CollectableEvent,
                                                CollectableEventModel, ICollectableEventService,
                                                CollectableEventAnalyticsService>;

}  // namespace Qor::Brightwell::Achievements
