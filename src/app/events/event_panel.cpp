#include "app/events/event_panel.h"

#include <algorithm>

#include "app/analytics/lobby_signals.h"
#include "app/events/event_signals.h"
#include "app/users/brightwell_user.h"
#include "core/format.h"
#include "core/runtime.h"
#include "core/signal_bus.h"
#include "engine/input/input.h"
#include "engine/scene/context.h"
#include "host/play_signals.h"
#include "plinth/screens/screen_model.h"
#include "slots/bets/bet_model.h"

namespace Qor::Brightwell::Achievements {

void CollectableEventPanelView::Describe(Core::TypeTable<CollectableEventPanelView>& type) {
  using Self = CollectableEventPanelView;
  type.Base<BaseView>()
      .Field("_button", &Self::_button)
      .Field("_animator", &Self::_animator)
      .Field("_achievementProgress", &Self::_achievementProgress)
      .Field("_boxCounter", &Self::_boxCounter)
      .Field("_sfxItemDrop", &Self::_sfxItemDrop)
      .Field("_layers", &Self::_layers)
      .Field("_popupMinBet", &Self::_popupMinBet)
      .Field("_popupTime", &Self::_popupTime)
      .Field("_popupDelay", &Self::_popupDelay)
      .Method("OnButtonClicked", &Self::OnButtonClicked)
      .Method("OnButtonBetHigherClick", &Self::OnButtonBetHigherClick);
}

void CollectableEventPanelView::UpdateVisible(bool visible) {
  if (_button) _button->GetNode().SetActive(visible);
}

void CollectableEventPanelView::UpdateState(const CollectableEventModel& model) {
  const CollectableEvent* event = model.Data();
  if (event == nullptr) return;
  const CollectableQuest* quest =
      event->GetActiveQuest() != nullptr ? event->GetActiveQuest() : event->GetLastQuest();
  if (quest == nullptr) return;
  const BaseAchievement* achievement = EventUtils::GetActiveAchievement(quest);
  SetAchievementProgress(achievement != nullptr ? achievement->Progress01() : 1);
  const auto count = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      quest->Progress - quest->CollectedCount, 0, std::max<std::int64_t>(quest->Progress, 0)));
  if (_boxCounter) {
    _boxCounter->text = std::to_string(count);
    if (Engine::Node* parent = _boxCounter->GetNode().Parent()) parent->SetActive(count > 0);
  }
  if (_boxCount && count > *_boxCount && _sfxItemDrop) _sfxItemDrop->Play();
  _boxCount = count;
}

// A maximum of 0 shows the bar full.
void CollectableEventPanelView::SetAchievementProgress(float progress) {
  _progress = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 1.0f;
  if (_achievementProgress) _achievementProgress->fillAmount = 1 - _progress;
}

void CollectableEventPanelView::SetActive(bool active) {
  for (const Core::Ref<Engine::Image>& layer : _layers) {
    if (layer) layer->grayscale = !active;
  }
}

void CollectableEventPanelView::ShowAchievementProgressAnimation(Core::Ref<BaseAchievement> achievement,
                                                                 Core::Action<> callback) {
  StartRoutine(PlayAchievementProgressAnimation(std::move(achievement), std::move(callback)));
}

// A fall to 0 fills the bar first, and the refresh afterwards empties it.
Core::Routine CollectableEventPanelView::PlayAchievementProgressAnimation(
    Core::Ref<BaseAchievement> achievement, Core::Action<> callback) {
  if (achievement) {
    float target = achievement->Progress01();
    if (!std::isfinite(target)) target = 1;
    if (target == 0 && _progress > 0) target = 1;
    co_await ChangeAchievementProgress(_progress, target, 1.0f);
    if (_animator) _animator->SetTrigger("Indicate");
  }
  if (callback) callback();
}

