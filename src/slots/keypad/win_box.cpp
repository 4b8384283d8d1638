/*
 * Carries win amounts from tasks and models to the text fields of the keypad. Tasks call the win
 * box executor, whose model raises events, and the boxes subscribed to it format the amount and
 * switch their captions. The win panel has a model and view of its own, and WinKeypadView listens
 * to the count-up and big-win models directly. Amounts stay 64-bit integers up to FormatCoins on
 * the paths that write text here.
 */
#include "slots/keypad/win_box.h"

#include "slots/logging/log.h"

namespace Qor::Slots::Keypad {

using Utils::FormattingTools::FormatCoins;

// The win tiers are optional. Without them the box shows only what is passed to the executor
// methods.
void WinBoxPM::Init(IWinTiersPresentation* winTiersPresentation) {
  if (winTiersPresentation != nullptr)
    winTiersPresentation->OnWinAmountUpdate.Add(this, &WinBoxPM::ShowWinAmount);
}

void WinBox::Describe(Core::TypeTable<WinBox>& type) {
  using Self = WinBox;
  type.Base<BaseKeypadElement>()
      .Inject(&Self::Init)
      .Field("coinFormat", &Self::coinFormat)
      .Field("textComponent", &Self::textComponent)
      .Field("descriptionLabel", &Self::descriptionLabel)
      .Field("goodLuckLabel", &Self::goodLuckLabel)
      .Field("goodLuckImage", &Self::goodLuckImage);
}

void WinBox::Init(IWinBoxPM& pm) {
  pm.OnShowWinAmount.Add(this, &WinBox::ShowAmount);
  pm.OnClearWinAmount.Add(this, &WinBox::ClearAmount);
  pm.OnShowGoodLuckImage.Add(this, [this] { SetGoodLuckShown(true); });
  pm.OnHideGoodLuckImage.Add(this, [this] { SetGoodLuckShown(false); });
}

// Every coin format writes 0 as the empty text, so a box with nothing won shows no caption either.
void WinBox::ShowAmount(std::int64_t amount) {
  SetActiveIfPresent(descriptionLabel, amount != 0);
  // The text is formatted only when the amount differs from the last one shown. An empty winAmount
  // differs from every number, so after a clear even the same amount is written: 500, 500 writes
  // once, but 500, clear, 500 writes twice.
  if (std::exchange(winAmount, amount) != amount) textComponent.SetText(FormatCoins(amount, coinFormat));
}

void WinBox::ClearAmount() {
  SetActiveIfPresent(descriptionLabel, false);
  // Must go together with emptying the text. If the old amount were kept, showing it again would
  // count as no change and leave the box blank under its caption.
  winAmount.reset();
  textComponent.SetText("");
}

void WinBox::SetGoodLuckShown(bool shown) {
  // The image is a component, so its node is switched rather than the image itself. Label and
  // image are each optional, and a box may have both.
  if (goodLuckImage) goodLuckImage->GetNode().SetActive(shown);
  SetActiveIfPresent(goodLuckLabel, shown);
}

void FreeSpinsWinBox::Describe(Core::TypeTable<FreeSpinsWinBox>& type) {
  using Self = FreeSpinsWinBox;
  type.Base<BaseKeypadElement>()
      .Inject(&Self::Init)
      .Field("coinFormat", &Self::coinFormat)
      .Field("textComponent", &Self::textComponent);
}

void FreeSpinsWinBox::Init(IWinBoxPM& pm) {
  // Unlike WinBox, this keeps no last amount and writes the text on every event.
  pm.OnShowWinAmount.Add(this,
                         [this](std::int64_t win) { textComponent.SetText(FormatCoins(win, coinFormat)); });
  pm.OnClearWinAmount.Add(this, [this] { textComponent.SetText(""); });
}

void ShowTotalWinAmountTask::Execute() {
  // The amount is read when the task runs, not when it is created, so it reflects the result
  // current at that moment.
  winBox.ShowWinAmount(accumulated ? wins.AcummulatedTumblingWin() : wins.TotalWin());
  Complete();
}

void ShowBonusCummulativeWinAmountTask::Execute() {
  if (const auto total = ExpectRunningTotalWin(freeSpins.GameSpecificValues())) {
    const bool withBaseGame = freeSpins.RunningTotalShouldIncludeBaseGameWin();
    // With a running total of 300 and a base game win of 200, the box shows 500 when the base game
    // is to be included and 300 otherwise.
    winBox.ShowWinAmount(*total + (withBaseGame ? freeSpins.BaseGameTotalWin() : 0));
  }
  // Completes even when the total is missing, so that the sequence does not wait on this task. The
  // box then keeps its earlier amount.
  Complete();
}

std::optional<std::int64_t> ExpectRunningTotalWin(const Core::Value& gameSpecificValues) {
  const Core::Value& value = gameSpecificValues[FreespinsValues::runningTotalWin];
  // An absent value and one that is not readable as an integer end the same way: an error in the
  // log and an empty result. A total of 0 is a valid result, so callers must test the optional and
  // not the number.
  const std::optional<std::int64_t> total = value.HasValue() ? value.TryInt64() : std::nullopt;
  if (!total) Log::ERROR("The spin result has no {0} to show", FreespinsValues::runningTotalWin);
  return total;
}

WinPanelPM::WinPanelPM(IWinDataProvider& wins, IFreeSpinsModel& freeSpins) : freeSpins(freeSpins) {
  // The event carries no amount, so the handler reads it from the provider, which is captured by
  // reference and must live as long as the subscription.
  wins.WinDataUpdated.Add(
      this, [this, &wins] { ShowTotalWinRequested.Raise(static_cast<float>(wins.TotalWin())); });
}

void WinPanelView::Describe(Core::TypeTable<WinPanelView>& type) {
  using Self = WinPanelView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("goodLuckLabel", &Self::goodLuckLabel)
      .Field("winCountupField", &Self::winCountupField)
      .Field("winLabel", &Self::winLabel)
      .Field("freeSpinsMode", &Self::freeSpinsMode);
}

void WinPanelView::Init(IWinPanelPM& pm) {
  pm.HideRequested.Add(this, [this] { GetNode().SetActive(false); });
  pm.ShowRequested.Add(this, [this](bool isInFreespins) {
    // A free-spins panel answers every show request, a base game panel only those outside free
    // spins. A request that is passed over does not hide the panel; that takes a HideRequested.
    if (freeSpinsMode || !isInFreespins) GetNode().SetActive(true);
  });
  pm.ShowGoodLuckMessageRequested.Add(this, [this] { SetGoodLuckShown(true); });
  pm.HideGoodLuckMessageRequested.Add(this, [this] { SetGoodLuckShown(false); });
  pm.ShowWinLabelMessageRequested.Add(this, [this] { SetActiveIfPresent(winLabel, true); });
  pm.HideWinLabelMessageRequested.Add(this, [this] { SetActiveIfPresent(winLabel, false); });
}

// The message and the count-up share one place, so showing one hides the other. The win label is
// not part of this and has its own requests.
void WinPanelView::SetGoodLuckShown(bool shown) {
  SetActiveIfPresent(goodLuckLabel, shown);
  SetActiveIfPresent(winCountupField, !shown);
}

void WinKeypadView::Describe(Core::TypeTable<WinKeypadView>& type) {
  using Self = WinKeypadView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("coinFormat", &Self::coinFormat)
      .Field("showBigWinAmountCounter", &Self::showBigWinAmountCounter)
      .Field("goodLuckLabel", &Self::goodLuckLabel)
      .Field("winLabel", &Self::winLabel);
}

void WinKeypadView::Init(IWinCountUpModel& countUp,
                         WinPresentation::Features::BigWin::IBigWinPresentationModel* bigWin) {
  countUp.CurrentCountUpWinAmountUpdated.Add(
      this, [this, &countUp] { ShowAmount(countUp.CurrentCountUpWinAmount()); });
  // The flag is read once, here, so changing it later has no effect. When both sources are
  // followed they write to the same label, and the latest update stands.
  if (showBigWinAmountCounter && bigWin != nullptr)
    bigWin->ValueUpdated.Add(this, &WinKeypadView::ShowAmount);
}

void WinKeypadView::ShowAmount(std::int64_t amount) {
  textComponent.SetText(FormatCoins(amount, coinFormat));
  SetActiveIfPresent(goodLuckLabel, amount == 0);
  SetActiveIfPresent(winLabel, amount != 0);
}

}  // namespace Qor::Slots::Keypad
