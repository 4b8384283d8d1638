/*
 * Turns jackpot service signals into what one ticker shows. An init signal runs Initialize, which
 * drops old subscriptions, tells the service the current bet and listens again; the base filters
 * signals by game, and status and win signals by tier too. The handlers mostly change the state,
 * the award and the queue of winners, and the view's per-frame RequestUpdate then draws from these
 * in Update. A local win moves through waiting, celebration and ending before the meter returns to
 * the live value.
 */
#include "slots/progressive_jackpot/presenter.h"

#include <algorithm>
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/net/network.h"
#include "host/common.h"

namespace Qor::Slots::ProgressiveJackpot {

using Plinth::Utils::FormattingTools::FormatCoins;

JackpotPresenterBase::JackpotPresenterBase(Pots::IProgressiveJackpotService& service,
                                           Core::SignalBus& signals, IUserModel& user, IBetModel& bets,
                                           Modules::Games::IGameActivationModel& game)
    : GameID(game.GameId()), user(user), service(service), signals(signals), bets(bets) {
  // Tied to the presenter itself and not to disposables, so it survives the Clear in Initialize
  // and a later signal can start everything again.
  signals.Subscribe<JackpotTickerInitSignal>(this, [this] { Initialize(); });
}

void JackpotPresenterBase::Initialize() {
  // Without this, a second init signal would leave two sets of handlers and each event would be
  // handled twice.
  disposables.Clear();
  // Subscribed before the checks below, so bet changes reach the service even when it is down or
  // has no jackpot for this game.
  bets.Updated.Add(&disposables, [this] { service.SetBet(GameID, bets.CurrentTotalBet()); });
  if (IsJackpotServiceDown()) return HandleServiceDownEvent();
  if (!IsJackpotAvailable()) return;
  FollowService();
  // Comes after FollowService, so a signal raised in answer to the bet finds its handlers in
  // place.
  service.SetBet(GameID, bets.CurrentTotalBet());
}

void JackpotPresenterBase::FollowService() {
  using Status = Pots::ProgressiveJackpotStatusSignal;
  using Timeout = Pots::ProgressiveJackpotTimeoutSignal;
  using Win = Pots::ProgressiveJackpotLocalWinSignal;
  using Celebration = Pots::ProgressiveJackpotCelebrationSignal;
  signals.Subscribe<Status>(&disposables, [this](const Status& status) {
    if (status.GameID == GameID && status.Tier == JackpotTier()) HandleJackpotStatusEvent(status);
  });
  // A timeout concerns the whole game, so no tier is compared. Types other than Warning count as
  // the service being down.
  signals.Subscribe<Timeout>(&disposables, [this](const Timeout& timeout) {
    if (timeout.GameID != GameID) return;
    if (timeout.Type == Timeout::TimeoutType::Warning) return HandleTimeoutWarningEvent();
    HandleServiceDownEvent();
  });
  signals.Subscribe<Win>(&disposables, [this](const Win& win) {
    if (win.GameID == GameID && win.Tier == JackpotTier()) HandleLocalWinEvent(win);
  });
  // The tier in this signal is not looked at here; the ticker's handlers compare their own tier
  // with that of the last win.
  signals.Subscribe<Celebration>(&disposables, [this](const Celebration& celebration) {
    if (celebration.GameID != GameID) return;
    if (celebration.Action == Celebration::CelebrationAction::StartCelebration)
      return HandleLocalCelebrationEvent();
    HandleEndLocalCelebrationEvent();
  });
  signals.Subscribe<SetJackpotDisplayToWinAmountSignal>(
      &disposables, [this](const SetJackpotDisplayToWinAmountSignal& signal) {
        if (signal.GameID == GameID) HandleSetJackpotDisplayToWinAmountEvent();
      });
}

std::string JackpotPresenterBase::GetDisplayValue(std::int64_t awardValue, Core::DateTime awardReceivedDate) {
  if (awardValue == 0) {
    // Remembers the live value, so that a later award climbs from the last figure shown.
    lastValue = GetJackpotValue();
    return FormatCoins(lastValue);
  }
  // The increment counts per millisecond. From a last value of 1,000, an increment of 0.5 and
  // 2,000 ms give 1,000 + 1,000 = 2,000; an award of 1,500 would cap that at 1,500.
  const double fed =
      service.GetIncrement(GameID, JackpotTier()) * (Core::UtcNow() - awardReceivedDate).TotalMilliseconds();
  return FormatCoins(
      std::min(Core::Saturate<std::int64_t>(fed + static_cast<double>(lastValue)), awardValue));
}

void JackpotTickerPresenter::RegisterView(IJackpotTickerView& newView) {
  view = newView;
  lastWinners.clear();
  awardValue = 0;
  lastWinTier.clear();
  // Winners dated up to this moment are not announced, because HandleJackpotStatusEvent takes only
  // later ones.
  lastWinnerDate = Core::UtcNow();
}

void JackpotTickerPresenter::Initialize() {
  if (!view) return;
  // The base must run first: it clears disposables, which would drop the two view subscriptions
  // made below.
  JackpotPresenterBase::Initialize();
  view->RequestUpdate.Add(&disposables, [this] { Update(); });
  view->OnWinnerScrollingComplete.Add(&disposables, [this] { ReturnToNormal(); });
  // A missing jackpot hides the meter only while the service is up. When the service is down the
  // meter stays and shows the service-down text instead.
  if (!IsJackpotServiceDown() && !IsJackpotAvailable()) return view->HideDisplay();
  view->ShowConnectionWarning(false);
  if (IsJackpotServiceDown()) return view->DisplayOnServiceDownText();
  CheckQualifying();
}

void JackpotTickerPresenter::CheckQualifying() {
  const bool qualifies = IsBetEligibleForJackpot();
  view->SetJackpotIneligibilityPanelVisible(!qualifies);
  if (!qualifies)
    view->SetJackpotIneligibilityMessage(FormatCoins(GetMinimumJackpotBet()),
                                         FormatCoins(GetJackpotBaseValue()));
}

void JackpotTickerPresenter::ReturnToNormal() {
  view->ReturnToIdle();
  state = DisplayState::Normal;
  view->ShowConnectionWarning(false);
  CheckQualifying();
}

void JackpotTickerPresenter::AnnounceNextWinner() {
  if (lastWinners.empty()) return;
  // Copied, because pop_front destroys the element a reference would point to.
  const WinnerData winner = lastWinners.front();
  lastWinners.pop_front();
  view->DisplayWinner(winner.name, winner.amount);
}

void JackpotTickerPresenter::Update() {
  const bool showsValue = view->IsDisplayingJackpotValue();
  switch (state) {
    case DisplayState::Normal:
      return UpdateNormal();
    case DisplayState::Warning:
      if (showsValue) view->SetJackpotText(GetDisplayValue(awardValue, awardReceivedDate));
      return view->ShowConnectionWarning(showsValue);
    case DisplayState::Stop:
      if (showsValue) view->DisplayOnServiceDownText();
      return view->ShowConnectionWarning(false);
    case DisplayState::WaitingCelebration:
      return view->SetJackpotText(GetDisplayValue(awardValue, awardReceivedDate));
    case DisplayState::Celebration:
      return view->SetJackpotText(FormatCoins(awardValue));
    // Lasts until the next update. Until then IsDoingLocalCelebration is still true, so a status
    // signal queues its winner without announcing it over the local one.
    case DisplayState::EndingCelebration:
      state = DisplayState::Normal;
  }
}

void JackpotTickerPresenter::UpdateNormal() {
  CheckQualifying();
  if (!view->IsDisplayingJackpotValue()) return;
  AnnounceNextWinner();
  // While the network is unreachable the last text is shown again, which freezes the meter instead
  // of letting it count on.
  if (Engine::Network::Current().IsReachable())
    displayValueBeforeDisconnection = GetDisplayValue(awardValue, awardReceivedDate);
  view->SetJackpotText(displayValueBeforeDisconnection);
}

void JackpotTickerPresenter::HandleTimeoutWarningEvent() {
  state = DisplayState::Warning;
  view->SetJackpotText(FormatCoins(GetJackpotValue()));
}

void JackpotTickerPresenter::HandleServiceDownEvent() {
  state = DisplayState::Stop;
  view->SetJackpotIneligibilityPanelVisible(false);
}

void JackpotTickerPresenter::HandleJackpotStatusEvent(const Pots::ProgressiveJackpotStatusSignal& status) {
  // A status signal shows that the service answers again, so it ends a warning or a stop.
  if (state == DisplayState::Warning || state == DisplayState::Stop) ReturnToNormal();
  // The date must be strictly later than the last one, so the same winner repeated in the next
  // status is not queued twice. Winners from before the jackpot's initialization are left out as
  // well.
  if (status.LastWinnerDate > lastWinnerDate && !status.LastWinnerName.empty() &&
      status.LastWinnerDate > GetJackpotInitializationDate()) {
    lastWinnerDate = status.LastWinnerDate;
    // A name containing the word in any case is shortened: "GUEST_12" is shown as "Guest".
    const bool isGuest = Core::ContainsIgnoreCase(status.LastWinnerName, "guest");
    lastWinners.push_back(
        {isGuest ? "Guest" : status.LastWinnerName, status.LastWinnerDate, status.LastWinnerAmount, false});
  }
  if (view->IsDisplayingJackpotValue() && !IsDoingLocalCelebration()) AnnounceNextWinner();
}

void JackpotTickerPresenter::HandleLocalWinEvent(const Pots::ProgressiveJackpotLocalWinSignal& win) {
  awardValue = win.Award;
  view->PublishWinAmount(win.Award);
  // Keeps a later status signal with this same win date from announcing the player's own win a
  // second time.
  lastWinnerDate = win.WinDate;
  // The climb in GetDisplayValue is timed from the arrival of the signal, not from the win date.
  awardReceivedDate = Core::UtcNow();
  lastWinners.push_back({user.HasFacebook() ? user.FullName() : "Guest ", win.WinDate, win.Award, true});
  lastWinTier = win.Tier;
  state = DisplayState::WaitingCelebration;
  view->ReturnToIdle();
}

void JackpotTickerPresenter::HandleLocalCelebrationEvent() {
  // A celebration needs a win received earlier for this tier; other tickers of the same game
  // ignore the signal.
  if (state != DisplayState::WaitingCelebration || JackpotTier() != lastWinTier) return;
  // The climb may not have reached the award yet; from here GetDisplayValue starts at the award
  // itself.
  SetLastValueToAward(awardValue);
  view->SetJackpotIneligibilityPanelVisible(false);
  view->ShowConnectionWarning(false);
  view->StartJackpotCelebration();
  state = DisplayState::Celebration;
}

void JackpotTickerPresenter::HandleEndLocalCelebrationEvent() {
  if (JackpotTier() != lastWinTier) return;
  view->EndJackpotCelebration();
  // Other players may be queued ahead; they keep their turn and their own amounts.
  const auto own = std::ranges::find(lastWinners, true, &WinnerData::localuser);
  if (own != lastWinners.end()) {
    const std::string name = own->name;
    lastWinners.erase(own);
    view->DisplayLocalWinner(name, awardValue);
  }
  // Cleared only after DisplayLocalWinner has used it. Zero sends GetDisplayValue back to the live
  // jackpot.
  awardValue = 0;
  state = DisplayState::EndingCelebration;
  lastWinTier.clear();
}

void JackpotTickerPresenter::HandleSetJackpotDisplayToWinAmountEvent() {
  // Ends the climb early: with a last value of 2,000 and an award of 5,000, the meter jumps to
  // 5,000 at its next update.
  if (JackpotTier() == lastWinTier) SetLastValueToAward(awardValue);
}

}  // namespace Qor::Slots::ProgressiveJackpot
