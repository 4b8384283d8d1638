#pragma once

#include <set>
#include <string>
#include <vector>

#include "slots/symbols/symbol_catalogue.h"
#include "slots/win_lines/loopers.h"

// Shows the win lines one after another until it is stopped, each with its ways in the message bar.
namespace Qor::Slots::YarrowPlains {

using InformationPhase::IWinLinesAnimationLooper;
using InformationPhase::IWinLinesAnimationLooperNotifier;
using InformationPhase::LoopingOptions;

// The product over the reels of what the line's tiles on each count, where a reel counts 2 or more.
int WaysOf(const WinLineVO& line, const IVisibleStoppedTilesModel& tiles,
           const Symbols::GameSymbolsSet& symbols, int reelCount, bool isBaseGame);

// The kit's loop, with the title's ways, its wild overlays lit with each line, and each symbol's sound once
// between stops. Every line is shown once before a stop takes effect.
class YarrowPlainsWinLinesAnimationLooper final : public InformationPhase::WinLinesLooperBase,
                                                  public IWinLinesAnimationLooper {
 public:
  static void Describe(Core::TypeTable<YarrowPlainsWinLinesAnimationLooper>& type);
  void Init(Core::Container& container, Core::Named<int, "NumberOfReels"> numberOfReels);

  // An empty list has nothing to show, so it starts no loop.
  void StartLooping(std::vector<WinLineVO> winLineVOs, const LoopingOptions& loopingOptions) override;
  // Idle, there is nothing to end, and nothing is told that the lines are over.
  void StopLooping(Core::Action<> onStopComplete) override {
    IsLooping() ? End(std::move(onStopComplete)) : onStopComplete();
  }

 private:
  void DrawLine(const WinLineVO& line, std::size_t) override {
    paylines->ShowWinline(line, options.winLineCoinFormat);
  }
  void AnimateLine(const WinLineVO& line) override;
  void PlaySound(const WinLineVO& line, bool firstPass) override;
  void ShowMessage(const Entry& entry) override;
  std::int64_t WaysOf(const WinLineVO& line) const override;
  void OnStopped() override;

  Core::Ref<Symbols::GameSymbolsSet> symbols;
  Core::Ref<Core::SignalBus> bus;
  int reelCount = 0;
  std::set<std::string> soundsPlayList;
};

}  // namespace Qor::Slots::YarrowPlains
