/*
 * Draws the collectable event's panel and decides when it is visible, coloured or prompting for a
 * higher bet. The view holds the bar, the box counter and the popup routine, and raises events for
 * clicks and for each showing of the popup. The presenters listen to the model, service, signal
 * bus and view, and follow the active quest and achievement through handles that are replaced when
 * these change. Progress is animated first, and only afterwards is the view refreshed and a dialog
 * perhaps opened. The top bar item fires the signals that show or hide the panel with the bar.
 */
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
  // The strings are separate from the C++ names: renaming a member does not change the name it is
  // registered under, so whatever refers to that name keeps working only while the string stays.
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

void CollectableEventPanelView::UpdateState(const CollectableEventModel& model) {
  const CollectableEvent* event = model.Data();
  if (event == nullptr) return;
  // With no active quest the last one is shown, so a player who has finished them all still sees a
  // panel with content.
  const CollectableQuest* quest =
      event->GetActiveQuest() != nullptr ? event->GetActiveQuest() : event->GetLastQuest();
  if (quest == nullptr) return;
  const BaseAchievement* achievement = EventUtils::GetActiveAchievement(quest);
  // A quest without an active achievement has nothing left to fill, so the bar shows full.
  SetAchievementProgress(achievement != nullptr ? achievement->Progress01() : 1);
  // The count is what has been earned but not yet collected: progress 5 with 2 collected gives 3.
  // Collected above progress gives 0. The upper bound is raised to at least 0 because std::clamp
  // requires that it not lie below the lower one.
  const auto count = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      quest->Progress - quest->CollectedCount, 0, std::max<std::int64_t>(quest->Progress, 0)));
  if (_boxCounter) {
    _boxCounter->text = std::to_string(count);
    if (Engine::Node* parent = _boxCounter->GetNode().Parent()) parent->SetActive(count > 0);
  }
  // The sound plays only on a rise over a count already known, for example from 2 to 3. The first
  // count has nothing to compare with and is silent, and so is a fall after collecting.
  if (_boxCount && count > *_boxCount && _sfxItemDrop) _sfxItemDrop->Play();
  _boxCount = count;
}

// A maximum of 0 shows the bar full.
void CollectableEventPanelView::SetAchievementProgress(float progress) {
  // The check must come before the clamp, since a NaN passes through std::clamp unchanged. Such a
  // value, as from a division by a maximum of 0, becomes 1.
  _progress = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 1.0f;
  // The fill is the part still missing: progress 0.25 gives a fill of 0.75, and a full bar has a
  // fill of 0.
  if (_achievementProgress) _achievementProgress->fillAmount = 1 - _progress;
}

// Changes only the colour, grey when inactive. Whether the panel is visible is a separate matter
// for UpdateVisible.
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
    // With the bar at 0.6 and a new value of 0, the bar runs from 0.6 to 1, as if completing the
    // old achievement. The callback then has to refresh the view, or the bar would stay full.
    if (target == 0 && _progress > 0) target = 1;
    co_await ChangeAchievementProgress(_progress, target, 1.0f);
    if (_animator) _animator->SetTrigger("Indicate");
  }
  // Runs also when there was no achievement to animate, so the caller's next step is not lost.
  if (callback) callback();
}

Core::Routine CollectableEventPanelView::ChangeAchievementProgress(float from, float to, float speed) {
  // A bar never runs backwards: a lower target is set at once.
  if (from > to) {
    SetAchievementProgress(to);
    co_return;
  }
  float value = from;
  while (value < to) {
    co_await Core::EndOfFrame();
    // Speed is the share of the bar for each unit of delta. From 0.25 to 0.75 at speed 1 with a
    // delta of 0.1, the values are 0.35, 0.45 and so on, and min makes the last one exactly 0.75.
    // Equal ends skip the loop altogether.
    value = std::min(to, value + speed * static_cast<float>(Core::Runtime::Current().Time().delta));
    SetAchievementProgress(value);
  }
}

// Active here means that the prompt is wanted, so the panel turns grey; without the prompt it gets
// its colour back.
void CollectableEventPanelView::SetMinBetPopupActive(bool active) {
  if (active) {
    StartPlayPopup();
  } else {
    StopPlayPopup();
  }
  SetActive(!active);
}

void CollectableEventPanelView::StartPlayPopup() {
  // A cycle already running is left alone. Otherwise each further bet below the minimum would
  // start the popup's time again and raise another MinBetPopupShown.
  if (!popupCycle.IsActive()) popupCycle = StartRoutine(PlayPopup());
}

void CollectableEventPanelView::StopPlayPopup() {
  popupCycle.Cancel();
  // The cycle can be cancelled while the popup is showing, and then nothing in the routine would
  // hide it.
  if (_popupMinBet) _popupMinBet->SetActive(false);
}

void CollectableEventPanelView::ResetMinBetPopup() {
  // Only a running cycle is started afresh, so that closing the dialog does not bring up a prompt
  // the bet gives no reason for.
  if (!popupCycle.IsActive()) return;
  StopPlayPopup();
  StartPlayPopup();
}

// Shown until its time is over or the player lets go of the screen anywhere, then away for a while.
Core::Routine CollectableEventPanelView::PlayPopup() {
  // The loop has no end of its own; it stops when popupCycle is cancelled. MinBetPopupShown is
  // raised on every round, not once for each prompt.
  while (true) {
    if (_popupMinBet) _popupMinBet->SetActive(true);
    MinBetPopupShown.Raise();
    float elapsed = 0;
    while (elapsed < _popupTime) {
      // Waiting a frame before reading the input keeps a release in the frame that opened the
      // popup from closing it at once.
      co_await Core::NextFrame();
      const Engine::Input* input = Engine::Input::TryCurrent();
      if (input != nullptr && input->PointerReleased()) break;
      elapsed += static_cast<float>(Core::Runtime::Current().Time().delta);
    }
    if (_popupMinBet) _popupMinBet->SetActive(false);
    co_await Core::Seconds(_popupDelay);
  }
}

template <class TView, class TEvent, class TModel, class TService>
void BaseEventPanelPresenter<TView, TEvent, TModel, TService>::Start() {
  Views::BasePresenter<TView>::Start();
  EventModel.DataChanged.Add(&subscriptions, [this] { UpdateView(); });
  this->View->ButtonClicked.Add(&subscriptions, [this] { OnButtonClicked(); });
  // The bus is reached through a base that depends on TView, so the call needs the template
  // keyword to be parsed as a template call.
  this->SignalBus->template Subscribe<TopBarEventsPanelShow>(&subscriptions, [this] { OnPanelShow(); });
  this->SignalBus->template Subscribe<TopBarEventsPanelHide>(&subscriptions, [this] { OnPanelHide(); });
  // Data may have arrived before the subscriptions existed, in which case DataChanged would not
  // tell of it; this call draws what is there.
  UpdateView();
}

template <class TView, class TEvent, class TModel, class TService>
void BaseEventPanelPresenter<TView, TEvent, TModel, TService>::Dispose() {
  subscriptions.Clear();
}

template <class TView, class TEvent, class TModel, class TService>
void BaseEventPanelPresenter<TView, TEvent, TModel, TService>::UpdateView() {
  if (!this->View) return;
  this->View->UpdateVisible(EventModel.Active());
  // The state is refreshed even when the event is not active, so UpdateState itself has to cope
  // with a model without data.
  this->View->UpdateState(EventModel);
}

// The tap counts also when the dialog is open already.
template <class TView, class TEvent, class TModel, class TService>
void BaseEventPanelPresenter<TView, TEvent, TModel, TService>::OnButtonClicked() {
  EventService.OpenDialog({this, [this] { OnDialogClosed(); }});
  AnalyticsService.TriggerButtonClickSignal("event_panel");
}

template <class TView, class TQuestEvent, class TModel, class TService>
void QuestEventPanelPresenter<TView, TQuestEvent, TModel, TService>::Start() {
  BaseEventPanelPresenter<TView, TQuestEvent, TModel, TService>::Start();
  this->EventModel.TimeExpired.Add(&this->subscriptions, [this] { OnEventTimeExpired(); });
  this->EventService.EventProgressUpdated.Add(&this->subscriptions, [this] { OnEventProgressUpdated(); });
  this->EventService.EventRewardsCollected.Add(
      &this->subscriptions, [this](std::int64_t tokens) { OnEventRewardsCollected(tokens); });
}

// Nothing of the quest reaches a disposed presenter.
template <class TView, class TQuestEvent, class TModel, class TService>
void QuestEventPanelPresenter<TView, TQuestEvent, TModel, TService>::Dispose() {
  BaseEventPanelPresenter<TView, TQuestEvent, TModel, TService>::Dispose();
  for (Core::Handle& handle : questSubscriptions) handle.Cancel();
  questSubscriptions.clear();
  _activeQuest = nullptr;
}

// While the event is not active the quest followed stays as it was.
template <class TView, class TQuestEvent, class TModel, class TService>
void QuestEventPanelPresenter<TView, TQuestEvent, TModel, TService>::UpdateView() {
  BaseEventPanelPresenter<TView, TQuestEvent, TModel, TService>::UpdateView();
  // Data is dereferenced with no check of its own, so this relies on Active being true only when
  // the model holds an event.
  if (this->View && this->EventModel.Active()) UpdateActiveQuest(this->EventModel.Data()->ActiveQuest());
}

template <class TView, class TQuestEvent, class TModel, class TService>
void QuestEventPanelPresenter<TView, TQuestEvent, TModel, TService>::UpdateActiveQuest(Quest* quest) {
  // Quests are compared by address, not by content. A refresh that brings a new object for the
  // same quest therefore moves the handlers to it, and one that keeps the object adds no second
  // set.
  if (quest == _activeQuest.Get()) return;
  // These handles change with the quest and so are kept apart from subscriptions, which last until
  // Dispose. Without the cancel, progress of the former quest would still be reported.
  for (Core::Handle& handle : questSubscriptions) handle.Cancel();
  questSubscriptions.clear();
  _activeQuest = Core::Own<Quest>(quest);
  if (quest == nullptr) return;
  for (const Core::Own<BaseAchievement>& achievement : quest->Achievements) {
    questSubscriptions.push_back(achievement->ProgressUpdated.Add(
        this, [this](BaseItem& item) { OnAchievementProgressUpdated(item); }));
  }
  questSubscriptions.push_back(
      quest->ProgressUpdated.Add(this, [this](BaseItem& item) { OnQuestProgressUpdated(item); }));
}

// The template bodies are in this source file, so other files can link only against the
// instantiations made here. A further event type needs its own pair of lines.
template class BaseEventPanelPresenter<CollectableEventPanelView, CollectableEvent, CollectableEventModel,
                                       ICollectableEventService>;
template class QuestEventPanelPresenter<CollectableEventPanelView, CollectableEvent, CollectableEventModel,
                                        ICollectableEventService>;

CollectableEventPanelPresenter::CollectableEventPanelPresenter(
    CollectableEventModel& eventModel, ICollectableEventService& eventService,
    BaseEventAnalyticsService& baseAnalytics, CollectableEventAnalyticsService& analytics,
    Modules::Games::IGameActivationModel& gameActivationModel,
    Modules::BrightwellUsers::IBrightwellUser& user, Plinth::ScreenManagement::IScreenModel& screenModel,
    Modules::Events::IEventsService& events)
    : QuestEventPanelPresenter(eventModel, eventService, baseAnalytics),
      analytics(analytics),
      gameActivationModel(gameActivationModel),
      user(user),
      _screenModel(screenModel),
      events(events) {}

