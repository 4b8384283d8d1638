/*
 * Runs the bonus features: a pick among prize envelopes, a wheel with several pointers, a pair of
 * wheels, and the outro popup that counts the win up. A sequence task starts a feature by reading
 * the result's values, handing the sums to the popup's presenter and passing the rest to the
 * feature's own presenter and view. The popup's presenter keeps the payout, so it has to be set
 * before the count-up is asked for. Where a task waits for the player or an animation, a stored
 * callback or an event leads back to its Complete. The wheels turn in tasks of their own from
 * values stored at the start, so the start task must run first.
 */
#include "games/zel_vegas/bonus.h"

#include <algorithm>
#include <map>

#include "core/runtime.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "games/zel_vegas/values.h"
#include "slots/bets/bet_model.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/providers/free_spins_model.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::ZelVegas {

using Utils::FormattingTools::FormatCoins;
using Utils::FormattingTools::FormatMKC;

namespace {

// A whole-degree turn about z, of -360 div count for each step; none for no slices.
Engine::Vec3 TurnTo(int steps, int count) {
  // The division comes before the multiplication: 24 slices and 5 steps give -15 * 5 = -75
  // degrees.
  return {0, 0, static_cast<float>(count == 0 ? 0 : -360 / count * steps)};
}

// Gives null when the node has no animator, which is why the callers test the pointer before
// setting anything on it.
Engine::Animator* AnimatorOf(const Engine::Component& component) {
  return component.GetNode().Get<Engine::Animator>();
}

}  // namespace

// The popup.

void BonusOutroPopupPresenter::NotifyBigMoneyFinished() {
  // The callback is taken out before it runs, so a second notice does nothing, and a callback that
  // asks for another count-up can store a new one without losing it on return.
  if (const Core::Action<> callback = std::exchange(bigMoneyFinished, nullptr)) callback();
}

void BonusOutroPopupPresenter::SetMultiPointerValues(std::int64_t wheelValue, std::int64_t bet,
                                                     std::int64_t won) {
  // The payout is kept even when there is no view, because ShowBigMoney reads it from here and not
  // from the texts.
  payout = won;
  if (!view) return;
  view->multiPointerWheelValue.SetText(FormatCoins(wheelValue));
  view->multiPointerBet.SetText(FormatCoins(bet));
  view->multiPointerPayout.SetText(FormatCoins(won));
}

void BonusOutroPopupPresenter::SetDoubleSpinValues(std::int64_t wheelsValue, std::int64_t bet,
                                                   std::int64_t won) {
  payout = won;
  if (!view) return;
  view->doubleSpinWheelValue.SetText(FormatCoins(wheelsValue));
  view->doubleSpinBet.SetText(FormatCoins(bet));
  view->doubleSpinPayout.SetText(FormatCoins(won));
}

void BonusOutroPopupPresenter::SetEnvelopesValues(std::int64_t totalValue, int priceTierIndex,
                                                  int priceImageIndex) {
  // Kept ahead of the view test, as in the other setters, so that the count-up has its amount with
  // or without a view.
  payout = totalValue;
  if (!view) return;
  view->envelopesPrice.SetText(FormatCoins(totalValue));
  if (view->envelopesAnimator) {
    view->envelopesAnimator->SetFloat("PrizeTier", static_cast<float>(priceTierIndex));
    view->envelopesAnimator->SetFloat("Prize", static_cast<float>(priceImageIndex));
  }
}

void BonusOutroPopupPresenter::ShowBigMoney(Core::Action<> complete) {
  // Stored before the event is raised, so that a listener which finishes at once would still find
  // the callback to run.
  bigMoneyFinished = std::move(complete);
  OnShowBigMoney.Raise(payout);
}

