// The three mini games that a gift box can open: the balloons, the records and the party foul's present.
#pragma once

#include "games/kestrel_spin/bonus_items.h"

namespace Qor::Slots::KestrelSpin {

// What the three mini games share: their items, their stage, their counter and their instructions.
class MiniGameView : public Engine::Component {
 public:
  void InitAudio(Audio::IAudioSources& sources) { audioSources = &sources; }
  bool minigameComplete() const { return _minigameComplete; }

  // Each game registers this list under its own field name: balloonViews, recordViews or
  // giftViews. Entries may be unset, so reach an item's view through Item.
  std::vector<NodeRef> items;
  NodeRef winningsTxt;
  NodeRef instructionsView;
  NodeRef dialogSwitcher;

 protected:
  // Puts the stage back to its state before a game. It runs once from EnsureStarted, before any
  // box has been given, and again at the end of each game's routine, so it must not depend on
  // giftBox.
  virtual void Reset() = 0;
  // A stage may be played in the frame in which it is first shown, before it has started.
  void EnsureStarted() {
    // Play can come before OnStart, so the later call has to do nothing: a second Reset would take
    // down the star panel subscription and the dialog of a game already running.
    if (started) return;
    started = true;
    bonusGameView = GetNode().Get<BonusGameView>();
    winningsCounter = GetNode().Get<CountUpNumbers>();
    Reset();
  }
  // Null when the index is past the end or the entry is unset; the loops here test the result
  // before use.
  BonusGameItemView* Item(std::size_t index) const {
    return index < items.size() && items[index] ? items[index]->Get<BonusGameItemView>() : nullptr;
  }
  void EnableItems(bool value) {
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (auto* item = Item(index)) item->isReady = value;
    }
  }
  void ShowItems(bool value) {
    for (const NodeRef& item : items) SetActive(item, value);
  }
  void ResetItems() {
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (auto* item = Item(index)) item->Reset();
    }
  }
  // A pick raises the flag, and it is lowered when the next stage opens or by Reset, so a new way
  // out of a game must lower it as well.
  void SetBusy(bool value) {
    if (bonusGameView) bonusGameView->busy = value;
  }
  DialogSwitcher* Dialogs() const { return dialogSwitcher ? dialogSwitcher->Get<DialogSwitcher>() : nullptr; }
  void AdvanceDialog() {
    if (auto* dialogs = Dialogs()) dialogs->AdvanceDialog();
  }
  // The next of the box's values for the items that were not picked; none once they run out, and the item
  // then shows nothing.
  std::optional<std::int64_t> NextMissed() {
    const std::vector<std::int64_t>& missed = giftBox.missedValues;
    // The counter runs on through all the stages of one game and goes back to 0 in Reset. With
    // three records two are missed each time, so the stages read places 0 and 1, then 2 and 3,
    // then 4 and 5 of the box's list.
    const std::int32_t index = missedCounter++;
    if (Core::HasIndex(missed, index)) return Core::At(missed, index);
    QorLog::LogWarning("The box has no value for the item {0} that was not picked", index);
    return std::nullopt;
  }
  // The first event finds the flag false, so the items are made unready and the flag turns true;
  // the second makes them ready again. Reset clears the flag, as a game that ended with the panel
  // open would otherwise start the next one the wrong way round.
  void ToggleForStarPanel() {
    EnableItems(starPanelOpen);
    starPanelOpen = !starPanelOpen;
  }

  Audio::IAudioSources* audioSources = nullptr;
  BonusGameView* bonusGameView = nullptr;
  CountUpNumbers* winningsCounter = nullptr;
  GiftBox giftBox{GiftGameType::PRIZE};
  Core::Ref<BonusGameItemView> selectedItem;
  std::int32_t missedCounter = 0;
  // Set just before the last Reset, which leaves it alone, and cleared by the next Play, so the
  // end of a game can still be read after the stage is reset.
  bool _minigameComplete = false;
  bool starPanelOpen = false;
  bool started = false;
  Core::Handle game;
};

