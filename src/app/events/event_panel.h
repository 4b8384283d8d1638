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
#include "plinth/views/view.h"

namespace Plinth::ScreenManagement {
class IScreenModel;
}

namespace Qor::Slots::Bets {
class IBetModel;
}

namespace Qor::Brightwell::Achievements {

class CollectableEventPanelView final : public Views::BaseView {
 public:
  static void Describe(Core::TypeTable<CollectableEventPanelView>& type);

  // Shows or hides only the button, so that the view keeps hearing its presenter.
  void UpdateVisible(bool visible);
  void UpdateState(const CollectableEventModel& model);
  void SetAchievementProgress(float progress);
  // Full colour when true, greyscale otherwise.
  void SetActive(bool active);
  void ShowAchievementProgressAnimation(Core::Ref<BaseAchievement> achievement, Core::Action<> callback);
  void SetMinBetPopupActive(bool active);
  void StartPlayPopup();
  void StopPlayPopup();
  void ResetMinBetPopup();
  void OnButtonClicked() { ButtonClicked.Raise(); }
  void OnButtonBetHigherClick() { BetHigherButtonClicked.Raise(); }

  Core::Event<> ButtonClicked;
  Core::Event<> MinBetPopupShown;
  Core::Event<> BetHigherButtonClicked;

 private:
  Core::Routine PlayAchievementProgressAnimation(Core::Ref<BaseAchievement> achievement,
                                                 Core::Action<> callback);
  Core::Routine ChangeAchievementProgress(float from, float to, float speed);
  Core::Routine PlayPopup();

  Core::Ref<Engine::Button> _button;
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

class CollectableEventPanelPresenter final : public Views::BasePresenter<CollectableEventPanelView> {
 public:
  CollectableEventPanelPresenter(CollectableEventModel& eventModel, ICollectableEventService& eventService,
                                 CollectableEventAnalyticsService& analytics,
                                 Modules::Games::IGameActivationModel& gameActivationModel,
                                 Modules::BrightwellUsers::IBrightwellUser& user,
                                 Plinth::ScreenManagement::IScreenModel& screenModel,
                                 Modules::Events::IEventsService& events);

  void Start() override;
  void Dispose() override;

 private:
  void UpdateView();
  void OnButtonClicked();
  void OnDialogClosed();
  void OnPanelShow();
  void OnPanelHide();
  void UpdateActiveQuest(Quest* quest);
  void UpdateActiveAchievement(BaseAchievement* achievement);
  void OnQuestProgressUpdated();
  void OnAchievementProgressUpdated();
  void AfterProgress();
  void CheckActive();
  bool PlaysInThisGame(const BaseAchievement& achievement) const;
  void OnGameClosed();
  void OnBetSignal(std::int64_t bet);
  void OnModalStateChanged(bool hasActivePopup);
  void OnBetHigherButtonClicked();
  Slots::Bets::IBetModel* BetModel();

  CollectableEventModel& eventModel;
  ICollectableEventService& eventService;
  CollectableEventAnalyticsService& analytics;
  Modules::Games::IGameActivationModel& gameActivationModel;
  Modules::BrightwellUsers::IBrightwellUser& user;
  Plinth::ScreenManagement::IScreenModel& screenModel;
  Modules::Events::IEventsService& events;
  Core::Own<Quest> activeQuest;
  Core::Own<BaseAchievement> activeAchievement;
  Core::Handle questSubscription;
  Core::Handle achievementSubscription;
  Slots::Bets::IBetModel* betModel = nullptr;
  Core::Scope subscriptions{this};
};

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
