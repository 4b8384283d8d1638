/*
 * Values four jackpots as multiples of the current total bet, writes them on their meters, and
 * runs the popup that offers a higher bet. The controller recalculates in OnBetChanged, at its
 * start, on the bet model's update and whenever the popup closes, and keeps the amounts that
 * GetJackPotAmount later returns. MAJOR and GRAND pass through Eligible, which holds them at zero
 * below their minimum bet. The popup's view registers itself with its presenter in Init, prices
 * its figures from the controller's multipliers and minimums, and raises the bet through the
 * shared bet model.
 */
#include "games/shared/magic_scatter/jackpots.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/type_registry.h"
#include "slots/logging/log.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MagicScatter {
namespace {

std::string Formatted(std::int64_t amount) {
  return Utils::FormattingTools::FormatBMKC(amount);
}

void Trigger(Engine::Animator* animator, const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

}  // namespace

void NTJackPotController::Describe(Core::TypeTable<NTJackPotController>& type) {
  using Self = NTJackPotController;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("_MiniJackpotTicker", &Self::_MiniJackpotTicker)
      .Field("_MinorJackpotTicker", &Self::_MinorJackpotTicker)
      .Field("_MajoriJackpotTicker", &Self::_MajoriJackpotTicker)
      .Field("_GrandJackpotTicker", &Self::_GrandJackpotTicker)
      .Field("MajorAnimator", &Self::MajorAnimator)
      .Field("GrandAnimator", &Self::GrandAnimator)
      .Field("WinMultiplierMini", &Self::WinMultiplierMini)
      .Field("WinMultiplierMinor", &Self::WinMultiplierMinor)
      .Field("WinMultiplierMajor", &Self::WinMultiplierMajor)
      .Field("WinMultiplierGrand", &Self::WinMultiplierGrand)
      .Field("MinimumBetForMajor", &Self::MinimumBetForMajor)
      .Field("MinimumBetForGrand", &Self::MinimumBetForGrand)
      .Field("doActivatePopUp", &Self::doActivatePopUp)
      .Field("ActivateScareen", &Self::ActivateScareen)
      .Field("DeactivationTime", &Self::DeactivationTime);
}

// Subscribes to later bet changes without calculating anything yet: the amounts stay 0 and the
// meters untouched until OnStart makes the first OnBetChanged call.
void NTJackPotController::Init(IBetModel& betModel) {
  bets = betModel;
  betModel.Updated.Add(this, &NTJackPotController::OnBetChanged);
}

// Updates one jackpot that has a minimum bet and returns its amount. With multiplier 100 and
// minimum 1,000, a bet of 1,000 qualifies and gives 100,000, while a bet of 999 gives 0 and a
// meter that asks for the minimum.
std::int64_t NTJackPotController::Eligible(std::int32_t multiplier, std::int64_t minimum,
                                           Engine::Label* meter, Engine::Animator* animator,
                                           bool& activated) {
  const std::int64_t bet = bets ? bets->CurrentTotalBet() : 0;
  const std::int64_t amount = Core::SaturatingMultiply(std::int64_t{multiplier}, bet);
  // A not-eligible trigger still pending from an earlier bet must not play over the state chosen
  // below.
  if (animator) animator->ResetTrigger("TriggerNotEligible");
  if (bet < minimum) {
    Trigger(animator, "TriggerNotEligible");
    if (meter) meter->text = "BET " + Formatted(minimum) + " FOR JACKPOT";
    activated = false;
    return 0;
  }
  Trigger(animator, "TriggerEligible");
  if (meter) meter->text = Formatted(amount);
  // The screen belongs to the change from not eligible to eligible, so a further raise does not
  // show it again. The flag starts false, so a bet that qualifies at the start counts as such a
  // change.
  if (!activated) ShowActivationScreen();
  activated = true;
  return amount;
}

void NTJackPotController::OnBetChanged() {
  // MAJOR goes first: when one bet change makes both eligible, its call puts the screen up and
  // GRAND's call finds it already shown.
  CurrentMajorJackpotAmount = Eligible(WinMultiplierMajor, MinimumBetForMajor, _MajoriJackpotTicker.Get(),
                                       MajorAnimator.Get(), isMajorActivated);
  CurrentGrandJackpotAmount = Eligible(WinMultiplierGrand, MinimumBetForGrand, _GrandJackpotTicker.Get(),
                                       GrandAnimator.Get(), isGarndActivated);
  const std::int64_t bet = bets ? bets->CurrentTotalBet() : 0;
  CurrentMiniJackpotAmount = Core::SaturatingMultiply(std::int64_t{WinMultiplierMini}, bet);
  CurrentMinorJackpotAmount = Core::SaturatingMultiply(std::int64_t{WinMultiplierMinor}, bet);
  if (_MiniJackpotTicker) _MiniJackpotTicker->text = Formatted(CurrentMiniJackpotAmount);
  if (_MinorJackpotTicker) _MinorJackpotTicker->text = Formatted(CurrentMinorJackpotAmount);
}

void NTJackPotController::ShowActivationScreen() {
  // MAJOR and GRAND share this one screen, and isMsgActivated stays set until the timer ends, so a
  // second request neither restarts nor extends it.
  if (!ActivateScareen || isMsgActivated || !doActivatePopUp) return;
  isMsgActivated = true;
  ActivateScareen->SetActive(true);
  Core::After(DeactivationTime, {&later, [this] {
                                   // The node is looked up again because it may have gone while
                                   // the timer ran; the flag is cleared either way.
                                   if (ActivateScareen) ActivateScareen->SetActive(false);
                                   isMsgActivated = false;
                                 }});
}

// Returns what the last OnBetChanged stored. Names match in upper case exactly, and any other name
// gives 0, the same answer as a MAJOR or GRAND below its minimum bet.
std::int64_t NTJackPotController::GetJackPotAmount(const std::string& id) const {
  if (id == "MINI") return CurrentMiniJackpotAmount;
  if (id == "MINOR") return CurrentMinorJackpotAmount;
  if (id == "MAJOR") return CurrentMajorJackpotAmount;
  if (id == "GRAND") return CurrentGrandJackpotAmount;
  return 0;
}

// Does nothing until a view's Init has set View.
void NTJackpotExtraPresenter::ShowJackpotPopUP() {
  if (View) View->ShowJackPotPopUp();
}

void NTJackpotView::Describe(Core::TypeTable<NTJackpotView>& type) {
  using Self = NTJackpotView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnBetSelected", &Self::OnBetSelected)
      .Method("closeButtonClicked", &Self::closeButtonClicked)
      .Field("JackPotPopUpObject", &Self::JackPotPopUpObject)
      .Field("controller", &Self::controller)
      .Field("garndText", &Self::garndText)
      .Field("majorText", &Self::majorText)
      .Field("majorButton", &Self::majorButton)
      .Field("grandButton", &Self::grandButton)
      .Field("playingBothNote", &Self::playingBothNote)
      .Field("MajorBet", &Self::MajorBet)
      .Field("GrandBet", &Self::GrandBet);
}

void NTJackpotView::Init(IBetModel& betModel, NTJackpotExtraPresenter& presenter,
                         Qor::Services::NetworkServices::IBalanceModel& balanceModel) {
  bets = betModel;
  balance = balanceModel;
  presenter.View = *this;
}

void NTJackpotView::OnStart() {
  if (JackPotPopUpObject) JackPotPopUpObject->SetActive(false);
  FillAmounts();
}

void NTJackpotView::FillAmounts() {
  if (!controller) return;
  const std::int64_t bet = bets ? bets->CurrentTotalBet() : 0;
  // With a bet of 2,000, a minimum of 5,000 and a multiplier of 100 the figure is 500,000; at a
  // bet of 8,000 it is 800,000.
  const auto figure = [bet](std::int32_t multiplier, std::int64_t minimum) {
    return Formatted(Core::SaturatingMultiply(std::max(bet, minimum), std::int64_t{multiplier}));
  };
  if (majorText) majorText->text = figure(controller->WinMultiplierMajor, controller->MinimumBetForMajor);
  if (garndText) garndText->text = figure(controller->WinMultiplierGrand, controller->MinimumBetForGrand);
}

// Both comparisons are strict: a balance exactly equal to the target refuses it, and so does a bet
// already at the target.
bool NTJackpotView::RaisesBetTo(std::int64_t target) const {
  return bets && balance && bets->CurrentTotalBet() < target && target < balance->Balance();
}

// A bet that the player already plays, or cannot afford, is not offered: its button would do nothing.
void NTJackpotView::ShowJackPotPopUp() {
  // MajorBet and GrandBet are this view's own fields, while the figures come from the controller's
  // minimum bets; changing one pair does not change the other.
  const bool major = RaisesBetTo(MajorBet);
  const bool grand = RaisesBetTo(GrandBet);
  if (majorButton) majorButton->SetActive(major);
  if (grandButton) grandButton->SetActive(grand);
  // Two hidden buttons can also mean a balance that is too low, so the bet is tested as well. With
  // the default targets, a bet of 1,000,000 and a balance of 2,000,000 show neither button nor
  // note.
  if (playingBothNote)
    playingBothNote->SetActive(!major && !grand && bets && bets->CurrentTotalBet() >= GrandBet);
  FillAmounts();
  if (JackPotPopUpObject) JackPotPopUpObject->SetActive(true);
}

// Raises the bet step by step towards the target, and stops where a step no longer raises it, so that a
// target beyond the highest bet cannot hold the loop.
void NTJackpotView::OnBetSelected(std::int32_t buttonId) {
  // An unknown button id gives target 0, which no bet is below, so the click just closes the
  // popup.
  const std::int64_t target = buttonId == button_10m ? GrandBet : buttonId == button_5m ? MajorBet : 0;
  if (balance) Log::ERROR(" _model.Balance = {0}", balance->Balance());
  if (RaisesBetTo(target)) {
    // The bet moves by the model's own steps and ends on the first one at or above the target.
    while (bets->CurrentTotalBet() < target) {
      const std::int64_t before = bets->CurrentTotalBet();
      bets->IncreaseBet();
      if (bets->CurrentTotalBet() <= before) break;
    }
  }
  closeButtonClicked();
}

void NTJackpotView::closeButtonClicked() {
  if (JackPotPopUpObject) JackPotPopUpObject->SetActive(false);
  // Recalculates the meters on every close, whether or not the bet was raised.
  if (controller) controller->OnBetChanged();
}

}  // namespace Qor::Slots::MagicScatter
