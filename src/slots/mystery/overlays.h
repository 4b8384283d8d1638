/*
 * Defines the area of a big symbol and the overlays that can lie on tiles. A big symbol model
 * gives the area for a game mode, or nothing, and the big mirror takes that result as it is when
 * it reveals or shows a win. The overlays share an animator and an Idle method that returns them
 * to rest, while the mirrors tell of their progress through events.
 */
#pragma once

#include <optional>
#include "slots/animation/marker_wait.h"
#include "slots/game_states/names.h"
#include "slots/reels/grid_models.h"

namespace Qor::Slots::GameFeatures::Mystery {

using GameStates::GameModeEnum;

// The reels and rows of a big symbol, both ends included.
struct BigSymbolBounds {
  // The middles round down: reels 1 to 3 give 1 + 2 / 2 = 2, and reels 1 to 4 give 1 + 3 / 2 = 2
  // as well.
  BigSymbolBounds(int reelMin, int reelMax, int indexMin, int indexMax)
      : ReelMin(reelMin),
        ReelMid(reelMin + (reelMax - reelMin) / 2),
        ReelMax(reelMax),
        IndexMin(indexMin),
        IndexMid(indexMin + (indexMax - indexMin) / 2),
        IndexMax(indexMax) {}
  bool Contains(int reel, int index) const {
    return reel >= ReelMin && reel <= ReelMax && index >= IndexMin && index <= IndexMax;
  }

  int ReelMin;
  int ReelMid;
  int ReelMax;
  int IndexMin;
  int IndexMid;
  int IndexMax;
};

class IBigSymbolModel {
 public:
  virtual ~IBigSymbolModel() = default;
  // Empty when the mode has no big symbol, so callers have to test it before use.
  virtual std::optional<BigSymbolBounds> GetBigSymbolBounds(GameModeEnum mode) const = 0;
  bool Contains(GameModeEnum mode, int reel, int index) const {
    const std::optional<BigSymbolBounds> bounds = GetBigSymbolBounds(mode);
    return bounds && bounds->Contains(reel, index);
  }
};

// The middle three reels, in free spins only.
class BigSymbolModel final : public Core::Object, public IBigSymbolModel {
 public:
  std::optional<BigSymbolBounds> GetBigSymbolBounds(GameModeEnum mode) const override {
    if (mode != GameModeEnum::FREESPINS) return std::nullopt;
    // Reels and rows count from zero, so this is a three by three area with its middle at reel 2,
    // row 1.
    return BigSymbolBounds(1, 3, 0, 2);
  }
};

// Carries no data: the views find it on an animator by its type and wait for the exit of its
// state.
class MysteryRevealCompleteMechanimEvent final : public MechanimAnimationEvent {};

// Something that the decorator lays on a tile, and takes back into a pool.
class MysteryOverlay : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MysteryOverlay>& type);
  // Has to reset every animator parameter that the overlay changes, since a pooled overlay is used
  // again on another tile.
  virtual void Idle() = 0;

 protected:
  // Filled from the authored "_animator" field, and needed by every view here.
  Core::Ref<Engine::Animator> animator;
};

// A mirror over one cell.
class MysteryTileView final : public MysteryOverlay {
 public:
  static void Describe(Core::TypeTable<MysteryTileView>& type) { type.Base<MysteryOverlay>(); }
  void Reveal();
  void Idle() override { animator->SetInt(TileAnimationId::MYSTERY_STATE, 1); }

  // Also raised, from within Reveal itself, when the animator has no reveal marker; subscribe
  // before calling Reveal.
  Core::Event<> OnRevealCompleted;

 private:
  void OnStart() override;

  Animation::MarkerWait marker{this};
};

// Shows a multiplier through two separate animator parameters; zero and false together are its
// resting state.
class MultiplierTileView final : public MysteryOverlay {
 public:
  static void Describe(Core::TypeTable<MultiplierTileView>& type) { type.Base<MysteryOverlay>(); }
  void SetMultiplier(int value) { animator->SetInt(TileAnimationId::MULTIPLIER, value); }
  void SetReveal(bool value) { animator->SetBool("BoolReveal", value); }
  void Idle() override {
    SetMultiplier(0);
    SetReveal(false);
  }
};

// One mirror over the whole area of the big symbol.
class BigMirrorView final : public MysteryOverlay {
 public:
  // These two values share one animator parameter with the mapped symbols, so a mapping should use
  // neither 0 nor -1.
  static constexpr int MysteryReset = 0;
  static constexpr int RevealToNothing = -1;

  struct SymbolMapping {
    static void Describe(Core::TypeTable<SymbolMapping>& type) {
      type.Field("symbol", &SymbolMapping::symbol).Field("mapping", &SymbolMapping::mapping);
    }

    std::string symbol;
    int mapping = 0;
  };

  static void Describe(Core::TypeTable<BigMirrorView>& type);
  void Init(IVisibleStoppedTilesModel& stoppedTiles) { tiles = stoppedTiles; }

  void Reveal(std::optional<BigSymbolBounds> bounds);
  void ShowWin(std::optional<BigSymbolBounds> bounds);
  void Idle() override;
  int SymbolIdToInt(const std::string& symbolId) const;

  // Whoever lays the mirror sets this before Reveal or ShowWin; without it both complete at once
  // and play nothing.
  Core::Ref<ITileView> AnchorTileView;
  Core::Event<> OnRevealCompleted;
  Core::Event<> OnWinCompleted;

 private:
  void OnStart() override;
  // RevealToNothing unless the anchor is a mapped symbol that covers its reel.
  int StateOf(const BigSymbolBounds& bounds) const;
  void HideArea(const BigSymbolBounds& bounds, bool hide) const;

  std::vector<SymbolMapping> symbolMapping;
  // A small mirror inside the big one, revealed and idled together with it.
  Core::Ref<MysteryTileView> inner;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Animation::MarkerWait marker{this};
};

}  // namespace Qor::Slots::GameFeatures::Mystery
