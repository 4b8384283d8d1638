/*
 * Declares the tasks that a flow uses to loop, time and highlight win lines. Constructors take the
 * flow's values first and then the services they need, and the Init and Configure methods bring in
 * the rest before the task runs. Three bases carry the shared work: LoopingTaskBase holds the
 * common options, TimedPaylinesTask owns the timing and asks its subclasses what to draw, and
 * HighlightTask ties a tile highlight to skipping and completion. Services are held by reference
 * and are not owned by the tasks.
 */
#pragma once

#include <deque>

#include "slots/animation/executors.h"
#include "slots/animation/ticker.h"
#include "slots/scatter_bucks/scatter_bucks_model.h"
#include "slots/sequences/event_task.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::InformationPhase {

// Takes the ten parameters that all looping tasks begin with.
class LoopingTaskBase : public Sequences::AbstractTask {
 public:
  // The arguments have to keep the order of LoopingWinLinesParameters(), and the braces below fill
  // LoopingOptions by position. Several neighbours share a type, so the compiler would not notice
  // a swap.
  LoopingTaskBase(bool withDarkOverlay, bool withAudio, bool shouldShowMessage, bool withIconsOnMessage,
                  std::string messageContainerId, std::string messageFormat, Utils::CoinFormat coinFormat,
                  bool withWaysMessageFormat, std::string waysMessageFormat,
                  Utils::CoinFormat winLineCoinFormat, IWinDataProvider& wins)
      : options{withDarkOverlay,
                withAudio,
                shouldShowMessage,
                withIconsOnMessage,
                std::move(messageContainerId),
                std::move(messageFormat),
                coinFormat,
                withWaysMessageFormat,
                std::move(waysMessageFormat),
                winLineCoinFormat},
        wins(wins) {}

 protected:
  LoopingOptions options;
  // Read when the task executes and not when it is built, so the loop gets the win lines of that
  // moment.
  IWinDataProvider& wins;
};

// Completes at once; the loop goes on.
class StartLoopingWinLinesAnimations final : public LoopingTaskBase {
 public:
  using LoopingTaskBase::LoopingTaskBase;
  static void Describe(Core::TypeTable<StartLoopingWinLinesAnimations>& type);
  void Init(IWinLinesAnimationLooper& linesLooper, Features::CoinPixie::ICoinPixieAwardModel* awardModel);
  void Execute() override;

 private:
  Core::Ref<IWinLinesAnimationLooper> looper;
  // May be null, in which case no award can hold the loop back.
  Core::Ref<Features::CoinPixie::ICoinPixieAwardModel> award;
};

// Loops the lines with a highlight style, a time for each line and an optional scatter bucks line.
// It is left open for the bonus variant, which adds settings and keeps this Execute.
class StartLoopingWinLinesHighlightAnimations : public LoopingTaskBase {
 public:
  using LoopingTaskBase::LoopingTaskBase;
  static void Describe(Core::TypeTable<StartLoopingWinLinesHighlightAnimations>& type);
  // Takes the eight values that follow the shared ten in the registered list, in that order.
  void Configure(float secondsBetweenPaylines, bool showFrames, bool showColors,
                 std::string scatterBucksContainerId, std::string scatterBucksFormat, bool rollupTime,
                 bool incrementId, bool decrementId);
  // Looper, scatter bucks model and tiers model may each be null, and each is tested before use.
  // The anticipation config is handed to IsBonusLine as it comes.
  void Init(IWinLinesAnimationLooperHighlight* linesLooper, IScatterBucksModel* bucksModel,
            WinTiersSystem::WinTiersModel* tiersModel,
            const GameFeatures::Anticipation::AnticipationConfigVO* anticipationConfig);
  void Execute() override;

 protected:
  // Protected so that the bonus variant can add its settings. Execute passes on a copy, so these
  // values stay the same from run to run.
  HighlightLoopingOptions highlightOptions;

 private:
  // Gives the seconds that each line is shown: the configured value, or a share of the win tier's
  // duration if useRollupTime is set.
  float Interval() const;

  bool useRollupTime = false;
  Core::Ref<IWinLinesAnimationLooperHighlight> looper;
  Core::Ref<IScatterBucksModel> scatterBucks;
  Core::Ref<WinTiersSystem::WinTiersModel> tiers;
  const GameFeatures::Anticipation::AnticipationConfigVO* anticipation = nullptr;
};

// Differs from its base just in the two bonus settings. It writes them into the inherited
// highlightOptions, from which the inherited Execute takes them, so ConfigureBonus has to run
// first.
class StartLoopingWinLinesAndBonusHighlightAnimations final : public StartLoopingWinLinesHighlightAnimations {
 public:
  using StartLoopingWinLinesHighlightAnimations::StartLoopingWinLinesHighlightAnimations;
  static void Describe(Core::TypeTable<StartLoopingWinLinesAndBonusHighlightAnimations>& type);
  void ConfigureBonus(bool highlightBonusLines, TileAnimation animation) {
    highlightOptions.isHglightBonusLines = highlightBonusLines;
    highlightOptions.bonusTileAnimation = animation;
  }
};

class StopLoopingWinLinesAnimations final : public Sequences::AbstractTask {
 public:
  explicit StopLoopingWinLinesAnimations(IWinLinesAnimationLooper& looper) : looper(looper) {}

  // Completes through the looper's callback and not right away, so the next step of the flow waits
  // until the looper reports that it has stopped.
  void Execute() override { looper.StopLooping({this, &StopLoopingWinLinesAnimations::Complete}); }

 private:
  IWinLinesAnimationLooper& looper;
};

// Each line sets the parameter, until the loop is stopped.
class StartSetMainAnimBoolParamOnWinlineLoopIterTask final : public Sequences::AbstractTask {
 public:
  StartSetMainAnimBoolParamOnWinlineLoopIterTask(
      std::string paramName, bool value, IWinLinesAnimationLooperNotifier& notifier,
      MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor& mainAnimator)
      : paramName(std::move(paramName)), value(value), notifier(notifier), mainAnimator(mainAnimator) {}

  void Execute() override;

 private:
  std::string paramName;
  bool value;
  IWinLinesAnimationLooperNotifier& notifier;
  MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor& mainAnimator;
  // Holds the two notifier subscriptions. They have to outlast Complete, because Execute completes
  // at once while the loop is still running.
  Core::Scope loop{this};
};

class ClearStatusBarTask final : public Sequences::AbstractTask {
 public:
  ClearStatusBarTask(std::string id, MessageDisplay::IMessageDisplayExecutor& messages)
      : id(std::move(id)), messages(messages) {}

  void Execute() override {
    // An empty id stands for the default display, so a flow can leave the field blank.
    messages.Clear(id.empty() ? MessageDisplay::MessageDisplayView::DEFAULT : id);
    Complete();
  }

 private:
  std::string id;
  MessageDisplay::IMessageDisplayExecutor& messages;
};

// Draws paylines for a time, which a skip may cut short.
class TimedPaylinesTask : public Sequences::EventTask {
 public:
  // The seconds run between two draws and not over the whole task. A subclass that draws three
  // lines one after the other takes three times as long.
  TimedPaylinesTask(float seconds, bool skippable) : seconds(seconds), skippable(skippable) {}
  static void Describe(Core::TypeTable<TimedPaylinesTask>& type);
  void Init(IPaylinesHighlightPresenter& presenter, WinSequence::IWinSequenceModel& sequence,
            Animation::ITicker& frames);
  // Hides the paylines before the base completes, so what follows in the flow does not start with
  // them still showing. The early exits of Wait come through here too.
  void Complete() override;

 protected:
  // These two return false when there is nothing to draw.
  virtual bool DrawFirst() = 0;
  // By default there is no second drawing, so a subclass that overrides just DrawFirst ends after
  // one interval.
  virtual bool DrawNext() { return false; }

  Core::Ref<IPaylinesHighlightPresenter> paylines;

 private:
  // Sets the order for the subclasses: DrawFirst once, then DrawNext after each interval until it
  // returns false. Subclasses supply the drawing and leave the timing alone.
  void Wait() override;

  float seconds;
  bool skippable;
  // Time since the last drawing, set back to zero at the start of Wait and after each interval.
  float elapsed = 0;
  Core::Ref<WinSequence::IWinSequenceModel> winSequence;
  Core::Ref<Animation::ITicker> ticker;
};

// Highlights the visible tiles that carry one symbol. It asks the tiles model and not the win
// data, so it also works for a symbol that is on no win line.
class HighlightSymbolStandaloneTask final : public TimedPaylinesTask {
 public:
  HighlightSymbolStandaloneTask(float seconds, std::string symbolId, bool /*unused*/, bool skippable,
                                IVisibleStoppedTilesModel& tiles)
      : TimedPaylinesTask(seconds, skippable), symbolId(std::move(symbolId)), tiles(tiles) {}

 private:
  bool DrawFirst() override;

  std::string symbolId;
  IVisibleStoppedTilesModel& tiles;
};

// Shows the win lines together for one interval, leaving out bonus lines and those of the symbols
// in skipList. If none remain, the task completes without waiting.
class ShowAllPaylinesStandaloneTask final : public TimedPaylinesTask {
 public:
  ShowAllPaylinesStandaloneTask(float seconds, bool showColors, bool skippable, bool /*unused*/,
                                std::string skipList, IWinDataProvider& wins,
                                const GameFeatures::Anticipation::AnticipationConfigVO* anticipation)
      : TimedPaylinesTask(seconds, skippable),
        showColors(showColors),
        skipList(std::move(skipList)),
        wins(wins),
        anticipation(anticipation) {}

 private:
  bool DrawFirst() override;

  bool showColors;
  std::string skipList;
  IWinDataProvider& wins;
  const GameFeatures::Anticipation::AnticipationConfigVO* anticipation;
};

// The best line first.
class ShowPaylinesIterationStandaloneTask final : public TimedPaylinesTask {
 public:
  // Here seconds is the time for each line. Frames and colors go straight into the style, in that
  // order.
  ShowPaylinesIterationStandaloneTask(float seconds, bool showFrames, bool showColors, bool skippable,
                                      std::string skipList, IWinDataProvider& wins)
      : TimedPaylinesTask(seconds, skippable),
        style{showFrames, showColors},
        skipList(std::move(skipList)),
        wins(wins) {}

 private:
  bool DrawFirst() override;
  bool DrawNext() override;

  WinPresentation::Features::WinLines::WinlineStyle style;
  std::string skipList;
  IWinDataProvider& wins;
  // A sorted copy taken in DrawFirst, so the iteration keeps its lines and order even if the win
  // data changes meanwhile.
  std::vector<WinLineVO> lines;
  // Index of the line to draw next, from 0 up to lines.size(), where the iteration is over.
  std::size_t next = 0;
};

}  // namespace Qor::Slots::InformationPhase

namespace Qor::Slots::WinPresentation::Features::WinLines {

// Runs one tile highlight, which a skip stops.
class HighlightTask : public Sequences::EventTask {
 public:
  static void Describe(Core::TypeTable<HighlightTask>& type);
  void Init(ITileHighlightPresenter& presenter, IWinDataProvider& winData,
            WinSequence::IWinSequenceModel& sequence, IPaylinesHighlightPresenter* paylinesPresenter);
  // Hides the paylines when the highlight reports its end, so subclasses need not clean up what
  // DrawWinLines drew.
  void Complete() override;

 protected:
  // Does nothing without a paylines presenter; the tile highlight then runs alone. Old paylines
  // are hidden before the new ones are drawn.
  void DrawWinLines(Utils::CoinFormat format);
  // Starts the highlight and passes Complete as its callback. A subclass calls this last in Wait,
  // since from here on the callback decides when the task ends.
  void Highlight(const TileHighlightConfigVO& config);

  Core::Ref<IWinDataProvider> wins;
  Core::Ref<WinSequence::IWinSequenceModel> winSequence;

 private:
  Core::Ref<ITileHighlightPresenter> highlight;
  // May be null, so each use tests it first.
  Core::Ref<IPaylinesHighlightPresenter> paylines;
};

// Draws all win lines and plays the WIN animation on the winning tiles.
class AnimateAllSymbolsTask final : public HighlightTask {
 public:
  AnimateAllSymbolsTask(bool withDarkOverlay, Utils::CoinFormat format, bool fireAndForget)
      : withDarkOverlay(withDarkOverlay), format(format), fireAndForget(fireAndForget) {}

 private:
  void Wait() override;

  bool withDarkOverlay;
  Utils::CoinFormat format;
  bool fireAndForget;
};

// Plays a chosen animation on the visible tiles with one symbol, with or without a highlight.
class AnimateSymbolsTask final : public HighlightTask {
 public:
  AnimateSymbolsTask(std::string symbolId, TileAnimation animation, bool withDarkOverlay, bool hasHighlight,
                     Utils::CoinFormat format, bool fireAndForget, IVisibleStoppedTilesModel& tiles)
      : symbolId(std::move(symbolId)),
        animation(animation),
        withDarkOverlay(withDarkOverlay),
        hasHighlight(hasHighlight),
        format(format),
        fireAndForget(fireAndForget),
        tiles(tiles) {}

 private:
  void Wait() override;

  std::string symbolId;
  TileAnimation animation;
  bool withDarkOverlay;
  bool hasHighlight;
  Utils::CoinFormat format;
  bool fireAndForget;
  IVisibleStoppedTilesModel& tiles;
};

// Highlights the winning tiles and the scatter bucks tiles together, without drawing paylines. It
// completes at once if a skip is already under way.
class AnimateAllSymbolsWithScatterBucksTask final : public HighlightTask {
 public:
  AnimateAllSymbolsWithScatterBucksTask(bool withDarkOverlay, Utils::CoinFormat,
                                        IScatterBucksModel* scatterBucks)
      : withDarkOverlay(withDarkOverlay), scatterBucks(scatterBucks) {}

 private:
  void Wait() override;

  bool withDarkOverlay;
  // May be null; the highlight then covers just the winning tiles.
  IScatterBucksModel* scatterBucks;
};

}  // namespace Qor::Slots::WinPresentation::Features::WinLines
