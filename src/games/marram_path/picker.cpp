/*
 * Runs a prize picker in two halves: a presenter that holds the won and the unwon prizes with a
 * cursor into them, and a view that turns the presenter's events into buttons and texts. Spin data
 * fills the prize lists; a sequence task then shows the screen, and a click or the countdown
 * raises one and the same pick event. The presenter moves the cursor on that event before the view
 * asks for the prize. After the last pick the view reveals the remaining buttons and calls the
 * completion callback, which releases the waiting task. Hiding the screen pays the tokens out of
 * the current spin result, so it has to run before a new result takes its place.
 */
#include "games/marram_path/picker.h"

#include <algorithm>

#include "core/format.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "engine/ui/widgets.h"
#include "games/marram_path/features.h"
#include "games/marram_path/register.h"
#include "games/marram_path/tasks.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/game_integration/pause.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MarramPath {

using Qor::Services::NetworkServices::IBalanceModel;

std::string GetPickedPrizeAsString(const PickObjectInfoVO& prize) {
  std::string kind = Core::Replace(prize.PrizeType, "_", " ");
  if (prize.PrizeType == MRPConstants::TOKENS) return Utils::FormattingTools::FormatBMKC(prize.PickValue);
  // The multiplier takes the place of the NX part inside the name: a value of 3 puts "3X" there.
  if (prize.PrizeType == MRPConstants::WILD_PAYS_NX)
    return Core::Replace(kind, MRPConstants::NX, std::to_string(prize.PickValue) + "X");
  // For these types the value is a count and goes in front: 5 gives "5 " and then the type with
  // spaces for underscores. Types not handled above or here show their name without the value.
  if (prize.PrizeType == MRPConstants::EXTRA_FREE_SPINS_UNDERSCORE ||
      prize.PrizeType == MRPConstants::STICKY_WILDS_UNDERSCORE ||
      prize.PrizeType == MRPConstants::EXTRA_WILDS_UNDERSCORE)
    return std::to_string(prize.PickValue) + " " + kind;
  return kind;
}