// Two balloons: one for tokens, one for a multiplier.
class BalloonGameView final : public MiniGameView {
 public:
  static void Describe(Core::TypeTable<BalloonGameView>& type) {
    using Self = BalloonGameView;
    // The base is given as Component, so the members that come from MiniGameView are registered
    // here one by one; a field added there has to be added to each game's description too.
    type.Base<Component>()
        .Inject(&Self::InitAudio)
        .Field("balloonViews", &Self::items)
        .Field("winningsTxt", &Self::winningsTxt)
        .Field("baseWinningsTxt", &Self::baseWinningsTxt)
        .Field("multiplierWinningsTxt", &Self::multiplierWinningsTxt)
        .Field("instructionsView", &Self::instructionsView)
        .Field("resultsView", &Self::resultsView)
        .Field("balloonPanel", &Self::balloonPanel)
        .Field("dialogSwitcher", &Self::dialogSwitcher)
        .Field("balloonPopSound", &Self::balloonPopSound);
  }
  void OnStart() override { EnsureStarted(); }

  void Play(const GiftBox& box) {
    EnsureStarted();
    ShowItems(false);
    Trigger(NodeRef(GetNode()), "BUILD");
    _minigameComplete = false;
    // A copy, because the routine and the click handler read the box over many frames after Play
    // has returned.
    giftBox = box;
    game = Core::StartRoutine(this, PlayBalloonGame());
  }

  void Reset() override {
    if (winningsCounter) winningsCounter->Reset();
    SetText(winningsTxt, "");
    SetText(baseWinningsTxt, "");
    SetText(multiplierWinningsTxt, "");
    missedCounter = 0;
    starPanelOpen = false;
    if (auto* dialogs = Dialogs()) dialogs->Reset();
    SetActive(instructionsView, true);
    SetActive(resultsView, false);
    SetActive(balloonPanel, true);
    ResetItems();
    // Just the star panel subscription is left to drop at the end of a game, since each pick
    // removes its own.
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                   &BalloonGameView::Event_ShowStarPanel);
    SetBusy(false);
  }

  NodeRef baseWinningsTxt;
  NodeRef multiplierWinningsTxt;
  NodeRef resultsView;
  NodeRef balloonPanel;
  Audio::AudioClip balloonPopSound;

 private:
  // Two passes of the same steps: a pick is opened, the routine waits for the click handler to
  // raise stageNum, then shows what the other balloon held. The handler takes the stage from 1 to
  // 2 at the token pick and from 2 to 3 at the multiplier pick, and the two waits watch for just
  // those changes.
  Core::Routine PlayBalloonGame() {
    stageNum = 1;
    co_await Core::Seconds(1);
    Trigger(balloonPanel, "ENTER");
    EventManagerTyped::Subscribe(SelectedEvents::BalloonSelected, this,
                                 &BalloonGameView::Event_BalloonClicked);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                 &BalloonGameView::Event_ShowStarPanel);
    EnableItems(true);
    ShowItems(true);
    AdvanceDialog();
    co_await Core::Until([this] { return stageNum != 1; });
    co_await Core::Seconds(1);
    co_await DisplayMissedResults();
    Trigger(balloonPanel, "EXIT");
    co_await Core::Seconds(1);
    ResetItems();
    EnableItems(true);
    // Needed again because the first pick removed the subscription; without it the wait below
    // would not end.
    EventManagerTyped::Subscribe(SelectedEvents::BalloonSelected, this,
                                 &BalloonGameView::Event_BalloonClicked);
    SetBusy(false);
    AdvanceDialog();
    Trigger(balloonPanel, "ENTER");
    co_await Core::Until([this] { return stageNum != 2; });
    co_await Core::Seconds(1.5);
    co_await DisplayMissedResults();
    SetActive(balloonPanel, false);
    SetActive(resultsView, true);
    // The total is the box's own payout and is not worked out from the two labels, so the box must
    // carry all three figures in agreement.
    if (winningsCounter) winningsCounter->UpdateField(giftBox.payout, true);
    co_await Core::NextFrame();
    co_await Core::Seconds(4);
    _minigameComplete = true;
    Reset();
  }

  void Event_BalloonClicked(BonusGameItemView* view) {
    SetBusy(true);
    selectedItem = view;
    if (audioSources) PlayOnce(audioSources->SoundEffects(), balloonPopSound);
    if (auto* dialogs = Dialogs()) dialogs->StopAudio();
    if (stageNum == 1) {
      // A box without its token stage shows nothing for it.
      const std::int64_t tokens = giftBox.values.empty() ? 0 : giftBox.values.front();
      if (tokens != 0) {
        SetText(view->displayTxt, FormatNumberString(tokens, true, 3));
        SetText(baseWinningsTxt, FormatNumberString(tokens, true, 8));
      }
    } else if (stageNum == 2) {
      const std::string times = Core::FormatNumber(static_cast<std::int64_t>(giftBox.multiplier), "n0");
      SetText(view->displayTxt, times + "x");
      SetText(multiplierWinningsTxt, times + " x");
      SetActive(instructionsView, false);
    }
    EnableItems(false);
    // Comes after the labels, which go by the stage being played, and releases the routine's wait.
    ++stageNum;
    // Holds a stage to one pick. Closing the star panel can make the items ready again, and a
    // further pick would then raise stageNum once more and skip a stage.
    EventManagerTyped::Unsubscribe(SelectedEvents::BalloonSelected, this,
                                   &BalloonGameView::Event_BalloonClicked);
  }

  // Runs after the pick has raised stageNum, so 2 here means the token stage and 3 the multiplier
  // stage. With missed values of 500 and 3, the unpicked balloon shows 500 as tokens the first
  // time and 3x the second.
  Core::Routine DisplayMissedResults() {
    for (std::size_t index = 0; index < items.size(); ++index) {
      BonusGameItemView* item = Item(index);
      if (item == nullptr || item == selectedItem.Get()) continue;
      StyleLabel(item->displayTxt, true);
      const std::optional<std::int64_t> value = NextMissed();
      if (!value) continue;
      SetText(item->displayTxt,
              stageNum == 2 ? FormatNumberString(*value, true, 3) : std::to_string(*value) + "x");
    }
    co_await Core::Seconds(2);
  }

  void Event_ShowStarPanel() { ToggleForStarPanel(); }

  std::int32_t stageNum = 1;
};

// Three records: each pays its tokens, or scratches for nothing.
class DJBonusGameView final : public MiniGameView {
 public:
  static void Describe(Core::TypeTable<DJBonusGameView>& type) {
    using Self = DJBonusGameView;
    type.Base<Component>()
        .Inject(&Self::InitAudio)
        .Field("recordViews", &Self::items)
        .Field("winningsTxt", &Self::winningsTxt)
        .Field("roundTokenTxts", &Self::roundTokenTxts)
        .Field("resultsView", &Self::resultsView)
        .Field("instructionsView", &Self::instructionsView)
        .Field("recordPanel", &Self::recordPanel)
        .Field("dialogSwitcher", &Self::dialogSwitcher)
        .Field("recordScratchSound", &Self::recordScratchSound)
        .Field("recordSound", &Self::recordSound);
  }
  void OnStart() override { EnsureStarted(); }

  void Play(const GiftBox& box) {
    EnsureStarted();
    _minigameComplete = false;
    giftBox = box;
    game = Core::StartRoutine(this, PlayDJGame());
  }

  void Reset() override {
    ResetItems();
    SetText(winningsTxt, "");
    for (std::size_t stage = 0; stage < 3 && stage < roundTokenTxts.size(); ++stage)
      SetText(roundTokenTxts[stage], "");
    missedCounter = 0;
    SetBusy(false);
    starPanelOpen = false;
    if (winningsCounter) winningsCounter->Reset();
    if (auto* dialogs = Dialogs()) dialogs->Reset();
    SetActive(instructionsView, true);
    SetActive(resultsView, false);
    SetActive(recordPanel, true);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                   &DJBonusGameView::Event_ShowStarPanel);
  }

  std::vector<NodeRef> roundTokenTxts;
  NodeRef resultsView;
  NodeRef recordPanel;
  Audio::AudioClip recordScratchSound;
  Audio::AudioClip recordSound;

 private:
  // Opens the next pick. The last click removed the subscription, made the items unready and
  // raised the busy flag, and all three are undone here.
  void ResetStage() {
    ResetItems();
    EnableItems(true);
    EventManagerTyped::Subscribe(SelectedEvents::DJSelected, this, &DJBonusGameView::Event_RecordClicked);
    SetBusy(false);
  }

  Core::Routine PlayDJGame() {
    Trigger(NodeRef(GetNode()), "BUILD");
    stageNum = 1;
    EventManagerTyped::Subscribe(SelectedEvents::DJSelected, this, &DJBonusGameView::Event_RecordClicked);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                 &DJBonusGameView::Event_ShowStarPanel);
    EnableItems(true);
    AdvanceDialog();
    for (std::int32_t stage = 1; stage <= 3; ++stage) {
      // The stage is copied into the test, which is run again over later frames. Stage 1 waits
      // until a click has raised stageNum to 2, stage 3 until it reaches 4.
      co_await Core::Until([this, stage] { return stageNum > stage; });
      co_await Core::Seconds(1);
      co_await DisplayMissedResults();
      co_await Core::Seconds(1);
      Trigger(recordPanel, "EXIT");
      // The last stage leaves before ResetStage, so no fourth pick is opened and no record
      // subscription outlives the game.
      if (stage == 3) {
        co_await Core::Seconds(0.5);
        break;
      }
      co_await Core::Seconds(1);
      ResetStage();
      AdvanceDialog();
      co_await Core::Seconds(0.5);
      Trigger(recordPanel, "ENTER");
    }
    SetActive(recordPanel, false);
    if (winningsCounter) winningsCounter->UpdateField(giftBox.payout, true);
    SetActive(resultsView, true);
    co_await Core::NextFrame();
    co_await Core::Seconds(4);
    _minigameComplete = true;
    Reset();
  }

  // A stage without its value is a scratch and shows nothing.
  void Event_RecordClicked(BonusGameItemView* view) {
    SetBusy(true);
    selectedItem = view;
    // stageNum counts from 1 and the values from 0, so the second pick reads values[1]. A place
    // past the end gives 0, which also chooses the scratch sound.
    const auto stage = static_cast<std::size_t>(stageNum - 1);
    const std::int64_t value = stage < giftBox.values.size() ? giftBox.values[stage] : 0;
    if (audioSources)
      PlayOnce(audioSources->AnimationDrivenSoundEffects(), value != 0 ? recordSound : recordScratchSound);
    if (giftBox.values.size() >= 3) {
      SetText(view->displayTxt, FormatNumberString(value, true, 4));
      if (stage < roundTokenTxts.size()) SetText(roundTokenTxts[stage], Core::FormatNumber(value, "n0"));
    }
    if (stageNum == 3) SetActive(instructionsView, false);
    EnableItems(false);
    // Raised last of the steps that read it: the place of the value and the test for the third
    // pick both need the stage being played.
    ++stageNum;
    EventManagerTyped::Unsubscribe(SelectedEvents::DJSelected, this, &DJBonusGameView::Event_RecordClicked);
  }

  Core::Routine DisplayMissedResults() {
    for (std::size_t index = 0; index < items.size(); ++index) {
      BonusGameItemView* item = Item(index);
      if (item == nullptr || item == selectedItem.Get()) continue;
      // Done before the value is asked for, so an item left without one is still disabled and
      // styled.
      item->Disable();
      StyleLabel(item->displayTxt, true);
      if (const std::optional<std::int64_t> value = NextMissed())
        SetText(item->displayTxt, FormatNumberString(*value, true, 4));
    }
    co_await Core::Seconds(1.5);
  }

  void Event_ShowStarPanel() { ToggleForStarPanel(); }

  std::int32_t stageNum = 1;
};

