// A game stands still while one of the host's popups is open over it.
#pragma once

#include <vector>

#include "core/signal_bus.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/render/particles.h"
#include "engine/scene/context.h"
#include "host/presentation_services.h"
#include "slots/sequences/event_task.h"

namespace Qor::Slots::GameIntegration {

namespace Model {

class IGamePauseModel {
 public:
  virtual ~IGamePauseModel() = default;

  // False already during the short delay before GameResumed.
  virtual bool IsPaused() const = 0;

  Core::Event<> GamePaused;
  Core::Event<> GameResumed;
};

// Lets debugging tools hold the pause.
class IGamePauseService {
 public:
  virtual ~IGamePauseService() = default;

  virtual void InternalGamePause() = 0;
  virtual void InternalGameResume() = 0;
};

}  // namespace Model

namespace Handler {

// Resumes a moment late, so that one popup following another makes a single pause.
class GamePauseService final : public Core::Object,
                               public Model::IGamePauseModel,
                               public Model::IGamePauseService {
 public:
  static constexpr int RESUME_DELAY_MS = 400;

  GamePauseService(Qor::Services::ScreenManagerService::IScreenModel& screenModel, Core::SignalBus& signals);

  bool IsPaused() const override { return paused; }
  void InternalGamePause() override;
  void InternalGameResume() override;

 private:
  void OnModalStateChanged(bool isModal);
  void Pause();
  void Resume();

  Qor::Services::ScreenManagerService::IScreenModel& screenModel;
  Core::Handle resumeTimeout;
  bool paused = false;
  bool internalPause = false;
  // Once the player has chosen to leave, the game stays paused until it is gone.
  bool leaving = false;
};

}  // namespace Handler

// A component that animates by itself, and that a pause of the game must freeze.
class IPausable {
 public:
  virtual ~IPausable() = default;

  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

// Freezes the animations, particles and sounds under its node while the game is paused.
class RootPauseResumeEnforcer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RootPauseResumeEnforcer>& type);
  void Init(Model::IGamePauseModel& model);

  void PauseMe();
  // Animators go on at speed 1, whatever their speed was.
  void ResumeMe();

 private:
  std::vector<Core::Ref<Engine::Animator>> animators;
  std::vector<Core::Ref<Engine::Particles>> particles;
  std::vector<Core::Ref<Engine::SoundSource>> sounds;
  std::vector<Core::Ref<IPausable>> others;
};

namespace Task {

class WaitForGameResumeTask final : public Sequences::EventTask {
 public:
  explicit WaitForGameResumeTask(Model::IGamePauseModel& model) : model(model) {}

 private:
  void Wait() override;

  Model::IGamePauseModel& model;
};

}  // namespace Task

class GameIntegrationNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

class GameIntegrationInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Install<GameIntegrationNormalInstaller>();
  }
};

}  // namespace Qor::Slots::GameIntegration
