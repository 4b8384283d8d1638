#pragma once

#include <string>
#include <string_view>

#include "core/runtime.h"
#include "engine/animation/animator.h"
#include "engine/animation/curve.h"
#include "engine/animation/tweens.h"
#include "engine/input/pointer.h"
#include "engine/render/label.h"
#include "games/gorse_slots/config.h"
#include "slots/audio/audio_sources.h"
#include "slots/utils/formatting_tools.h"

// The small animated things on the board and on the reels.
namespace Qor::Slots::GameFeatures::Gorse {

// Reports its state's entry and exit under a name that code can wait for.
class AnimationStateEvent final : public Engine::StateBehaviour {
 public:
  using Moment = Core::Event<> AnimationStateEvent::*;

  static void Describe(Core::TypeTable<AnimationStateEvent>& type);
  // Calls back once, at that moment of any state with the pay-load. Throws when there is no such state.
  static void Await(
      Engine::Animator& animator, const std::string& payLoad, Moment moment, Core::Action<> callback,
      std::string_view missing = " animator is missing an AnimationStateEvent with a pay-load of ");

  void OnStateEnter(Engine::Animator&, const Engine::StateInfo&, int) override { StateEnter.RaiseOnce(); }
  void OnStateExit(Engine::Animator&, const Engine::StateInfo&, int) override { StateExit.RaiseOnce(); }

  std::string PayLoad;
  Core::Event<> StateEnter;
  Core::Event<> StateExit;
};

class BonusSpotlightView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BonusSpotlightView>& type);

  void TurnOnSpotlight(Core::Action<> onComplete) { Switch(true, std::move(onComplete)); }
  void TurnOffSpotlight(Core::Action<> onComplete) { Switch(false, std::move(onComplete)); }
  void Switch(bool on, Core::Action<> onComplete);

 private:
  Core::Ref<Engine::Animator> animator;
};

CORE_ENUM(TypeReveal, NORMAL, SLOW, TWO_STAGE);

// A numbered case of the board.
class MiniGameCaseView final : public Engine::Component, public Engine::ITapHandler {
 public:
  static void Describe(Core::TypeTable<MiniGameCaseView>& type);

  // Also unselects it, and gives it the plain reveal.
  void Init(std::int32_t newNumber, std::int64_t newMultiplier);
  std::int32_t Number() const { return number; }
  std::int64_t Multiplier() const { return multiplier; }
  void SetMultiplier(std::int64_t value);
  void Reveal(Core::Action<> onComplete);
  void RandomizeReveal() { RevealType = static_cast<TypeReveal>(Core::SharedRandom().Range(0, 3)); }
  void OnTap(const Engine::Pointer&) override { Tapped.Raise(*this); }
  bool AcceptsTap() const override { return !Selected; }

  bool Selected = false;
  bool ShouldPlayCrowdSound = true;
  Gorse::Rating Rating{};
  Gorse::Duration Duration{};
  TypeReveal RevealType{};
  Core::Ref<BonusSpotlightView> SpotLight;
  Core::Event<MiniGameCaseView&> Tapped;

 private:
  void InitCase(const GorseConfig& config, Audio::IAudioSources& sources);
  void PlayOpenSound() { Play(gorseConfig->OpenCaseSound(Rating, Duration)); }
  void PlayCrowdSound() { Play(gorseConfig->CrowdReaction(Rating)); }
  void Play(const Clip& clip) const;

  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Label> numberText;
  Core::Ref<Engine::Label> multiplierText;
  std::string format = "{0}x";
  std::int32_t number = 0;
  std::int64_t multiplier = 0;
  const GorseConfig* gorseConfig = nullptr;
  Core::Ref<Audio::IAudioSources> audioSources;
};

// One value of the board; it goes dark when its case has been opened.
class GoldBarView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GoldBarView>& type);

  std::int64_t Multiplier() const { return multiplier; }
  void SetMultiplier(std::int64_t value);
  void Show(Core::Action<> onRotateComplete);
  void Select(Core::Action<> onSelectComplete);

 private:
  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Label> text;
  std::string format = "{0}x";
  std::int64_t multiplier = 0;
};

// Slides the two columns of bars in and out. The positions are the left column's.
class MiniGameBarAnimator final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MiniGameBarAnimator>& type);

  void Show(bool show, Core::Action<> onComplete);

 private:
  void Place(float progress) const;

  Engine::Curve moveCurve = Engine::Curve::EaseInOut(0, 0, 1, 1);
  float duration = 0.4f;
  Engine::Vec2 onScreenPos;
  Engine::Vec2 onWideScreenPos;
  Engine::Vec2 offScreenPos;
  Core::Ref<Engine::Node> leftBars;
  Core::Ref<Engine::Node> rightBars;
  bool shown = false;
};

// On the tile of a bonus case: it opens to show its tokens, and closes again.
class BonusCaseView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BonusCaseView>& type);

  void SetWinAmount(std::int64_t amount) {
    text->text = Utils::FormattingTools::FormatCoins(amount, coinFormat);
  }
  void Reveal(Core::Action<> onComplete);
  void Transform(Core::Action<> onComplete);

 private:
  Core::Ref<Engine::Label> text;
  Core::Ref<Engine::Animator> animator;
  Utils::CoinFormat coinFormat = Utils::CoinFormat::Commas;
};

}  // namespace Qor::Slots::GameFeatures::Gorse