Core::Routine CollectableEventPanelView::ChangeAchievementProgress(float from, float to, float speed) {
  if (from > to) {
    SetAchievementProgress(to);
    co_return;
  }
  float value = from;
  while (value < to) {
    co_await Core::EndOfFrame();
    value = std::min(to, value + speed * static_cast<float>(Core::Runtime::Current().Time().delta));
    SetAchievementProgress(value);
  }
}

void CollectableEventPanelView::SetMinBetPopupActive(bool active) {
  if (active) {
    StartPlayPopup();
  } else {
    StopPlayPopup();
  }
  SetActive(!active);
}

void CollectableEventPanelView::StartPlayPopup() {
  if (!popupCycle.IsActive()) popupCycle = StartRoutine(PlayPopup());
}

void CollectableEventPanelView::StopPlayPopup() {
  popupCycle.Cancel();
  if (_popupMinBet) _popupMinBet->SetActive(false);
}

void CollectableEventPanelView::ResetMinBetPopup() {
  if (!popupCycle.IsActive()) return;
  StopPlayPopup();
  StartPlayPopup();
}

// Shown until its time is over or the player lets go of the screen anywhere, then away for a while.
Core::Routine CollectableEventPanelView::PlayPopup() {
  while (true) {
    if (_popupMinBet) _popupMinBet->SetActive(true);
    MinBetPopupShown.Raise();
    float elapsed = 0;
    while (elapsed < _popupTime) {
      co_await Core::NextFrame();
      const Engine::Input* input = Engine::Input::TryCurrent();
      if (input != nullptr && input->PointerReleased()) break;
      elapsed += static_cast<float>(Core::Runtime::Current().Time().delta);
    }
    if (_popupMinBet) _popupMinBet->SetActive(false);
    co_await Core::Seconds(_popupDelay);
  }
}

CollectableEventPanelPresenter::CollectableEventPanelPresenter(
    CollectableEventModel& eventModel, ICollectableEventService& eventService,
    CollectableEventAnalyticsService& analytics, Modules::Games::IGameActivationModel& gameActivationModel,
    Modules::BrightwellUsers::IBrightwellUser& user, Plinth::ScreenManagement::IScreenModel& screenModel,
    Modules::Events::IEventsService& events)
    : eventModel(eventModel),
      eventService(eventService),
      analytics(analytics),
      gameActivationModel(gameActivationModel),
      user(user),
      screenModel(screenModel),
      events(events) {}

void CollectableEventPanelPresenter::Start() {
  eventModel.DataChanged.Add(&subscriptions, [this] { UpdateView(); });
  View->ButtonClicked.Add(&subscriptions, [this] { OnButtonClicked(); });
  SignalBus->Subscribe<TopBarEventsPanelShow>(&subscriptions, [this] { OnPanelShow(); });
  SignalBus->Subscribe<TopBarEventsPanelHide>(&subscriptions, [this] { OnPanelHide(); });
  UpdateView();
  eventModel.TimeExpired.Add(&subscriptions, [this] { UpdateView(); });
  eventService.EventProgressUpdated.Add(&subscriptions, [this] { UpdateView(); });
  eventService.EventRewardsCollected.Add(&subscriptions, [this] { UpdateView(); });
  eventService.ActiveQuestItemsCollected.Add(&subscriptions, [this] { UpdateView(); });
  View->MinBetPopupShown.Add(&subscriptions, [this] { analytics.TriggerMinBetPopupShowSignal(); });
  View->BetHigherButtonClicked.Add(&subscriptions, [this] { OnBetHigherButtonClicked(); });
  gameActivationModel.StateChanged.Add(&subscriptions, [this](Modules::Games::GameActivationState state) {
    if (state == Modules::Games::GameActivationState::Started) CheckActive();
  });
  screenModel.ModalStateChanged.Add(&subscriptions,
                                    [this](bool hasActivePopup) { OnModalStateChanged(hasActivePopup); });
  SignalBus->Subscribe<Modules::Games::GameClosedSignal>(&subscriptions, [this] { OnGameClosed(); });
  SignalBus->Subscribe<Modules::Games::BetConfigurationSignal>(
      &subscriptions,
      [this](const Modules::Games::BetConfigurationSignal& bet) { OnBetSignal(bet.DefaultBet); });
  SignalBus->Subscribe<Modules::Games::BetLevelChangedSignal>(
      &subscriptions,
      [this](const Modules::Games::BetLevelChangedSignal& bet) { OnBetSignal(bet.Totalbet); });
}