void CollectableEventPanelPresenter::Start() {
  // The base call comes first and already refreshes the view, before the handlers below are in
  // place.
  QuestEventPanelPresenter::Start();
  EventService.ActiveQuestItemsCollected.Add(&subscriptions, [this] { OnActiveQuestItemsCollected(); });
  View->MinBetPopupShown.Add(&subscriptions, [this] { OnMinBetPopupShown(); });
  View->BetHigherButtonClicked.Add(&subscriptions, [this] { OnBetHigherButtonClicked(); });
  gameActivationModel.StateChanged.Add(&subscriptions, [this](Modules::Games::GameActivationState state) {
    GameActivationModelOnStateChanged(state);
  });
  _screenModel.ModalStateChanged.Add(
      &subscriptions, [this](bool hasActivePopup) { ScreenModelOnModalStateChanged(hasActivePopup); });
  SignalBus->Subscribe<Modules::Games::GameClosedSignal>(&subscriptions, [this] { OnGameClosed(); });
  SignalBus->Subscribe<Modules::Games::BetConfigurationSignal>(
      &subscriptions,
      [this](const Modules::Games::BetConfigurationSignal& signal) { OnBetConfiguration(signal); });
  SignalBus->Subscribe<Modules::Games::BetLevelChangedSignal>(
      &subscriptions,
      [this](const Modules::Games::BetLevelChangedSignal& signal) { OnBetLevelChanged(signal); });
}

// Nothing of the quest or its achievement reaches a disposed presenter.
void CollectableEventPanelPresenter::Dispose() {
  QuestEventPanelPresenter::Dispose();
  questSubscription.Cancel();
  achievementSubscription.Cancel();
  _activeAchievement = nullptr;
}

void CollectableEventPanelPresenter::OnDialogClosed() {
  // The dialog can outlast the view, hence the check. The prompt then gets its full time again
  // instead of what was left when the dialog opened.
  if (View) View->ResetMinBetPopup();
}

void CollectableEventPanelPresenter::OnPanelShow() {
  // The top bar's signal alone is not enough: there must also be an active event, an achievement
  // to show and an open game that counts for it.
  if (!EventModel.Active() || !_activeAchievement || gameActivationModel.GameInstance() == nullptr) return;
  if (PlaysInThisGame(*_activeAchievement)) View->UpdateVisible(true);
}

void CollectableEventPanelPresenter::OnPanelHide() {
  View->StopPlayPopup();
  // Restores the colour, so that no grey is left over from a prompt that has just been stopped.
  View->SetActive(true);
}

// Unlike the general quest presenter, this one follows the quest and a single achievement, the
// active one, and not every achievement in the quest.
void CollectableEventPanelPresenter::UpdateActiveQuest(Quest* quest) {
  if (quest == _activeQuest.Get()) return;
  questSubscription.Cancel();
  _activeQuest = Core::Own<Quest>(quest);
  if (quest != nullptr)
    questSubscription =
        quest->ProgressUpdated.Add(this, [this](BaseItem& item) { OnQuestProgressUpdated(item); });
  UpdateActiveAchievement(EventUtils::GetActiveAchievement(quest));
}

void CollectableEventPanelPresenter::OnQuestProgressUpdated(BaseItem&) {
  // Progress of the quest can move the active achievement on to the next one, so it is looked up
  // again each time.
  UpdateActiveAchievement(EventUtils::GetActiveAchievement(_activeQuest.Get()));
}

void CollectableEventPanelPresenter::UpdateActiveAchievement(BaseAchievement* achievement) {
  // The same achievement keeps its handle. Without this return, every quest update would subscribe
  // again.
  if (achievement == _activeAchievement.Get()) return;
  achievementSubscription.Cancel();
  _activeAchievement = Core::Own<BaseAchievement>(achievement);
  if (achievement != nullptr)
    achievementSubscription = achievement->ProgressUpdated.Add(
        this, [this](BaseItem& item) { OnAchievementProgressUpdated(item); });
  // The list of games belongs to the achievement, so a change of achievement can show or hide the
  // panel within the same game.
  CheckActive();
}

