// The lobby, and the two ways of loading it: after a login, and on the way back from somewhere else.
#include "app/ads/ads_service.h"
#include "app/analytics/lobby_signals.h"
#include "app/announcements/announcement_service.h"
#include "app/audio/music.h"
#include "app/bonus_calendar/bonus_calendar_service.h"
#include "app/bonus_hall/bonus_hall.h"
#include "app/deep_links/deep_links.h"
#include "app/events/event_tasks.h"
#include "app/flows/orchestration_initializer.h"
#include "app/flows/session_tasks.h"
#include "app/flows/states.h"
#include "app/free_medallions/free_medallions.h"
#include "app/games/game_tasks.h"
#include "app/gilded_engine/tasks.h"
#include "app/host_notifications/tutorial_tasks.h"
#include "app/hourly_bonus/hourly_bonus_service.h"
#include "app/hud/hud.h"
#include "app/legal/consent_tasks.h"
#include "app/levels/experience.h"
#include "app/lobby/scene_proxies.h"
#include "app/messaging/campaigns.h"
#include "app/messaging/messaging_tasks.h"
#include "app/prize_sprint/prize_sprint_installer.h"
#include "app/promotions/promotions_feature_service.h"
#include "app/store/purchase_listeners.h"
#include "app/users/user.h"
#include "plinth/analytics/signals.h"
#include "plinth/authentication/account_tasks.h"
#include "plinth/balance/balance_tasks.h"
#include "plinth/inventory/inventory_service.h"
#include "plinth/orchestration/basic_tasks.h"
#include "plinth/screens/screen_tasks.h"
#include "plinth/ui/navigation.h"
#include "plinth/ui/user_data_ready.h"
#include "plinth/widgets/widget_tasks.h"

namespace Qor::Common::Orchestration {
namespace {

// Shared by the first lobby tutorial and the FB upgrade tutorial, so both play the same effect.
constexpr char kTutorialCoinsEffect[] = "FTUE Flying chips FX";
// Used only on the way in after a login, between announcing the user data and showing the lobby.
// The way back has no such wait.
constexpr float kLobbyArrivalSeconds = 5;

}  // namespace

// With `expectedValue` false the condition holds as long as the tutorial is not completed. The key
// is wrapped in a list of one because the condition accepts several.
OrchestrationInitializer::Condition OrchestrationInitializer::IsFTUECompleted(const std::string& key,
                                                                              bool expectedValue) {
  return container.Create<Modules::BrightwellUsers::AreFTUEsCompletedCondition>(std::vector{key},
                                                                                expectedValue);
}

// The flag is set only if the tutorial was already completed when the lobby loads, so the load
// that leads to the tutorial does not count and a later one does. Of the two loading states only
// the one after a login adds this step. The bonus calendar in CreatePopupChain waits for the flag.
OrchestrationInitializer::Step OrchestrationInitializer::MarkSecondLobbyLoad() {
  return {CreateTask<SetSessionBoolTask>(SessionKeys::SecondMainLobbyLoadAfterFTUEs, true),
          IsFTUECompleted("dashboardSecond")};
}

// Builds the requests of the login load as one sequence that the caller can place as a single
// task. `loading` is the outer sequence, and it is handed on to the messaging and announcement
// tasks.
OrchestrationInitializer::Sequence OrchestrationInitializer::CreateLobbyFetchSequence(
    const Sequence& loading) {
  using namespace Modules;
  constexpr Retry kRetry = Retry::WithSpinner;

  const Sequence fetch = CreateSequence();
  // The requests all hang on this task, so the spinner is up before the first of them starts.
  const Task spinnerShown =
      fetch->AddTask(CreateTask<Plinth::ScreenManagement::ShowSpinnerTask>("DOWNLOADING ASSETS"));
  // Balances and promotions are kept in variables because further tasks hang on them below.
  // Creating them inside the list would leave nothing to attach those to.
  const Task balances = Retried(CreateTask<Plinth::Balance::FetchAllSupportedBalancesTask>(), kRetry);
  const Task promotions =
      Retried(CreateNamedTask<Promotions::FetchPromotionsTask>("fetchPromotions", "false"), kRetry);
  // The tasks start side by side, so none of them may count on the result of another in the list.
  // Those wrapped in Retried share the spinner kind of retry; the supported games, the bonus
  // calendar and the event are not wrapped. The legal terms are fetched only while LegalChecked is
  // false, so a later lobby load in the same session passes over them.
  Fork(fetch, spinnerShown,
       {
           Retried(CreateTask<Progressions::LoadPlayerProgressionsTask>(), kRetry),
           balances,
           CreateTask<Games::GetSupportedGamesTask>(),
           Retried(CreateTask<Plinth::Inventory::FetchInventoryTask>(), kRetry),
           Retried(CreateTask<Plinth::Progressions::FetchProgressionMapsTask>(), kRetry),
           Retried(CreateTask<Purchases::BrightwellSetupPurchaseServiceTask>(), kRetry),
           Retried(CreateTask<Games::FetchGameConfigsTask>(), kRetry),
           Retried(CreateNamedTask<HourlyBonus::FetchHourlyTask>("fetchHourly", "false"), kRetry),
           CreateTask<BonusCalendar::FetchBonusCalendarTask>(),
           promotions,
           Retried(CreateTask<PrizeSprint::PrizeSprintGetResultsTask>(), kRetry),
           Retried(CreateTask<FreeMedallions::LoadFreeMedallionConfigTask>(), kRetry),
           {Retried(CreateTask<Legal::RetrieveLegalTermsTask>(), kRetry),
            container.Create<BoolSessionCondition>(SessionKeys::LegalChecked, false)},
           CreateTask<SetSessionBoolTask>(SessionKeys::LegalChecked, true),
           Retried(CreateNamedTask<GildedEngine::InitializeGldnTask>("initGldn"), kRetry),
           CreateTask<Brightwell::Achievements::FetchEventTask>(),
       });
  // The ads configuration waits for the balances alone, not for the rest of the fork.
  Chain(fetch, balances, {CreateTask<Ads::FetchAdsConfigTask>()});
  // These run one after another once promotions are in: campaigns first, then messaging, then
  // announcements.
  Chain(
      fetch, promotions,
      {CreateTask<Campaigns::InitCampaignsTask>(), CreateTask<Messaging::SetupMessagingServiceTask>(loading),
       CreateTask<Messaging::Announcements::SetupAnnouncementsTask>(loading)});
  return fetch;
}

void OrchestrationInitializer::ConfigureLoadingDashboardState() {
  using namespace Brightwell;
  using namespace Modules;
  using Plinth::ScreenManagement::HideSpinnerTask;

  const Sequence loading = CreateSequence("loadingDashboardSequence");
  // The whole fetch counts as one task here, so the steps hung on it wait until all its branches
  // are done.
  const Task fetched = loading->AddTask(CreateLobbyFetchSequence(loading));
  // Forked beside the chain below, so no step of the arrival waits for the flag.
  Fork(loading, fetched, {MarkSecondLobbyLoad()});
  // The HUD is created while the spinner is still up. The trigger stands last because it takes the
  // state machine out of this state.
  Chain(loading, fetched,
        {
            CreateTask<Hud::InstantiateHudTask>(),
            CreateTask<HideSpinnerTask>(),
            CreateTask<UI::TriggerUserDataIsReadyTask>(),
            CreateTask<Plinth::Orchestration::Tasks::WaitTask>(kLobbyArrivalSeconds),
            FireTrigger("ShowDashboard", BrightwellTrigger::SHOW_DASHBOARD),
        });

  const Sequence onAbort = CreateSequence();
  Chain(onAbort, nullptr, {CreateTask<Plinth::Authentication::LogoutTask>(), CreateTask<HideSpinnerTask>()});
  // Added without a predecessor, so the jackpot data is cleared without waiting for the logout or
  // the spinner.
  onAbort->AddTask(CreateNamedTask<GildedEngine::ClearGldnJackpotDataTask>("clearGldnJackpot"));
  loading->ExecuteOnAbort(onAbort);

  // Leaving for the lobby lets the loading sequence run to its end, while leaving for LOGOUT stops
  // it. A request for the gilded engine that arrives during loading is dropped.
  ConfigureState(BrightwellState::LOADING_DASHBOARD, OrchestrationCrashAnalyticsFlow::LoadingDashboard,
                 "Loading-Dashboard")
      .Permit(BrightwellTrigger::SHOW_DASHBOARD, BrightwellState::DASHBOARD)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .Ignore(BrightwellTrigger::SHOW_GILDED_ENGINE)
      .OnEntry(Run(loading))
      .OnExit(StopUnless(loading, BrightwellState::DASHBOARD));
}

// The way back repeats only part of the login load: balances, progressions, inventory, bonuses,
// promotions and the gilded engine. Game configurations, purchases, ads, campaigns and the event
// are not fetched again, so anything that must be fresh on return has to be added here.
void OrchestrationInitializer::ConfigureLoadingDashboardInternalState() {
  using namespace Brightwell;
  using namespace Modules;
  constexpr Retry kRetry = Retry::BehindIris;

  const Sequence fetch = CreateSequence();
  // Effects are stopped first, and the requests then start side by side.
  Fork(fetch, fetch->AddTask(StopEffects()),
       {
           Retried(CreateTask<Plinth::Balance::FetchAllSupportedBalancesTask>(), kRetry),
           Retried(CreateTask<Plinth::Progressions::FetchProgressionsTask>(), kRetry),
           Retried(CreateTask<Plinth::Inventory::FetchInventoryTask>(), kRetry),
           Retried(CreateNamedTask<HourlyBonus::FetchHourlyTask>("fetchHourly", "false"), kRetry),
           CreateTask<BonusCalendar::FetchBonusCalendarTask>(),
           Retried(CreateNamedTask<Promotions::FetchPromotionsTask>("fetchPromotions", "false"), kRetry),
           {Retried(CreateTask<Legal::RetrieveLegalTermsTask>(), kRetry),
            container.Create<BoolSessionCondition>(SessionKeys::LegalChecked, false)},
           CreateTask<SetSessionBoolTask>(SessionKeys::LegalChecked, true),
           Retried(CreateNamedTask<GildedEngine::InitializeGldnTask>("initGldn"), kRetry),
       });

  const Sequence loading = CreateSequence("loadingDashboardInternalSequence");
  // Unlike the login path, this one loads the lobby screen itself, and the screen has to be there
  // before the trigger. The music comes after the trigger, so it starts when the state has already
  // been told to change.
  Chain(loading, nullptr,
        {fetch, CreateTask<Plinth::ScreenManagement::ScreenLoadTask>("Dashboard_screen"),
         FireTrigger("ShowDashboard", BrightwellTrigger::SHOW_DASHBOARD),
         CreateTask<Audio::PlayMusicTask>(Audio::MusicTheme::MainLobby)});

  const Sequence onAbort = CreateSequence();
  // No spinner is hidden here, since this path shows none. The two tasks do not wait for each
  // other.
  Fork(onAbort, nullptr,
       {CreateTask<Plinth::Authentication::LogoutTask>(),
        CreateNamedTask<GildedEngine::ClearGldnJackpotDataTask>("clearGldnJackpot")});
  loading->ExecuteOnAbort(onAbort);

  // StopUnless matters more here than after a login: a plain stop on leaving for the lobby would
  // cut off the music task that follows the trigger.
  ConfigureState(BrightwellState::LOADING_DASHBOARD_INTERNAL,
                 OrchestrationCrashAnalyticsFlow::LoadingDashboardInternal)
      .Permit(BrightwellTrigger::SHOW_DASHBOARD, BrightwellState::DASHBOARD)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .Ignore(BrightwellTrigger::SHOW_GILDED_ENGINE)
      .OnEntry(Run(loading))
      .OnExit(StopUnless(loading, BrightwellState::DASHBOARD));
}

OrchestrationInitializer::Sequence OrchestrationInitializer::CreateLegalSequence() {
  using namespace Modules;
  const Task lobbyShown = CreateTask<Plinth::ScreenManagement::HideLoadingScreenTask>();
  lobbyShown->Completed.Add(this, [this] {
    // The flag is still true here on the first visit, because it is cleared only when the whole
    // legal sequence completes. Clearing it at this point would suppress the startup signal below.
    if (initialBoot) bus.Fire<Analytics::LobbyScreenShowSignal>();
  });

  const Sequence legal = CreateSequence();
  Chain(legal, nullptr,
        {lobbyShown, CreateNamedTask<Legal::EvaluateGDPRTask>("evaluateGDPR"),
         CreateNamedTask<Legal::EvaluateTermsOfServiceTask>("evaluateTermsOfService"),
         CreateNamedTask<Legal::LegalOptTask>("legalOpt")});
  legal->Completed.Add(this, [this] {
    // Reads the old value and clears it in one step. The first completion gets true and reports
    // the startup; every later visit gets false and returns. Startup therefore counts as finished
    // only after the legal steps, including the time the player spends on them.
    if (!std::exchange(initialBoot, false)) return;
    bus.Fire(Plinth::Analytics::StartupCompletesSignal{"lobby"});
    Plinth::QorLog::LogDebug(monitor.GenerateRapport("Bootstrap loading times rapport"));
  });
  return legal;
}

// It acts on the first visit of a run, or with `skipsFirst` on all later ones.
OrchestrationInitializer::Task OrchestrationInitializer::CreateInAppTrigger(const std::string& event,
                                                                            bool skipsFirst) {
  using namespace Modules::Messaging;
  // The same value of 1 serves both modes: trigger once and then stay quiet, or skip once and then
  // trigger.
  return CreateTask<Modules::Messaging::InAppTriggerEventTask>(
      event, InAppEventOptions{.locations = {MessagingAppLocations::Dashboard},
                               .execution = skipsFirst ? TriggerEventExecution::SkipXTimes
                                                       : TriggerEventExecution::TriggerXTimes,
                               .executionValue = 1});
}

OrchestrationInitializer::Sequence OrchestrationInitializer::CreatePopupChain() {
  using namespace Modules;
  using namespace Modules::HostNotifications;
  using namespace Modules::Messaging::InAppTriggerEvents;
  using Qor::Services::DeepLinks::DeepLinkPendingCondition;

  // The argument runs against its look: true is for the steps that need no link to be waiting, and
  // false gates the task that follows a link.
  const Condition noLink = container.Create<DeepLinkPendingCondition>(true);
  const Condition hallsSeen = IsFTUECompleted("dashboardSecond");
  const Condition bonusesSeen = container.Create<BonusHall::AreBonusHallFTUEsCompletedCondition>(true);
  // Sets a place but no execution limit, unlike CreateInAppTrigger, so the low token event is not
  // tied to the first or a later visit.
  const Messaging::InAppEventOptions always{.locations = {Messaging::MessagingAppLocations::Dashboard}};

  const Sequence reached = CreateSequence();
  // On the first pass the three reached events fire and the return event is skipped; from the
  // second pass on it is the other way round. As a sequence of its own the group needs its
  // conditions stated only once.
  Chain(reached, nullptr,
        {CreateInAppTrigger(MainLobbyReached1), CreateInAppTrigger(MainLobbyReached2),
         CreateInAppTrigger(MainLobbyReached3), CreateInAppTrigger(MainLobbyReturn, true)});

  const Sequence popups = CreateSequence();
  // The order here is the order in which the player meets things: tutorials first, then the HUD
  // and the location, then offers, announcements and the bonus calendar. A waiting deep link holds
  // back the steps marked `noLink` and is followed after the announcements. The bonus calendar
  // lacks that mark, so a link does not hold it back. A new popup needs both a place in this order
  // and a choice of conditions.
  Chain(popups, nullptr,
        {
            CreateTask<ShowHostUpgradedToFBFTUETask>(kTutorialCoinsEffect),
            {CreateInAppTrigger(MainLobbyEnter), noLink, hallsSeen, bonusesSeen},
            {CreateTask<Messaging::MainLobbyEventTriggerTask>(Messaging::MainLobbyEventType::Enter), noLink,
             hallsSeen, bonusesSeen},
            CreateTask<ShowHostSecondDashboardFTUETask>("Sublobby tutorial"),
            CreateTask<ShowHostWatchAndEarnFTUETask>(),
            {CreateTask<ShowHostBonusHallFTUETask>(), noLink, hallsSeen,
             container.Create<BonusHall::AreBonusHallFTUEsCompletedCondition>(false)},
            CreateTask<ShowHostGldnFTUETask>(),
            CreateTask<Hud::HandleHudTask>(true),
            CreateTask<Navigation::SetLocationTask>(Brightwell::BrightwellState::DASHBOARD),
            {CreateTask<Messaging::InAppTriggerEventTask>(PlayerTokensLow, always),
             container.Create<Promotions::PlayerLowOnTokensCondition>()},
            {CreateTask<Promotions::CheckPlayerTokensTask>(), noLink, hallsSeen, bonusesSeen},
            {CreateTask<Messaging::Announcements::ShowAnnouncementsTask>(1), noLink},
            {CreateTask<Qor::Services::DeepLinks::PendingDeepLinkTask>(),
             container.Create<DeepLinkPendingCondition>(false)},
            {CreateTask<BonusCalendar::ShowBonusCalendarTask>(), hallsSeen,
             container.Create<BoolSessionCondition>(SessionKeys::SecondMainLobbyLoadAfterFTUEs, true),
             bonusesSeen},
            {reached, noLink, bonusesSeen},
            {CreateTask<Messaging::MainLobbyEventTriggerTask>(Messaging::MainLobbyEventType::Reached), noLink,
             bonusesSeen},
        });
  return popups;
}

void OrchestrationInitializer::ConfigureDashboardState() {
  using namespace Brightwell;
  using namespace Modules;
  const Condition welcomed = IsFTUECompleted("dashboardFirst");

  const Sequence entry = CreateSequence();
  const Task legal = entry->AddTask(CreateLegalSequence());
  // Has no predecessor, so it does not wait for the legal steps.
  entry->AddTask(container.Create<Plinth::Widgets::UnloadAutocloseWidgetsBundlesTask>());
  // Carries the opposite condition to the chain below. Until dashboardFirst is completed the
  // player gets this tutorial; once it is, the popups and the other lobby steps take its place.
  Fork(entry, legal,
       {{CreateTask<HostNotifications::ShowHostFirstDashboardFTUETask>(kTutorialCoinsEffect, "gorse_slots",
                                                                       1.5f),
         IsFTUECompleted("dashboardFirst", false)}});
  Chain(entry, legal,
        {
            {CreatePopupChain(), welcomed},
            {CreateTask<PrizeSprint::PrizeSprintCheckWinnerTask>(), welcomed},
            {CreateTask<TriggerAnimatorOnSceneObjectTask>("DashboardScreen", "GoToIdle"), welcomed},
            // After the welcome, which has tutorials of its own.
            {CreateTask<HostNotifications::ShowLobbyFeaturesFTUETask>(), welcomed},
        });

  const Sequence exit = CreateSequence();
  // The entry sequence is aborted only for a player past the welcome. Before that it may go on
  // running after the lobby is left, and the next entry stops it. The three tasks do not wait for
  // one another.
  Fork(exit, nullptr,
       {{CreateTask<Plinth::Orchestration::AbortSequenceTask>(entry), welcomed},
        container.Create<Plinth::Widgets::UnloadNonAutocloseWidgetsBundlesTask>(),
        CreateNamedTask<GildedEngine::ClearGldnJackpotDataTask>("clearGldnJackpot")});

  // The entry sequence is built once and run again on each visit. The handler that stops it has to
  // stay ahead of the one that runs it, or it would end the visit that has just begun.
  ConfigureState(BrightwellState::DASHBOARD, OrchestrationCrashAnalyticsFlow::Dashboard, "Dashboard")
      .Permit(BrightwellTrigger::LOAD_GAME, BrightwellState::LOADING_GAME)
      .Permit(BrightwellTrigger::LOAD_SUBLOBBY, BrightwellState::LOADING_SUBLOBBY)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .Permit(BrightwellTrigger::RESTART, BrightwellState::RESTART)
      .Permit(BrightwellTrigger::LOAD_GILDED_ENGINE, BrightwellState::LOADING_GILDED_ENGINE)
      // What the last visit left waiting belongs to a lobby that has gone.
      .OnEntry({this, [left = Core::Ref(entry)] { left->Stop(); }})
      .OnEntry(Run(entry))
      .OnExit(Run(exit));
}

}  // namespace Qor::Common::Orchestration
