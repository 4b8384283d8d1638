/*
 * Links the jackpot service to a ticker view through a presenter. JackpotPresenterBase owns the
 * subscriptions and the questions put to the service, and offers empty handlers;
 * JackpotTickerPresenter fills them in with a state machine, a queue of winners and the pending
 * award. The view must be registered before the init signal arrives, as the presenter asks it for
 * its tier and draws nothing without it. From then on signals change the state and the view's
 * frame event makes the presenter draw.
 */
#pragma once

#include <deque>
#include "core/signal_bus.h"
#include "host/game_activation.h"
#include "host/jackpots.h"
#include "host/network_services.h"
#include "slots/bets/bet_model.h"

namespace Qor::Slots::ProgressiveJackpot {

namespace Pots = Qor::Services::ProgressiveJackpot;
using Qor::Services::UserService::IUserModel;

// Fired once the configuration has been fetched; it makes a ticker presenter with a view start
// over.
struct JackpotTickerInitSignal {
  std::string GameID;
};

// Names no tier: the presenter whose last win matches its own tier acts on it.
struct SetJackpotDisplayToWinAmountSignal {
  std::string GameID;
};

// Shows one tier of a progressive jackpot.
class IJackpotTickerView {
 public:
  virtual ~IJackpotTickerView() = default;

  virtual std::string Tier() const = 0;
  virtual void SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                              const std::string& baseJackpotValue) = 0;
  virtual void SetJackpotIneligibilityPanelVisible(bool show) = 0;
  // For good: it also ends RequestUpdate.
  virtual void HideDisplay() = 0;
  // The presenter asks this before announcing a winner, so a winner waits while the value is not
  // on show.
  virtual bool IsDisplayingJackpotValue() const = 0;
  virtual void SetJackpotText(const std::string& text) = 0;
  virtual void DisplayOnServiceDownText() = 0;
  virtual void PublishWinAmount(std::int64_t winAmount) = 0;
  virtual void ShowConnectionWarning(bool show) = 0;
  virtual void StartJackpotCelebration() = 0;
  virtual void EndJackpotCelebration() = 0;
  virtual void ReturnToIdle() = 0;
  virtual void DisplayLocalWinner(const std::string& winnerName, std::int64_t amount) = 0;
  virtual void DisplayWinner(const std::string& winnerName, std::int64_t amount) = 0;

  // Once a frame.
  Core::Event<> RequestUpdate;
  // Brings the presenter back to its normal state, from which the next queued winner can be
  // announced.
  Core::Event<> OnWinnerScrollingComplete;
};

// Every view has a presenter of its own: ask for a Core::Own.
class IJackpotTickerPresenter {
 public:
  virtual ~IJackpotTickerPresenter() = default;
  // Also drops queued winners and any pending award left from an earlier view.
  virtual void RegisterView(IJackpotTickerView& view) = 0;
};

// Sorts the service's signals by game and tier, and keeps the service told of the bet.
class JackpotPresenterBase : public Core::Object {
 public:
  JackpotPresenterBase(Pots::IProgressiveJackpotService& service, Core::SignalBus& signals, IUserModel& user,
                       IBetModel& bets, Modules::Games::IGameActivationModel& game);

  // The same name as the default tier of JackpotTickerView, so a view with no tier set still
  // matches.
  virtual std::string JackpotTier() const { return "default"; }

  std::int64_t LastValue() const { return lastValue; }
  void SetLastValueToAward(std::int64_t awardValue) { lastValue = awardValue; }
  bool IsJackpotAvailable() const { return service.IsJackpotAvailable(GameID); }
  bool IsJackpotServiceDown() const { return service.IsServiceDown(); }
  bool IsBetEligibleForJackpot() const { return service.IsElegible(GameID, JackpotTier()); }
  std::int64_t GetMinimumJackpotBet() const { return service.GetMinimumBet(GameID, JackpotTier()); }
  std::int64_t GetJackpotBaseValue() const { return service.GetJackpotBaseValue(GameID, JackpotTier()); }
  std::int64_t GetJackpotValue() const { return service.GetJackpotValue(GameID, JackpotTier()); }
  Core::DateTime GetJackpotInitializationDate() const {
    return service.GetJackpotInitializationDate(GameID, JackpotTier());
  }
  // With an award, the meter climbs from its last value at the feed rate and stops there. The date is UTC.
  std::string GetDisplayValue(std::int64_t awardValue, Core::DateTime awardReceivedDate);

