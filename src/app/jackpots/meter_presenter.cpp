/*
 * Drives a jackpot meter as a small state machine. After connecting, it listens for status,
 * time-out, win and celebration signals, which mostly just change the state, and the view's
 * regular update requests then draw whatever that state calls for. Winner names wait in a queue
 * until the meter is free to show them. A win by the player switches the shown amount from the
 * live value to a count up to the award, which lasts until the celebration ends.
 */
#include "app/jackpots/meter_presenter.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/timer.h"
#include "plinth/utils/formatting_tools.h"

namespace Qor::Services::ProgressiveJackpot {

using Plinth::Utils::FormattingTools::FormatCoins;

void ProgressiveJackpotDisplayPresenter::RegisterView(ProgressiveJackpotDisplayView& meter) {
  Presenter::RegisterView(meter);
  meter.RequestUpdate.Add(this, &ProgressiveJackpotDisplayPresenter::Update);
  // Comes last, because connecting already reads the view's game and tier and draws on it.
  ConnectToJackpot();
}

void ProgressiveJackpotDisplayPresenter::ConnectToJackpot() {
  // A service that is down gets no retry, unlike a jackpot that is merely not available yet.
  if (service.IsServiceDown()) {
    StopDisplay();
  } else if (service.IsJackpotAvailable(view->GameID())) {
    view->ShowConnectionWarning(false);
    // Reached only on success, after which no retry is scheduled, so the handlers are subscribed
    // once.
    Listen();
    FillNotQualifyingText();
    CheckQualifyingBet();
    view->ReturnToIdle();
    state = DisplayState::Normal;
  } else {
    StopDisplay();
    // The first try is not counted: with a maximum of 3, the connection is tried four times in
    // all.
    if (!view->RetryConnection || reconnectionAttempts >= view->MaxConnectionRetries) return;
    ++reconnectionAttempts;
    Core::After(view->RetryConnectionTime, {this, &ProgressiveJackpotDisplayPresenter::ConnectToJackpot});
  }
}

void ProgressiveJackpotDisplayPresenter::Listen() {
  using Self = ProgressiveJackpotDisplayPresenter;
  bus.Subscribe<ProgressiveJackpotStatusSignal>(this, &Self::HandleUpdatedJackpotEvent);
  bus.Subscribe<ProgressiveJackpotTimeoutSignal>(this, &Self::OnTimeout);
  bus.Subscribe<ProgressiveJackpotLocalWinSignal>(this, &Self::LocalWin);
  bus.Subscribe<ProgressiveJackpotCelebrationSignal>(this, &Self::OnCelebration);
}

void ProgressiveJackpotDisplayPresenter::StopDisplay() {
  ServiceDownDisplay();
  view->ShowConnectionWarning(false);
  view->DisplayOnServiceDownText();
}

void ProgressiveJackpotDisplayPresenter::Update() {
  const bool showsValue = view->IsDisplayingJackpotValue();
  switch (state) {
    case DisplayState::Normal:
      CheckQualifyingBet();
      if (!showsValue) break;
      // A waiting winner takes the place of the amount for this update, and one name is taken each
      // time.
      if (lastWinners.empty()) {
        ShowAmount(GetDisplayValue());
      } else {
        view->DisplayWinner(TakeNextWinner());
      }
      break;
    case DisplayState::Warning:
      if (showsValue) ShowAmount(GetDisplayValue());
      view->ShowConnectionWarning(showsValue);
      break;
    case DisplayState::Stop:
      if (showsValue) view->DisplayOnServiceDownText();
      view->ShowConnectionWarning(false);
      break;
    case DisplayState::WaitingCelebration:
      ShowAmount(GetDisplayValue());
      break;
    case DisplayState::Celebration:
      ShowAmount(awardValue);
      break;
    case DisplayState::EndingCelebration:
      // Lets one update pass without drawing, then returns to the live value.
      state = DisplayState::Normal;
      break;
  }
}

void ProgressiveJackpotDisplayPresenter::CheckQualifyingBet() {
  const bool qualifies = service.IsElegible(view->GameID(), view->Tier());
  view->ShowNotQualifyingBetPanel(!qualifies);
  // Filled again at each check, because the base value quoted in the text keeps growing.
  if (!qualifies) FillNotQualifyingText();
}

void ProgressiveJackpotDisplayPresenter::FillNotQualifyingText() {
  view->SetNotQualifyingData(FormatCoins(service.GetMinimumBet(view->GameID(), view->Tier())),
                             FormatCoins(service.GetJackpotBaseValue(view->GameID(), view->Tier())));
}

// Normally reads the live value and remembers it. After a local win it counts up from that
// remembered value at the tier's own rate and stops at the award. From 9000 at 0.5 per
// millisecond, one second gives 9500, which an award of 9400 caps at 9400.
std::int64_t ProgressiveJackpotDisplayPresenter::GetDisplayValue() {
  if (awardValue == 0) {
    lastValue = service.GetJackpotValue(view->GameID(), view->Tier());
    return lastValue;
  }
  const double elapsed = (Core::UtcNow() - awardReceivedDate).TotalMilliseconds();
  const double growth = service.GetIncrement(view->GameID(), view->Tier()) * elapsed;
  return std::min(Core::Saturate<std::int64_t>(growth + static_cast<double>(lastValue)), awardValue);
}

void ProgressiveJackpotDisplayPresenter::ShowAmount(std::int64_t amount) {
  view->SetJackpotText(FormatCoins(amount));
}

// The queue must not be empty; callers check first. The name is copied before the pop destroys it.
std::string ProgressiveJackpotDisplayPresenter::TakeNextWinner() {
  std::string name = lastWinners.front();
  lastWinners.pop_front();
  return name;
}

void ProgressiveJackpotDisplayPresenter::HandleUpdatedJackpotEvent(
    const ProgressiveJackpotStatusSignal& signal) {
  if (!IsForThisTier(signal)) return;
  // Any status for this tier proves the connection is back, so it ends both the warning and the
  // stop display.
  if (state == DisplayState::Warning || state == DisplayState::Stop) {
    state = DisplayState::Normal;
    view->ShowConnectionWarning(false);
    CheckQualifyingBet();
  }
  // Each status repeats the last winner, so a win counts as new only when its date differs from
  // the one noted last.
  const bool isNewWinner = !signal.LastWinnerName.empty() && signal.LastWinnerDate != lastWinnerDate;
  if (isNewWinner &&
      signal.LastWinnerDate > service.GetJackpotInitializationDate(signal.GameID, signal.Tier)) {
    lastWinnerDate = signal.LastWinnerDate;
    lastWinners.push_back(signal.LastWinnerName);
  }
  // During a celebration the name stays queued, so that it does not interrupt.
  if (!lastWinners.empty() && state == DisplayState::Normal && view->IsDisplayingJackpotValue()) {
    view->DisplayWinner(TakeNextWinner());
  }
}

void ProgressiveJackpotDisplayPresenter::OnTimeout(const ProgressiveJackpotTimeoutSignal& signal) {
  // Time-outs concern a whole game, so every tier's meter for it reacts.
  if (signal.GameID != view->GameID()) return;
  if (signal.Type == ProgressiveJackpotTimeoutSignal::TimeoutType::Warning) {
    DisplayJackpotWarning();
  } else {
    ServiceDownDisplay();
  }
}

void ProgressiveJackpotDisplayPresenter::DisplayJackpotWarning() {
  state = DisplayState::Warning;
  ShowAmount(service.GetJackpotValue(view->GameID(), view->Tier()));
}

// Only sets the state and hides the panel. StopDisplay writes the message at once, while after a
// time-out the next update does.
void ProgressiveJackpotDisplayPresenter::ServiceDownDisplay() {
  state = DisplayState::Stop;
  view->ShowNotQualifyingBetPanel(false);
}

// `lastValue` is left as it was, so the count to the award starts from the amount last shown.
void ProgressiveJackpotDisplayPresenter::LocalWin(const ProgressiveJackpotLocalWinSignal& signal) {
  if (!IsForThisTier(signal)) return;
  awardValue = signal.Award;
  // Noting the date keeps a later status that carries the same date from queuing this win again.
  lastWinnerDate = signal.WinDate;
  awardReceivedDate = Core::UtcNow();
  const Plinth::Authentication::IUser& user = userModel.User();
  lastWinners.push_back(user.HasFacebook() ? user.FbName() : "Guest");
  state = DisplayState::WaitingCelebration;
  view->ReturnToIdle();
}

void ProgressiveJackpotDisplayPresenter::OnCelebration(const ProgressiveJackpotCelebrationSignal& signal) {
  if (!IsForThisTier(signal)) return;
  if (signal.Action == ProgressiveJackpotCelebrationSignal::CelebrationAction::StartCelebration) {
    StartLocalCelebration();
  } else {
    EndLocalCelebration();
  }
}

void ProgressiveJackpotDisplayPresenter::StartLocalCelebration() {
  view->ShowNotQualifyingBetPanel(false);
  view->ShowConnectionWarning(false);
  view->StartJackpotCelebration();
  state = DisplayState::Celebration;
}

void ProgressiveJackpotDisplayPresenter::EndLocalCelebration() {
  view->EndJackpotCelebration();
  // Back to zero, so that GetDisplayValue reads the live value again.
  awardValue = 0;
  if (!lastWinners.empty()) view->DisplayLocalWinner(TakeNextWinner());
  state = DisplayState::EndingCelebration;
}

}  // namespace Qor::Services::ProgressiveJackpot
