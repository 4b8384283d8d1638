/*
 * Runs the win line tasks of a flow, which end in three different ways. The looping tasks hand the
 * current win lines and their options to a looper and complete at once. The timed payline tasks
 * draw, count ticker time and complete when nothing is left to draw or a skip comes. The highlight
 * tasks start a tile highlight and complete through its callback. The injected Init and Configure
 * methods have to run before Execute or Wait, which use the references and settings that they
 * store.
 */
#include "slots/win_lines/tasks.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/text.h"

namespace Qor::Slots::InformationPhase {

namespace {

// Works on its own copy of the lines, so erasing leaves the provider's data alone. The list "A,B"
// drops the lines whose SymbolID equals A or B, and an empty list keeps all lines.
std::vector<WinLineVO> LinesNotSkipped(std::vector<WinLineVO> lines, const std::string& skipList) {
  if (skipList.empty()) return lines;
  const auto skipped = Core::Split(skipList, ",");
  std::erase_if(lines, [&](const WinLineVO& line) { return std::ranges::count(skipped, line.SymbolID) > 0; });
  return lines;
}

}  // namespace

void StartLoopingWinLinesAnimations::Describe(Core::TypeTable<StartLoopingWinLinesAnimations>& type) {
  using Self = StartLoopingWinLinesAnimations;
  type.Inject(&Self::Init);
}

void StartLoopingWinLinesAnimations::Init(IWinLinesAnimationLooper& linesLooper,
                                          Features::CoinPixie::ICoinPixieAwardModel* awardModel) {
  looper = linesLooper;
  award = awardModel;
}

void StartLoopingWinLinesAnimations::Execute() {
  // An available CPX token award keeps the loop from starting, but the task still completes so
  // that the flow goes on. Without an award model the loop starts.
  if (!award || !award->IsCPXTokenAwardAvailable()) looper->StartLooping(wins.GetWinLines(), options);
  Complete();
}

void StartLoopingWinLinesHighlightAnimations::Describe(
    Core::TypeTable<StartLoopingWinLinesHighlightAnimations>& type) {
  using Self = StartLoopingWinLinesHighlightAnimations;
  type.Inject(&Self::Configure).Inject(&Self::Init);
}

void StartLoopingWinLinesHighlightAnimations::Configure(float secondsBetweenPaylines, bool showFrames,
                                                        bool showColors, std::string scatterBucksContainerId,
                                                        std::string scatterBucksFormat, bool rollupTime,
                                                        bool incrementId, bool decrementId) {
  highlightOptions.secondsBetweenPaylines = secondsBetweenPaylines;
  // The values are bools filled in by position, so their order has to follow the members of the
  // style.
  highlightOptions.style = {showFrames, showColors, incrementId, decrementId};
  highlightOptions.scatterBucksMessageContainerId = std::move(scatterBucksContainerId);
  highlightOptions.scatterBucksMessageFormat = std::move(scatterBucksFormat);
  useRollupTime = rollupTime;
}

void StartLoopingWinLinesHighlightAnimations::Init(
    IWinLinesAnimationLooperHighlight* linesLooper, IScatterBucksModel* bucksModel,
    WinTiersSystem::WinTiersModel* tiersModel,
    const GameFeatures::Anticipation::AnticipationConfigVO* anticipationConfig) {
  looper = linesLooper;
  scatterBucks = bucksModel;
  tiers = tiersModel;
  anticipation = anticipationConfig;
  // A missing looper is reported here, at injection. Execute then leaves out the loop and still
  // completes.
  if (!looper)
    Core::LogError("To use the task '" + Core::ShortName(typeid(*this)) +
                   "' you should enable RfkConfig->WinFeature->UseWinLooperWithScatterBucks");
}

void StartLoopingWinLinesHighlightAnimations::Execute() {
  // The interval and the scatter bucks line belong to this run, so they go into a copy. Interval
  // falls back on the configured seconds, which must stay as Configure set them.
  HighlightLoopingOptions current = highlightOptions;
  current.secondsBetweenPaylines = Interval();
  if (scatterBucks) {
    current.scatterBucksWinline = WinLineVO{.SymbolID = scatterBucks->GetScatterBucksSymbolName(),
                                            .WinCoordinates = scatterBucks->GetScatterBucksCoordinates(),
                                            .WinValue = scatterBucks->GetScatterBucksTotalWin()};
  }
  if (looper) looper->StartLooping(wins.GetWinLines(), options, current);
  Complete();
}

float StartLoopingWinLinesHighlightAnimations::Interval() const {
  const auto lines = std::ranges::count_if(
      wins.GetWinLines(), [this](const WinLineVO& line) { return !IsBonusLine(line, anticipation); });
  // The check for zero lines also guards the division below. Bonus lines are not counted, so a win
  // made up of nothing but those uses the configured seconds.
  if (!useRollupTime || !tiers || lines == 0) return highlightOptions.secondsBetweenPaylines;
  // Shares the duration of the win tier among the counted lines: 6 seconds and 4 lines give 1.5
  // seconds for each.
  return tiers->GetTotalDurationForTier(tiers->GetTierForWin(wins.GetWinAsMultipleOfBet())) /
         static_cast<float>(lines);
}

void StartLoopingWinLinesAndBonusHighlightAnimations::Describe(
    Core::TypeTable<StartLoopingWinLinesAndBonusHighlightAnimations>& type) {
  using Self = StartLoopingWinLinesAndBonusHighlightAnimations;
  type.Base<StartLoopingWinLinesHighlightAnimations>().Inject(&Self::ConfigureBonus);
}

void StartSetMainAnimBoolParamOnWinlineLoopIterTask::Execute() {
  // Drops the subscriptions of an earlier run, so that executing the task again does not set the
  // parameter twice for one line.
  loop.Clear();
  notifier.WinlineShown.Add(&loop, [this] { mainAnimator.SetBoolParameter(paramName, value); });
  notifier.WinlinesCompleted.Add(&loop, [this] { loop.Clear(); });
  Complete();
}

void TimedPaylinesTask::Describe(Core::TypeTable<TimedPaylinesTask>& type) {
  using Self = TimedPaylinesTask;
  type.Inject(&Self::Init);
}

void TimedPaylinesTask::Init(IPaylinesHighlightPresenter& presenter, WinSequence::IWinSequenceModel& sequence,
                             Animation::ITicker& frames) {
  paylines = presenter;
  winSequence = sequence;
  ticker = frames;
}

void TimedPaylinesTask::Wait() {
  // The order matters: while a skip is under way DrawFirst is not called, so nothing flashes up
  // before the task completes.
  if ((skippable && winSequence->IsSkipingNow()) || !DrawFirst()) return Complete();
  if (skippable) CompleteOn(winSequence->SkipEvent);
  elapsed = 0;
  ticker->SecondsTicked.Add(&run, [this](float delta) {
    elapsed += delta;
    if (elapsed < seconds) return;
    // Starts again from zero and does not carry the rest over. With 1.5 seconds and ticks of 1
    // second, the second tick brings 2, draws the next line and drops the extra 0.5.
    elapsed = 0;
    if (!DrawNext()) Complete();
  });
}

void TimedPaylinesTask::Complete() {
  paylines->HideAll();
  EventTask::Complete();
}

bool HighlightSymbolStandaloneTask::DrawFirst() {
  // Builds a line from all visible tiles with the symbol, whether they won or not. The result is
  // true even if no tile matches, so the task then still waits out its time.
  paylines->ShowOnlyHighlightsOfWinline({symbolId, "1", tiles.GetCoordsForTilesWithSymbolID(symbolId), 0, 1},
                                        1, false);
  return true;
}

bool ShowAllPaylinesStandaloneTask::DrawFirst() {
  std::vector<WinLineVO> lines = LinesNotSkipped(wins.GetWinLines(), skipList);
  std::erase_if(lines, [this](const WinLineVO& line) { return IsBonusLine(line, anticipation); });
  paylines->ShowWinlines(lines, Utils::CoinFormat::Plain, showColors);
  return !lines.empty();
}

bool ShowPaylinesIterationStandaloneTask::DrawFirst() {
  lines = LinesNotSkipped(wins.GetWinLines(), skipList);
  // Highest WinValue first; equal lines keep the provider's order, so 5, 20, 5 becomes 20 and then
  // the two fives as they came.
  std::ranges::stable_sort(lines, std::greater(), &WinLineVO::WinValue);
  next = 0;
  return DrawNext();
}

bool ShowPaylinesIterationStandaloneTask::DrawNext() {
  // Also covers an empty list on the first call. With three lines and 2 seconds, lines appear at
  // about 0, 2 and 4 seconds, and the call at 6 ends the task.
  if (next == lines.size()) return false;
  paylines->HideAll();
  paylines->ShowWinline(lines[next++], Utils::CoinFormat::Plain, style);
  return true;
}

}  // namespace Qor::Slots::InformationPhase

