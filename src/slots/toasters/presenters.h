// Toasters are message strips that say what the machine is doing: one for the game, one for ways and lines.
#pragma once

#include <cstdint>

#include "slots/bets/bet_model.h"
#include "slots/keypad/executors.h"
#include "slots/providers/providers.h"
#include "slots/spin/remote_config.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/paylines.h"

namespace Qor::Slots::Keypad::Toasters {

// Carries show and hide requests to ToasterContainerView, which maps each event to a state of both
// pairs, so no event depends on the one before.
class IToastersPM {
 public:
  virtual ~IToastersPM() = default;

  // Shows the free-spins pair and hides the base pair; OnShowNormalToasters does the reverse.
  Core::Event<> OnShowFreeSpinsToasters;
  Core::Event<> OnShowNormalToasters;
  Core::Event<> OnHideToasters;
  // Shows both pairs at once, and does not go back to the pair chosen last.
  Core::Event<> OnShowToasters;
};

// Chooses between the toasters of the base game and those of the free spins.
class ToastersPM final : public Core::Object, public IToastersPM {
 public:
  void ShowFreeGamesToasters() { OnShowFreeSpinsToasters.Raise(); }
  void ShowNormalGamesToasters() { OnShowNormalToasters.Raise(); }
  void HideToasters() { OnHideToasters.Raise(); }
  void ShowToasters() { OnShowToasters.Raise(); }
};

// The messages that both toasters have.
class IToasterEvents {
 public:
  virtual ~IToasterEvents() = default;

  Core::Event<> OnDisplayBonusRound;
  Core::Event<> OnDisplayBonusRoundEnded;
  // Raised even when the amount is zero; the view then picks its no-win message.
  Core::Event<std::int64_t> OnDisplayFreeGamesWin;
  Core::Event<> OnClear;
};

// Adds the total win and the end of the game, which the ways strip does not have. Show and hide
// requests act on the strip's node and leave its text as it is.
class IGameToasterPM : public IToasterEvents {
 public:
  Core::Event<std::int64_t> OnDisplayGameTotalWin;
  Core::Event<> OnDisplayGameOver;
  Core::Event<> ShowRequested;
  Core::Event<> HideRequested;
};

// Cleared by every change of the bet.
class GameToasterPM final : public Core::Object, public IGameToasterPM, public IGameToasterExecutor {
 public:
  // The bet model is used only to subscribe Clear to its updates and is not kept; the two
  // providers are kept by reference and must outlive this object.
  GameToasterPM(IWinDataProvider& wins, ISpinDataProvider& spinData, IBetModel& bets);

  void Show() { ShowRequested.Raise(); }
  void Hide() { HideRequested.Raise(); }
  void Clear() override { OnClear.Raise(); }
  // The win is read at the moment of the call, so the provider must be up to date before this
  // runs.
  void ShowGameTotalWin() { OnDisplayGameTotalWin.Raise(wins.TotalWin()); }
  void ShowGameOver() { OnDisplayGameOver.Raise(); }
  void ShowBonusRound() { OnDisplayBonusRound.Raise(); }
  void ShowBonusRoundEnded() { OnDisplayBonusRoundEnded.Raise(); }
  // The saved win plus the round's running total.
  void ShowFreeGamesWin();
  // Raises the same event as ShowFreeGamesWin, but takes the provider's total as it stands and
  // needs no spin result.
  void ShowFreeGamesWinWithoutAccumulation() { OnDisplayFreeGamesWin.Raise(wins.TotalWin()); }

 private:
  IWinDataProvider& wins;
  ISpinDataProvider& spinData;
};

// Adds the events for ways, lines and bonus messages. Amounts travel as plain integers, which the
// view formats as coins.
class IWaysToasterPM : public IToasterEvents {
 public:
  // Ways and total bet.
  Core::Event<int, std::int64_t> OnDisplayGameWays;
  Core::Event<int> OnDisplayWinWays;
  Core::Event<int> OnDisplayWinLineCount;
  // Win and ways.
  Core::Event<std::int64_t, int> OnDisplayWinline;
  // Payline id, hue and win.
  Core::Event<int, float, std::int64_t> OnShowPayline;
  // Win and multiplier.
  Core::Event<std::int64_t, int> OnShowWayWinPays;
  // Win and hue.
  Core::Event<std::int64_t, float> OnShowScatterBucks;
  Core::Event<> OnDisplayBonusSelect;
  Core::Event<> OnDisplayBonusRetrigger;
  Core::Event<> ShowToasterRequested;
  Core::Event<> HideToasterRequested;
};

// Follows the win lines and paylines as they are shown.
class WaysToasterPM final : public Core::Object, public IWaysToasterPM, public IWaysToasterExecutor {
 public:
  static void Describe(Core::TypeTable<WaysToasterPM>& type) { type.Inject(&WaysToasterPM::Init); }
  WaysToasterPM(RemoteConfigVO& config, IWinDataProvider& wins, ISpinDataProvider& spinData, IBetModel& bets)
      : config(config), wins(wins), spinData(spinData), bets(bets) {}
  void Init(WinPresentation::Features::WinLines::IWinLinesLoopPM& loopPresenter,
            WinPresentation::Features::WinLines::IPaylinesHighlightNotifier* paylinesHighlightNotifier);

  void Show() { ShowToasterRequested.Raise(); }
  void Hide() { HideToasterRequested.Raise(); }
  void ClearWaysToaster() override { OnClear.Raise(); }
  // Reads the ways and the bet when called. This class does not subscribe to bet updates, so a new
  // bet is shown only by another call.
  void ShowGameWays() { OnDisplayGameWays.Raise(config.NumberOfWays, bets.CurrentTotalBet()); }
  void ShowWinWays() { OnDisplayWinWays.Raise(wins.GetWinWaysTotal()); }
  void ShowWinLineCount() { OnDisplayWinLineCount.Raise(wins.GetWinLineCount()); }
  // Subscribed to the win-line loop in Init. Values pass unfiltered; the view drops a win below 1.
  void ShowWinline(std::int64_t win, int ways) { OnDisplayWinline.Raise(win, ways); }
  // Takes the payline id counted from 0; the view adds 1 for display and ignores -1.
  void ShowPayLine(int id, float colorOffset, std::int64_t win) { OnShowPayline.Raise(id, colorOffset, win); }
  void ShowScatterBucksPay(std::int64_t win, float colorOffset) override {
    OnShowScatterBucks.Raise(win, colorOffset);
  }
  void ShowWayWinPays(std::int64_t value, int multiplier) { OnShowWayWinPays.Raise(value, multiplier); }
  void ShowBonusSelect() { OnDisplayBonusSelect.Raise(); }
  void ShowBonusRetrigger() { OnDisplayBonusRetrigger.Raise(); }
  void ShowBonusRound() { OnDisplayBonusRound.Raise(); }
  void ShowBonusRoundEnded() override { OnDisplayBonusRoundEnded.Raise(); }
  void ShowFreeGamesWin();

 private:
  const RemoteConfigVO& config;
  IWinDataProvider& wins;
  ISpinDataProvider& spinData;
  IBetModel& bets;
};

}  // namespace Qor::Slots::Keypad::Toasters
