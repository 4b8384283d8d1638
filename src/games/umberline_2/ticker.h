// Umberline's progressive jackpot ticker: the shared ticker of the ticker titles, with its own bet rule (no
// sounds, the ineligibility text green or red), a header that changes every 1.9 seconds, and a local win that
// rises the camera to the jackpot two seconds in, with its sound, and brings the reels back twelve seconds
// later.
#pragma once

#include "games/shared/jackpot_ticker/jackpot_ticker.h"
#include "games/umberline_2/camera.h"
#include "games/umberline_2/jackpot.h"

namespace Qor::Slots::Umberline {

// Tells the jackpot's animator when it has scrolled its passes.
class ULAutoScrollabeJackpotWinner final : public Games::Shared::JackpotTicker::WinnerLine {
 public:
  static void Describe(Core::TypeTable<ULAutoScrollabeJackpotWinner>& type);

  Core::Ref<Engine::Animator> _jackpotAnimator;
  std::string _scrollFinishedTrigger = "Scroll Finished";

 private:
  void OnScrolledAll() override;
  void OnReset() override;
};

class ULJackpotTicker final : public Games::Shared::JackpotTicker::TickerDisplay {
 public:
  static void Describe(Core::TypeTable<ULJackpotTicker>& type) { type.Base<TickerDisplay>(); }
};

class ULJackpotTickerView final : public Games::Shared::JackpotTicker::TickerView {
 public:
  ULJackpotTickerView() { blinkSeconds = 1.9; }

  static void Describe(Core::TypeTable<ULJackpotTickerView>& type);
  void InitCamera(PayTableHandler& payTableHandler) { handler = payTableHandler; }

  void StartJackpotCelebration() override;
  void ReturnToIdle() override;
  void DisplayLocalWinner(const std::string& winnerName, std::int64_t amount) override;
  void DisplayWinner(const std::string& winnerName, std::int64_t amount) override;

  // Ends a local win: the view back to idle, the header's alternation stopped and the lights at rest.
  void ResetJacpotWin();
  void StopJackpotWinShow();
  void EnableKeypad();

  Core::Ref<Engine::Label> jackpotWinTextHeader;

 private:
  void OnBetChanged() override;
  void StartCelebrationShow() override;
  void ShowJackpotWin();
  void OnRetire() override;

  Core::Ref<PayTableHandler> handler;
  Core::Ref<Engine::Node> winShow;
};

void RegisterTicker(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Umberline
