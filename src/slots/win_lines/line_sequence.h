/*
 * Declares a model and a view that pass control back and forth for each winning line. WinLinesPM
 * raises WinLineRequested with what is to be shown, and WinLinesView answers with
 * NotifyWinLineCompleted when that line is over. The model has no timer of its own, so without the
 * answer the sequence does not go on.
 */
#pragma once

#include <deque>

#include "core/delegate.h"
#include "slots/audio/audio_sources.h"
#include "slots/audio/tile_audio.h"
#include "slots/overlays/overlays.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"

namespace Qor::Slots::WinPresentation::Features::WinLines {

CORE_DELEGATE(StartWinLines, Core::Action<> completed);
CORE_DELEGATE(AbortWinLinesPresentation);

// Shows each winning line once: holes in the dark overlay, highlights and the line's win.
class IWinLinesPM {
 public:
  virtual ~IWinLinesPM() = default;
  // Also shows the first line: StartWinLines calls it right after filling the queue.
  virtual void NotifyWinLineCompleted() = 0;

  // With the line's positions, the size of a tile and the win.
  Core::Event<std::vector<Engine::Vec2>, Engine::Vec2, std::int64_t> WinLineRequested;
  Core::Event<> WinLinesAborted;
};

// Needs a WinLinesView in the scene.
class WinLinesPM final : public Core::Object, public IWinLinesPM {
 public:
  WinLinesPM(IWinDataProvider& wins, ITilesGridInfoModel& grid, Audio::IAudioSources& sources,
             Audio::ITileAudioProvider& tileAudio)
      : wins(wins), grid(grid), sources(sources), tileAudio(tileAudio) {}

  void StartWinLinesDelegate(Core::Action<> onCompleted);
  void StartWinLines();
  void NotifyWinLineCompleted() override;
  // Ends the line on show through the view, which leads to the completion callbacks; with no line
  // showing, the view ignores it.
  void Abort();

 private:
  IWinDataProvider& wins;
  ITilesGridInfoModel& grid;
  Audio::IAudioSources& sources;
  Audio::ITileAudioProvider& tileAudio;
  // Lines still to come; the one on show has already been removed.
  std::deque<WinLineVO> queue;
  Core::Event<> completed;
};

class WinLinesView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinLinesView>& type);
  void Init(IWinLinesPM& linesModel, WinLineWinValueView& valueView,
            SymbolHighlightsOverlayView& highlightsView, MaskableDarkOverlayView& overlay);

 private:
  void ShowLine(const std::vector<Engine::Vec2>& points, Engine::Vec2 tileSize, std::int64_t win);
  void EndLine();

  Core::Ref<IWinLinesPM> model;
  Core::Ref<WinLineWinValueView> winValue;
  Core::Ref<SymbolHighlightsOverlayView> highlights;
  Core::Ref<MaskableDarkOverlayView> darkOverlay;
  // True from ShowLine to EndLine. An abort and the end of the highlights both lead to EndLine,
  // and this lets just the first of them count.
  bool showing = false;
};

}  // namespace Qor::Slots::WinPresentation::Features::WinLines