// Decides nothing about prizes: it asks the model for each one at the moment it is shown, so the
// model's cursor must already be right by then.
class MRPPickerFeatureView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPPickerFeatureView>& type) {
    using Self = MRPPickerFeatureView;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Field("pickButtons", &Self::pickButtons)
        .Field("pickerGrp", &Self::pickerGrp)
        .Field("pickButtonTexts", &Self::pickButtonTexts)
        .Field("pickButtonTextsGreyed", &Self::pickButtonTextsGreyed)
        .Field("autoPickText", &Self::autoPickText)
        .Field("picksWonText", &Self::picksWonText)
        .Field("autoPickTime", &Self::autoPickTime);
  }

  void Init(IMRPPickerModel& model) {
    picker = model;
    // Registering hands the presenter this view, whose buttons it counts and wires at once, so
    // pickButtons must be filled before Init runs.
    model.RegisterView(*this);
    model.OnShowPickerScreen.Add(this, &MRPPickerFeatureView::Show);
    model.OnHidePickerScreen.Add(this, &MRPPickerFeatureView::Hide);
    model.OnItemPicked.Add(this, &MRPPickerFeatureView::Pick);
    model.OnAllPicksCompleted.Add(this, &MRPPickerFeatureView::RevealRest);
    model.OnAutoPickTimerUpdated.Add(this, &MRPPickerFeatureView::OnTimerUpdated);
  }

  std::vector<Core::Ref<Engine::Node>> pickButtons;
  // Buttons not yet picked. Show fills it, Pick removes from it, RevealRest walks it and Hide
  // empties it; the presenter draws its automatic pick from it, which is why it is public.
  std::vector<std::int32_t> AvailablePickIndexes;
  // Seconds before an automatic pick. The presenter subtracts 1 per tick and picks at exactly 0,
  // so this needs a whole number: 6.5 would go from 0.5 to -0.5 with no pick. At 0 or below no
  // countdown runs.
  float autoPickTime = 7;

 private:
  void OnTimerUpdated(float seconds) {
    // The format supplies the leading zero, so it suits one digit: 7 gives "00:07". Negative
    // values are shown as 0.
    SetText(autoPickText, Core::Format("00:0{0}", std::max(0, static_cast<int>(seconds))));
  }

  void Show() {
    AvailablePickIndexes.clear();
    for (std::int32_t index = 0; index < Core::Count(pickButtons); ++index) {
      AvailablePickIndexes.push_back(index);
      Interactable(index, true);
      Trigger(pickButtons[static_cast<std::size_t>(index)], "TriggerStop");
      // Both sets of texts still hold the prizes of the last showing, so both are emptied. They
      // may be shorter than the button list, hence the index check.
      for (const auto* texts : {&pickButtonTexts, &pickButtonTextsGreyed}) {
        if (Core::HasIndex(*texts, index)) SetText((*texts)[static_cast<std::size_t>(index)], "");
      }
    }
    SetText(picksWonText, std::to_string(picker->TotalPicks()));
    if (pickerGrp) pickerGrp->SetActive(true);
    Trigger(pickerGrp, MRPConstants::TRIGGER_INTRO);
  }

  void Hide() {
    Trigger(pickerGrp, MRPConstants::TRIGGER_OUTRO);
    AvailablePickIndexes.clear();
    // The group stays active for one more second so that the outro can be seen before it
    // disappears.
    hiding = Core::After(1, {this, [this] {
                               if (pickerGrp) pickerGrp->SetActive(false);
                             }});
  }

  void Interactable(std::int32_t index, bool value) {
    if (!Core::HasIndex(pickButtons, index) || !pickButtons[static_cast<std::size_t>(index)]) return;
    if (auto* button = pickButtons[static_cast<std::size_t>(index)]->Get<Engine::Button>())
      button->SetInteractable(value);
  }

  void Pick(std::int32_t index) {
    // Taken out first, so that neither a later automatic pick nor RevealRest can use this button
    // again.
    std::erase(AvailablePickIndexes, index);
    Interactable(index, false);
    if (Core::HasIndex(pickButtons, index))
      Trigger(pickButtons[static_cast<std::size_t>(index)], MRPConstants::TRIGGER_PRESSED);
    // Before the final reveal GetPickInfo only reads at the cursor. The presenter has already
    // moved it for this pick, so asking here does not use up a prize.
    if (const auto prize = picker->GetPickInfo(); prize && Core::HasIndex(pickButtonTexts, index))
      SetText(pickButtonTexts[static_cast<std::size_t>(index)], GetPickedPrizeAsString(*prize));
  }

  void RevealRest() {
    for (const std::int32_t index : AvailablePickIndexes) {
      Interactable(index, false);
      if (Core::HasIndex(pickButtons, index))
        Trigger(pickButtons[static_cast<std::size_t>(index)], MRPConstants::TRIGGER_SIMPLE_REVEAL);
      // Now every successful call moves on to the next unwon prize, so it is made once per button
      // and the result is shared by both texts. When the prizes run out, the button still plays
      // its reveal but its texts stay empty.
      const auto prize = picker->GetPickInfo();
      if (!prize) continue;
      for (const auto* texts : {&pickButtonTextsGreyed, &pickButtonTexts}) {
        if (Core::HasIndex(*texts, index))
          SetText((*texts)[static_cast<std::size_t>(index)], GetPickedPrizeAsString(*prize));
      }
    }
    // The callback is looked up when the second is over, not now, and may be unset if no task is
    // waiting.
    done = Core::After(1, {this, [this] {
                             if (picker->OnFeatureChoreographyCompleted)
                               picker->OnFeatureChoreographyCompleted();
                           }});
  }

  Core::Ref<Engine::Node> pickerGrp;
  std::vector<Core::Ref<Engine::Node>> pickButtonTexts;
  std::vector<Core::Ref<Engine::Node>> pickButtonTextsGreyed;
  Core::Ref<Engine::Node> autoPickText;
  Core::Ref<Engine::Node> picksWonText;
  Core::Ref<IMRPPickerModel> picker;
  Core::Handle hiding;
  Core::Handle done;
};

namespace {

// Replays the node's prizes that the backend chose: each pick reveals one won prize, and the buttons left
// show those not won. A countdown picks for a player who waits.
class MRPPickerPresenter final : public Core::Object, public IMRPPickerModel {
 public:
  static constexpr char PickerPrizeReveal[] = "rose_reveals_prize";
  static constexpr char PickerPrizeRevealNonSelectedFlowers[] = "rose_reveals_non selected_prize";

