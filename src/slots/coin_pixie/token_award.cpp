/*
 * Presents a token award from the signal to the exit. The task fires the signal, and the
 * controller turns its amounts into a list of reveals, perhaps with a fake-out, and has the
 * presenter open the view. From then on callbacks drive it: each finished sequence calls the
 * controller, which asks for the next reveal or, after the last, the exit. The completion event
 * then ends the task, which restores the music and the spin button.
 */
#include "slots/coin_pixie/token_award.h"

#include <algorithm>
#include <limits>

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Slots::Features::CoinPixie {
namespace {

// One pass of neighbour swaps: the largest comes last, and the rest is left unsorted.
std::vector<std::int64_t> WithLargestLast(std::vector<std::int64_t> amounts) {
  // For 5, 9, 3, 1 the 9 moves up step by step and gives 5, 3, 1, 9.
  for (std::size_t i = 1; i < amounts.size(); ++i) {
    if (amounts[i - 1] > amounts[i]) std::swap(amounts[i - 1], amounts[i]);
  }
  return amounts;
}

}  // namespace

void CoinPixieTokenAwardPresenter::EnableCoinPixieTokenAwardView(Core::Action<> onEnableCallBack) {
  if (!view) return onEnableCallBack();
  onAnimCompleteCallback = std::move(onEnableCallBack);
  view->ShowAwardToken();
  // Has to follow ShowAwardToken, which clears the listeners; added earlier, the handler would be
  // lost and the award would never go on.
  view->AddEventHandler({this, &CoinPixieTokenAwardPresenter::OnSequenceComplete});
  view->ExecuteCoinPixieTokenAwardEntrySequence();
}

void CoinPixieTokenAwardPresenter::ShowAward(const TokenData& data, Core::Action<> onCompleteCallback) {
  if (!view) return onCompleteCallback();
  onAnimCompleteCallback = std::move(onCompleteCallback);
  if (data.isFakeOut) return view->ExecuteCoinPixieTokenAwardFakeOutSequence();

  view->SetTokenAwardAnimTextValue(data.winAmout);
  view->SetTokenAwardMeterTextValue(data.winAmout);
  switch (data.winType) {
    case WinType::eSmallWin_1:
    case WinType::eSmallWin_2:
      return view->ExecuteCoinPixieTokenAwardSmallWinTwoSequence();
    case WinType::eMidWin:
      return view->ExecuteCoinPixieTokenAwardMediumWinSequence();
    case WinType::eBigWin:
      return view->ExecuteCoinPixieTokenAwardBigWinSequence();
    case WinType::eNone:
      break;
  }
  Plinth::QorLog::LogError("Error showing CPX award - WinType Unknown");
  // Called by hand since no animation runs; the controller then goes on to the next reveal.
  OnSequenceComplete();
}

void CoinPixieTokenAwardPresenter::ShowExit(Core::Action<> onExitCallback) {
  if (!view) return onExitCallback();
  onAnimCompleteCallback = std::move(onExitCallback);
  view->ExecuteCoinPixieTokenAwardExitSequence();
}

void CoinPixieTokenAwardPresenter::ResetAnimator() {
  if (view) view->RemoveEventHandler({this, &CoinPixieTokenAwardPresenter::OnSequenceComplete});
}

CoinPixieTokenAwardController::CoinPixieTokenAwardController(ICoinPixieTokenAwardPresenter& presenter,
                                                             Core::SignalBus& bus, IBetModel& betModel,
                                                             ICoinPixieConfigModel& configModel,
                                                             ICoinPixieAnalyticsService& analyticService,
                                                             IWinDataProvider& winData)
    : presenter(presenter),
      betModel(betModel),
      configModel(configModel),
      analyticService(analyticService),
      winData(winData) {
  bus.Subscribe<CoinPixieAwardTokenSignal>(this, &CoinPixieTokenAwardController::OnAward);
}

void CoinPixieTokenAwardController::OnAward(const CoinPixieAwardTokenSignal& signal) {
  // The task waits for this event, so it is raised even with nothing to show. Past this point
  // there is at least one reveal.
  if (signal.TokenAward.empty()) {
    Plinth::QorLog::LogError("Error showing CPX award - there are no amounts");
    return OnTokenAwardComplete.Raise();
  }
  const std::vector<std::int64_t> amounts = WithLargestLast(signal.TokenAward);
  reveals.clear();
  nextReveal = 0;
  for (const std::int64_t amount : amounts) reveals.push_back({KindOf(amount), amount});
  MaybeInsertFakeOut();

  // The amounts are reported before the first reveal, in reveal order and without the fake-out.
  analyticService.FireGloamCofferRandomAwardShown(betModel.CurrentTotalBet(), 0, amounts, winData.TotalWin());
  presenter.EnableCoinPixieTokenAwardView({this, &CoinPixieTokenAwardController::OnEnableCallBack});
}

WinType CoinPixieTokenAwardController::KindOf(std::int64_t amount) const {
  const std::int64_t bet = betModel.CurrentTotalBet();
  for (const auto& [kind, range] : configModel.RewardsWinCategory()) {
    // Without this test, an amount beyond the largest int32 times the bet would have no kind.
    const bool isUnbounded = range.max == std::numeric_limits<std::int32_t>::max();
    // The lower limit belongs to the range, the upper one does not. With a bet of 100 and a range
    // of 5 to 10, 500 to 999 match and 1000 does not.
    if (amount >= Core::SaturatingMultiply(range.min, bet) &&
        (isUnbounded || amount < Core::SaturatingMultiply(range.max, bet)))
      return kind;
  }
  return WinType::eNone;
}

// A fake-out never comes first, nor last unless there is only one amount.
void CoinPixieTokenAwardController::MaybeInsertFakeOut() {
  Core::Random& random = Core::SharedRandom();
  const std::int32_t position = random.Range(0, Core::Count(reveals) - 1);
  const auto& weightage = configModel.FakeOutWeightage();
  const auto found = weightage.find(Core::ToText(reveals.size()));
  if (found == weightage.end()) return;
  const std::vector<std::int32_t>& percents = found->second;
  // A position without a percent counts as 0, which never reaches the lowest roll of 1.
  const std::int32_t percent = Core::HasIndex(percents, position) ? Core::At(percents, position) : 0;
  // The percent belongs to the drawn position, but position 0 inserts at index 1: three amounts
  // become amount, fake-out, amount, amount.
  if (percent >= random.Range(1, 100))
    reveals.insert(reveals.begin() + std::max(position, 1), {.isFakeOut = true});
}

void CoinPixieTokenAwardController::OnCompleteCallback() {
  if (nextReveal == reveals.size())
    return presenter.ShowExit({this, &CoinPixieTokenAwardController::OnExitCallback});
  // The index moves on before the call, because ShowAward may call back at once and enter this
  // method again.
  presenter.ShowAward(reveals[nextReveal++], {this, &CoinPixieTokenAwardController::OnCompleteCallback});
}

void CoinPixieTokenAwardController::OnExitCallback() {
  // Goes first: a listener may start the next award inside the event, and its handler must not be
  // removed afterwards.
  presenter.ResetAnimator();
  OnTokenAwardComplete.Raise();
}

void CoinPixieAwardTokenTask::Wait() {
  if (keypad) keypad->DisableSpinButton();
  if (winBox) winBox->HideGoodLuckImage();
  // Listening and pausing come before the signal, since without a view the whole award is over
  // inside Fire.
  CompleteOn(controller.OnTokenAwardComplete);
  audioSources.Music().Pause();
  bus.Fire(CoinPixieAwardTokenSignal{awardModel.TokenAwardList()});
}

void CoinPixieAwardTokenTask::Complete() {
  audioSources.Music().UnPause();
  if (keypad) keypad->EnableSpinButton();
  // Last, so that the music and the button are back before the flow moves on.
  EventTask::Complete();
}

}  // namespace Qor::Slots::Features::CoinPixie
