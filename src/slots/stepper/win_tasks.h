// What a flow shows a stepper's wins with.
#pragma once

#include "slots/sequences/event_task.h"
#include "slots/stepper/reel_tasks.h"
#include "slots/stepper/win_highlight_looper.h"
#include "slots/win_presentation/status_message.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper {

using Reels::Stepper::NumberOfReels;
using Reels::Stepper::NumberOfTilesPerReel;

// Chooses the order in which the standard loop goes through the lines. Only LINE_ID sorts;
// TOTAL_WIN takes the win data provider's order as it is.
CORE_ENUM(WinLineOrder, TOTAL_WIN, LINE_ID);

// Settings of the line-by-line loop. The loop for all wins together does not use them.
struct WinLoopConfigVO {
  static void Describe(Core::TypeTable<WinLoopConfigVO>& type);

  // Line ids are compared as text, so 10 comes before 2.
  WinLineOrder winLineOrder = WinLineOrder::TOTAL_WIN;
  // {0} is the line's id and {1} its win.
  InformationPhase::StatusMessageConfig statusMessageConfig;
  // While this is false, entries get neither a message id nor a text, and statusMessageConfig is
  // not read.
  bool hasStatusMessage = false;
};

// Turns the current wins into blinking highlights.
class StepperWins {
 public:
  // Keeps a reference to the win data but its own copy of the grid's size, so the provider must
  // outlive this object.
  StepperWins(IWinDataProvider& wins, NumberOfReels reelCount, NumberOfTilesPerReel reelHeights)
      : wins(wins), reelCount(reelCount.value), reelHeights(std::move(reelHeights.value)) {}

  // One entry with the distinct cells of all lines. It carries NO_SYMBOL, as the cells may belong
  // to different symbols.
  WinHighlightStepperLooperVO AllAtOnce() const;
  // One entry per win line, so the result is empty when there are no wins, and a looper started
  // with it does nothing.
  std::vector<WinHighlightStepperLooperVO> LineByLine(const WinLoopConfigVO& config) const;

 private:
  // Read on each call rather than at construction, so a task built before a spin shows the wins
  // present when it runs.
  IWinDataProvider& wins;
  int reelCount;
  // Indexed by reel, from 0. Each reel that can hold a winning cell needs a height, as the
  // conversion looks it up with at().
  std::vector<int> reelHeights;
};

// Blinks all wins once, if there are any. A skip cuts it short.
class StepperShowAllWinHighlightsTask final : public Sequences::EventTask {
 public:
  // The tile highlight may be null; then the background alone decides when the task ends.
  StepperShowAllWinHighlightsTask(IWinDataProvider& winData, NumberOfReels reelCount,
                                  NumberOfTilesPerReel reelHeights, ITileHighlightPresenter* tiles,
                                  IBackgroundHighlightStepperExecutor& background,
                                  WinSequence::IWinSequenceModel& winSequence)
      : wins(winData, reelCount, std::move(reelHeights)),
        highlight(Core::Make<PairedHighlight>(tiles, background)),
        background(background),
        winSequence(winSequence) {}

 private:
  // Completes at once without wins. Otherwise it completes when the tiles and the background have
  // both ended.
  void Wait() override;

  StepperWins wins;
  // Belongs to this task and is separate from the one inside the looper, so stopping the looper
  // does not stop it.
  Core::Own<PairedHighlight> highlight;
  // Also held by the paired highlight. The task needs it directly to put out an earlier light
  // before its own begins.
  IBackgroundHighlightStepperExecutor& background;
  WinSequence::IWinSequenceModel& winSequence;
};

// Lights all wins steadily.
class StepperShowStackedWinHighlightsTask final : public Sequences::AbstractTask {
 public:
  StepperShowStackedWinHighlightsTask(IWinDataProvider& winData, NumberOfReels reelCount,
                                      NumberOfTilesPerReel reelHeights,
                                      IBackgroundHighlightStepperExecutor& background)
      : wins(winData, reelCount, std::move(reelHeights)), background(background) {}
  // Completes without waiting, and the light stays on until something stops the background. With
  // no wins the request is still sent, with masks of 0.
  void Execute() override;

 private:
  StepperWins wins;
  IBackgroundHighlightStepperExecutor& background;
};

// Starts a loop with a single entry, so the same highlight blinks again and again. The task itself
// completes at once and the loop runs on until the looper is stopped.
class StepperStartAllWinHighlightsLoopTask final : public Sequences::AbstractTask {
 public:
  StepperStartAllWinHighlightsLoopTask(IWinDataProvider& winData, NumberOfReels reelCount,
                                       NumberOfTilesPerReel reelHeights, IWinHighlightStepperLooper& looper)
      : wins(winData, reelCount, std::move(reelHeights)), looper(looper) {}
  void Execute() override;

 private:
  StepperWins wins;
  IWinHighlightStepperLooper& looper;
};

// Starts the loop that shows the lines one after another, and completes at once. Entries are built
// when the task runs, so later changes to the wins do not reach a loop already running.
class StepperStartStandardWinLoopTask final : public Sequences::AbstractTask {
 public:
  StepperStartStandardWinLoopTask(WinLoopConfigVO config, IWinDataProvider& winData, NumberOfReels reelCount,
                                  NumberOfTilesPerReel reelHeights, IWinHighlightStepperLooper& looper)
      : config(std::move(config)), wins(winData, reelCount, std::move(reelHeights)), looper(looper) {}
  void Execute() override;

 private:
  WinLoopConfigVO config;
  StepperWins wins;
  IWinHighlightStepperLooper& looper;
};

// Does not wait for the highlight to end.
template <class Highlighter>
class StopStepperHighlightTask final : public Sequences::AbstractTask {
 public:
  explicit StopStepperHighlightTask(Highlighter& highlighter) : highlighter(highlighter) {}

  // For the looper, StopCompleted may come only after this task has completed, so the next task
  // can begin while the last highlight is still ending. Where that matters, use the task that
  // waits.
  void Execute() override {
    highlighter.Stop();
    Complete();
  }

 private:
  Highlighter& highlighter;
};

using StepperStopStackedWinHighlightsTask = StopStepperHighlightTask<IBackgroundHighlightStepperExecutor>;
using StepperStopStandardWinLoopTask = StopStepperHighlightTask<IWinHighlightStepperLooper>;

// Waits until the loop has ended.
class StepperStopAllWinHighlightsLoopTask final : public Sequences::EventTask {
 public:
  explicit StepperStopAllWinHighlightsLoopTask(IWinHighlightStepperLooper& looper) : looper(looper) {}

 private:
  // Also completes when the loop was not running, because the looper then raises StopCompleted
  // from inside Stop.
  void Wait() override;

  IWinHighlightStepperLooper& looper;
};

// Waits for the main animator's stacked-win state, or for a quick stop.
class WaitForStackWinAnimationTask final : public Sequences::EventTask {
 public:
  WaitForStackWinAnimationTask(ISpinScheduler& scheduler, IMainStepperAnimatorPresenter& mainAnimator)
      : scheduler(scheduler), mainAnimator(mainAnimator) {}

 private:
  // Needs the main animator to be ready, unless a quick stop has already been requested, as that
  // path returns before using it.
  void Wait() override;

  ISpinScheduler& scheduler;
  IMainStepperAnimatorPresenter& mainAnimator;
};

}  // namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper
