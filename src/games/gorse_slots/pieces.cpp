/*
 * Drives the small animated views of the board and reels: cases, gold bars, spotlights, bonus
 * cases and the two sliding columns of bars. Most of them follow one pattern: register a callback
 * on a named animator state through AnimationStateEvent, then set the trigger or bool that leads
 * there. The callback has to be registered first, or the state's event could pass unheard. The bar
 * columns use a tween instead. Callers chain steps through the onComplete they pass in.
 */
#include "games/gorse_slots/pieces.h"

#include <memory>
#include <stdexcept>

#include "core/format.h"
#include "engine/render/view.h"

namespace Qor::Slots::GameFeatures::Gorse {
namespace {

// Waits before it triggers. If the animator has no state with that pay-load, Await throws and the
// trigger is never set.
void TriggerAndAwaitEntry(Engine::Animator& animator, const std::string& name, Core::Action<> onComplete) {
  AnimationStateEvent::Await(animator, name, &AnimationStateEvent::StateEnter, std::move(onComplete));
  animator.SetTrigger(name);
}

}  // namespace

void AnimationStateEvent::Describe(Core::TypeTable<AnimationStateEvent>& type) {
  type.Base<StateBehaviour>().Field("payLoad", &AnimationStateEvent::PayLoad);
}

// Several states may carry the same pay-load, so all matches are subscribed and share one
// callback. The first to raise the chosen moment takes it out of the shared holder, which keeps it
// from running again for the others.
void AnimationStateEvent::Await(Engine::Animator& animator, const std::string& payLoad, Moment moment,
                                Core::Action<> callback, std::string_view missing) {
  const auto waiting = std::make_shared<Core::Action<>>(std::move(callback));
  bool isFound = false;
  for (AnimationStateEvent* event : animator.Behaviours<AnimationStateEvent>()) {
    if (event->PayLoad != payLoad) continue;
    isFound = true;
    (event->*moment).Add(&animator, [waiting] { waiting->Take()(); });
  }
  if (isFound) return;
  throw std::logic_error(animator.GetNode().name + std::string(missing) + payLoad);
}

void BonusSpotlightView::Describe(Core::TypeTable<BonusSpotlightView>& type) {
  type.Base<Component>().Field("animator", &BonusSpotlightView::animator);
}

// Already being in the wanted position completes at once, because setting the bool to the value it
// has would enter no state and the callback would never come.
void BonusSpotlightView::Switch(bool on, Core::Action<> onComplete) {
  if (animator->GetBool("TurnOn") == on) return onComplete();
  AnimationStateEvent::Await(*animator, on ? "TurnOn" : "TurnOff", &AnimationStateEvent::StateEnter,
                             std::move(onComplete),
                             " animator is missing AnimationStateEvent with a pay-load of ");
  animator->SetBool("TurnOn", on);
}

// Some registered names differ from the members, such as "playSound" for ShouldPlayCrowdSound, so
// renaming a member must not carry over to the string.
void MiniGameCaseView::Describe(Core::TypeTable<MiniGameCaseView>& type) {
  using Self = MiniGameCaseView;
  type.Base<Component>()
      .Inject(&Self::InitCase)
      .Field("animator", &Self::animator)
      .Field("numberText", &Self::numberText)
      .Field("multiplierText", &Self::multiplierText)
      .Field("format", &Self::format)
      .Field("caseSpotLight", &Self::SpotLight)
      .Field("playSound", &Self::ShouldPlayCrowdSound)
      .Method("PlayOpenSound", &Self::PlayOpenSound)
      .Method("PlayCrowdSound", &Self::PlayCrowdSound);
}

// Keeps a pointer to the config, which must therefore outlive the case.
void MiniGameCaseView::InitCase(const GorseConfig& config, Audio::IAudioSources& sources) {
  gorseConfig = &config;
  audioSources = sources;
}

void MiniGameCaseView::Init(std::int32_t newNumber, std::int64_t newMultiplier) {
  number = newNumber;
  numberText->text = std::to_string(number);
  SetMultiplier(newMultiplier);
  Selected = false;
  RevealType = TypeReveal::NORMAL;
}

void MiniGameCaseView::SetMultiplier(std::int64_t value) {
  multiplier = value;
  multiplierText->text = Core::Format(format, value);
}

// Completes when the state is left, so after the reveal has played, unlike the other views here,
// which report on entry. "Type" is set before the trigger so that the transition sees the right
// variant.
void MiniGameCaseView::Reveal(Core::Action<> onComplete) {
  AnimationStateEvent::Await(*animator, "Reveal", &AnimationStateEvent::StateExit, std::move(onComplete));
  animator->SetInt("Type", static_cast<int>(RevealType));
  animator->SetTrigger("Reveal");
}

// Both the open sound and the crowd sound come through here, so the flag silences the two of them
// despite its name.
void MiniGameCaseView::Play(const Clip& clip) const {
  if (clip && ShouldPlayCrowdSound) audioSources->SoundEffects().PlayOneShot(clip);
}

void GoldBarView::Describe(Core::TypeTable<GoldBarView>& type) {
  type.Base<Component>()
      .Field("animator", &GoldBarView::animator)
      .Field("text", &GoldBarView::text)
      .Field("format", &GoldBarView::format);
}

void GoldBarView::SetMultiplier(std::int64_t value) {
  multiplier = value;
  text->text = Core::Format(format, value);
}

void GoldBarView::Show(Core::Action<> onRotateComplete) {
  TriggerAndAwaitEntry(*animator, "Reveal", std::move(onRotateComplete));
}

void GoldBarView::Select(Core::Action<> onSelectComplete) {
  TriggerAndAwaitEntry(*animator, "Select", std::move(onSelectComplete));
}

void MiniGameBarAnimator::Describe(Core::TypeTable<MiniGameBarAnimator>& type) {
  using Self = MiniGameBarAnimator;
  type.Base<Component>()
      .Field("moveCurve", &Self::moveCurve)
      .Field("duration", &Self::duration)
      .Field("onScreenPos", &Self::onScreenPos)
      .Field("onWideScreenPos", &Self::onWideScreenPos)
      .Field("offScreenPos", &Self::offScreenPos)
      .Field("leftBars", &Self::leftBars)
      .Field("rightBars", &Self::rightBars);
}

void MiniGameBarAnimator::Show(bool show, Core::Action<> onComplete) {
  // The flag changes before anything else, so a repeated request completes at once, even while the
  // first slide is still moving.
  if (std::exchange(shown, show) == show) return onComplete();
  // Ends a slide still under way and runs its completion, so its caller is not left waiting.
  Engine::Tweens::Cancel(*this, Engine::Completion::Run);
  Engine::Tweens::Start(*this, duration, {}, [this](float progress) {
    // Hiding plays the same path backwards: at progress 0.25 it places the bars at 0.75.
    Place(shown ? progress : 1 - progress);
  }).OnComplete(std::move(onComplete));
}

void MiniGameBarAnimator::Place(float progress) const {
  // Wide means at least 2:1: 2400x1200 counts, 1920x1080 does not, since 1920 is less than 2160.
  const bool isWide = Engine::ScreenSize().x >= 2 * Engine::ScreenSize().y;
  // Unclamped, so a curve that goes above 1 or below 0 overshoots the end positions.
  const Engine::Vec2 position = Engine::LerpUnclamped(offScreenPos, isWide ? onWideScreenPos : onScreenPos,
                                                      moveCurve.Evaluate(progress));
  leftBars->SetAnchoredPosition(position);
  rightBars->SetAnchoredPosition(-position);
}

void BonusCaseView::Describe(Core::TypeTable<BonusCaseView>& type) {
  type.Base<Component>()
      .Field("text", &BonusCaseView::text)
      .Field("animator", &BonusCaseView::animator)
      .Field("coinFormat", &BonusCaseView::coinFormat);
}

void BonusCaseView::Reveal(Core::Action<> onComplete) {
  TriggerAndAwaitEntry(*animator, "Reveal", std::move(onComplete));
}

void BonusCaseView::Transform(Core::Action<> onComplete) {
  TriggerAndAwaitEntry(*animator, "Transform", std::move(onComplete));
}

}  // namespace Qor::Slots::GameFeatures::Gorse
