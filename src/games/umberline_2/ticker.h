// Umberline's progressive jackpot ticker: the shared ticker of the ticker titles, whose local win rises the
// camera to the jackpot two seconds in and brings the reels back twelve seconds later.
#pragma once

#include "games/shared/jackpot_ticker/jackpot_ticker.h"
#include "games/umberline_2/camera.h"

namespace Qor::Slots::Umberline {

class ULAutoScrollabeJackpotWinner final : public Games::Shared::JackpotTicker::WinnerLine {
 public:
  static void Describe(Core::TypeTable<ULAutoScrollabeJackpotWinner>& type) { type.Base<WinnerLine>(); }
};

class ULJackpotTicker final : public Games::Shared::JackpotTicker::TickerDisplay {
 public:
  static void Describe(Core::TypeTable<ULJackpotTicker>& type) { type.Base<TickerDisplay>(); }
};

class ULJackpotTickerView final : public Games::Shared::JackpotTicker::TickerView {
 public:
  static void Describe(Core::TypeTable<ULJackpotTickerView>& type);
  void InitCamera(PayTableHandler& payTableHandler) { handler = payTableHandler; }

  // Ends a local win: the view back to idle, the header's alternation stopped and the lights at rest.
  void ResetJacpotWin();
  void StopJackpotWinShow();
  void EnableKeypad();

  Core::Ref<Engine::Label> jackpotWinTextHeader;

 private:
  void StartCelebrationShow() override;
  void ShowJackpotWin();
  void OnRetire() override;

  Core::Ref<PayTableHandler> handler;
  Core::Ref<Engine::Node> winShow;
};

void RegisterTicker(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Umberline
