// The event's button in the top bar during play: how far the active achievement has come, how many items
// wait in the box, and the least bet below which spins do not count. The top bar's events slot opens only
// once the events feature is open to the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/events/event_analytics.h"
#include "app/events/event_services.h"
#include "app/events/events_service.h"
#include "app/top_bar/top_bar.h"
#include "core/routine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "host/game_activation.h"
#include "host/play_signals.h"
#include "plinth/views/view.h"

namespace Plinth::ScreenManagement {
class IScreenModel;
}

namespace Qor::Slots::Bets {
class IBetModel;
}

namespace Qor::Brightwell::Achievements {

// The button of any event in the top bar.
template <class TEvent, class TModel>
class BaseEventPanelView : public Views::BaseView {
 public:
  // Shows or hides only the button, so that the view keeps hearing its presenter.
  void UpdateVisible(bool visible) {
    if (_button) _button->GetNode().SetActive(visible);
  }
  void SetButtonInteractable(bool interactable) {
    if (_button) _button->SetInteractable(interactable);
  }
  void OnButtonClicked() { ButtonClicked.Raise(); }
  virtual void UpdateState(const TModel&) {}

  Core::Event<> ButtonClicked;

 protected:
  Core::Ref<Engine::Button> _button;
};

template <class TQuestEvent, class TModel>
class QuestEventPanelView : public BaseEventPanelView<TQuestEvent, TModel> {};

// Shows the button while the event is active, refreshes it on every change of the event, and opens the
// event's dialog on a tap.
template <class TView, class TEvent, class TModel, class TService>
class BaseEventPanelPresenter : public Views::BasePresenter<TView> {
 public:
  BaseEventPanelPresenter(TModel& eventModel, TService& eventService, BaseEventAnalyticsService& analytics)
      : EventModel(eventModel), EventService(eventService), AnalyticsService(analytics) {}

  void Start() override;
  void Dispose() override;

 protected:
  virtual void UpdateView();
  // For a dialog opened by a tap on the panel.
  virtual void OnDialogClosed() {}
  // When the top bar's events slot starts to appear or to go.
  virtual void OnPanelShow() {}
  virtual void OnPanelHide() {}
  void OnButtonClicked();

  TModel& EventModel;
  TService& EventService;
  BaseEventAnalyticsService& AnalyticsService;
  Core::Scope subscriptions{this};
};

// Follows the active quest of an event of quests and each of its achievements, and refreshes the button on
// their progress, the event's progress, the event's reward and the end of its time.
template <class TView, class TQuestEvent, class TModel, class TService>
class QuestEventPanelPresenter : public BaseEventPanelPresenter<TView, TQuestEvent, TModel, TService> {
 public:
  using BaseEventPanelPresenter<TView, TQuestEvent, TModel, TService>::BaseEventPanelPresenter;

  void Start() override;
  void Dispose() override;

 protected:
  void UpdateView() override;
  virtual void UpdateActiveQuest(Quest* quest);
  virtual void OnAchievementProgressUpdated(BaseItem&) { UpdateView(); }
  virtual void OnQuestProgressUpdated(BaseItem&) { UpdateView(); }
  virtual void OnEventRewardsCollected(std::int64_t) { UpdateView(); }
  virtual void OnEventProgressUpdated() { UpdateView(); }
  virtual void OnEventTimeExpired() { UpdateView(); }

  // The quest whose progress reaches the presenter.
  Core::Own<Quest> _activeQuest;
  std::vector<Core::Handle> questSubscriptions;
};

class CollectableEventPanelView final : public QuestEventPanelView<CollectableEvent, CollectableEventModel> {
 public:
  static void Describe(Core::TypeTable<CollectableEventPanelView>& type);

  void UpdateState(const CollectableEventModel& model) override;
  void SetAchievementProgress(float progress);
  // Full colour when true, greyscale otherwise.
  void SetActive(bool active);
  // The colour state alone, leaving the popup as it is.
  void UpdateActivityStateWithoutPopup(bool active) { SetActive(active); }
  void ShowAchievementProgressAnimation(Core::Ref<BaseAchievement> achievement, Core::Action<> callback);
  void SetMinBetPopupActive(bool active);
  void StartPlayPopup();
  void StopPlayPopup();
  void ResetMinBetPopup();
  void OnButtonBetHigherClick() { BetHigherButtonClicked.Raise(); }

  Core::Event<> MinBetPopupShown;
  Core::Event<> BetHigherButtonClicked;

