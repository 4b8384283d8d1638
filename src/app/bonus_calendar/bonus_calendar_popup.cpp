/*
 * Drives the bonus calendar popup: it shows the days and gifts it is given, raises an event for
 * each wish of the player, and plays the animations in between. A collection locks the buttons,
 * shows the reward in the collect panel and raises its requests; the view then waits to be told to
 * complete, runs the closing animations and the progress bar, and unlocks the buttons. The active
 * day, the first one not yet collected, links the calendar to the collection and to the start
 * points of the effects.
 */
#include "app/bonus_calendar/bonus_calendar_views.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/routine.h"
#include "engine/ui/tap_sound.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::BonusCalendar {
namespace {

using Plinth::QorLog;

// One slot for each day of a week; a reward's index modulo 7 picks its slot.
constexpr std::int32_t kDaysShown = 7;
// Has to match the name of the animator's resting state, since WaitForIdle ends only when that
// state is reached.
constexpr char kIdleState[] = "Idle";

// Scene references may be left unset in this view, so a missing button is passed over.
void ButtonInteractable(const Core::Ref<Engine::Button>& button, bool value) {
  if (button) button->SetInteractable(value);
}

}  // namespace

void BonusCalendarView::Describe(Core::TypeTable<BonusCalendarView>& type) {
  using Self = BonusCalendarView;
  // The strings are the keys under which scene data fills the fields and animations call the
  // methods, so they must change together with that data.
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("dayViews", &Self::dayViews)
      .Field("collectPanel", &Self::collectPanel)
      .Field("progressView", &Self::progressView)
      .Field("collectFXOriginGiftOneReward", &Self::collectFXOriginGiftOneReward)
      .Field("collectFXOriginGiftTwoRewardsTokens", &Self::collectFXOriginGiftTwoRewardsTokens)
      .Field("collectFXOriginGiftTwoRewardsMedallions", &Self::collectFXOriginGiftTwoRewardsMedallions)
      .Field("collectButton", &Self::collectButton)
      .Field("streakLostText", &Self::streakLostText)
      .Field("endStreakButton", &Self::endStreakButton)
      .Field("continueStreakWithAddsButton", &Self::continueStreakWithAddsButton)
      .Field("continueStreakWithTokensButton", &Self::continueStreakWithTokensButton)
      .Field("infoPopupButton", &Self::infoPopupButton)
      .Field("claimedStampSound", &Self::claimedStampSound)
      .Field("rewardCollectedSound", &Self::rewardCollectedSound)
      .Field("giftBoxArrivalSound", &Self::giftBoxArrivalSound)
      .Field("giftBoxJumpingSound", &Self::giftBoxJumpingSound)
      .Field("giftBoxOpeningSound", &Self::giftBoxOpeningSound)
      .Field("giftBoxUpgradeSound", &Self::giftBoxUpgradeSound)
      .Field("collectDayRewardTrigger", &Self::collectDayRewardTrigger)
      .Field("completeDayRewardTrigger", &Self::completeDayRewardTrigger)
      .Field("collectGiftTrigger", &Self::collectGiftTrigger)
      .Field("giftIdParameter", &Self::giftIdParameter)
      .Field("collectRewardCloseTrigger", &Self::collectRewardCloseTrigger)
      .Field("streakEndedTrigger", &Self::streakEndedTrigger)
      .Field("streakEndedClosePupupTrigger", &Self::streakEndedClosePupupTrigger)
      .Method("OnAnimationIntroCompleted", &Self::OnAnimationIntroCompleted)
      .Method("UpgradeLastGift", &Self::UpgradeLastGift)
      .Method("ShowGiftUpgradeMessage", &Self::ShowGiftUpgradeMessage)
      .Method("TryResetProgress", &Self::TryResetProgress)
      .Method("PlayClaimedStampSound", &Self::PlayClaimedStampSound)
      .Method("PlayRewardCollectedSound", &Self::PlayRewardCollectedSound)
      .Method("PlayGiftBoxAppearsSound", &Self::PlayGiftBoxAppearsSound)
      .Method("PlayGiftBoxJumpingSound", &Self::PlayGiftBoxJumpingSound)
      .Method("PlayGiftBoxOpeningSound", &Self::PlayGiftBoxOpeningSound)
      .Method("PlayGiftBoxUpgradeSound", &Self::PlayGiftBoxUpgradeSound)
      .Method("StopGiftBoxJumpingSound", &Self::StopGiftBoxJumpingSound);
}

// The presenter registers before the children are wired, so its first refresh happens while the popup opens.
void BonusCalendarView::Init(Core::Own<UI::Presenter<BonusCalendarView>> made) {
  presenter = std::move(made);
  presenter->RegisterView(*this);
}

void BonusCalendarView::OnStart() {
  for (const Core::Ref<BonusCalendarDayView>& day : dayViews) {
    if (!day) continue;
    // Passed on as the view's own event, so a listener need not know the single days.
    day->CollectRewardEvent.Add(this,
                                [this](const RewardPtr& reward) { ClaimDayRewardRequest.Raise(reward); });
    day->DayClicked.Add(this, &BonusCalendarView::HideAllHints);
  }
  if (collectPanel) {
    // Hidden until ShowDayReward or ShowGiftReward fills it.
    collectPanel->GetNode().SetActive(false);
    collectPanel->CollectRewardRequested.Add(this, &BonusCalendarView::CollectRewardClicked);
  }
  if (CloseButton) {
    // The close button sounds when a click is completed, not when it is pressed.
    Core::Ref<Engine::SoundSource> sound = CloseButton->GetNode().Get<Engine::SoundSource>();
    // The press sound's source is taken over, if the button has none of its own, before the
    // component is destroyed. Without the removal the button would sound on the press as well.
    if (auto* pressSound = CloseButton->GetNode().Get<Engine::TapSound>()) {
      if (!sound) sound = pressSound->source;
      pressSound->DestroyComponent();
    }
    if (sound) {
      CloseButton->onClick.Add(this, [sound] {
        // Checked again at the click, as the source may be gone by then.
        if (sound) sound->Play();
      });
    }
    CloseButton->onClick.Add(this, [this] { StartClosePopup(); });
  }
  if (endStreakButton) endStreakButton->onClick.Add(this, [this] { EndStreakRequested.Raise(); });
  // Both buttons raise the same event without saying which was pressed; ShowStreakLostWarning
  // shows at most one of them, according to the cost.
  for (const Core::Ref<Engine::Button>& button :
       {continueStreakWithAddsButton, continueStreakWithTokensButton}) {
    if (button) button->onClick.Add(this, [this] { RecoverStreakRequested.Raise(); });
  }
  if (infoPopupButton) infoPopupButton->onClick.Add(this, [this] { InfoButtonTap.Raise(); });
  PopupScreenView::OnStart();
}

void BonusCalendarView::OnRetire() {
  // ClosePopup may have let the presenter go already, hence the check.
  if (presenter) presenter->Dispose();
  presenter.Reset();
}

void BonusCalendarView::ClosePopup() {
  // Released before the base class closes the popup, so the presenter no longer reacts to a view
  // that is going away.
  if (presenter) presenter->Dispose();
  presenter.Reset();
  PopupScreenView::ClosePopup();
}

// A window that runs past the end of a short calendar leaves its slots empty.
void BonusCalendarView::SetDailyRewards(const DailyRewardList& rewards, std::int32_t initialDayIndex,
                                        bool readyToCollect) {
  QorLog::LogDebug("BonusCalendarView: Start setting daily rewards");
  activeDay = nullptr;
  // The slot follows the day and not the place in the window: a start at index 5 puts 5 and 6 into
  // slots 5 and 6, then 7 to 11 into slots 0 to 4.
  for (std::int32_t i = initialDayIndex; i < initialDayIndex + kDaysShown; ++i) {
    if (!Core::HasIndex(dayViews, i % kDaysShown)) continue;
    const Core::Ref<BonusCalendarDayView>& day = dayViews[static_cast<std::size_t>(i % kDaysShown)];
    if (!day) continue;
    // Slots past the end of the list are hidden and keep their old content.
    day->GetNode().SetActive(Core::HasIndex(rewards, i));
    if (!Core::HasIndex(rewards, i)) continue;
    const auto& reward = rewards[static_cast<std::size_t>(i)];
    // The first uncollected day in the window becomes the active one, and no other day can be
    // marked ready. Entries of the list must not be null.
    if (!reward->IsCollected && !activeDay) activeDay = day;
    day->SetReadyStatus(readyToCollect && activeDay == day);
    day->SetReward(reward);
  }
  QorLog::LogDebug("BonusCalendarView: Complete setting daily rewards");
}

void BonusCalendarView::SetWeeklyRewards(const WeeklyRewardList& rewards) {
  if (progressView) progressView->SetRewards(rewards);
}

void BonusCalendarView::SetStreakDay(std::int32_t streakDay, std::int32_t totalDays,
                                     std::int32_t totalMaxStreak) {
  // True when one more day completes the streak, as with day 27 of 28. UpgradeLastGift relies on
  // it.
  maxStreakDay = totalDays == streakDay + 1;
  if (progressView) progressView->SetStrikeValue(streakDay, totalDays, totalMaxStreak);
}

// Locks or unlocks the calendar around a collection. The collect button is left out, because it
// has to work while the rest is locked.
void BonusCalendarView::SetButtonsInteractable(bool value) {
  if (!value) HideAllHints();
  if (progressView) progressView->SetTouchBlock(!value);
  for (const Core::Ref<BonusCalendarDayView>& day : dayViews) {
    if (day) day->SetButtonInteractable(value);
  }
  SetCloseButtonInteractable(value);
  for (const Core::Ref<Engine::Button>& button :
       {endStreakButton, continueStreakWithAddsButton, continueStreakWithTokensButton, infoPopupButton}) {
    ButtonInteractable(button, value);
  }
}

void BonusCalendarView::SetCloseButtonInteractable(bool value) {
  ButtonInteractable(CloseButton, value);
  // Raised even if the popup has no close button, so listeners can follow the lock.
  CloseButtonStateUpdated.Raise(value);
}

void BonusCalendarView::ShowDayReward(const RewardPtr& reward) {
  QorLog::LogDebug("BonusCalendarView: Day clicked. Reward day: " + reward->Key);
  SetButtonsInteractable(false);
  const auto daily = std::dynamic_pointer_cast<BonusCalendarDailyRewardInfo>(reward);
  if (!daily) return;
  if (collectPanel) {
    collectPanel->GetNode().SetActive(true);
    collectPanel->SetDailyReward(daily);
  }
  // Days count from 1, so the seventh needs care: day 7 and day 14 give slot 7, not 0, and day 8
  // gives slot 1. The number is put into the trigger's name to pick the animation of that slot.
  const std::int32_t slot = daily->Day % kDaysShown == 0 ? kDaysShown : daily->Day % kDaysShown;
  if (Animator) Animator->SetTrigger(Core::Format(collectDayRewardTrigger, slot));
  // A press still pending from an earlier call is dropped, so one reward is not collected twice.
  automaticCollect.Cancel();
  automaticCollect = StartRoutine(PressCollectAtEndOfFrame());
}

// Presses the collect button for the player, so a day's reward needs no second tap. The wait lets
// the panel, activated in this frame, settle first; it is checked again afterwards.
Core::Routine BonusCalendarView::PressCollectAtEndOfFrame() {
  co_await Core::EndOfFrame();
  if (collectPanel) collectPanel->Collect();
}

// Unlike a day's reward, a gift waits for the player to press the collect button.
void BonusCalendarView::ShowGiftReward(const RewardPtr& reward) {
  QorLog::LogDebug("BonusCalendarView: Start the collection of a gift");
  SetButtonsInteractable(false);
  const auto gift = std::dynamic_pointer_cast<BonusCalendarWeeklyRewardInfo>(reward);
  if (collectPanel && gift) {
    collectPanel->GetNode().SetActive(true);
    collectPanel->SetWeeklyReward(gift);
  }
  // The last collection left this button off, and unlocking the others does not turn it on.
  ButtonInteractable(collectButton, true);
  if (Animator && gift) {
    // Set before the trigger, so that the animation starts with the right gift.
    Animator->SetInt(giftIdParameter, gift->TargetStreak);
    Animator->SetTrigger(collectGiftTrigger);
  }
  // The claim goes out as soon as the gift is shown; the later press raises CollectRewardRequest
  // instead.
  ClaimGiftRewardRequest.Raise(reward);
}

void BonusCalendarView::CollectRewardClicked(const RewardPtr& reward) {
  QorLog::LogDebug("BonusCalendarView: Collect reward button clicked. Reward " + (reward ? reward->Key : ""));
  // Turned off first, so a second tap cannot collect the same reward again.
  ButtonInteractable(collectButton, false);
  CollectRewardRequest.Raise(reward);
  Play(rewardCollectedSound);
}

// Collects the active day from outside, as if the day itself had been used. It does nothing when
// no day is left to collect.
void BonusCalendarView::TriggerRewardCollect() {
  if (activeDay) activeDay->Collect();
}

void BonusCalendarView::CompleteDailyRewardCollection() {
  QorLog::LogDebug("BonusCalendarView: Animations to complete the daily reward collection");
  if (Animator) Animator->SetTrigger(completeDayRewardTrigger);
  Play(claimedStampSound);
  // Without an active day there is no stamp to wait for, but the sequence still has to reach
  // DailyRewardCollected.
  if (!activeDay) return UpdateStreakProgress();
  activeDay->CompleteCollection({this, &BonusCalendarView::UpdateStreakProgress});
}

void BonusCalendarView::UpdateStreakProgress() {
  QorLog::LogDebug("BonusCalendarView: Update the progress bar");
  // The last step of a daily collection. The buttons are unlocked before the event, so a listener
  // that locks them again has the last word.
  const auto filled = Core::Action<>(this, [this] {
    SetButtonsInteractable(true);
    DailyRewardCollected.Raise();
  });
  // Without a progress bar the step runs at once, or the buttons would stay locked.
  if (!progressView) return filled();
  progressView->IncreaseStrike(filled);
}

void BonusCalendarView::CompleteGiftRewardCollection(
    const std::shared_ptr<BonusCalendarWeeklyRewardInfo>& gift) {
  QorLog::LogDebug("BonusCalendarView: Animations to complete the gift reward collection");
  if (Animator) Animator->SetTrigger(collectRewardCloseTrigger);
  // The panel closes first, then the progress bar finishes the gift, and then the event is raised.
  // The gift is captured by value and so lives through both waits. Here the event comes before the
  // unlocking, so its listeners run while the buttons are still locked.
  StartRoutine(WaitForIdle({this, [this, gift] {
                              const auto collected = Core::Action<>(this, [this, gift] {
                                GiftRewardCollected.Raise(gift);
                                SetButtonsInteractable(true);
                              });
                              if (!progressView) return collected();
                              progressView->CompleteCollection(collected);
                            }}));
}

void BonusCalendarView::ResetCollectAnimation() {
  // Jumps straight to the resting state without a transition. WaitForIdle is not involved, so the
  // panel is hidden here.
  if (Animator) Animator->Play(kIdleState, 0);
  if (collectPanel) collectPanel->GetNode().SetActive(false);
}

void BonusCalendarView::ShowStreakLostWarning(BonusCalendarStreakReactivationCost cost) {
  QorLog::LogDebug("BonusCalendarView: Show popup for a lost streak recover");
  // The button's parent is switched, so that what lies around the button goes with it. With a cost
  // of None both parents are hidden, and the text drops its question.
  if (continueStreakWithAddsButton && continueStreakWithAddsButton->GetNode().Parent()) {
    continueStreakWithAddsButton->GetNode().Parent()->SetActive(cost ==
                                                                BonusCalendarStreakReactivationCost::WatchAd);
  }
  // This button stands for the price in medallions.
  if (continueStreakWithTokensButton && continueStreakWithTokensButton->GetNode().Parent()) {
    continueStreakWithTokensButton->GetNode().Parent()->SetActive(
        cost == BonusCalendarStreakReactivationCost::PayMedallion);
  }
  if (streakLostText) {
    streakLostText->text = cost == BonusCalendarStreakReactivationCost::None
                               ? "Your Streak has Ended."
                               : "Your Streak has Ended.\nBring it Back?";
  }
  IsStreakLostWarningPopupShown = true;
  if (Animator) Animator->SetTrigger(streakEndedTrigger);
  HideAllHints();
}

void BonusCalendarView::CloseStreakLostWarning(Core::Action<> completed) {
  // Cleared when the closing starts; `completed` runs later, once the animation has come to rest.
  IsStreakLostWarningPopupShown = false;
  if (Animator) Animator->SetTrigger(streakEndedClosePupupTrigger);
  StartRoutine(WaitForIdle(std::move(completed)));
}

Core::Routine BonusCalendarView::WaitForIdle(Core::Action<> completed) {
  // A trigger takes effect when the animator next updates. Without this wait the old state could
  // still be the idle one, and the wait below would end before the animation began.
  co_await Core::EndOfFrame();
  // With no animator there is nothing to wait for, and the callback still runs.
  co_await Core::Until([this] { return !Animator || Animator->CurrentState(0).IsName(kIdleState); });
  if (collectPanel) collectPanel->GetNode().SetActive(false);
  completed();
}

// Goes further than ResetStreak: it also forgets that the last day was near and asks for fresh
// data.
void BonusCalendarView::ResetProgress() {
  maxStreakDay = false;
  if (progressView) progressView->ResetStrike();
  RequestViewUpdate.Raise();
}

void BonusCalendarView::ResetStreak() {
  if (progressView) progressView->ResetStrike();
}

void BonusCalendarView::ShowProgressShows() {
  if (progressView) progressView->ShowFTUEProgressShows();
}

void BonusCalendarView::ShowGiftsShows() {
  if (progressView) progressView->ShowFTUEGiftsShows();
}

void BonusCalendarView::CompleteRewardCollectionError() {
  QorLog::LogDebug("BonusCalendarView: Closing the calendar after an error");
  // Turned on again, as CollectRewardClicked had switched it off. The popup starts to close
  // without waiting for the animation.
  ButtonInteractable(collectButton, true);
  if (Animator) Animator->SetTrigger(collectRewardCloseTrigger);
  StartClosePopup();
}

void BonusCalendarView::UpgradeLastGift() {
  // Acts just when SetStreakDay found the streak one day short of complete.
  if (maxStreakDay && progressView) progressView->UpdateLastDayIcon();
}

void BonusCalendarView::Play(const Core::Ref<Engine::SoundSource>& source) const {
  if (source) source->Play();
}

void BonusCalendarView::HideAllHints() const {
  if (progressView) progressView->HideAllHints();
}

// Where the effect of a gift with one reward starts; without a marker, the popup's own position
// serves.
Engine::Vec3 BonusCalendarView::CollectFXOriginGiftReward() const {
  return collectFXOriginGiftOneReward ? collectFXOriginGiftOneReward->Position() : GetNode().Position();
}

Engine::Vec3 BonusCalendarView::CollectFXOriginOriginGiftTwoRewardsTokens() const {
  // Falls back to the place for a single reward, which has its own fallback, so a position is
  // always found.
  return collectFXOriginGiftTwoRewardsTokens ? collectFXOriginGiftTwoRewardsTokens->Position()
                                             : CollectFXOriginGiftReward();
}

Engine::Vec3 BonusCalendarView::CollectFXOriginGiftTwoRewardsMedallions() const {
  return collectFXOriginGiftTwoRewardsMedallions ? collectFXOriginGiftTwoRewardsMedallions->Position()
                                                 : CollectFXOriginGiftReward();
}

// Has to be read before SetDailyRewards runs again, because the active day then moves on to the
// next uncollected one.
Engine::Vec3 BonusCalendarView::CollectFXOriginDailyRewardTokens() const {
  return activeDay ? activeDay->CoinsFxOrigin() : GetNode().Position();
}

Engine::Vec3 BonusCalendarView::CollectFXOriginDailyRewardMedallions() const {
  return activeDay ? activeDay->MedallionsFxOrigin() : GetNode().Position();
}

}  // namespace Qor::Modules::BonusCalendar
