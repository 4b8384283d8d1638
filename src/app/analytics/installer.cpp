/*
 * Declares the signals that analytics works with and binds the aggregators that report them. Two
 * installers share DeclareLobbySignals: one stops there, while the other goes on to declare the
 * signals of the shop, bonuses, ads, events and games, marks a part of them as needing a
 * subscriber, and then binds the aggregators. The declarations run before the bindings, so the
 * signals are already declared when an eager aggregator subscribes in its constructor. A new
 * signal therefore needs a declaration here, a Listen call in its aggregator and, if silence
 * should be an error, an entry in RequireSubscribers.
 */
#include "app/analytics/installer.h"

#include "app/ads/ads_services.h"
#include "app/ads/ads_signals.h"
#include "app/ads_medallions/ads_medallions.h"
#include "app/ads_temp_unlock/temp_unlock_service.h"
#include "app/analytics/ab_test.h"
#include "app/analytics/ads.h"
#include "app/analytics/bonuses.h"
#include "app/analytics/games.h"
#include "app/analytics/gilded_engine.h"
#include "app/analytics/host_levels.h"
#include "app/analytics/lobby_signals.h"
#include "app/analytics/marketing.h"
#include "app/analytics/marketing_signals.h"
#include "app/analytics/prize_sprint.h"
#include "app/analytics/shell.h"
#include "app/analytics/startup.h"
#include "app/analytics/store.h"
#include "app/bonus_calendar/bonus_calendar_signals.h"
#include "app/daily_bonus/daily_bonus.h"
#include "app/events/event_data.h"
#include "app/events/event_signals.h"
#include "app/events/events_service.h"
#include "app/games/game_configuration.h"
#include "app/gift/gift_service.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/model.h"
#include "app/gilded_engine/signals.h"
#include "app/hourly_bonus/hourly_bonus_panel.h"
#include "app/messaging/messaging_service.h"
#include "app/promotions/promotion_assets.h"
#include "app/users/brightwell_user.h"
#include "engine/device/device.h"
#include "host/game_signals.h"
#include "host/jackpots.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "plinth/device/device_info.h"
#include "plinth/device/native_interface.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/promotions/promotion_service.h"

