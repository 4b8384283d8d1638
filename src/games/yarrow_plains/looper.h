#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "slots/audio/tile_audio.h"
#include "slots/message_display/message_display.h"
#include "slots/symbols/symbol_catalogue.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_tiers/presentation.h"

// Shows the win lines one after another until it is stopped, each with its ways in the message bar.
namespace Qor::Slots::YarrowPlains {

using InformationPhase::IWinLinesAnimationLooper;
using InformationPhase::IWinLinesAnimationLooperNotifier;
using InformationPhase::LoopingOptions;

// The product over the reels of what the line's tiles on each count, where a reel counts 2 or more.
int WaysOf(const WinLineVO& line, const IVisibleStoppedTilesModel& tiles,
           const Symbols::GameSymbolsSet& symbols, int reelCount, bool isBaseGame);

class YarrowPlainsWinLinesAnimationLooper final : public Core::Object,
                                                  public IWinLinesAnimationLooper,
                                                  public IWinLinesAnimationLooperNotifier {
 public:
  static void Describe(Core::TypeTable<YarrowPlainsWinLinesAnimationLooper>& type);
  void Init(Core::Container& container, Core::Named<int, "NumberOfReels"> numberOfReels);

  // Every line is shown once before a stop takes effect.
  void StartLooping(std::vector<WinLineVO> winLineVOs, const LoopingOptions& loopingOptions) override;
  void StopLooping(Core::Action<> onStopComplete) override;
  bool IsLooping() const { return static_cast<bool>(winLineVOs); }
  void Reset();

 private:
  void ChangeLine();
  void OnHighlightCompleted();
  void ShowMessage(const WinLineVO& line);

  Core::Ref<ITileHighlightPresenter> highlight;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<Audio::IAudioSources> sources;
  Core::Ref<Audio::ITileAudioProvider> tileAudio;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<Symbols::GameSymbolsSet> symbols;
  Core::Ref<Core::SignalBus> bus;
  int reelCount = 0;
  Core::Ref<IPaylinesHighlightPresenter> paylines;
  Core::Ref<MessageDisplay::IMessageDisplayExecutor> messages;
  Core::Ref<WinPresentation::Features::WinLines::IWinMessagePresenter> winMessage;
  Core::Ref<IWinTiersPresentation> tiers;

  std::shared_ptr<const std::vector<WinLineVO>> winLineVOs;
  std::size_t currentIndex = 0;
  int loopCounter = 0;
  bool stopRequested = false;
  Core::Action<> onStopComplete;
  std::set<std::string> soundsPlayList;
  LoopingOptions options;
  TileHighlightConfigVO highlightRequest;
  bool startingHighlight = false;
  Core::Scope delay{this};
};

}  // namespace Qor::Slots::YarrowPlains