void BonusOutroPopupView::Describe(Core::TypeTable<BonusOutroPopupView>& type) {
  using Self = BonusOutroPopupView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("multiPointerWheelValue", &Self::multiPointerWheelValue)
      .Field("multiPointerBet", &Self::multiPointerBet)
      .Field("multiPointerPayout", &Self::multiPointerPayout)
      .Field("envelopesPrice", &Self::envelopesPrice)
      .Field("doubleSpinWheelValue", &Self::doubleSpinWheelValue)
      .Field("doubleSpinBet", &Self::doubleSpinBet)
      .Field("doubleSpinPayout", &Self::doubleSpinPayout)
      .Field("envelopesAnimator", &Self::envelopesAnimator);
}

// The duration and the text come from the described fields, while Init receives the presenter by
// injection.
void BigMoneyView::Describe(Core::TypeTable<BigMoneyView>& type) {
  type.Base<Engine::Component>()
      .Inject(&BigMoneyView::Init)
      .Field("duration", &BigMoneyView::duration)
      .Field("text", &BigMoneyView::text);
}

void BigMoneyView::Init(IBonusOutroPopupPresenter& popup) {
  presenter = popup;
  // Raising the event only prepares the counter; the counting itself happens in OnUpdate. A new
  // request replaces a count that is still running, starting again from 0.
  popup.OnShowBigMoney.Add(this, [this](std::int64_t value) {
    countUp.emplace();
    countUp->Init(0, value, static_cast<float>(duration));
  });
}

void BigMoneyView::OnUpdate() {
  if (!countUp) return;
  countUp->Tick(Core::Time().delta);
  // Written before the test for the end, so that the last value reached is on screen when the
  // count finishes.
  text.SetText(FormatCoins(countUp->CurrentValue()));
  if (!countUp->IsFinished()) return;
  // The counter is dropped before the notice, since the callback can lead to a new ShowBigMoney;
  // dropping it afterwards would throw away the count just begun.
  countUp.reset();
  presenter->NotifyBigMoneyFinished();
}

namespace {

// After free spins the count-up shows their total in place of the last feature's payout.
class WaitForBigMoneyCountupTask final : public Sequences::AbstractTask {
 public:
  // Holds the sequence until the count-up is over: Complete is reached through the presenter's
  // callback, not from Execute.
  WaitForBigMoneyCountupTask(IBonusOutroPopupExecutor& popup, IFreeSpinsModel& freeSpins)
      : popup(popup), freeSpins(freeSpins) {}

  void Execute() override {
    // Has to come before ShowBigMoney, which raises whatever payout is held at that moment.
    if (freeSpins.IsExitingFreeSpins()) popup.SetStickyWildsValues(freeSpins.GetRunningTotalWin());
    popup.ShowBigMoney({this, &WaitForBigMoneyCountupTask::Complete});
  }

 private:
  IBonusOutroPopupExecutor& popup;
  IFreeSpinsModel& freeSpins;
};

}  // namespace

// The prize envelopes.

void PrizeEnvelopesPresenter::Initialize(std::vector<EnvelopePrizeEntry> entries, int betModelCurrentTotalBet,
                                         Core::Action<> complete) {
  // The callback and the queue are in place before the event, because its listener opens the
  // envelopes to presses and a press draws from the queue.
  completed = std::move(complete);
  queue.assign(entries.begin(), entries.end());
  OnInitialize.Raise(betModelCurrentTotalBet);
}

// Prizes are dealt in the order of the list, whichever envelope is pressed, so the player's choice
// moves the pictures about but never changes the outcome.
std::optional<EnvelopePrizeEntry> PrizeEnvelopesPresenter::GetNextPrize() {
  if (queue.empty()) return std::nullopt;
  // Copied before the pop, which destroys the element at the front.
  EnvelopePrizeEntry next = queue.front();
  queue.pop_front();
  return next;
}

void PrizeEnvelopesPresenter::NotifyTwinsCompleted() {
  // Taken out before the call, so the waiting task completes once and a callback that begins a new
  // round keeps the one it stores.
  if (const Core::Action<> callback = std::exchange(completed, nullptr)) callback();
}

void PrizeEnvelopeView::Describe(Core::TypeTable<PrizeEnvelopeView>& type) {
  type.Base<Engine::Component>()
      .Inject(&PrizeEnvelopeView::Init)
      .Field("prizeText", &PrizeEnvelopeView::prizeText);
}

void PrizeEnvelopeView::Init(IPriceEnvelopesPresenter& envelopes) {
  presenter = envelopes;
  // The position at injection is the resting place: flights are measured from it and Reset returns
  // to it, so the envelope must not have been moved before this.
  home = GetNode().Position();
}

Engine::Animator* PrizeEnvelopeView::Animator() const {
  return AnimatorOf(*this);
}

void PrizeEnvelopeView::OnPress(const Engine::Pointer&) {
  // Without this test a second press on an open envelope would draw another prize from the queue
  // and shift all the later ones.
  if (IsRevealed || IsClickDisabled) return;
  entry = presenter->GetNextPrize();
  // With more envelopes than prizes the queue can run dry; the envelope then stays closed and
  // takes no more presses.
  if (!entry) return DisableClick();
  IsRevealed = true;
  if (Engine::Animator* animator = Animator()) {
    animator->SetFloat("PrizeTier", static_cast<float>(entry->PrizeTierIndex));
    animator->SetFloat("Prize", static_cast<float>(entry->PrizeImageIndex));
    animator->SetTrigger("TriggerReveal");
  }
  prizeText.SetText(FormatCoins(entry->PriceValue));
  // Comes last because the container answers a found combination by reading entry on the
  // envelopes, so this one's must already be set. Prizes are dealt in list order, so when the
  // marked entry is drawn the other two of its group are already open.
  if (entry->IsTheLastSymbolOfCombination) presenter->NotifyCombinationFound();
}

// Leaves the envelope closed to presses; the container opens it again when the next round is
// initialized. The animator is not touched here.
void PrizeEnvelopeView::Reset() {
  GetNode().SetPosition(home);
  entry.reset();
  IsRevealed = false;
  DisableClick();
  flying = false;
  progress = rate = 0;
}

void PrizeEnvelopeView::StartTween(Engine::Vec3 to, float duration) {
  target = to;
  progress = 0;
  // The rate is the share of the way covered per second: a duration of 0.5 gives 2, so a frame of
  // 0.1 seconds covers a fifth. A duration of zero or less gets a rate so high that the first
  // frame with any time in it arrives, and the division by zero is avoided.
  rate = duration <= 0 ? 1e9f : 1 / duration;
  flying = true;
}

void PrizeEnvelopeView::OnUpdate() {
  if (!flying) return;
  progress += Core::Time().delta * rate;
  const float ratio = std::clamp(progress, 0.0f, 1.0f);
  // Worked out from home each time and not from the current position, so the path is a straight
  // line at constant speed and no error builds up over the frames.
  const Engine::Vec3 position = home + (target - home) * ratio;
  GetNode().SetPosition(position);
  const Engine::Vec3 left = target - position;
  // The end is judged by the squared distance left, not by the progress, which saves a root and
  // also ends a flight at once when the target is where the envelope already rests.
  if (left.x * left.x + left.y * left.y + left.z * left.z >= 9.99999944e-11f) return;
  // The flight is closed before the event, so that a listener which resets the envelope or starts
  // another flight is not undone afterwards.
  flying = false;
  progress = rate = 0;
  FlightEnded.Raise();
}

void PrizeEnvelopeView::Fade() {
  if (Engine::Animator* animator = Animator()) animator->SetTrigger("TriggerFade");
}

void PrizeEnvelopeView::Hide() {
  if (Engine::Animator* animator = Animator()) animator->SetTrigger("TriggerHide");
}

