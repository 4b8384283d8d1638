/*
 * Runs a jackpot display: the current value, the scrolling winner line, the celebration and the
 * look for bets that do or do not qualify. TickerView takes calls from outside and bet changes,
 * and passes them on to its TickerDisplays, which drive their labels, animator and WinnerLine. The
 * flag isJackpotWon steers the view: while set, it blocks value updates and makes ReturnToIdle()
 * keep the win on show. Code that ends a win must therefore clear the flag before it calls
 * ReturnToIdle().
 */
#include "games/shared/jackpot_ticker/jackpot_ticker.h"

#include <cmath>

#include "core/format.h"
#include "core/runtime.h"
#include "host/common.h"
#include "plinth/logger/qor_log.h"

namespace Games::Shared::JackpotTicker {

using Qor::Common::Utils::FormattingTools::FormatCoins;

namespace {

constexpr char kLocalWinHeader[] = "You Won!";
// The overlay's animator has to reach a state of this name, or ShowWinText() keeps waiting and the
// overlay stays.
constexpr char kOverlayEndState[] = "ActiveStopped";

}  // namespace

void WinnerLine::Describe(Core::TypeTable<WinnerLine>& type) {
  using Self = WinnerLine;
  // The quoted names stand apart from the member names, as with _winnerDisplayContainer for
  // window, so renaming a member must leave its string alone.
  type.Base<Component>()
      .Field("_target", &Self::target)
      .Field("_repetitions", &Self::repetitions)
      .Field("_speed", &Self::speed)
      .Field("_winnerDisplayContainer", &Self::window)
      .Field("_jackpotWonTextFormat", &Self::wonTextFormat);
}

float WinnerLine::Limit() const {
  return GetNode().Size().x * 0.5f + (window ? window->Size().x * 0.5f : 0.0f);
}

// Centres the pivots and anchors first, because Limit() holds only for positions measured from
// centre to centre, then puts the line just outside the right edge.
void WinnerLine::ToStart() {
  const Engine::Vec2 center(0.5f);
  GetNode().SetPivot(center);
  GetNode().SetAnchors(center, center);
  if (window) window->SetPivot(center);
  GetNode().SetAnchoredPosition({Limit(), 0});
}

void WinnerLine::OnEnable() {
  numberOfRepeats = 0;
  ToStart();
}

void WinnerLine::SetWinner(const std::string& name, const std::string& amount) {
  if (target) target->text = Core::Format(wonTextFormat, name, amount);
}

void WinnerLine::StartDisplay() {
  numberOfRepeats = 0;
  ToStart();
  running = true;
}

// Breaks off a display without raising OnComplete, so listeners hear only of displays that ran to
// their end.
void WinnerLine::Reset() {
  running = false;
  numberOfRepeats = 0;
  ToStart();
  OnReset();
}

void WinnerLine::OnUpdate() {
  if (!running) return;
  GetNode().SetAnchoredPosition(GetNode().AnchoredPosition() + Engine::Vec2(speed * Core::Time().delta, 0));
  // With a limit of 250 and a speed of -100, the line goes from 250 to just past -250, about five
  // seconds a pass.
  if (std::abs(GetNode().AnchoredPosition().x) <= Limit()) return;
  ToStart();
  // The clamp makes a setting of 0 still give one pass and one of 50 stop after ten.
  if (++numberOfRepeats < std::clamp(repetitions, 1, 10)) return;
  // The state is cleared before the hook and the event, so a listener that calls StartDisplay()
  // from there is not undone afterwards.
  running = false;
  numberOfRepeats = 0;
  OnScrolledAll();
  OnComplete.Raise();
}

void TickerPanel::Describe(Core::TypeTable<TickerPanel>& type) {
  using Self = TickerPanel;
  type.Base<Component>()
      .Field("_valueText", &Self::valueText)
      .Field("_timeoutWarningDecorator", &Self::warningDecorator)
      .Field("_jackpotMeterObject", &Self::meter)
      .Field("_notEligibleBetPanel", &Self::notEligiblePanel)
      .Field("_eligibleBetPanel", &Self::eligiblePanel)
      .Field("_notEligibleText", &Self::notEligibleText)
      .Field("_animator", &Self::animator);
}

// The message is the format text; the minimum bet is its first argument and the base jackpot value
// its second.
void TickerPanel::SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                                 const std::string& baseJackpotValue,
                                                 const std::string& message) {
  if (notEligibleText) notEligibleText->text = Core::Format(message, minimumBet, baseJackpotValue);
}

