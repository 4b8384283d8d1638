/*
 * Plays the winning lines from a queue, one at a time. StartWinLines fills the queue, and
 * NotifyWinLineCompleted takes the front line, raises it to the view and plays the sound of its
 * symbol. The view calls NotifyWinLineCompleted again once the highlights have ended, until an
 * empty queue raises completed.
 */
#include "slots/win_lines/line_sequence.h"

#include <algorithm>

namespace Qor::Slots::WinPresentation::Features::WinLines {

void WinLinesPM::StartWinLinesDelegate(Core::Action<> onCompleted) {
  completed.Add(onCompleted);
  StartWinLines();
}

void WinLinesPM::StartWinLines() {
  queue.assign(wins.GetWinLines().begin(), wins.GetWinLines().end());
  // A line without coordinates would leave ShowLine no points: size() - 1 would wrap round and
  // at(2) would throw.
  std::erase_if(queue, [](const WinLineVO& line) { return line.WinCoordinates.empty(); });
  NotifyWinLineCompleted();
}

void WinLinesPM::NotifyWinLineCompleted() {
  if (queue.empty()) return completed.RaiseOnce();
  const WinLineVO line = std::move(queue.front());
  queue.pop_front();
  WinLineRequested.Raise(grid.ConvertWinCoordsToWorldPositions(line.WinCoordinates),
                         {grid.GetTileWidth(), grid.GetTileHeight()}, line.WinValue);
  sources.SoundEffects().PlayOneShot(tileAudio.GetAudioForSymbol(line.SymbolID));
}

void WinLinesPM::Abort() {
  // Emptied first, so that the view's EndLine finds no next line and the callbacks run instead.
  queue.clear();
  WinLinesAborted.Raise();
}

void WinLinesView::Describe(Core::TypeTable<WinLinesView>& type) {
  using Self = WinLinesView;
  type.Base<Engine::Component>().Inject(&Self::Init);
}

void WinLinesView::Init(IWinLinesPM& linesModel, WinLineWinValueView& valueView,
                        SymbolHighlightsOverlayView& highlightsView, MaskableDarkOverlayView& overlay) {
  model = linesModel;
  winValue = valueView;
  highlights = highlightsView;
  darkOverlay = overlay;
  model->WinLineRequested.Add(this, &WinLinesView::ShowLine);
  model->WinLinesAborted.Add(this, &WinLinesView::EndLine);
  highlights->AnimationComplete.Add(this, &WinLinesView::EndLine);
}

// The value stands at the third symbol, or at the last of a shorter line.
void WinLinesView::ShowLine(const std::vector<Engine::Vec2>& points, Engine::Vec2 tileSize,
                            std::int64_t win) {
  showing = true;
  darkOverlay->Show(points, tileSize);
  highlights->ShowHighlights(points);
  // Five points give index 2; two points give min(2, 1) = 1.
  winValue->Show(win, points.at(std::min<std::size_t>(2, points.size() - 1)).y);
}

void WinLinesView::EndLine() {
  // Reset before NotifyWinLineCompleted, which may show the next line and set it again. Hiding
  // also comes first, or it would hide that next line.
  if (!std::exchange(showing, false)) return;
  winValue->Hide();
  darkOverlay->Hide();
  model->NotifyWinLineCompleted();
}

}  // namespace Qor::Slots::WinPresentation::Features::WinLines
