/*
 * Holds the steps that a win flow runs to show, loop and stop highlights. StepperWins reads the
 * current win lines and turns them into looper entries, either one for all wins or one for each
 * line. Some tasks pass these on and complete at once, leaving the highlight running; others
 * complete only when an event tells them that it has ended.
 */
#include "slots/stepper/win_tasks.h"

#include <algorithm>

#include "core/format.h"
#include "core/text.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper {
namespace {

std::vector<WinLineVO> InLoopOrder(std::vector<WinLineVO> lines, WinLineOrder order) {
  // For TOTAL_WIN the lines keep the order they came in. The sort is stable, so lines with equal
  // ids keep theirs too.
  if (order == WinLineOrder::LINE_ID) std::ranges::stable_sort(lines, {}, &WinLineVO::PaylineID);
  return lines;
}

}  // namespace

void WinLoopConfigVO::Describe(Core::TypeTable<WinLoopConfigVO>& type) {
  type.Field("winLineOrder", &WinLoopConfigVO::winLineOrder)
      .Field("statusMessageConfig", &WinLoopConfigVO::statusMessageConfig)
      .Field("hasStatusMessage", &WinLoopConfigVO::hasStatusMessage);
}

// Leaves the message and line indicator empty, so the looper skips both. With no wins it still
// returns an entry, with no cells and masks of 0.
WinHighlightStepperLooperVO StepperWins::AllAtOnce() const {
  const std::vector<GridCoord> cells = Services::Data::DistinctCoordinates(wins.GetWinLines());
  return {.WinCoords = cells,
          .BinaryWinline = WinLinesStepperHelper::ConvertCoordsToBinaryWinLine(
              cells, reelHeights, BinaryWinlineVO::kNoSymbol, reelCount),
          .ShouldBlink = true};
}

std::vector<WinHighlightStepperLooperVO> StepperWins::LineByLine(const WinLoopConfigVO& config) const {
  using WinLinesStepperHelper::ConvertWinlinesToBinaryWinLines;
  const std::vector<WinLineVO> lines = InLoopOrder(wins.GetWinLines(), config.winLineOrder);
  // Both lists are ordered the same way because they are paired by index below: the highlight uses
  // the processed cells and the indicator those from before processing. If this list is shorter,
  // at(i) throws.
  const std::vector<WinLineVO> wholeLines =
      InLoopOrder(wins.GetWinLinesBeforePostProcess(), config.winLineOrder);
  const std::vector<BinaryWinlineVO> highlights =
      ConvertWinlinesToBinaryWinLines(lines, reelHeights, reelCount);
  const std::vector<BinaryWinlineVO> indicators =
      ConvertWinlinesToBinaryWinLines(wholeLines, reelHeights, reelCount);

  std::vector<WinHighlightStepperLooperVO> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    entries.push_back({.WinCoords = lines[i].WinCoordinates,
                       .BinaryWinline = highlights[i],
                       .BinaryWinlineForLineIndicator = indicators.at(i),
                       .ShouldBlink = true});
    if (!config.hasStatusMessage) continue;
    const std::string win = Slots::Utils::FormattingTools::FormatCoins(lines[i].WinValue);
    entries.back().MessageId = config.statusMessageConfig.id;
    entries.back().Message =
        Core::ToUpper(Core::Format(config.statusMessageConfig.messageTemplate, lines[i].PaylineID, win));
  }
  return entries;
}

void StepperShowAllWinHighlightsTask::Wait() {
  const WinHighlightStepperLooperVO allWins = wins.AllAtOnce();
  if (allWins.WinCoords.empty()) return Complete();
  // Puts out an earlier steady light. It must come before Show, or it would stop the new
  // highlight.
  background.Stop();
  highlight->Show(allWins, {&run, [this] { Complete(); }});
  // A skip only asks the highlight to stop; the task completes through the callback given to Show.
  winSequence.SkipEvent.Add(&run, [this] { highlight->Stop(); });
}

void StepperShowStackedWinHighlightsTask::Execute() {
  background.HighlightWinLine({.BinaryWinline = wins.AllAtOnce().BinaryWinline, .ShouldBlink = false});
  Complete();
}

void StepperStartAllWinHighlightsLoopTask::Execute() {
  looper.Start({wins.AllAtOnce()});
  Complete();
}

void StepperStartStandardWinLoopTask::Execute() {
  looper.Start(wins.LineByLine(config));
  Complete();
}

void StepperStopAllWinHighlightsLoopTask::Wait() {
  // Subscribed before the stop, since StopCompleted can be raised from inside Stop and would
  // otherwise be missed.
  CompleteOn(looper.StopCompleted);
  looper.Stop();
}

void WaitForStackWinAnimationTask::Wait() {
  // A quick stop requested earlier will not raise its event for this task, so it is checked first.
  // After that, whichever event comes first completes the task.
  if (scheduler.IsQuickStopRequested()) return Complete();
  CompleteOn(scheduler.QuickStopRequested);
  CompleteOn(mainAnimator.Animator()->StackedWinStateEnter);
}

}  // namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper
