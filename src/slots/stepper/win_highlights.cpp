/*
 * Turns winning cells into one bit mask per reel and passes the masks to the main animator as
 * numbered float parameters. The helper functions do the conversion. The presenters turn executor
 * calls into events, and the two views answer these by writing the masks and then switching the
 * animator's state. Only the background highlight reports back: when the animator leaves its blink
 * state, the view notifies the presenter, which raises Completed. The line indicator stays on
 * until it is told to stop.
 */
#include "slots/stepper/win_highlights.h"

namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper {

using namespace MainStepperAnimatorConstants;

namespace {

// Parameters are numbered from 1, so the first reel's mask goes to the prefix followed by 1. Masks
// {4, 0, 2} are written as 4.0, 0.0 and 2.0; the zero matters, since it overwrites what an earlier
// line left there.
void SetReelMasks(Engine::Animator& animator, const std::string& prefix, const BinaryWinlineVO& line) {
  int reelNumber = 0;
  for (const int mask : line.ReelHighlights)
    animator.SetFloat(prefix + std::to_string(++reelNumber), static_cast<float>(mask));
}

}  // namespace

std::string BinaryWinlineVO::ToString() const {
  std::string text = SymbolId + " ";
  for (const int mask : ReelHighlights) text += "," + std::to_string(mask);
  return text;
}

namespace WinLinesStepperHelper {

std::map<int, std::set<GridCoord>> GroupedCoords(const std::vector<GridCoord>& coords) {
  std::map<int, std::set<GridCoord>> byReel;
  // The set keeps a cell that several lines share only once.
  for (const GridCoord cell : coords) byReel[cell.x].insert(cell);
  return byReel;
}

BinaryWinlineVO ConvertCoordsToBinaryWinLine(const std::vector<GridCoord>& coords,
                                             const std::vector<int>& reelHeights, std::string symbolId,
                                             int numReels) {
  BinaryWinlineVO line{std::vector<int>(numReels), std::move(symbolId)};
  for (const auto& [reel, cells] : GroupedCoords(coords)) {
    if (reel < 0 || reel >= numReels) continue;
    // Throws std::out_of_range if a cell lies on a reel that has no height in the list.
    const int height = reelHeights.at(reel);
    for (const GridCoord cell : cells) {
      // Row 0 is the top. With a height of 3, row 0 sets 1 << 2 = 4 and row 2 sets 1 << 0 = 1, so
      // both together give 5.
      if (cell.y >= 0 && cell.y < height) line.ReelHighlights[reel] |= 1 << (height - 1 - cell.y);
    }
  }
  return line;
}

// Gives exactly one result per line, in the same order, even if none of its cells is inside the
// grid. Callers pair the results with the lines by index.
std::vector<BinaryWinlineVO> ConvertWinlinesToBinaryWinLines(const std::vector<WinLineVO>& winLines,
                                                             const std::vector<int>& reelHeights,
                                                             int numReels) {
  std::vector<BinaryWinlineVO> lines;
  for (const WinLineVO& line : winLines)
    lines.push_back(ConvertCoordsToBinaryWinLine(line.WinCoordinates, reelHeights, line.SymbolID, numReels));
  return lines;
}

}  // namespace WinLinesStepperHelper

void BackgroundHighlightStepperView::Describe(Core::TypeTable<BackgroundHighlightStepperView>& type) {
  type.Base<Engine::Component>().Inject(&BackgroundHighlightStepperView::Init);
}

void BackgroundHighlightStepperView::Init(IBackgroundHighlightStepperPresenter& highlights,
                                          IMainStepperAnimatorPresenter& animatorPresenter) {
  using Self = BackgroundHighlightStepperView;
  presenter = highlights;
  mainAnimator = animatorPresenter;
  presenter->ShowHighlightRequested.Add(this, &Self::Show);
  presenter->StopHighlightRequested.Add(this, &Self::Stop);
  const auto listen = [this] {
    mainAnimator->Animator()->SymbolHighlightCompleteStateExit.Add(this, &Self::OnBlinkEnded);
  };
  // The blink listener has to wait for the animator to be ready. Show and Stop do not wait, so
  // requests must come after that point.
  mainAnimator->WhenReady({this, listen});
}

void BackgroundHighlightStepperView::Show(const BackgroundHighlightStepperVO& highlight) {
  Engine::Animator& animator = mainAnimator->Animator()->Component();
  // The masks are written before the trigger, so that the state it leads to starts with the new
  // line.
  SetReelMasks(animator, REEL_HIGHLIGHT_PREFIX, highlight.BinaryWinline);
  (highlight.ShouldBlink ? highlightsBlinking : highlightsOn) = true;
  animator.SetTrigger(highlight.ShouldBlink ? HIGHLIGHTS_BLINK : HIGHLIGHTS_ON);
}

void BackgroundHighlightStepperView::Stop() {
  Engine::Animator& animator = mainAnimator->Animator()->Component();
  // Each flag is cleared as it is read, so a trigger is sent only for a highlight that is on, and
  // a second Stop sends none. Both can be on if a steady and a blinking one were shown without a
  // Stop between them.
  if (std::exchange(highlightsOn, false)) animator.SetTrigger(HIGHLIGHTS_OFF);
  if (std::exchange(highlightsBlinking, false)) animator.SetTrigger(HIGHLIGHTS_BLINK_OFF);
}

void BackgroundHighlightStepperView::OnBlinkEnded() {
  // Cleared before the notification, because a listener may start the next blinking highlight from
  // inside it. Clearing afterwards would wipe the new flag, and a later Stop would send no
  // trigger.
  highlightsBlinking = false;
  presenter->NotifyCompleted();
}

void LineIndicatorsStepperView::Describe(Core::TypeTable<LineIndicatorsStepperView>& type) {
  type.Base<Engine::Component>().Inject(&LineIndicatorsStepperView::Init);
}

void LineIndicatorsStepperView::Init(ILineIndicatorStepperPresenter& indicators,
                                     IMainStepperAnimatorPresenter& animatorPresenter) {
  // Set before the subscriptions, as both handlers use it.
  mainAnimator = animatorPresenter;
  indicators.ShowLineIndicatorRequested.Add(this, &LineIndicatorsStepperView::Show);
  indicators.StopLineIndicatorRequested.Add(this, [this] { SetShown(false); });
}

void LineIndicatorsStepperView::Show(const BinaryWinlineVO& line) {
  SetReelMasks(mainAnimator->Animator()->Component(), LINE_INDICATOR_PREFIX, line);
  SetShown(true);
}

void LineIndicatorsStepperView::SetShown(bool shown) {
  // The constant is the whole parameter name here; no reel number is added.
  mainAnimator->Animator()->Component().SetBool(LINE_INDICATOR_TOGGLE_PREFIX, shown);
}

}  // namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper
