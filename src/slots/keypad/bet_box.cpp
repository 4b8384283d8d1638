/*
 * Connects the plus and minus buttons of the keypad to the bet model. A press plays its sound and
 * goes to BetSizePerLinePM, which checks the bounds before it moves the bet. Updates of the bet
 * model travel the other way as ShowBetSizeRequested, on which a view rewrites the total and sets
 * its buttons anew. BetBox remembers that it was disabled, while BetPerLineView follows whichever
 * event came last.
 */
#include "slots/keypad/bet_box.h"

namespace Qor::Slots::Keypad {
namespace {

// Keeps the parts of one button in step, so that a button that is off neither takes hits on its
// image nor looks usable.
void SetBetButton(Engine::Button& button, const Core::Ref<Engine::Image>& image,
                  const Core::Ref<Engine::Node>& disabledLook, bool enabled) {
  button.interactable = enabled;
  if (image) image->takesHits = enabled;
  SetActiveIfPresent(disabledLook, !enabled);
}

}  // namespace

BetSizePerLinePM::BetSizePerLinePM(IBetModel& betModel) : betModel(betModel) {
  betModel.Updated.Add(this, &BetSizePerLinePM::ShowBetSize);
}

bool BetSizePerLinePM::CanIncrease() const {
  const std::int64_t next = betModel.NextIncreaseBetValue();
  // A next value equal to the current one means there is no higher step. The maximum itself is
  // allowed: from 100 with 200 next, a maximum of 200 permits the step and 150 does not. Without a
  // maximum only the first test counts.
  return next != betModel.CurrentTotalBet() && (!betModel.HasMaxBet() || next <= betModel.GetMaxBet());
}

void BetSizePerLinePM::IncreaseBetSize() {
  if (CanIncrease()) betModel.IncreaseBet();
}

void BetSizePerLinePM::DecreaseBetSize() {
  if (CanDecrease()) betModel.DecreaseBet();
}

void BetSizePerLinePM::ShowBetSize() {
  // While the game loads, the base bet and the level bets arrive before the coin values.
  if (!betModel.AvailableCoinValues().empty()) ShowBetSizeRequested.Raise(betModel.CurrentTotalBet());
}

void BetBox::Describe(Core::TypeTable<BetBox>& type) {
  using Self = BetBox;
  type.Base<BaseKeypadElement>()
      .Inject(&Self::Init)
      .Field("totalBetSize", &Self::totalBetSize)
      .Field("coinFormat", &Self::coinFormat)
      .Field("DecreaseBetButton", &Self::DecreaseBetButton)
      .Field("IncreaseBetButton", &Self::IncreaseBetButton)
      .Field("decreaseBetButtonImage", &Self::decreaseBetButtonImage)
      .Field("increaseBetButtonImage", &Self::increaseBetButtonImage)
      .Field("DecreaseBetButtonDisabled", &Self::DecreaseBetButtonDisabled)
      .Field("IncreaseBetButtonDisabled", &Self::IncreaseBetButtonDisabled);
}

void BetBox::Init(IBetSizePerLinePM& betSizePM, Audio::IAudioSources& sources,
                  Audio::IAudioClipModel& clips) {
  // Stored before the subscription, since OnShowBetSize reads pm.
  pm = betSizePM;
  sounds = {clips, sources};
  pm->ShowBetSizeRequested.Add(this, &BetBox::OnShowBetSize);
  DecreaseBetButton->onClick.Add(this, &BetBox::DecreaseBet);
  IncreaseBetButton->onClick.Add(this, &BetBox::IncreaseBet);
}

void BetBox::Enable() {
  disabled = false;
  // Enabling need not turn both buttons on, because a bound of the bet still keeps its own button
  // off.
  UpdateButtons();
}

void BetBox::Disable() {
  disabled = true;
  UpdateButtons();
}

void BetBox::IncreaseBet() {
  // Returns before the sound, so a call made while the button is off is silent and leaves the bet
  // alone.
  if (!IncreaseBetButton->interactable) return;
  sounds.Play(UserInteractionSFX::BetIncreasedTouched);
  pm->IncreaseBetSize();
}

void BetBox::DecreaseBet() {
  if (!DecreaseBetButton->interactable) return;
  sounds.Play(UserInteractionSFX::BetDecreasedTouched);
  pm->DecreaseBetSize();
}

void BetBox::OnShowBetSize(std::int64_t totalBet) {
  totalBetSize.SetText(Utils::FormattingTools::FormatCoins(totalBet, coinFormat));
  UpdateButtons();
}

void BetBox::UpdateButtons() {
  SetBetButton(*IncreaseBetButton, increaseBetButtonImage, IncreaseBetButtonDisabled,
               !disabled && pm->CanIncrease());
  SetBetButton(*DecreaseBetButton, decreaseBetButtonImage, DecreaseBetButtonDisabled,
               !disabled && pm->CanDecrease());
}

void BetPerLineView::Describe(Core::TypeTable<BetPerLineView>& type) {
  using Self = BetPerLineView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("totalBetSize", &Self::totalBetSize)
      .Field("coinFormat", &Self::coinFormat)
      .Field("DecreaseBetButton", &Self::DecreaseBetButton)
      .Field("IncreaseBetButton", &Self::IncreaseBetButton);
}

void BetPerLineView::Init(IBetSizePerLinePM& betSizePM, Audio::IAudioSources& sources,
                          Audio::IAudioClipModel& clips) {
  pm = betSizePM;
  sounds = {clips, sources};
  pm->ShowBetSizeRequested.Add(this, &BetPerLineView::OnShowBetSize);
  pm->DisableRequested.Add(this, &BetPerLineView::OnDisableRequested);
  DecreaseBetButton->button->onClick.Add(this, &BetPerLineView::DecreaseBet);
  IncreaseBetButton->button->onClick.Add(this, &BetPerLineView::IncreaseBet);
}

void BetPerLineView::IncreaseBet() {
  // Only the sound depends on the button here. The request is passed on regardless, and
  // BetSizePerLinePM decides by its own bounds check.
  if (IncreaseBetButton->button->interactable) sounds.Play(UserInteractionSFX::BetIncreasedTouched);
  pm->IncreaseBetSize();
}

void BetPerLineView::DecreaseBet() {
  if (DecreaseBetButton->button->interactable) sounds.Play(UserInteractionSFX::BetDecreasedTouched);
  pm->DecreaseBetSize();
}

void BetPerLineView::OnShowBetSize(std::int64_t totalBet) {
  totalBetSize.SetText(Utils::FormattingTools::FormatCoins(totalBet, coinFormat));
  // No disabled flag is consulted: the bounds alone set the buttons, even after a
  // DisableRequested. This is also how BetSizePerLinePM::Enable brings them back, as it raises the
  // same event.
  IncreaseBetButton->SetDisabledState(!pm->CanIncrease());
  DecreaseBetButton->SetDisabledState(!pm->CanDecrease());
}

void BetPerLineView::OnDisableRequested() {
  IncreaseBetButton->SetDisabledState(true);
  DecreaseBetButton->SetDisabledState(true);
}

}  // namespace Qor::Slots::Keypad
