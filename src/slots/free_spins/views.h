#pragma once

#include <cstdint>
#include <string>

#include "core/enum.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "slots/animation/markers.h"
#include "slots/free_spins/presenters.h"
#include "slots/overlays/overlays.h"

// The older pair of popups, and the views that put them up over a darkened screen for their presenters.
namespace Qor::Slots::GameFeatures::Freespins {

// These four count when their state is left.
class FreeSpinsIntroFadeInCompleteAnimationEvent final : public MechanimAnimationEvent {};
class FreeSpinsIntroFadeOutCompleteAnimationEvent final : public MechanimAnimationEvent {};
class FreeSpinsOutroFadeInCompleteEvent final : public MechanimAnimationEvent {};
class FreeSpinsOutroFadeOutCompleteEvent final : public MechanimAnimationEvent {};
// For the transitions of titles.
class FreeSpinsIntroCompleteEvent final : public MechanimAnimationEvent {};
class FreeSpinsOutroCompleteEvent final : public MechanimAnimationEvent {};
class FreeSpinsRewardAnimationEvent final : public MechanimAnimationEvent {};

CORE_ENUM(DisplayZeroMode, SHOULD_DISPLAY_NOTHING, SHOULD_DISPLAY_ZERO, SHOULD_DISPLAY_SUBSTITUTE_IMAGE);

// Fades in, holds and fades out, through the animator on its node.
class FadingPopup : public Engine::Component {
 public:
  Core::Event<> AnimationCompleted;

 protected:
  // A fade is started by its trigger, and is over when its marked state is left.
  struct Fade {
    std::string trigger;
    Core::Ref<MechanimAnimationEvent> marker;
  };

  Engine::Animator& GetAnimator() const { return GetNode().Require<Engine::Animator>(); }
  void Play(const Fade& in, int holdSeconds, const Fade& out);

 private:
  void StartFade(const Fade& fade, Core::Action<> then);

  Core::Scope fading{this};
};

class FreeSpinsPopupIntro : public FadingPopup {
 public:
  static void Describe(Core::TypeTable<FreeSpinsPopupIntro>& type);

  virtual void PlayAnimation(int freeSpinsAmmount, int multiplier, int time);

 protected:
  Core::Ref<Engine::Label> freeSpinsAmmountText;
  Core::Ref<Engine::Label> multiplierAmmountText;
};

class FreeSpinsPopupOutro : public FadingPopup {
 public:
  static void Describe(Core::TypeTable<FreeSpinsPopupOutro>& type);

  virtual void PlayAnimation(std::int64_t coinAmmount, int time);

 private:
  void ShowZero();
  void SetText(std::string text);

  std::string startPopupTrigger = "StartOutroPopup";
  std::string endPopupTrigger = "EndOutroPopup";
  Core::Ref<Engine::Label> coinAmmountTextMesh;
  Core::Ref<Engine::Label> coinAmmountUIText;
  // Which of the two labels is written.
  bool useTextMesh = true;
  DisplayZeroMode shouldDisplayZero = DisplayZeroMode::SHOULD_DISPLAY_NOTHING;
  Core::Ref<Engine::Node> substituteObjectForZero;
};

// Puts a popup up over a dark overlay, and takes both away when the popup has played.
class DarkenedPopupView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DarkenedPopupView>& type);
  void InitOverlay(Core::Container& container, SolidDarkOverlayView::Factory& factory);

 protected:
  Engine::Node& PutUp(const Engine::Template& prefab, Core::Action<> onCompleted);

  int popupTime = 2;

 private:
  float fadeInTime = 1;
  float fadeOutTime = 1;
  Core::Ref<Core::Container> instantiator;
  Core::Ref<SolidDarkOverlayView::Factory> darkOverlayFactory;
};

class FreeSpinsAwardedView : public DarkenedPopupView {
 public:
  static void Describe(Core::TypeTable<FreeSpinsAwardedView>& type);
  void Init(IFreeSpinsAwardedPM& pm);

 protected:
  virtual void OnShowRequested(int freespins, int multiplier);

 private:
  Core::Own<Engine::Template> freeSpinsPopupIntro;
  Core::Ref<IFreeSpinsAwardedPM> presenter;
};

class FreeSpinsRewardView : public DarkenedPopupView {
 public:
  static void Describe(Core::TypeTable<FreeSpinsRewardView>& type);
  void Init(IFreeSpinsRewardPM& pm);

 protected:
  virtual void OnShowRequested(std::int64_t coinAmmount);

 private:
  Core::Own<Engine::Template> freeSpinsPopupOutro;
  Core::Ref<IFreeSpinsRewardPM> presenter;
};

}  // namespace Qor::Slots::GameFeatures::Freespins
