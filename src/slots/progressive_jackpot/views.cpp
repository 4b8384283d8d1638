/*
 * Draws the jackpot meters and scrolls winners' names across them. JackpotTickerView takes the
 * presenter's calls, adds its own messages and animator triggers, and repeats them on each
 * JackpotTicker, which sets labels, panels and triggers. For a winner the ticker fills and starts
 * its JackpotAutoScroller, which moves every frame. When the last pass is over, its completion
 * event travels back through the ticker and the view to the presenter.
 */
#include "slots/progressive_jackpot/views.h"

#include "core/format.h"
#include "core/runtime.h"
#include "core/text.h"
#include "host/common.h"

namespace Qor::Slots::ProgressiveJackpot {

using Plinth::Utils::FormattingTools::FormatCoins;

void JackpotAutoScroller::Describe(Core::TypeTable<JackpotAutoScroller>& type) {
  using Self = JackpotAutoScroller;
  type.Base<Component>()
      .Field("_target", &Self::target)
      .Field("_repetitions", &Self::repetitions)
      .Field("_speed", &Self::speed)
      .Field("_winnerDisplayContainer", &Self::window)
      .Field("_jackpotAnimator", &Self::animator)
      .Field("_scrollFinishedTrigger", &Self::scrollFinishedTrigger)
      .Field("_jackpotWonTextFormat", &Self::wonTextFormat);
}

void JackpotAutoScroller::ResetPosition() {
  // With pivot and anchors all in the middle, position 0 is the window's centre, which makes
  // XLimit valid on both sides.
  const Engine::Vec2 center(0.5f);
  GetNode().SetPivot(center);
  GetNode().SetAnchors(center, center);
  window->SetPivot(center);
  GetNode().SetAnchoredPosition({XLimit(), 0});
}

void JackpotAutoScroller::Reset() {
  numberOfRepeats = 0;
  running = false;
  ResetPosition();
  // Clears a finish trigger still pending from an earlier run, so it cannot cut the next one
  // short.
  animator->ResetTrigger(scrollFinishedTrigger);
}

void JackpotAutoScroller::SetWinner(const std::string& text) {
  // Removes the amount's placeholder first, as there is no amount to fill it: "{0} won {1}" with
  // "Guest" becomes "Guest won ".
  target->text = Core::Format(Core::Replace(wonTextFormat, "{1}", ""), text);
}

void JackpotAutoScroller::SetWinner(const std::string& text, const std::string& amount) {
  target->text = Core::Format(wonTextFormat, text, amount);
}

void JackpotAutoScroller::OnUpdate() {
  if (!running) return;
  // Scaled by the frame time, so the pace does not depend on the frame rate: at a speed of -30,
  // half a second moves the text 15 units to the left.
  GetNode().SetAnchoredPosition(GetNode().AnchoredPosition() + Engine::Vec2(speed * Core::Time().delta, 0));
  if (GetNode().AnchoredPosition().x >= -XLimit()) return;
  ResetPosition();
  // With 3 repetitions the counts 1 and 2 return here and start another pass, and the third goes
  // on to finish. A setting of 0 still gives one pass.
  if (++numberOfRepeats < repetitions) return;
  // Must come before SetTrigger, since Reset clears that same trigger. It also stops the scroller
  // before OnComplete, so a handler may start it again.
  Reset();
  animator->SetTrigger(scrollFinishedTrigger);
  OnComplete.Raise();
}

void JackpotTicker::Describe(Core::TypeTable<JackpotTicker>& type) {
  using Self = JackpotTicker;
  type.Base<Component>()
      .Field("_valueText", &Self::valueText)
      .Field("_winnerAlertText", &Self::alertText)
      .Field("_winnerText", &Self::scroller)
      .Field("_timeoutWarningDecorator", &Self::warningDecorator)
      .Field("_jackpotMeterObject", &Self::meter)
      .Field("_notEligibleBetPanel", &Self::notEligiblePanel)
      .Field("_eligibleBetPanel", &Self::eligiblePanel)
      .Field("_notEligibleText", &Self::notEligibleText)
      .Field("_animator", &Self::animator);
}

void JackpotTicker::OnCreate() {
  scroller->OnComplete.Add(this, [this] { OnWinnerScrollingComplete.Raise(); });
}

void JackpotTicker::SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                                   const std::string& baseJackpotValue,
                                                   const std::string& message) {
  // The message's {0} takes the minimum bet and {1} the base jackpot value.
  notEligibleText->text = Core::Format(message, minimumBet, baseJackpotValue);
}

void JackpotTicker::SetJackpotIneligibilityPanelVisible(bool show) {
  // The two panels exclude each other; hiding one shows the other.
  notEligiblePanel->SetActive(show);
  eligiblePanel->SetActive(!show);
}

void JackpotTicker::HideDisplay() {
  meter->SetActive(false);
  // Disables the component as well as hiding the meter.
  SetEnabled(false);
}

void JackpotTicker::StartJackpotCelebration(const std::string& message, const std::string& trigger) {
  alertText->text = message;
  animator->SetTrigger(trigger);
}

void JackpotTicker::EndJackpotCelebration(const std::string& trigger) {
  alertText->text.clear();
  animator->SetTrigger(trigger);
}

void JackpotTicker::ReturnToIdle(const std::string& wonTrigger, const std::string& startTrigger,
                                 const std::string& endTrigger, const std::string& initialState) {
  // A trigger left pending would pull the animator out of the initial state right after Play.
  for (const std::string& trigger : {wonTrigger, startTrigger, endTrigger}) animator->ResetTrigger(trigger);
  animator->Play(initialState);
}

void JackpotTicker::DisplayLocalWinner(const std::string& winnerName, const std::string& amount) {
  // Starts from the right edge with a count of zero, even when another name is still on its way.
  scroller->Reset();
  scroller->SetWinner(winnerName, amount);
  scroller->StartDisplay();
}

void JackpotTicker::DisplayWinner(const std::string& winnerName, const std::string& amount,
                                  const std::string& alertMessage, const std::string& wonTrigger) {
  alertText->text = alertMessage;
  // Naming the class calls this version directly, so an override in a derived class would not
  // change how winners are scrolled here.
  JackpotTicker::DisplayLocalWinner(winnerName, amount);
  animator->SetTrigger(wonTrigger);
}

void JackpotTickerView::Describe(Core::TypeTable<JackpotTickerView>& type) {
  using Self = JackpotTickerView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("_tier", &Self::tier)
      .Field("_onServiceDownMessage", &Self::serviceDownMessage)
      .Field("_winnerAlertMessage", &Self::winnerAlertMessage)
      .Field("_localWinnAlertMessage", &Self::localWinAlertMessage)
      .Field("_notQualifyingMessage", &Self::notQualifyingMessage)
      .Field("_initialAnimatorState", &Self::initialState)
      .Field("_jackpotWonTrigger", &Self::wonTrigger)
      .Field("_jackpotStartCelebrationTrigger", &Self::startTrigger)
      .Field("_jackpotEndCelebrationTrigger", &Self::endTrigger)
      .Field("jackpotTickers", &Self::tickers);
}

void JackpotTickerView::Init(Core::Own<IJackpotTickerPresenter> ownPresenter) {
  presenter = std::move(ownPresenter);
  // Done during injection, so the presenter already has its view when the init signal comes.
  presenter->RegisterView(*this);
  // Only the first ticker reports back; with three meters the presenter would otherwise hear of
  // the same winner three times.
  if (!tickers.empty())
    tickers.front()->OnWinnerScrollingComplete.Add(this, [this] { OnWinnerScrollingComplete.Raise(); });
}

void JackpotTickerView::SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                                       const std::string& baseJackpotValue) {
  TellAll(&JackpotTicker::SetJackpotIneligibilityMessage, minimumBet, baseJackpotValue, notQualifyingMessage);
}

void JackpotTickerView::HideDisplay() {
  SetEnabled(false);
  TellAll(&JackpotTicker::HideDisplay);
}

void JackpotTickerView::DisplayLocalWinner(const std::string& winnerName, std::int64_t amount) {
  // The amount is formatted once here, and the tickers receive finished text.
  TellAll(&JackpotTicker::DisplayLocalWinner, winnerName, FormatCoins(amount));
}

void JackpotTickerView::DisplayWinner(const std::string& winnerName, std::int64_t amount) {
  // Other players' wins also carry an alert and a trigger; the local winner needs only the
  // scrolling text, after its own celebration.
  TellAll(&JackpotTicker::DisplayWinner, winnerName, FormatCoins(amount), winnerAlertMessage, wonTrigger);
}

}  // namespace Qor::Slots::ProgressiveJackpot