void PrizeEnvelopesContainerView::Describe(Core::TypeTable<PrizeEnvelopesContainerView>& type) {
  using Self = PrizeEnvelopesContainerView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("envelopes", &Self::envelopes)
      .Field("TweenTarget", &Self::TweenTarget)
      .Field("CurrentBetText", &Self::CurrentBetText)
      .Field("TweenDuration", &Self::TweenDuration);
}

void PrizeEnvelopesContainerView::Init(IPriceEnvelopesPresenter& envelopePresenter) {
  presenter = envelopePresenter;
  envelopePresenter.CombinationFound.Add(this, &PrizeEnvelopesContainerView::OnCombinationFound);
  // A round begins here: the presenter has already filled its queue, so the envelopes can be
  // opened to presses.
  envelopePresenter.OnInitialize.Add(this, [this](int bet) {
    CurrentBetText.SetText(FormatMKC(bet));
    for (const Core::Ref<PrizeEnvelopeView>& envelope : envelopes) envelope->EnableClick();
  });
}

// Ends the picking: every envelope is closed to presses, the three of the winning group fly to the
// target and fade, and the rest hide.
void PrizeEnvelopesContainerView::OnCombinationFound() {
  // Drops listeners left from an earlier round; otherwise one flight would be counted more than
  // once and the round would end early.
  round.Clear();
  finishedFlights = 0;
  for (const Core::Ref<PrizeEnvelopeView>& envelope : envelopes) {
    envelope->DisableClick();
    // An envelope that was never pressed has no entry and so goes with the hidden ones.
    if (envelope->entry && envelope->entry->IsPartOfFinalCombination) {
      envelope->FlightEnded.Add(&round, [this] {
        // MarkCombination flags exactly three entries, and all three are open by now, so the third
        // arrival ends the round.
        if (++finishedFlights < 3) return;
        round.Clear();
        finishedFlights = 0;
        // The envelopes go home before the presenter is told, since that completes the task and
        // lets the sequence go on, perhaps to a new round.
        ResetEnvelopes();
        presenter->NotifyTwinsCompleted();
      });
      envelope->StartTween(TweenTarget->Position(), TweenDuration);
      envelope->Fade();
    } else {
      envelope->Hide();
    }
  }
}

void PrizeEnvelopesContainerView::ResetEnvelopes() {
  for (const Core::Ref<PrizeEnvelopeView>& envelope : envelopes) envelope->Reset();
}

namespace {

// Turns the list of prizes into entries, marks the winning three, fills the popup and opens the
// envelopes. It completes only after the winning envelopes have landed, or at once when there is
// no winning group.
class StartPrizeEnvelopesTask final : public Sequences::AbstractTask {
 public:
  StartPrizeEnvelopesTask(IPriceEnvelopesPresenter& presenter, IZelVegasGameSpecificValuesParser& values,
                          IBonusOutroPopupExecutor& popup, IBetModel& bets,
                          const PrizeEnvelopesConfiguration& config)
      : presenter(presenter), values(values), popup(popup), bets(bets), config(config) {}

  void Execute() override {
    std::vector<EnvelopePrizeEntry> entries;
    const std::int64_t bet = bets.CurrentTotalBet();
    const std::vector<std::int32_t>& coins = bets.AvailableCoinValues();
    // The place of the coin in the list decides the tier: with 9 coin values each tier spans 9 / 3
    // = 3 of them, so the coin at position 7 is in tier 7 / 3 = 2. Under three values the span
    // would be 0, hence the fixed tier 0.
    const auto coin = std::ranges::find(coins, bets.CurrentCoinValue()) - coins.begin();
    const int tier =
        coins.size() < 3 ? 0 : static_cast<int>(coin / static_cast<std::ptrdiff_t>(coins.size() / 3));
    for (const std::int64_t prize : values.GetPrizeEnvelopes()) {
      // A prize is pictured by how many total bets it is worth: at a bet of 200 a prize of 1000 is
      // 5, and the picture is the position of 5 among the configured multipliers. A bet of zero
      // gives 0 in place of a division by zero.
      const std::int64_t multiple = bet == 0 ? 0 : prize / bet;
      const auto picture =
          std::ranges::find(config.pricesMultipliers, multiple) - config.pricesMultipliers.begin();
      entries.push_back({static_cast<int>(picture), tier, prize});
    }
    const EnvelopePrizeEntry* last = MarkCombination(entries);
    // A list that never reveals one prize three times has no end: the bonus is passed over.
    if (last == nullptr) {
      Core::LogError("The prize envelopes hold no prize three times");
      return Complete();
    }
    // last points into entries, so the popup has to read it before the list is moved away in the
    // next call.
    popup.SetEnvelopesValues(last->PriceValue, last->PrizeTierIndex, last->PrizeImageIndex);
    presenter.Initialize(std::move(entries), static_cast<int>(bet),
                         {this, &StartPrizeEnvelopesTask::Complete});
  }

  // The first group of equal prizes, in order of first appearance, with exactly three.
  static const EnvelopePrizeEntry* MarkCombination(std::vector<EnvelopePrizeEntry>& entries) {
    // The map sorts its keys by value, so the order of first appearance is kept apart. For prizes
    // 50, 20, 50, 80, 50 the order is 50, 20, 80 and the group of 50 holds positions 0, 2 and 4.
    std::vector<std::int64_t> order;
    std::map<std::int64_t, std::vector<std::size_t>> groups;
    for (std::size_t at = 0; at < entries.size(); ++at) {
      std::vector<std::size_t>& group = groups[entries[at].PriceValue];
      if (group.empty()) order.push_back(entries[at].PriceValue);
      group.push_back(at);
    }
    for (const std::int64_t value : order) {
      const std::vector<std::size_t>& group = groups[value];
      // A prize listed four times or more does not count as a group, just like one listed twice.
      if (group.size() != 3) continue;
      for (const std::size_t at : group) entries[at].IsPartOfFinalCombination = true;
      // Positions were added in rising order, so the back of the group is the one dealt last; in
      // the example above that is position 4.
      entries[group.back()].IsTheLastSymbolOfCombination = true;
      return &entries[group.front()];
    }
    return nullptr;
  }

 private:
  IPriceEnvelopesPresenter& presenter;
  IZelVegasGameSpecificValuesParser& values;
  IBonusOutroPopupExecutor& popup;
  IBetModel& bets;
  const PrizeEnvelopesConfiguration& config;
};

}  // namespace

// The multi-pointer.

void MultiPointerPresenter::Start(int count, int index, std::int64_t, int wheelValuesCount) {
  // The view's callback is turned into an event, on which the start task waits.
  view->SetValues(count, index, wheelValuesCount, {this, [this] { OnPickerComplete.Raise(); }});
}

void MultiPointerPresenter::ResetPicker() {
  view->ResetEnvelopes();
}

void MultiPointerPresenter::RotateWheel() {
  view->RotateWheel();
}

void MultiPointerEnvelopeView::Describe(Core::TypeTable<MultiPointerEnvelopeView>& type) {
  using Self = MultiPointerEnvelopeView;
  type.Base<Engine::Component>()
      .Field("countText", &Self::countText)
      .Method("FadeIfNotSelected", &Self::FadeIfNotSelected)
      .Method("NotifyFadeFinished", &Self::NotifyFadeFinished);
}

Engine::Animator* MultiPointerEnvelopeView::Animator() const {
  return AnimatorOf(*this);
}

void MultiPointerEnvelopeView::OnPress(const Engine::Pointer&) {
  if (!canClick) return;
  if (Engine::Animator* animator = Animator()) animator->SetTrigger("TriggerReveal");
  // Set before the event, because the view's handler tells the pressed envelope from the others by
  // this flag.
  IsSelected = true;
  RevealRequested.Raise();
}