// One present: a foul's prize, or the party saver of a fake foul.
class PartyFoulBonusGameView final : public MiniGameView {
 public:
  static void Describe(Core::TypeTable<PartyFoulBonusGameView>& type) {
    using Self = PartyFoulBonusGameView;
    type.Base<Component>()
        .Inject(&Self::InitAudio)
        .Method("RemoveInstructions", &Self::RemoveInstructions)
        .Field("giftViews", &Self::items)
        .Field("winningsTxt", &Self::winningsTxt)
        .Field("partySaverIcon", &Self::partySaverIcon)
        .Field("resultsTransform", &Self::resultsTransform)
        .Field("instructionsView", &Self::instructionsView)
        .Field("dialogSwitcher", &Self::dialogSwitcher)
        .Field("partySaverSound", &Self::partySaverSound)
        .Field("numberStingerSound", &Self::numberStingerSound);
  }
  void OnStart() override { EnsureStarted(); }

  void Play(const GiftBox& box) {
    EnsureStarted();
    Trigger(NodeRef(GetNode()), "BUILD");
    _minigameComplete = false;
    // Reset does not clear this. Left true from the game before, it would let the routine's wait
    // pass before anything was picked.
    selectionComplete = false;
    giftBox = box;
    game = Core::StartRoutine(this, PlayPartyFoulGame());
  }

  void RemoveInstructions() { SetActive(instructionsView, false); }

