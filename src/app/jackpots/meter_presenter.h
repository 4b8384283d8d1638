/*
 * Declares the presenter that links one meter view to the jackpot service and the signal bus. It
 * holds what must last between updates: the display state, the winners still to be shown and the
 * player's own award.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "app/jackpots/meter_view.h"
#include "host/jackpots.h"
#include "plinth/authentication/user.h"

namespace Qor::Services::ProgressiveJackpot {

// Feeds a meter with its tier's value, connection state and winners.
class ProgressiveJackpotDisplayPresenter final
    : public Modules::UI::Presenter<ProgressiveJackpotDisplayView> {
 public:
  ProgressiveJackpotDisplayPresenter(Core::SignalBus& bus, IProgressiveJackpotService& service,
                                     Plinth::Authentication::IUserModel& userModel)
      : bus(bus), service(service), userModel(userModel) {}

  void RegisterView(ProgressiveJackpotDisplayView& meter) override;

 private:
  // A local win leads through WaitingCelebration, Celebration and EndingCelebration back to
  // Normal. Warning and Stop end with the next status for the tier.
  enum class DisplayState : std::uint8_t {
    Normal,
    Warning,
    Stop,
    WaitingCelebration,
    Celebration,
    EndingCelebration
  };

  void ConnectToJackpot();
  void Listen();
  void StopDisplay();
  void Update();
  void CheckQualifyingBet();
  void FillNotQualifyingText();
  std::int64_t GetDisplayValue();
  void ShowAmount(std::int64_t amount);
  std::string TakeNextWinner();

  // Fits any signal that carries both a game and a tier. OnTimeout compares the game alone.
  template <class Signal>
  bool IsForThisTier(const Signal& signal) const {
    return signal.GameID == view->GameID() && signal.Tier == view->Tier();
  }
  void HandleUpdatedJackpotEvent(const ProgressiveJackpotStatusSignal& signal);
  void OnTimeout(const ProgressiveJackpotTimeoutSignal& signal);
  void DisplayJackpotWarning();
  void ServiceDownDisplay();
  void LocalWin(const ProgressiveJackpotLocalWinSignal& signal);
  void OnCelebration(const ProgressiveJackpotCelebrationSignal& signal);
  void StartLocalCelebration();
  void EndLocalCelebration();

  Core::SignalBus& bus;
  IProgressiveJackpotService& service;
  Plinth::Authentication::IUserModel& userModel;

  DisplayState state = DisplayState::Normal;
  // Never set back, so the retry limit holds for the presenter's whole life.
  std::int32_t reconnectionAttempts = 0;
  // The live value last read, from which the count up to an award starts.
  std::int64_t lastValue = 0;
  // The player's own win, until its celebration is over; else 0.
  std::int64_t awardValue = 0;
  Core::DateTime awardReceivedDate;
  Core::DateTime lastWinnerDate;
  // Shown oldest first.
  std::deque<std::string> lastWinners;
};

}  // namespace Qor::Services::ProgressiveJackpot
