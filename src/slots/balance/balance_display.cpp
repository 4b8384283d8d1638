/*
 * Works out the amount to display while a win is counted, and shows or hides the balance node.
 * BalancePM turns the count-up, the big-win counter and plain balance updates into one event,
 * which BalanceView prints. Visibility travels by separate events, raised through the two
 * delegates that the installer binds, and depends on whether the host's toolbar already has a
 * balance.
 */
#include "slots/balance/balance_display.h"

#include "core/numbers.h"
#include "slots/utils/bind_delegate.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Balance {
namespace {

// A null toolbar counts as no: the game shows its own balance only if a toolbar exists and lacks
// the widget.
bool GameShowsBalance(const Modules::Games::IInGameToolbarService* toolbar) {
  return toolbar && !toolbar->HasBalanceWidget();
}

}  // namespace

BalancePM::BalancePM(Qor::Services::NetworkServices::IBalanceModel& balance,
                     WinPresentation::Features::CountUp::IWinCountUpModel& countUp,
                     WinPresentation::Features::BigWin::IBigWinPresentationModel& bigWin,
                     IFreeSpinsModel& freeSpins,
                     WinPresentation::Features::BigWin::IBigWinConfigModel& bigWinConfig)
    : balance(balance), freeSpins(freeSpins) {
  countUp.CurrentCountUpWinAmountUpdated.Add(
      this, [this, &countUp] { ShowWin(countUp.CurrentCountUpWinAmount(), true); });
  bigWin.ValueUpdated.Add(this, [this, &bigWinConfig](std::int64_t counted) {
    // When the counter starts from the accumulated free-spins win, that win is already in the
    // counted amount and must not be added again.
    ShowWin(counted, !bigWinConfig.StartFromAccumulatedWinInFreespins());
  });
  balance.BalanceUpdated.Add(this, [this, &freeSpins](std::int64_t, std::int64_t amount, auto) {
    // During free spins the display is left to ShowWin, so a balance update does not overwrite the
    // running amount.
    if (!freeSpins.IsInFreespins()) UpdateDisplayedBalance.Raise(amount);
  });
}

// With a balance of 1000, earlier free-spins wins of 250 and a counted 40, it shows 1290, or 1040
// without the earlier wins. A count below 1 leaves the display as it is.
void BalancePM::ShowWin(std::int64_t counted, bool addEarlierFreeSpins) {
  if (counted < 1) return;
  const std::int64_t earlier = addEarlierFreeSpins ? freeSpins.LastSpinRunningTotalWin() : 0;
  UpdateDisplayedBalance.Raise(Core::SaturatingAdd(Core::SaturatingAdd(balance.Balance(), earlier), counted));
}

void BalanceView::Describe(Core::TypeTable<BalanceView>& type) {
  type.Base<Engine::Component>().Inject(&BalanceView::Init);
}

void BalanceView::Init(IBalancePM& balancePM, Modules::Games::IInGameToolbarService* toolbar) {
  // Inactive labels are included, because the node may still be hidden when this runs.
  balanceText = GetNode().GetInChildren<Engine::Label>(Engine::Inactive::Include);
  balancePM.UpdateDisplayedBalance.Add(
      this, [this](std::int64_t amount) { balanceText->text = Utils::FormattingTools::FormatCoins(amount); });
  // Only showing depends on the toolbar; a request to hide is obeyed in either case.
  if (GameShowsBalance(toolbar))
    balancePM.SetVisibleRequested.Add(this, [this] { GetNode().SetActive(true); });
  balancePM.SetInvisibleRequested.Add(this, [this] { GetNode().SetActive(false); });
}

void BalanceHidder::Describe(Core::TypeTable<BalanceHidder>& type) {
  type.Base<Engine::Component>().Inject(&BalanceHidder::Init);
}

void BalanceHidder::Init(Modules::Games::IInGameToolbarService* toolbar) {
  if (!GameShowsBalance(toolbar)) GetNode().SetActive(false);
}

void BalanceInstaller::InstallBindings(Core::Container& container) {
  container.Bind<BalancePM>().As<IBalancePM>();
  BindDelegate<ShowBalance>(container, &BalancePM::ShowBalance);
  BindDelegate<HideBalance>(container, &BalancePM::HideBalance);
}

}  // namespace Qor::Slots::Balance