 private:
  Core::Routine PlayAchievementProgressAnimation(Core::Ref<BaseAchievement> achievement,
                                                 Core::Action<> callback);
  Core::Routine ChangeAchievementProgress(float from, float to, float speed);
  Core::Routine PlayPopup();

  Core::Ref<Engine::Animator> _animator;
  Core::Ref<Engine::Image> _achievementProgress;
  Core::Ref<Engine::Label> _boxCounter;
  Core::Ref<Engine::SoundSource> _sfxItemDrop;
  std::vector<Core::Ref<Engine::Image>> _layers;
  Core::Ref<Engine::Node> _popupMinBet;
  float _popupTime = 5;
  float _popupDelay = 300;
  float _progress = 0;
  std::optional<std::int32_t> _boxCount;
  Core::Handle popupCycle;
};

class CollectableEventPanelPresenter final
    : public QuestEventPanelPresenter<CollectableEventPanelView, CollectableEvent, CollectableEventModel,
                                      ICollectableEventService> {
 public:
  CollectableEventPanelPresenter(CollectableEventModel& eventModel, ICollectableEventService& eventService,
                                 BaseEventAnalyticsService& baseAnalytics,
                                 CollectableEventAnalyticsService& analytics,
                                 Modules::Games::IGameActivationModel& gameActivationModel,
                                 Modules::BrightwellUsers::IBrightwellUser& user,
                                 Plinth::ScreenManagement::IScreenModel& screenModel,
                                 Modules::Events::IEventsService& events);

  void Start() override;
  void Dispose() override;

 private:
  void OnDialogClosed() override;
  void OnPanelShow() override;
  void OnPanelHide() override;
  // Follows the quest's own progress and one achievement, not every achievement of the quest.
  void UpdateActiveQuest(Quest* quest) override;
  void OnAchievementProgressUpdated(BaseItem& item) override;
  void OnQuestProgressUpdated(BaseItem& item) override;
  void UpdateActiveAchievement(BaseAchievement* achievement);
  void OnActiveQuestItemsCollected() { UpdateView(); }
  void OnMinBetPopupShown();
  void AfterProgress();
  void CheckActive();
  bool PlaysInThisGame(const BaseAchievement& achievement) const;
  void GameActivationModelOnStateChanged(Modules::Games::GameActivationState state);
  void ScreenModelOnModalStateChanged(bool hasActivePopup);
  void OnGameClosed();
  void OnBetConfiguration(const Modules::Games::BetConfigurationSignal& signal);
  void OnBetLevelChanged(const Modules::Games::BetLevelChangedSignal& signal);
  // Below the active achievement's least bet: the popup comes and the panel greys; otherwise both go.
  void UpdateMinBet(std::int64_t bet);
  void OnBetHigherButtonClicked();
  bool CanBetAtLeast(std::int64_t minimum);
  Slots::Bets::IBetModel* BetModel();

  CollectableEventAnalyticsService& analytics;
  Modules::Games::IGameActivationModel& gameActivationModel;
  Modules::BrightwellUsers::IBrightwellUser& user;
  Plinth::ScreenManagement::IScreenModel& _screenModel;
  Modules::Events::IEventsService& events;
  Core::Own<BaseAchievement> _activeAchievement;
  Core::Handle questSubscription;
  Core::Handle achievementSubscription;
  Slots::Bets::IBetModel* _betModel = nullptr;
};

extern template class BaseEventPanelPresenter<CollectableEventPanelView, CollectableEvent,
                                              CollectableEventModel, ICollectableEventService>;
extern template class QuestEventPanelPresenter<CollectableEventPanelView, CollectableEvent,
                                               CollectableEventModel, ICollectableEventService>;

// The top bar's events slot. Until the feature is open it only remembers what the top bar asked for, and
// replays that at the first level-up that opens it.
class TopBarEventsItem final : public Modules::TopBar::TopBarItem {
 public:
  static void Describe(Core::TypeTable<TopBarEventsItem>& type);

  void Show() override;
  void Hide() override;
  void SetActive(bool active) override;

 protected:
  void OnAnimateShow() override;
  void OnAnimateHide() override;

 private:
  void Init(Core::SignalBus& bus, Modules::Events::IEventsService& eventsService);
  void OnLevelUp();
  bool Available() const { return events && events->IsFeatureAvailable(); }

  Core::Ref<Core::SignalBus> signalBus;
  Core::Ref<Modules::Events::IEventsService> events;
  Core::Handle levelUps;
  bool _wasCallToShow = false;
};

}  // namespace Qor::Brightwell::Achievements
