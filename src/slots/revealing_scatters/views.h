/*
 * Declares the on-screen side of a scatter reveal and the bindings that set it up. A factory turns
 * a template into a live view, and the container view keeps factories for the scatters, the
 * background and the overlay. It also keeps a map that pairs a scatter with the stage it has
 * reached. The scatter and background views expose events through which they can report progress
 * without knowing who listens. The component installer packs its own fields into a config and
 * hands that to the plain installer.
 */
#pragma once

#include <map>
#include "engine/content/template.h"
#include "engine/scene/context.h"
#include "slots/animation/curve_slide.h"
#include "slots/animation/marker_wait.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/overlays/overlays.h"
#include "slots/revealing_scatters/presenter.h"

namespace Qor::Slots::GameFeatures::RevealingScatter {

// Adds nothing to its base: the type alone tells this marker from the fade marker, so the two must
// stay separate classes.
class ScatterIdleMechanimEvent final : public MechanimAnimationEvent {};
class ScatterFadeMechanimEvent final : public MechanimAnimationEvent {};

// Instantiates a template whose root carries a `View`. The scene owns the instance.
template <class View>
class ScatterViewFactory final : public Core::Object {
 public:
  ScatterViewFactory(Core::Own<Engine::Template> prefab, Core::Container& instantiator)
      : prefab(std::move(prefab)), instantiator(instantiator) {}
  // Each call makes a new instance and hands out a plain reference, so the caller must not delete
  // it. Only the container is passed on here; a view that has an Initialize still needs that call
  // from whoever created it.
  View& Create() const { return prefab->Instantiate(nullptr, &instantiator).template Require<View>(); }

 private:
  Core::Own<Engine::Template> prefab;
  Core::Container& instantiator;
};

// The labels of a revealed scatter. The last two hold a child "Bonus_N" for each amount.
class RevealingScatterVisualElements final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RevealingScatterVisualElements>& type);
  // Being const, this leaves the component's own fields as they are; what it changes can only be
  // the nodes they refer to.
  void Show(int amount, ScatterAwardType type) const;

  Core::Ref<Engine::Node> BonusMultiplierLabel;
  Core::Ref<Engine::Node> BonusSpinsLabel;
  Core::Ref<Engine::Node> LabelMultiplier;
  Core::Ref<Engine::Node> LabelSpins;
  // The sign before a multiplier, found under LabelMultiplier.
  Core::Ref<Engine::Node> BonusX;

 private:
  void OnCreate() override;
};

// One scatter, from leaving its reel until it has faded.
class RevealingScatterView final : public Engine::Component {
 public:
  using Factory = ScatterViewFactory<RevealingScatterView>;

  static void Describe(Core::TypeTable<RevealingScatterView>& type);
  // These are the things that ScatterViewFactory::Create does not supply. PlaySound dereferences
  // sources and clips, so both must be set before the first sound is asked for.
  void Initialize(ITilesGridInfoModel& gridInfo, Audio::IAudioSources& audioSources,
                  Audio::IAudioClipModel& clipModel, Animation::ITicker& ticker,
                  const RevealingScatterVO& settings);

  void ShowAtPosition(Engine::Vec2 position, int reel);
  void RevealAward(int amount, ScatterAwardType type);
  void PlaySoundRevealed() { PlaySound(RevealingScatterSound::Revealed); }
  void FadeOut();

  // The three events pass the scatter itself, so one handler can serve several scatters and still
  // know which of them reported.
  Core::Event<RevealingScatterView&> ScatterInPosition;
  Core::Event<RevealingScatterView&> ScatterRevealed;
  Core::Event<RevealingScatterView&> ScatterDestroyed;

 private:
  void PlaySound(RevealingScatterSound sound) {
    sources->SoundEffects().PlayOneShot(clips->GetAudioClip(sound));
  }

  Core::Ref<ITilesGridInfoModel> grid;
  Core::Ref<Audio::IAudioSources> sources;
  Core::Ref<Audio::IAudioClipModel> clips;
  Engine::Curve curve;
  Animation::CurveSlide slide;
  Animation::MarkerWait marker{this};
};

// What glitters behind the scatters.
class BackgroundParticlesView final : public Engine::Component {
 public:
  using Factory = ScatterViewFactory<BackgroundParticlesView>;

  void Play();
  void FadeOut();

  Core::Event<> Idling;
  Core::Event<> Destroyed;

 private:
  Animation::MarkerWait marker{this};
};

// The stages are listed in the order a scatter goes through them.
enum class ScatterInViewState { Moving, InPosition, Revealing, Revealed };

// Stages the reveal: the scatters, the dark overlay, the background and the looping sound.
class RevealingScatterContainerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RevealingScatterContainerView>& type);
  void Initialize(IRevealingScatterContainerPM& model, RevealingScatterView::Factory& scatterViews,
                  BackgroundParticlesView::Factory& backgroundViews, const RevealingScatterVO& settings,
                  VisualComponents::SolidDarkOverlayView::Factory& overlayViews,
                  Audio::IAudioSources& audioSources, Audio::IAudioClipModel& clipModel,
                  Animation::ITicker& ticker);

 private:
  // Keeps a scatter and its stage together, so that one lookup in the map gives both.
  struct ScatterInView {
    Core::Ref<RevealingScatterView> scatter;
    ScatterInViewState state;
  };

  void OnMoveScatter(Engine::Vec2 position, int index);
  void OnRevealScatter(int index, ScatterInfo info);
  // True when every scatter is then in that state.
  bool Reach(int index, ScatterInViewState state);
  void ShowBackground();
  void OnTick(float seconds);
  void FadeAll();

  float fadeInTime = 1;
  float fadeOutTime = 1;
  float holdTime = 0;
  // Being optional, it can tell "no hold is running" from a hold with 0 left.
  std::optional<float> holdLeft;
  Core::Ref<IRevealingScatterContainerPM> presenter;
  Core::Ref<RevealingScatterView::Factory> scatterFactory;
  Core::Ref<BackgroundParticlesView::Factory> backgroundFactory;
  Core::Ref<VisualComponents::SolidDarkOverlayView::Factory> overlayFactory;
  Core::Ref<Audio::IAudioSources> sources;
  Core::Ref<Audio::IAudioClipModel> clips;
  // Keyed by an int, so there is at most one entry per key, and a loop over it goes in ascending
  // key order.
  std::map<int, ScatterInView> scattersCompleted;
  Core::Ref<BackgroundParticlesView> background;
  Core::Ref<VisualComponents::SolidDarkOverlayView> overlay;
};

struct RevealingScatterConfigVO {
  static void Describe(Core::TypeTable<RevealingScatterConfigVO>& type);

  Core::Own<Engine::Template> ScatterPrefab;
  Core::Own<Engine::Template> ParticleBackground;
  // The member has the same name as its type, so the type is written with its namespace;
  // unqualified, the name would mean two things within this struct.
  RevealingScatter::RevealingScatterVO RevealingScatterVO;
  Audio::AudioClipMap audioClips;
};

class RevealingScatterNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit RevealingScatterNormalInstaller(RevealingScatterConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  RevealingScatterConfigVO config;
};

class RevealingScatterInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<RevealingScatterInstaller>& type);
  void InstallBindings(Core::Container& container) override {
    // The braces fill the config by position, so this order must match the order of its fields.
    // The two templates have the same type, and swapping them would still compile but put the
    // background where the scatter belongs.
    container.Install<RevealingScatterNormalInstaller>(
        RevealingScatterConfigVO{scatter, background, settings, audioClips});
  }

 private:
  Core::Own<Engine::Template> scatter;
  Core::Own<Engine::Template> background;
  RevealingScatterVO settings;
  Audio::AudioClipMap audioClips;
};

}  // namespace Qor::Slots::GameFeatures::RevealingScatter
