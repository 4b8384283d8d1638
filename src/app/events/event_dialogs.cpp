/*
 * Drives an event popup one step at a time: a presenter reads the event model, starts the request
 * or dialog that is due, and reads the model again once the result has been shown. The view draws
 * the quests, items and achievement, and runs its animations as routines whose callbacks lead back
 * to UpdateViewAndCheckProgress, which closes the loop. The buttons go off before a request is
 * sent and come back, after a short delay, when the check finds nothing due. The view's
 * _activeQuestView is shared state: UpdateState sets it, the progress animation moves it on, and
 * the scroll position and the reward animations depend on it.
 */
#include "app/events/event_dialogs.h"

#include <algorithm>
#include <cmath>

#include "app/audio/music.h"
#include "app/events/event_popups.h"
#include "app/events/event_signals.h"
#include "core/format.h"
#include "core/signal_bus.h"
#include "engine/animation/tweens.h"
#include "host/game_activation.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/popup_service.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Brightwell::Achievements {
namespace {

using Plinth::QorLog;

constexpr float kButtonsDelaySeconds = 0.5f;
// One value for the tween, the lifetime of the flying copy and the wait that follows, so the
// reward animation starts as the icon lands.
constexpr float kFlightSeconds = 1;

// Lets a dialog leave out a button: a null reference is skipped, so the callers don't check.
void Interactable(const Core::Ref<Engine::Button>& button, bool value) {
  if (button) button->SetInteractable(value);
}

}  // namespace

