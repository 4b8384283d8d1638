// The states that take the player into a hall, a game or the big-prize machine, and out again.
#include "app/audio/music.h"
#include "app/events/achievement_tracking.h"
#include "app/flows/orchestration_initializer.h"
#include "app/flows/session_tasks.h"
#include "app/flows/states.h"
#include "app/games/game_tasks.h"
#include "app/gilded_engine/tasks.h"
#include "app/hud/hud.h"
#include "app/promotions/promotions_feature_service.h"
#include "app/sublobby/sublobby_tasks.h"
#include "plinth/assets/bundle_tasks.h"
#include "plinth/balance/balance_tasks.h"
#include "plinth/screens/screen_tasks.h"
#include "plinth/ui/iris.h"
#include "plinth/ui/navigation.h"
#include "plinth/widgets/widget_tasks.h"

namespace Qor::Common::Orchestration {
namespace {

// Shared by the load in the loading state and the unload on leaving the machine, which must name
// the same bundle.
constexpr char kGildedEngineBundle[] = "gilded_engine_game";

// The hall and game loads use this in place of ConfigureState, whose exit action ends the flow
// normally whatever the destination. Here a load that didn't reach its room is recorded as failed.
void EndLoadFlow(Plinth::QorLog::Flow flow, bool succeeded) {
  succeeded ? Plinth::QorLog::EndUserFlow(flow) : Plinth::QorLog::FailUserFlow(flow);
}

}  // namespace

// The load is one chain that ends by firing SHOW_SUBLOBBY, so reaching the hall is itself the last
// step. Any other way out stops the chain and disposes of whatever part of the hall exists.
void OrchestrationInitializer::ConfigureLoadingSublobbyState() {
  using namespace Brightwell;
  using namespace Modules;
  using OrchestrationCrashAnalyticsFlow::LoadSublobby;
  Plinth::QorLog::LeaveBreadcrumbTrail(BrightwellState::LOADING_SUBLOBBY);

  const Sequence loading = CreateSequence("loadingSublobbySequence");
  // Each SetProgress marks the start of the step after it: the bar stands at 0.3 while the screen
  // loads, at 0.6 while the hall is instantiated, and at 0.9 during both fetches. Chain returns
  // the last task, so `show` is the trigger.
  const Task show =
      Chain(loading, nullptr,
            {
                CreateTask<Audio::StopMusicTask>(),
                StopEffects(),
                SetProgress(0.3f),
                CreateTask<Plinth::ScreenManagement::ScreenLoadTask>("Sublobby_screen"),
                SetProgress(0.6f),
                CreateTask<Sublobby::InstantiateSublobbyTask>(),
                SetProgress(0.9f),
                Retried(CreateTask<Plinth::Balance::FetchAllSupportedBalancesTask>()),
                Retried(CreateNamedTask<Promotions::FetchPromotionsTask>("fetchPromotions", "false")),
                SetProgress(1),
                FireTrigger("ShowSubLobby", BrightwellTrigger::SHOW_SUBLOBBY),
            });
  // Added without a predecessor, so the hall counts as Loading from the start of the sequence and
  // not after the music has stopped.
  loading->AddTask(
      CreateTask<Sublobby::ChangeSublobbyActivationStateTask>(Sublobby::SublobbyActivationState::Loading));
  // An abort runs the same trigger that ends a normal load, so it too asks for SUBLOBBY.
  loading->ExecuteOnAbort(show);

  // lobbyType is stored because SUBLOBBY uses it again for its own screen name. The monitor is
  // reset so that the report logged on entering SUBLOBBY covers this load alone.
  const auto begin = [this] {
    Plinth::QorLog::BeginUserFlow(LoadSublobby);
    lobbyType = orchestrator.LastDestination();
    SetScreenName("Loading-Sublobby " + lobbyType);
    monitor.Reset();
  };
  // On success the instance must survive, as SUBLOBBY now owns its clean-up and its exit sequence
  // disposes of it. On any other exit that sequence never runs, so the same two steps are done
  // here.
  const auto end = [this](const Transition& transition) {
    const bool succeeded = transition.Destination == BrightwellState::SUBLOBBY;
    EndLoadFlow(LoadSublobby, succeeded);
    if (succeeded) return;
    auto& halls = container.Resolve<Sublobby::ISublobbyActivationService>();
    halls.DisposeSublobbyInstance();
    halls.UpdateSublobbyActivateState(Sublobby::SublobbyActivationState::NotRequested);
  };
  // LOAD_GAME is ignored, so a request for a game made while the hall is still loading is dropped
  // and does not interrupt the load.
  orchestrator.Configure(BrightwellState::LOADING_SUBLOBBY)
      .Permit(BrightwellTrigger::SHOW_SUBLOBBY, BrightwellState::SUBLOBBY)
      .Permit(BrightwellTrigger::LOAD_DASHBOARD_INTERNAL, BrightwellState::LOADING_DASHBOARD_INTERNAL)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .Ignore(BrightwellTrigger::LOAD_GAME)
      .OnEntry({this, begin})
      .OnEntry(Run(loading))
      .OnExit(StopUnless(loading, BrightwellState::SUBLOBBY))
      .OnExit({this, end});
}

// Leaving is measured apart from the visit: SublobbySession ends with the state, while
// SublobbyDispose runs until the exit sequence completes, which may be after the next state has
// been entered.
void OrchestrationInitializer::ConfigureSublobbyState() {
  using namespace Brightwell;
  using namespace Modules::Sublobby;
  using OrchestrationCrashAnalyticsFlow::SublobbyDispose;

  const Sequence enter = CreateSequence();
  enter->AddTask(CreateTask<ChangeSublobbyActivationStateTask>(SublobbyActivationState::Started));
  Chain(enter, nullptr,
        {CreateTask<Modules::Navigation::SetLocationTask>(BrightwellState::SUBLOBBY),
         CreateTask<Modules::Sublobby::ShowNativeRatePopupTask>()});

  // The instance goes first, and only then is the hall marked NotRequested, so that the state
  // doesn't claim it is gone while it is still being taken down.
  const Sequence exit = CreateSequence();
  Chain(exit, nullptr,
        {CreateTask<DisposeSublobbyInstanceTask>(),
         CreateTask<ChangeSublobbyActivationStateTask>(SublobbyActivationState::NotRequested)});
  exit->Completed.Add(this, [] { Plinth::QorLog::EndUserFlow(SublobbyDispose); });

  // The SublobbyDispose flow is begun in an exit action added before Run(exit); the other way
  // round, a sequence that completed at once would end a flow not yet begun. The screen name is
  // set in an entry action of its own because it depends on lobbyType, which isn't known when the
  // state is configured.
  ConfigureState(BrightwellState::SUBLOBBY, OrchestrationCrashAnalyticsFlow::SublobbySession)
      .Permit(BrightwellTrigger::LOAD_DASHBOARD_INTERNAL, BrightwellState::LOADING_DASHBOARD_INTERNAL)
      .Permit(BrightwellTrigger::LOAD_GAME, BrightwellState::LOADING_GAME)
      .Permit(BrightwellTrigger::LOAD_SUBLOBBY, BrightwellState::LOADING_SUBLOBBY)
      .Permit(BrightwellTrigger::LOAD_GILDED_ENGINE, BrightwellState::LOADING_GILDED_ENGINE)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .Permit(BrightwellTrigger::RESTART, BrightwellState::RESTART)
      .OnEntry({this, [this] { SetScreenName("Sublobby " + lobbyType); }})
      .OnEntry(Run(enter))
      .OnEntry(
          {this,
           [this] { Plinth::QorLog::LogDebug(monitor.GenerateRapport("Sublobby loading times rapport")); }})
      .OnExit({this, [] { Plinth::QorLog::BeginUserFlow(SublobbyDispose); }})
      .OnExit(Run(exit));
}

// Cleans up after a game that was not loaded, and goes back to the lobby unless the app has moved on.
OrchestrationInitializer::Sequence OrchestrationInitializer::CreateGameLoadFallback() {
  using namespace Modules;
  // Setting the flag when disposal completes, ahead of the trigger step, tells the exit action of
  // LOADING_GAME that the load is already being cleaned up. Without it, the exit caused by that
  // trigger would abort the load a second time.
  const Task disposed = CreateTask<Games::DisposeGameInstanceTask>();
  disposed->Completed.Add(this, [this] { isGameLoadEnding = true; });
  // Asked when the trigger step is reached, not when the sequence is built. If the load aborts by
  // itself, isLeavingGameLoad is false and the player is sent to the lobby. If LOGOUT caused the
  // abort, the exit action has set it to true, and the step is skipped so as not to divert the
  // machine.
  const Condition isStillLoading =
      Core::Make<CallbackCondition>(Core::Callback<bool()>(this, [this] { return !isLeavingGameLoad; }));

  const Sequence fallback = CreateSequence();
  // The instance is disposed of before the assets it uses are unloaded. The loading screen comes
  // down last, so it covers the clean-up and the change of state.
  Chain(fallback, nullptr,
        {
            disposed,
            CreateTask<Games::UnloadGameAssetsTask>(),
            CreateTask<Games::ChangeGameActivationStateTask>(Games::GameActivationState::NotRequested),
            CreateTask<Audio::PlayMusicTask>(Audio::MusicTheme::MainLobby),
            {FireTrigger("LoadDashboardInternal", Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL),
             isStillLoading},
            CreateTask<Plinth::ScreenManagement::HideLoadingScreenTask>(),
        });
  LogTree(fallback);
  return fallback;
}

// Two branches run side by side: one covers the screen, then loads the assets, the screen and the
// game, while the other waits for the game to be Started. Only the second leads to SHOW_GAME.
// Leaving for anywhere but GAME aborts the load, so that its fallback cleans up.
void OrchestrationInitializer::ConfigureLoadingGameState() {
  using namespace Brightwell;
  using namespace Modules;
  using namespace Modules::Games;
  using namespace Modules::UI::Iris;
  using namespace Plinth::ScreenManagement;
  using OrchestrationCrashAnalyticsFlow::LoadGame;
  Plinth::QorLog::LeaveBreadcrumbTrail(BrightwellState::LOADING_GAME);

  const Sequence loading = CreateSequence("loadingGameSequence");
  const Task musicStopped = CreateTask<Audio::StopMusicTask>();
  // The full bar and SHOW_GAME hang on this wait and not on InstantiateGameTask, so a game that
  // exists but isn't Started yet stays behind the loading screen.
  const Task started = CreateTask<WaitForGameStateTask>(GameActivationState::Started);
  Fork(loading, nullptr,
       {musicStopped, CreateTask<ChangeGameActivationStateTask>(GameActivationState::Loading), started});

  // Everything that changes the picture waits for `covered`, so the player doesn't see the old
  // screen being replaced.
  const Task covered = Chain(loading, musicStopped, {StopEffects(), CreateTask<ShowLoadingScreenTask>()});
  const Task assetsLoaded = CreateTask<LoadGameAssetsTask>(loading);
  const Task screenLoaded = CreateTask<ScreenLoadTask>("Game_screen");
  // In these forks the progress step runs beside the work and not after it: 0.3 means the assets
  // have begun to load, 0.6 that they are loaded and the screen has begun, and 0.9 that the game
  // is being instantiated.
  Fork(loading, covered, {CreateTask<IrisCallTask>(IrisMethod::Hide), assetsLoaded, SetProgress(0.3f)});
  Fork(loading, assetsLoaded, {screenLoaded, SetProgress(0.6f)});
  Fork(loading, screenLoaded, {CreateTask<InstantiateGameTask>(), SetProgress(0.9f)});

  const Task barFull = Chain(loading, started, {SetProgress(1)});
  Chain(loading, barFull,
        {CreateTask<HideLoadingScreenTask>(), FireTrigger("ShowGame", BrightwellTrigger::SHOW_GAME)});
  // The iris was hidden once the loading screen covered it; it opens alongside the removal of that
  // screen, without holding up SHOW_GAME.
  Fork(loading, barFull, {CreateTask<IrisCallTask>(IrisMethod::Open)});
  loading->ExecuteOnAbort(CreateGameLoadFallback());

  // The sequence and its actions are reused for each load, so both flags must start false. A
  // successful load leaves isLeavingGameLoad true, and in the next load that would keep the
  // fallback from returning to the lobby; a stale isGameLoadEnding would suppress the abort on
  // exit.
  const auto begin = [this] {
    isGameLoadEnding = isLeavingGameLoad = false;
    Plinth::QorLog::BeginUserFlow(LoadGame);
    monitor.Reset();
  };
  // isLeavingGameLoad has to be set before Abort, because the fallback that Abort starts reads it.
  // For LOGOUT halfway through a load, the destination isn't GAME and isGameLoadEnding is false,
  // so the load is aborted and its fallback fires no trigger. When the fallback itself caused the
  // exit, isGameLoadEnding is true and nothing is aborted again.
  const auto end = [this, load = Core::Ref(loading)](const Transition& transition) {
    const bool succeeded = transition.Destination == BrightwellState::GAME;
    isLeavingGameLoad = true;
    if (!succeeded && !isGameLoadEnding) load->Abort();
    EndLoadFlow(LoadGame, succeeded);
  };
  orchestrator.Configure(BrightwellState::LOADING_GAME)
      .Permit(BrightwellTrigger::SHOW_GAME, BrightwellState::GAME)
      .Permit(BrightwellTrigger::LOAD_SUBLOBBY, BrightwellState::LOADING_SUBLOBBY)
      .Permit(BrightwellTrigger::LOAD_DASHBOARD_INTERNAL, BrightwellState::LOADING_DASHBOARD_INTERNAL)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .Permit(BrightwellTrigger::RESTART, BrightwellState::RESTART)
      .OnEntry({this, begin})
      .OnEntry(Run(loading))
      .OnExit({this, end});
}

void OrchestrationInitializer::ConfigureGameState() {
  using namespace Brightwell;
  using namespace Modules;
  using OrchestrationCrashAnalyticsFlow::GameDispose;

  // Kept in a variable of its own because it is started by the entry sequence but stopped by hand
  // on exit.
  const auto achievements = CreateTask<Brightwell::Achievements::AchievementTrackingServiceExecuteTask>();
  const Sequence enter = CreateSequence();
  Fork(enter, nullptr,
       {CreateTask<Hud::HandleHudTask>(true), CreateTask<Navigation::SetLocationTask>(BrightwellState::GAME),
        achievements});

  const Sequence exit = CreateSequence();
  // AddTask returns the disposal task, which the fork takes as predecessor: assets are unloaded
  // and the lobby music starts only after the game instance is gone, but in no order among
  // themselves.
  Fork(exit, exit->AddTask(CreateTask<Games::DisposeGameInstanceTask>()),
       {CreateTask<Games::ChangeGameActivationStateTask>(Games::GameActivationState::NotRequested),
        CreateTask<Games::UnloadGameAssetsTask>(),
        CreateTask<Audio::PlayMusicTask>(Audio::MusicTheme::MainLobby)});
  exit->Completed.Add(this, [] { Plinth::QorLog::EndUserFlow(GameDispose); });

  // Added as an exit action ahead of Run(exit), so that GameDispose has begun before the sequence
  // can end it, and tracking stops before the game it follows is disposed of.
  const auto leave = [tracking = Core::Ref(achievements)] {
    Plinth::QorLog::BeginUserFlow(GameDispose);
    tracking->Stop();
  };
  // LOAD_GAME is permitted from within a game, so the player can go straight to another one; the
  // exit sequence still runs for the game being left.
  ConfigureState(BrightwellState::GAME, OrchestrationCrashAnalyticsFlow::GameSession)
      .Permit(BrightwellTrigger::LOAD_DASHBOARD_INTERNAL, BrightwellState::LOADING_DASHBOARD_INTERNAL)
      .Permit(BrightwellTrigger::LOAD_GILDED_ENGINE, BrightwellState::LOADING_GILDED_ENGINE)
      .Permit(BrightwellTrigger::LOAD_SUBLOBBY, BrightwellState::LOADING_SUBLOBBY)
      .Permit(BrightwellTrigger::LOAD_GAME, BrightwellState::LOADING_GAME)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .Permit(BrightwellTrigger::RESTART, BrightwellState::RESTART)
      .OnEntry(Run(enter))
      .OnEntry(
          {this, [this] { Plinth::QorLog::LogDebug(monitor.GenerateRapport("Game loading times rapport")); }})
      .OnExit({this, leave})
      .OnExit(Run(exit));
}

// The whole load happens behind a closed iris, without the loading screen and progress bar of the
// other rooms. GILDED_ENGINE opens the iris again on entry.
void OrchestrationInitializer::ConfigureLoadingGildedEngineState() {
  using namespace Brightwell;
  using namespace Modules;

  // A sequence used as a single step of the one below: music and effects stop in turn while the
  // iris closes beside them, and the load goes on once the whole of it is done.
  const Sequence preparation = CreateSequence();
  Chain(preparation, nullptr, {CreateTask<Audio::StopMusicTask>(), StopEffects()});
  preparation->AddTask(CreateTask<UI::Iris::IrisCallTask>(UI::Iris::IrisMethod::Close));

  const Sequence loading = CreateSequence("loadingGildedEngineSequence");
  // InitializeGldnTask is retried BehindIris because the iris is closed by now: a failure opens it
  // to show the dialog, and the retry closes it. The widgets task is made straight from the
  // container, so it isn't registered with the monitor here.
  const Task screenLoaded =
      Chain(loading, nullptr,
            {
                preparation,
                container.Create<Plinth::Widgets::LoadWidgetsBundlesTask>(),
                Retried(CreateNamedTask<GildedEngine::InitializeGldnTask>("initGldn"), Retry::BehindIris),
                CreateNamedTask<Plinth::AssetLoading::LoadBundleWithRetryOrCancelTask>(
                    "loadGldnAssetBundle", kGildedEngineBundle, loading),
                CreateTask<Plinth::ScreenManagement::ScreenLoadTask>("GildedEngine_screen"),
            });
  // The trigger doesn't wait for the promotions, so the fetch may still be running when
  // GILDED_ENGINE is entered. StopUnless lets it go on in that case and keeps failedTasks, so a
  // late failure can still be retried.
  Fork(
      loading, screenLoaded,
      {Retried(CreateNamedTask<Promotions::FetchPromotionsTask>("fetchPromotions", "false")),
       FireTrigger("ShowGldn", BrightwellTrigger::SHOW_GILDED_ENGINE), CreateTask<Hud::HandleHudTask>(true)});

  // The way back after an abort: the lobby music starts before the trigger that leaves the state,
  // while the jackpot data is cleared independently of both.
  const Sequence onAbort = CreateSequence();
  Chain(onAbort, nullptr,
        {CreateTask<Audio::PlayMusicTask>(Audio::MusicTheme::MainLobby),
         FireTrigger("LoadDashboardInternal", BrightwellTrigger::LOAD_DASHBOARD_INTERNAL)});
  onAbort->AddTask(CreateNamedTask<GildedEngine::ClearGldnJackpotDataTask>("clearGldnJackpot"));
  loading->ExecuteOnAbort(onAbort);

  // Leaving by LOGOUT or for the dashboard stops the sequence, so a load that is still going can't
  // fire SHOW_GILDED_ENGINE in a later state.
  ConfigureState(BrightwellState::LOADING_GILDED_ENGINE, OrchestrationCrashAnalyticsFlow::LoadingGildedEngine,
                 "Loading-GildedEngine")
      .Permit(BrightwellTrigger::SHOW_GILDED_ENGINE, BrightwellState::GILDED_ENGINE)
      .Permit(BrightwellTrigger::LOAD_DASHBOARD_INTERNAL, BrightwellState::LOADING_DASHBOARD_INTERNAL)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .OnEntry(Run(loading))
      .OnExit(StopUnless(loading, BrightwellState::GILDED_ENGINE));
}

// The widget bundles loaded for the machine are given back in two parts: the autoclose ones on
// entry, once the iris has opened, and the others on exit.
void OrchestrationInitializer::ConfigureGildedEngineState() {
  using namespace Brightwell;
  using namespace Modules;

  const Sequence enter = CreateSequence();
  Fork(enter, enter->AddTask(CreateTask<UI::Iris::IrisCallTask>(UI::Iris::IrisMethod::Open)),
       {container.Create<Plinth::Widgets::UnloadAutocloseWidgetsBundlesTask>(),
        CreateTask<Navigation::SetLocationTask>(BrightwellState::GILDED_ENGINE)});

  // These steps start together, so none may depend on another having finished; the bundle, the
  // widgets and the jackpot data must stay independent of each other.
  const Sequence exit = CreateSequence();
  Fork(exit, nullptr,
       {container.Create<Plinth::Widgets::UnloadNonAutocloseWidgetsBundlesTask>(),
        CreateNamedTask<Plinth::AssetLoading::UnloadBundleTask>("unloadGldnAssetBundle", kGildedEngineBundle),
        CreateNamedTask<GildedEngine::ClearGldnJackpotDataTask>("clearGldnJackpot")});

  ConfigureState(BrightwellState::GILDED_ENGINE, OrchestrationCrashAnalyticsFlow::GildedEngine,
                 "GildedEngine")
      .Permit(BrightwellTrigger::LOAD_DASHBOARD_INTERNAL, BrightwellState::LOADING_DASHBOARD_INTERNAL)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .Permit(BrightwellTrigger::RESTART, BrightwellState::RESTART)
      .OnEntry(Run(enter))
      .OnExit(Run(exit));
}

}  // namespace Qor::Common::Orchestration
