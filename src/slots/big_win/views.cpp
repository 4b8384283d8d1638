/*
 * Shows the celebration that the presentation model counts. Init subscribes to the model's events;
 * Open then builds the template's instance, and tier and value changes go to its animator and
 * label. The end comes from the animation: when a marked state is left, Close removes the instance
 * and tells the model whether it was skipped. BigWinAnimationView goes the other way and passes
 * calls from the animation to the model and the win panel.
 */
#include "slots/big_win/views.h"

#include "slots/logging/log.h"
#include "slots/tiles/tile_animators.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::WinPresentation::Features::BigWin {

void BigWinView::Describe(Core::TypeTable<BigWinView>& type) {
  using Self = BigWinView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("bigWinPrefab", &Self::bigWinPrefab)
      .Field("bonusBigWinPrefab", &Self::bonusBigWinPrefab)
      .Field("fadeInTime", &Self::fadeInTime)
      .Field("fadeOutTime", &Self::fadeOutTime)
      .Field("triggerTierChangeParameter", &Self::triggerTierChangeParameter)
      .Field("triggerTierEndingParameter", &Self::triggerTierEndingParameter)
      .Field("triggerSkipParameter", &Self::triggerSkipParameter)
      .Field("tierIndexParameter", &Self::tierIndexParameter)
      .Field("textMeshGameObjectName", &Self::textMeshGameObjectName)
      .Field("forceSkipMode", &Self::forceSkipMode);
}

void BigWinView::Init(IBigWinPresentationModel& presentationModel, IFreeSpinsModel& freeSpinsModel,
                      Core::Container& container) {
  model = presentationModel;
  freeSpins = freeSpinsModel;
  instantiator = container;
  model->AnimationRequested.Add(this, &BigWinView::Open);
  model->CountUpCompleted.Add(this, [this] {
    // Without a template no animation will ever report its end, so it is reported here. The
    // exchange clears the flag while reading it, so a skip and a finished count cannot both
    // report: the second falls through to Trigger, which does nothing without an animator.
    if (std::exchange(withoutTemplate, false)) return model->NotifyAnimationCompleted();
    Trigger(triggerTierEndingParameter);
  });
  model->ValueUpdated.Add(this, &BigWinView::ShowValue);
  model->TierChanged.Add(this, &BigWinView::ShowTier);
  model->OnSkip.Add(this, [this] {
    if (std::exchange(withoutTemplate, false)) return model->NotifySkipAnimationCompleted();
    skipped = true;
    Trigger(triggerSkipParameter);
  });
  model->DisableSkipRequested.Add(this, [this] { touch = nullptr; });
  model->EnableSkipRequested.Add(this, &BigWinView::StartSkipDetection);
  model->SetSkipMode(forceSkipMode);
}

void BigWinView::Open() {
  skipped = false;
  // The bonus template also applies while free spins are being left, so a win shown at that point
  // keeps the bonus look. If none is set, the normal template is used.
  const bool bonus = bonusBigWinPrefab && (freeSpins->IsInFreespins() || freeSpins->IsExitingFreeSpins());
  const Core::Own<Engine::Template>& prefab = bonus ? bonusBigWinPrefab : bigWinPrefab;
  if (!prefab) {
    // The count still runs, and its end stands for the celebration's.
    Log::WARNING("The big-win view has no celebration to show");
    withoutTemplate = true;
    return;
  }
  overlay = instantiator->Resolve<SolidDarkOverlayView::Factory>().Create();
  overlay->FadeIn(fadeInTime);
  Engine::Node& instance = prefab->Instantiate(&GetNode(), instantiator.Get());
  instance.SetLocalPosition(Engine::Vec3(0));
  const Engine::Node* text = instance.FindDescendant(textMeshGameObjectName);
  amount = text != nullptr ? text->Get<Engine::Label>() : nullptr;
  animator = instance.Require<Engine::Animator>();
  // A template may hold several such markers. Leaving the state of any one of them ends the
  // celebration.
  for (auto* marker : animator->Behaviours<Tiles::WinCompletedMechanimEvent>())
    marker->OnStateExited.Add(this, &BigWinView::Close);
  // Puts the new animator on the first tier, as it starts without a tier index from the model.
  ShowTier(0);
}

void BigWinView::ShowTier(std::int32_t index) {
  // The index is set before the trigger, so that the transition it starts already sees the new
  // tier.
  if (animator) animator->SetInt(tierIndexParameter, index);
  Trigger(triggerTierChangeParameter);
}

void BigWinView::ShowValue(std::int64_t value) {
  if (amount) amount->text = Utils::FormattingTools::FormatCoins(value);
}

void BigWinView::Trigger(const std::string& parameter) {
  if (animator) animator->SetTrigger(parameter);
}

void BigWinView::StartSkipDetection() {
  touch = Core::Make<Engine::TouchRecognizer>();
  touch->Recognized.Add(this, [this] {
    touch = nullptr;
    model->Skip();
  });
  touch->Start();
}

void BigWinView::Close() {
  // Makes a repeated call harmless: once the first marker has closed the celebration, later ones
  // find no animator and the model is notified once.
  if (!animator) return;
  overlay->FadeOut(fadeOutTime);
  animator->GetNode().Destroy();
  // Cleared before the model is notified, so a celebration opened in answer to the notification
  // keeps its own animator.
  animator.Reset();
  touch = nullptr;
  skipped ? model->NotifySkipAnimationCompleted() : model->NotifyAnimationCompleted();
}

void BigWinAnimationView::Describe(Core::TypeTable<BigWinAnimationView>& type) {
  using Self = BigWinAnimationView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Method("ShowWinPanel", &Self::ShowWinPanel)
      .Method("HideWinPanel", &Self::HideWinPanel)
      .Method("EnableSkip", &Self::EnableSkip)
      .Method("DisableSkip", &Self::DisableSkip);
}

void BigWinAnimationView::Init(IBigWinPresentationModel& presentationModel,
                               Keypad::IWinPanelExecutor* winPanelExecutor) {
  model = presentationModel;
  winPanel = winPanelExecutor;
}

void BigWinAnimationView::ShowWinPanel() {
  // The panel is optional, so a game without one simply skips the call.
  if (winPanel) winPanel->Show();
}

void BigWinAnimationView::HideWinPanel() {
  if (winPanel) winPanel->Hide();
}

}  // namespace Qor::Slots::WinPresentation::Features::BigWin