  void Reset() override {
    if (auto* dialogs = Dialogs()) dialogs->Reset();
    SetActive(instructionsView, true);
    SetActive(partySaverIcon, false);
    if (partySaverIcon) partySaverIcon->SetLocalScale(0.2f);
    missedCounter = 0;
    starPanelOpen = false;
    if (winningsCounter) winningsCounter->Reset();
    ResetItems();
    SetText(winningsTxt, "");
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                   &PartyFoulBonusGameView::Event_ShowStarPanel);
    SetBusy(false);
  }

  NodeRef partySaverIcon;
  NodeRef resultsTransform;
  Audio::AudioClip partySaverSound;
  Audio::AudioClip numberStingerSound;

 private:
  Core::Routine PlayPartyFoulGame() {
    AdvanceDialog();
    EventManagerTyped::Subscribe(SelectedEvents::FoulItemSelected, this,
                                 &PartyFoulBonusGameView::Event_ItemClicked);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                 &PartyFoulBonusGameView::Event_ShowStarPanel);
    EnableItems(true);
    co_await Core::Until([this] { return selectionComplete; });
    co_await Core::Seconds(1);
    for (std::size_t index = 0; index < items.size(); ++index) {
      BonusGameItemView* item = Item(index);
      if (item == nullptr || item == selectedItem.Get()) continue;
      const std::optional<std::int64_t> value = NextMissed();
      if (!value) continue;
      // A missed value of 0 stands for the party saver rather than for an amount. There is one
      // icon, so a second 0 would move it instead of showing another.
      if (*value != 0) {
        StyleLabel(item->displayTxt, true);
        SetText(item->displayTxt, FormatNumberString(*value, true, 3));
      } else {
        PlaceSaverAt(*item);
      }
    }
    co_await Core::Seconds(2);
    if (giftBox.type == GiftGameType::FOUL && winningsCounter)
      winningsCounter->UpdateField(giftBox.payout, true);
    co_await Core::NextFrame();
    // From the pick to Reset a foul takes 1 + 2 + 3.5 = 6.5 seconds and a frame, a fake foul 1 + 2
    // + 2 = 5, as it has no count-up to show.
    co_await Core::Seconds(giftBox.type == GiftGameType::FOUL ? 3.5 : 2);
    _minigameComplete = true;
    Reset();
  }

  void PlaceSaverAt(const BonusGameItemView& item) {
    if (!partySaverIcon || !item.displayTxt) return;
    // The label's place is turned into one the icon can use as its local position, since the two
    // need not share a parent.
    partySaverIcon->SetLocalPosition(LocalPlaceOf(*partySaverIcon, *item.displayTxt));
    partySaverIcon->SetActive(true);
  }

  void Event_ItemClicked(BonusGameItemView* view) {
    Trigger(NodeRef(GetNode()), "CHOSEN");
    SetBusy(true);
    selectedItem = view;
    if (giftBox.type == GiftGameType::FOUL) {
      // Two seconds end well before the 6.5 that the routine still has to run, so the instructions
      // are hidden before Reset shows them for the next game.
      removing = Core::After(2, {this, &PartyFoulBonusGameView::RemoveInstructions});
      AdvanceDialog();
      if (audioSources) PlayOnce(audioSources->AnimationDrivenSoundEffects(), numberStingerSound);
      SetText(view->displayTxt, FormatNumberString(giftBox.payout, true, 3));
    } else if (giftBox.type == GiftGameType::FAKE_FOUL) {
      if (auto* dialogs = Dialogs()) dialogs->StopAudio();
      SetActive(instructionsView, false);
      // Placed first, so that the flight below starts from the picked present.
      PlaceSaverAt(*view);
      if (audioSources) PlayOnce(audioSources->AnimationDrivenSoundEffects(), partySaverSound);
      if (resultsTransform)
        flight = Core::StartRoutine(
            this, Tween(partySaverIcon, resultsTransform->LocalPosition(), Engine::Vec3(1), 1.5f));
    }
    // Lets the routine go on. It is set whatever the box's type, so a type with no branch above
    // still ends its game.
    selectionComplete = true;
    EnableItems(false);
    EventManagerTyped::Unsubscribe(SelectedEvents::FoulItemSelected, this,
                                   &PartyFoulBonusGameView::Event_ItemClicked);
  }

  void Event_ShowStarPanel() { ToggleForStarPanel(); }

  bool selectionComplete = false;
  Core::Handle removing;
  Core::Handle flight;
};

void RegisterMiniGames(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::KestrelSpin
