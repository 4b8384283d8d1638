/*
 * Sets up what the other parts of a game lean on: sound, logging, the balance display, gestures
 * and global values. InstallBindings creates the node for the audio sources and binds the
 * services, while work that needs a finished container is left to small helper objects. Two of
 * these act in Initialize, to add the pause enforcer and to create templates, and one acts in
 * Dispose, to remove the audio node.
 */
#include "slots/installers/general_module.h"

#include "slots/animation/gestures.h"
#include "slots/balance/balance_display.h"
#include "slots/game_events/game_events.h"
#include "slots/game_integration/pause.h"
#include "slots/gifted_spins/button.h"
#include "slots/global_values/global_values.h"
#include "slots/logging/log_filter.h"
#include "slots/utils/utils_installer.h"

namespace Qor::Slots::Installers {
namespace {

using GameIntegration::RootPauseResumeEnforcer;

// Puts the pause enforcer on the game's node later than InstallBindings, because AddInjected
// resolves from the container, and modules further down the list have not bound their parts while
// this one is installing.
class InitializeRootPauseEnforcer final : public Core::Object, public Core::IInitializable {
 public:
  explicit InitializeRootPauseEnforcer(Core::Container& container) : container(container) {}

  void Initialize() override {
    Engine::DefaultParent(container)->AddInjected<RootPauseResumeEnforcer>(container);
  }

 private:
  Core::Container& container;
};

// The sources go when the game's container does, even where the game's node outlives it.
class AudioRootRemover final : public Core::Object, public Core::IDisposable {
 public:
  explicit AudioRootRemover(Engine::Node& audioRoot) : audioRoot(audioRoot) {}

  void Dispose() override {
    // The node is a child of the game's node and may already have gone with it, hence the test
    // before destroying.
    if (audioRoot) audioRoot->Destroy();
  }

 private:
  Core::Ref<Engine::Node> audioRoot;
};

class TemplatePrecreator final : public Core::Object, public Core::IInitializable {
 public:
  TemplatePrecreator(std::vector<Core::Own<Engine::Template>> templates, Core::Container& container)
      : templates(std::move(templates)), container(container) {}

  void Initialize() override {
    // Passing the container lets the new objects be injected from the game's bindings, which is
    // why this too waits for Initialize.
    for (const Core::Own<Engine::Template>& stored : templates) stored->Instantiate(nullptr, &container);
  }

 private:
  std::vector<Core::Own<Engine::Template>> templates;
  Core::Container& container;
};

}  // namespace

void GeneralModuleInstaller::Describe(Core::TypeTable<GeneralModuleInstaller>& type) {
  using Self = GeneralModuleInstaller;
  type.Base<RFKConfigurationInstaller>()
      .Field("AudioConfiguration", &Self::AudioConfiguration)
      .Field("LogFilter", &Self::LogFilter)
      .Field("VideoConfigVo", &Self::VideoConfigVo)
      .Field("HasVideo", &Self::HasVideo)
      .Field("precreatedTemplates", &Self::precreatedTemplates)
      .Field("AudioOnlyFromAnimation", &Self::AudioOnlyFromAnimation)
      .Field("HasGiftedSpins", &Self::HasGiftedSpins);
}

void GeneralModuleInstaller::InstallBindings(Core::Container& container) {
  // The context has to be bound before this module is installed, since it is resolved here at
  // once.
  Engine::Node& root = container.Resolve<Engine::Context>().GetNode();
  Engine::Node& audioRoot = root.CreateChild("Audio sources root");
  // A root that already carries an enforcer keeps it, so a second one is not added.
  if (root.Get<RootPauseResumeEnforcer>() == nullptr) container.Bind<InitializeRootPauseEnforcer>();
  container.Install<Audio::AudioNormalInstaller>(audioRoot);
  container.Install<Utils::UtilsInstaller>();
  container.Install<Balance::BalanceInstaller>();
  container.Install<Logging::LogFilterInstaller>(LogFilter);
  if (HasVideo) container.Install<Video::VideoNormalInstaller>(VideoConfigVo);
  // The container takes over the remover, which nobody resolves; without this it would be gone at
  // the end of the statement.
  container.Keep(Core::Make<AudioRootRemover>(audioRoot));
  container.Bind<TemplatePrecreator>().With(precreatedTemplates);

  container.BindValue(AudioOnlyFromAnimation).Id("AudioOnlyFromAnimation");
  // The asset is optional. When unset, no configuration is bound here, though the audio controller
  // below still is.
  if (AudioConfiguration) container.BindInstance(*AudioConfiguration);
  container.Bind<Audio::AnimationDrivenAudioPlayerController>()
      .As<Audio::IAnimationDrivenAudioPlayerController, Audio::IAddFeatureAudio>();
  container.Bind<Gestures::GestureHandlerPresenter>()
      .As<Gestures::IGestureHandlerExecutor, Gestures::IGestureHandlerPresenter>();
  // Reader and writer lead to the same controller, so what a task such as SetGlobalIntValueTask
  // writes is what a condition later reads.
  container.Bind<GlobalValues::GlobalValuesController>()
      .As<GlobalValues::IGlobalValuesReader, GlobalValues::IGlobalValuesWriter>();
  container.DeclareSignal<GameEvents::GameEventMessage>();
  if (HasGiftedSpins) GiftedSpins::InstallGiftedSpins(container);
}

}  // namespace Qor::Slots::Installers
