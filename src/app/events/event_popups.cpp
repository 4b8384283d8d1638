/*
 * Runs the small event dialogs, in which views own the widgets and raise events for taps, and
 * presenters turn those into service calls and analytics signals. The gift box plays a reveal
 * routine over its list of items and then closes itself. The reward chest opens only when the
 * service reports the collection, and closes when the tokens' flight ends. The completion dialog
 * picks its text by the event's end state, and the information dialog remembers a tap on play
 * until it closes. Presenters that subscribe in Start remove the same listeners in Dispose, so the
 * two must be changed together.
 */
#include "app/events/event_popups.h"

#include "app/balance/balance_effects.h"
#include "core/format.h"
#include "core/signal_bus.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/popup_service.h"

namespace Qor::Brightwell::Achievements {
namespace {

using Plinth::QorLog;

// A missing animator counts as being in the state, so that a wait for it ends at once instead of
// holding the routine for good.
bool AnimatorIn(const Core::Ref<Engine::Animator>& animator, std::string_view state) {
  return !animator || animator->CurrentState(0).IsName(state);
}

void SetButtonOn(const Core::Ref<Engine::Button>& button, bool value) {
  if (button) button->SetInteractable(value);
}

}  // namespace

// Ties each name to its member. No code in the class assigns these widgets, so the other methods
// test a widget before they touch it.
void CollectableEventGiftboxDialogView::Describe(Core::TypeTable<CollectableEventGiftboxDialogView>& type) {
  using Self = CollectableEventGiftboxDialogView;
  type.Base<BaseDialogView>()
      .Field("_messagePanelSingleItem", &Self::_messagePanelSingleItem)
      .Field("_messagePanelMultipleItems", &Self::_messagePanelMultipleItems)
      .Field("_buttonSkip", &Self::_buttonSkip)
      .Field("_iconItem", &Self::_iconItem)
      .Field("_textCounter", &Self::_textCounter)
      .Field("_itemsMapping", &Self::_itemsMapping)
      .Field("_sfxItemAppear", &Self::_sfxItemAppear)
      .Method("OnSkipButtonClick", &Self::OnSkipButtonClick);
}

// The base goes first because Data is read right after it. Without data the list is empty: neither
// message panel shows, and the routine closes the popup as soon as the box is open.
void CollectableEventGiftboxDialogView::SetParams(const std::any& paramsObject) {
  BaseDialogViewOf::SetParams(paramsObject);
  const std::vector<CollectableItem> items = Data ? Data->Items : std::vector<CollectableItem>{};
  if (_messagePanelSingleItem && _messagePanelMultipleItems) {
    _messagePanelSingleItem->SetActive(items.size() == 1);
    _messagePanelMultipleItems->SetActive(items.size() > 1);
  }
  // The routine takes the list by value, so it keeps its own copy while it is suspended and does
  // not depend on Data.
  reveal = StartRoutine(PlayItemsAnimation(items));
}

// The counter shows the items still to come, the one being revealed among them.
Core::Routine CollectableEventGiftboxDialogView::PlayItemsAnimation(std::vector<CollectableItem> items) {
  auto counter = static_cast<std::int32_t>(items.size());
  SetCounterText(counter);
  co_await Core::Until([this] { return AnimatorIn(Animator, "Opened"); });
  for (const CollectableItem& item : items) {
    if (_iconItem) _iconItem->sprite = _itemsMapping.GetIcon(item.Id);
    ItemDropped.Raise(item);
    if (_sfxItemAppear) _sfxItemAppear->Play();
    // Shown first and lowered afterwards. With three items the label reads 3 while the box opens,
    // then 3, 2 and 1 as they are revealed.
    SetCounterText(counter--);
    if (Animator) Animator->SetTrigger("ItemReveal");
    // The animator needs a frame to act on the trigger. Without it the state left by the previous
    // item could satisfy the next wait at once, and that item's reveal would be passed over.
    co_await Core::NextFrame();
    co_await Core::Until([this] { return AnimatorIn(Animator, "ItemRevealComplete"); });
  }
  StartClosePopup();
}

void CollectableEventGiftboxDialogView::SetCounterText(std::int32_t currentNumber) {
  if (_textCounter) _textCounter->text = std::to_string(currentNumber);
}

// The items have been collected already; skipping only stops their reveal.
void CollectableEventGiftboxDialogView::OnSkipButtonClick() {
  // Cancelled before the close begins, so that the routine raises no further ItemDropped and asks
  // for no close of its own.
  reveal.Cancel();
  StartClosePopup();
  SkipButtonClicked.Raise();
}

void CollectableEventGiftboxDialogView::CleanButtons() {
  BaseDialogViewOf::CleanButtons();
  RemoveClickListeners(_buttonSkip);
}

void CollectableEventGiftboxDialogPresenter::Initialized() {
  if (!View->Data) return;
  // Reported from the data and not from ItemDropped, so that a skipped reveal still counts each
  // drop; a kind that dropped twice is reported twice.
  for (const CollectableItem& item : View->Data->Items) analytics.TriggerItemDroppedSignal(item.Name);
}

void CollectableEventGiftboxDialogPresenter::Start() {
  View->ItemDropped.Add(this, &CollectableEventGiftboxDialogPresenter::OnItemDropped);
  View->SkipButtonClicked.Add(this, &CollectableEventGiftboxDialogPresenter::OnSkipButtonClicked);
  analytics.TriggerScreenOpenSignal("item_drop");
}

void CollectableEventGiftboxDialogPresenter::Dispose() {
  View->ItemDropped.RemoveAll(this);
  View->SkipButtonClicked.RemoveAll(this);
  analytics.TriggerScreenCloseSignal("item_drop");
}

void CollectableEventRewardDialogView::Describe(Core::TypeTable<CollectableEventRewardDialogView>& type) {
  using Self = CollectableEventRewardDialogView;
  type.Base<BaseDialogView>()
      .Field("_textReward", &Self::_textReward)
      .Field("_animationChest", &Self::_animationChest)
      .Field("_buttonCollect", &Self::_buttonCollect)
      .Field("_sfxChestOpen", &Self::_sfxChestOpen)
      .Method("OnCollectButtonClick", &Self::OnCollectButtonClick);
}

void CollectableEventRewardDialogView::SetData(const CollectableQuest& quest) {
  if (_textReward) _textReward->text = Core::FormatNumber(quest.Reward(), "N0");
}

void CollectableEventRewardDialogView::ShowChestAnimation(Core::Action<> callback) {
  StartRoutine(PlayChestAnimation(std::move(callback)));
}

Core::Routine CollectableEventRewardDialogView::PlayChestAnimation(Core::Action<> callback) {
  if (_sfxChestOpen) _sfxChestOpen->Play();
  co_await PlayClip(_animationChest, "Opening");
  // The idle clip is optional and is not awaited, so a looping one does not hold back the
  // callback.
  if (_animationChest && _animationChest->FindClip("Open_idle") != nullptr)
    _animationChest->Play("Open_idle");
  if (callback) callback();
}

void CollectableEventRewardDialogView::SetButtonCollectInteractable(bool value) {
  SetButtonOn(_buttonCollect, value);
}

void CollectableEventRewardDialogView::CleanButtons() {
  BaseDialogView::CleanButtons();
  RemoveClickListeners(_buttonCollect);
}

void CollectableEventRewardDialogPresenter::Start() {
  // Success arrives through this event of the service, while failure arrives through the action
  // handed over with the collect call.
  eventService.ActiveQuestRewardsCollected.Add(
      this, &CollectableEventRewardDialogPresenter::OnActiveQuestRewardsCollected);
  View->CollectButtonClicked.Add(this, &CollectableEventRewardDialogPresenter::OnCollectButtonClicked);
  const CollectableEvent* event = eventModel.Data();
  if (const CollectableQuest* quest = event != nullptr ? event->GetActiveQuest() : nullptr)
    View->SetData(*quest);
  analytics.TriggerScreenOpenSignal("reward");
}

// Closed before the tokens flew, the dialog leaves the balance to be read again.
void CollectableEventRewardDialogPresenter::Dispose() {
  // If the request is still waiting for its reply, the service puts the reload off until then.
  if (collecting) eventService.ReloadBalance();
  eventService.ActiveQuestRewardsCollected.RemoveAll(this);
  View->CollectButtonClicked.RemoveAll(this);
  analytics.TriggerScreenCloseSignal("reward");
}

// A failure, once the player closes its error dialog, gives the button back.
void CollectableEventRewardDialogPresenter::OnCollectButtonClicked() {
  // Switched off before the request, so that a second tap cannot send it again. After a success it
  // stays off, because the dialog goes on to close.
  View->SetButtonCollectInteractable(false);
  collecting = true;
  eventService.CollectActiveQuestRewards({this, [this] {
                                            collecting = false;
                                            // The error dialog waits for the player, so this can
                                            // run long after the tap; hence the view is tested
                                            // again.
                                            if (View) View->SetButtonCollectInteractable(true);
                                          }});
  analytics.TriggerButtonClickSignal("open_chest");
}

void CollectableEventRewardDialogPresenter::OnActiveQuestRewardsCollected(std::int64_t tokens) {
  View->ShowChestAnimation(
      {this, [this, tokens] {
         Engine::Node* origin = View->RewardOrigin();
         // Cleared before the signal: from here the flight brings the tokens into the shown
         // balance, and closing the dialog needs no reload.
         collecting = false;
         SignalBus->Fire(Modules::Balance::ContributeBalanceVFXSignal{
             .Type = Modules::FX::VFXType::Tokens,
             .Amount = tokens,
             .IsBalancePanelAnimate = true,
             .OriginIconPosition = origin != nullptr ? origin->Position() : Engine::Vec3(0),
             .Completed = {this, &CollectableEventRewardDialogPresenter::OnTokensVFXEnd}});
       }});
}

// The last step after tap, reply, chest and flight. The effect runs outside this dialog and may
// end after the view has gone.
void CollectableEventRewardDialogPresenter::OnTokensVFXEnd() {
  if (View) View->StartClosePopup();
}

void EventCompletionDialogView::Entry::Describe(Core::TypeTable<Entry>& type) {
  type.Field("state", &Entry::state).Field("description", &Entry::description);
}

void EventCompletionDialogView::Describe(Core::TypeTable<EventCompletionDialogView>& type) {
  type.Base<BaseDialogView>()
      .Field("_textDescription", &EventCompletionDialogView::_textDescription)
      .Field("_states", &EventCompletionDialogView::_states);
}

void EventCompletionDialogView::SetParams(const std::any& paramsObject) {
  BaseDialogViewOf::SetParams(paramsObject);
  // Entries are keyed by the state's number, so Expired looks for 1. Without data the text for
  // Completed, 0, is taken.
  const auto state = static_cast<std::int32_t>(Data ? Data->State : EventCompletionState::Completed);
  const auto found = std::ranges::find(_states, state, &Entry::state);
  // The label then keeps the text it had.
  if (found == _states.end()) return QorLog::LogError("Failed to find entry for state: {0}", state);
  if (_textDescription) _textDescription->text = found->description;
}

void EventInfoDialogView::Describe(Core::TypeTable<EventInfoDialogView>& type) {
  type.Base<BaseDialogView>()
      .Field("_buttonPlay", &EventInfoDialogView::_buttonPlay)
      .Method("OnPlayButtonClick", &EventInfoDialogView::OnPlayButtonClick);
}

void EventInfoDialogView::SetParams(const std::any& paramsObject) {
  BaseDialogViewOf::SetParams(paramsObject);
  if (_buttonPlay) _buttonPlay->GetNode().SetActive(Data && Data->Source == EventInfoDialogSource::Sublobby);
}

void EventInfoDialogView::CleanButtons() {
  BaseDialogViewOf::CleanButtons();
  RemoveClickListeners(_buttonPlay);
}

void EventInfoDialogView::ClosePopup() {
  // Raised before the base closes the popup, because the presenter's handler still reads the
  // dialog's name from the view's Data.
  Closed.Raise();
  BaseDialogViewOf::ClosePopup();
}

void EventInfoDialogPresenter::Start() {
  View->PlayButtonClicked.Add(this, &EventInfoDialogPresenter::OnPlayButtonClicked);
  View->Closed.Add(this, &EventInfoDialogPresenter::OnPopupClosed);
}

void EventInfoDialogPresenter::Dispose() {
  View->PlayButtonClicked.RemoveAll(this);
  View->Closed.RemoveAll(this);
  analytics.TriggerScreenCloseSignal("info");
}

void EventInfoDialogPresenter::OnPlayButtonClicked() {
  // Dropped at the first tap, so that more taps during the close neither start it again nor count
  // in the analytics.
  View->PlayButtonClicked.RemoveAll(this);
  // Set before the close starts, since OnPopupClosed reads it.
  _wasButtonPlayTapped = true;
  View->StartClosePopup();
  analytics.TriggerButtonClickSignal("play_now");
}

// Only play leads on to the event's dialog.
void EventInfoDialogPresenter::OnPopupClosed() {
  if (!_wasButtonPlayTapped || !View->Data) return;
  // Not queued: the event's dialog is asked for while this one is still closing.
  PopupService->ShowModalScreen(
      View->Data->DialogName,
      {.enqueue = false, .hasOwnDarkOverlay = false, .showSpinner = false, .showOverlayOnload = true});
}

}  // namespace Qor::Brightwell::Achievements
