// The calendar popup's views: seven days, the reward panel, the streak bar and its gift boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bonus_calendar/bonus_calendar_service.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/sound_source.h"
#include "engine/ui/widgets.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::BonusCalendar {

// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string GetOrdinal(std::int32_t number);

// Shows a reward's token and medallion amounts.
class BonusCalendarRewardView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BonusCalendarRewardView>& type);

  // Subclasses extend this and call it, as it is what stores the reward and fills the amounts.
  virtual void SetReward(RewardPtr reward);
  // Only stores the flag and doesn't redraw. On a day tile, call it before SetReward, which picks
  // the animator state from it.
  virtual void SetReadyStatus(bool ready) { readyToCollect = ready; }
  const RewardPtr& Reward() const { return rewardInfo; }

 protected:
  Core::Ref<BonusCalendarReward> chipsReward;
  Core::Ref<BonusCalendarReward> medallionsReward;
  Core::Ref<Engine::Node> rewardSeparator;
  // Shared with whoever supplied it. A day tile reads IsCollected from this record each time it
  // picks its state, so a later change shows at the next SetReward, not by itself.
  RewardPtr rewardInfo;
  bool readyToCollect = false;
};

// One weekday tile of the seven-day window.
class BonusCalendarDayView final : public BonusCalendarRewardView {
 public:
  static void Describe(Core::TypeTable<BonusCalendarDayView>& type);

  void SetReward(RewardPtr reward) override;
  // Takes the same path as a press, with the same checks, so it raises no collect request on a
  // tile that isn't ready.
  void Collect() { ButtonClicked(); }
  void CompleteCollection(Core::Action<> onAnimationComplete);
  // Registered by name in Describe. It marks the end of the claim animation and hands control back
  // to the caller of CompleteCollection.
  void TriggerCollectionAnimationComplete();
  void SetButtonInteractable(bool value);
  void PlayDayHighlightSound();
  Engine::Vec3 CoinsFxOrigin() const;
  Engine::Vec3 MedallionsFxOrigin() const;

  // Asks for the collection and carries the record shown. The tile changes its look only when
  // CompleteCollection is called in answer.
  Core::Event<RewardPtr> CollectRewardEvent;
  // Raised ahead of CollectRewardEvent on the same press, and also on tiles that can't be
  // collected.
  Core::Event<> DayClicked;

 private:
  void OnStart() override;
  void ButtonClicked();
  void PlayState();

  Core::Ref<Engine::Button> buttonComponent;
  Core::Ref<Engine::Animator> animator;
  // This and the next two names are animator states entered directly; claimAnimationTrigger is a
  // trigger that the animator has to react to.
  std::string defaultState = "Default";
  std::string claimedState = "Claimed";
  std::string readyState = "Ready";
  std::string claimAnimationTrigger = "Claim";
  std::string headerString = "DAY {0}";
  std::vector<Core::Ref<Engine::Label>> headerText;
  Core::Ref<Engine::SoundSource> dayHighlightAudioSource;
  Core::Ref<Engine::Node> coinsFxOrigin;
  Core::Ref<Engine::Node> medallionsFxOrigin;
  // Held from CompleteCollection until the claim animation reports its end.
  Core::Action<> collectAnimationCompleteAction;
  // Set when the claim animation starts, not when it ends, so that further presses are refused
  // while it plays.
  bool collectAnimationCompleted = false;
};

// The panel that shows the reward being collected.
class BonusCalendarCollectPanel final : public BonusCalendarRewardView {
 public:
  // A graphic and the clip it plays from when its icon is chosen.
  struct SkeletonInfo {
    static void Describe(Core::TypeTable<SkeletonInfo>& type);
    Core::Ref<Engine::ClipPlayer> skeletonGraphic;
    std::string startingAnimation;
  };
  // An icon serves its own Level and the higher ones up to the next icon with the same Strike.
  // Strike itself has to equal the gift's TargetStreak.
  struct GiftIcon {
    static void Describe(Core::TypeTable<GiftIcon>& type);
    std::int32_t Strike = 0;
    std::int32_t Level = 1;
    // Passed to the panel's animator as the flag named by animatorUpgradeGiftFlag whenever this
    // icon is chosen.
    bool hasUpgradeAnimation = false;
    std::vector<SkeletonInfo> graphics;
  };

  static void Describe(Core::TypeTable<BonusCalendarCollectPanel>& type);

  // Both setters expect a reward that isn't null; they read its day or target to build the title.
  void SetDailyReward(const std::shared_ptr<BonusCalendarDailyRewardInfo>& daily);
  void SetWeeklyReward(const std::shared_ptr<BonusCalendarWeeklyRewardInfo>& gift);
  void OnOpenGiftBoxButtonClick();
  // Sends on the reward last set, without looking at the ready flag, so the listener decides
  // whether it may be collected.
  void Collect() { CollectRewardRequested.Raise(rewardInfo); }

  Core::Event<RewardPtr> CollectRewardRequested;

 private:
  void OnStart() override;

  Core::Ref<Engine::Button> collectButton;
  Core::Ref<Engine::Label> rewardText;
  // The placeholder here and in the next format receives a finished ordinal such as "7th", not a
  // bare number.
  std::string dailyRewardTextFormat = "{0} DAY REWARD";
  std::string giftUnlockedTextFormat = "{0} DAY GIFT UNLOCKED!";
  std::string giftRewardTextFormat = "YOUR GIFT";
  Core::Ref<Engine::Animator> targetAnimator;
  std::string animatorUpgradeGiftFlag = "Upgrade";
  std::vector<GiftIcon> giftIcons;
};

// Ties an animator state to the lowest gift level that uses it; a higher level without its own
// entry falls back to it.
struct GiftAnimation {
  static void Describe(Core::TypeTable<GiftAnimation>& type);
  std::int32_t Level = 1;
  std::string AnimatorState;
};

// A gift box on the streak bar.
class BonusCalendarExtraDayView final : public BonusCalendarRewardView {
 public:
  static void Describe(Core::TypeTable<BonusCalendarExtraDayView>& type);

  void SetReward(RewardPtr reward) override;
  void SetReady();
  void Collect(Core::Action<> completed);
  void Reset();
  // Pass 0 for the gift's present level or 1 to preview the next; the gift record isn't changed.
  void UpdateIcon(std::int32_t additionalLevels);
  void Upgrade();
  void SetInitialState(bool isCollected);
  void SetDayText(const std::string& text);
  void HideHint();
  void SetTouchBlock(bool value);
  void PlayProgressBarCheckPointReachedSound();
  void UpdateAnimationState();
  // The -1 marks a box without a gift. Strikes count up from zero, so it matches none of them.
  std::int32_t TargetStrike() const { return weeklyReward ? weeklyReward->TargetStreak : -1; }
  const std::shared_ptr<BonusCalendarWeeklyRewardInfo>& Gift() const { return weeklyReward; }
  // The streak bar writes this directly. Changing it doesn't redraw the box; call
  // UpdateAnimationState afterwards.
  bool collected = false;
  // Set by SetReady and cleared by Reset. A ready box no longer opens its hint.
  bool ready = false;

  // Raised before the hint appears, which leaves listeners time to close other hints without
  // closing this one.
  Core::Event<std::shared_ptr<BonusCalendarWeeklyRewardInfo>> HintShowEvent;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnItemClicked();
  Core::Routine ShowHint();
  Core::Routine WaitCollected(Core::Action<> completed);
  Core::Routine ResetAgain();
  void PlayIcon(const std::string& state);

  Core::Ref<Engine::Button> itemButton;
  Core::Ref<Engine::Node> hint;
  Core::Ref<Engine::Label> dayText;
  Core::Ref<Engine::Animator> animator;
  std::string defaultState = "Default";
  std::string collectedState = "Collected";
  // Shares its default text with readyState but is used differently: the trigger plays the change
  // to ready, while the state is entered directly when the box is redrawn.
  std::string readyTrigger = "Ready";
  std::string readyState = "Ready";
  std::string collectTrigger = "Collect";
  Core::Ref<Engine::Animator> giftStateAnimator;
  std::vector<GiftAnimation> levelAnimations;
  std::vector<GiftAnimation> upgradeAnimations;
  Core::Ref<Engine::SoundSource> progressBarCheckPointReachedAudioSource;
  // Stops taps from opening a hint; the box can still become ready or be collected.
  bool isTouchBlocked = false;
  std::shared_ptr<BonusCalendarWeeklyRewardInfo> weeklyReward;
  // The icon state last chosen by UpdateIcon, kept so that OnEnable can play it. Empty until an
  // entry has matched.
  std::string targetState;
  // The running hint. It is cancelled before another one starts, so two timers never act on the
  // same node.
  Core::Handle hintRoutine;
};

// Places one strike at a chosen point of the slider, for bars whose marks aren't evenly spaced.
struct FakeDaySliderValue {
  static void Describe(Core::TypeTable<FakeDaySliderValue>& type);
  std::int32_t day = 0;
  float sliderValue = 0;
};

// The streak: a slider that fills, a counter, and the gift boxes.
class BonusCalendarProgressView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BonusCalendarProgressView>& type);

  // Call before SetStrikeValue. It gives the boxes their targets and sets the offset that the
  // counter adds.
  void SetRewards(const WeeklyRewardList& gifts);
  void SetStrikeValue(std::int32_t strike, std::int32_t maxStrikeDays, std::int32_t totalMaxStreak);
  // Returns at once. The callback comes after a pause of one second and the fill of the bar.
  void IncreaseStrike(Core::Action<> onCompleted);
  void ResetStrike();
  // Runs the callback even when the current strike has no gift, so the caller can wait for it on
  // any day.
  void CompleteCollection(Core::Action<> completed);
  void UpdateLastDayIcon();
  void HideAllHints();
  void SetTouchBlock(bool value);
  // The two introduction steps are a pair, progress first and gifts second: the first enables the
  // animator and the second turns it off when idle.
  void ShowFTUEProgressShows();
  void ShowFTUEGiftsShows();
  void PlayProgressBarFillsInSound();
  // The strike without the level offset, so it can be lower than the number on the counter.
  std::int32_t CurrentStrike() const { return currentStrike; }

 private:
  void Init(Core::SignalBus& signalBus) { bus = signalBus; }
  void OnStart() override;
  float ObtainSliderValue() const;
  void UpdateStrikeText();
  Core::Routine UpdateStrikeBar(float nextValue, Core::Action<> onCompleted);
  Core::Routine DisableAnimatorWhenIdle();
  BonusCalendarExtraDayView* GiftAt(std::int32_t strike) const;
  void TriggerHints(const std::shared_ptr<BonusCalendarWeeklyRewardInfo>& gift);

  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Label> strikeText;
  std::string strikeTextFormat = "{0:N0}/{1:N0}";
  Core::Ref<Engine::Slider> strikeSlider;
  // Slider units per second: at 0.5, a step from 3 to 4 takes about two seconds.
  float increaseValuePerSeconds = 0.5f;
  // Optional exceptions to the rule that the slider's value equals the strike. Days not listed
  // need no entry.
  std::vector<FakeDaySliderValue> fakeValues;
  // In the order of the gifts, as SetRewards pairs them by index. UpdateLastDayIcon also relies on
  // it to find the last gift.
  std::vector<Core::Ref<BonusCalendarExtraDayView>> giftDays;
  Core::Ref<Engine::SoundSource> progressBarFillsInAudioSource;
  Core::Ref<Core::SignalBus> bus;
  // Counts within the current gift level and is what box targets are compared with. The offset is
  // added for display only.
  std::int32_t currentStrike = 0;
  std::int32_t totalMaxStreak = 0;
  // 28 for each gift level above the first, so level 1 gives 0 and level 3 gives 56.
  std::int32_t streakIncrement = 0;
};

// The four highlight sounds of the streak bar's introduction.
class BonusCalendarProgressSounds final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BonusCalendarProgressSounds>& type);
  // Takes 1 to 4, matching the field names, and ignores other numbers.
  void PlayFTUEBoxHighlightSound(std::int32_t index);

 private:
  Core::Ref<Engine::SoundSource> ftueBoxHighlight1;
  Core::Ref<Engine::SoundSource> ftueBoxHighlight2;
  Core::Ref<Engine::SoundSource> ftueBoxHighlight3;
  Core::Ref<Engine::SoundSource> ftueBoxHighlight4;
};

// The calendar popup. It decides nothing: its presenter does.
class BonusCalendarView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<BonusCalendarView>& type);

  void SetDailyRewards(const DailyRewardList& rewards, std::int32_t initialDayIndex, bool readyToCollect);
  void SetWeeklyRewards(const WeeklyRewardList& rewards);
  void SetStreakDay(std::int32_t streakDay, std::int32_t totalDays, std::int32_t totalMaxStreak);
  void SetButtonsInteractable(bool value);
  void SetCloseButtonInteractable(bool value);
  void ShowDayReward(const RewardPtr& reward);
  void ShowGiftReward(const RewardPtr& reward);
  void TriggerRewardCollect();
  void CompleteDailyRewardCollection();
  void CompleteGiftRewardCollection(const std::shared_ptr<BonusCalendarWeeklyRewardInfo>& gift);
  void ResetCollectAnimation();
  void ShowStreakLostWarning(BonusCalendarStreakReactivationCost cost);
  void CloseStreakLostWarning(Core::Action<> completed);
  void ResetProgress();
  void ResetStreak();
  void ShowProgressShows();
  void ShowGiftsShows();
  void ClosePopup() override;
  void CompleteRewardCollectionError();
  // Runs `routine` with this popup, which ends it when it closes.
  Core::Handle Run(Core::Routine routine) { return StartRoutine(std::move(routine)); }

  Engine::Vec3 CollectFXOriginGiftReward() const;
  Engine::Vec3 CollectFXOriginOriginGiftTwoRewardsTokens() const;
  Engine::Vec3 CollectFXOriginGiftTwoRewardsMedallions() const;
  Engine::Vec3 CollectFXOriginDailyRewardTokens() const;
  Engine::Vec3 CollectFXOriginDailyRewardMedallions() const;

  bool IsStreakLostWarningPopupShown = false;

  Core::Event<> AnimationIntroCompleted;
  Core::Event<RewardPtr> ClaimDayRewardRequest;
  Core::Event<RewardPtr> ClaimGiftRewardRequest;
  Core::Event<RewardPtr> CollectRewardRequest;
  Core::Event<> DailyRewardCollected;
  Core::Event<std::shared_ptr<BonusCalendarWeeklyRewardInfo>> GiftRewardCollected;
  Core::Event<> EndStreakRequested;
  Core::Event<> GiftUpgradeMessageRequested;
  Core::Event<> RecoverStreakRequested;
  Core::Event<> RequestViewUpdate;
  Core::Event<> InfoButtonTap;
  Core::Event<bool> CloseButtonStateUpdated;

 private:
  // Takes the presenter by value as an owning pointer, so the popup holds it from here on.
  void Init(Core::Own<UI::Presenter<BonusCalendarView>> made);
  void OnStart() override;
  void OnRetire() override;
  // Passes the end of the intro on as an event, so that listeners don't depend on the animator.
  void OnAnimationIntroCompleted() { AnimationIntroCompleted.Raise(); }
  void UpgradeLastGift();
  void ShowGiftUpgradeMessage() { GiftUpgradeMessageRequested.Raise(); }
  void TryResetProgress() {}
  void PlayClaimedStampSound() { Play(claimedStampSound); }
  void PlayRewardCollectedSound() { Play(rewardCollectedSound); }
  void PlayGiftBoxAppearsSound() { Play(giftBoxArrivalSound); }
  void PlayGiftBoxJumpingSound() { Play(giftBoxJumpingSound); }
  void PlayGiftBoxOpeningSound() { Play(giftBoxOpeningSound); }
  void PlayGiftBoxUpgradeSound() { Play(giftBoxUpgradeSound); }
  // The jumping sound is the only one here with a way to stop it. A missing source is ignored.
  void StopGiftBoxJumpingSound() {
    if (giftBoxJumpingSound) giftBoxJumpingSound->Stop();
  }
  void CollectRewardClicked(const RewardPtr& reward);
  void UpdateStreakProgress();
  Core::Routine WaitForIdle(Core::Action<> completed);
  Core::Routine PressCollectAtEndOfFrame();
  void Play(const Core::Ref<Engine::SoundSource>& source) const;
  void HideAllHints() const;

  std::vector<Core::Ref<BonusCalendarDayView>> dayViews;
  Core::Ref<BonusCalendarCollectPanel> collectPanel;
  Core::Ref<BonusCalendarProgressView> progressView;
  Core::Ref<Engine::Node> collectFXOriginGiftOneReward;
  Core::Ref<Engine::Node> collectFXOriginGiftTwoRewardsTokens;
  Core::Ref<Engine::Node> collectFXOriginGiftTwoRewardsMedallions;
  Core::Ref<Engine::Button> collectButton;
  Core::Ref<Engine::Label> streakLostText;
  Core::Ref<Engine::Button> endStreakButton;
  Core::Ref<Engine::Button> continueStreakWithAddsButton;
  Core::Ref<Engine::Button> continueStreakWithTokensButton;
  Core::Ref<Engine::Button> infoPopupButton;
  Core::Ref<Engine::SoundSource> claimedStampSound;
  Core::Ref<Engine::SoundSource> rewardCollectedSound;
  Core::Ref<Engine::SoundSource> giftBoxArrivalSound;
  Core::Ref<Engine::SoundSource> giftBoxJumpingSound;
  Core::Ref<Engine::SoundSource> giftBoxOpeningSound;
  Core::Ref<Engine::SoundSource> giftBoxUpgradeSound;
  // The placeholder makes a trigger for each day: with 3 it reads "CollectRewardDay3". The
  // completion trigger below has none and is the same for every day.
  std::string collectDayRewardTrigger = "CollectRewardDay{0}";
  std::string completeDayRewardTrigger = "CompleteRewardDay";
  std::string collectGiftTrigger = "CollectGift";
  std::string giftIdParameter = "GiftID";
  std::string collectRewardCloseTrigger = "CloseRewardPanel";
  std::string streakEndedTrigger = "StreakEnded";
  std::string streakEndedClosePupupTrigger = "CloseStreakEndPopup";

  // Owned by the popup, so it doesn't outlive the view it works on unless ownership is moved out.
  Core::Own<UI::Presenter<BonusCalendarView>> presenter;
  Core::Ref<BonusCalendarDayView> activeDay;
  bool maxStreakDay = false;
  Core::Handle automaticCollect;
};

}  // namespace Qor::Modules::BonusCalendar