  MRPPickerPresenter(ISpinDataProvider& spinData, IBalanceModel& balance,
                     Audio::IAnimationDrivenAudioPlayerController& audio,
                     IMRPFreeSpinsFeatureHandler& freeSpins, GameIntegration::Model::IGamePauseModel& pause)
      : spinData(spinData), balance(balance), audio(audio), freeSpins(freeSpins) {
    spinData.SpinDataUpdated.Add(this, &MRPPickerPresenter::OnSpinDataUpdated);
    // Subscribed while constructing, before a view can add its own handler to this model. The
    // cursor logic counts on OnPicked running ahead of the view's Pick.
    OnItemPicked.Add(this, &MRPPickerPresenter::OnPicked);
    pause.GamePaused.Add(this, [this] { gamePaused = true; });
    pause.GameResumed.Add(this, [this] { gamePaused = false; });
  }

  void RegisterView(MRPPickerFeatureView& registered) override {
    view = registered;
    // A click does nothing but raise the pick event with the button's index, exactly as the
    // automatic pick does, so both take the same path. Empty entries and nodes without a button
    // are passed over, and the other indexes keep their places.
    for (std::int32_t index = 0; index < Core::Count(registered.pickButtons); ++index) {
      const auto& button = registered.pickButtons[static_cast<std::size_t>(index)];
      if (auto* widget = button ? button->Get<Engine::Button>() : nullptr)
        widget->onClick.Add(this, [this, index] { OnItemPicked.Raise(index); });
    }
  }

  bool IsPickerTriggered() const override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    // Without a spin result the answer is true; the sequence condition below checks for a result
    // itself before it asks.
    return !result ||
           !ReadPrizes(result->GameSpecificValues[MRPConstants::PICKED_PRIZES], MRPConstants::PRIZE_TYPE)
                .empty();
  }

  void ShowPickerScreen() override {
    // The state is reset before the event, and the countdown starts after it, because the view's
    // Show fills the list of buttons that an automatic pick chooses from.
    pickedCount = 0;
    allItemsPicked = false;
    gamePaused = false;
    OnShowPickerScreen.Raise();
    RestartCountdown(0);
  }

  std::int32_t TotalPicks() const override { return Core::Count(pickedItems); }

  // Reads from the won prizes until allItemsPicked is set, then from the unwon ones. Only the
  // second case advances the cursor; in the first, OnPicked does that. Past the end of either list
  // the result is empty.
  std::optional<PickObjectInfoVO> GetPickInfo() override {
    if (!allItemsPicked) {
      if (!Core::HasIndex(pickedItems, pickedCount)) return std::nullopt;
      return pickedItems[static_cast<std::size_t>(pickedCount)];
    }
    if (!Core::HasIndex(unPickedItems, pickedCount)) return std::nullopt;
    return unPickedItems[static_cast<std::size_t>(pickedCount++)];
  }

  // Credits the node's tokens, which the backend pays apart from the spin's win.
  void HidePickerScreen() override {
    // Stopped first, so that no automatic pick comes after the screen is hidden. Nothing here
    // records that the tokens were paid: each call credits them again, so a node needs exactly
    // one.
    countdown.Cancel();
    balance.AddToBalance(GetTotalTokenWin());
    OnHidePickerScreen.Raise();
  }

  PrizeWinType GetCurrentPickerWinType() const override { return winType; }

