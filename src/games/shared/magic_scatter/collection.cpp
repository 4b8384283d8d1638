#include <algorithm>

#include "core/numbers.h"
#include "core/routine.h"
#include "engine/animation/tweens.h"
#include "games/shared/magic_scatter/magic_scatter.h"

namespace Qor::Slots::MagicScatter {

void MagicScatterView::RunCollectionEffect() {
  countOfcoin = 0;
  if (_title) _title->TerminateMessageCirculation();
  std::ranges::stable_sort(WinningSymbolList, [](const auto& left, const auto& right) {
    if (!left || !right) return static_cast<bool>(left) && !right;
    return left->X() != right->X() ? left->X() < right->X() : left->Y() < right->Y();
  });
  Core::StartRoutine(this, dimsCollectedCoins ? ExecuteEvenCollection() : ExecuteCollection());
}

void MagicScatterView::CollectionDone() {
  if (NTWinPresentaionView* panel = _winPresenter->View.Get()) panel->AnimateTopBar(prizeAccumaltor, true);
}

void MagicScatterView::ShowIceBurst(bool shown) {
  if (_iceBurstObject) _iceBurstObject->SetActive(shown);
}

// One coin a beat, in column then row order, into the total. With no coin at all the collection is done at
// once, so that the show-win task waiting for it ends.
Core::Routine MagicScatterView::ExecuteEvenCollection() {
  const std::int32_t count = Core::Count(WinningSymbolList);
  if (count == 0) CollectionDone();
  for (; countOfcoin < count; ++countOfcoin) {
    co_await Core::Seconds(timeInterval);
    NTMagicSymbolController* coin = WinningSymbolList[countOfcoin].Get();
    if (!coin) continue;
    if (targetTransForm) coin->SetTargetPostion(targetTransForm->Position());
    coin->SetAndTrigger(countOfcoin);
    if (_AduioPlayer) _AduioPlayer->PlayOneShotClip("SFX_DollarTravel");
    prizeAccumaltor = Core::SaturatingAdd(prizeAccumaltor, coin->PrizeValue());
    if (NTWinPresentaionView* panel = _winPresenter->View.Get())
      panel->AnimateTopBar(prizeAccumaltor, countOfcoin == count - 1);
  }
}

// A coin's trail has reached the total: the coin dims a moment later, and the total grows on the panel.
void MagicScatterView::TrailComplete(std::int32_t no) {
  Core::Ref<NTMagicSymbolController> coin =
      Core::HasIndex(WinningSymbolList, no) ? WinningSymbolList[no] : Core::Ref<NTMagicSymbolController>();
  Engine::Tweens::Delay(*this, 0.5f, {this, [coin] {
                                        if (coin) coin->DImSymbol(true);
                                      }});
  if (NTWinPresentaionView* panel = _winPresenter->View.Get()) panel->PlayEnlargeAnimation(prizeAccumaltor);
}

// Coin by coin, in column then row order, into the total, holding while the game is paused; a coin worth
// nothing (a jackpot not won) is passed over. A full board with "grandJackpot" starts the total at the award.
// With no coin at all the collection is done at once, so that the show-win task waiting for it ends.
Core::Routine MagicScatterView::ExecuteCollection() {
  co_await Core::NextFrame();
  NTWinPresentaionView* panel = _winPresenter->View.Get();
  if (panel) panel->TriggerAccumulation();
  const Core::Value& values = Values();
  if (hasGrandJackpot && Core::Count(WinningSymbolList) == Core::Count(gridMarking) &&
      values.Contains("grandJackpot")) {
    if (_title) _title->ShowJackpotPopUp("GRAND");
    co_await Core::Seconds(2.3);
    const std::int64_t awarded = values["grandJackpot"]["awarded"].TryInt64().value_or(0);
    prizeAccumaltor = awarded;
    if (_title) _title->AddJackpotAmountToAnalyticsList("GRAND", awarded);
    if (_title) _title->SetHudTrigger("TriggerHighlight");
    if ((panel = _winPresenter->View.Get())) panel->AnimateTopBar(prizeAccumaltor, false);
    co_await Core::Seconds(1);
  }
  const std::int32_t count = Core::Count(WinningSymbolList);
  if (count == 0) CollectionDone();
  while (countOfcoin < count) {
    while (_gamePauseModel && _gamePauseModel->IsPaused()) co_await Core::NextFrame();
    const bool last = countOfcoin == count - 1;
    NTMagicSymbolController* coin = WinningSymbolList[countOfcoin].Get();
    if (!coin || coin->PrizeValue() == 0) {
      ++countOfcoin;
      if (last) {
        CollectionDone();
        ShowIceBurst(false);
      }
      continue;
    }
    if (targetTransForm) coin->SetTargetPostion(targetTransForm->Position());
    coin->SetAndTrigger(countOfcoin);
    if (_AduioPlayer) _AduioPlayer->PlayOneShotClip("SFX_DollarTravel");
    prizeAccumaltor = Core::SaturatingAdd(prizeAccumaltor, coin->PrizeValue());
    ShowIceBurst(false);
    co_await Core::Seconds(0.35);
    // The last coin's jackpot popup has its moment before the panel lets the round's win be shown, which
    // would otherwise celebrate over it.
    const bool popupLast = last && !coin->Jackpot().empty() && _title;
    if ((panel = _winPresenter->View.Get())) panel->AnimateTopBar(prizeAccumaltor, last && !popupLast);
    if (_AduioPlayer) _AduioPlayer->PlayOneShotClip("Firework_Add");
    if (_title) _title->SetHudTrigger("TriggerHighlight");
    if (coin = WinningSymbolList[countOfcoin].Get(); coin && !coin->Jackpot().empty()) {
      if (_title) _title->ShowJackpotPopUp(coin->Jackpot());
      co_await Core::Seconds(1.75);
      if ((coin = WinningSymbolList[countOfcoin].Get())) coin->ClearJackpot();
    }
    ShowIceBurst(true);
    co_await Core::Seconds(timeInterval);
    ++countOfcoin;
    if (countOfcoin == count) {
      ShowIceBurst(false);
      if (popupLast) CollectionDone();
      co_await Core::Seconds(1);
    }
  }
}

}  // namespace Qor::Slots::MagicScatter