// Nothing of the quest or its achievement reaches a disposed presenter.
void CollectableEventPanelPresenter::Dispose() {
  subscriptions.Clear();
  questSubscription.Cancel();
  achievementSubscription.Cancel();
  activeQuest = nullptr;
  activeAchievement = nullptr;
}

void CollectableEventPanelPresenter::UpdateView() {
  if (!View) return;
  View->UpdateVisible(eventModel.Active());
  View->UpdateState(eventModel);
  if (eventModel.Active()) UpdateActiveQuest(eventModel.Data()->ActiveQuest());
}

// The click counts also when the dialog is open already.
void CollectableEventPanelPresenter::OnButtonClicked() {
  eventService.OpenDialog({this, &CollectableEventPanelPresenter::OnDialogClosed});
  analytics.TriggerButtonClickSignal("event_panel");
}

void CollectableEventPanelPresenter::OnDialogClosed() {
  if (View) View->ResetMinBetPopup();
}

void CollectableEventPanelPresenter::OnPanelShow() {
  if (!eventModel.Active() || !activeAchievement || gameActivationModel.GameInstance() == nullptr) return;
  if (PlaysInThisGame(*activeAchievement)) View->UpdateVisible(true);
}

void CollectableEventPanelPresenter::OnPanelHide() {
  View->StopPlayPopup();
  View->SetActive(true);
}

void CollectableEventPanelPresenter::UpdateActiveQuest(Quest* quest) {
  if (quest == activeQuest.Get()) return;
  questSubscription.Cancel();
  activeQuest = Core::Own<Quest>(quest);
  if (quest != nullptr)
    questSubscription = quest->ProgressUpdated.Add(this, [this] { OnQuestProgressUpdated(); });
  UpdateActiveAchievement(EventUtils::GetActiveAchievement(quest));
}

void CollectableEventPanelPresenter::OnQuestProgressUpdated() {
  UpdateActiveAchievement(EventUtils::GetActiveAchievement(activeQuest.Get()));
}

void CollectableEventPanelPresenter::UpdateActiveAchievement(BaseAchievement* achievement) {
  if (achievement == activeAchievement.Get()) return;
  achievementSubscription.Cancel();
  activeAchievement = Core::Own<BaseAchievement>(achievement);
  if (achievement != nullptr)
    achievementSubscription =
        achievement->ProgressUpdated.Add(this, [this] { OnAchievementProgressUpdated(); });
  CheckActive();
}

void CollectableEventPanelPresenter::OnAchievementProgressUpdated() {
  View->ShowAchievementProgressAnimation(activeAchievement.Get(),
                                         {this, &CollectableEventPanelPresenter::AfterProgress});
}

// After each progress: the finished quest opens the dialog, and so does the event's first drop. A player for
// whom the events are not open yet sees neither, as the top bar shows no panel then.
void CollectableEventPanelPresenter::AfterProgress() {
  UpdateView();
  if (!events.IsFeatureAvailable()) return;
  const CollectableEvent* event = eventModel.Data();
  const CollectableQuest* quest = event != nullptr ? event->GetActiveQuest() : nullptr;
  if (quest == nullptr) return;
  if (quest->Completed && !quest->RewardCollected) {
    UpdateActiveAchievement(nullptr);
    return eventService.OpenDialog({});
  }
  if (quest->CollectedCount >= quest->Progress) return;
  const std::string key = Core::Format("{0}ItemDrop", eventModel.ShortCode());
  if (user.IsFTUEComplete(key)) return;
  eventService.OpenDialog({});
  user.CompleteFTUE(key);
}