void MultiPointerEnvelopeView::Show(int shown, bool won) {
  countText.SetText(Core::ToText(shown));
  // The won envelope already had its reveal triggered by the press; the others get theirs here,
  // with the red look set first.
  if (won) return;
  if (Engine::Animator* animator = Animator()) {
    animator->SetBool("BoolRed", true);
    animator->SetTrigger("TriggerReveal");
  }
}

void MultiPointerEnvelopeView::ResetEnvelope() {
  if (Engine::Animator* animator = Animator()) {
    animator->SetBool("BoolRed", false);
    animator->SetTrigger("TriggerReset");
  }
  canClick = false;
  IsSelected = false;
}

void MultiPointerEnvelopeView::FadeIfNotSelected() {
  // Needs the selection to be still in place, so it has to run before ResetEnvelope clears it.
  if (Engine::Animator* animator = Animator(); animator && !IsSelected) animator->SetTrigger("TriggerFade");
}

void MultiPointerView::Describe(Core::TypeTable<MultiPointerView>& type) {
  using Self = MultiPointerView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("_mainAnimator", &Self::_mainAnimator)
      .Field("_envelopes", &Self::_envelopes)
      .Field("_wheelGroup", &Self::_wheelGroup);
}

void MultiPointerView::SetValues(int wonCount, int startIndex, int valuesCount,
                                 Core::Action<> onPickerComplete) {
  if (_mainAnimator) _mainAnimator->SetFloat("NumberOfPickers", static_cast<float>(wonCount));
  count = wonCount;
  index = startIndex;
  wheelValuesCount = valuesCount;
  OnPickerComplete = std::move(onPickerComplete);
  // Listeners from an earlier round go first, or one press would be answered twice.
  picking.Clear();
  for (const Core::Ref<MultiPointerEnvelopeView>& envelope : _envelopes) {
    envelope->RevealRequested.Add(&picking, [this] { OnRevealRequested(); });
    // Every envelope carries the won count before the pick, so whichever is pressed opens on the
    // right number; the others are given different ones afterwards.
    envelope->countText.SetText(Core::ToText(wonCount));
    envelope->EnableClick(true);
  }
}

// The other envelopes show the counts that were not won, each once, in an order drawn at random.
void MultiPointerView::OnRevealRequested() {
  std::vector<int> remaining;
  std::ranges::copy_if(_textValues, std::back_inserter(remaining),
                       [this](int value) { return value != count; });
  for (const Core::Ref<MultiPointerEnvelopeView>& envelope : _envelopes) {
    // All are closed on the first press, so a round has one pick.
    envelope->EnableClick(false);
    if (envelope->IsSelected) {
      envelope->Show(count, true);
    } else if (!remaining.empty()) {
      const std::size_t drawn = Core::SharedRandom().Index(remaining.size());
      envelope->Show(remaining[drawn], false);
      // Removing the drawn count keeps two envelopes from showing the same one.
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(drawn));
    }
  }
  // The round is closed before the callback, which completes the waiting task and may lead to the
  // next round's SetValues.
  picking.Clear();
  if (const Core::Action<> callback = std::exchange(OnPickerComplete, nullptr)) callback();
}

void MultiPointerView::RotateWheel() {
  // Uses the index and slice count stored by SetValues, so the picker must have been started
  // before the wheel is turned.
  _wheelGroup->SetLocalEuler(TurnTo(index, wheelValuesCount));
}

void MultiPointerView::ResetEnvelopes() {
  for (const Core::Ref<MultiPointerEnvelopeView>& envelope : _envelopes) envelope->ResetEnvelope();
}

namespace {

// Brings an index that ran off either end back onto the wheel. The remainder keeps the sign of the
// index, so with 24 slices -1 gives -1, then 23 after the count is added; the second remainder
// brings 5 + 24 back to 5.
int Wrap(std::int64_t index, std::int64_t count) {
  return static_cast<int>(count == 0 ? 0 : ((index % count) + count) % count);
}

class StartMultiPointerEnvelopePickerTask final : public Sequences::AbstractTask {
 public:
  StartMultiPointerEnvelopePickerTask(IZelVegasGameSpecificValuesParser& values,
                                      IBonusOutroPopupExecutor& popup, IMultiPointerExecutor& picker,
                                      const MultiPointerConfigVO& config)
      : values(values), popup(popup), picker(picker), config(config) {}