// Milliseconds are cut down to whole seconds, so 59.9 s shows as 00:00:59, and a negative span is
// raised to 0. For 90061 s, days is 1, the hours are 25 % 24 = 1, the minutes 1501 % 60 = 1 and
// the seconds 1, which gives "1d 01:01:01".
std::string FormatTimeLeft(Core::TimeSpan timeLeft) {
  const auto seconds =
      std::max<std::int64_t>(0, static_cast<std::int64_t>(timeLeft.TotalMilliseconds() / 1000));
  const std::int64_t days = seconds / 86400;
  // The day part brings its own trailing space and is an empty string below one day, so the clock
  // then starts the text.
  return Core::Format("{0}{1:00}:{2:00}:{3:00}", days > 0 ? Core::Format("{0}d ", days) : std::string(),
                      seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

// Registers members under plain string names. The compiler doesn't compare a string with the
// member beside it, so a rename has to be carried through by hand.
void BaseEventDialogView::Describe(Core::TypeTable<BaseEventDialogView>& type) {
  using Self = BaseEventDialogView;
  type.Base<BaseDialogView>()
      .Field("_textTimeLeft", &Self::_textTimeLeft)
      .Field("_textDescription", &Self::_textDescription)
      .Field("_buttonInfo", &Self::_buttonInfo)
      .Method("OnInfoButtonClick", &Self::OnInfoButtonClick);
}

void BaseEventDialogView::UpdateState(const CollectableEventModel& model) {
  const CollectableEvent* event = model.Data();
  // Without an event the labels keep their last text.
  if (event == nullptr) return;
  if (_textDescription) _textDescription->text = event->Description;
  UpdateLifeTime(event->LifeTime);
}

void BaseEventDialogView::SetButtonsInteractable(bool value) {
  Interactable(CloseButton, value);
  Interactable(_buttonInfo, value);
}

// Reached both from UpdateState and from the model's TimeChanged, so the countdown runs on without
// redrawing the rest of the dialog.
void BaseEventDialogView::UpdateLifeTime(const Modules::Utils::LifeSpan& lifeTime) {
  if (_textTimeLeft) _textTimeLeft->text = FormatTimeLeft(lifeTime.TimeLeft());
}

void QuestEventDialogView::Describe(Core::TypeTable<QuestEventDialogView>& type) {
  type.Base<BaseEventDialogView>().Field("_completionDialogName",
                                         &QuestEventDialogView::_completionDialogName);
}

void CollectableEventDialogView::Describe(Core::TypeTable<CollectableEventDialogView>& type) {
  using Self = CollectableEventDialogView;
  type.Base<QuestEventDialogView>()
      .Field("_achievementView", &Self::_achievementView)
      .Field("_questViews", &Self::_questViews)
      .Field("_itemViews", &Self::_itemViews)
      .Field("_itemsMapping", &Self::_itemsMapping)
      .Field("_questsMapping", &Self::_questsMapping)
      .Field("_buttonLeft", &Self::_buttonLeft)
      .Field("_buttonRight", &Self::_buttonRight)
      .Field("_scroll", &Self::_scroll)
      .Field("_buttonSpinNow", &Self::_buttonSpinNow)
      .Field("_giftboxDialogName", &Self::_giftboxDialogName)
      .Field("_rewardDialogName", &Self::_rewardDialogName)
      .Field("_scrollingStepsCount", &Self::_scrollingStepsCount)
      .Method("OnLeftButtonClick", &Self::OnLeftButtonClick)
      .Method("OnRightButtonClick", &Self::OnRightButtonClick)
      .Method("OnScrollChanged", &Self::OnScrollChanged);
}

void CollectableEventDialogView::OnCreate() {
  if (_buttonLeft) _buttonLeft->GetNode().SetActive(false);
  if (_buttonRight) _buttonRight->GetNode().SetActive(false);
  // UpdateScroll divides by the step count less one, so a configured 0 or 1 is raised to 2 here.
  _scrollingStepsCount = std::max(_scrollingStepsCount, 2);
}

template <class View>
void CollectableEventDialogView::ValidateViewsCount(std::vector<Core::Ref<View>>& views, std::size_t count) {
  // Empty references go first, because the first entry serves as the template for the clones and
  // the loops that follow use the entries unchecked.
  std::erase_if(views, [](const Core::Ref<View>& view) { return !view; });
  // With no view left there is nothing to clone, so the list stays empty. That is why the callers
  // bound their loops by the number of views as well as by the number of data entries.
  if (views.empty()) return;
  while (views.size() < count) {
    Engine::Node& copy = Engine::Clone(views.front()->GetNode(), views.front()->GetNode().Parent());
    views.push_back(copy.Get<View>());
  }
  // Sets each view both ways, since a clone may come from a hidden first view and a view hidden
  // earlier may be needed again. With 5 views and a count of 3, views 0 to 2 show, and 3 and 4
  // stay in the list but hidden.
  for (std::size_t index = 0; index < views.size(); ++index) views[index]->GetNode().SetActive(index < count);
}

void CollectableEventDialogView::UpdateState(const CollectableEventModel& model) {
  BaseEventDialogView::UpdateState(model);
  const CollectableEvent* event = model.Data();
  if (event == nullptr) return;
  // With no active quest the last one is shown, so the dialog still has an achievement and items
  // to draw.
  CollectableQuest* shown =
      event->GetActiveQuest() != nullptr ? event->GetActiveQuest() : event->GetLastQuest();
  if (shown == nullptr) return;
  SetAchievement(*shown);
  SetItems(*shown);
  const std::vector<CollectableQuest*> quests = event->GetQuests();
  ValidateViewsCount(_questViews, quests.size());
  for (std::size_t index = 0; index < quests.size() && index < _questViews.size(); ++index) {
    // Set before the mapping is looked up, so the active view is known even when its position has
    // no mapping entry and SetData is skipped.
    if (quests[index] == shown) _activeQuestView = _questViews[index];
    if (quests[index] == nullptr) continue;
    if (const CollectableQuestsMapping::Entry* entry =
            _questsMapping.TryGetEntry(static_cast<std::int64_t>(index)))
      _questViews[index]->SetData(*quests[index], quests[index] == shown, *entry);
  }
  // Has to come last: it works from the view list and the active view that the loop above has
  // settled.
  UpdateScroll();
}

void CollectableEventDialogView::SetAchievement(const CollectableQuest& quest) {
  const BaseAchievement* achievement = EventUtils::GetActiveAchievement(&quest);
  if (achievement == nullptr || !_achievementView) return;
  // The achievement view gets SendPlayGame as its callback, which raises PlayGameClicked for the
  // presenter.
  _achievementView->SetData(*achievement, {this, &CollectableEventDialogView::SendPlayGame});
}

void CollectableEventDialogView::SetItems(const CollectableQuest& quest) {
  ValidateViewsCount(_itemViews, quest.Items.size());
  // Rebuilt with each call, so PlayItemsAnimation finds the views by item id for the quest that
  // was drawn last and not for an earlier one.
  _mapItemViews.clear();
  const std::vector<std::string> collected = quest.GetCollectedStreak();
  for (std::size_t index = 0; index < quest.Items.size() && index < _itemViews.size(); ++index) {
    const CollectableItem& item = quest.Items[index];
    _itemViews[index]->SetData(item, CollectableQuest::GetItemCollectedCount(item.Id, collected),
                               _itemsMapping.GetIcon(item.Id));
    _mapItemViews.emplace_back(item.Id, _itemViews[index]);
  }
}

// Compares by identity and gives -1 when the active view is not in the list, or is null once
// ValidateViewsCount has removed the empty entries. Callers have to allow for that -1.
std::int64_t CollectableEventDialogView::IndexOfActiveQuestView() const {
  const auto found =
      std::ranges::find(_questViews, _activeQuestView.Get(),
                        [](const Core::Ref<CollectableEventQuestView>& view) { return view.Get(); });
  return found == _questViews.end() ? -1 : found - _questViews.begin();
}

// Splits the quest views into equal bands, one for each scroll step, and moves to the band that
// holds the active view. With 6 views and 3 steps a band is 2 wide and a step is 0.5: index 3 lies
// in the band from 2 to 4, so step 1 puts the scroll at 0.5.
void CollectableEventDialogView::UpdateScroll() {
  const std::int32_t steps = _scrollingStepsCount;
  const auto count = static_cast<float>(_questViews.size());
  const auto active = static_cast<float>(IndexOfActiveQuestView());
  _scrollStepSize = 1.0f / static_cast<float>(steps - 1);
  std::int32_t step = 0;
  for (std::int32_t i = 0; i < steps; ++i) {
    const float per = count / static_cast<float>(steps);
    // Both ends count, so an index on a border takes the lower band: with bands of 2, index 2
    // gives step 0. An index of -1 fits no band and leaves step at 0, the start of the scroll.
    if (per * static_cast<float>(i) <= active && active <= per * static_cast<float>(i + 1)) {
      step = i;
      break;
    }
  }
  if (_scroll)
    _scroll->SetNormalizedPosition(
        {_scrollStepSize * static_cast<float>(step), _scroll->NormalizedPosition().y});
}

void CollectableEventDialogView::OnLeftButtonClick() {
  if (!_scroll) return;
  const Engine::Vec2 at = _scroll->NormalizedPosition();
  // Clamped at 0, as the right button is at 1, because the player may have dragged to a place
  // between two steps. From 0.3 with a step of 0.5 it goes to 0 and not to -0.2.
  _scroll->SetNormalizedPosition({std::max(0.0f, at.x - _scrollStepSize), at.y});
}

void CollectableEventDialogView::OnRightButtonClick() {
  if (!_scroll) return;
  const Engine::Vec2 at = _scroll->NormalizedPosition();
  _scroll->SetNormalizedPosition({std::min(1.0f, at.x + _scrollStepSize), at.y});
}

// An arrow is usable only while there is room to scroll its way: at 0 the left one goes off, at 1
// the right one.
void CollectableEventDialogView::OnScrollChanged(Engine::Vec2 position) {
  Interactable(_buttonLeft, position.x > 0);
  Interactable(_buttonRight, position.x < 1);
}

// Blocks dragging along with the buttons, so the scroll position can't be changed by hand while a
// step runs.
void CollectableEventDialogView::SetButtonsInteractable(bool value) {
  BaseEventDialogView::SetButtonsInteractable(value);
  Interactable(_buttonLeft, value);
  Interactable(_buttonRight, value);
  if (_scroll) _scroll->SetEnabled(value);
  Interactable(_buttonSpinNow, value);
}

// Items, quest and callback are passed by value and moved on, so the routine owns them across its
// waits and doesn't depend on the caller's variables.
void CollectableEventDialogView::ShowItemsAnimation(std::vector<CollectableItem> items,
                                                    Core::Ref<CollectableQuest> quest,
                                                    Core::Action<> callback) {
  StartRoutine(PlayItemsAnimation(std::move(items), std::move(quest), std::move(callback)));
}

void CollectableEventDialogView::ShowActiveQuestCompleteAnimation(Core::Action<> callback) {
  StartRoutine(PlayActiveQuestCompleteAnimation(std::move(callback)));
}

void CollectableEventDialogView::ShowEventProgressAnimation(Core::Ref<CollectableQuest> quest,
                                                            Core::Action<> callback) {
  StartRoutine(PlayEventProgressAnimation(std::move(quest), std::move(callback)));
}

// The counters count the new items in; the surplus flies into the quest's chest, which then shows the reward.
Core::Routine CollectableEventDialogView::PlayItemsAnimation(std::vector<CollectableItem> items,
                                                             Core::Ref<CollectableQuest> quest,
                                                             Core::Action<> callback) {
  // A null quest skips the animation but still reaches the callback at the end, which the
  // presenter needs to go on to the next step.
  if (quest) {
    const std::vector<std::string> collected = quest->GetCollectedStreak();
    std::vector<std::string> seen;
    std::vector<Core::Routine> counting;
    for (const CollectableItem& item : items) {
      // Items may repeat an id. One counting routine for each id is enough, because it runs
      // straight to the total for that id.
      if (std::ranges::count(seen, item.Id) > 0) continue;
      seen.push_back(item.Id);
      const auto view = std::ranges::find(
          _mapItemViews, item.Id, &std::pair<std::string, Core::Ref<CollectableEventItemView>>::first);
      if (view == _mapItemViews.end() || !view->second) continue;
      counting.push_back(
          view->second->PlayCollectAnimation(CollectableQuest::GetItemCollectedCount(item.Id, collected)));
    }
    // The counters run together, and the flight waits for all of them, since the code below sets a
    // count back.
    co_await WaitForAll(this, std::move(counting));

    bool flew = false;
    Engine::Node* target = _activeQuestView ? _activeQuestView->RewardTarget() : nullptr;
    for (const CollectableItem& item : quest->Items) {
      if (std::ranges::count(seen, item.Id) == 0) continue;
      // Only an item above its required number has a surplus. With MinRequired 3 and 5 collected,
      // the counter runs up to 5, drops back to 3 and one icon flies off, whatever the size of the
      // surplus.
      if (CollectableQuest::GetItemCollectedCount(item.Id, collected) <= item.MinRequired) continue;
      const auto view = std::ranges::find(
          _mapItemViews, item.Id, &std::pair<std::string, Core::Ref<CollectableEventItemView>>::first);
      if (view == _mapItemViews.end() || !view->second || target == nullptr) continue;
      view->second->SetCount(item.MinRequired);
      Engine::Image* icon = view->second->Icon();
      if (icon == nullptr) continue;
      // The copy is a child of the dialog's own node, with the icon's position and size, so the
      // icon itself stays in place in its item view.
      Engine::Node& copy = GetNode().CreateChild("FlyingItem");
      copy.SetPosition(icon->GetNode().Position());
      copy.SetSize(icon->GetNode().Size());
      copy.Add<Engine::Image>().sprite = icon->sprite;
      Engine::Tweens::Move(copy, target->Position(), kFlightSeconds).WithEase(Engine::Ease::InOutQuad);
      copy.DestroyAfter(kFlightSeconds);
      flew = true;
    }
    // The flights start together, so one wait covers them all. Without a flight there is no extra
    // reward to show.
    if (flew && _activeQuestView) {
      co_await Core::Seconds(kFlightSeconds);
      co_await _activeQuestView->PlayExtraRewardAnimation(quest->Reward());
    }
  }
  if (callback) callback();
}

Core::Routine CollectableEventDialogView::PlayActiveQuestCompleteAnimation(Core::Action<> callback) {
  if (_activeQuestView) co_await _activeQuestView->PlayCompleteAnimation();
  if (callback) callback();
}

// Moves the highlight from the finished quest's view to the one after it. It counts from
// _activeQuestView, so it has to run before UpdateState points that at the new quest.
Core::Routine CollectableEventDialogView::PlayEventProgressAnimation(Core::Ref<CollectableQuest> quest,
                                                                     Core::Action<> callback) {
  const std::int64_t next = IndexOfActiveQuestView() + 1;
  // An unknown active view has index -1, which makes next 0 and is turned down, so the first quest
  // is not activated by mistake. The end of the list and the hidden spare views are turned down
  // too.
  if (quest && next > 0 && next < std::ssize(_questViews) && _questViews[static_cast<std::size_t>(next)] &&
      _questViews[static_cast<std::size_t>(next)]->GetNode().ActiveSelf()) {
    _activeQuestView = _questViews[static_cast<std::size_t>(next)];
    // The active view is already the next one here, so the scroll brings it into place before its
    // animation plays.
    UpdateScroll();
    co_await _activeQuestView->PlayActivateAnimation();
    SetAchievement(*quest);
    SetItems(*quest);
  }
  if (callback) callback();
}

// The base classes depend on the template parameters, so inherited members need this-> to be
// found, here and in the other presenter templates.
template <class TView, class TEvent, class TModel, class TService, class TAnalyticsService>
void BaseEventDialogPresenter<TView, TEvent, TModel, TService, TAnalyticsService>::Start() {
  // Kept for the dialog's lifetime, so the shown and hidden signals carry the same code even if
  // the model changes in between.
  shortCode = EventModel.ShortCode();
  // The view is the subscriber here, not the presenter, so Dispose has to remove it under the
  // view's pointer.
  EventModel.TimeChanged.Add(this->View.Get(), &TView::UpdateLifeTime);
  this->View->InfoButtonClicked.Add(this, &BaseEventDialogPresenter::OnInfoButtonClicked);
  UpdateView();
  MusicController.PlayMusic(EventUtils::GetMusicClipName(EventModel));
  this->SignalBus->Fire(EventDialogShown{shortCode});
  AnalyticsService.TriggerScreenOpenSignal("event");
}

template <class TView, class TEvent, class TModel, class TService, class TAnalyticsService>
void BaseEventDialogPresenter<TView, TEvent, TModel, TService, TAnalyticsService>::Dispose() {
  EventModel.TimeChanged.RemoveAll(this->View.Get());
  if (this->View) this->View->InfoButtonClicked.RemoveAll(this);
  MusicController.StopMusic();
  this->SignalBus->Fire(EventDialogHidden{shortCode});
  AnalyticsService.TriggerScreenCloseSignal("event");
}

template <class TView, class TEvent, class TModel, class TService, class TAnalyticsService>
void BaseEventDialogPresenter<TView, TEvent, TModel, TService, TAnalyticsService>::UpdateView() {
  this->View->UpdateState(EventModel);
}

template <class TView, class TEvent, class TModel, class TService, class TAnalyticsService>
void BaseEventDialogPresenter<TView, TEvent, TModel, TService, TAnalyticsService>::OnInfoButtonClicked() {
  const EventInfoDialogData data{
      {shortCode}, EventInfoDialogSource::Event, EventUtils::GetDialogName(EventModel)};
  this->PopupService->ShowModalScreen(EventUtils::GetInfoDialogName(EventModel), {.enqueue = false,
                                                                                  .paramsObject = data,
                                                                                  .hasOwnDarkOverlay = false,
                                                                                  .showSpinner = false,
                                                                                  .showOverlayOnload = true});
  AnalyticsService.TriggerButtonClickSignal("info");
}

// Draws the dialog through the base before it listens for changes. The first check is not made
// here but in DialogOpened.
template <class TView, class TQuestEvent, class TModel, class TService, class TAnalyticsService>
void QuestEventDialogPresenter<TView, TQuestEvent, TModel, TService, TAnalyticsService>::Start() {
  BaseEventDialogPresenter<TView, TQuestEvent, TModel, TService, TAnalyticsService>::Start();
  // CheckProgress and the On handlers for rewards and progress are virtual, so a derived
  // presenter's override is what runs when the event is raised.
  this->EventModel.TimeExpired.Add(this, &QuestEventDialogPresenter::CheckProgress);
  this->EventService.ActiveQuestRewardsCollected.Add(
      this, &QuestEventDialogPresenter::OnActiveQuestRewardsCollected);
  this->EventService.EventProgressUpdated.Add(this, &QuestEventDialogPresenter::OnEventProgressUpdated);
  this->EventService.EventRewardsCollected.Add(this, &QuestEventDialogPresenter::OnEventRewardsCollected);
  this->EventService.RequestAbandoned.Add(this, &QuestEventDialogPresenter::OnRequestAbandoned);
}

template <class TView, class TQuestEvent, class TModel, class TService, class TAnalyticsService>
void QuestEventDialogPresenter<TView, TQuestEvent, TModel, TService, TAnalyticsService>::Dispose() {
  this->EventModel.TimeExpired.RemoveAll(this);
  this->EventService.ActiveQuestRewardsCollected.RemoveAll(this);
  this->EventService.EventProgressUpdated.RemoveAll(this);
  this->EventService.EventRewardsCollected.RemoveAll(this);
  this->EventService.RequestAbandoned.RemoveAll(this);
  // The presenter's own subscriptions go before the base is taken down, the reverse of Start.
  BaseEventDialogPresenter<TView, TQuestEvent, TModel, TService, TAnalyticsService>::Dispose();
}

template <class TView, class TQuestEvent, class TModel, class TService, class TAnalyticsService>
void QuestEventDialogPresenter<TView, TQuestEvent, TModel, TService,
                               TAnalyticsService>::UpdateViewAndCheckProgress() {
  // Animations and service replies can come in after the view has gone, and then there is nothing
  // left to refresh or check.
  if (!this->View) return;
  this->UpdateView();
  CheckProgress();
}

// The order of the tests is the order of the steps: a finished quest is paid and then passed,
// before the event as a whole is looked at. Each branch starts one thing and returns, and its
// reply leads to the next check.
template <class TView, class TQuestEvent, class TModel, class TService, class TAnalyticsService>
void QuestEventDialogPresenter<TView, TQuestEvent, TModel, TService, TAnalyticsService>::CheckProgress() {
  const TQuestEvent* event = this->EventModel.Data();
  if (event == nullptr) return;
  if (const Quest* quest = event->ActiveQuest(); quest != nullptr && quest->Completed) {
    this->View->SetButtonsInteractable(false);
    if (quest->RewardCollected) return this->EventService.UpdateEventProgress();
    return this->EventService.CollectActiveQuestRewards({});
  }
  // Still running with nothing due, so the dialog is handed back to the player.
  if (!event->Completed && !event->LifeTime.Expired()) return EnableButtonsAfterDelay();
  if (event->NeedCollectRewards()) {
    this->View->SetButtonsInteractable(false);
    return this->EventService.CollectEventRewards();
  }
  OpenCompletionDialog();
}

template <class TView, class TQuestEvent, class TModel, class TService, class TAnalyticsService>
void QuestEventDialogPresenter<TView, TQuestEvent, TModel, TService,
                               TAnalyticsService>::EnableButtonsAfterDelay() {
  // Drops a wait that is still pending, so repeated checks don't pile up and the delay counts from
  // the last one.
  enabling.Cancel();
  // The view comes in as a parameter and not as a capture: a coroutine keeps its parameters in its
  // own frame, while the captures would go with the temporary lambda at the first wait.
  enabling = this->View->StartRoutine([](Core::Ref<TView> view) -> Core::Routine {
    co_await Core::Seconds(kButtonsDelaySeconds);
    if (view) view->SetButtonsInteractable(true);
  }(this->View));
}

template <class TView, class TQuestEvent, class TModel, class TService, class TAnalyticsService>
void QuestEventDialogPresenter<TView, TQuestEvent, TModel, TService,
                               TAnalyticsService>::OnRequestAbandoned() {
  if (this->View) EnableButtonsAfterDelay();
}

// Any ending other than a completed event, a missing event included, is reported as expired.
template <class TView, class TQuestEvent, class TModel, class TService, class TAnalyticsService>
void QuestEventDialogPresenter<TView, TQuestEvent, TModel, TService,
                               TAnalyticsService>::OpenCompletionDialog() {
  const TQuestEvent* event = this->EventModel.Data();
  const EventCompletionDialogData data{
      {this->shortCode},
      event != nullptr && event->Completed ? EventCompletionState::Completed : EventCompletionState::Expired};
  this->PopupService->ShowModalScreen(
      this->View->CompletionDialogName(),
      {.enqueue = false,
       .paramsObject = data,
       .hasOwnDarkOverlay = false,
       .showSpinner = false,
       .screenClosedCallback = {this,
                                [this] {
                                  if (!this->View) return this->EventService.UpdateModel(nullptr);
                                  // Subscribed before the closing starts, so the close can't be
                                  // missed. The model is given null only once this dialog has
                                  // closed, or at once if its view is already gone.
                                  this->View->PopupClosed.Add(this, [this](Engine::Node&) {
                                    this->EventService.UpdateModel(nullptr);
                                  });
                                  this->View->StartClosePopup();
                                }},
       .showOverlayOnload = true});
}

// The template bodies are in this source file, and the header only declares these instantiations
// extern. A presenter with other template arguments needs its own pair here, or it won't link.
template class BaseEventDialogPresenter<CollectableEventDialogView, CollectableEvent, CollectableEventModel,
                                        ICollectableEventService, CollectableEventAnalyticsService>;
template class QuestEventDialogPresenter<CollectableEventDialogView, CollectableEvent, CollectableEventModel,
                                         ICollectableEventService, CollectableEventAnalyticsService>;

// The services and models are held as references, so they have to outlive the presenter.
CollectableEventDialogPresenter::CollectableEventDialogPresenter(
    CollectableEventModel& eventModel, ICollectableEventService& eventService,
    CollectableEventAnalyticsService& analytics, Modules::Audio::IMusicController& music,
    Plinth::AssetLoading::IAssetLoadingService& assets,
    Modules::Games::IGameActivationModel& gameActivationModel,
    Modules::Games::IGameActivationService& gameActivationService, Modules::UI::Iris::IUIIrisService& iris)
    : QuestEventDialogPresenter(eventModel, eventService, analytics, music),
      assets(assets),
      GameActivationModel(gameActivationModel),
      gameActivationService(gameActivationService),
      iris(iris) {}

void CollectableEventDialogPresenter::Start() {
  // Comes before the base Start, which already fills the achievement view through UpdateView.
  CollectableEventAchievementView::SetFunc({this, &CollectableEventDialogPresenter::GetGameIcon});
  QuestEventDialogPresenter::Start();
  EventService.ActiveQuestItemsCollected.Add(this,
                                             &CollectableEventDialogPresenter::OnActiveQuestItemsCollected);
  View->PlayGameClicked.Add(this, &CollectableEventDialogPresenter::OnPlayGameClicked);
}

void CollectableEventDialogPresenter::Dispose() {
  QuestEventDialogPresenter::Dispose();
  EventService.ActiveQuestItemsCollected.RemoveAll(this);
  if (View) View->PlayGameClicked.RemoveAll(this);
}

// The event's progress as text for the analytics signals, or "0" without an event.
std::string CollectableEventDialogPresenter::Node() const {
  const CollectableEvent* event = EventModel.Data();
  return event != nullptr ? std::to_string(event->Progress) : std::string("0");
}

void CollectableEventDialogPresenter::CheckProgress() {
  const CollectableEvent* event = EventModel.Data();
  if (event == nullptr) return;
  if (const CollectableQuest* quest = event->GetActiveQuest()) {
    // With CollectedCount 3 and Progress 5 there are items still to be taken in. They come before
    // the reward, so a quest that is already completed shows its last items first.
    if (quest->CollectedCount < quest->Progress) {
      View->SetButtonsInteractable(false);
      return EventService.CollectActiveQuestItems();
    }
    if (quest->Completed && !quest->RewardCollected) return ShowActiveQuestRewards();
    if (quest->Completed) {
      View->SetButtonsInteractable(false);
      return EventService.UpdateEventProgress();
    }
  }
  // Reached with no active quest or an unfinished one, which leaves the end of the event or the
  // return of the buttons to the general steps.
  QuestEventDialogPresenter::CheckProgress();
}

void CollectableEventDialogPresenter::OnActiveQuestItemsCollected(const std::vector<CollectableItem>& items) {
  View->SetButtonsInteractable(false);
  PopupService->ShowModalScreen(
      View->GiftboxDialogName(),
      {.enqueue = false,
       .paramsObject = CollectableEventGiftboxDialogData{items},
       .hasOwnDarkOverlay = false,
       .showSpinner = false,
       .screenClosedCallback = {this,
                                [this, items] {
                                  const CollectableEvent* event = EventModel.Data();
                                  Core::Ref<CollectableQuest> quest =
                                      event != nullptr ? event->GetActiveQuest() : nullptr;
                                  View->ShowItemsAnimation(
                                      items, quest,
                                      {this, &CollectableEventDialogPresenter::UpdateViewAndCheckProgress});
                                }},
       .showOverlayOnload = true});
}

// However the reward dialog closed: without the reward collected, the check opens it again.
void CollectableEventDialogPresenter::ShowActiveQuestRewards() {
  View->SetButtonsInteractable(false);
  PopupService->ShowModalScreen(
      View->RewardDialogName(),
      {.enqueue = false,
       .hasOwnDarkOverlay = false,
       .showSpinner = false,
       .screenClosedCallback = {this,
                                [this] {
                                  // Only starts the animation, so the signal below goes out while
                                  // it is still playing.
                                  View->ShowActiveQuestCompleteAnimation(
                                      {this, &CollectableEventDialogPresenter::UpdateViewAndCheckProgress});
                                  AnalyticsService.TriggerNodeIsCompleteSignal(Node());
                                }},
       .showOverlayOnload = true});
}

// Replaces the base's refresh and check: the closing of the reward dialog carries the steps on,
// and a second check from here would cut into that.
void CollectableEventDialogPresenter::OnActiveQuestRewardsCollected(std::int64_t tokens) {
  AnalyticsService.TriggerNodeRewardCompletionSignal(tokens, Node());
}

void CollectableEventDialogPresenter::OnEventProgressUpdated() {
  const CollectableEvent* event = EventModel.Data();
  Core::Ref<CollectableQuest> quest = event != nullptr ? event->GetActiveQuest() : nullptr;
  // The view is not refreshed first, because the animation starts from the quest view that was
  // active until now. The refresh follows in the callback.
  View->ShowEventProgressAnimation(quest,
                                   {this, &CollectableEventDialogPresenter::UpdateViewAndCheckProgress});
  AnalyticsService.TriggerNodeIsUnlockSignal(Node());
}

void CollectableEventDialogPresenter::GetGameIcon(const std::string& gameId,
                                                  Core::Action<Core::Own<Engine::Sprite>> callback) {
  const std::string id = "icons_" + gameId;
  // For the game "abc" the asset id is "icons_abc". If there is no such asset the callback is not
  // called, and only the log tells of it.
  if (!assets.AssetExists(id)) return QorLog::LogError("Failed to find game icon: {0}", gameId);
  assets.Instantiate<Engine::Sprite>(id, callback);
}

void CollectableEventDialogPresenter::OnPlayGameClicked(const std::string& gameId) {
  View->StartClosePopup();
  // The chosen game is already running, so closing the dialog is enough. The iris, the load and
  // the click signal are only for a change of game.
  if (GameActivationModel.GameId() == gameId && GameActivationModel.GameInstance() != nullptr) return;
  iris.Close();
  gameActivationService.LoadGame(gameId, shortCode, -1);
  AnalyticsService.TriggerButtonClickSignal("spin_now");
}

}  // namespace Qor::Brightwell::Achievements
