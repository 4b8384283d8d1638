/*
 * Runs the build-up over a reel and binds its parts. A show pauses the music, starts the effect,
 * marks the model as playing and then tells the view where to appear; a hide reverses this. The
 * installer shares out the configuration and binds the conditions.
 */
#include "slots/anticipation/anticipation.h"

#include "slots/anticipation/conditions.h"

namespace Qor::Slots::GameFeatures::Anticipation {
void AnticipationConfiguration::Describe(Core::TypeTable<AnticipationConfiguration>& type) {
  using Self = AnticipationConfiguration;
  type.Field("symbol", &Self::Symbol)
      .Field("reelIndexesTriggeringAnticipation", &Self::ReelIndexesTriggeringAnticipation);
}

void AnticipationConfigVO::Describe(Core::TypeTable<AnticipationConfigVO>& type) {
  using Self = AnticipationConfigVO;
  type.Field("sfx", &Self::sfx)
      .Field("anticipationConfigurations", &Self::anticipationConfigurations)
      .Field("anticipationAudioClipLooped", &Self::anticipationAudioClipLooped)
      .Field("anticipationPrefab", &Self::anticipationPrefab);
}

void AnticipationPresentationModel::ShowOnReel(int reelIndex) {
  bgm.Pause();
  // Loop and clip are set before Play, so that the sound starts with both in place.
  sfx.SetLoop(anticipationModel.AnticipationAudioClipLooped());
  sfx.SetClip(audioModel.GetAudioClip(AnticipationSFX::AnticipationLoop));
  sfx.Play();
  // Set before the event is raised, so its listeners already see IsPlaying as true.
  anticipationModel.SetPlaying(true);
  OnShowRequested.Raise(tilesModel.GetReelCenterPointWorldPosition(reelIndex));
}

// Does not check for an earlier show: each call un-pauses the music and raises the event.
void AnticipationPresentationModel::Hide() {
  bgm.UnPause();
  sfx.SetLoop(false);
  sfx.Stop();
  anticipationModel.SetPlaying(false);
  OnHideRequested.Raise();
}

void AnticipationInstaller::InstallBindings(Core::Container& container) {
  Audio::AudioMapUtils::InstallAudio(container, config.sfx.GetValues<AnticipationSFX>());
  // The model below receives only the rules and the loop flag; the other fields, such as the
  // prefab, are reached through this binding.
  container.BindValue(config);
  container.Bind<AnticipationPresentationModel>().As<IAnticipationPresentationModel>();
  container.Bind<AnticipationModel>().As<IAnticipationModel>().With(config.anticipationConfigurations,
                                                                    config.anticipationAudioClipLooped);
  container.Bind<HasScattersOnReelsOneAndTwoCondition>();
  container.Bind<ShouldPlayAnticipationCondition>();
  container.Bind<ShouldPlayFreespinSymbolAnticipationCondition>();
  container.Bind<HasFreespinsOnFirstFourReelsCondition>();
  container.Bind<HasFreespinsOnReelsCondition>();
}

void AnticipationMonoInstaller::Describe(Core::TypeTable<AnticipationMonoInstaller>& type) {
  // The component is itself an AnticipationConfigVO, so the configuration's fields are described
  // directly on it.
  type.Base<Component>().Base<AnticipationConfigVO>();
}

}  // namespace Qor::Slots::GameFeatures::Anticipation
