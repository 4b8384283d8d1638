// The 3D wheel's coin fountains that follow its line wins, and its free-play selector: the player picks one
// of several objects, which turns over to show the free spins that the backend awarded.
#pragma once

#include "engine/animation/animator.h"
#include "engine/input/pointer.h"
#include "engine/render/label.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/providers/free_spins_model.h"

namespace Qor::Slots::Zel3d {

// Switched on to spray coins; the count goes to its animator as it comes on.
class MoneyParticlesSpawnerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MoneyParticlesSpawnerView>& type);
  void OnEnable() override;

  // The count travels as a float, though the executor interface below takes it as an int, so it
  // can be handed to an animator as a float parameter.
  void EnableSpawner(const std::string& parameter, float numberOfCoins);
  void DisableSpawner();

  Core::Ref<Engine::Animator> _animator;
  bool _spawnOnEnable = false;
  std::string _parameter;
  float _numberOfCoins = 0;
};

// Ties one spawner in the scene to the id by which it is asked for. Describe names both fields by
// string, so renaming a member here does not rename the field that the type table knows.
struct MoneyParticlesSpawnerConfiguration {
  static void Describe(Core::TypeTable<MoneyParticlesSpawnerConfiguration>& type) {
    type.Field("_spawnerId", &MoneyParticlesSpawnerConfiguration::_spawnerId)
        .Field("_spawner", &MoneyParticlesSpawnerConfiguration::_spawner);
  }

  // A payline's id.
  std::string _spawnerId;
  Core::Ref<MoneyParticlesSpawnerView> _spawner;
};

// One parameter name is held for the whole list, so the spawners in it cannot each have a
// parameter of their own; what differs from entry to entry is the id and the spawner.
struct MoneyParticlesConfiguration {
  static void Describe(Core::TypeTable<MoneyParticlesConfiguration>& type) {
    type.Field("_animationParameter", &MoneyParticlesConfiguration::_animationParameter)
        .Field("_spawnerConfigs", &MoneyParticlesConfiguration::_spawnerConfigs);
  }

  std::string _animationParameter;
  std::vector<MoneyParticlesSpawnerConfiguration> _spawnerConfigs;
};

// The commands for the fountains. The presenter and the view both implement them: a caller talks
// to the presenter, which passes each call on unchanged to the view.
class IMoneyParticlesExecutor {
 public:
  virtual ~IMoneyParticlesExecutor() = default;
  virtual void ShowMoneyParticlesSpawner(const std::string& spawnerId, int numberOfCoins,
                                         const std::string& audioId) = 0;
  virtual void HideMoneyParticlesSpawner(const std::string& spawnerId) = 0;
  virtual void HideAllMoneyParticlesSpawners() = 0;
};

// Adds no method of its own. The separate name keeps the view apart from the presenter, which also
// implements the executor, so that SetView cannot be given the presenter itself.
class IMoneyParticlesView : public IMoneyParticlesExecutor {};

class IMoneyParticlesPresenter {
 public:
  virtual ~IMoneyParticlesPresenter() = default;
  virtual void SetView(IMoneyParticlesView& view) = 0;
};

class MoneyParticlesView final : public Engine::Component, public IMoneyParticlesView {
 public:
  static void Describe(Core::TypeTable<MoneyParticlesView>& type);
  void Init(IMoneyParticlesPresenter& presenter, Audio::IAnimationDrivenAudioPlayerController& player);

  void ShowMoneyParticlesSpawner(const std::string& spawnerId, int numberOfCoins,
                                 const std::string& audioId) override;
  void HideMoneyParticlesSpawner(const std::string& spawnerId) override;
  void HideAllMoneyParticlesSpawners() override;

  MoneyParticlesConfiguration _configuration;

 private:
  MoneyParticlesSpawnerConfiguration* Find(const std::string& spawnerId);

  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
};

// Does nothing while the scene holds no view.
class MoneyParticlesPresenter final : public Core::Object,
                                      public IMoneyParticlesPresenter,
                                      public IMoneyParticlesExecutor {
 public:
  // A later view replaces the one before it. Commands that came earlier are not stored, so a view
  // gets just those sent after it was set.
  void SetView(IMoneyParticlesView& particles) override { view = particles; }
  void ShowMoneyParticlesSpawner(const std::string& spawnerId, int numberOfCoins,
                                 const std::string& audioId) override {
    if (view) view->ShowMoneyParticlesSpawner(spawnerId, numberOfCoins, audioId);
  }
  void HideMoneyParticlesSpawner(const std::string& spawnerId) override {
    if (view) view->HideMoneyParticlesSpawner(spawnerId);
  }
  void HideAllMoneyParticlesSpawners() override {
    if (view) view->HideAllMoneyParticlesSpawners();
  }

 private:
  Core::Ref<IMoneyParticlesView> view;
};

// One object that the player can pick. It passes itself along with Click, so one handler can serve
// a whole list of selections and still tell which was tapped.
class FreePlaySelectionView final : public Engine::Component, public Engine::ITapHandler {
 public:
  static constexpr char TRIGGER_RESET[] = "TriggerReset";
  static constexpr char TRIGGER_REVEAL[] = "TriggerReveal";

  static void Describe(Core::TypeTable<FreePlaySelectionView>& type);
  // No state is tested here, so each tap is raised, even after a reveal. Limiting the player to
  // one pick is up to the listener.
  void OnTap(const Engine::Pointer&) override { Click.Raise(*this); }
  // Drops the listeners together with the component, so none stays attached to a selection that
  // has left the scene.
  void OnDestroy() override { Click.Clear(); }

  void Reveal(std::int32_t freePlays);
  void Reset();

  Core::Event<FreePlaySelectionView&> Click;
  Core::Ref<Engine::Animator> _animator;
  Core::Ref<Engine::Label> _label;
};

// Declared ahead because the presenter interface takes the view and the view in turn takes the
// presenter.
class FreePlaySelectorView;

// The half of the presenter that the view sees: it hands itself over through Init and reports the
// player's pick through NotifySelection.
class IFreePlaySelectorPresenter {
 public:
  virtual ~IFreePlaySelectorPresenter() = default;
  virtual void Init(FreePlaySelectorView& view) = 0;
  virtual void NotifySelection() = 0;
};

// The other half, for whoever runs the free-play step. Keeping it apart from the view's half means
// that a caller of Start cannot report a pick by mistake.
class IFreePlaySelectorExecutor {
 public:
  virtual ~IFreePlaySelectorExecutor() = default;
  // Calls back once the player has picked; at once when the scene holds no selector.
  virtual void Start(Core::Action<> callback) = 0;
  virtual void Reset() = 0;
};

class FreePlaySelectorView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FreePlaySelectorView>& type);
  void Init(IFreePlaySelectorPresenter& presenter);

  // Arms every selection until the first tap.
  void Setup(std::int32_t freePlaysAwarded);
  void Reset();

  std::vector<Core::Ref<FreePlaySelectionView>> _freePlaySelections;

 private:
  void OnClickSelection(FreePlaySelectionView& selection);

  Core::Ref<IFreePlaySelectorPresenter> presenter;
  std::int32_t _freePlaysAwarded = 0;
  // Has a scope of its own so that the tap subscriptions can be dropped together while the
  // component lives on.
  Core::Scope clicks{this};
};

// Joins the two halves: the callback given to Start waits here until the view calls
// NotifySelection, and the number of free spins comes from the model, not from the caller.
class FreePlaySelectorPresenter final : public Core::Object,
                                        public IFreePlaySelectorPresenter,
                                        public IFreePlaySelectorExecutor {
 public:
  explicit FreePlaySelectorPresenter(IFreeSpinsModel& freeSpins) : freeSpins(freeSpins) {}

  void Init(FreePlaySelectorView& selector) override { view = selector; }
  // The callback leaves the field before it runs, so it can call Start again and store a new
  // callback without having that one lost when the call returns.
  void NotifySelection() override { callback.Take()(); }
  void Start(Core::Action<> onSelected) override;
  void Reset() override;

 private:
  IFreeSpinsModel& freeSpins;
  Core::Ref<FreePlaySelectorView> view;
  Core::Action<> callback;
};

void RegisterPresentationTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Zel3d
