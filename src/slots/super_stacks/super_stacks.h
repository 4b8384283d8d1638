/*
 * Holds the authored data of super stacks, the search for one, and the condition and task that use
 * it in a sequence. The provider combines the config with the spin's grid and record into one
 * SuperStackInfo. The condition and the task each ask the provider themselves, and the search runs
 * anew on each call, so both must run while the same spin data is in place.
 */
#pragma once

#include "engine/content/template.h"
#include "slots/audio/audio_sources.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/event_task.h"
#include "slots/spin/spin_service.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::WinPresentation::Features::SuperStacks {

// The big tile that covers `ReelCount` reels.
struct SuperStackDimensionVO {
  static void Describe(Core::TypeTable<SuperStackDimensionVO>& type);

  // Compared for equality with the length of the run, so each supported width needs its own entry.
  int ReelCount = 0;
  Core::Own<Engine::Template> PrefabBase;
  Core::Own<Engine::Template> PrefabBonus;
};

// The art and sound of one symbol's stacks. The first entry with a matching SymbolId is used.
struct SuperStackVO {
  static void Describe(Core::TypeTable<SuperStackVO>& type);

  std::string SymbolId;
  Audio::AudioClip AudioClipBase;
  Audio::AudioClip AudioClipBonus;
  std::vector<SuperStackDimensionVO> Dimensions;
};

struct SuperStacksConfigVO {
  static void Describe(Core::TypeTable<SuperStacksConfigVO>& type);

  // Stands in for the symbol only on the reels left of the stack. A reel full of wilds counts as a
  // stack of the wild symbol itself.
  std::string WildSymbolId;
  std::vector<SuperStackVO> SuperStacks;
};

// The stack that was found, with the prefab and clip already chosen for the base game or the
// bonus.
struct SuperStackInfo {
  std::string SymbolId;
  int ReelIndexStart = 0;
  int ReelCount = 0;
  Core::Own<Engine::Template> Prefab;
  Audio::AudioClip AudioClip;
};

// Finds whole neighbouring reels of one symbol, which every reel to their left holds too, or a wild.
class ISuperStacksDataProvider {
 public:
  virtual ~ISuperStacksDataProvider() = default;
  virtual bool TryGetSuperStackInfo(SuperStackInfo& info) const = 0;
};

class SuperStacksDataProvider final : public Core::Object, public ISuperStacksDataProvider {
 public:
  SuperStacksDataProvider(ISpinDataProvider& spinData, const SuperStacksConfigVO& config,
                          Services::IApex5SpinResult& result)
      : spinData(spinData), config(config), result(result) {}

  // Leaves info as it was when it returns false.
  bool TryGetSuperStackInfo(SuperStackInfo& info) const override;

 private:
  bool TryDescribe(const std::string& symbol, int start, int count, SuperStackInfo& info) const;

  ISpinDataProvider& spinData;
  // Held by reference, as are the other two, so the config must outlive this provider.
  const SuperStacksConfigVO& config;
  Services::IApex5SpinResult& result;
};

// Met when the spin has a stack that can be shown, which includes having a configured prefab entry
// for its width. A null provider means not met.
class HasSuperStackCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasSuperStackCondition(ISuperStacksDataProvider* provider) : provider(provider) {}

  bool isMet() override {
    SuperStackInfo info;
    return provider != nullptr && provider->TryGetSuperStackInfo(info);
  }

 private:
  ISuperStacksDataProvider* provider;
};

// Shows the big tile over the stack until its animation ends or the win sequence is skipped.
// Without a provider or a stack it completes at once.
class ShowSuperStacksTask final : public Sequences::EventTask {
 public:
  ShowSuperStacksTask(float zAboveReel, TileAnimation tileAnimation, ISuperStacksDataProvider* provider,
                      WinSequence::IWinSequenceModel& winSequence, ITilesGridInfoModel& grid,
                      IVisibleStoppedTilesModel& tiles, Audio::IAudioSources& sources,
                      Core::Container& container)
      : zAboveReel(zAboveReel),
        tileAnimation(tileAnimation),
        provider(provider),
        winSequence(winSequence),
        grid(grid),
        tiles(tiles),
        sources(sources),
        container(container) {}

  void Complete() override;

 private:
  void Wait() override;
  ITileView& CreateBigTile(const SuperStackInfo& info);

  // Added to the z position of the tile at {0, 0} to place the big tile.
  float zAboveReel;
  TileAnimation tileAnimation;
  ISuperStacksDataProvider* provider;
  WinSequence::IWinSequenceModel& winSequence;
  ITilesGridInfoModel& grid;
  IVisibleStoppedTilesModel& tiles;
  Audio::IAudioSources& sources;
  Core::Container& container;
  // Initialised from sources, so it must stay declared after it: members are initialised in the
  // order of their declaration.
  Audio::IAudioSource& source = sources.GetIndependentAudioSource();
  // Empty until CreateBigTile fills it, and again after Complete.
  Core::Ref<Engine::Node> bigTile;
};

}  // namespace Qor::Slots::WinPresentation::Features::SuperStacks
