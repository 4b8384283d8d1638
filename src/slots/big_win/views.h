/*
 * Connects the big-win counter with what the player sees and taps. BigWinView owns the templates,
 * follows the model's events and reports the end of the animation; BigWinAnimationView offers
 * methods by name for the animation to call. Both hold the same kind of model reference, set in
 * Init, which must run before any other method.
 */
#pragma once

#include "engine/animation/animator.h"
#include "engine/input/gestures.h"
#include "engine/render/label.h"
#include "slots/animation/state_events.h"
#include "slots/big_win/models.h"
#include "slots/keypad/win_box.h"
#include "slots/overlays/overlays.h"
#include "slots/providers/free_spins_model.h"

namespace Qor::Slots::WinPresentation::Features::BigWin {

// Adds nothing to its base. The separate type lets such a marker be found by type, as BigWinView
// finds its closing markers.
class BigWinIntroMechanimEvent final : public MechanimAnimationEvent {};

// Makes a celebration from its template, over a dark overlay, and passes the counter on to it.
class BigWinView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BigWinView>& type);
  void Init(IBigWinPresentationModel& presentationModel, IFreeSpinsModel& freeSpinsModel,
            Core::Container& container);

 private:
  void Open();
  void ShowTier(std::int32_t index);
  void ShowValue(std::int64_t value);
  void Trigger(const std::string& parameter);
  void StartSkipDetection();
  void Close();

  Core::Own<Engine::Template> bigWinPrefab;
  Core::Own<Engine::Template> bonusBigWinPrefab;
  float fadeInTime = 1;
  float fadeOutTime = 1;
  std::string triggerTierChangeParameter = "TriggerTierChange";
  std::string triggerTierEndingParameter = "TriggerTierEnding";
  std::string triggerSkipParameter = "TriggerQuickEnding";
  std::string tierIndexParameter = "TierIndex";
  std::string textMeshGameObjectName = "TXT_Amount";
  bool forceSkipMode = false;

  Core::Ref<IBigWinPresentationModel> model;
  Core::Ref<IFreeSpinsModel> freeSpins;
  Core::Ref<Core::Container> instantiator;
  // These three belong to one celebration and are set by Open. An empty animator means that none
  // is on screen.
  Core::Ref<SolidDarkOverlayView> overlay;
  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Label> amount;
  // Exists only while a tap may skip the count; letting go of it ends the detection.
  Core::Own<Engine::TouchRecognizer> touch;
  bool skipped = false;
  bool withoutTemplate = false;
};

// What a celebration's animation may call.
class BigWinAnimationView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BigWinAnimationView>& type);
  void Init(IBigWinPresentationModel& presentationModel, Keypad::IWinPanelExecutor* winPanelExecutor);

  void ShowWinPanel();
  void HideWinPanel();
  void EnableSkip() { model->RequestEnableSkip(); }
  void DisableSkip() { model->RequestDisableSkip(); }

 private:
  Core::Ref<IBigWinPresentationModel> model;
  // Null where no win panel was injected, so it is checked before each use.
  Core::Ref<Keypad::IWinPanelExecutor> winPanel;
};

}  // namespace Qor::Slots::WinPresentation::Features::BigWin
