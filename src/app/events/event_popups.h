// The small dialogs of an event: the gift box that reveals the collected items, the quest's reward chest, the
// end of the event and its information.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/events/event_analytics.h"
#include "app/events/event_services.h"
#include "app/events/event_views.h"
#include "plinth/views/view.h"

namespace Qor::Brightwell::Achievements {

// What the gift box is opened with. The number of items chooses the message panel and starts the
// counter.
struct CollectableEventGiftboxDialogData {
  // In drop order, a kind once for each drop.
  std::vector<CollectableItem> Items;
};

// The completion view matches these numbers against its entries, so a changed value needs the
// entries changed with it.
enum class EventCompletionState : std::int32_t { Completed = 0, Expired = 1 };

struct EventCompletionDialogData : BaseEventDialogData {
  EventCompletionState State = EventCompletionState::Completed;
};

// Where the information dialog was opened from. Only Sublobby shows the play button, and with it
// the way on to the event's dialog.
enum class EventInfoDialogSource : std::int32_t { Event = 0, Sublobby = 1 };

struct EventInfoDialogData : BaseEventDialogData {
  EventInfoDialogSource Source = EventInfoDialogSource::Event;
  // The event dialog's screen name.
  std::string DialogName;
};

// Reveals the items one after another, each waiting for the animation of the one before. SetParams
// starts the reveal, so the view needs no call from its presenter.
class CollectableEventGiftboxDialogView final
    : public Views::BaseDialogViewOf<CollectableEventGiftboxDialogData> {
 public:
  static void Describe(Core::TypeTable<CollectableEventGiftboxDialogView>& type);

  void SetParams(const std::any& paramsObject) override;
  void CleanButtons() override;
  void SetCounterText(std::int32_t currentNumber);
  void OnSkipButtonClick();

  // Raised as an item's reveal begins, before its animation. Items cut off by a skip are not
  // raised.
  Core::Event<CollectableItem> ItemDropped;
  Core::Event<> SkipButtonClicked;

 private:
  Core::Routine PlayItemsAnimation(std::vector<CollectableItem> items);

  Core::Ref<Engine::Node> _messagePanelSingleItem;
  Core::Ref<Engine::Node> _messagePanelMultipleItems;
  Core::Ref<Engine::Button> _buttonSkip;
  Core::Ref<Engine::Image> _iconItem;
  Core::Ref<Engine::Label> _textCounter;
  CollectableItemsMapping _itemsMapping;
  Core::Ref<Engine::SoundSource> _sfxItemAppear;
  // The running reveal, kept so that a skip can cancel it.
  Core::Handle reveal;
};

// Only reports to analytics: the opening, the drops, the skip and the closing. It changes nothing
// in the event.
class CollectableEventGiftboxDialogPresenter final
    : public Views::BaseDialogPresenter<CollectableEventGiftboxDialogView> {
 public:
  explicit CollectableEventGiftboxDialogPresenter(CollectableEventAnalyticsService& analytics)
      : analytics(analytics) {}

  void Initialized() override;
  void Start() override;
  void Dispose() override;

 private:
  // The items were collected before the box opened; their reveal asks nothing more.
  void OnItemDropped(const CollectableItem&) {}
  void OnSkipButtonClicked() { analytics.TriggerButtonClickSignal("skip"); }

  CollectableEventAnalyticsService& analytics;
};

// Holds no state of the collection; the presenter decides when the button locks and when the chest
// opens.
class CollectableEventRewardDialogView final : public Views::BaseDialogView {
 public:
  static void Describe(Core::TypeTable<CollectableEventRewardDialogView>& type);

  // The quest's reward, in thousands with commas.
  void SetData(const CollectableQuest& quest);
  // The callback runs once the opening clip is over, not when the animation starts.
  void ShowChestAnimation(Core::Action<> callback);
  void SetButtonCollectInteractable(bool value);
  // Where the tokens' flight starts. The node belongs to the label, so the pointer is good only as
  // long as the label is; without a label it is null and the presenter starts the flight at zero.
  Engine::Node* RewardOrigin() const { return _textReward ? &_textReward->GetNode() : nullptr; }
  void OnCollectButtonClick() { CollectButtonClicked.Raise(); }
  void CleanButtons() override;

  Core::Event<> CollectButtonClicked;

 private:
  Core::Routine PlayChestAnimation(Core::Action<> callback);

  Core::Ref<Engine::Label> _textReward;
  Core::Ref<Engine::ClipPlayer> _animationChest;
  Core::Ref<Engine::Button> _buttonCollect;
  Core::Ref<Engine::SoundSource> _sfxChestOpen;
};

// Leads the reward through its steps: the tap locks the button and sends the request, the reply
// opens the chest, the open chest sends the tokens off, and their arrival closes the dialog.
class CollectableEventRewardDialogPresenter final
    : public Views::BaseDialogPresenter<CollectableEventRewardDialogView> {
 public:
  CollectableEventRewardDialogPresenter(CollectableEventModel& eventModel,
                                        ICollectableEventService& eventService,
                                        CollectableEventAnalyticsService& analytics)
      : eventModel(eventModel), eventService(eventService), analytics(analytics) {}

  void Start() override;
  void Dispose() override;

 private:
  void OnCollectButtonClicked();
  void OnActiveQuestRewardsCollected(std::int64_t tokens);
  void OnTokensVFXEnd();

  CollectableEventModel& eventModel;
  // Held by reference, so the service must outlive the presenter, whose Dispose still calls it.
  ICollectableEventService& eventService;
  CollectableEventAnalyticsService& analytics;
  // Between the tap on collect and the tokens' flight, which is what adds them to the balance shown.
  bool collecting = false;
};

// Shows one text out of a table, chosen by how the event ended.
class EventCompletionDialogView final : public Views::BaseDialogViewOf<EventCompletionDialogData> {
 public:
  // The text for one end state; state holds the number of an EventCompletionState, 0 or 1.
  struct Entry {
    static void Describe(Core::TypeTable<Entry>& type);
    std::int32_t state = 0;
    std::string description;
  };

  static void Describe(Core::TypeTable<EventCompletionDialogView>& type);

  void SetParams(const std::any& paramsObject) override;

 private:
  Core::Ref<Engine::Label> _textDescription;
  // Searched from the front, so the first entry wins if a state is listed twice.
  std::vector<Entry> _states;
};

class EventCompletionDialogPresenter final : public Views::BaseDialogPresenter<EventCompletionDialogView> {
 public:
  explicit EventCompletionDialogPresenter(BaseEventAnalyticsService& analytics) : analytics(analytics) {}

  void Initialized() override { analytics.TriggerScreenOpenSignal("complete"); }
  void Dispose() override { analytics.TriggerScreenCloseSignal("complete"); }

 private:
  BaseEventAnalyticsService& analytics;
};

// Tells its presenter of the tap on play and of the close separately, since the next dialog may
// only follow the close.
class EventInfoDialogView final : public Views::BaseDialogViewOf<EventInfoDialogData> {
 public:
  static void Describe(Core::TypeTable<EventInfoDialogView>& type);

  void SetParams(const std::any& paramsObject) override;
  void CleanButtons() override;
  void ClosePopup() override;
  void OnPlayButtonClick() { PlayButtonClicked.Raise(); }

  Core::Event<> PlayButtonClicked;
  // Raised by ClosePopup whether or not play was tapped; the presenter tells the two apart.
  Core::Event<> Closed;

 private:
  Core::Ref<Engine::Button> _buttonPlay;
};

// Notes the tap on play, closes the popup, and opens the event's dialog from the view's Closed
// event.
class EventInfoDialogPresenter final : public Views::BaseDialogPresenter<EventInfoDialogView> {
 public:
  explicit EventInfoDialogPresenter(BaseEventAnalyticsService& analytics) : analytics(analytics) {}

  void Initialized() override { analytics.TriggerScreenOpenSignal("info"); }
  void Start() override;
  void Dispose() override;

 private:
  void OnPlayButtonClicked();
  void OnPopupClosed();

  BaseEventAnalyticsService& analytics;
  // Tells OnPopupClosed that the close came from play and not from a plain dismissal.
  bool _wasButtonPlayTapped = false;
};

}  // namespace Qor::Brightwell::Achievements
