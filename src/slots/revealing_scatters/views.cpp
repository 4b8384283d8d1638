/*
 * Shows the scatter reveal on screen and reports its progress to the presenter.
 * RevealingScatterContainerView creates a view for each scatter and lets it slide to its reel;
 * when all have arrived, it brings in a dark overlay and a particle background. Once the
 * background idles, the presenter sends the awards, each view reveals its own, and after a hold
 * everything fades out. The map scattersCompleted holds each scatter's state, and a step starts
 * when all entries have reached the same one. The installer code binds the settings, factories,
 * presenter and sounds.
 */
#include "slots/revealing_scatters/views.h"

#include <algorithm>
#include "slots/logging/log.h"
#include "slots/tiles/tile_animators.h"

namespace Qor::Slots::GameFeatures::RevealingScatter {

void RevealingScatterVisualElements::Describe(Core::TypeTable<RevealingScatterVisualElements>& type) {
  using Self = RevealingScatterVisualElements;
  type.Base<Component>()
      .Field("BonusMultiplierLabel", &Self::BonusMultiplierLabel)
      .Field("BonusSpinsLabel", &Self::BonusSpinsLabel)
      .Field("LabelMultiplier", &Self::LabelMultiplier)
      .Field("LabelSpins", &Self::LabelSpins);
}

void RevealingScatterVisualElements::OnCreate() {
  // Looked up once and allowed to be missing; Show tests it before use.
  if (LabelMultiplier) BonusX = LabelMultiplier->Find("Bonus_X");
}

void RevealingScatterVisualElements::Show(int amount, ScatterAwardType type) const {
  const bool isMultiplier = type == ScatterAwardType::Multipler;
  BonusMultiplierLabel->SetActive(isMultiplier);
  BonusSpinsLabel->SetActive(!isMultiplier);
  // The labels are child nodes named by amount: 5 spins turn on "Bonus_5" under LabelSpins, and a
  // multiplier of 2 turns on "Bonus_2" under LabelMultiplier together with BonusX. Nothing turns a
  // number off again, so a view is meant for one award.
  Engine::Node* number =
      (isMultiplier ? LabelMultiplier : LabelSpins)->Find("Bonus_" + std::to_string(amount));
  // A missing label is only logged. RevealAward still runs the animation, so the sequence goes on
  // to its end.
  if (number == nullptr) return Log::ERROR("The revealing scatter has no label for {0}", amount);
  number->SetActive(true);
  if (isMultiplier && BonusX) BonusX->SetActive(true);
  // From 10 spins up, the number's first child is shown as well, if it has one.
  if (!isMultiplier && amount > 9 && number->ChildCount() > 0) number->Child(0).SetActive(true);
}

void RevealingScatterView::Describe(Core::TypeTable<RevealingScatterView>& type) {
  type.Base<Component>()
      .Inject(&RevealingScatterView::Initialize)
      .Method("PlaySoundRevealed", &RevealingScatterView::PlaySoundRevealed);
}

void RevealingScatterView::Initialize(ITilesGridInfoModel& gridInfo, Audio::IAudioSources& audioSources,
                                      Audio::IAudioClipModel& clipModel, Animation::ITicker& ticker,
                                      const RevealingScatterVO& settings) {
  grid = gridInfo;
  sources = audioSources;
  clips = clipModel;
  curve = settings.SlidingCurve;
  ticker.SecondsTicked.Add(this, [this](float seconds) {
    // A true from Advance is taken as the arrival at the reel.
    if (slide.Advance(seconds)) ScatterInPosition.Raise(*this);
  });
}

void RevealingScatterView::ShowAtPosition(Engine::Vec2 position, int reel) {
  // The view is first put where the tile was, so that the slide begins there.
  GetNode().SetPosition(Engine::Vec3(position, 0));
  slide.Start(GetNode(), grid->GetReelCenterPointWorldPosition(reel), curve);
  PlaySound(RevealingScatterSound::ShiftIntoPlace);
}

void RevealingScatterView::RevealAward(int amount, ScatterAwardType type) {
  GetNode().Require<RevealingScatterVisualElements>().Show(amount, type);
  auto& animator = GetNode().Require<Engine::Animator>();
  // The callback is attached before the trigger is set, so that the end of the animation cannot be
  // missed. FadeOut and the background view keep the same order.
  marker.OnExit<Tiles::AttentionCompletedMechanimEvent>(animator,
                                                        {this, [this] { ScatterRevealed.Raise(*this); }});
  animator.SetTrigger("TriggerBonus");
  PlaySound(RevealingScatterSound::StartRevealing);
}

void RevealingScatterView::FadeOut() {
  auto& animator = GetNode().Require<Engine::Animator>();
  const auto vanish = [this] {
    GetNode().Destroy();
    ScatterDestroyed.Raise(*this);
  };
  marker.OnExit<ScatterFadeMechanimEvent>(animator, {this, vanish});
  animator.SetTrigger("TriggerFade");
}

void BackgroundParticlesView::Play() {
  auto& animator = GetNode().Require<Engine::Animator>();
  // This waits for the idle state to be entered, whereas the fades wait for their state to be
  // left.
  marker.OnEntry<ScatterIdleMechanimEvent>(animator, {this, [this] { Idling.Raise(); }});
  animator.SetTrigger("StartBonusScatter");
}

void BackgroundParticlesView::FadeOut() {
  auto& animator = GetNode().Require<Engine::Animator>();
  const auto vanish = [this] {
    GetNode().Destroy();
    Destroyed.Raise();
  };
  marker.OnExit<ScatterFadeMechanimEvent>(animator, {this, vanish});
  animator.SetTrigger("EndBonusScatter");
}

void RevealingScatterContainerView::Describe(Core::TypeTable<RevealingScatterContainerView>& type) {
  using Self = RevealingScatterContainerView;
  type.Base<Component>()
      .Inject(&Self::Initialize)
      .Field("fadeInTime", &Self::fadeInTime)
      .Field("fadeOutTime", &Self::fadeOutTime);
}

void RevealingScatterContainerView::Initialize(
    IRevealingScatterContainerPM& model, RevealingScatterView::Factory& scatterViews,
    BackgroundParticlesView::Factory& backgroundViews, const RevealingScatterVO& settings,
    VisualComponents::SolidDarkOverlayView::Factory& overlayViews, Audio::IAudioSources& audioSources,
    Audio::IAudioClipModel& clipModel, Animation::ITicker& ticker) {
  presenter = model;
  scatterFactory = scatterViews;
  backgroundFactory = backgroundViews;
  overlayFactory = overlayViews;
  sources = audioSources;
  clips = clipModel;
  // Only the hold time is kept from the settings; each scatter view gets the sliding curve by its
  // own injection.
  holdTime = settings.TimeToWaitToDispose;
  model.MoveScatterFromPosition.Add(this, &RevealingScatterContainerView::OnMoveScatter);
  model.RevealScatter.Add(this, &RevealingScatterContainerView::OnRevealScatter);
  ticker.SecondsTicked.Add(this, &RevealingScatterContainerView::OnTick);
}

// Records the state of one scatter and tells whether all of them now share it. With three
// scatters, the first two calls for a state return false and the third returns true. The index
// must be in the map already, or at throws.
bool RevealingScatterContainerView::Reach(int index, ScatterInViewState state) {
  scattersCompleted.at(index).state = state;
  return std::ranges::all_of(scattersCompleted,
                             [state](const auto& entry) { return entry.second.state == state; });
}

void RevealingScatterContainerView::OnMoveScatter(Engine::Vec2 position, int index) {
  // The looping sound belongs to the whole group, so only the first scatter starts it.
  if (index == 1) {
    sources->SoundEffects().SetClip(clips->GetAudioClip(RevealingScatterSound::Loop));
    sources->SoundEffects().Play();
  }
  RevealingScatterView& view = scatterFactory->Create();
  view.ScatterInPosition.Add(this, [this, index] {
    if (Reach(index, ScatterInViewState::InPosition)) ShowBackground();
  });
  // The entry is stored before the slide starts, because the arrival looks it up. The presenter
  // announces all three scatters in one loop, so the map is full before a tick can report an
  // arrival.
  scattersCompleted[index] = {view, ScatterInViewState::Moving};
  view.ShowAtPosition(position, index);
}

void RevealingScatterContainerView::ShowBackground() {
  overlay = overlayFactory->Create();
  overlay->FadeIn(fadeInTime);
  background = backgroundFactory->Create();
  // The awards are asked for only when the background has come in, not when the scatters arrive.
  background->Idling.Add(this, [this] { presenter->ScattersInPosition(); });
  // Scatter 2 is the middle one of three, which centres the background on the group.
  background->GetNode().SetPosition(scattersCompleted.at(2).scatter->GetNode().Position());
  background->Play();
}

void RevealingScatterContainerView::OnRevealScatter(int index, ScatterInfo info) {
  ScatterInView& entry = scattersCompleted.at(index);
  // Leaving InPosition here keeps the states apart: a scatter counts again only when its own
  // reveal has ended.
  entry.state = ScatterInViewState::Revealing;
  entry.scatter->ScatterRevealed.Add(this, [this, index] {
    // Only the last scatter to finish starts the hold, since until then another is still in
    // position or revealing.
    if (Reach(index, ScatterInViewState::Revealed)) holdLeft = holdTime;
  });
  entry.scatter->RevealAward(info.AwardAmount, info.AwardType);
}

void RevealingScatterContainerView::OnTick(float seconds) {
  // An empty holdLeft means that no hold is running.
  if (!holdLeft) return;
  *holdLeft -= seconds;
  if (*holdLeft <= 0) FadeAll();
}

void RevealingScatterContainerView::FadeAll() {
  // Cleared first, or the next tick would fade everything a second time.
  holdLeft.reset();
  // The map is emptied for the next run, while the views finish their fades on their own.
  for (const auto& [index, entry] : std::exchange(scattersCompleted, {})) entry.scatter->FadeOut();
  // The background alone decides when the reveal is over: the sound stops and the presenter is
  // told once it has faded, without waiting for the scatters or the overlay.
  background->Destroyed.Add(this, [this] {
    sources->SoundEffects().Stop();
    presenter->ScattersCompleted();
  });
  background->FadeOut();
  overlay->FadeOut(fadeOutTime);
}

void RevealingScatterConfigVO::Describe(Core::TypeTable<RevealingScatterConfigVO>& type) {
  using Self = RevealingScatterConfigVO;
  type.Field("ScatterPrefab", &Self::ScatterPrefab)
      .Field("ParticleBackground", &Self::ParticleBackground)
      .Field("RevealingScatterVO", &Self::RevealingScatterVO)
      .Field("audioClips", &Self::audioClips);
}

void RevealingScatterNormalInstaller::InstallBindings(Core::Container& container) {
  // Bound as a value because the scatter view, the container view, the presenter and the task all
  // take these settings.
  container.BindValue(config.RevealingScatterVO);
  // The prefab is captured by copy, so the factory does not depend on this installer still being
  // there.
  container.BindMethod<RevealingScatterView::Factory>([prefab = config.ScatterPrefab](Core::Container& game) {
    return Core::Make<RevealingScatterView::Factory>(prefab, game);
  });
  container.BindMethod<BackgroundParticlesView::Factory>(
      [prefab = config.ParticleBackground](Core::Container& game) {
        return Core::Make<BackgroundParticlesView::Factory>(prefab, game);
      });
  // The presenter stands behind both interfaces: the task starts it through the first, and the
  // view hears its events through the second.
  container.Bind<RevealingScatterContainerPM>().As<IRevealingScatterExecutor, IRevealingScatterContainerPM>();
  Audio::AudioMapUtils::InstallAudio(container, config.audioClips.GetValues<RevealingScatterSound>());
}

// The names in quotes match those of RevealingScatterConfigVO, although three of the members here
// are called differently.
void RevealingScatterInstaller::Describe(Core::TypeTable<RevealingScatterInstaller>& type) {
  using Self = RevealingScatterInstaller;
  type.Base<Component>()
      .Field("ScatterPrefab", &Self::scatter)
      .Field("ParticleBackground", &Self::background)
      .Field("RevealingScatterVO", &Self::settings)
      .Field("audioClips", &Self::audioClips);
}

}  // namespace Qor::Slots::GameFeatures::RevealingScatter
