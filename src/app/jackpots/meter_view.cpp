/*
 * Draws the jackpot meter and the line of text that scrolls past when somebody wins. The presenter
 * decides what is shown and calls the view's methods, which set texts, switch panels and fire
 * animator triggers. Most of the view's parts are optional: a method skips any that is not
 * assigned, so one class serves meters of different make-up. The scrolling line runs by itself
 * once started, counts its passes and signals its animator when the last one is done.
 */
#include "app/jackpots/meter_view.h"

#include <cmath>

#include "core/format.h"
#include "core/runtime.h"

namespace Qor::Services::ProgressiveJackpot {

void AutoScrollabeJackpotWinner::Describe(Core::TypeTable<AutoScrollabeJackpotWinner>& type) {
  using Self = AutoScrollabeJackpotWinner;
  type.Base<Component>()
      .Field("target", &Self::target)
      .Field("repetitions", &Self::repetitions)
      .Field("speed", &Self::speed)
      .Field("winnerDisplayContainer", &Self::winnerDisplayContainer)
      .Field("jackpotAnimator", &Self::jackpotAnimator)
      .Field("scrollFinishedTrigger", &Self::scrollFinishedTrigger);
}

void AutoScrollabeJackpotWinner::SetWinner(const std::string& name) {
  target->text = Core::Format("Winner! Congratulations, {0}!", name);
}

// Also withdraws a finish trigger that has not been used yet, so that it cannot end the next
// winner's display early.
void AutoScrollabeJackpotWinner::Reset() {
  numberOfRepeats = 0;
  running = false;
  GetNode().SetAnchoredPosition({0, 0});
  if (jackpotAnimator) jackpotAnimator->ResetTrigger(scrollFinishedTrigger);
}

void AutoScrollabeJackpotWinner::OnUpdate() {
  if (!running) return;
  Engine::Node& line = GetNode();
  line.SetAnchoredPosition(line.AnchoredPosition() + Engine::Vec2(speed * Core::Time().delta, 0));
  if (std::abs(line.AnchoredPosition().x) <= line.Size().x + winnerDisplayContainer->Size().x) return;

  line.SetAnchoredPosition({0, 0});
  // With 3 repetitions the third pass ends the scroll. Zero still gives one full pass, since the
  // count is raised before it is compared.
  if (++numberOfRepeats < repetitions) return;
  // Must come before the trigger is set, because Reset clears that same trigger.
  Reset();
  if (jackpotAnimator) jackpotAnimator->SetTrigger(scrollFinishedTrigger);
}

// The quoted names are independent of the members they bind to, as "retryConnection" for
// RetryConnection shows, so renaming a member does not change its name in the table.
void ProgressiveJackpotDisplayView::Describe(Core::TypeTable<ProgressiveJackpotDisplayView>& type) {
  using Self = ProgressiveJackpotDisplayView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("gameID", &Self::gameID)
      .Field("tier", &Self::tier)
      .Field("retryConnection", &Self::RetryConnection)
      .Field("retryConnectionTime", &Self::RetryConnectionTime)
      .Field("maxConnectionRetries", &Self::MaxConnectionRetries)
      .Field("onServiceDownMessage", &Self::onServiceDownMessage)
      .Field("winnerAlertMessage", &Self::winnerAlertMessage)
      .Field("localWinAlertMessage", &Self::localWinAlertMessage)
      .Field("notQualifyingMessage", &Self::notQualifyingMessage)
      .Field("valueText", &Self::valueText)
      .Field("valueText3D", &Self::valueText3D)
      .Field("winnerAlertText", &Self::winnerAlertText)
      .Field("winnerText", &Self::winnerText)
      .Field("timeoutWarningDecorator", &Self::timeoutWarningDecorator)
      .Field("jackpotMeterObject", &Self::jackpotMeterObject)
      .Field("notQualifyingBetPanel", &Self::notQualifyingBetPanel)
      .Field("notQualifiyingText", &Self::notQualifiyingText)
      .Field("animator", &Self::animator)
      .Field("initialAnimatorState", &Self::initialAnimatorState)
      .Field("jackpotWonTrigger", &Self::jackpotWonTrigger)
      .Field("jackpotStartCelebrationTrigger", &Self::jackpotStartCelebrationTrigger)
      .Field("jackpotEndCelebrationTrigger", &Self::jackpotEndCelebrationTrigger);
}

// Call this before the presenter registers the view, which connects at once with the game and tier
// found here. The presenter reads both again at each use.
void ProgressiveJackpotDisplayView::SetJackpot(const std::string& game, const std::string& tierName) {
  gameID = game;
  tier = tierName;
}

const std::string& ProgressiveJackpotDisplayView::GameID() const {
  return gameID;
}

const std::string& ProgressiveJackpotDisplayView::Tier() const {
  return tier;
}

void ProgressiveJackpotDisplayView::SetNotQualifyingData(const std::string& minimumBet,
                                                         const std::string& baseJackpotValue) {
  if (notQualifiyingText)
    notQualifiyingText->text = Core::Format(notQualifyingMessage, minimumBet, baseJackpotValue);
}

void ProgressiveJackpotDisplayView::ShowNotQualifyingBetPanel(bool show) {
  if (notQualifyingBetPanel) notQualifyingBetPanel->SetActive(show);
}

void ProgressiveJackpotDisplayView::HideDisplay() {
  if (jackpotMeterObject) jackpotMeterObject->SetActive(false);
  SetEnabled(false);
}

// One visible text of the two is enough. The presenter asks this before it draws an amount or
// takes a winner from its queue in the normal state.
bool ProgressiveJackpotDisplayView::IsDisplayingJackpotValue() const {
  return (valueText && valueText->IsActiveAndEnabled()) || (valueText3D && valueText3D->IsActiveAndEnabled());
}

void ProgressiveJackpotDisplayView::SetJackpotText(const std::string& text) {
  // A zero is not drawn, so the meter keeps its previous text instead of dropping to 0.
  if (text != "0") ShowValue(text);
}

void ProgressiveJackpotDisplayView::DisplayOnServiceDownText() {
  ShowValue(onServiceDownMessage);
}

void ProgressiveJackpotDisplayView::ShowConnectionWarning(bool show) {
  if (timeoutWarningDecorator) timeoutWarningDecorator->SetActive(show);
}

void ProgressiveJackpotDisplayView::StartJackpotCelebration() {
  Alert(localWinAlertMessage, jackpotStartCelebrationTrigger);
}

void ProgressiveJackpotDisplayView::EndJackpotCelebration() {
  if (animator) animator->SetTrigger(jackpotEndCelebrationTrigger);
}

void ProgressiveJackpotDisplayView::ReturnToIdle() {
  if (animator) {
    // Triggers still pending are cleared before the initial state is played, or one of them could
    // carry the animator straight out of it again.
    animator->ResetTrigger(jackpotWonTrigger);
    animator->ResetTrigger(jackpotStartCelebrationTrigger);
    animator->ResetTrigger(jackpotEndCelebrationTrigger);
    animator->Play(initialAnimatorState);
  }
  if (winnerText) winnerText->Reset();
}

// Scrolls the name without an alert, which suits the end of a local celebration, where
// StartJackpotCelebration has already raised one.
void ProgressiveJackpotDisplayView::DisplayLocalWinner(const std::string& winnerName) {
  if (!winnerText) return;
  // A line still scrolling for an earlier winner goes back to its start and its passes are counted
  // afresh.
  winnerText->Reset();
  winnerText->SetWinner(winnerName);
  winnerText->StartDisplay();
}

void ProgressiveJackpotDisplayView::DisplayWinner(const std::string& winnerName) {
  DisplayLocalWinner(winnerName);
  Alert(winnerAlertMessage, jackpotWonTrigger);
}

// Writes to both the flat and the 3D text, so a meter may have either or both.
void ProgressiveJackpotDisplayView::ShowValue(const std::string& text) {
  if (valueText) valueText->text = text;
  if (valueText3D) valueText3D->text = text;
}

// Text and trigger are independent: a meter without an alert text still plays the animation, and
// the reverse.
void ProgressiveJackpotDisplayView::Alert(const std::string& message, const std::string& trigger) {
  if (winnerAlertText) winnerAlertText->text = message;
  if (animator) animator->SetTrigger(trigger);
}

}  // namespace Qor::Services::ProgressiveJackpot