void CollectableEventPanelPresenter::OnAchievementProgressUpdated(BaseItem&) {
  // The view is refreshed only in AfterProgress, at the end of the animation. A refresh here would
  // set the bar to the new value and leave nothing to animate.
  View->ShowAchievementProgressAnimation(_activeAchievement.Get(),
                                         {this, &CollectableEventPanelPresenter::AfterProgress});
}

void CollectableEventPanelPresenter::OnMinBetPopupShown() {
  analytics.TriggerMinBetPopupShowSignal();
}

// After each progress: the finished quest opens the dialog, and so does the event's first drop. A player for
// whom the events are not open yet sees neither, as the top bar shows no panel then.
void CollectableEventPanelPresenter::AfterProgress() {
  // Comes before the feature check, so the bar and the counter are brought up to date even for a
  // player who gets no dialog.
  UpdateView();
  if (!events.IsFeatureAvailable()) return;
  const CollectableEvent* event = EventModel.Data();
  const CollectableQuest* quest = event != nullptr ? event->GetActiveQuest() : nullptr;
  if (quest == nullptr) return;
  if (quest->Completed && !quest->RewardCollected) {
    // Letting go of the achievement hides the panel through CheckActive and ends its progress
    // reports before the dialog opens.
    UpdateActiveAchievement(nullptr);
    return EventService.OpenDialog({});
  }
  // Goes on only when something waits to be collected: 1 earned and 0 collected continues, while 1
  // and 1 stops here.
  if (quest->CollectedCount >= quest->Progress) return;
  // The key contains the event's short code, so the first drop is remembered for each short code:
  // abc gives abcItemDrop.
  const std::string key = Core::Format("{0}ItemDrop", EventModel.ShortCode());
  if (user.IsFTUEComplete(key)) return;
  EventService.OpenDialog({});
  // From here on the check above ends the method for this key, so later drops do not open the
  // dialog.
  user.CompleteFTUE(key);
}

bool CollectableEventPanelPresenter::PlaysInThisGame(const BaseAchievement& achievement) const {
  // An empty list means every game counts. With a list of two ids, only a game whose id is one of
  // them does.
  return achievement.GameIds.empty() ||
         std::ranges::count(achievement.GameIds, gameActivationModel.GameId()) > 0;
}

void CollectableEventPanelPresenter::CheckActive() {
  // The view can be gone already when an achievement changes.
  if (!View) return;
  View->UpdateVisible(EventModel.Active() && _activeAchievement && PlaysInThisGame(*_activeAchievement));
}

void CollectableEventPanelPresenter::GameActivationModelOnStateChanged(
    Modules::Games::GameActivationState state) {
  if (state == Modules::Games::GameActivationState::Started) CheckActive();
}

void CollectableEventPanelPresenter::OnGameClosed() {
  View->UpdateVisible(false);
  View->StopPlayPopup();
  View->SetActive(true);
  // The bet model came from the closed game's container. Dropping the pointer makes the next game
  // resolve its own instead of using one from a game that has ended.
  _betModel = nullptr;
}

void CollectableEventPanelPresenter::OnBetConfiguration(
    const Modules::Games::BetConfigurationSignal& signal) {
  UpdateMinBet(signal.DefaultBet);
}

void CollectableEventPanelPresenter::OnBetLevelChanged(const Modules::Games::BetLevelChangedSignal& signal) {
  UpdateMinBet(signal.Totalbet);
}

