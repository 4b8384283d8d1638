/*
 * Plays a list of win highlights in an endless cycle, each with an optional message and line
 * indicator. The looper hands an entry to the paired highlight, which calls back once both the
 * tiles and the background have ended; the looper then clears that entry and shows the next.
 * Stopping empties the list first, so the same callback reports the stop instead of going on.
 */
#include "slots/stepper/win_highlight_looper.h"

namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper {

void PairedHighlight::Show(const WinHighlightStepperLooperVO& entry, Core::Action<> onEnded) {
  listening.Clear();
  ended = std::move(onEnded);
  // Both flags are set before either part starts. If the tiles ended inside Start, the background
  // would still count as showing and the callback would not come too early.
  tilesShowing = tiles != nullptr;
  backgroundShowing = true;
  if (tiles != nullptr) {
    tiles->Start({.Coords = entry.WinCoords, .Animation = entry.TileAnimation},
                 {&listening, [this] { OnPartEnded(tilesShowing); }});
  }
  background.Completed.Add(&listening, [this] { OnPartEnded(backgroundShowing); });
  background.HighlightWinLine({entry.BinaryWinline, entry.ShouldBlink});
}

void PairedHighlight::Stop() {
  // The tiles may report from inside their Stop, and whoever hears of it may light the background again.
  background.Stop();
  if (tiles != nullptr) tiles->Stop();
}

void PairedHighlight::OnPartEnded(bool& showing) {
  showing = false;
  if (IsShowing()) return;
  listening.Clear();
  // The callback is moved out before it is called, because it may call Show again, which stores a
  // new one in the same member.
  std::exchange(ended, {})();
}

WinHighlightStepperLooper::WinHighlightStepperLooper(ITileHighlightPresenter* tiles,
                                                     IBackgroundHighlightStepperExecutor& background,
                                                     MessageDisplay::IMessageDisplayExecutor& messages,
                                                     ILineIndicatorStepperExecutor& lineIndicator)
    : highlight(Core::Make<PairedHighlight>(tiles, background)),
      messages(messages),
      lineIndicator(lineIndicator) {}

void WinHighlightStepperLooper::Start(const std::vector<WinHighlightStepperLooperVO>& loopEntries) {
  if (loopEntries.empty()) return;
  entries = loopEntries;
  next = 0;
  ShowNext();
}

void WinHighlightStepperLooper::Stop() {
  // Must come before the highlight is stopped: OnEntryEnded tells a stop from a normal end by the
  // empty list.
  entries.clear();
  if (highlight->IsShowing()) {
    ClearElements();
  } else {
    StopCompleted.Raise();
  }
}

void WinHighlightStepperLooper::ShowNext() {
  shown = entries[next];
  // Wraps round: three entries give 0, 1, 2, 0, and a single entry repeats itself.
  next = (next + 1) % entries.size();
  highlight->Show(*shown, {this, &WinHighlightStepperLooper::OnEntryEnded});
  if (!shown->MessageId.empty()) messages.Show(shown->Message, shown->MessageId);
  if (shown->HasWinlinesLineIndicator()) lineIndicator.IndicateWinline(*shown->BinaryWinlineForLineIndicator);
}

void WinHighlightStepperLooper::OnEntryEnded() {
  if (entries.empty()) return StopCompleted.Raise();
  ClearElements();
  ShowNext();
}

void WinHighlightStepperLooper::ClearElements() {
  // Emptied before anything is stopped, so a second call finds nothing to clear. The highlight
  // goes last, as its end can raise StopCompleted, and by then the indicator and message are gone.
  const std::optional<WinHighlightStepperLooperVO> entry = std::exchange(shown, std::nullopt);
  if (!entry) return;
  if (entry->HasWinlinesLineIndicator()) lineIndicator.Stop();
  if (!entry->MessageId.empty()) messages.Clear(entry->MessageId);
  highlight->Stop();
}

void InstallStepperWinHighlights(Core::Container& container) {
  // Bound under both interfaces, because calls on the executor raise events that are declared on
  // the presenter.
  container.Bind<LineIndicatorStepperPresenter>()
      .As<ILineIndicatorStepperExecutor, ILineIndicatorStepperPresenter>();
  container.Bind<BackgroundHighlightStepperPresenter>()
      .As<IBackgroundHighlightStepperExecutor, IBackgroundHighlightStepperPresenter>();
  container.Bind<WinHighlightStepperLooper>().As<IWinHighlightStepperLooper>();
}

}  // namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper
