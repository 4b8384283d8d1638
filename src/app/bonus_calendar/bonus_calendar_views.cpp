/*
 * Drives the widgets of a reward calendar: day tiles, the panel for the reward being collected,
 * and a streak bar with gift boxes. A reward record goes in through SetReward, which stores it and
 * fills the amounts, and taps come back out as events, so these views ask for a collection but
 * never mark a record collected. The owner answers by calling CompleteCollection with a callback
 * that runs when the matching animation has ended. The streak bar finds the box to light up by
 * comparing its current strike with each box's target, so gifts have to be set before the strike.
 * Waits and fills run as routines over several frames.
 */
#include "app/bonus_calendar/bonus_calendar_views.h"

#include <algorithm>

#include "app/bonus_calendar/bonus_calendar_signals.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/routine.h"
#include "engine/input/input.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::BonusCalendar {
namespace {

using Plinth::QorLog;

// Seconds between the gift box entering its collected state and the completion callback.
constexpr float kIconWaitAfterCollected = 0.3f;
constexpr double kHintSeconds = 3.0;
// Frames over which ResetAgain repeats a gift box's reset.
constexpr int kResetFrames = 5;

void SetActive(const Core::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// Without an authored origin, effects start from the view's own node.
Engine::Vec3 PositionOf(const Core::Ref<Engine::Node>& node, const Engine::Node& fallback) {
  return node ? node->Position() : fallback.Position();
}

void Interactable(const Core::Ref<Engine::Button>& button, bool value) {
  if (button) button->SetInteractable(value);
}

}  // namespace

// The last digit picks the suffix, except that 11 to 13 in the last two digits keep "th". So 112
// leaves 12 and gives "112th", while 122 leaves 22, passes the range test and gives "122nd".
std::string GetOrdinal(std::int32_t number) {
  const std::int32_t hundreds = number % 100;
  std::string suffix = "th";
  if (hundreds < 11 || hundreds > 13) {
    if (number % 10 == 1) suffix = "st";
    if (number % 10 == 2) suffix = "nd";
    if (number % 10 == 3) suffix = "rd";
  }
  return std::to_string(number) + suffix;
}

// Reward view

void BonusCalendarRewardView::Describe(Core::TypeTable<BonusCalendarRewardView>& type) {
  using Self = BonusCalendarRewardView;
  type.Base<Component>()
      .Field("chipsReward", &Self::chipsReward)
      .Field("medallionsReward", &Self::medallionsReward)
      .Field("rewardSeparator", &Self::rewardSeparator);
}

// A null reward replaces the stored one but leaves the widgets as they were. Otherwise each amount
// widget is shown only when its amount is above zero.
void BonusCalendarRewardView::SetReward(RewardPtr reward) {
  rewardInfo = std::move(reward);
  if (!rewardInfo) return;
  const bool tokens = rewardInfo->ChipsReward > 0;
  const bool medallions = rewardInfo->MedallionsReward > 0;
  if (chipsReward) {
    chipsReward->GetNode().SetActive(tokens);
    chipsReward->SetReward(rewardInfo->ChipsReward);
  }
  if (medallionsReward) {
    medallionsReward->GetNode().SetActive(medallions);
    medallionsReward->SetReward(rewardInfo->MedallionsReward);
  }
  // The separator stands between two amounts, so a reward with only tokens or only medallions
  // hides it.
  SetActive(rewardSeparator, rewardInfo->ChipsReward >= 1 && medallions);
}

// Day tile

void BonusCalendarDayView::Describe(Core::TypeTable<BonusCalendarDayView>& type) {
  using Self = BonusCalendarDayView;
  type.Base<BonusCalendarRewardView>()
      .Field("buttonComponent", &Self::buttonComponent)
      .Field("animator", &Self::animator)
      .Field("defaultState", &Self::defaultState)
      .Field("claimedState", &Self::claimedState)
      .Field("readyState", &Self::readyState)
      .Field("claimAnimationTrigger", &Self::claimAnimationTrigger)
      .Field("headerString", &Self::headerString)
      .Field("headerText", &Self::headerText)
      .Field("dayHighlightAudioSource", &Self::dayHighlightAudioSource)
      .Field("coinsFxOrigin", &Self::coinsFxOrigin)
      .Field("medallionsFxOrigin", &Self::medallionsFxOrigin)
      .Method("TriggerCollectionAnimationComplete", &Self::TriggerCollectionAnimationComplete)
      .Method("PlayDayHighlightSound", &Self::PlayDayHighlightSound);
}

// Plays the state again for a reward that was set before the start; with no reward yet, PlayState
// does nothing.
void BonusCalendarDayView::OnStart() {
  if (buttonComponent) buttonComponent->onClick.Add(this, &BonusCalendarDayView::ButtonClicked);
  PlayState();
}

// Prepares the tile for a new claim. A reward that isn't a daily one is still stored, but the cast
// gives null and the headers keep their old text.
void BonusCalendarDayView::SetReward(RewardPtr reward) {
  const auto daily = std::dynamic_pointer_cast<BonusCalendarDailyRewardInfo>(reward);
  for (const Core::Ref<Engine::Label>& header : headerText) {
    // With the default "DAY {0}", a UiDay of 3 reads "DAY 3".
    if (header && daily) header->text = Core::Format(headerString, daily->UiDay);
  }
  // Reopens the gate in ButtonClicked that CompleteCollection closed for the previous reward.
  collectAnimationCompleted = false;
  // The move empties the parameter, so the cast to a daily reward has to come before it.
  BonusCalendarRewardView::SetReward(std::move(reward));
  PlayState();
}

// Ready wins over claimed: a tile that is ready plays readyState whatever IsCollected says. The
// state is entered directly, without a transition.
void BonusCalendarDayView::PlayState() {
  if (!animator || !rewardInfo) return;
  animator->Play(readyToCollect ? readyState : (rewardInfo->IsCollected ? claimedState : defaultState), 0);
}

// DayClicked goes out on each press, even on a tile that can't be collected. The collect request
// also needs the ready flag, a reward, and no completed collection since the last SetReward.
void BonusCalendarDayView::ButtonClicked() {
  DayClicked.Raise();
  if (readyToCollect && !collectAnimationCompleted && rewardInfo) CollectRewardEvent.Raise(rewardInfo);
}

// Only stores the callback and starts the claim animation. The callback waits for
// TriggerCollectionAnimationComplete, and a second call before then replaces it.
void BonusCalendarDayView::CompleteCollection(Core::Action<> onAnimationComplete) {
  collectAnimationCompleted = true;
  collectAnimationCompleteAction = std::move(onAnimationComplete);
  if (animator) animator->SetTrigger(claimAnimationTrigger);
}

// The member is emptied before the callback runs. A callback that starts another collection can
// therefore store a new one without losing it, and the old one isn't kept for a second run.
void BonusCalendarDayView::TriggerCollectionAnimationComplete() {
  std::exchange(collectAnimationCompleteAction, {})();
}

void BonusCalendarDayView::SetButtonInteractable(bool value) {
  Interactable(buttonComponent, value);
}

void BonusCalendarDayView::PlayDayHighlightSound() {
  if (dayHighlightAudioSource) dayHighlightAudioSource->Play();
}

Engine::Vec3 BonusCalendarDayView::CoinsFxOrigin() const {
  return PositionOf(coinsFxOrigin, GetNode());
}

Engine::Vec3 BonusCalendarDayView::MedallionsFxOrigin() const {
  return PositionOf(medallionsFxOrigin, GetNode());
}

// Reward panel

void BonusCalendarCollectPanel::SkeletonInfo::Describe(Core::TypeTable<SkeletonInfo>& type) {
  type.Field("skeletonGraphic", &SkeletonInfo::skeletonGraphic)
      .Field("startingAnimation", &SkeletonInfo::startingAnimation);
}

void BonusCalendarCollectPanel::GiftIcon::Describe(Core::TypeTable<GiftIcon>& type) {
  type.Field("Strike", &GiftIcon::Strike)
      .Field("Level", &GiftIcon::Level)
      .Field("hasUpgradeAnimation", &GiftIcon::hasUpgradeAnimation)
      .Field("graphics", &GiftIcon::graphics);
}

void BonusCalendarCollectPanel::Describe(Core::TypeTable<BonusCalendarCollectPanel>& type) {
  using Self = BonusCalendarCollectPanel;
  type.Base<BonusCalendarRewardView>()
      .Field("collectButton", &Self::collectButton)
      .Field("rewardText", &Self::rewardText)
      .Field("dailyRewardTextFormat", &Self::dailyRewardTextFormat)
      .Field("giftUnlockedTextFormat", &Self::giftUnlockedTextFormat)
      .Field("giftRewardTextFormat", &Self::giftRewardTextFormat)
      .Field("targetAnimator", &Self::targetAnimator)
      .Field("animatorUpgradeGiftFlag", &Self::animatorUpgradeGiftFlag)
      .Field("giftIcons", &Self::giftIcons)
      .Method("OnOpenGiftBoxButtonClick", &Self::OnOpenGiftBoxButtonClick);
}

void BonusCalendarCollectPanel::OnStart() {
  if (collectButton) collectButton->onClick.Add(this, &BonusCalendarCollectPanel::Collect);
}

// The reward must not be null, as its day is read without a check. A UiDay of 2 gives "2nd DAY
// REWARD" with the default format.
void BonusCalendarCollectPanel::SetDailyReward(const std::shared_ptr<BonusCalendarDailyRewardInfo>& daily) {
  SetReward(daily);
  if (rewardText) rewardText->text = Core::Format(dailyRewardTextFormat, GetOrdinal(daily->UiDay));
}

// A gift without an authored icon shows no icon rather than another gift's.
void BonusCalendarCollectPanel::SetWeeklyReward(const std::shared_ptr<BonusCalendarWeeklyRewardInfo>& gift) {
  // The gift must not be null: its target and level are read below without a check.
  SetReward(gift);
  // Each level above the first adds 28 to the target. A target of 7 at level 1 stays 7; at level 3
  // it becomes 7 + 56 = 63, shown as "63rd".
  const std::int32_t day = gift->TargetStreak + 28 * (gift->UpgradeLevel - 1);
  if (rewardText) rewardText->text = Core::Format(giftUnlockedTextFormat, GetOrdinal(day));
  const GiftIcon* chosen = nullptr;
  // One pass both hides the graphics of every icon, so nothing stays from an earlier gift, and
  // picks the icon to show. The target must match exactly; among the matches, the highest Level
  // not above the gift's wins. With icons for levels 1 and 3, a level 2 gift gets the level 1
  // icon.
  for (const GiftIcon& icon : giftIcons) {
    for (const SkeletonInfo& graphic : icon.graphics) {
      if (graphic.skeletonGraphic) graphic.skeletonGraphic->GetNode().SetActive(false);
    }
    if (icon.Strike == gift->TargetStreak && icon.Level <= gift->UpgradeLevel &&
        (chosen == nullptr || icon.Level > chosen->Level)) {
      chosen = &icon;
    }
  }
  if (chosen == nullptr) return;
  for (const SkeletonInfo& graphic : chosen->graphics) {
    if (!graphic.skeletonGraphic) continue;
    graphic.skeletonGraphic->GetNode().SetActive(true);
    graphic.skeletonGraphic->Play(graphic.startingAnimation);
  }
  if (targetAnimator) targetAnimator->SetBool(animatorUpgradeGiftFlag, chosen->hasUpgradeAnimation);
}

// Swaps the "unlocked" title for the gift title. The text is assigned as it stands, so a
// placeholder in it would not be filled.
void BonusCalendarCollectPanel::OnOpenGiftBoxButtonClick() {
  if (rewardText) rewardText->text = giftRewardTextFormat;
}

// Gift box

void GiftAnimation::Describe(Core::TypeTable<GiftAnimation>& type) {
  type.Field("Level", &GiftAnimation::Level).Field("AnimatorState", &GiftAnimation::AnimatorState);
}

void BonusCalendarExtraDayView::Describe(Core::TypeTable<BonusCalendarExtraDayView>& type) {
  using Self = BonusCalendarExtraDayView;
  type.Base<BonusCalendarRewardView>()
      .Field("itemButton", &Self::itemButton)
      .Field("hint", &Self::hint)
      .Field("dayText", &Self::dayText)
      .Field("animator", &Self::animator)
      .Field("defaultState", &Self::defaultState)
      .Field("collectedState", &Self::collectedState)
      .Field("readyTrigger", &Self::readyTrigger)
      .Field("readyState", &Self::readyState)
      .Field("collectTrigger", &Self::collectTrigger)
      .Field("giftStateAnimator", &Self::giftStateAnimator)
      .Field("levelAnimations", &Self::levelAnimations)
      .Field("upgradeAnimations", &Self::upgradeAnimations)
      .Field("progressBarCheckPointReachedAudioSource", &Self::progressBarCheckPointReachedAudioSource)
      .Method("PlayProgressBarCheckPointReachedSound", &Self::PlayProgressBarCheckPointReachedSound);
}

void BonusCalendarExtraDayView::OnStart() {
  if (itemButton) itemButton->onClick.Add(this, &BonusCalendarExtraDayView::OnItemClicked);
  UpdateAnimationState();
}

// Plays the icon that UpdateIcon chose while the node was inactive and could only store.
void BonusCalendarExtraDayView::OnEnable() {
  if (!targetState.empty()) PlayIcon(targetState);
}

// The reward is copied to the base rather than moved, because the cast after it still needs it. A
// reward that isn't weekly leaves the box without a gift. The collected flag is not taken from the
// record here; the caller sets it.
void BonusCalendarExtraDayView::SetReward(RewardPtr reward) {
  BonusCalendarRewardView::SetReward(reward);
  weeklyReward = std::dynamic_pointer_cast<BonusCalendarWeeklyRewardInfo>(reward);
}

// Jumps straight to the state that fits the flags, with collected ahead of ready. SetReady and
// Collect use triggers instead.
void BonusCalendarExtraDayView::UpdateAnimationState() {
  if (animator) animator->Play(collected ? collectedState : (ready ? readyState : defaultState), 0);
}

void BonusCalendarExtraDayView::SetReady() {
  ready = true;
  if (animator) animator->SetTrigger(readyTrigger);
}

// The flag is set at once, so taps are refused while the animation still runs. The callback
// follows later from WaitCollected.
void BonusCalendarExtraDayView::Collect(Core::Action<> completed) {
  collected = true;
  if (animator) animator->SetTrigger(collectTrigger);
  StartRoutine(WaitCollected(std::move(completed)));
}

Core::Routine BonusCalendarExtraDayView::WaitCollected(Core::Action<> completed) {
  // Lets the frame that set the trigger finish before the animator's state is read.
  co_await Core::EndOfFrame();
  // The callback depends on the animator reaching the state named by collectedState, so the two
  // names have to agree. A box without an animator doesn't wait here.
  co_await Core::Until([this] { return !animator || animator->CurrentState(0).IsName(collectedState); });
  co_await Core::Seconds(kIconWaitAfterCollected);
  completed();
}

// Clears the flags and shows the default state now, then hands over to ResetAgain for the next
// frames. The icon goes back to the state named "1", whatever levelAnimations holds.
void BonusCalendarExtraDayView::Reset() {
  collected = false;
  ready = false;
  UpdateAnimationState();
  if (giftStateAnimator) PlayIcon("1");
  StartRoutine(ResetAgain());
}

// Writes the same reset once in each of the next five frames. A flag set on the box in that time
// is cleared again, so don't make a box ready or collected right after Reset.
Core::Routine BonusCalendarExtraDayView::ResetAgain() {
  for (int frame = 0; frame < kResetFrames; ++frame) {
    co_await Core::NextFrame();
    collected = false;
    ready = false;
    UpdateAnimationState();
  }
}

// A state the animator doesn't have is skipped, and the current icon stays.
void BonusCalendarExtraDayView::PlayIcon(const std::string& state) {
  if (giftStateAnimator && giftStateAnimator->HasState(state)) giftStateAnimator->Play(state, 0);
}

// Picks the entry with the highest Level that doesn't exceed the gift's level plus the extra ones;
// a box without a gift counts as level 1. With entries for 1, 2 and 5, a level 3 gift and one
// extra level ask for 4 and get entry 2.
void BonusCalendarExtraDayView::UpdateIcon(std::int32_t additionalLevels) {
  const std::int32_t level = (weeklyReward ? weeklyReward->UpgradeLevel : 1) + additionalLevels;
  const GiftAnimation* chosen = nullptr;
  for (const GiftAnimation& entry : levelAnimations) {
    if (entry.Level <= level && (chosen == nullptr || entry.Level > chosen->Level)) chosen = &entry;
  }
  // No entry is low enough, so the icon chosen earlier stays.
  if (chosen == nullptr) return;
  targetState = chosen->AnimatorState;
  // On an inactive node the state is only remembered, and OnEnable plays it.
  if (GetNode().ActiveInHierarchy()) PlayIcon(targetState);
}

// Plays the upgrade animation towards the next level, choosing the entry by the same rule as
// UpdateIcon. The gift record keeps its level; only the picture moves ahead.
void BonusCalendarExtraDayView::Upgrade() {
  const std::int32_t level = (weeklyReward ? weeklyReward->UpgradeLevel : 1) + 1;
  const GiftAnimation* chosen = nullptr;
  for (const GiftAnimation& entry : upgradeAnimations) {
    if (entry.Level <= level && (chosen == nullptr || entry.Level > chosen->Level)) chosen = &entry;
  }
  // Without a fitting upgrade animation, the plain icon of the next level is shown instead.
  if (chosen == nullptr) return UpdateIcon(1);
  PlayIcon(chosen->AnimatorState);
}

void BonusCalendarExtraDayView::SetInitialState(bool isCollected) {
  collected = isCollected;
  UpdateIcon(0);
  UpdateAnimationState();
}

void BonusCalendarExtraDayView::SetDayText(const std::string& text) {
  if (dayText) dayText->text = text;
}

// The routine is cancelled as well as the node hidden, so an old timer can't close a hint opened
// later.
void BonusCalendarExtraDayView::HideHint() {
  hintRoutine.Cancel();
  SetActive(hint, false);
}

// Blocking closes an open hint; lifting the block doesn't bring it back.
void BonusCalendarExtraDayView::SetTouchBlock(bool value) {
  isTouchBlocked = value;
  if (value) HideHint();
}

void BonusCalendarExtraDayView::PlayProgressBarCheckPointReachedSound() {
  if (progressBarCheckPointReachedAudioSource) progressBarCheckPointReachedAudioSource->Play();
}

// Hints belong to gifts still to be reached, so a ready or collected box ignores the tap, as does
// one whose hint is already open.
void BonusCalendarExtraDayView::OnItemClicked() {
  if (isTouchBlocked || collected || ready || (hint && hint->ActiveSelf())) return;
  // Has to come before ShowHint starts: the streak bar answers this event by hiding the hints of
  // all its boxes, this one included, which would cancel a routine already running.
  HintShowEvent.Raise(weeklyReward);
  hintRoutine.Cancel();
  hintRoutine = StartRoutine(ShowHint());
}

// Until the next tap anywhere, at most a little over three seconds.
Core::Routine BonusCalendarExtraDayView::ShowHint() {
  SetActive(hint, true);
  // Skips the opening frame, so a pointer release in it doesn't close the hint at once.
  co_await Core::NextFrame();
  double shown = 0;
  while (shown <= kHintSeconds && !Engine::Input::Current().PointerReleased()) {
    shown += Core::Time().delta;
    co_await Core::NextFrame();
  }
  // Keeps the hint active for one more frame after the release. A click on the same box in that
  // frame still finds it open and doesn't show it again.
  co_await Core::NextFrame();
  SetActive(hint, false);
}

// Streak bar

void FakeDaySliderValue::Describe(Core::TypeTable<FakeDaySliderValue>& type) {
  type.Field("day", &FakeDaySliderValue::day).Field("sliderValue", &FakeDaySliderValue::sliderValue);
}

void BonusCalendarProgressView::Describe(Core::TypeTable<BonusCalendarProgressView>& type) {
  using Self = BonusCalendarProgressView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("animator", &Self::animator)
      .Field("strikeText", &Self::strikeText)
      .Field("strikeTextFormat", &Self::strikeTextFormat)
      .Field("strikeSlider", &Self::strikeSlider)
      .Field("increaseValuePerSeconds", &Self::increaseValuePerSeconds)
      .Field("fakeValues", &Self::fakeValues)
      .Field("giftDays", &Self::giftDays)
      .Field("progressBarFillsInAudioSource", &Self::progressBarFillsInAudioSource)
      .Method("PlayProgressBarFillsInSound", &Self::PlayProgressBarFillsInSound);
}

// Each box reports its own tap, and the bar then closes the others, so at most one hint stays
// open.
void BonusCalendarProgressView::OnStart() {
  for (const Core::Ref<BonusCalendarExtraDayView>& gift : giftDays) {
    if (gift) gift->HintShowEvent.Add(this, &BonusCalendarProgressView::TriggerHints);
  }
}

// Gift views beyond the calendar's gifts are hidden rather than filled with another's.
void BonusCalendarProgressView::SetRewards(const WeeklyRewardList& gifts) {
  // Boxes and gifts are paired by index, so a missing view skips its gift rather than shifting the
  // rest. Gifts in the list must not be null.
  for (std::size_t i = 0; i < giftDays.size(); ++i) {
    const Core::Ref<BonusCalendarExtraDayView>& view = giftDays[i];
    if (!view) continue;
    view->GetNode().SetActive(i < gifts.size());
    if (i >= gifts.size()) continue;
    view->SetReward(gifts[i]);
    // SetReward doesn't set this flag, and UpdateAnimationState below reads it, so it is copied in
    // between.
    view->collected = gifts[i]->IsCollected;
    view->UpdateIcon(0);
    view->UpdateAnimationState();
    // Every shown gift overwrites this, so the last one decides what the counter adds to the
    // strike. For a gift at level 2 with target 14 it is 28, and the box reads "42".
    streakIncrement = 28 * (gifts[i]->UpgradeLevel - 1);
    view->SetDayText(std::to_string(gifts[i]->TargetStreak + streakIncrement));
  }
}

// Sets the bar without animation. SetRewards has to run first: the counter adds the
// streakIncrement set there, and GiftAt finds only boxes that have a gift.
void BonusCalendarProgressView::SetStrikeValue(std::int32_t strike, std::int32_t, std::int32_t totalMax) {
  totalMaxStreak = totalMax;
  currentStrike = strike;
  UpdateStrikeText();
  if (strikeSlider) strikeSlider->SetValue(ObtainSliderValue());
  if (BonusCalendarExtraDayView* gift = GiftAt(currentStrike)) gift->SetReady();
}

// The counter changes at once, while the bar follows in UpdateStrikeBar. The bar's goal is worked
// out here, from the strike already raised.
void BonusCalendarProgressView::IncreaseStrike(Core::Action<> onCompleted) {
  ++currentStrike;
  UpdateStrikeText();
  StartRoutine(UpdateStrikeBar(ObtainSliderValue(), std::move(onCompleted)));
}

// Only the strike goes back to zero; streakIncrement and the total stay, so the counter restarts
// from the current level's offset. The boxes go on resetting for a few frames after this returns.
void BonusCalendarProgressView::ResetStrike() {
  currentStrike = 0;
  UpdateStrikeText();
  if (strikeSlider) strikeSlider->SetValue(ObtainSliderValue());
  for (const Core::Ref<BonusCalendarExtraDayView>& gift : giftDays) {
    if (gift) gift->Reset();
  }
}

// The callback is passed on in both cases: to the box at the current strike, which runs it after
// its animation, or called right here when no box has that target.
void BonusCalendarProgressView::CompleteCollection(Core::Action<> completed) {
  if (BonusCalendarExtraDayView* gift = GiftAt(currentStrike)) return gift->Collect(std::move(completed));
  completed();
}

// Walks back from the end to the last active box. SetRewards hides the boxes beyond the list of
// gifts, so they are passed over.
void BonusCalendarProgressView::UpdateLastDayIcon() {
  for (auto gift = giftDays.rbegin(); gift != giftDays.rend(); ++gift) {
    if (*gift && (*gift)->GetNode().ActiveSelf()) return (*gift)->Upgrade();
  }
}

void BonusCalendarProgressView::HideAllHints() {
  for (const Core::Ref<BonusCalendarExtraDayView>& gift : giftDays) {
    if (gift) gift->HideHint();
  }
}

void BonusCalendarProgressView::SetTouchBlock(bool value) {
  for (const Core::Ref<BonusCalendarExtraDayView>& gift : giftDays) {
    if (gift) gift->SetTouchBlock(value);
  }
}

// Enables the animator before setting the trigger. It stays enabled until the gifts step has
// played and DisableAnimatorWhenIdle turns it off.
void BonusCalendarProgressView::ShowFTUEProgressShows() {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->SetTrigger("ProgressShows");
}

// Relies on ShowFTUEProgressShows having enabled the animator.
void BonusCalendarProgressView::ShowFTUEGiftsShows() {
  if (!animator) return;
  animator->SetTrigger("GiftsShows");
  StartRoutine(DisableAnimatorWhenIdle());
}

Core::Routine BonusCalendarProgressView::DisableAnimatorWhenIdle() {
  // Gives the trigger a frame to take effect; otherwise an "Idle" from before it could end the
  // wait at once.
  co_await Core::EndOfFrame();
  co_await Core::Until([this] { return !animator || animator->CurrentState(0).IsName("Idle"); });
  if (animator) animator->SetEnabled(false);
}

void BonusCalendarProgressView::PlayProgressBarFillsInSound() {
  if (progressBarFillsInAudioSource) progressBarFillsInAudioSource->Play();
}

// A strike listed in fakeValues uses its authored slider position, others their own number. With
// an entry of day 1 at 1.5, strike 1 gives 1.5 and strike 2 gives 2. The first entry for a day
// wins.
float BonusCalendarProgressView::ObtainSliderValue() const {
  const auto fake = std::ranges::find(fakeValues, currentStrike, &FakeDaySliderValue::day);
  return fake != fakeValues.end() ? fake->sliderValue : static_cast<float>(currentStrike);
}

// The counter shows the strike across levels: an increment of 28 and a strike of 5 out of 84 read
// "33/84".
void BonusCalendarProgressView::UpdateStrikeText() {
  if (strikeText)
    strikeText->text = Core::Format(strikeTextFormat, streakIncrement + currentStrike, totalMaxStreak);
}

Core::Routine BonusCalendarProgressView::UpdateStrikeBar(float nextValue, Core::Action<> onCompleted) {
  co_await Core::Seconds(1);
  PlayProgressBarFillsInSound();
  // The bar only moves forward: if it already stands at the goal or past it, the loop is skipped.
  // The speed has to be above zero for the loop to end.
  while (strikeSlider && strikeSlider->Value() < nextValue) {
    co_await Core::EndOfFrame();
    const float current = strikeSlider->Value();
    // The clamp stops the last step exactly at the goal. With speed 0.5 and a frame of 0.1
    // seconds, a bar at 2.98 heading for 3 would reach 3.03 and is held at 3.
    strikeSlider->SetValue(
        std::clamp(current + Core::Time().delta * increaseValuePerSeconds, current, nextValue));
  }
  // The box lights up only once the bar has arrived. The callback after it runs whether or not a
  // box has this target.
  if (BonusCalendarExtraDayView* gift = GiftAt(currentStrike)) gift->SetReady();
  onCompleted();
}

// Returns null when no box has this target. Boxes without a gift are left out, because their
// target of -1 is a marker and not a strike. The bar keeps ownership of the box.
BonusCalendarExtraDayView* BonusCalendarProgressView::GiftAt(std::int32_t strike) const {
  for (const Core::Ref<BonusCalendarExtraDayView>& gift : giftDays) {
    if (gift && gift->Gift() && gift->TargetStrike() == strike) return gift.Get();
  }
  return nullptr;
}

// Runs before the tapped box opens its hint, so hiding all of them here doesn't hide the new one.
void BonusCalendarProgressView::TriggerHints(const std::shared_ptr<BonusCalendarWeeklyRewardInfo>& gift) {
  HideAllHints();
  if (bus && gift) bus->Fire(BonusCalendarTapSignal{gift->Key});
}

void BonusCalendarProgressSounds::Describe(Core::TypeTable<BonusCalendarProgressSounds>& type) {
  using Self = BonusCalendarProgressSounds;
  type.Base<Component>()
      .Field("ftueBoxHighlight1", &Self::ftueBoxHighlight1)
      .Field("ftueBoxHighlight2", &Self::ftueBoxHighlight2)
      .Field("ftueBoxHighlight3", &Self::ftueBoxHighlight3)
      .Field("ftueBoxHighlight4", &Self::ftueBoxHighlight4)
      .Method("PlayFTUEBoxHighlightSound", &Self::PlayFTUEBoxHighlightSound);
}

void BonusCalendarProgressSounds::PlayFTUEBoxHighlightSound(std::int32_t index) {
  // The index counts from 1, so 3 plays the third source. Anything outside 1 to 4 is ignored.
  if (index < 1 || index > 4) return;
  const Core::Ref<Engine::SoundSource>* sources[] = {&ftueBoxHighlight1, &ftueBoxHighlight2,
                                                     &ftueBoxHighlight3, &ftueBoxHighlight4};
  if (*sources[index - 1]) (*sources[index - 1])->Play();
}

}  // namespace Qor::Modules::BonusCalendar
