/*
 * Declares what a scene needs to show wins: one config with its installers, a controller for the
 * free spins' total, and the win emphasis. The config extends the count-up settings, so one object
 * feeds both the count-up and the emphasis. The emphasis pairs a sequence task, which holds the
 * container and the config, with a view that takes a completion callback. The controller sends
 * both of its entry points through one private method.
 */
#pragma once

#include <optional>

#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/scene/context.h"
#include "slots/animation/state_events.h"
#include "slots/providers/free_spins_model.h"
#include "slots/utils/scene_installer.h"
#include "slots/win_presentation/count_up.h"

namespace Qor::Slots::WinPresentation::Features {

// The round's win so far, when the latest result carries it.
std::optional<std::int64_t> FindRunningTotalWin(const IFreeSpinsModel& freeSpins);

// Inherits the count-up settings, so a scene edits them together with the clips and the prefab
// declared here.
struct WinComponentsConfigVO : WinCountUp::WinCountUpSettings {
  static void Describe(Core::TypeTable<WinComponentsConfigVO>& type);

  // By ScatterAttentionAudio.
  Audio::AudioClipMap sound;
  Audio::AudioClipMap winCountUpAbortAudio;
  Audio::AudioClipMap freeSpinsWinCountUpAbortAudio;
  Core::Own<Engine::Template> winEmphasisPrefab;
};

// Binds the win components that every game has.
class WinComponentsInstaller final : public Core::Object, public Core::IInstaller {
 public:
  // Takes the config by value and moves it in, because it carries an owned template.
  explicit WinComponentsInstaller(WinComponentsConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  WinComponentsConfigVO config;
};

// The same from a scene.
class WinComponentsMonoInstaller final
    : public SceneInstaller<WinComponentsInstaller, WinComponentsConfigVO> {
 public:
  static void Describe(Core::TypeTable<WinComponentsMonoInstaller>& type) {
    // Listing the config as a base brings its described fields to the scene component.
    type.Base<Engine::InstallerComponent>().Base<WinComponentsConfigVO>();
  }
};

}  // namespace Qor::Slots::WinPresentation::Features

namespace Qor::Slots::WinPresentation::Features::TotalWins {

CORE_DELEGATE(SetTotalWins);
CORE_DELEGATE(SetExtendedTotalWins);

// Puts the free spins' running total on display. Without one, it logs that and leaves the display alone.
class TotalWinsController final : public Core::Object {
 public:
  TotalWinsController(CountUp::IWinCountUpModel& model, IFreeSpinsModel& freeSpins, IWinDataProvider& wins)
      : model(model), freeSpins(freeSpins), wins(wins) {}

  void ExecuteSetTotalWins() { ShowRunningTotalPlus(0); }
  // Reads the saved win at the moment of the call: a saved win of 300 is passed on as an extra of
  // 300, where the plain variant passes 0.
  void ExecuteSetExtendedTotalWins() { ShowRunningTotalPlus(wins.SavedTotalWin()); }

 private:
  void ShowRunningTotalPlus(std::int64_t extra);

  CountUp::IWinCountUpModel& model;
  IFreeSpinsModel& freeSpins;
  IWinDataProvider& wins;
};

}  // namespace Qor::Slots::WinPresentation::Features::TotalWins

namespace Qor::Slots::WinPresentation::Features::WinEmphasis {

class WinEmphasisCompleteMechanimEvent final : public MechanimAnimationEvent {};

// Plays once and destroys its node.
class WinEmphasisView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinEmphasisView>& type);
  void ShowWinEmphasis(Core::Action<> onComplete);

 private:
  void OnStart() override;

  Core::Ref<Engine::Animator> animator;
  Core::Action<> completeCallback;
};

class ShowWinEmphasisTask final : public Sequences::AbstractTask {
 public:
  // Both arguments are kept as references, so the container and the config must outlive the task.
  ShowWinEmphasisTask(Core::Container& container, const WinComponentsConfigVO& config)
      : container(container), config(config) {}

  void Execute() override;

 private:
  Core::Container& container;
  const WinComponentsConfigVO& config;
};

}  // namespace Qor::Slots::WinPresentation::Features::WinEmphasis
