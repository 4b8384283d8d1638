/*
 * Shows winning lines one after another: each gets a formatted win message with a row of icons, an
 * optional sound and a highlight over its cells. The highlight's end callback leads back to
 * ShowNextLine, so the highlights set the pace. The cells come from looking up the payline's id in
 * the registered view's map and taking the rows at the index found there.
 */
#include "games/shared/zel_wheel/win_lines.h"

#include <algorithm>

#include "core/text.h"

namespace Qor::Slots::ZelWheel {

// The column is the number of cells gathered so far, so rows {1, 0, 2} become (0,1), (1,0) and
// (2,2).
std::vector<GridCoord> IPaylineMapExecutor::CellsOf(const WinLineVO& line) const {
  std::vector<GridCoord> cells;
  for (const std::int32_t row : GetPaylineCoords(line.PaylineID))
    cells.push_back({static_cast<int>(cells.size()), row});
  return cells;
}

void PaylineMapView::Describe(Core::TypeTable<PaylineMapView>& type) {
  type.Base<Engine::Component>()
      .Inject(&PaylineMapView::Init)
      .Field("paylineMap", &PaylineMapView::paylineMap);
}

std::vector<std::int32_t> PaylineMapPresenter::GetPaylineCoords(const std::string& paylineId) const {
  for (const auto& [id, index] : view->paylineMap) {
    // An entry whose index is out of range is passed over, and a later entry with the same id can
    // still match.
    if (id == paylineId && index >= 0 && index < std::ssize(paylines.Paylines()))
      return paylines.Paylines()[index];
  }
  return {};
}

void WinLineDetailsLooper::StartLooping(WinLinesDetailsVO winLinesDetailsVo, Core::Action<> onComplete) {
  details = std::move(winLinesDetailsVo);
  completed = std::move(onComplete);
  nextLine = 0;
  // Taken before the first line shows, because highlights that end at once can run the whole list,
  // and the callback, inside ShowNextLine.
  const bool waits = !details.Loop && !details.WinLines.empty();
  ShowNextLine();
  if (!waits) Finish();
}

void WinLineDetailsLooper::StopLooping() {
  if (details.WinLines.empty()) return;
  // Emptied before the highlight stops, so a late ShowNextLine returns at its first check.
  details.WinLines.clear();
  highlight.Stop();
}

void WinLineDetailsLooper::Finish() {
  // The member is emptied before the call, so the callback runs once and may itself start a new
  // list.
  if (const Core::Action<> callback = std::exchange(completed, nullptr)) callback();
}

void WinLineDetailsLooper::ShowNextLine() {
  if (details.WinLines.empty()) return;
  if (nextLine == details.WinLines.size()) {
    if (!details.Loop) return Finish();
    // Lines that take no time to show would go round for ever.
    if (instantHighlights >= details.WinLines.size()) return;
    nextLine = 0;
  }
  const WinLineVO line = details.WinLines[nextLine++];
  const std::string win = Utils::FormattingTools::FormatCoins(line.WinValue, details.CoinFormat);
  display.ShowWithIcons(Core::Replace(details.MessageFormat, "{0}", win), details.MessageId, IconsOf(line));
  if (!details.SfxId.empty()) audio.PlayOneShotClip(details.SfxId);
  // With two looping lines that end at once, the nested calls count 1, then 2, and the third call
  // returns instead of going round again.
  ++instantHighlights;
  highlight.Start({.Coords = paylines.CellsOf(line)}, {this, &WinLineDetailsLooper::ShowNextLine});
  instantHighlights = 0;
}

// Last reel first, and the payline last: the message bar turns the list round.
std::vector<std::string> WinLineDetailsLooper::IconsOf(const WinLineVO& line) const {
  std::vector<std::string> icons;
  for (int reel = tiles.GetNumReels() - 1; reel >= 0; --reel) {
    const bool wins = std::ranges::count(line.WinCoordinates, reel, &GridCoord::x) > 0;
    icons.push_back(wins ? line.SymbolID : details.AnyId);
  }
  icons.push_back(line.PaylineID);
  return icons;
}

}  // namespace Qor::Slots::ZelWheel