// The two panels are opposites: one is on when the other is off. Each is switched only if its
// state is wrong, so repeated calls change nothing.
void TickerPanel::SetJackpotIneligibilityPanelVisible(bool show) {
  if (notEligiblePanel && notEligiblePanel->ActiveSelf() != show) notEligiblePanel->SetActive(show);
  if (eligiblePanel && eligiblePanel->ActiveSelf() == show) eligiblePanel->SetActive(!show);
}

void TickerPanel::HideDisplay() {
  if (meter) meter->SetActive(false);
  SetEnabled(false);
}

bool TickerPanel::IsDisplayingJackpotValue() const {
  return valueText && valueText->IsActiveAndEnabled();
}

void TickerPanel::ShowConnectionWarning(bool show) {
  if (warningDecorator && warningDecorator->ActiveSelf() != show) warningDecorator->SetActive(show);
}

void TickerPanel::SetTrigger(Engine::NameId trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void TickerDisplay::Describe(Core::TypeTable<TickerDisplay>& type) {
  using Self = TickerDisplay;
  type.Base<TickerPanel>()
      .Field("_winnerAlertText", &Self::alertText)
      .Field("_winnerText", &Self::winnerText)
      .Field("STRING_LENGTH_LIMIT", &Self::lengthLimit);
}

// Prefers the first word if it fits, else cuts at the limit: with a limit of 8, "Lucky Player"
// gives "Lucky" and "Moonlighter" gives "Moonligh". A leading space does not end a word, and a
// negative limit counts as 0 and gives an empty name.
std::string TickerDisplay::ShortenName(const std::string& name, int limit) {
  const std::size_t most = static_cast<std::size_t>(std::max(limit, 0));
  const std::size_t space = name.find(' ');
  if (space != std::string::npos && space >= 1 && space <= most) return name.substr(0, space);
  if (name.size() <= most) return name;
  return name.substr(0, most);
}

void TickerDisplay::OnCreate() {
  if (winnerText) winnerText->OnComplete.Add(this, [this] { OnWinnerScrollingComplete.Raise(); });
}

void TickerDisplay::OnRetire() {
  if (winnerText) winnerText->OnComplete.RemoveAll(this);
}

void TickerDisplay::SetJackpotText(const std::string& text) {
  if (!StopUpdate && valueText) valueText->text = text;
}

// Unlike SetJackpotText(), this ignores StopUpdate, so the message shows even while a winner holds
// the display.
void TickerDisplay::DisplayOnServiceDownText(const std::string& message) {
  if (valueText) valueText->text = message;
}

void TickerDisplay::StartJackpotCelebration(const std::string& message, const std::string& trigger) {
  if (alertText) alertText->text = message;
  SetTrigger(trigger);
}

void TickerDisplay::EndJackpotCelebration(const std::string& trigger) {
  if (alertText) alertText->text.clear();
  SetTrigger(trigger);
}

// Lets value updates resume even when there is no animator; the rest needs one. The triggers are
// withdrawn before the initial state is played, so that one still pending cannot pull the animator
// out of it again.
void TickerDisplay::ReturnToIdle(const std::string& wonTrigger, const std::string& startTrigger,
                                 const std::string& endTrigger, const std::string& initialState) {
  StopUpdate = false;
  if (!animator) return;
  for (const std::string& trigger : {wonTrigger, startTrigger, endTrigger}) animator->ResetTrigger(trigger);
  ToggleWinH(initialState);
  ResetScrollableTicker();
}

void TickerDisplay::DisplayLocalWinner(const std::string& winnerName, const std::string& amount) {
  if (!winnerText) return;
  // Stops a line still scrolling for an earlier winner before its text changes.
  winnerText->Reset();
  winnerText->SetWinner(ShortenName(winnerName, lengthLimit), amount + "!!!");
  winnerText->StartDisplay();
}

void TickerDisplay::DisplayWinner(const std::string& winnerName, const std::string& amount,
                                  const std::string& alertMessage, const std::string& wonTrigger) {
  if (valueText) valueText->text.clear();
  // Keeps the value that was just cleared from being filled in by the next SetJackpotText();
  // ReturnToIdle() lifts this.
  StopUpdate = true;
  if (alertText) alertText->text = alertMessage;
  DisplayLocalWinner(winnerName, amount);
  SetTrigger(wonTrigger);
}

void TickerDisplay::ResetTrigger(Engine::NameId trigger) {
  if (animator) animator->ResetTrigger(trigger);
}

void TickerDisplay::ToggleWinH(const std::string& initialState) {
  if (animator && !initialState.empty()) animator->Play(initialState, -1);
}

void TickerDisplay::ResetScrollableTicker() {
  if (winnerText) winnerText->Reset();
}

void TickerDisplay::ChangeColor(Engine::Color color) {
  if (notEligibleText) notEligibleText->color = color;
}

void TickerView::Describe(Core::TypeTable<TickerView>& type) {
  using Self = TickerView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("_tier", &Self::tier)
      .Field("_onServiceDownMessage", &Self::onServiceDownMessage)
      .Field("_winnerAlertMessage", &Self::winnerAlertMessage)
      .Field("_localWinnAlertMessage", &Self::localWinAlertMessage)
      .Field("_notQualifyingMessage", &Self::notQualifyingMessage)
      .Field("_initialAnimatorState", &Self::initialAnimatorState)
      .Field("_jackpotWonTrigger", &Self::jackpotWonTrigger)
      .Field("_jackpotStartCelebrationTrigger", &Self::jackpotStartCelebrationTrigger)
      .Field("_jackpotEndCelebrationTrigger", &Self::jackpotEndCelebrationTrigger)
      .Field("jackpotTickers", &Self::jackpotTickers)
      .Field("jackpotWinSound", &Self::jackpotWinSound)
      .Field("idleStr", &Self::idleStr)
      .Field("activeStr", &Self::activeStr)
      .Field("disableStr", &Self::disableStr)
      .Field("EligibleTrigger", &Self::EligibleTrigger)
      .Field("NotEligibleTrigger", &Self::NotEligibleTrigger)
      .Field("animatorList", &Self::animatorList)
      .Field("jackpotTextAnimPrefab", &Self::jackpotTextAnimPrefab)
      .Field("MainTextHeader", &Self::MainTextHeader);
}

// The services and GameID are stored before RegisterView() hands this view over, so a call back
// from the presenter finds them in place.
void TickerView::Init(Core::Own<IJackpotTickerPresenter> ownPresenter, JackpotService& service,
                      Qor::Modules::Games::IGameActivationModel& game,
                      Qor::Slots::Audio::IAnimationDrivenAudioPlayerController& player, IBetModel& betModel) {
  jackpots = service;
  audio = player;
  bets = betModel;
  GameID = game.GameId();
  presenter = std::move(ownPresenter);
  presenter->RegisterView(*this);
  // Listens to the first display alone: all of them get the same winner, and one event per display
  // would announce the same end several times.
  if (TickerDisplay* first = First())
    first->OnWinnerScrollingComplete.Add(this, [this] { OnWinnerScrollingComplete.Raise(); });
}

// Gives 0 without a jackpot service, so the minimum then shuts out no bet; the kBetFloor test in
// OnBetChanged() still applies.
std::int64_t TickerView::MinimumBet() const {
  return jackpots ? jackpots->GetMinimumBet(GameID, tier) : 0;
}

void TickerView::OnStart() {
  // The ids must exist before TriggerAnimation() below, which compares and sends them.
  idleId = Engine::NameHash(idleStr);
  activeId = Engine::NameHash(activeStr);
  disableId = Engine::NameHash(disableStr);
  TriggerAnimation(idleId);
  ReturnToIdle();
  if (!bets) return;
  bets->Updated.Add(this, &TickerView::OnBetChanged);
  // Records where the player starts, so that OnBetChanged() can tell a change of eligibility from
  // a bet that leaves it as it was.
  isJackpotTickerEnabled = bets->CurrentTotalBet() >= MinimumBet();
}

void TickerView::OnUpdate() {
  RequestUpdate.Raise();
}

void TickerView::OnRetire() {
  // Undoes the subscriptions made in Init() and OnStart(), whose handlers hold this view.
  if (TickerDisplay* first = First()) first->OnWinnerScrollingComplete.RemoveAll(this);
  if (bets) bets->Updated.RemoveAll(this);
}

void TickerView::SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                                const std::string& baseJackpotValue) {
  TellAll(&TickerDisplay::SetJackpotIneligibilityMessage, minimumBet, baseJackpotValue, notQualifyingMessage);
}

void TickerView::SetJackpotText(const std::string& text) {
  // Value updates go on arriving during a win and are dropped here.
  if (isJackpotWon) return;
  TellAll(&TickerDisplay::SetJackpotText, text);
}

void TickerView::DisplayOnServiceDownText() {
  TellAll(&TickerDisplay::DisplayOnServiceDownText, onServiceDownMessage);
}

// Has to come before StartJackpotCelebration(): the overlay copies this text once, when it is
// made. The blinking header reads it again at each turn.
void TickerView::PublishWinAmount(std::int64_t winAmount) {
  amount = FormatCoins(winAmount);
}

// The flag set at the end makes a later ReturnToIdle() take its winning branch, which keeps the
// win on show and starts the blinking header.
void TickerView::StartJackpotCelebration() {
  TriggerAnimation(activeId);
  TellAll(&TickerDisplay::StartJackpotCelebration, localWinAlertMessage, jackpotStartCelebrationTrigger);
  if (audio) audio->PlayOneShotClip(jackpotWinSound);
  StartCelebrationShow();
  isJackpotWon = true;
}

void TickerView::StartCelebrationShow() {
  // Two running copies would share the overlay members, and the older one would destroy the newer
  // one's overlay.
  winText.Cancel();
  winText = Core::StartRoutine(this, ShowWinText());
}

Core::Routine TickerView::ShowWinText() {
  if (!jackpotTextAnimPrefab) {
    Plinth::QorLog::LogWarning("The jackpot ticker has no win-text overlay to show");
    co_return;
  }
  // An overlay is left over when an earlier run was cancelled before its own clean-up.
  if (jackpotAnimInstantiated) jackpotAnimInstantiated->Destroy();
  Engine::Node& overlay = jackpotTextAnimPrefab->Instantiate(GetNode().Parent());
  jackpotAnimInstantiated = &overlay;
  jackpotTextAnimator = overlay.Get<Engine::Animator>();
  jackpotWinMeterText = overlay.GetInChildren<Engine::Label>(Engine::Inactive::Include);
  if (jackpotWinMeterText) jackpotWinMeterText->text = amount;
  co_await Core::EndOfFrame();
  // Repeats the trigger from StartJackpotCelebration() for the overlay's animator, which did not
  // exist at that time.
  TriggerAnimation(activeId);
  co_await Core::EndOfFrame();
  // An overlay without an animator, or one that has lost it, ends the wait at once.
  co_await Core::Until([this] {
    return !jackpotTextAnimator || jackpotTextAnimator->CurrentState().IsName(kOverlayEndState);
  });
  if (jackpotAnimInstantiated) jackpotAnimInstantiated->Destroy();
  // Cleared so that TriggerAnimation() and later runs do not reach into the destroyed overlay.
  jackpotTextAnimator = nullptr;
  jackpotWinMeterText = nullptr;
}

// Leaves isJackpotWon as it is; the callers here clear it first.
void TickerView::EndJackpotCelebration() {
  TellAll(&TickerDisplay::EndJackpotCelebration, jackpotEndCelebrationTrigger);
  if (MainTextHeader) MainTextHeader->text.clear();
}

// Has two meanings. Without a win it puts every display back to its plain eligible look and lets
// values update again. During a win it replays the initial state but leaves the value updates and
// the winner line alone, and starts the header that alternates between the greeting and the
// amount.
void TickerView::ReturnToIdle() {
  if (!isJackpotWon) {
    for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
      if (!ticker) continue;
      ticker->ResetTrigger(EligibleTrigger);
      ticker->ResetTrigger(NotEligibleTrigger);
    }
    for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
      if (!ticker) continue;
      ticker->ReturnToIdle(jackpotWonTrigger, jackpotStartCelebrationTrigger, jackpotEndCelebrationTrigger,
                           initialAnimatorState);
      ticker->SetTrigger(EligibleTrigger);
    }
    return;
  }
  for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
    if (!ticker) continue;
    ticker->ToggleWinH(initialAnimatorState);
    ticker->SetTrigger(EligibleTrigger);
  }
  if (MainTextHeader) MainTextHeader->text = kLocalWinHeader;
  StartToggleWinMessage();
}

void TickerView::DisplayLocalWinner(const std::string& winnerName, std::int64_t winAmount) {
  StopToggleWinMessage();
  TellAll(&TickerDisplay::DisplayLocalWinner, winnerName, FormatCoins(winAmount));
}

// Differs from DisplayLocalWinner() in that the displays also blank and freeze their value, show
// the alert and fire the won trigger.
void TickerView::DisplayWinner(const std::string& winnerName, std::int64_t winAmount) {
  StopToggleWinMessage();
  TellAll(&TickerDisplay::DisplayWinner, winnerName, FormatCoins(winAmount), winnerAlertMessage,
          jackpotWonTrigger);
}

void TickerView::TriggerAnimation(std::int32_t look) {
  if (jackpotTextAnimator) {
    jackpotTextAnimator->ResetTrigger(idleId);
    jackpotTextAnimator->SetTrigger(look);
  }
  // The three looks exclude one another, so the triggers of the other two are withdrawn first; one
  // still pending could otherwise take effect after this one. A trigger outside the three
  // withdraws nothing.
  const bool isLook = look == idleId || look == activeId || look == disableId;
  for (const Core::Ref<Engine::Animator>& animator : animatorList) {
    if (!animator) continue;
    if (isLook) {
      for (const std::int32_t other : {idleId, activeId, disableId}) {
        if (other != look) animator->ResetTrigger(other);
      }
    }
    animator->SetTrigger(look);
  }
}

void TickerView::StartToggleWinMessage() {
  // Cancels a blink already running, so that two routines do not flip the same state.
  StopToggleWinMessage();
  isToggeling = true;
  blink = Core::StartRoutine(this, BlinkHeader());
}

void TickerView::StopToggleWinMessage() {
  isToggeling = false;
  blink.Cancel();
  toggleState = 0;
}

// State 1 means the greeting is showing and the amount is next. ReturnToIdle() writes the greeting
// but starts at state 0, so the first turn writes it again: the amount first appears after two
// periods and then every other one.
void TickerView::ToggleWinMessage() {
  if (!MainTextHeader) {
    toggleState = toggleState == 1 ? 0 : 1;
    return;
  }
  if (toggleState == 1) {
    MainTextHeader->text = amount;
    toggleState = 0;
  } else {
    MainTextHeader->text = kLocalWinHeader;
    toggleState = 1;
  }
}

Core::Routine TickerView::BlinkHeader() {
  do {
    co_await Core::Seconds(blinkSeconds);
    ToggleWinMessage();
  } while (isJackpotWon);
  isToggeling = false;
}

void TickerView::ShowDisabledLook() {
  if (isToggeling) {
    // Cleared first so that ReturnToIdle() takes its plain branch and does not start the blink
    // again.
    isJackpotWon = false;
    ReturnToIdle();
    StopToggleWinMessage();
    for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
      if (!ticker) continue;
      // ReturnToIdle() has just set the eligible trigger on each display; it is withdrawn here so
      // that it does not compete with the not-eligible one set below.
      ticker->ResetTrigger(EligibleTrigger);
      ticker->ResetTrigger(NotEligibleTrigger);
    }
  }
  TriggerAnimation(disableId);
  for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
    if (ticker) ticker->SetTrigger(NotEligibleTrigger);
  }
}

// A new bet ends a win on show, then picks a look from the bet: disabled below kBetFloor, eligible
// from MinimumBet() up, disabled in between. The sounds mark a change of isJackpotTickerEnabled
// and stay silent while isInitBetChange is set, so settling the first bet makes no noise.
void TickerView::OnBetChanged() {
  if (isJackpotWon) {
    isJackpotWon = false;
    EndJackpotCelebration();
    ReturnToIdle();
  }
  for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
    if (!ticker) continue;
    ticker->ResetTrigger(EligibleTrigger);
    ticker->ResetTrigger(NotEligibleTrigger);
  }
  const std::int64_t bet = bets ? bets->CurrentTotalBet() : 0;
  // Tested before the minimum, so a bet under the floor gets the disabled look even where
  // MinimumBet() is 0.
  if (bet < kBetFloor) {
    if (isJackpotTickerEnabled && !isInitBetChange) {
      isJackpotTickerEnabled = false;
      if (audio) audio->PlayOneShotClip(ineligibleSound);
    }
    return ShowDisabledLook();
  }
  if (bet >= MinimumBet()) {
    if (!isJackpotTickerEnabled && !isInitBetChange) {
      isJackpotTickerEnabled = true;
      if (audio) audio->PlayOneShotClip(eligibleSound);
    }
    // The blink would go on writing to the header beside the idle look.
    if (isToggeling) StopToggleWinMessage();
    TriggerAnimation(idleId);
    for (const Core::Ref<TickerDisplay>& ticker : jackpotTickers) {
      if (!ticker) continue;
      ticker->ReturnToIdle(jackpotWonTrigger, jackpotStartCelebrationTrigger, jackpotEndCelebrationTrigger,
                           initialAnimatorState);
      ticker->SetTrigger(EligibleTrigger);
    }
    isInitBetChange = false;
    return;
  }
  ShowDisabledLook();
  isInitBetChange = false;
}

// Ends a win without a bet change, in the same order as OnBetChanged(): flag, celebration, idle.
// Without a win it does nothing, so calling it twice does no more than calling it once.
void TickerView::ResetJackpotWin() {
  if (!isJackpotWon) return;
  isJackpotWon = false;
  EndJackpotCelebration();
  ReturnToIdle();
}

}  // namespace Games::Shared::JackpotTicker
