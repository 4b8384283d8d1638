/*
 * Slides expanded wilds leftwards reel by reel. SlideAllWildsTask asks the container, which passes
 * the request on as an event; a listener moves the SlidingWildView instances and calls
 * NotifyAllSlidesComplete, and that ends the task. The container keeps no state and does not count
 * slides, so the listener must decide when all have finished.
 */
#pragma once

#include <optional>
#include "engine/content/template.h"
#include "engine/scene/context.h"
#include "slots/animation/curve_slide.h"
#include "slots/animation/ticker.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/event_task.h"

namespace Qor::Slots::GameFeatures::SlidingWild {

CORE_ENUM(SlidingWildSFX, SlideWild);

struct SlidingWildVO {
  static void Describe(Core::TypeTable<SlidingWildVO>& type);

  float DelayBetweenSlides = 0.5f;
  Engine::Curve SlidingCurve;
};

// The installer component fills this by position: settings first, then clips.
struct SlidingWildConfigVO {
  static void Describe(Core::TypeTable<SlidingWildConfigVO>& type);

  SlidingWildVO slidingWildVO;
  Audio::AudioClipMap audioClipMap;
};

// Joins the flow to the title's container view, which turns expanded wilds into sliding ones.
class ISlidingWildContainerPM {
 public:
  virtual ~ISlidingWildContainerPM() = default;
  virtual void RequestSlideAllWilds() = 0;
  // Has to be called even when there was nothing to slide, or a waiting SlideAllWildsTask does not
  // complete.
  virtual void NotifyAllSlidesComplete() = 0;

  Core::Event<> OnSlideWildsRequested;
  Core::Event<> OnAllSlidesComplete;
};

class SlidingWildContainerPM final : public Core::Object, public ISlidingWildContainerPM {
 public:
  void RequestSlideAllWilds() override { OnSlideWildsRequested.Raise(); }
  void NotifyAllSlidesComplete() override { OnAllSlidesComplete.Raise(); }
};

// An expanded wild that moves one reel to the left at each request.
class SlidingWildView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SlidingWildView>& type);

  void OnPostInject(ITilesGridInfoModel& gridInfo, QorTime::ITime& clock, const SlidingWildVO& settings,
                    Audio::IAudioSources& sources, Audio::IAudioClipModel& clipModel);
  // Records the reel but does not move the node, so the caller must place the wild over that reel
  // itself. Call it before the first slide, because the target is worked out from this index.
  void Initialise(int reelIndex) { currentReelIndex = reelIndex; }
  // During a slide this is still the reel being left. After a slide off reel 0 it is -1.
  int CurrentReelIndex() const { return currentReelIndex; }
  // Takes seconds. A second call during a delay replaces the remaining time, or starts the slide
  // at once if the new delay is not positive.
  void SlideWild(float delay);

  Core::Event<SlidingWildView&> OnSlideComplete;
  // Comes just before OnSlideComplete.
  Core::Event<SlidingWildView&> OnWildLeavesGrid;

 private:
  void OnUpdate() override;
  void StartSlide();

  Core::Ref<ITilesGridInfoModel> grid;
  Core::Ref<QorTime::ITime> time;
  Core::Ref<Audio::IAudioSource> soundEffects;
  Core::Ref<Audio::IAudioClipModel> clips;
  Engine::Curve curve;
  Animation::CurveSlide slide;
  // Empty when no slide is waiting to start; a slide in motion does not show here.
  std::optional<float> delayLeft;
  int currentReelIndex = 0;
};

class SlideAllWildsTask final : public Sequences::EventTask {
 public:
  explicit SlideAllWildsTask(ISlidingWildContainerPM& container) : container(container) {}

 private:
  void Wait() override {
    // The subscription comes first because a listener may answer within the request, for example
    // when there are no wilds, and the task would then miss the event.
    CompleteOn(container.OnAllSlidesComplete);
    container.RequestSlideAllWilds();
  }

  ISlidingWildContainerPM& container;
};

class SlidingWildNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit SlidingWildNormalInstaller(SlidingWildConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  SlidingWildConfigVO config;
};

class SlidingWildInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<SlidingWildInstaller>& type);
  void InstallBindings(Core::Container& container) override {
    // The prefab is not part of what is handed on; it stays readable on this component.
    container.Install<SlidingWildNormalInstaller>(SlidingWildConfigVO{settings, audioClipMap});
  }

  Core::Own<Engine::Template> slidingWildPrefab;

 private:
  SlidingWildVO settings;
  Audio::AudioClipMap audioClipMap;
};

}  // namespace Qor::Slots::GameFeatures::SlidingWild
