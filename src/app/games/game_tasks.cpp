/*
 * Carries out the steps that start and end a game, from fetching machines and loading the bundle
 * to making the instance, waiting for its state and disposing of it. Execute starts a step, and
 * Complete ends it at once or from a later callback. Steps that wait on a load or a fetch tie
 * their callbacks to a scope, and clearing it on abort keeps a late answer from ending the step
 * again.
 */
#include "app/games/game_tasks.h"

#include "core/text.h"
#include "engine/net/network.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Games {

using Plinth::QorLog;

void ChangeGameActivationStateTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::LeaveBreadcrumbTrail(Core::EnumName(newState));
  service.UpdateGameActivateState(newState);
  Complete();
}

void LoadGameAssetsBaseTask::Execute() {
  TimedAbstractTask::Execute();
  // The bundle id is in lower case: game id "Lucky7" with suffix "_game" gives "lucky7_game".
  lastBundleId = Core::ToLower(model.GameId()) + GetBundleSuffix();
  QorLog::LeaveBreadcrumbTrail(lastBundleId);
  lease.Acquire(lastBundleId, {&attempt, [this] { Complete(); }},
                {&attempt, [this](const std::string& error) { OnError(error); }});
}

void LoadGameAssetsBaseTask::Complete() {
  // Complete also serves an abort. With the scope cleared, a load that finishes later finds its
  // callback ended, and the lease unloads that bundle instead of holding it.
  attempt.Clear();
  TimedAbstractTask::Complete();
  QorLog::LogDebug("Bundle {0} loaded in {1} ms", lastBundleId, LastExecutionMiliseconds);
}

void LoadGameAssetsTask::Execute() {
  backgroundDownload.Stop();
  LoadGameAssetsBaseTask::Execute();
}

void LoadGameAssetsTask::Complete() {
  // This runs after a load and after an abort alike, so the background download resumes in both
  // cases. While the error dialog is open it stays stopped.
  backgroundDownload.Restart();
  LoadGameAssetsBaseTask::Complete();
}

void LoadGameAssetsTask::OnError(const std::string& error) {
  QorLog::LogHandledException(LoadGameAssetsTaskException(error));
  // Retry runs the whole step again, while Cancel aborts the object given as abortOnCancel and
  // leaves it to that to end this step.
  popups.ShowYesNoDialog("We hit a snag!", "We're experiencing troubles downloading some assets", "Retry",
                         "Cancel",
                         {.yesCallback = {&attempt, [this] { Execute(); }},
                          .noCallback = {&attempt, [this] { abortOnCancel->Abort(); }}});
}

std::string InstantiateGameTask::TemplateId() const {
  // The template id keeps the case of the game id, unlike the bundle id: "Lucky7" gives
  // "Lucky7_game".
  return model.GameId() + GameBundleFileSuffix::Game;
}

void InstantiateGameTask::Execute() {
  // Clearing first drops the state handler of an earlier run, so a repeated Execute does not
  // listen twice.
  run.Clear();
  hasLeft = false;
  model.StateChanged.Add(&run, [this](GameActivationState state) {
    if (state == GameActivationState::NotRequested) hasLeft = true;
  });
  InstantiateInScreenTask::Execute();
}

void InstantiateGameTask::Abort() {
  run.Clear();
  InstantiateInScreenTask::Abort();
}

// A game left before it was handed over is not registered, as nothing would dispose of it: it is destroyed.
void InstantiateGameTask::Register(Engine::Node& instance) {
  run.Clear();
  if (hasLeft) {
    instance.Destroy();
    return;
  }
  service.RegisterGameInstance(instance);
}

void WaitForGameStateTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::LeaveBreadcrumbTrail();
  model.StateChanged.Add(this, &WaitForGameStateTask::OnStateChanged);
  // The state may already be the target, in which case no change would follow. The check comes
  // after subscribing, so Complete also removes the handler.
  OnStateChanged(model.State());
}

void WaitForGameStateTask::Complete() {
  model.StateChanged.RemoveAll(this);
  TimedAbstractTask::Complete();
}

void WaitForGameStateTask::Abort() {
  // An aborted wait is logged as an error but still completes, although the target state was not
  // reached.
  QorLog::LogHandledException(WaitForGameStateTaskException());
  Complete();
}

void WaitForGameStateTask::OnStateChanged(GameActivationState state) {
  if (state == targetState) Complete();
}

void DisposeGameInstanceTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::LeaveBreadcrumbTrail();
  service.DisposeGameInstance();
  Complete();
}

void UnloadGameAssetsTask::Execute() {
  TimedAbstractTask::Execute();
  // The id is logged before the release, which empties it.
  QorLog::LeaveBreadcrumbTrail(lease.BundleId());
  lease.Release();
  Complete();
}

void FetchGameConfigsTask::Execute() {
  // Offline, the step reports failure through OnTaskFail before its base Execute runs, and does
  // not complete.
  if (!Engine::Network::Current().IsReachable()) {
    Fail();
    return;
  }
  TimedAbstractTask::Execute();
  // The last argument forces a fetch even when a list is cached.
  configurations.GetMachineConfigs({&attempt, [this] { Complete(); }}, {&attempt, [this] { Fail(); }}, true);
}

void FetchGameConfigsTask::Abort() {
  attempt.Clear();
  Complete();
}

void GetSupportedGamesTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::LeaveBreadcrumbTrail();
  provider.UpdateSupportedGames({this, &GetSupportedGamesTask::Complete});
}

}  // namespace Qor::Modules::Games
