#pragma once

#include <optional>
#include <vector>

#include "slots/message_display/message_display.h"
#include "slots/stepper/win_highlights.h"
#include "slots/win_presentation/tile_highlight.h"

namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper {

// One entry of a loop.
struct WinHighlightStepperLooperVO {
  bool HasWinlinesLineIndicator() const { return BinaryWinlineForLineIndicator.has_value(); }
  bool operator==(const WinHighlightStepperLooperVO& other) const {
    return BinaryWinline == other.BinaryWinline && ShouldBlink == other.ShouldBlink;
  }

  std::vector<GridCoord> WinCoords;
  Tiles::TileAnimation TileAnimation = Tiles::TileAnimation::WIN;
  // Both empty when there is no message.
  std::string MessageId;
  std::string Message;
  BinaryWinlineVO BinaryWinline;
  std::optional<BinaryWinlineVO> BinaryWinlineForLineIndicator;
  bool ShouldBlink = false;
};

// Highlights a stepper game's wins in turn, over and over.
class IWinHighlightStepperLooper {
 public:
  virtual ~IWinHighlightStepperLooper() = default;
  // Does nothing with no entries.
  virtual void Start(const std::vector<WinHighlightStepperLooperVO>& entries) = 0;
  virtual void Stop() = 0;

  // From inside Stop when nothing is showing.
  Core::Event<> StopCompleted;
};

// Shows a highlight on the tiles and behind them together, and reports when both have ended.
class PairedHighlight final : public Core::Object {
 public:
  // Without a tile highlight, only the background is lit.
  PairedHighlight(ITileHighlightPresenter* tiles, IBackgroundHighlightStepperExecutor& background)
      : tiles(tiles), background(background) {}

  // Replaces the callback of one that is still showing.
  void Show(const WinHighlightStepperLooperVO& entry, Core::Action<> onEnded);
  // The callback follows.
  void Stop();
  bool IsShowing() const { return tilesShowing || backgroundShowing; }

 private:
  void OnPartEnded(bool& showing);

  ITileHighlightPresenter* tiles;
  IBackgroundHighlightStepperExecutor& background;
  bool tilesShowing = false;
  bool backgroundShowing = false;
  Core::Action<> ended;
  Core::Scope listening{this};
};

class WinHighlightStepperLooper final : public Core::Object, public IWinHighlightStepperLooper {
 public:
  WinHighlightStepperLooper(ITileHighlightPresenter* tiles, IBackgroundHighlightStepperExecutor& background,
                            MessageDisplay::IMessageDisplayExecutor& messages,
                            ILineIndicatorStepperExecutor& lineIndicator);

  void Start(const std::vector<WinHighlightStepperLooperVO>& loopEntries) override;
  void Stop() override;

 private:
  void ShowNext();
  void OnEntryEnded();
  void ClearElements();

  Core::Own<PairedHighlight> highlight;
  MessageDisplay::IMessageDisplayExecutor& messages;
  ILineIndicatorStepperExecutor& lineIndicator;
  // Empty once it has been told to stop.
  std::vector<WinHighlightStepperLooperVO> entries;
  std::size_t next = 0;
  std::optional<WinHighlightStepperLooperVO> shown;
};

void InstallStepperWinHighlights(Core::Container& container);

}  // namespace Qor::Slots::WinPresentation::Features::WinLines::Stepper
