/*
 * Moves an expanded wild one reel to the left, at once or after a delay. SlideWild either starts
 * the slide or stores the delay, and OnUpdate counts the delay down, advances the slide and
 * reports its end. The reel index changes when a slide ends, not when it starts.
 */
#include "slots/wilds/sliding_wilds.h"

#include "engine/animation/animator.h"

namespace Qor::Slots::GameFeatures::SlidingWild {

void SlidingWildVO::Describe(Core::TypeTable<SlidingWildVO>& type) {
  type.Field("DelayBetweenSlides", &SlidingWildVO::DelayBetweenSlides)
      .Field("SlidingCurve", &SlidingWildVO::SlidingCurve);
}

void SlidingWildConfigVO::Describe(Core::TypeTable<SlidingWildConfigVO>& type) {
  type.Field("slidingWildVO", &SlidingWildConfigVO::slidingWildVO)
      .Field("audioClipMap", &SlidingWildConfigVO::audioClipMap);
}

void SlidingWildView::Describe(Core::TypeTable<SlidingWildView>& type) {
  type.Base<Component>().Inject(&SlidingWildView::OnPostInject);
}

void SlidingWildView::OnPostInject(ITilesGridInfoModel& gridInfo, QorTime::ITime& clock,
                                   const SlidingWildVO& settings, Audio::IAudioSources& sources,
                                   Audio::IAudioClipModel& clipModel) {
  grid = gridInfo;
  time = clock;
  curve = settings.SlidingCurve;
  soundEffects = sources.SoundEffects();
  clips = clipModel;
  // The view stands in for a wild that has already grown, so it goes straight to the expanded
  // look.
  GetNode().Require<Engine::Animator>().SetTrigger("TriggerJumpToExpanded");
}

// A delay of zero or less starts within this call. A delay of 0.5 with updates of 0.2 seconds
// leaves 0.3, then 0.1, and the slide starts on the third update.
void SlidingWildView::SlideWild(float delay) {
  if (delay <= 0) return StartSlide();
  delayLeft = delay;
}

void SlidingWildView::StartSlide() {
  // Without this reset OnUpdate would find the expired delay again and restart the slide on every
  // update.
  delayLeft.reset();
  GetNode().Require<Engine::Animator>().SetTrigger("TriggerSlide");
  // There is no reel left of reel 0, so the target there is one tile width beyond it: with its
  // centre at x = 1 and tiles 2 wide, the wild goes to x = -1.
  const float x = currentReelIndex >= 1 ? grid->GetReelCenterPointWorldPosition(currentReelIndex - 1).x
                                        : grid->GetReelCenterPointWorldPosition(0).x - grid->GetTileWidth();
  slide.Start(GetNode(), {x, GetNode().Position().y}, curve);
  soundEffects->PlayOneShot(clips->GetAudioClip(SlidingWildSFX::SlideWild));
}

void SlidingWildView::OnUpdate() {
  const float seconds = time->GetTimeDeltaInSeconds();
  // The slide is advanced before the delay is counted, so a slide that starts below first moves on
  // the next update.
  if (slide.Advance(seconds)) {
    if (--currentReelIndex < 0) OnWildLeavesGrid.Raise(*this);
    OnSlideComplete.Raise(*this);
  }
  if (!delayLeft) return;
  *delayLeft -= seconds;
  if (*delayLeft <= 0) StartSlide();
}

void SlidingWildNormalInstaller::InstallBindings(Core::Container& container) {
  container.BindValue(config.slidingWildVO);
  container.Bind<SlidingWildContainerPM>().As<ISlidingWildContainerPM>();
  Audio::AudioMapUtils::InstallAudio(container, config.audioClipMap.GetValues<SlidingWildSFX>());
}

void SlidingWildInstaller::Describe(Core::TypeTable<SlidingWildInstaller>& type) {
  using Self = SlidingWildInstaller;
  type.Base<Component>()
      .Field("slidingWildPrefab", &Self::slidingWildPrefab)
      .Field("slidingWildVO", &Self::settings)
      .Field("audioClipMap", &Self::audioClipMap);
}

}  // namespace Qor::Slots::GameFeatures::SlidingWild