  void Execute() override {
    const MultiPointer won = values.GetMultiPointer();
    const auto slices = static_cast<std::int64_t>(config.wheelValues.size());
    std::int64_t wheelValue = 0;
    // The pointers cover the won slice and those before it: index 1 with 3 pointers on 24 slices
    // adds slices 1, 0 and 23. The test on slices keeps an empty wheel from being indexed.
    for (int i = 0; i < won.count && slices > 0; ++i)
      wheelValue += config.wheelValues[Wrap(won.index - i, slices)];
    // The bet shown is worked back from the payout: 600 won on slices worth 30 gives 20. A wheel
    // value of zero shows 0.
    popup.SetMultiPointerValues(wheelValue, wheelValue == 0 ? 0 : won.payout / wheelValue, won.payout);
    picking.Clear();
    // Subscribed before the picker starts, so its completion cannot be missed; the subscription is
    // dropped once used, so a later run of this task adds no second one.
    picker.OnPickerComplete.Add(&picking, [this] {
      picking.Clear();
      Complete();
    });
    // The wheel is turned to the middle of the covered slices: with index 1 and 3 pointers that is
    // 1 - 3 / 2 = 0.
    picker.Start(won.count, Wrap(won.index - won.count / 2, slices), won.payout, static_cast<int>(slices));
  }

 private:
  IZelVegasGameSpecificValuesParser& values;
  IBonusOutroPopupExecutor& popup;
  IMultiPointerExecutor& picker;
  const MultiPointerConfigVO& config;
  Core::Scope picking{this};
};

using MultiPointerEnvelopePickerResetTask =
    Keypad::ExecutorTask<IMultiPointerExecutor, &IMultiPointerExecutor::ResetPicker>;
using MultiPointerRotateWheelTask =
    Keypad::ExecutorTask<IMultiPointerExecutor, &IMultiPointerExecutor::RotateWheel>;
using DoubleWheelRotateWheelsTask =
    Keypad::ExecutorTask<IDoubleWheelExecutor, &IDoubleWheelExecutor::RotateWheels>;

// Only prepares the wheels and the popup, then completes without waiting; the turn comes when
// RotateWheels is called by its own task.
class StartDoubleWheelTask final : public Sequences::AbstractTask {
 public:
  StartDoubleWheelTask(IZelVegasGameSpecificValuesParser& values, IBonusOutroPopupExecutor& popup,
                       IDoubleWheelExecutor& wheels, IBetModel& bets, const DoubleWheelConfigVO& config)
      : values(values), popup(popup), wheels(wheels), bets(bets), config(config) {}

  void Execute() override {
    const DoubleSpin won = values.GetDoubleSpin();
    DoubleWheelRequestVO request;
    // Multiplied before the division so that the fraction is lost only once: a value of 5 at a
    // total bet of 200 gives 1000 / 40 = 25.
    for (const std::int64_t value : config.multiplierWheelValues)
      request.MultiplierWheelValues.push_back(value * bets.CurrentTotalBet() / 40);
    request.ZelWheelIndex = won.prizeIndex;
    request.ZelWheelCount = static_cast<int>(config.zelWheelValues.size());
    request.MultiWheelIndex = won.multiplierIndex;
    request.MultiWheelCount = static_cast<int>(config.multiplierWheelValues.size());
    // The bet is again worked back from the payout, with 0 when there is no prize value to divide
    // by.
    popup.SetDoubleSpinValues(won.prizeValue, won.prizeValue == 0 ? 0 : won.payout / won.prizeValue,
                              won.payout);
    wheels.Start(request);
    Complete();
  }

