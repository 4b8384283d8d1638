/*
 * Lets an animator drive the celebration of a win. ShowWin stores the amounts and triggers the
 * animator; the hooks on its states then call back to enter the tier, run the rollup, switch the
 * ways to skip and leave the tier. Leaving shows the final amount, clears the view's parameters
 * and reports completion. The view only sets animator parameters and labels, and its Init must
 * connect presenter, view and hooks before a win is shown.
 */
#include "slots/win_tiers/animator_celebration.h"

#include "core/runtime.h"
#include "engine/scene/node.h"
#include "slots/keypad/spin_buttons.h"
#include "slots/utils/long_tween.h"

namespace Qor::Slots::WinTiersSystem {

void WinTierAnimatorPresenter::ShowWin(WinTiers tier, std::int64_t startingWinAmount,
                                       std::int64_t totalWinAmount, float,
                                       Core::Action<> onCompleteCallback) {
  shownTier = tier;
  start = startingWinAmount;
  end = totalWinAmount;
  onComplete = std::move(onCompleteCallback);
  View->StartTier(tier);
  // Reports only the newly won part: from 200 to 1700 gives 1500.
  if (tier >= WinTiers::BigWin) publishAwarded(bets.CurrentTotalBet(), end - start, Core::EnumName(tier));
}

void WinTierAnimatorPresenter::Skip(WinSequence::Skip::SkipWinSequenceBehaviour) {
  StopRollup();
  if (shownTier >= WinTiers::BigWin) publishSkipped();
}

void WinTierAnimatorPresenter::EnterWinTierAnimatorState(WinTiers tier) {
  if (tier != shownTier) return;
  ShowAmount(start);
  showingWin = true;
  // From here until the tier is left, skip requests reach this presenter.
  winSequence.SkipEvent.Add(this, &WinTierAnimatorPresenter::Skip);
}

void WinTierAnimatorPresenter::ExitWinTierAnimatorState(WinTiers tier) {
  if (tier != shownTier) return;
  ShowAmount(end);
  View->ResetTier();
  showingWin = false;
  winSequence.SkipEvent.RemoveAll(this);
  // Last, because the callback may call ShowWin, whose trigger and tier ResetTier would otherwise
  // wipe.
  onComplete.Take()();
}

void WinTierAnimatorPresenter::StartRollup(float duration) {
  rollup.Cancel();
  // Set before the routine starts, as a duration of zero leads straight to StopRollup.
  rolling = true;
  rollup = View->StartRoutine(Rollup(duration));
}

Core::Routine WinTierAnimatorPresenter::Rollup(float duration) {
  for (float elapsed = 0; elapsed < duration; elapsed += Core::Time().delta) {
    // The fraction stays below 1, so the exact end comes from StopRollup; with a duration of 2, an
    // elapsed 0.5 gives 0.25.
    ShowAmount(Utils::BetweenExtensions::LongTween::LongLerp(start, end, elapsed / duration));
    co_await Core::NextFrame();
  }
  StopRollup();
}

void WinTierAnimatorPresenter::StopRollup() {
  // Only the first call after a start cancels and triggers Stop; later ones, as from an exit hook
  // after a skip, just show the end amount.
  if (std::exchange(rolling, false)) {
    rollup.Cancel();
    View->StopTier();
  }
  ShowAmount(end);
}

void WinTierAnimatorPresenter::ShowAmount(std::int64_t amount) {
  View->ShowAmount(amount);
  OnWinAmountUpdate.Raise(amount);
}

void WinTierAnimatorPresenter::SetSkipButton(bool enabled) {
  // Inactive nodes are searched too, since the button may be hidden when it is to be enabled.
  auto* button =
      View->GetNode().TopNode().GetInChildren<Keypad::SkipWinPresentationButton>(Engine::Inactive::Include);
  if (button == nullptr) return;
  enabled ? button->Enable() : button->Disable();
}

void WinTierAnimatorPresenter::AddTouchAnywhereToSkip() {
  // A second activation keeps the recognizer that is already listening.
  if (touch) return;
  touch = Core::Make<Engine::TouchRecognizer>();
  touch->Recognized.Add(this,
                        [this] { Skip(WinSequence::Skip::SkipWinSequenceBehaviour::WaitForAnimation); });
  touch->Start();
}

void WinTierAnimatorView::Describe(Core::TypeTable<WinTierAnimatorView>& type) {
  using Self = WinTierAnimatorView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("_animator", &Self::animator)
      .Field("_coinFormat", &Self::coinFormat)
      .Field("_textUI", &Self::textUI)
      .Field("_textTMP", &Self::textTMP);
}

void WinTierAnimatorView::Init(WinTierAnimatorPresenter& presenter) {
  presenter.View = *this;
  // The hooks use Presenter unchecked, so each needs it before its state is entered.
  for (auto* hook : animator->Behaviours<WinTierAnimatorState>()) hook->Presenter = presenter;
}

void WinTierAnimatorView::StartTier(WinTiers tier) {
  // A Stop left from the last tier could end this one early.
  animator->ResetTrigger("Stop");
  animator->SetInt("Tier", static_cast<int>(tier));
  animator->SetTrigger("Start");
}

void WinTierAnimatorView::ResetTier() {
  animator->ResetTrigger("Stop");
  animator->ResetTrigger("Start");
  animator->SetInt("Tier", -1);
}

void WinTierAnimatorView::ShowAmount(std::int64_t amount) {
  const std::string text = Utils::FormattingTools::FormatCoins(amount, coinFormat);
  if (textUI) textUI->text = text;
  if (textTMP) textTMP->text = text;
}

void WinTierAnimatorState::Describe(Core::TypeTable<WinTierAnimatorState>& type) {
  using Self = WinTierAnimatorState;
  type.Field("_stateType", &Self::stateType)
      .Field("_executionType", &Self::executionType)
      .Field("_activationType", &Self::activationType);
}

void WinTierAnimatorState::RunIf(bool due) {
  if (!due) return;
  activationType == ActivationType::ACTIVATING ? Activate() : Deactivate();
}

void WinTierAnimatorStateRollup::Describe(Core::TypeTable<WinTierAnimatorStateRollup>& type) {
  using Self = WinTierAnimatorStateRollup;
  type.Base<WinTierAnimatorState>().Field("_duration", &Self::duration);
}

void WinTierAnimatorStateTier::Describe(Core::TypeTable<WinTierAnimatorStateTier>& type) {
  using Self = WinTierAnimatorStateTier;
  type.Base<WinTierAnimatorState>().Field("_tier", &Self::tier);
}

void WinTierAnimatorInstaller::InstallBindings(Core::Container& container) {
  container.BindValue(config);
  container.BindInstance(*Core::Make<WinTiersModel>(config));
  container.Bind<WinTierAnimatorPresenter>().As<IWinTiersPresentation>();
}

}  // namespace Qor::Slots::WinTiersSystem
