/*
 * Connects the daily reward popup to the calendar service and binds the service, the presenter and
 * their signals in a container. View events become service calls, and the screen is redrawn from
 * the service's model instead of a copy kept here. A collection has two halves that meet in
 * rewardedInfo: the claim asks the service and refetches the calendar, while a coroutine waits for
 * that field before the reward animation starts. Once the view reports the reward as collected,
 * the presenter moves on to a gift, a tip, a redraw or closing.
 */
#include "app/balance/balance_effects.h"
#include "app/bonus_calendar/bonus_calendar_signals.h"
#include "app/bonus_calendar/bonus_calendar_views.h"
#include "app/bonus_calendar/calendar_hall_tile.h"
#include "app/messaging/messaging_service.h"
#include "core/routine.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::BonusCalendar {
namespace {

using Plinth::QorLog;

// OnCollectError compares this code as text and treats it as a successful collection, since the
// reward has already been given.
constexpr char kAlreadyClaimed[] = "3409065";
// This code makes OnCollectError drop the pending animation and reload the calendar instead of
// offering another attempt.
constexpr char kNotClaimable[] = "3409063";
constexpr char kAttentionText[] =
    "Your reward was successfully collected, but there are some internet stability issues that prevent us "
    "from "
    "updating a Daily Calendar.\nPlease, check your internet connection and try again.";
constexpr char kOoops[] = "Ooops, something went wrong";
constexpr char kCheckConnection[] = "Please, check your internet connection and try again.";
constexpr char kInfoTitle[] = "Daily Calendar";
constexpr char kInfoText[] =
    "Collect a reward every day. Each day you collect fills the streak bar, and a gift box on the bar opens "
    "when your streak reaches it. Miss a day and the streak ends, unless you restore it.";

// Drives the calendar popup: filling it, collecting a day and a gift, the tips, the lost streak and closing.
class BonusCalendarPresenter final : public UI::Presenter<BonusCalendarView> {
  using Self = BonusCalendarPresenter;

 public:
  BonusCalendarPresenter(IBonusCalendarService& service, Plinth::ScreenManagement::IScreenManager& screens,
                         Plinth::ScreenManagement::IPopupService& popups,
                         BrightwellUsers::IBrightwellUser& user, Core::SignalBus& bus,
                         Messaging::IMessagingService& messaging)
      : service(service), screens(screens), popups(popups), user(user), bus(bus), messaging(messaging) {
    // Both events can arrive before a view is registered, because the subscription starts in the
    // constructor. That is why BonusReady and StreakLost check view first.
    service.BonusReadyEvent.Add(this, &Self::BonusReady);
    service.StreakLostEvent.Add(this, &Self::StreakLost);
  }

  void RegisterView(BonusCalendarView& registered) override {
    QorLog::LogDebug("BonusCalendarPresenter: Register calendar view");
    // The base call has to come first: the subscriptions below go through view, not through the
    // parameter.
    Presenter::RegisterView(registered);
    view->AnimationIntroCompleted.Add(this, &Self::OnAnimationIntroCompleted);
    view->ClaimDayRewardRequest.Add(this, &Self::OnClaimDayRewardRequest);
    view->ClaimGiftRewardRequest.Add(this, &Self::OnClaimGiftRewardRequest);
    view->CollectRewardRequest.Add(this, &Self::OnCollectRewardRequest);
    view->DailyRewardCollected.Add(this, &Self::OnDailyRewardCollected);
    view->GiftRewardCollected.Add(this, &Self::OnGiftRewardCollected);
    view->EndStreakRequested.Add(this, &Self::EndStreakRequested);
    view->RecoverStreakRequested.Add(this, &Self::RestoreStreak);
    view->GiftUpgradeMessageRequested.Add(
        this, [] { QorLog::LogDebug("BonusCalendarPresenter: Show gift upgrade FTUE"); });
    view->RequestViewUpdate.Add(this, &Self::UpdateView);
    view->InfoButtonTap.Add(this, &Self::OnInfoButtonTap);
    view->CloseButtonStateUpdated.Add(this, &Self::OnCloseButtonStateUpdated);
    UpdateView();
    // Buttons stay off until OnAnimationIntroCompleted turns them on, so a tap cannot start a
    // claim during the intro.
    view->SetButtonsInteractable(false);
    const IBonusCalendarDataModel* calendar = service.Calendar();
    // Reports the day the player is working towards, not the days completed: a streak of 3 is sent
    // as 4. With no calendar loaded the signal carries round 0 and day 1.
    bus.Fire(BonusCalendarScreenOpenSignal{calendar ? calendar->Round() : 0,
                                           calendar ? calendar->StreakValue() + 1 : 1});
  }

  // Subscriptions end with the presenter, so only what closing does is left to do here.
  void Dispose() override {
    // A repeated call must not send the close signal and the completion event twice.
    if (disposed) return;
    disposed = true;
    if (bonusRewardClaimed) messaging.TriggerInappEvent(Messaging::InAppTriggerEvents::DailyBonusClaimed);
    QorLog::LogDebug("BonusCalendarPresenter: Bonus calendar closed");
    bus.Fire(BonusCalendarScreenCloseSignal{bonusRewardClaimed});
    // The waiting coroutine reads rewardedInfo through this presenter, so it is stopped before it
    // can start an animation for a closed popup.
    waitingForReward.Cancel();
    service.SendBonusCompleteEvent();
  }

 private:
  IBonusCalendarDataModel* Calendar() const { return service.Calendar(); }

  // Redraws the popup from the current model. If the view, the calendar or the daily list is
  // absent it returns early, leaving both the screen and updateBlocked as they were.
  void UpdateView() {
    const IBonusCalendarDataModel* calendar = Calendar();
    if (!view || !calendar || calendar->DailyRewards().empty()) return;
    // A redraw ends the hold that a claim placed on BonusReady.
    updateBlocked = false;
    QorLog::LogDebug("BonusCalendarPresenter: Update calendar view");
    // The last argument allows a day to be collected only when the calendar is ready and no gift
    // is waiting. A ready calendar with a pending gift passes false, so the gift has to be taken
    // first.
    view->SetDailyRewards(calendar->DailyRewards(), calendar->InitialDayIndex(),
                          calendar->Ready() && !service.PendingGift());
    view->SetWeeklyRewards(calendar->WeeklyRewards());
    view->SetStreakDay(calendar->StreakValue(), calendar->MaximumStrikeValue(),
                       calendar->TotalMaximumStreak());
    // While the streak is lost the player has to choose between ending and restoring it, so
    // closing is disabled.
    view->SetCloseButtonInteractable(!calendar->StreakLost());
  }

  // Picks one follow-up for the opened popup, in order of priority: a gift left from before, the
  // lost streak, the tip for collecting the first day, then the tip shown after it. The order
  // matters because a calendar can meet several conditions at once, such as a pending gift
  // together with a lost streak.
  void OnAnimationIntroCompleted() {
    view->SetButtonsInteractable(true);
    const IBonusCalendarDataModel* calendar = Calendar();
    if (!calendar) return;
    if (const RewardPtr gift = service.PendingGift()) return view->ShowGiftReward(gift);
    if (calendar->StreakLost()) return ShowWarning(true);
    if (calendar->StreakValue() == 0) return TryShowCollectFirstDayFTUE();
    TryShowFirstDayCollectedFTUE({});
  }

  // Shows the warning with the current price of restoring the streak and disables closing until
  // the player decides. The report flag controls only the signal.
  void ShowWarning(bool report) {
    if (report) bus.Fire(BonusCalendarScreenResetShownSignal{});
    view->ShowStreakLostWarning(service.LostStreakReactivationCost());
    view->SetCloseButtonInteractable(false);
  }

  void BonusReady() {
    // During a claim the service can announce a ready bonus while the reward is still on screen.
    // Redrawing then would change the days under the running animation, so the event is dropped
    // until UpdateView clears the flag.
    if (!view || updateBlocked) return;
    QorLog::LogDebug("BonusCalendarPresenter: Bonus ready event received");
    UpdateView();
  }

  void StreakLost() {
    if (!view) return;
    QorLog::LogDebug("BonusCalendarPresenter: Streak lost event received");
    view->ShowStreakLostWarning(service.LostStreakReactivationCost());
  }

  // The information button explains the calendar; a button that only counted its taps would look dead.
  void OnInfoButtonTap() {
    bus.Fire(BonusCalendarTapSignal{"info"});
    popups.ShowMessageDialog(kInfoTitle, kInfoText);
  }

  // Keeps the back button in step with the popup's close button, so back cannot leave the popup
  // while closing is disabled.
  void OnCloseButtonStateUpdated(bool interactable) {
    interactable ? screens.AllowBackButtonTouch() : screens.BlockBackButtonTouch();
  }

  // Collecting

  void OnClaimDayRewardRequest(const RewardPtr& reward) {
    // Set before the request goes out, because the service may raise BonusReady while handling it.
    updateBlocked = true;
    view->ShowDayReward(reward);
    CollectReward(reward);
  }

  void OnClaimGiftRewardRequest(const RewardPtr& reward) {
    updateBlocked = true;
    CollectReward(reward);
  }

  // Sends the claim and, on success, refetches the calendar before the reward is released to the
  // animation. The lambdas hold the reward by value, since they may run after the caller's
  // reference is gone. It is also the retry entry point for OnCollectError.
  void CollectReward(const RewardPtr& reward) {
    // Clears the previous grant so that the coroutine cannot finish on an old reward. For this to
    // work the claim has to start before the view asks for the collect animation.
    rewardedInfo = nullptr;
    QorLog::LogDebug("BonusCalendarPresenter: Trying to collect the reward " + reward->Key);
    service.CollectReward(reward,
                          {this,
                           [this, reward](const RewardPtr& granted) {
                             // The amounts come from what the service granted, while the key comes
                             // from the reward the player asked for.
                             bus.Fire(BonusCalendarCollectSignal{.reward = reward->Key,
                                                                 .tokens = granted->ChipsReward,
                                                                 .medallions = granted->MedallionsReward});
                             FetchCalendarBonusAfterRewardCollected(granted);
                           }},
                          {this, [this, reward](const std::string& code, const std::string& message) {
                             OnCollectError(reward, code, message);
                           }});
  }

  // Sorts a failed claim into three outcomes: already claimed continues as a success, not
  // claimable reloads the calendar, and any other code offers a retry.
  void OnCollectError(const RewardPtr& reward, const std::string& code, const std::string& message) {
    if (code == kAlreadyClaimed) {
      // No granted reward comes with an error, so the requested one supplies the amounts for both
      // the signal and the animation.
      bus.Fire(BonusCalendarCollectSignal{
          .reward = reward->Key, .tokens = reward->ChipsReward, .medallions = reward->MedallionsReward});
      return FetchCalendarBonusAfterRewardCollected(reward);
    }
    if (code == kNotClaimable) {
      // The collect request already made must not pay a second time once the player taps again.
      waitingForReward.Cancel();
      view->ResetCollectAnimation();
      return service.FetchCalendarBonus(
          {this,
           [this] {
             // UpdateView runs last because it sets the close button from the fresh model: closing
             // is disabled first, then enabled again unless the streak is lost.
             view->SetButtonsInteractable(true);
             view->SetCloseButtonInteractable(false);
             UpdateView();
           }},
          {this, [this] {
             popups.ShowMessageDialog(kOoops, kCheckConnection,
                                      {.buttonText = "Retry", .onClose = {this, &Self::TryClosePopup}});
           }});
    }
    QorLog::LogDebug("BonusCalendarPresenter: Reward collection error shown");
    bus.Fire(BonusCalendarCollectSignal{.reward = reward->Key, .errorCode = code, .errorMessage = message});
    // Closing the dialog repeats the whole claim. The coroutine from the first attempt can stay in
    // place, because rewardedInfo is still null and it goes on waiting for the retry.
    popups.ShowMessageDialog(
        kOoops, kCheckConnection,
        {.buttonText = "Retry", .onClose = {this, [this, reward] {
                                              QorLog::LogDebug(
                                                  "BonusCalendarPresenter: Reward collection "
                                                  "error closed");
                                              CollectReward(reward);
                                            }}});
  }