  // Copied once at construction and constant, so a presenter serves one game for its whole life.
  const std::string GameID;

 protected:
  // An override has to call this before adding to disposables, because it clears them.
  virtual void Initialize();
  virtual void HandleTimeoutWarningEvent() {}
  virtual void HandleServiceDownEvent() {}
  virtual void HandleJackpotStatusEvent(const Pots::ProgressiveJackpotStatusSignal&) {}
  virtual void HandleLocalWinEvent(const Pots::ProgressiveJackpotLocalWinSignal&) {}
  virtual void HandleLocalCelebrationEvent() {}
  virtual void HandleEndLocalCelebrationEvent() {}
  virtual void HandleSetJackpotDisplayToWinAmountEvent() {}

  IUserModel& user;
  // Holds what Initialize subscribes to, and is emptied each time it runs.
  Core::Scope disposables{this};

 private:
  void FollowService();

  Pots::IProgressiveJackpotService& service;
  Core::SignalBus& signals;
  IBetModel& bets;
  // The figure from which an award's climb starts: the live value last shown, or the award once a
  // celebration has begun.
  std::int64_t lastValue = 0;
};

class JackpotTickerPresenter : public JackpotPresenterBase, public IJackpotTickerPresenter {
 public:
  // The order matters: IsDoingLocalCelebration takes everything from WaitingCelebration on as a
  // celebration, so a new state must go on the right side of it.
  enum class DisplayState { Normal, Warning, Stop, WaitingCelebration, Celebration, EndingCelebration };

  JackpotTickerPresenter(Pots::IProgressiveJackpotService& service, Core::SignalBus& signals,
                         IUserModel& user, IBetModel& bets, Modules::Games::IGameActivationModel& game)
      : JackpotPresenterBase(service, signals, user, bets, game) {}

  void RegisterView(IJackpotTickerView& newView) override;
  // Asks the view each time and needs one to be registered; Initialize stops early without a view
  // for this reason.
  std::string JackpotTier() const override { return view->Tier(); }
  bool IsDoingLocalCelebration() const { return state >= DisplayState::WaitingCelebration; }

 protected:
  void Initialize() override;
  void HandleTimeoutWarningEvent() override;
  void HandleServiceDownEvent() override;
  void HandleJackpotStatusEvent(const Pots::ProgressiveJackpotStatusSignal& status) override;
  void HandleLocalWinEvent(const Pots::ProgressiveJackpotLocalWinSignal& win) override;
  void HandleLocalCelebrationEvent() override;
  void HandleEndLocalCelebrationEvent() override;
  void HandleSetJackpotDisplayToWinAmountEvent() override;

 private:
  struct WinnerData {
    std::string name;
    Core::DateTime winDate;
    std::int64_t amount;
    // Marks the player's own entry, so the end of the celebration can find it among other winners.
    bool localuser;
  };

  void Update();
  void UpdateNormal();
  void CheckQualifying();
  void ReturnToNormal();
  void AnnounceNextWinner();

  Core::Ref<IJackpotTickerView> view;
  // Date of the newest winner taken in, from either a status or a local win; older or equal ones
  // are ignored.
  Core::DateTime lastWinnerDate;
  Core::DateTime awardReceivedDate;
  std::deque<WinnerData> lastWinners;
  // Zero means that no award is pending and the meter shows the live value.
  std::int64_t awardValue = 0;
  // Tier of the pending local win, empty when there is none. It decides which ticker answers the
  // celebration signals, which carry no usable tier.
  std::string lastWinTier;
  // Text last drawn while the network was reachable, kept for the time it is not.
  std::string displayValueBeforeDisconnection;
  DisplayState state = DisplayState::Normal;
};

}  // namespace Qor::Slots::ProgressiveJackpot
