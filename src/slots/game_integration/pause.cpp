/*
 * Merges host popups, the leaving of a game and debugging holds into one paused flag, and
 * announces its changes through GamePaused and GameResumed. The two events alternate, because a
 * pause that comes within the resume delay cancels the waiting resume and raises nothing.
 * RootPauseResumeEnforcer answers them by freezing and releasing components under its node,
 * WaitForGameResumeTask waits for the second, and SessionWinCredit uses the first to pay a win
 * early.
 */
#include "slots/game_integration/pause.h"

#include <utility>

#include "core/timer.h"
#include "host/play_signals.h"
#include "slots/game_integration/host_notices.h"

namespace Qor::Slots::GameIntegration {

namespace Handler {

GamePauseService::GamePauseService(Qor::Services::ScreenManagerService::IScreenModel& screenModel,
                                   Core::SignalBus& signals)
    : screenModel(screenModel) {
  screenModel.ModalStateChanged.Add(this, &GamePauseService::OnModalStateChanged);
  signals.Declare<Modules::Games::LeavingGameSignal>();
  signals.Subscribe<Modules::Games::LeavingGameSignal>(this, [this] {
    // Set before Pause, so that Resume returns at once from then on, even when the popup closes.
    leaving = true;
    Pause();
  });
}

void GamePauseService::InternalGamePause() {
  internalPause = true;
  Pause();
}

void GamePauseService::InternalGameResume() {
  internalPause = false;
  // An open popup still holds the pause; its closing calls Resume later through
  // OnModalStateChanged.
  if (!screenModel.ModalState()) Resume();
}

void GamePauseService::OnModalStateChanged(bool isModal) {
  if (isModal) {
    Pause();
  } else {
    Resume();
  }
}

void GamePauseService::Pause() {
  if (std::exchange(paused, true)) return;
  if (resumeTimeout.IsActive()) {
    // The subscribers never heard of the resume.
    resumeTimeout.Cancel();
  } else {
    GamePaused.Raise();
  }
}

void GamePauseService::Resume() {
  // Both holds outlast a closing popup. Without the check of paused, a second call would start the
  // delay again.
  if (internalPause || leaving || !paused) return;
  paused = false;
  const auto announce = [this] {
    // Cleared before the event, so that a subscriber who pauses again in answer finds no active
    // timeout and GamePaused is raised.
    resumeTimeout = {};
    GameResumed.Raise();
  };
  // 400 / 1000.0 gives 0.4 seconds; a division of integers would give 0.
  resumeTimeout = Core::After(RESUME_DELAY_MS / 1000.0, {this, announce}, Core::Clock::Real);
}

}  // namespace Handler

void RootPauseResumeEnforcer::Describe(Core::TypeTable<RootPauseResumeEnforcer>& type) {
  type.Base<Component>().Inject(&RootPauseResumeEnforcer::Init);
}

void RootPauseResumeEnforcer::Init(Model::IGamePauseModel& model) {
  model.GamePaused.Add(this, &RootPauseResumeEnforcer::PauseMe);
  model.GameResumed.Add(this, &RootPauseResumeEnforcer::ResumeMe);
}

void RootPauseResumeEnforcer::PauseMe() {
  const Engine::Node& root = GetNode();
  for (auto* animator : root.GetAllInChildren<Engine::Animator>())
    animators.emplace_back(animator)->speed = 0;
  for (auto* emitter : root.GetAllInChildren<Engine::Particles>()) {
    // An emitter that is not playing stays off the list, so ResumeMe does not start it.
    if (emitter->IsPlaying()) particles.emplace_back(emitter)->Pause();
  }
  for (auto* sound : root.GetAllInChildren<Engine::SoundSource>()) {
    if (sound->IsPlaying()) sounds.emplace_back(sound)->Pause();
  }
  for (auto* other : root.GetAllInChildren<IPausable>()) others.emplace_back(other)->Pause();
}

void RootPauseResumeEnforcer::ResumeMe() {
  for (const auto& animator : std::exchange(animators, {})) {
    if (animator) animator->speed = 1;
  }
  for (const auto& emitter : std::exchange(particles, {})) {
    if (emitter && emitter->IsPaused()) emitter->Play();
  }
  for (const auto& sound : std::exchange(sounds, {})) {
    if (sound) sound->UnPause();
  }
  for (const auto& other : std::exchange(others, {})) {
    if (other) other->Resume();
  }
}

void Task::WaitForGameResumeTask::Wait() {
  if (model.IsPaused()) {
    CompleteOn(model.GameResumed);
  } else {
    Complete();
  }
}

namespace Tasks {

SessionWinCredit::SessionWinCredit(Qor::Services::NetworkServices::IBalanceModel& balanceModel,
                                   ISessionWinDataProvider& sessionWinProvider, ISpinDataProvider* spinData,
                                   WinSequence::IWinSequenceModel* winSequence, Model::IGamePauseModel* pause)
    : balanceModel(balanceModel),
      sessionWinProvider(sessionWinProvider),
      spinData(spinData),
      winSequence(winSequence) {
  if (spinData != nullptr) spinData->SpinDataUpdated.Add(this, [this] { pending = true; });
  if (pause != nullptr) pause->GamePaused.Add(this, &SessionWinCredit::OnGamePaused);
}

void SessionWinCredit::Credit() {
  pending = false;
  // What a pause has already paid is taken off, and the exchange sets it back to 0 for the next
  // win. With 500 paid early and a final total of 700, this adds 200; with a total still at 500,
  // it adds 0.
  balanceModel.AddToBalance(sessionWinProvider.TotalSessionWin() - std::exchange(creditedEarly, 0));
}

void SessionWinCredit::OnGamePaused() {
  // Without spinData, pending stays false, so this return also guards the dereferences below. A
  // second pause before Credit finds creditedEarly non-zero and pays nothing more.
  if (!pending || creditedEarly != 0 || winSequence == nullptr || !winSequence->IsPresenting()) return;
  if (spinData->GameState() != "BASEGAME" || spinData->NextGameState() != "BASEGAME") return;
  creditedEarly = sessionWinProvider.TotalSessionWin();
  if (creditedEarly != 0) balanceModel.AddToBalance(creditedEarly);
}

}  // namespace Tasks

void GameIntegrationNormalInstaller::InstallBindings(Core::Container& container) {
  container.Bind<Handler::GamePauseService>().As<Model::IGamePauseModel, Model::IGamePauseService>();
  container.Bind<Tasks::SessionWinCredit>().Eager();
}

}  // namespace Qor::Slots::GameIntegration