  // Sets rewardedInfo only after the calendar has been reloaded, since OnDailyRewardCollected
  // later reads the new streak from the model. If the reload fails, the retry repeats only this
  // fetch and never the claim, because the reward has already been granted. The granted reward is
  // passed along unchanged through every attempt.
  void FetchCalendarBonusAfterRewardCollected(const RewardPtr& granted) {
    service.FetchCalendarBonus(
        {this, [this, granted] { rewardedInfo = granted; }},
        {this, [this, granted] {
           QorLog::LogDebug(
               "BonusCalendarPresenter: Fetch calendar data after Reward collection error shown");
           popups.ShowMessageDialog(
               "Attention!", kAttentionText,
               {.buttonText = "Retry", .onClose = {this, [this, granted] {
                                                     QorLog::LogDebug(
                                                         "BonusCalendarPresenter: Fetch "
                                                         "calendar data after Reward "
                                                         "collection error closed");
                                                     FetchCalendarBonusAfterRewardCollected(granted);
                                                   }}});
         }});
  }

  // The collect request and the claim run side by side; the animation waits for both.
  void OnCollectRewardRequest(const RewardPtr& requested) {
    // A null reward is accepted and reported with an empty key.
    bus.Fire(BonusCalendarButtonClickSignal{requested ? requested->Key : ""});
    // Two waiting coroutines would both wake on the same rewardedInfo and play the animation
    // twice, so an earlier one is stopped first.
    waitingForReward.Cancel();
    waitingForReward = view->Run(WaitEndOfRewardCollecting(requested));
  }

  // Takes the pointer by value on purpose: the coroutine keeps its own copy across the wait,
  // whereas a reference could dangle once the caller returns.
  Core::Routine WaitEndOfRewardCollecting(RewardPtr requested) {
    co_await Core::Until([this] { return rewardedInfo != nullptr; });
    StartCollectRewardFlow(requested, rewardedInfo);
  }

  // The requested reward decides which flow runs and the granted one supplies the amounts.
  // Anything that is not a daily reward, including null, follows the gift path, and the cast there
  // may then pass null on to the view.
  void StartCollectRewardFlow(const RewardPtr& requested, const RewardPtr& granted) {
    const bool isDaily = std::dynamic_pointer_cast<BonusCalendarDailyRewardInfo>(requested) != nullptr;
    TriggerRewardAnimation(granted, isDaily,
                           {this, [this, requested, isDaily] {
                              if (isDaily) return view->CompleteDailyRewardCollection();
                              view->CompleteGiftRewardCollection(
                                  std::dynamic_pointer_cast<BonusCalendarWeeklyRewardInfo>(requested));
                            }});
  }

  // Tokens first, then medallions, never together. A reward of neither completes at once.
  void TriggerRewardAnimation(const RewardPtr& granted, bool isDaily, Core::Action<> onComplete) {
    QorLog::LogDebug("BonusCalendarPresenter: Trigger tokens/chips reward animation");
    // Only gifts depend on this flag. A gift of 500 tokens and 2 medallions shows two icons, so
    // each flight starts at its own origin; a gift of 500 tokens alone uses the single gift
    // origin. Daily rewards have separate origins in either case.
    const bool both = granted->ChipsReward >= 1 && granted->MedallionsReward >= 1;
    const Engine::Vec3 tokensFrom = isDaily ? view->CollectFXOriginDailyRewardTokens()
                                            : (both ? view->CollectFXOriginOriginGiftTwoRewardsTokens()
                                                    : view->CollectFXOriginGiftReward());
    const Engine::Vec3 medallionsFrom = isDaily ? view->CollectFXOriginDailyRewardMedallions()
                                                : (both ? view->CollectFXOriginGiftTwoRewardsMedallions()
                                                        : view->CollectFXOriginGiftReward());
    // Built before the tokens fly, because it serves as their completion callback. It holds the
    // reward, the position and onComplete by value, as it can run long after this method has
    // returned.
    const auto flyMedallions = Core::Action<>(this, [this, granted, medallionsFrom, onComplete] {
      if (granted->MedallionsReward < 1) return onComplete();
      bus.Fire(Balance::ContributeBalanceVFXSignal{.Type = FX::VFXType::Medallions,
                                                   .Amount = granted->MedallionsReward,
                                                   .IsBalancePanelAnimate = true,
                                                   .OriginIconPosition = medallionsFrom,
                                                   .Completed = onComplete});
    });
    // With 500 tokens and 2 medallions, the token effect completes into flyMedallions, whose
    // effect completes into onComplete. With 0 and 2 the medallions fly at once. With 500 and 0,
    // flyMedallions finds nothing to show and calls onComplete directly.
    if (granted->ChipsReward < 1) return flyMedallions();
    bus.Fire(Balance::ContributeBalanceVFXSignal{.Type = FX::VFXType::Tokens,
                                                 .Amount = granted->ChipsReward,
                                                 .IsBalancePanelAnimate = true,
                                                 .OriginIconPosition = tokensFrom,
                                                 .Completed = flyMedallions});
  }

  // Chooses what follows a collected day, using the streak that the refetch has already updated.
  void OnDailyRewardCollected() {
    // Dispose reads this flag to send the in-app trigger and to fill in the close signal.
    // Collecting a gift does not set it.
    bonusRewardClaimed = true;
    QorLog::LogDebug("BonusCalendarPresenter: Bonus has been collected");
    const IBonusCalendarDataModel* calendar = Calendar();
    if (!calendar) return;
    // On the first day the redraw and the closing wait for the tip to finish. If the tip was
    // completed earlier, they run immediately.
    if (calendar->StreakValue() == 1) {
      return TryShowFirstDayCollectedFTUE({this, [this] {
                                             UpdateView();
                                             TryClosePopup();
                                           }});
    }
    for (const auto& gift : calendar->WeeklyRewards()) {
      // A streak of 7 opens the gift whose target is 7. Returning here skips the redraw, so
      // BonusReady stays blocked until the gift has been collected as well.
      if (gift->TargetStreak == calendar->StreakValue()) return view->ShowGiftReward(gift);
    }
    UpdateView();
    TryClosePopup();
  }

  void OnGiftRewardCollected(const std::shared_ptr<BonusCalendarWeeklyRewardInfo>& gift) {
    const IBonusCalendarDataModel* calendar = Calendar();
    // One branch is a temporary, so the whole conditional yields a temporary, and the reference
    // keeps it alive until the method ends.
    const auto& gifts = calendar ? calendar->WeeklyRewards() : WeeklyRewardList{};
    UpdateView();
    // A non-empty list also proves that calendar is not null, which the use of MaximumStrikeValue
    // below relies on.
    if (gift && !gifts.empty()) {
      const auto& first = gifts.front();
      // Both gift tips take the upgrade level from the first gift in the list: level 1 for the
      // first gift's tip, level 2 for the tip at the maximum streak. When a tip is shown,
      // PostUpdate runs as its callback instead of directly.
      if (gift->TargetStreak == first->TargetStreak && first->UpgradeLevel == 1 &&
          !user.IsFTUEComplete(Tutorials::FirstGiftCollected)) {
        return service.Show1stGiftCollectedFTUE({this, &Self::PostUpdate});
      }
      if (gift->TargetStreak == calendar->MaximumStrikeValue() && first->UpgradeLevel == 2 &&
          !user.IsFTUEComplete(Tutorials::LastGiftCollected)) {
        return service.ShowLastGiftCollectedFTUE({this, &Self::PostUpdate});
      }
    }
    PostUpdate();
  }

  // Last step after a gift: the popup may close unless the streak is lost, in which case the
  // warning is shown if it is not up already.
  void PostUpdate() {
    const IBonusCalendarDataModel* calendar = Calendar();
    if (!calendar || !calendar->StreakLost()) return TryClosePopup();
    if (!view->IsStreakLostWarningPopupShown) ShowWarning(true);
  }

  // Closes only when nothing is left to collect. A calendar that is still ready keeps the popup
  // open, while an absent calendar lets it close.
  void TryClosePopup() {
    const IBonusCalendarDataModel* calendar = Calendar();
    if (view && (!calendar || !calendar->Ready())) view->StartClosePopup();
  }

  // Tips

  void TryShowCollectFirstDayFTUE() {
    // Both first-day tips check the same tutorial flag, so once it is complete neither appears
    // again.
    if (user.IsFTUEComplete(Tutorials::FirstDayCollected)) return;
    service.ShowCollect1stDayFTUE({this, [this] { view->TriggerRewardCollect(); }});
    // The player is held in the popup until the tip leads to the first collection, so the close
    // button and the back button are both disabled.
    view->SetCloseButtonInteractable(false);
    screens.BlockBackButtonTouch();
  }

  // Calls completed straight away when the tutorial is already done, and otherwise hands it to the
  // service along with the tip. Callers can therefore put their next step in it without checking
  // the flag themselves.
  void TryShowFirstDayCollectedFTUE(Core::Action<> completed) {
    if (user.IsFTUEComplete(Tutorials::FirstDayCollected)) return completed();
    QorLog::LogDebug("BonusCalendarPresenter: Complete initial calendar FTUE");
    view->ShowProgressShows();
    service.Show1stDayCollectedFTUE({this, [this] { view->ShowGiftsShows(); }}, completed);
  }

  // The lost streak

  void EndStreakRequested() {
    QorLog::LogDebug("BonusCalendarPresenter: End of streak popup shown");
    bus.Fire(BonusCalendarTapSignal{"end_streak"});
    // When the streak can no longer be resumed there is nothing to reconsider, so the question is
    // skipped.
    if (!service.CanResumeStreak()) return EndStreak();
    // The labels are swapped against the callback names: "No!" belongs to yesCallback and keeps
    // the streak, while "Yes" belongs to noCallback and ends it.
    popups.ShowYesNoDialog(
        "End Streak?", "Are you sure want to end the streak?", "No!", "Yes",
        {.yesCallback = {this,
                         [this] {
                           bus.Fire(BonusCalendarTapSignal{"end_streak_no"});
                           view->SetButtonsInteractable(true);
                           view->SetCloseButtonInteractable(false);
                           QorLog::LogDebug("BonusCalendarPresenter: Player selected to not end the streak");
                         }},
         .noCallback = {this, &Self::EndStreak}});
  }

  // Reached from the dialog or directly from EndStreakRequested, so the end_streak_yes tap is also
  // sent when no question was asked.
  void EndStreak() {
    view->SetButtonsInteractable(false);
    bus.Fire(BonusCalendarTapSignal{"end_streak_yes"});
    service.ResetCalendar(
        {this,
         [this] {
           bus.Fire(BonusCalendarResetSignal{});
           // The progress is reset and redrawn only after the warning has closed, and the buttons
           // return once the fresh calendar has been drawn.
           view->CloseStreakLostWarning({this, [this] {
                                           view->ResetProgress();
                                           UpdateView();
                                           view->SetButtonsInteractable(true);
                                           view->ResetStreak();
                                         }});
         }},
        {this, [this] {
           // The buttons come back before the dialog, so a player who picks "Ok" returns to the
           // warning and can try again. Only "Close Calendar" has a callback.
           view->SetButtonsInteractable(true);
           QorLog::LogDebug("BonusCalendarPresenter: Error message when reseting streak shown");
           popups.ShowYesNoDialog(
               "Reset Streak Error", "An error happened when resetting your streak, please try again", "Ok",
               "Close Calendar", {.noCallback = {this, [this] { view->StartClosePopup(); }}});
         }});
  }