// A bet equal to the least bet is enough. An achievement without custom data asks for none. The prompt to bet
// more is for a game that the achievement counts, and only where its button can raise the bet that far.
void CollectableEventPanelPresenter::UpdateMinBet(std::int64_t bet) {
  // Returning here leaves the prompt and the colour as they stand.
  if (!_activeAchievement || !_activeAchievement->CustomData) return;
  const std::int64_t minimum = _activeAchievement->CustomData->MinBet;
  // With a minimum of 500, a bet of 200 starts the prompt if the game counts and offers 500 or
  // more. A bet of 500 stops it and restores the colour.
  View->SetMinBetPopupActive(bet < minimum && PlaysInThisGame(*_activeAchievement) && CanBetAtLeast(minimum));
}

// Without a bet model yet, the game is taken to offer the bet.
bool CollectableEventPanelPresenter::CanBetAtLeast(std::int64_t minimum) {
  Slots::Bets::IBetModel* bets = BetModel();
  if (bets == nullptr) return true;
  // With coin values 1, 5 and 10 and a base bet of 20, the bets are 20, 100 and 200: a minimum of
  // 150 can be reached, 250 cannot. The cast comes before the multiplication so that it is done in
  // 64 bits and large bets do not overflow.
  return std::ranges::any_of(bets->AvailableCoinValues(), [&](std::int32_t value) {
    return static_cast<std::int64_t>(value) * bets->CurrentBaseBet() >= minimum;
  });
}

// The colour follows the bet once a popup has gone; the least-bet popup itself is left as it is.
void CollectableEventPanelPresenter::ScreenModelOnModalStateChanged(bool hasActivePopup) {
  if (hasActivePopup || gameActivationModel.GameId().empty() || !_activeAchievement) return;
  Slots::Bets::IBetModel* bets = BetModel();
  // Without a bet there is nothing to compare, so both visibility and colour stay untouched.
  if (bets == nullptr) return;
  CheckActive();
  if (_activeAchievement->CustomData && PlaysInThisGame(*_activeAchievement))
    View->SetActive(bets->CurrentTotalBet() >= _activeAchievement->CustomData->MinBet);
}

void CollectableEventPanelPresenter::OnBetHigherButtonClicked() {
  Slots::Bets::IBetModel* bets = BetModel();
  if (bets == nullptr || !_activeAchievement || !_activeAchievement->CustomData) return;
  const std::int64_t minimum = _activeAchievement->CustomData->MinBet;
  // Takes the first value in the model's order that reaches the minimum. With values 1, 5 and 10,
  // a base bet of 20 and a minimum of 90, 20 is passed over and 100 is set. If none reaches it,
  // nothing changes and the prompt goes on.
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

// Resolved on first use and then cached until the game closes. A failed lookup is not remembered,
// so a call made too early returns null and a later one tries again.
Slots::Bets::IBetModel* CollectableEventPanelPresenter::BetModel() {
  if (_betModel != nullptr) return _betModel;
  Engine::Node* game = gameActivationModel.GameInstance();
  const auto* context = game != nullptr ? game->Get<Engine::Context>() : nullptr;
  if (context != nullptr) _betModel = context->GetContainer().TryResolve<Slots::Bets::IBetModel>();
  return _betModel;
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
  // The wish is recorded before the availability check, so a call that comes too early is not
  // lost: OnLevelUp acts on it once the item is available.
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
  // The subscription has done its work once the item is available, and cancelling it keeps later
  // level-ups from showing the item again.
  levelUps.Cancel();
  if (_wasCallToShow) Show();
}

void TopBarEventsItem::OnAnimateShow() {
  TopBarItem::OnAnimateShow();
  // This signal reaches the panel presenter's OnPanelShow. The bus is checked because it is set
  // only in Init.
  if (signalBus) signalBus->Fire(TopBarEventsPanelShow{});
}

void TopBarEventsItem::OnAnimateHide() {
  TopBarItem::OnAnimateHide();
  if (signalBus) signalBus->Fire(TopBarEventsPanelHide{});
}

}  // namespace Qor::Brightwell::Achievements
