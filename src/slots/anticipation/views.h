#pragma once

#include "slots/animation/markers.h"
#include "slots/anticipation/anticipation.h"

namespace Qor::Slots::GameFeatures::Anticipation {

// An effect is over when a state with this marker is left.
class AnticipationCompletedMechanimEvent final : public MechanimAnimationEvent {};

// Shows one effect at a time, where the presentation model asks for it.
class AnticipationView : public Engine::Component {
 public:
  static constexpr const char* TRIGGER_ANTICIPATION_ID = "TriggerAnticipation";
  static constexpr const char* TRIGGER_FADE_ID = "TriggerFade";

  static void Describe(Core::TypeTable<AnticipationView>& type);
  void Init(IAnticipationPresentationModel& presentationModel, Core::Container& container);

 private:
  void Show(Engine::Vec2 worldPosition);
  void Hide();

  Core::Own<Engine::Template> anticipationPrefab;
  Core::Ref<Core::Container> instantiator;
  Core::Ref<Engine::Node> instance;
};

// The effect over one reel. It lives for one anticipation, and destroys itself after Stop or Skip.
class AnticipationOnReelView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AnticipationOnReelView>& type);

  // Plays the source for as long as the effect lasts.
  virtual void RequestStart(Engine::Vec2 position, Audio::IAudioSource& source);
  virtual void Skip(Engine::Vec2 position, Core::Action<> onSkipComplete);
  // Calls back only if the effect has been started.
  virtual void Stop(Core::Action<> onStopComplete);

  Engine::Animator* Animator() const { return animator.Get(); }

 private:
  void MoveAndTrigger(Engine::Vec2 position, const char* trigger);
  void OnEffectOver();

  Core::Ref<Engine::Node> anticipationObject;
  Core::Ref<Engine::Animator> animator;
  Core::Action<> completeCallback;
  Core::Ref<Audio::IAudioSource> audioSource;
  Core::Scope markers{this};
};

}  // namespace Qor::Slots::GameFeatures::Anticipation
