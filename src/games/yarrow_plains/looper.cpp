#include "games/yarrow_plains/looper.h"

#include <algorithm>

#include "core/format.h"
#include "core/signal_bus.h"
#include "core/timer.h"
#include "games/yarrow_plains/features.h"

namespace Qor::Slots::YarrowPlains {

namespace {

std::string LineMessage(std::string_view format, const std::string& win, const std::string& paylineId,
                        std::int64_t ways) {
  const std::vector<Core::Value> arguments = {Core::Value(win), Core::Value(paylineId), Core::Value(ways)};
  return Core::FormatValues(format, arguments);
}

}  // namespace

int WaysOf(const WinLineVO& line, const IVisibleStoppedTilesModel& tiles,
           const Symbols::GameSymbolsSet& symbols, int reelCount, bool isBaseGame) {
  std::vector<int> counts(std::max(reelCount, 0), 0);
  for (const GridCoord coord : line.WinCoordinates) {
    if (coord.x < 0 || coord.x >= reelCount) continue;
    const Core::Ref<ITileView> tile = tiles.GetTileForCoord(coord);
    if (!tile) continue;
    const Symbols::GameSymbolId& symbol = symbols.SymbolsMap().at(tile->SymbolId());
    counts[coord.x] += isBaseGame ? symbol.Value() : symbol.BonusValue();
  }
  int ways = 1;
  for (const int count : counts) ways *= count >= 2 ? count : 1;
  return ways;
}

void YarrowPlainsWinLinesAnimationLooper::Describe(
    Core::TypeTable<YarrowPlainsWinLinesAnimationLooper>& type) {
  type.Inject(&YarrowPlainsWinLinesAnimationLooper::Init);
}

void YarrowPlainsWinLinesAnimationLooper::Init(Core::Container& container,
                                               Core::Named<int, "NumberOfReels"> numberOfReels) {
  highlight = container.Resolve<ITileHighlightPresenter>();
  tiles = container.Resolve<IVisibleStoppedTilesModel>();
  sources = container.Resolve<Audio::IAudioSources>();
  tileAudio = container.Resolve<Audio::ITileAudioProvider>();
  spinData = container.Resolve<ISpinDataProvider>();
  symbols = container.Resolve<Symbols::GameSymbolsSet>();
  bus = container.Resolve<Core::SignalBus>();
  reelCount = numberOfReels.value;
  paylines = container.TryResolve<IPaylinesHighlightPresenter>();
  messages = container.TryResolve<MessageDisplay::IMessageDisplayExecutor>();
  winMessage = container.TryResolve<WinPresentation::Features::WinLines::IWinMessagePresenter>();
  tiers = container.TryResolve<IWinTiersPresentation>();
}

// An empty list has nothing to show, so it starts no loop.
void YarrowPlainsWinLinesAnimationLooper::StartLooping(std::vector<WinLineVO> lines,
                                                       const LoopingOptions& loopingOptions) {
  if (lines.empty()) return;
  delay.Clear();
  winLineVOs = std::make_shared<const std::vector<WinLineVO>>(std::move(lines));
  options = loopingOptions;
  currentIndex = 0;
  loopCounter = 0;
  stopRequested = false;
  ChangeLine();
}

void YarrowPlainsWinLinesAnimationLooper::StopLooping(Core::Action<> onStopped) {
  if (!IsLooping() || stopRequested) return onStopped();
  WinlinesCompleted.Raise();
  onStopComplete = std::move(onStopped);
  stopRequested = true;
}

void YarrowPlainsWinLinesAnimationLooper::Reset() {
  currentIndex = 0;
  loopCounter = 0;
  stopRequested = false;
}

void YarrowPlainsWinLinesAnimationLooper::ChangeLine() {
  if (!winLineVOs) return;
  if (stopRequested && (winLineVOs->empty() || loopCounter >= 1)) {
    bus->Fire(WildAnimationSignal{"TriggerStop", std::nullopt});
    soundsPlayList.clear();
    winLineVOs.reset();
    stopRequested = false;
    highlight->Stop();
    if (paylines) paylines->HideAll();
    if (winMessage) winMessage->Hide();
    return onStopComplete.Take()();
  }
  // Held, since a listener below may start another loop.
  const std::shared_ptr<const std::vector<WinLineVO>> shown = winLineVOs;
  const WinLineVO& line = (*shown)[currentIndex];

  bus->Fire(WildAnimationSignal{"TriggerStop", std::nullopt});
  bus->Fire(WildAnimationSignal{"TriggerWin", line.WinCoordinates});

  highlightRequest.Coords.assign(line.WinCoordinates.begin(), line.WinCoordinates.end());
  highlightRequest.Animation = TileAnimation::WIN;
  highlightRequest.HasDarkOverlay = options.withDarkOverlay;
  highlightRequest.HasHighlight = true;
  startingHighlight = true;
  highlight->Start(highlightRequest, {this, &YarrowPlainsWinLinesAnimationLooper::OnHighlightCompleted});
  startingHighlight = false;

  WinlineShown.Raise(line);
  if (options.withAudio && soundsPlayList.insert(line.SymbolID).second)
    sources->SoundEffects().PlayOneShot(tileAudio->GetAudioForSymbol(line.SymbolID));
  if (paylines) {
    paylines->HideAll();
    paylines->ShowWinline(line, options.winLineCoinFormat);
  }
  if (winMessage && !(tiers && tiers->IsShowingWin())) winMessage->Show(line);
  if (options.shouldShowMessage && messages) ShowMessage(line);

  if (++currentIndex >= shown->size()) {
    currentIndex = 0;
    ++loopCounter;
  }
}

// A highlight that ends at once holds its line for a frame, or the loop would never return.
void YarrowPlainsWinLinesAnimationLooper::OnHighlightCompleted() {
  if (!startingHighlight) return ChangeLine();
  Core::After(0, {&delay, [this] { ChangeLine(); }});
}

void YarrowPlainsWinLinesAnimationLooper::ShowMessage(const WinLineVO& line) {
  const std::string win = Utils::FormattingTools::FormatCoins(line.WinValue, options.coinFormat);
  const int ways = WaysOf(line, *tiles, *symbols, reelCount, spinData->GameState() == "BASEGAME");
  const bool isWays = options.withWaysMessageFormat && ways > 1;
  std::string text =
      LineMessage(isWays ? options.waysMessageFormat : options.messageFormat, win, line.PaylineID, ways);
  messages->Clear(options.messageContainerId);
  if (!options.withIconsOnMessage) return messages->Show(text, options.messageContainerId);
  if (line.SymbolID == "S") {
    std::int64_t scatters = 0;
    for (const auto& reel : spinData->GetReelGridSymbols()) scatters += std::ranges::count(reel, "S");
    return messages->ShowWithIcons(LineMessage(options.waysMessageFormat, win, line.PaylineID, scatters),
                                   options.messageContainerId, {"S"});
  }
  std::set<int> reels;
  for (const GridCoord coord : line.WinCoordinates) reels.insert(coord.x);
  messages->ShowWithIcons(text, options.messageContainerId, std::vector(reels.size(), line.SymbolID));
}

}  // namespace Qor::Slots::YarrowPlains