namespace Qor::Modules::Analytics {
namespace {

// The two using-directives stay inside the function, so the names of Plinth::Analytics and
// PrizeSprint do not spill into the rest of the file.
void DeclareListenedSignals(Core::Container& container) {
  using namespace Plinth::Analytics;
  using namespace PrizeSprint;
  // All of these are named again in RequireSubscribers, so a new prize-sprint signal has to go
  // into both lists to get the same check.
  container.DeclareSignal<PrizeSprintTriggeredSignal, PrizeSprintDisplayedSignal, PrizeSprintFinishedSignal,
                          PrizeSprintRewardedSignal, PrizeSprintScreenChangedSignal,
                          PrizeSprintScreenShownSignal, PrizeSprintClosedSignal,
                          PrizeSprintCelebrationShowSignal, PrizeSprintCelebrationCollectSignal,
                          PrizeSprintCelebrationCloseSignal, SprintPrizeExpiredClickedSignal>();
  // None of the event signals is in RequireSubscribers, so firing one without a listener is not
  // covered by that check.
  container
      .DeclareSignal<Events::EventsEnabledAnalyticSignal, Brightwell::Achievements::EventScreenAnalyticSignal,
                     Brightwell::Achievements::EventButtonClickAnalyticSignal,
                     Brightwell::Achievements::CollectableEventItemDroppedAnalyticSignal,
                     Brightwell::Achievements::CollectableEventNodeAnalyticSignal,
                     Brightwell::Achievements::CollectableEventNodeRewardCompletionAnalyticSignal,
                     Brightwell::Achievements::CollectableEventMinBetPopupAnalyticSignal>();
  // PromotionAssetAvailableSignal is also declared by DeclareLobbySignals, as are
  // ShopTriggeredSignal and GldnTriggerSignal below. AnalyticDataInstaller runs both functions, so
  // DeclareSignal has to accept the same type more than once. The two gift signals are left out of
  // RequireSubscribers, unlike the promotion ones.
  container.DeclareSignal<PromotionAssetAvailableSignal, PromotionAssetLoadedSignal,
                          PromotionAssetShownSignal, PromotionAssetCloseSignal, PromotionAssetClickSignal,
                          GiftClaimedSignal, GiftClaimFailedSignal>();
  // PurchaseSetupFailedSignal is declared here but has no entry in RequireSubscribers, unlike the
  // other signals in this call.
  container.DeclareSignal<PendingPurchaseBeginSignal, PendingPurchaseCancelledSignal,
                          PendingPurchaseFailedSignal, PendingPurchaseCompletedSignal,
                          PurchaseSetupFailedSignal, TaskStartedSignal, TaskCompletedSignal>();
  // All eight shop signals return in RequireSubscribers. ShopTriggeredSignal comes from
  // lobby_signals.h, which is why the lobby list has it too.
  container.DeclareSignal<ShopTriggeredSignal, ShopDisplayedSignal, ShopClosedSignal,
                          ShopElementSelectedSignal, ShopPurchaseBeginSignal, ShopPurchaseFailSignal,
                          ShopPurchaseCompletedSignal, ShopPurchaseCancelledSignal>();
  // Both bonus groups are repeated in full in RequireSubscribers, so the two lists have to be kept
  // in step.
  container.DeclareSignal<DailyBonus::DailyBonusTriggeredSignal, DailyBonus::DailyBonusDisplayedSignal,
                          DailyBonus::DailyBonusTapCollectSignal, DailyBonus::DailyBonusRewardSignal,
                          HourlyBonus::HourlyBonusReadySignal, HourlyBonus::HourlyBonusTriggeredSignal,
                          HourlyBonus::HourlyBonusEnteredSignal, HourlyBonus::HourlyBonusRewardedSignal,
                          HourlyBonus::HourlyBonusStatusSignal>();
  // All ten calendar signals are repeated in RequireSubscribers as well.
  container.DeclareSignal<
      BonusCalendar::BonusCalendarTriggerSignal, BonusCalendar::BonusCalendarScreenOpenSignal,
      BonusCalendar::BonusCalendarScreenResetShownSignal, BonusCalendar::BonusCalendarResetSignal,
      BonusCalendar::BonusCalendarContinueSignal, BonusCalendar::BonusCalendarScreenCloseSignal,
      BonusCalendar::BonusCalendarTimeoutReadySignal, BonusCalendar::BonusCalendarButtonClickSignal,
      BonusCalendar::BonusCalendarCollectSignal, BonusCalendar::BonusCalendarTapSignal>();
  // GldnTriggerSignal is shared with the lobby list. None of this group is named in
  // RequireSubscribers.
  container
      .DeclareSignal<GldnTriggerSignal, GldnEnterSignal, GldnConfigSignal, GldnDropRequestedSignal,
                     GldnCollectedSignal, GldnCloseSignal, GldnPurchaseBeginSignal, GldnPurchaseSuccessSignal,
                     GldnPurchaseFailSignal, GldnPurchaseCancelledSignal, GldnAdsButtonPressedSignal,
                     GldnAdsPopupClosedSignal, GldnAdsShowButtonPressedSignal, GldnAdsRewardedSignal>();
  // The ad signals, here and in the next call, are declared without demanding a subscriber.
  container.DeclareSignal<AdsEnabledSignal, AdsAvailableAnalyticSignal, AdsTriggerAnalyticSignal,
                          AdsShowAnalyticSignal, AdsOpenAnalyticSignal, AdsCloseAnalyticSignal,
                          AdsRewardAnalyticSignal, AdsFailedAnalyticSignal,
                          Ads::AdsRewardedVideoAvailableSignal>();
  container.DeclareSignal<
      AdsTempUnlockGameFeatureAvailableAnalyticSignal, AdsTempUnlockGameAdsUnlockButtonClickedAnalyticSignal,
      AdsTempUnlockGameClosePopupButtonClickedAnalyticSignal,
      AdsTempUnlockGameShowAdsButtonClickedAnalyticSignal, AdsTempUnlockAdsWasDisplayedAnalyticSignal,
      AdsTempUnlockAdsShowingCompleteAnalyticSignal, AdsTempUnlockAdsShowingCloseAnalyticSignal,
      AdsTempUnlockAdsShowingFailAnalyticSignal>();
  // From here to the end of the function, no signal is named in RequireSubscribers, so a game
  // signal may be fired without a listener under that rule.
  container
      .DeclareSignal<Games::GameLoadedSignal, Games::GameExitedSignal, Services::Analytics::AnalyticSignal>();
  container.DeclareSignal<Games::SublobbyTriggeredSignal, Games::SublobbyEnteredSignal,
                          Games::SublobbyRewardSignal, Games::GameTriggeredSignal, Games::GameEnteredSignal,
                          Games::GameClosedSignal, Games::OutOfTokensSignal, Games::BetConfigurationSignal,
                          Games::BetLevelChangedSignal, Games::SpinSessionCompletedSignal,
                          Games::FirstSpinOfSessionSignal>();
  container
      .DeclareSignal<Games::AutoSpinsBeginSignal, Games::AutoSpinsEndSignal, Games::AutoSpinsCancelledSignal,
                     Games::MinigameBeginSignal, Games::MinigameEndedSignal, Games::MinigameExtraSignal,
                     Games::MinigameRewardSignal, Games::SpinServiceErrorSignal, Games::PaytableOpenedSignal,
                     Games::PaytableClickedSignal, Games::PaytableClosedSignal>();
  container.DeclareSignal<Games::BingoGameStartedSignal, Games::BingoGamePlayedSignal,
                          Games::BingoPausedSignal, Games::BingoSpeedChangedSignal, Games::BingoJackpotSignal,
                          Games::BoostPurchaseBeginSignal, Games::BoostPurchaseSuccessSignal,
                          Games::BoostPurchaseFailSignal, Games::BoostPurchaseCancelSignal>();
  container.DeclareSignal<Games::PokerRoundStartSignal, Games::PokerDoubleGameSignal,
                          Games::PokerDoubleNoThanksSignal, Games::PokerSpeedChangedSignal,
                          Games::PokerBetChangedSignal, Games::PokerRoundOverSignal>();
}

// Both installers call this, so a signal added here also reaches a container that has no
// aggregators. Put a signal here when lobby code fires it and in DeclareListenedSignals when just
// the full analytics set-up needs it.
void DeclareLobbySignals(Core::Container& container) {
  // Both types derive from Plinth's AnalyticSignal and fill in its group and code themselves, yet
  // they are declared under their own types.
  container.DeclareSignal<DebugSuccessAnalyticSignal, DebugFailAnalyticSignal>();
  // HostClosedSignal has no entry in RequireSubscribers, although HostTriggeredSignal and
  // HostShownSignal do.
  container.DeclareSignal<LobbyScreenShowSignal, GldnTriggerSignal, ShopTriggeredSignal, HostTriggeredSignal,
                          HostShownSignal, HostClosedSignal>();
  // The four steps are declared under their own types; their common base,
  // PurchaseCommandBaseSignal, is not declared as a signal.
  container.DeclareSignal<PurchaseCommandBeginSignal, PurchaseCommandCompleteSignal,
                          PurchaseCommandFailSignal, PurchaseCommandCancelledSignal>();
  // AttRequestProcessedSignal is the one signal in this call that RequireSubscribers leaves out.
  container.DeclareSignal<SettingsScreenOpenSignal, SettingsButtonClickedSignal, SettingsScreenClosed,
                          CPRAPopUpOpenCloseSignal, AttRequestProcessedSignal>();
  container.DeclareSignal<RateUsTriggeredSignal, RateUsPopupOpenedSignal, RateUsPopupClosedSignal,
                          RateUsButtonClickedSignal>();
  container.DeclareSignal<ProfileScreenSignal, ProfileButtonClickSignal, ProfileInputFieldSignal,
                          ProfileSignUpSignal>();
  // LevelUpRewardSignal derives from LevelUpSignal but is declared separately, and the
  // progressions aggregator has a separate handler for it.
  container.DeclareSignal<LevelUpSignal, LevelUpRewardSignal, LevelUpScreenShownSignal, LevelUpPlayGameSignal,
                          LevelUpPlayLaterSignal>();
  // These six match the six Listen calls in the constructor of SwrveAnalyticsAggregator.
  container.DeclareSignal<SwrvePopupTriggeredSignal, SwrvePopupShownSignal, SwrvePopupClosedSignal,
                          SwrvePopupUserClickSignal, SwrvePushOpenedSignal, SwrveStartupTimeoutSignal>();
  container
      .DeclareSignal<JumbotronTriggerSignal, JumbotronShowSignal, JumbotronSwipeSignal,
                     JumbotronButtonClickedSignal, JumbotronClosedSignal, AnnouncementConfigFailSignal>();
  container.DeclareSignal<PromotionAssetAvailableSignal>();
}

// The fold expands to one call per type, from left to right: Require<A, B>(container) declares A
// and then B. The container type is fixed, so a caller spells out just the signals.
template <class... Signal>
void Require(Core::Container& container) {
  (container.DeclareSignalWithSubscriber<Signal>(), ...);
}

// The signals that an aggregator always listens to: one fired while none does is an error.
void RequireSubscribers(Core::Container& container) {
  using namespace Plinth::Analytics;
  using namespace PrizeSprint;
  // The types listed in this function have already been declared by one of the two functions
  // above, and are now declared again in the stricter form. Removing the last Listen call for one
  // of them means taking it out here too, or firing it becomes an error.
  Require<PendingPurchaseBeginSignal, PendingPurchaseCancelledSignal, PendingPurchaseFailedSignal,
          PendingPurchaseCompletedSignal, LobbyScreenShowSignal, ShopTriggeredSignal, ShopDisplayedSignal,
          ShopClosedSignal, ShopElementSelectedSignal, ShopPurchaseBeginSignal, ShopPurchaseFailSignal,
          ShopPurchaseCompletedSignal, ShopPurchaseCancelledSignal>(container);
  Require<DailyBonus::DailyBonusTriggeredSignal, DailyBonus::DailyBonusDisplayedSignal,
          DailyBonus::DailyBonusTapCollectSignal, DailyBonus::DailyBonusRewardSignal,
          HourlyBonus::HourlyBonusReadySignal, HourlyBonus::HourlyBonusTriggeredSignal,
          HourlyBonus::HourlyBonusEnteredSignal, HourlyBonus::HourlyBonusRewardedSignal,
          HourlyBonus::HourlyBonusStatusSignal>(container);
  Require<LevelUpSignal, LevelUpRewardSignal, LevelUpScreenShownSignal, LevelUpPlayGameSignal,
          LevelUpPlayLaterSignal>(container);
  // SwrveAnalyticsAggregator subscribes to all six in its constructor and keeps no handles to
  // cancel them.
  Require<SwrvePopupTriggeredSignal, SwrvePopupShownSignal, SwrvePopupUserClickSignal, SwrvePopupClosedSignal,
          SwrvePushOpenedSignal, SwrveStartupTimeoutSignal>(container);
  // PromotionAssetAnalyticsAggregator answers these five until its Dispose cancels the
  // subscriptions.
  Require<PromotionAssetLoadedSignal, PromotionAssetAvailableSignal, PromotionAssetShownSignal,
          PromotionAssetClickSignal, PromotionAssetCloseSignal>(container);
  Require<HostTriggeredSignal, HostShownSignal, ProfileScreenSignal, ProfileInputFieldSignal,
          ProfileButtonClickSignal, ProfileSignUpSignal, SettingsButtonClickedSignal,
          SettingsScreenOpenSignal, SettingsScreenClosed, CPRAPopUpOpenCloseSignal>(container);
  // JumbotronAnalyticsAgregator meets this demand with one Listen call for each of the six.
  Require<JumbotronTriggerSignal, JumbotronShowSignal, JumbotronSwipeSignal, JumbotronClosedSignal,
          JumbotronButtonClickedSignal, AnnouncementConfigFailSignal>(container);
  Require<PurchaseCommandBeginSignal, PurchaseCommandCompleteSignal, PurchaseCommandFailSignal,
          PurchaseCommandCancelledSignal, TaskStartedSignal, TaskCompletedSignal>(container);
  Require<PrizeSprintTriggeredSignal, PrizeSprintDisplayedSignal, PrizeSprintFinishedSignal,
          PrizeSprintRewardedSignal, PrizeSprintScreenChangedSignal, PrizeSprintScreenShownSignal,
          PrizeSprintClosedSignal, PrizeSprintCelebrationShowSignal, PrizeSprintCelebrationCollectSignal,
          PrizeSprintCelebrationCloseSignal, SprintPrizeExpiredClickedSignal>(container);
  Require<RateUsTriggeredSignal, RateUsPopupOpenedSignal, RateUsPopupClosedSignal, RateUsButtonClickedSignal>(
      container);
  Require<BonusCalendar::BonusCalendarTriggerSignal, BonusCalendar::BonusCalendarScreenOpenSignal,
          BonusCalendar::BonusCalendarScreenResetShownSignal, BonusCalendar::BonusCalendarResetSignal,
          BonusCalendar::BonusCalendarContinueSignal, BonusCalendar::BonusCalendarScreenCloseSignal,
          BonusCalendar::BonusCalendarTimeoutReadySignal, BonusCalendar::BonusCalendarButtonClickSignal,
          BonusCalendar::BonusCalendarCollectSignal, BonusCalendar::BonusCalendarTapSignal>(container);
}

}  // namespace

// Declares without demanding subscribers and binds no aggregator, so a container set up by this
// installer alone can have these signals fired with nobody listening.
void AnalyticsSignalsInstaller::InstallBindings(Core::Container& container) {
  DeclareLobbySignals(container);
}

void AnalyticDataInstaller::Describe(Core::TypeTable<AnalyticDataInstaller>& type) {
  // Ties each text name to a member. The text is not derived from the member, so renaming one
  // leaves the other as it is.
  type.Base<InstallerComponent>()
      .Field("_statesToBeAnalyzed", &AnalyticDataInstaller::_statesToBeAnalyzed)
      .Field("StatesAnalysisEnabled", &AnalyticDataInstaller::StatesAnalysisEnabled);
}

// Runs in three stages: plain declarations, the demand for subscribers, then the bindings. The
// demand can be made safely only together with the bindings below, since those aggregators are the
// ones that subscribe.
void AnalyticDataInstaller::InstallBindings(Core::Container& container) {
  DeclareLobbySignals(container);
  DeclareListenedSignals(container);
  RequireSubscribers(container);
  // The host, progression and marketing aggregators take this one by reference in their
  // constructors and draw their shared data blocks from it.
  container.Bind<GeneralDataAnalyticsAggregator>().Eager();
  container.Bind<PendingPurchasesAnalyticsAggregator>().Eager();
  container.Bind<PurchaseAnalyticsAggregator>().Eager();
  container.Bind<ShopAnalyticsAggregator>().Eager();
  container.Bind<DailyBonusAnalyticsAggregator>().Eager();
  container.Bind<HourlyBonusAnalyticsAggregator>().Eager();
  container.Bind<StartupAnalyticsAggregator>().Eager();
  container.Bind<ProgressionsAnalyticsAggregator>().Eager();
  container.Bind<SwrveAnalyticsAggregator>().Eager();
  container.Bind<PromotionAssetAnalyticsAggregator>().Eager();
  // The list of states is handed over as an extra constructor argument. It is read at this moment,
  // so _statesToBeAnalyzed has to be filled before InstallBindings runs.
  container.Bind<EngineeringAnalyticsAggregator>().With(_statesToBeAnalyzed).Eager();
  container.Bind<HostAnalyticsAggregator>().Eager();
  container.Bind<ProfileAnalyticsAgregator>().Eager();
  container.Bind<SettingsAnalyticsAgregator>().Eager();
  container.Bind<JumbotronAnalyticsAgregator>().Eager();
  container.Bind<PurchaseCommandAnalyticsAgregator>().Eager();
  container.Bind<PrizeSprintAnalyticsAggregator>().Eager();
  container.Bind<GiftAnalyticsAggregator>().Eager();
  container.Bind<MultiusePopupAnalyticsAgregator>().Eager();
  container.Bind<AdsAnalyticsAggregator>().Eager();
  container.Bind<RateUsAnalyticsAggregator>().Eager();
  container.Bind<AdsTempUnlockGamesAnalyticsAggregator>().Eager();
  // SwrveAnalyticsAggregator and GiftAnalyticsAggregator, bound further up, take this one by
  // reference. The container thus has to resolve it for them whatever the order of these lines.
  container.Bind<EventsDataAnalyticsAggregator>().Eager();
  container.Bind<EventsAnalyticsAggregator>().Eager();
  container.Bind<BonusCalendarAnalyticsAggregator>().Eager();
  // Also bound under its interface, so other code can ask for IGamesAnalyticsAggregator without
  // knowing the class.
  container.Bind<GamesAnalyticsAggregator>().As<IGamesAnalyticsAggregator>().Eager();
  container.Bind<GildedEngineAnalyticsAggregator>().Eager();
  // The one binding here without Eager: nothing in this installer asks for the service to be made
  // up front.
  container.Bind<Services::Analytics::ABTest::ABTestService>()
      .As<Services::Analytics::ABTest::IABTestService>();
}

}  // namespace Qor::Modules::Analytics