  std::int64_t GetTotalTokenWin() const override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    if (!result) return 0;
    const Core::Value& journey = result->GameSpecificValues[MRPConstants::SORREL_JOURNEY_KEY];
    return journey[MRPConstants::PROGRESS_BAR_COMPLETION_PRIZE_KEY].TryInt64().value_or(0);
  }

  // Without won prizes, the boosters that the free spins were granted.
  std::string GetPickerRewardAsString() const override {
    std::vector<PickRewardVo> rewards;
    const auto add = [&](std::string text) { rewards.push_back({std::move(text)}); };
    for (const PickObjectInfoVO& prize : GetPickedItemList()) {
      if (prize.PrizeType == MRPConstants::TOKENS)
        add(std::to_string(prize.PickValue));
      else
        add(prize.PickValue >= 1 ? std::to_string(prize.PickValue) + "_" + prize.PrizeType : prize.PrizeType);
    }
    // Only the boosters marked as granted are listed, by their key alone with no count.
    if (pickedItems.empty()) {
      for (const auto& [line, granted] : freeSpins.CurrentNodeBoosterData()) {
        if (granted) add(line);
      }
    }
    Core::Value picks = Core::Value::Array(Core::Value::ItemList());
    for (const PickRewardVo& reward : rewards) picks.Add(Core::Value::Map({{"Pick", reward.Pick}}));
    return Core::ToJson(picks);
  }

  const std::vector<PickObjectInfoVO>& GetPickedItemList() const override { return pickedItems; }

  std::vector<PickObjectInfoVO> GetListOfBooster() const override {
    std::vector<PickObjectInfoVO> boosters;
    for (const PickObjectInfoVO& prize : GetPickedItemList()) {
      if (prize.PrizeType != MRPConstants::TOKENS) boosters.push_back(prize);
    }
    return boosters;
  }

 private:
  void OnSpinDataUpdated() {
    const Core::Value& values = spinData.CurrentSpinResult()->GameSpecificValues;
    // A spin without a list of picked prizes leaves the lists and the win type as the last node
    // set them, so they can still be read after later spins.
    if (!values[MRPConstants::PICKED_PRIZES].IsArray()) return;
    pickedItems = ReadPrizes(values[MRPConstants::PICKED_PRIZES], MRPConstants::PRIZE_TYPE);
    if (values[MRPConstants::UNPICKED_PRIZES].IsArray())
      unPickedItems = ReadPrizes(values[MRPConstants::UNPICKED_PRIZES], MRPConstants::PRIZE_TYPE);
    const bool tokens = std::ranges::any_of(
        pickedItems, [](const auto& prize) { return prize.PrizeType == MRPConstants::PRIZE_TYPE_TOKENS; });
    const bool boosters = std::ranges::any_of(
        pickedItems, [](const auto& prize) { return prize.PrizeType != MRPConstants::PRIZE_TYPE_TOKENS; });
    // Tokens with at least one other prize make a combo. An empty list matches no branch and keeps
    // the previous type.
    if (tokens && boosters)
      winType = PrizeWinType::ComboWin;
    else if (tokens)
      winType = PrizeWinType::TokenOnlyWin;
    else if (boosters)
      winType = PrizeWinType::BoosterOnlyWin;
  }

  // The countdown ticks each second; at 0 it picks a random button that is left, if any is. While the game is
  // paused the next second does not begin.
  void RestartCountdown(double delay) {
    countdown.Cancel();
    if (delay > 0) {
      countdown = Core::After(delay, {this, [this] { StartCountdown(); }});
      return;
    }
    StartCountdown();
  }

  void StartCountdown() {
    pickedFromAutoPick = false;
    // Each pick gets the full time again, read afresh from the view. Without a view it is 0, which
    // shows once and starts no ticking.
    autoPickTime = view ? view->autoPickTime : 0;
    OnAutoPickTimerUpdated.Raise(autoPickTime);
    if (autoPickTime > 0) NextSecond();
  }

  void NextSecond() {
    // While paused this only asks again with no delay and takes no time off, so the remaining
    // seconds are kept. A second already under way still runs to its end.
    countdown = gamePaused ? Core::After(0, {this, [this] { NextSecond(); }})
                           : Core::After(1, {this, [this] { Tick(); }});
  }

  void Tick() {
    autoPickTime -= 1;
    if (autoPickTime == 0 && view && !view->AvailablePickIndexes.empty()) {
      pickedFromAutoPick = true;
      const auto& left = view->AvailablePickIndexes;
      // Raising the event runs OnPicked inside this call. Because pickedFromAutoPick is set, the
      // restart is put off by a second, so autoPickTime is still 0 below: the view shows 0 and no
      // second chain of ticks begins.
      OnItemPicked.Raise(left[Core::SharedRandom().Index(left.size())]);
    }
    OnAutoPickTimerUpdated.Raise(autoPickTime);
    if (autoPickTime > 0) NextSecond();
  }

  void OnPicked(std::int32_t) {
    // With three won prizes the first pick moves the cursor to 1 and the second to 2, showing the
    // second and third prizes; the third pick ends the round and shows the first.
    ++pickedCount;
    // Each pick keeps its own handle, so a quick next pick does not replace a sound that is still
    // waiting for its second.
    sounds.push_back(Core::After(1, {this, [this] { audio.PlayOneShotClip(PickerPrizeReveal); }}));
    if (pickedCount < Core::Count(pickedItems)) {
      RestartCountdown(pickedFromAutoPick ? 1 : 0);
      pickedFromAutoPick = false;
      return;
    }
    countdown.Cancel();
    pickedFromAutoPick = false;
    if (view) {
      // All buttons are locked at once, since a click during the 1.5 seconds before the reveal
      // would count as one more pick.
      for (const auto& button : view->pickButtons) {
        if (auto* widget = button ? button->Get<Engine::Button>() : nullptr) widget->SetInteractable(false);
      }
    }
    // The last pick shows the first won prize: the cursor goes back to it before the view asks.
    pickedCount = 0;
    reveal = Core::After(1.5, {this, [this] {
                                 // Set before the event, because RevealRest asks for prizes
                                 // straight away and must get the unwon ones, starting from the
                                 // cursor's 0.
                                 allItemsPicked = true;
                                 audio.PlayOneShotClip(PickerPrizeRevealNonSelectedFlowers);
                                 OnAllPicksCompleted.Raise();
                               }});
  }

  ISpinDataProvider& spinData;
  IBalanceModel& balance;
  Audio::IAnimationDrivenAudioPlayerController& audio;
  IMRPFreeSpinsFeatureHandler& freeSpins;
  std::vector<Core::Handle> sounds;
  Core::Ref<MRPPickerFeatureView> view;
  std::vector<PickObjectInfoVO> pickedItems;
  std::vector<PickObjectInfoVO> unPickedItems;
  // Counts the picks made, and doubles as the index into whichever list GetPickInfo is reading.
  std::int32_t pickedCount = 0;
  bool allItemsPicked = false;
  bool pickedFromAutoPick = false;
  bool gamePaused = false;
  float autoPickTime = 0;
  PrizeWinType winType = PrizeWinType::TokenOnlyWin;
  // Holds the restart delay, the paused wait or the next tick, one at a time, so a single Cancel
  // stops whichever is pending.
  Core::Handle countdown;
  Core::Handle reveal;
};

