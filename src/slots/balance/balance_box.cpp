/*
 * Drives the shown balance during a win: the presenter counts from a start amount to a fixed
 * total, and the view prints each amount. The ticker advances the tween, which is ended by its own
 * completion, by a skipped win sequence or by the next roll-up. These ways meet in CompleteRollup,
 * which shows the exact total and runs the caller's callback.
 */
#include "slots/balance/balance_box.h"

#include "core/numbers.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Balance {

BalanceBoxPM::BalanceBoxPM(Qor::Services::NetworkServices::IBalanceModel& balance,
                           WinSequence::IWinSequenceModel& winSequence, Animation::ITicker& ticker)
    : balance(balance), ticker(ticker) {
  balance.BalanceUpdated.Add(this,
                             [this](std::int64_t, std::int64_t amount, auto) { ShowBalance.Raise(amount); });
  winSequence.SkipEvent.Add(this, [this] { CompleteRollup(); });
}

void BalanceBoxPM::ShowBalanceRollup(std::int64_t totalWin, std::int64_t runningWin, float duration,
                                     Core::Action<> onCompleteCallback) {
  // A loop, because the callback of a finished roll-up may start another.
  while (rollup) CompleteRollup();

  // With a balance of 1000, a runningWin of 200 and a totalWin of 300, the display counts from
  // 1200 to 1500.
  const std::int64_t start = Core::SaturatingAdd(balance.Balance(), runningWin);
  rollupTotal = Core::SaturatingAdd(start, totalWin);
  // Without a duration there is no tween, and the callback runs before this method returns.
  if (duration <= 0) {
    ShowBalance.Raise(rollupTotal);
    onCompleteCallback();
    return;
  }
  using Utils::BetweenExtensions::LongTween;
  completeCallback = std::move(onCompleteCallback);
  rollup = Core::Make<LongTween>(start, rollupTotal, duration);
  rollup->ValueUpdated.Add(this, [this](std::int64_t amount) { ShowBalance.Raise(amount); });
  rollup->Completed.Add(this, [this] { CompleteRollup(); });
  ticker.SecondsTicked.Add(rollup.Get(), &LongTween::Update);
}

void BalanceBoxPM::CompleteRollup() {
  if (rollup) {
    // Reset before the callback runs, because the callback may start a new roll-up, which a later
    // reset would drop.
    rollup.Reset();
    ShowBalance.Raise(rollupTotal);
    completeCallback.Take()();
  }
  OnComplete.Raise();
}

void BalanceBoxView::Describe(Core::TypeTable<BalanceBoxView>& type) {
  type.Base<Engine::Component>()
      .Inject(&BalanceBoxView::Init)
      .Field("balanceText", &BalanceBoxView::balanceText);
}

void BalanceBoxView::Init(IBalanceBoxPM& balanceBox) {
  balanceBox.ShowBalance.Add(this, &BalanceBoxView::Show);
  // The event reports only later changes, so the present balance is drawn here.
  Show(balanceBox.CurrentBalance());
}

void BalanceBoxView::Show(std::int64_t amount) {
  balanceText.SetText(Utils::FormattingTools::FormatCoins(amount));
}

}  // namespace Qor::Slots::Balance
