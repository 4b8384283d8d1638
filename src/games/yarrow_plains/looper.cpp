/*
 * Adapts the win line loop to this title by turning each line into an entry and supplying the
 * steps that the base loop uses to present it. The ways are computed from the stopped tiles, and
 * the wild overlays are driven through signals on the bus. A set of symbols already heard lasts
 * until the loop stops.
 */
#include "games/yarrow_plains/looper.h"

#include "core/signal_bus.h"
#include "games/yarrow_plains/features.h"

namespace Qor::Slots::YarrowPlains {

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
  // A reel that counts 0 or 1 leaves the product as it is: counts of 2, 1, 3, 0 and 0 give 2 * 3 =
  // 6 ways.
  for (const int count : counts) ways *= count >= 2 ? count : 1;
  return ways;
}

void YarrowPlainsWinLinesAnimationLooper::Describe(
    Core::TypeTable<YarrowPlainsWinLinesAnimationLooper>& type) {
  type.Base<WinLinesLooperBase>().Inject(&YarrowPlainsWinLinesAnimationLooper::Init);
}

void YarrowPlainsWinLinesAnimationLooper::Init(Core::Container& container,
                                               Core::Named<int, "NumberOfReels"> numberOfReels) {
  symbols = container.Resolve<Symbols::GameSymbolsSet>();
  bus = container.Resolve<Core::SignalBus>();
  reelCount = numberOfReels.value;
  stopAfterFirstPass = true;
}

void YarrowPlainsWinLinesAnimationLooper::StartLooping(std::vector<WinLineVO> lines,
                                                       const LoopingOptions& loopingOptions) {
  std::vector<Entry> entries;
  for (const WinLineVO& line : lines)
    entries.push_back(
        {line, TileAnimation::WIN, loopingOptions.messageFormat, loopingOptions.messageContainerId});
  Begin(std::move(entries), loopingOptions);
}

void YarrowPlainsWinLinesAnimationLooper::AnimateLine(const WinLineVO& line) {
  // All overlays are stopped before the line's own are lit; in the other order, the stop would
  // also reach those just triggered.
  bus->Fire(WildAnimationSignal{"TriggerStop", std::nullopt});
  bus->Fire(WildAnimationSignal{"TriggerWin", line.WinCoordinates});
}

void YarrowPlainsWinLinesAnimationLooper::PlaySound(const WinLineVO& line, bool) {
  // insert reports true only for a symbol not yet in the set, so lines of A, B and A play two
  // sounds.
  if (soundsPlayList.insert(line.SymbolID).second)
    sources->SoundEffects().PlayOneShot(tileAudio->GetAudioForSymbol(line.SymbolID));
}

void YarrowPlainsWinLinesAnimationLooper::ShowMessage(const Entry& entry) {
  messages->Clear(options.messageContainerId);
  WinLinesLooperBase::ShowMessage(entry);
}

std::int64_t YarrowPlainsWinLinesAnimationLooper::WaysOf(const WinLineVO& line) const {
  // The namespace is needed because the member of the same name hides the free function. In any
  // state but "BASEGAME" the tiles count by BonusValue.
  return YarrowPlains::WaysOf(line, *tiles, *symbols, reelCount, spinData->GameState() == "BASEGAME");
}

void YarrowPlainsWinLinesAnimationLooper::OnStopped() {
  bus->Fire(WildAnimationSignal{"TriggerStop", std::nullopt});
  soundsPlayList.clear();
}

}  // namespace Qor::Slots::YarrowPlains
