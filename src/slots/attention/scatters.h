#pragma once

#include "core/enum.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/event_task.h"
#include "slots/symbols/symbol_catalogue.h"

// Scatters call for attention as they land on the second to fourth reels, for as long as none is missing.
namespace Qor::Slots::GameFeatures::ScatterAttention {

CORE_ENUM(ScatterAttentionAudio, ScatterAttention);

class IAnimateScattersModel {
 public:
  virtual ~IAnimateScattersModel() = default;

  virtual bool IsScattersAnimationNeeded() const = 0;
  // The topmost scatter of that reel of the current result, or -1.
  virtual int GetRowScatterSymbol(int reelIndex) const = 0;
};

// The game must bind an ISymbolIDProvider.
class AnimateScattersModel final : public Core::Object, public IAnimateScattersModel {
 public:
  AnimateScattersModel(ISpinDataProvider& spinData, Symbols::ISymbolIDProvider& symbolIds)
      : spinData(spinData), symbolIds(symbolIds) {}

  bool IsScattersAnimationNeeded() const override;
  int GetRowScatterSymbol(int reelIndex) const override;

 private:
  ISpinDataProvider& spinData;
  Symbols::ISymbolIDProvider& symbolIds;
};

// Completes when the last animation starts.
class AnimateScattersTask final : public Sequences::EventTask {
 public:
  AnimateScattersTask(IReelsGridStateModel& gridState, IAnimateScattersModel& model,
                      IVisibleStoppedTilesModel& tiles, Audio::IAudioSources& audioSources,
                      Audio::IAudioClipModel& clips)
      : gridState(gridState), model(model), tiles(tiles), audioSources(audioSources), clips(clips) {}

  void Complete() override;

 private:
  void Wait() override;
  void Animate(int reel);

  IReelsGridStateModel& gridState;
  IAnimateScattersModel& model;
  IVisibleStoppedTilesModel& tiles;
  Audio::IAudioSources& audioSources;
  Audio::IAudioClipModel& clips;
  int animatedTilesLeft = 0;
};

}  // namespace Qor::Slots::GameFeatures::ScatterAttention
