/*
 * Flow tasks that act on the reels: they animate tiles by symbol or by reel, swap symbols on the
 * strips before they land, and turn tile animators back on. Each finds its tiles or stops when it
 * executes, so one task object works for spin after spin. Those that wait for an animation
 * complete from a callback, and the rest complete before Execute returns. RegisterReelTasks binds
 * them to the names and parameters that flows use.
 */
#include <map>
#include <stdexcept>

#include "core/numbers.h"
#include "core/text.h"
#include "games/gorse_slots/register.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/symbol_tasks.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/win_presentation/tile_highlight.h"

namespace Qor::Slots::GameFeatures::Gorse {
namespace {

using Reels::Models::IVisibleStoppedTilesModel;
using Reels::Tasks::TileAnimationWait;

class AnimateAllSymbolsWithIDTask final : public Sequences::AbstractTask {
 public:
  // Flows label these two flags the other way round.
  AnimateAllSymbolsWithIDTask(std::string symbolId, TileAnimation animation, bool darkOverlay, bool highlight,
                              bool fireAndForget, ITileHighlightPresenter& presenter,
                              IVisibleStoppedTilesModel& tiles)
      : symbolId(std::move(symbolId)),
        config{{}, animation, darkOverlay, highlight, nullptr, fireAndForget},
        presenter(presenter),
        tiles(tiles) {}

  void Execute() override {
    // Looked up on each execution, because the symbol sits elsewhere after every spin.
    config.Coords = tiles.GetCoordsForTilesWithSymbolID(symbolId);
    // With no such symbol there is nothing to present, so the flow moves on at once.
    if (config.Coords.empty()) return Complete();
    // Completion is left to the presenter, which also gets the fire-and-forget flag through the
    // config.
    presenter.Start(config, {this, [this] { Complete(); }});
  }

 private:
  std::string symbolId;
  TileHighlightConfigVO config;
  ITileHighlightPresenter& presenter;
  IVisibleStoppedTilesModel& tiles;
};

// With "W=WW,X=XX", replaces on the strips each W and X that is about to land.
class MathModelSubstituteLandingSymbolsTask final : public Sequences::AbstractTask {
 public:
  MathModelSubstituteLandingSymbolsTask(int offset, std::string pairs, Reels::Models::IReelsModel& reels,
                                        Services::Providers::ISpinDataProvider& spins)
      : offset(offset), reels(reels), spins(spins) {
    // An empty list is allowed and means no substitutions. It returns before the loop, where an
    // empty pair would be rejected as malformed.
    if (pairs.empty()) return;
    for (const std::string& pair : Core::Split(pairs, ",")) {
      // Splits at the first equals sign: "W=WW" gives the key "W" and the value "WW". A pair
      // without the sign, or a second pair for the same symbol, throws here, when the task is
      // built, and not in the middle of a spin.
      const std::size_t sign = pair.find('=');
      if (sign == std::string::npos ||
          !substitutes.emplace(pair.substr(0, sign), pair.substr(sign + 1)).second) {
        throw std::invalid_argument("Malformed or repeated substitution: " + pair);
      }
    }
  }

  void Execute() override {
    for (int reel = 0; reel < reels.GetNumberOfReels(); ++reel) {
      const int length = reels.GetNumberOfSymbolsOnReel(reel);
      // The strip position that matches the first symbol of the reel's grid column; the offset
      // shifts it when the column does not begin exactly at the stop.
      int position = Core::At(spins.GetReelStops(), reel) + offset;
      for (const std::string& symbol : Core::At(spins.GetReelGridSymbols(), reel)) {
        const auto found = substitutes.find(symbol);
        // Wraps around the strip in both directions. The extra length is needed because % keeps
        // the sign in C++: on a strip of 30, position -1 gives -1, then 29, while position 31
        // gives 1. Each symbol is looked up once, so "W=X,X=Y" turns W into X and no further.
        if (found != substitutes.end())
          reels.ReplaceSymbolInReel(reel, (position % length + length) % length, found->second);
        // Advances for symbols without a substitute too, to keep step with the grid.
        ++position;
      }
    }
    Complete();
  }

 private:
  int offset;
  Reels::Models::IReelsModel& reels;
  Services::Providers::ISpinDataProvider& spins;
  std::map<std::string, std::string> substitutes;
};

class ReattachTileAnimatorsTask final : public Sequences::AbstractTask {
 public:
  explicit ReattachTileAnimatorsTask(IVisibleStoppedTilesModel& tiles) : tiles(tiles) {}

  void Execute() override {
    for (int reel = 0; reel < tiles.GetNumReels(); ++reel) {
      for (const auto& tile : tiles.GetTilesOnReel(reel)) tile->TileAnimator().Enable();
    }
    Complete();
  }

 private:
  IVisibleStoppedTilesModel& tiles;
};

// Plays one animation on a whole reel, either waiting for it or letting it run.
class ShowAnimationForAllSymbolsOnReelTask final : public Sequences::AbstractTask {
 public:
  ShowAnimationForAllSymbolsOnReelTask(int reel, TileAnimation animation, bool fireAndForget,
                                       IVisibleStoppedTilesModel& tiles)
      : reel(reel),
        animation(TileAnimationId::GetText(animation)),
        fireAndForget(fireAndForget),
        tiles(tiles) {}

  void Execute() override {
    const auto onReel = tiles.GetTilesOnReel(reel);
    // An empty reel takes the other path even when waiting is asked for, since no animation would
    // ever end and complete the task.
    if (!fireAndForget && !onReel.empty()) {
      // Completes as soon as one tile's animation ends; others may still be playing.
      return wait->Play(onReel, animation, {this, [this] { Complete(); }},
                        TileAnimationWait::Until::AnyAnimationEnds);
    }
    for (const auto& tile : onReel) tile->TileAnimator().Animate(animation);
    Complete();
  }

 private:
  int reel;
  std::string animation;
  bool fireAndForget;
  IVisibleStoppedTilesModel& tiles;
  // A member and not a local, so that it lives on after Execute returns while the animations play.
  Core::Own<TileAnimationWait> wait = Core::Make<TileAnimationWait>();
};

}  // namespace

void RegisterReelTasks(Core::TypeRegistry& registry) {
  const auto animation = RFKParameter<TileAnimation>("Tile animation");
  const auto fireAndForget = RFKParameter<bool>("Fire and forget");
  // Values reach the constructor by position, not by label, so reordering this list changes what
  // existing flows do, and two bools would swap without a compile error.
  RFKTask<AnimateAllSymbolsWithIDTask>(
      registry, "AnimateAllSymbolsWithID",
      {RFKParameter<std::string>("Symbol ID"), animation, RFKParameter<bool>("With highlights"),
       RFKParameter<bool>("With dark overlay"), fireAndForget});
  RFKTask<MathModelSubstituteLandingSymbolsTask>(
      registry, "MathModelSubstituteLandingSymbols",
      {RFKParameter<int>("ReelStop Offset"), RFKParameter<std::string>("Substitions")})
      .Description = "\"W=WW,X=XX\" puts WW on the strips for each W that will land, and XX for each X";
  RFKTask<ReattachTileAnimatorsTask>(registry, "ReattachTileAnimators").Description =
      "Use after re-enabling the reels if the tiles have not been re-instantiated";
  RFKTask<ShowAnimationForAllSymbolsOnReelTask>(registry, "ShowAnimationForAllSymbolsOnReel",
                                                {RFKParameter<int>("Reel index"), animation, fireAndForget});
}

}  // namespace Qor::Slots::GameFeatures::Gorse
