/*
 * Wraps the mystery decorator and the reveal model as steps and tests for sequences. One task
 * prepares the decorator and completes at once, two others last as long as the decorator's own
 * operation, and a condition tells whether a mystery position is in view.
 */
#pragma once

#include "slots/mystery/decorator.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GameFeatures::Mystery {

class InitMysteryTileDecoratorTask final : public Sequences::AbstractTask {
 public:
  InitMysteryTileDecoratorTask(bool subscribe, GameModeEnum mode, IMysteryTileDecorator& decorator)
      : subscribe(subscribe), mode(mode), decorator(decorator) {}
  void Execute() override {
    // The mode comes first, so that it is already right for tiles created after subscribing.
    decorator.SetGameMode(mode);
    decorator.SubscribeToOnTileCreatedEvent(subscribe);
    Complete();
  }

 private:
  bool subscribe;
  GameModeEnum mode;
  IMysteryTileDecorator& decorator;
};

// Completes when an operation of the decorator does.
template <void (IMysteryTileDecorator::*Operation)(Core::Action<>)>
class MysteryDecoratorTask final : public Sequences::AbstractTask {
 public:
  explicit MysteryDecoratorTask(IMysteryTileDecorator& decorator) : decorator(decorator) {}
  // Complete runs only when the decorator calls back, which may be within this call or much later.
  void Execute() override {
    (decorator.*Operation)({this, [this] { Complete(); }});
  }

 private:
  IMysteryTileDecorator& decorator;
};

using RevealMysteryTilesTask = MysteryDecoratorTask<&IMysteryTileDecorator::Reveal>;
using ShowWinBigSymbolTask = MysteryDecoratorTask<&IMysteryTileDecorator::ShowBigMirrorWins>;

class IsMysteryTileOnStoppedVisibleTilesCondition final : public Sequences::AbstractCondition {
 public:
  IsMysteryTileOnStoppedVisibleTilesCondition(GameModeEnum mode, IMysteryRevealModel& positions,
                                              IVisibleStoppedTilesModel& tiles)
      : mode(mode), positions(positions), tiles(tiles) {}
  // Compares the stopped tiles with the positions stored for the mode, reel by reel from 0, and
  // stops at the first match. Empty places are skipped, and with no tiles the answer is false.
  bool isMet() override {
    for (int reel = 0; reel < tiles.GetNumReels(); ++reel) {
      for (const Core::Ref<ITileView>& tile : tiles.GetTilesOnReel(reel)) {
        if (tile && positions.Contains(mode, reel, tile->Index())) return true;
      }
    }
    return false;
  }

 private:
  GameModeEnum mode;
  IMysteryRevealModel& positions;
  IVisibleStoppedTilesModel& tiles;
};

}  // namespace Qor::Slots::GameFeatures::Mystery