// A node was reached in this spin: the heroine walks, and the node's prizes are picked.
class MRPIsPickerTriggeredCondition final : public Sequences::AbstractCondition {
 public:
  MRPIsPickerTriggeredCondition(IMRPPickerModel& picker, ISpinDataProvider& spinData)
      : picker(picker), spinData(spinData) {}
  bool isMet() override { return spinData.CurrentSpinResult() && picker.IsPickerTriggered(); }

 private:
  IMRPPickerModel& picker;
  ISpinDataProvider& spinData;
};

class MRPWaitForPickerCompleteTask final : public Sequences::EventTask {
 public:
  explicit MRPWaitForPickerCompleteTask(IMRPPickerModel& picker) : picker(picker) {}

 private:
  // The model has room for one callback, so a second waiting task would replace the first. It must
  // be set before the view's reveal ends, or that call finds nothing and the task keeps waiting.
  void Wait() override {
    picker.OnFeatureChoreographyCompleted = {this, [this] {
                                               picker.OnFeatureChoreographyCompleted = {};
                                               Complete();
                                             }};
  }
  IMRPPickerModel& picker;
};

}  // namespace

void BindPicker(Core::Container& container) {
  // Built eagerly because the constructor subscribes to the spin data; the prizes of a spin that
  // came before it would be missed.
  container.Bind<MRPPickerPresenter>().As<IMRPPickerModel>().Eager();
}

void RegisterPicker(Core::TypeRegistry& registry) {
  registry.Add<MRPPickerFeatureView>();
  RFKCondition<MRPIsPickerTriggeredCondition>(registry, "MRPIsPickerTriggeredCondition");
  // Showing and hiding need no class of their own: CallTask is bound to the model's method, and
  // the string is the name it is registered under.
  RFKTask<CallTask<IMRPPickerModel, &IMRPPickerModel::ShowPickerScreen>>(registry, "MRPShowPickerScreenTask");
  RFKTask<CallTask<IMRPPickerModel, &IMRPPickerModel::HidePickerScreen>>(registry, "MRPHidePickerScreenTask");
  RFKTask<MRPWaitForPickerCompleteTask>(registry, "MRPWaitForPickerCompleteTask");
}

}  // namespace Qor::Slots::MarramPath