 private:
  IZelVegasGameSpecificValuesParser& values;
  IBonusOutroPopupExecutor& popup;
  IDoubleWheelExecutor& wheels;
  IBetModel& bets;
  const DoubleWheelConfigVO& config;
};

}  // namespace

// The double wheel.

void DoubleWheelPresenter::Start(const DoubleWheelRequestVO& request) {
  view->SetValues(request);
}

void DoubleWheelPresenter::RotateWheels() {
  view->RotateWheels();
}

void DoubleWheelView::Describe(Core::TypeTable<DoubleWheelView>& type) {
  using Self = DoubleWheelView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("_zelWheelGroup", &Self::_zelWheelGroup)
      .Field("_multiWheelGroup", &Self::_multiWheelGroup)
      .Field("_multiplierWheelTexts", &Self::_multiplierWheelTexts);
}

void DoubleWheelView::SetValues(const DoubleWheelRequestVO& request) {
  // A copy is kept because the wheels are turned later, after the task's request is gone.
  last = request;
  // Bounded by the shorter of the two lists, so a difference between the configured values and the
  // texts in the scene does not index past either.
  for (std::size_t i = 0; i < request.MultiplierWheelValues.size() && i < _multiplierWheelTexts.size(); ++i)
    _multiplierWheelTexts[i].SetText(FormatMKC(request.MultiplierWheelValues[i]));
}

void DoubleWheelView::RotateWheels() {
  // Each wheel has its own slice count, so the same index can mean a different angle on the two.
  _zelWheelGroup->SetLocalEuler(TurnTo(last.ZelWheelIndex, last.ZelWheelCount));
  _multiWheelGroup->SetLocalEuler(TurnTo(last.MultiWheelIndex, last.MultiWheelCount));
}

void AnimationTriggerThroughEvents::Describe(Core::TypeTable<AnimationTriggerThroughEvents>& type) {
  type.Base<Engine::Component>()
      .Field("animator", &AnimationTriggerThroughEvents::animator)
      .Method("SetTrigger", &AnimationTriggerThroughEvents::SetTrigger);
}

void AnimationTriggerThroughEvents::SetTrigger(std::string payload) {
  // The payload is split at the first comma: \"2,Open\" sets the trigger Open on the animator at
  // index 2. All that follows the comma, spaces included, belongs to the name.
  const std::size_t comma = payload.find(',');
  if (comma == std::string::npos)
    throw std::invalid_argument("An animation trigger needs an index and a name");
  const std::int32_t index = Core::ParseInt32(payload.substr(0, comma));
  Core::At(animator, index)->SetTrigger(payload.substr(comma + 1));
}

// The strings are the names the tasks are registered under and are separate from the class names,
// some of which differ; renaming a class does not change them.
void RegisterBonusTasks(Core::TypeRegistry& registry) {
  registry.Add<BonusOutroPopupView, BigMoneyView, PrizeEnvelopeView, PrizeEnvelopesContainerView,
               MultiPointerEnvelopeView, MultiPointerView, DoubleWheelView, AnimationTriggerThroughEvents>();
  RFKTask<WaitForBigMoneyCountupTask>(registry, "WaitForBigMoneyCountupTask");
  RFKTask<StartPrizeEnvelopesTask>(registry, "StartPrizeEnvelopes");
  RFKTask<StartMultiPointerEnvelopePickerTask>(registry, "StartMultiPointerEnvelopePicker");
  RFKTask<MultiPointerEnvelopePickerResetTask>(registry, "MultiPointerEnvelopePickerReset");
  RFKTask<MultiPointerRotateWheelTask>(registry, "MultiPointerRotateWheel");
  RFKTask<StartDoubleWheelTask>(registry, "StartDoubleWheel");
  RFKTask<DoubleWheelRotateWheelsTask>(registry, "DoublWheelRotateWheelsTask");
}

}  // namespace Qor::Slots::ZelVegas
