/*
 * Turns free-spins results and taps into events and label text. A presentation model reads the
 * result or the count-up and raises an event, and the matching view, subscribed in its Init,
 * writes the text. The total win has two variants: one is raised once from Show, the other follows
 * the count-up. The button runs the other way: it gathers the enabled state of the stop and skip
 * controls and sends each tap to one of them.
 */
#include "slots/keypad/free_spins_wins.h"

#include "core/format.h"

namespace Qor::Slots::Keypad {
namespace {

// Raises nothing when the result has no multiplier or it cannot be read as an int32, so a
// listening view keeps the number it already shows.
void RaiseResultMultiplier(const IFreeSpinsModel& provider, const Core::Event<int>& event) {
  const Core::Value multiplier = provider.GameSpecificValues()[FreespinsMultiplierValues::multiplier];
  if (!multiplier.HasValue()) return;
  if (const auto number = multiplier.TryInt32()) event.Raise(*number);
}

}  // namespace

void FreeSpinsTotalWinPM::Show() {
  const Core::Value total = provider.GameSpecificValues()[FreespinsValues::runningTotalWin];
  ShowTotalWin.Raise(total.HasValue() ? total.ToInt64() : wins.TotalWin());
}

FreespinsCountupTotalWinPM::FreespinsCountupTotalWinPM(IFreeSpinsModel& provider, IWinDataProvider& wins,
                                                       IWinCountUpModel& countUp)
    : provider(provider), wins(wins), countUp(countUp) {
  countUp.CurrentCountUpWinAmountUpdated.Add(this, &FreespinsCountupTotalWinPM::OnCountUp);
}

// Stops listening before the label is cleared, so that a count-up still running cannot write over
// the blank. Its updates are ignored until the next Show.
void FreespinsCountupTotalWinPM::Reset() {
  listeningToCountup = false;
  ResetRequested.Raise();
}

// With 500 before the spin and a spin win of 120, an update at 50 raises 550 and one at 120 raises
// 620, after which updates are ignored. The end is an exact match, so the count-up has to land on
// TotalWin itself.
void FreespinsCountupTotalWinPM::OnCountUp() {
  if (!listeningToCountup) return;
  ShowTotalWin.Raise(provider.LastSpinRunningTotalWin() + countUp.CurrentCountUpWinAmount());
  if (countUp.CurrentCountUpWinAmount() == wins.TotalWin()) listeningToCountup = false;
}

void FreeSpinsTotalWinView::Describe(Core::TypeTable<FreeSpinsTotalWinView>& type) {
  using Self = FreeSpinsTotalWinView;
  type.Base<Engine::Component>().Inject(&Self::Init).Field("format", &Self::format);
}

void FreeSpinsTotalWinView::Init(IFreeSpinsTotalWinPM& pm) {
  textComponent = TextFieldWrapper(GetNode());
  pm.ShowTotalWin.Add(this, [this](std::int64_t total) {
    textComponent.SetText(Utils::FormattingTools::FormatCoins(total, format));
  });
  pm.ResetRequested.Add(this, [this] { textComponent.SetText(""); });
}

void AllWinMultiplierPM::Show() {
  RaiseResultMultiplier(provider, ShowMultiplier);
}

void AllWinMultiplierView::Describe(Core::TypeTable<AllWinMultiplierView>& type) {
  using Self = AllWinMultiplierView;
  type.Base<Engine::Component>().Inject(&Self::Init).Field("multiplierText", &Self::multiplierText);
}

void AllWinMultiplierView::Init(IAllWinMultiplierPM& pm) {
  multiplierText.SetText("");
  // This has to run while the node is inactive too, since it is what turns the node back on after
  // a hide.
  pm.ShowMultiplier.Add(this, [this](int multiplier) {
    GetNode().SetActive(true);
    multiplierText.SetText(Core::Format("x{0}", multiplier));
  });
  pm.HideMultiplier.Add(this, [this] {
    GetNode().SetActive(false);
    multiplierText.SetText("");
  });
}

FreeSpinsMultiplierPM::FreeSpinsMultiplierPM(IFreeSpinsModel& provider) {
  provider.Updated.Add(this, [this, &provider] { RaiseResultMultiplier(provider, ShowMultiplier); });
}

void FreeSpinsMultiplierView::Describe(Core::TypeTable<FreeSpinsMultiplierView>& type) {
  using Self = FreeSpinsMultiplierView;
  type.Base<Engine::Component>().Inject(&Self::Init);
}

void FreeSpinsMultiplierView::Init(IFreeSpinsMultiplierPM& pm) {
  pm.ShowMultiplier.Add(
      this, [this](int multiplier) { TextFieldWrapper(GetNode()).SetText(Core::ToText(multiplier)); });
}

void FreeSpinsButtonView::Describe(Core::TypeTable<FreeSpinsButtonView>& type) {
  using Self = FreeSpinsButtonView;
  type.Base<Engine::Component>().Inject(&Self::Init).Method("OnTouch", &Self::OnTouch);
}

void FreeSpinsButtonView::Init(IFreeSpinsButtonPM& pm, ISkipWinPresentationButtonPM& skipButtonPM,
                               IStopSpinButtonPM& stopSpinButtonPM) {
  skipPM = skipButtonPM;
  stopPM = stopSpinButtonPM;
  pm.OnSpinStarted.Add(this, [this] { presentingWin = false; });
  pm.OnWinPresentationStarted.Add(this, [this] { presentingWin = true; });
  Track(stopSpinButtonPM, stopEnabled);
  Track(skipButtonPM, skipEnabled);
}

// The handlers keep a reference to `enabled` after this returns, so it must be a field of this
// view and not a local. Both controls share one button: if stop is disabled while skip is enabled,
// false || true leaves it interactable.
void FreeSpinsButtonView::Track(IControlEvents& control, bool& enabled) {
  const auto set = [this, &enabled](bool value) {
    enabled = value;
    GetNode().Require<Engine::Button>().interactable = stopEnabled || skipEnabled;
  };
  control.EnableRequested.Add(this, [set] { set(true); });
  control.DisableRequested.Add(this, [set] { set(false); });
}

void FreeSpinsButtonView::OnTouch() {
  if (presentingWin) {
    skipPM->RequestSkipWinPresentation();
  } else {
    stopPM->RequestStopSpin();
  }
}

}  // namespace Qor::Slots::Keypad