bool CollectableEventPanelPresenter::PlaysInThisGame(const BaseAchievement& achievement) const {
  return achievement.GameIds.empty() ||
         std::ranges::count(achievement.GameIds, gameActivationModel.GameId()) > 0;
}

void CollectableEventPanelPresenter::CheckActive() {
  if (!View) return;
  View->UpdateVisible(eventModel.Active() && activeAchievement && PlaysInThisGame(*activeAchievement));
}

void CollectableEventPanelPresenter::OnGameClosed() {
  View->UpdateVisible(false);
  View->StopPlayPopup();
  View->SetActive(true);
  betModel = nullptr;
}

// A bet equal to the least bet is enough. An achievement without custom data asks for none.
void CollectableEventPanelPresenter::OnBetSignal(std::int64_t bet) {
  if (!activeAchievement || !activeAchievement->CustomData) return;
  View->SetMinBetPopupActive(bet < activeAchievement->CustomData->MinBet);
}

void CollectableEventPanelPresenter::OnModalStateChanged(bool hasActivePopup) {
  if (hasActivePopup || gameActivationModel.GameId().empty() || !activeAchievement) return;
  Slots::Bets::IBetModel* bets = BetModel();
  if (bets == nullptr) return;
  CheckActive();
  if (activeAchievement->CustomData)
    View->SetActive(bets->CurrentTotalBet() >= activeAchievement->CustomData->MinBet);
}

void CollectableEventPanelPresenter::OnBetHigherButtonClicked() {
  Slots::Bets::IBetModel* bets = BetModel();
  if (bets == nullptr || !activeAchievement || !activeAchievement->CustomData) return;
  const std::int64_t minimum = activeAchievement->CustomData->MinBet;
  for (const std::int32_t value : bets->AvailableCoinValues()) {
    if (static_cast<std::int64_t>(value) * bets->CurrentBaseBet() < minimum) continue;
    bets->SetCurrentCoinValue(value);
    analytics.TriggerMinBetPopupClickBetIncreaseSignal(static_cast<std::int64_t>(value) *
                                                       bets->CurrentBaseBet());
    View->StopPlayPopup();
    View->SetActive(true);
    return;
  }
}

Slots::Bets::IBetModel* CollectableEventPanelPresenter::BetModel() {
  if (betModel != nullptr) return betModel;
  Engine::Node* game = gameActivationModel.GameInstance();
  const auto* context = game != nullptr ? game->Get<Engine::Context>() : nullptr;
  if (context != nullptr) betModel = context->GetContainer().TryResolve<Slots::Bets::IBetModel>();
  return betModel;
}

void TopBarEventsItem::Describe(Core::TypeTable<TopBarEventsItem>& type) {
  type.Base<TopBarItem>().Inject(&TopBarEventsItem::Init);
}

void TopBarEventsItem::Init(Core::SignalBus& bus, Modules::Events::IEventsService& eventsService) {
  signalBus = bus;
  events = eventsService;
  levelUps = bus.Subscribe<Modules::Analytics::LevelUpSignal>(this, &TopBarEventsItem::OnLevelUp);
}

void TopBarEventsItem::Show() {
  _wasCallToShow = true;
  if (Available()) TopBarItem::Show();
}

void TopBarEventsItem::Hide() {
  _wasCallToShow = false;
  if (Available()) TopBarItem::Hide();
}

void TopBarEventsItem::SetActive(bool active) {
  _wasCallToShow = active;
  if (Available()) TopBarItem::SetActive(active);
}

void TopBarEventsItem::OnLevelUp() {
  if (!Available()) return;
  levelUps.Cancel();
  if (_wasCallToShow) Show();
}

void TopBarEventsItem::OnAnimateShow() {
  TopBarItem::OnAnimateShow();
  if (signalBus) signalBus->Fire(TopBarEventsPanelShow{});
}

void TopBarEventsItem::OnAnimateHide() {
  TopBarItem::OnAnimateHide();
  if (signalBus) signalBus->Fire(TopBarEventsPanelHide{});
}

}  // namespace Qor::Brightwell::Achievements