namespace Qor::Slots::WinPresentation::Features::WinLines {

void HighlightTask::Describe(Core::TypeTable<HighlightTask>& type) {
  using Self = HighlightTask;
  type.Inject(&Self::Init);
}

void HighlightTask::Init(ITileHighlightPresenter& presenter, IWinDataProvider& winData,
                         WinSequence::IWinSequenceModel& sequence,
                         IPaylinesHighlightPresenter* paylinesPresenter) {
  highlight = presenter;
  wins = winData;
  winSequence = sequence;
  paylines = paylinesPresenter;
}

void HighlightTask::DrawWinLines(Utils::CoinFormat format) {
  if (!paylines) return;
  paylines->HideAll();
  paylines->ShowWinlines(wins->GetWinLines(), format);
}

void HighlightTask::Highlight(const TileHighlightConfigVO& config) {
  // The skip handler does not complete the task itself; completion is left to the callback given
  // to Start.
  winSequence->SkipEvent.Add(&run, [this] {
    if (paylines) paylines->HideAll();
    highlight->Stop();
  });
  highlight->Start(config, {this, &HighlightTask::Complete});
}

void HighlightTask::Complete() {
  if (paylines) paylines->HideAll();
  EventTask::Complete();
}

void AnimateAllSymbolsTask::Wait() {
  DrawWinLines(format);
  Highlight(
      {wins->GetWinningCoordinates(), TileAnimation::WIN, withDarkOverlay, true, nullptr, fireAndForget});
}

void AnimateSymbolsTask::Wait() {
  // The paylines are those of the whole win, while the highlight below covers the visible tiles
  // with symbolId.
  DrawWinLines(format);
  Highlight({tiles.GetCoordsForTilesWithSymbolID(symbolId), animation, withDarkOverlay, hasHighlight, nullptr,
             fireAndForget});
}

void AnimateAllSymbolsWithScatterBucksTask::Wait() {
  if (winSequence->IsSkipingNow()) return Complete();
  std::vector<GridCoord> coords = wins->GetWinningCoordinates();
  if (scatterBucks != nullptr) {
    for (const GridCoord coord : scatterBucks->GetScatterBucksCoordinates()) {
      // Adds a coordinate just once: winning tiles A, B and scatter bucks B, C give A, B, C.
      if (std::ranges::count(coords, coord) == 0) coords.push_back(coord);
    }
  }
  Highlight({coords, TileAnimation::WIN, withDarkOverlay, true});
}

}  // namespace Qor::Slots::WinPresentation::Features::WinLines
