// A stepper's win highlights are drawn by its main animator, which gets one number for each reel.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "slots/spin/data.h"
#include "slots/stepper/main_animator.h"

namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper {

struct BinaryWinlineVO {
  // Of a highlight that combines several lines.
  static constexpr const char* kNoSymbol = "NO_SYMBOL";

  // "BAR ,4,0,2"
  std::string ToString() const;
  bool operator==(const BinaryWinlineVO&) const = default;

  // For each reel, a bit for each lit row. The bottom row is the lowest bit.
  std::vector<int> ReelHighlights;
  std::string SymbolId;
};

struct BackgroundHighlightStepperVO {
  bool operator==(const BackgroundHighlightStepperVO&) const = default;

  BinaryWinlineVO BinaryWinline;
  bool ShouldBlink = false;
};

namespace WinLinesStepperHelper {

// Cells outside the grid are left out.
BinaryWinlineVO ConvertCoordsToBinaryWinLine(const std::vector<GridCoord>& coords,
                                             const std::vector<int>& reelHeights, std::string symbolId,
                                             int numReels);
std::vector<BinaryWinlineVO> ConvertWinlinesToBinaryWinLines(const std::vector<WinLineVO>& winLines,
                                                             const std::vector<int>& reelHeights,
                                                             int numReels);
// By reel.
std::map<int, std::set<GridCoord>> GroupedCoords(const std::vector<GridCoord>& coords);

}  // namespace WinLinesStepperHelper

// The light behind winning symbols. A steady one stays until it is stopped.
class IBackgroundHighlightStepperExecutor {
 public:
  virtual ~IBackgroundHighlightStepperExecutor() = default;
  virtual void HighlightWinLine(const BackgroundHighlightStepperVO& highlight) = 0;
  virtual void Stop() = 0;

  // A blinking highlight has ended, or has been stopped.
  Core::Event<> Completed;
};

class IBackgroundHighlightStepperPresenter {
 public:
  virtual ~IBackgroundHighlightStepperPresenter() = default;
  virtual void NotifyCompleted() = 0;

  Core::Event<const BackgroundHighlightStepperVO&> ShowHighlightRequested;
  Core::Event<> StopHighlightRequested;
};

class BackgroundHighlightStepperPresenter final : public Core::Object,
                                                  public IBackgroundHighlightStepperExecutor,
                                                  public IBackgroundHighlightStepperPresenter {
 public:
  void HighlightWinLine(const BackgroundHighlightStepperVO& highlight) override {
    ShowHighlightRequested.Raise(highlight);
  }
  void Stop() override { StopHighlightRequested.Raise(); }
  void NotifyCompleted() override { Completed.Raise(); }
};

class BackgroundHighlightStepperView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BackgroundHighlightStepperView>& type);

  void Init(IBackgroundHighlightStepperPresenter& highlights,
            IMainStepperAnimatorPresenter& animatorPresenter);

 private:
  void Show(const BackgroundHighlightStepperVO& highlight);
  void Stop();
  void OnBlinkEnded();

  Core::Ref<IBackgroundHighlightStepperPresenter> presenter;
  Core::Ref<IMainStepperAnimatorPresenter> mainAnimator;
  bool highlightsOn = false;
  bool highlightsBlinking = false;
};

// Traces the whole of one winning line.
class ILineIndicatorStepperExecutor {
 public:
  virtual ~ILineIndicatorStepperExecutor() = default;
  virtual void IndicateWinline(const BinaryWinlineVO& line) = 0;
  virtual void Stop() = 0;
};

class ILineIndicatorStepperPresenter {
 public:
  virtual ~ILineIndicatorStepperPresenter() = default;

  Core::Event<const BinaryWinlineVO&> ShowLineIndicatorRequested;
  Core::Event<> StopLineIndicatorRequested;
};

class LineIndicatorStepperPresenter final : public Core::Object,
                                            public ILineIndicatorStepperExecutor,
                                            public ILineIndicatorStepperPresenter {
 public:
  void IndicateWinline(const BinaryWinlineVO& line) override { ShowLineIndicatorRequested.Raise(line); }
  void Stop() override { StopLineIndicatorRequested.Raise(); }
};

class LineIndicatorsStepperView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LineIndicatorsStepperView>& type);

  void Init(ILineIndicatorStepperPresenter& indicators, IMainStepperAnimatorPresenter& animatorPresenter);

 private:
  void Show(const BinaryWinlineVO& line);
  void SetShown(bool shown);

  Core::Ref<IMainStepperAnimatorPresenter> mainAnimator;
};

}  // namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper
