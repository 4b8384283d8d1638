/*
 * Registers the reel classes, sounds and motion sets with the dependency container. The free
 * functions each install one group of bindings, and the two installer components combine them: one
 * brings the models, the reels container and the spinning strategy, the other the sounds and
 * motion sets taken from its own fields. A game that installs by function instead can hand over
 * the same kinds of settings through InstallReelSounds and InstallReelMotion.
 */
#include "slots/reels/installers.h"

#include "slots/debug/bootstrap.h"
#include "slots/reels/reels_container.h"
#include "slots/reels/spinning_strategy.h"
#include "slots/symbols/installers.h"

namespace Qor::Slots::Reels {

using Audio::AudioMapUtils::InstallAudio;

void InstallReelModels(Core::Container& container) {
  container.Bind<Models::ReelsModel>().As<IReelsModel>();
  container.Bind<Models::TilesGridInfoModel>().As<ITilesGridInfoModel>();
  container.Bind<Models::ReelsGridStateModel>().As<IReelsGridStateModel>();
  container.Bind<Models::VisibleStoppedTilesModel>().As<IVisibleStoppedTilesModel>();
}

void InstallReelSounds(Core::Container& container, const ReelsInstallerConfigVO& config,
                       bool useFreeSpinsSounds) {
  container.BindValue(useFreeSpinsSounds).For<IReelsContainerPM>();
  // The volume is a bare number, so it is bound for the spinning strategy that uses it and not for
  // consumers in general.
  container.BindValue(config.StopSoundVolume).For<IReelSpinningStrategy>();
  InstallAudio(container, config.SpinSoundMap());
  InstallAudio(container, config.StopSoundMap());
  InstallAudio(container, config.FreespinSoundMap());
}

void InstallReelMotion(Core::Container& container, ReelAnimationConfigMap motionSets) {
  // Both interfaces belong to one binding, so the changer and the getter are the same class
  // working on the same motion sets.
  container.Bind<ReelsAnimationConfigModel>().As<IReelsAnimationChanger, IReelsAnimationGetter>().With(
      std::move(motionSets));
}

void InstallScrollingReelStrategy(Core::Container& container) {
  container.BindFactory<IReelSpinningStrategy, ReelSpinningStrategy>();
  // Transient gives each request its own strategy. It also acts as the event dispatcher of a
  // single reel, so a shared instance would mix the events of different reels.
  container.Bind<ReelSpinningStrategy>().As<IReelSpinningStrategy, IReelSpinEventDispatcher>().Transient();
}

void InstallReelsContainer(Core::Container& container) {
  // The reels container doubles as the spin scheduler, which is where the quick stop conditions
  // get their answers.
  container.Bind<ReelsContainerPM>().As<IReelsContainerPM, ISpinScheduler>();
}

void ReelsMonoInstaller::Describe(Core::TypeTable<ReelsMonoInstaller>& type) {
  type.Base<Engine::InstallerComponent>().Field("reelConfigType", &ReelsMonoInstaller::reelConfigType);
}

void ReelsMonoInstaller::InstallBindings(Core::Container& container) {
  container.Bind<Debug::DebugBootstrap>();
  // Bound under an id, which a consumer must name to receive this value and not another of the
  // same type.
  container.BindValue(reelConfigType).Id("ReelConfigType");
  Symbols::InstallSubstitutionModifier(container);
  container.Bind<Symbols::DefaultSymbolIDModifier>();
  InstallReelModels(container);
  InstallReelsContainer(container);
  InstallScrollingReelStrategy(container);
}

void ReelsConfigMonoInstaller::Describe(Core::TypeTable<ReelsConfigMonoInstaller>& type) {
  type.Base<Engine::InstallerComponent>()
      .Field("spinSound", &ReelsConfigMonoInstaller::spinSound)
      .Field("stopSound", &ReelsConfigMonoInstaller::stopSound)
      .Field("freeSpinsSpinSound", &ReelsConfigMonoInstaller::freeSpinsSpinSound)
      .Field("useFreeSpinsSounds", &ReelsConfigMonoInstaller::useFreeSpinsSounds)
      .Field("regularConfig", &ReelsConfigMonoInstaller::regularConfig)
      .Field("fastPlay", &ReelsConfigMonoInstaller::fastPlay)
      .Field("anticipation", &ReelsConfigMonoInstaller::anticipation)
      .Field("quickstop", &ReelsConfigMonoInstaller::quickstop);
}

void ReelsConfigMonoInstaller::InstallBindings(Core::Container& container) {
  // The same flag that InstallReelSounds binds, here taken from the component's field.
  container.BindValue(useFreeSpinsSounds).For<IReelsContainerPM>();
  InstallAudio(container, spinSound.GetValues<ReelSFXSpin>());
  InstallAudio(container, stopSound.GetValues<ReelSFXStop>());
  InstallAudio(container, freeSpinsSpinSound.GetValues<FSReelSFXSpin>());
  // The four names are the keys of the motion sets, so code that selects a set has to use exactly
  // these spellings. Renaming one here means renaming it there.
  InstallReelMotion(container, {{"REGULAR", regularConfig},
                                {"FAST_PLAY", fastPlay},
                                {"ANTICIPATION", anticipation},
                                {"QUICKSTOP", quickstop}});
}

}  // namespace Qor::Slots::Reels
