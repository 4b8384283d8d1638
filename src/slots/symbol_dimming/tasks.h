/*
 * Dims or brightens tiles by writing an intensity into their animators. The tasks differ in the
 * tiles they choose, by reel, symbol id or winning coordinate, and all end in SetIntensity, some
 * through DimSymbolConfigVO::DimMatching. Most do their work in Execute and complete at once; the
 * one that follows bet changes stays active until a spin is requested. No task puts the former
 * value back, so a later one has to set it.
 */
#pragma once

#include <algorithm>
#include "core/text.h"
#include "engine/animation/animator.h"
#include "slots/bets/bet_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/event_task.h"
#include "slots/spin/signals.h"
#include "slots/stepper/stepper_reels.h"

namespace Qor::Slots::GameFeatures::SymbolDimming::Tasks {

// Must equal the name of the float parameter in the tiles' animator controllers.
inline constexpr char INTENSITY_PARAMETER[] = "Intensity";

using ReelCount = Core::Named<int, "NumberOfReels">;
using Reels::Stepper::IReelTilesProvider;

// Skips empty references and tiles without an animator, so lists with gaps can be passed as they
// are.
inline void SetIntensity(const TileList& tiles, float intensity) {
  for (const Core::Ref<ITileView>& tile : tiles) {
    Engine::Animator* animator = tile ? tile->TileAnimator().Animator() : nullptr;
    if (animator != nullptr) animator->SetFloat(INTENSITY_PARAMETER, intensity);
  }
}

struct DimSymbolConfigVO {
  static void Describe(Core::TypeTable<DimSymbolConfigVO>& type) {
    type.Field("symbolIds", &DimSymbolConfigVO::symbolIds).Field("intensity", &DimSymbolConfigVO::intensity);
  }

  // Takes the list by value because it erases from it, which leaves the caller's list whole. With
  // ids "A,B" and tiles A, C and an empty one, only A is set.
  void DimMatching(TileList tiles) const {
    // "A, B" gives "A" and " B", and the second does not match a tile whose id is "B".
    const std::vector<std::string> ids = Core::Split(symbolIds, ',');
    std::erase_if(
        tiles, [&ids](const auto& tile) { return !tile || std::ranges::count(ids, tile->SymbolId()) == 0; });
    SetIntensity(tiles, intensity);
  }

  // Separated by commas, and not trimmed.
  std::string symbolIds;
  // Written to matching tiles only; the others keep the value they had.
  float intensity = 0;
};

class DimAllSymbolsTask final : public Sequences::AbstractTask {
 public:
  DimAllSymbolsTask(float intensity, IReelTilesProvider& tiles, ReelCount reels)
      : intensity(intensity), tiles(tiles), reels(reels.value) {}
  void Execute() override {
    // Goes through the reel provider, not the model of visible stopped tiles.
    for (int reel = 0; reel < reels; ++reel) SetIntensity(tiles.GetTilesOnReel(reel), intensity);
    Complete();
  }

 private:
  float intensity;
  IReelTilesProvider& tiles;
  int reels;
};

// Like DimAllSymbolsTask, but on each reel it touches only the tiles whose id is listed in the
// config.
class DimSymbolsWithIdsTask final : public Sequences::AbstractTask {
 public:
  DimSymbolsWithIdsTask(DimSymbolConfigVO config, IReelTilesProvider& tiles, ReelCount reels)
      : config(std::move(config)), tiles(tiles), reels(reels.value) {}
  void Execute() override {
    for (int reel = 0; reel < reels; ++reel) config.DimMatching(tiles.GetTilesOnReel(reel));
    Complete();
  }

 private:
  DimSymbolConfigVO config;
  IReelTilesProvider& tiles;
  int reels;
};

// Reaches every tile of the reel that still spins, and the visible ones of the others.
class DimPotentialWinSymbolsTask final : public Sequences::AbstractTask {
 public:
  DimPotentialWinSymbolsTask(DimSymbolConfigVO config, int spinningReel, IReelTilesProvider& tiles,
                             IVisibleStoppedTilesModel& stopped, ReelCount reels)
      : config(std::move(config)),
        spinningReel(spinningReel),
        tiles(tiles),
        stopped(stopped),
        reels(reels.value) {}
  void Execute() override {
    // With 5 reels and spinningReel 3, reel 3 comes from tiles and reels 0, 1, 2 and 4 from
    // stopped. An index outside the reels makes them all come from stopped.
    for (int reel = 0; reel < reels; ++reel)
      config.DimMatching(reel == spinningReel ? tiles.GetTilesOnReel(reel) : stopped.GetTilesOnReel(reel));
    Complete();
  }

 private:
  DimSymbolConfigVO config;
  int spinningReel;
  IReelTilesProvider& tiles;
  IVisibleStoppedTilesModel& stopped;
  int reels;
};

class DimWinningSymbolsTask final : public Sequences::AbstractTask {
 public:
  DimWinningSymbolsTask(float intensity, IWinDataProvider& wins, IVisibleStoppedTilesModel& stopped)
      : intensity(intensity), wins(wins), stopped(stopped) {}
  void Execute() override {
    // The coordinates are read when the task executes, so the win data must be in place by then.
    SetIntensity(stopped.GetTilesForCoords(wins.GetWinningCoordinates()), intensity);
    Complete();
  }

 private:
  float intensity;
  IWinDataProvider& wins;
  IVisibleStoppedTilesModel& stopped;
};

// Sets every tile at each change of the bet, until a spin is requested.
class WaitForChangeBetToDefaultDimTask final : public Sequences::EventTask {
 public:
  WaitForChangeBetToDefaultDimTask(float intensity, IReelTilesProvider& tiles, ReelCount reels,
                                   IBetModel& bets, SpinRequestedSignal& spinRequested)
      : intensity(intensity), tiles(tiles), reels(reels.value), bets(bets), spinRequested(spinRequested) {}

 private:
  // Starting the task changes no tile; the first update of the bet does.
  void Wait() override {
    CompleteOn(spinRequested.Event);
    // The handler does not complete the task, so each further update sets the tiles again. They
    // are fetched anew each time, which covers tiles that were exchanged in between.
    bets.Updated.Add(&run, [this] {
      for (int reel = 0; reel < reels; ++reel) SetIntensity(tiles.GetTilesOnReel(reel), intensity);
    });
  }

  float intensity;
  IReelTilesProvider& tiles;
  int reels;
  IBetModel& bets;
  SpinRequestedSignal& spinRequested;
};

}  // namespace Qor::Slots::GameFeatures::SymbolDimming::Tasks