  void RestoreStreak() {
    // Disabled while the request is running, so a second tap cannot ask for another reactivation.
    // Both outcomes enable the buttons again.
    view->SetButtonsInteractable(false);
    bus.Fire(BonusCalendarTapSignal{"restore_streak"});
    service.ReactivateLostStreak(
        {this, [this] { view->CloseStreakLostWarning({this, &Self::OnStreakRestored}); }},
        {this, [this] {
           view->SetButtonsInteractable(true);
           popups.ShowYesNoDialog(
               "Reactivation Error", "An error happened while reactivating your streak, please try again",
               "Ok", "Close Calendar", {.noCallback = {this, [this] { view->StartClosePopup(); }}});
         }});
  }

  // Continues after the warning has closed. If a day is ready, its collection starts without
  // another tap; otherwise a streak above zero may still bring up the first-day tip.
  void OnStreakRestored() {
    UpdateView();
    view->SetButtonsInteractable(true);
    const IBonusCalendarDataModel* calendar = Calendar();
    if (!calendar) return;
    if (calendar->Ready()) return view->TriggerRewardCollect();
    if (calendar->StreakValue() > 0) TryShowFirstDayCollectedFTUE({});
  }

  // These references are not owned, so the objects behind them must outlive the presenter.
  IBonusCalendarService& service;
  Plinth::ScreenManagement::IScreenManager& screens;
  Plinth::ScreenManagement::IPopupService& popups;
  BrightwellUsers::IBrightwellUser& user;
  Core::SignalBus& bus;
  Messaging::IMessagingService& messaging;
  // Null while a claim is in progress. Becoming non-null is what wakes WaitEndOfRewardCollecting.
  RewardPtr rewardedInfo;
  bool bonusRewardClaimed = false;
  // True from the start of a claim until the next UpdateView that gets past its checks. It holds
  // back BonusReady only; direct calls to UpdateView still redraw.
  bool updateBlocked = false;
  bool disposed = false;
  Core::Handle waitingForReward;
};

}  // namespace

void BonusCalendarInstaller::Describe(Core::TypeTable<BonusCalendarInstaller>& type) {
  using Self = BonusCalendarInstaller;
  // The names are plain strings that the compiler does not compare with the members, so renaming a
  // field means checking its entry by hand.
  type.Base<Engine::InstallerComponent>()
      .Field("IsActiveKey", &Self::IsActiveKey)
      .Field("notificationTitle", &Self::notificationTitle)
      .Field("notificationMessage", &Self::notificationMessage)
      .Field("strikeLostNotificationTitle", &Self::strikeLostNotificationTitle)
      .Field("strikeLostNotificationMessage", &Self::strikeLostNotificationMessage);
}

void BonusCalendarInstaller::InstallBindings(Core::Container& container) {
  // The texts are filled in by position, so their order here must match the order of the members
  // in BonusCalendarTexts.
  container.Bind<BonusCalendarService>().As<IBonusCalendarService>().With(
      BonusCalendarTexts{IsActiveKey, notificationTitle, notificationMessage, strikeLostNotificationTitle,
                         strikeLostNotificationMessage});
  UI::BindViewToPresenter<BonusCalendarView, BonusCalendarPresenter>(container);
  BindHallTilePresenter(container);
  // The presenter fires all seven signals in this group. The balance effect signal it also fires
  // is not declared here.
  container.DeclareSignal<BonusCalendarScreenOpenSignal, BonusCalendarScreenCloseSignal,
                          BonusCalendarScreenResetShownSignal, BonusCalendarButtonClickSignal,
                          BonusCalendarCollectSignal, BonusCalendarTapSignal, BonusCalendarResetSignal>();
  container.DeclareSignal<BonusCalendarTimeoutReadySignal, BonusCalendarContinueSignal,
                          BonusCalendarTriggerSignal>();
}

}  // namespace Qor::Modules::BonusCalendar
