// Birch Hollow's tasks that drive the meters and the wild reels from its flow, and its conditions.
#pragma once

#include <memory>
#include <string>

#include "games/birch_hollow/meters.h"
#include "games/birch_hollow/win_presentation.h"
#include "slots/animation/executors.h"
#include "slots/spin/signals.h"

namespace Qor::Slots::BirchHollow {

// The reel grid of the saved result; nothing when none was saved.
class SetReelGreedRromSavedResult final : public Sequences::AbstractTask {
 public:
  SetReelGreedRromSavedResult(IReelsModel& reels, ISpinDataProvider& spinData)
      : reels(reels), spinData(spinData) {}
  // Completes in either case, so a missing saved result does not hold up the flow.
  void Execute() override;

 private:
  // Services are held by reference here and in the tasks below: a task does not own them, and they
  // must outlive it.
  IReelsModel& reels;
  ISpinDataProvider& spinData;
};

// Switches the reels to the grid named in the flow. The id is handed on as it is, so it must be
// one that the reels model knows.
class SetReelGridByStringTask final : public Sequences::AbstractTask {
 public:
  SetReelGridByStringTask(std::string gridId, IReelsModel& reels) : gridId(std::move(gridId)), reels(reels) {}
  void Execute() override {
    reels.SetReelGridId(gridId);
    Complete();
  }

 private:
  std::string gridId;
  IReelsModel& reels;
};

// Sets the reels' default stops to one of a few fixed rows, chosen at random.
class BHSetRandomReelStop final : public Sequences::AbstractTask {
 public:
  explicit BHSetRandomReelStop(IReelsModel& reels) : reels(reels) {}
  void Execute() override;

 private:
  IReelsModel& reels;
};

// A task that calls one operation of the meters' presenter.
template <void (IHitPresenter::*Operation)()>
class HitPresenterTask final : public Sequences::AbstractTask {
 public:
  // The operation is a template argument, so each alias below is a type of its own and can be
  // registered under its own name.
  explicit HitPresenterTask(IHitPresenter& presenter) : presenter(presenter) {}
  // Calls through the interface, so the bound presenter's override runs. The task completes when
  // the call returns and does not wait for anything the view does later, such as hiding a message
  // after a delay.
  void Execute() override {
    (presenter.*Operation)();
    Complete();
  }

 private:
  IHitPresenter& presenter;
};

using ProcessHitCalculationTask = HitPresenterTask<&IHitPresenter::Start>;
using FreeSpinInitHitValueUpdateTask = HitPresenterTask<&IHitPresenter::UpdateFreeSpinInitHitInfo>;
using BHShowBetUpNotificationTask = HitPresenterTask<&IHitPresenter::ShowBetUpMessage>;
using BHHideNotificationTask = HitPresenterTask<&IHitPresenter::HideBetUpMessage>;

// True sets the meters aside, false draws them again.
class BHSaveRestoreMeter final : public Sequences::AbstractTask {
 public:
  BHSaveRestoreMeter(bool save, IHitPresenter& presenter) : save(save), presenter(presenter) {}
  void Execute() override {
    // Restoring relies on what an earlier save kept, so the flow has to run this task with true
    // before it runs it with false.
    if (save) {
      presenter.SaveMultiPlier();
    } else {
      presenter.RestoreMultiPlier();
    }
    Complete();
  }

 private:
  bool save;
  IHitPresenter& presenter;
};

// The wild reels of the hit symbols on reels 1 and 3, at the row of the lowest one.
class MakeFullWildTask final : public Sequences::AbstractTask {
 public:
  MakeFullWildTask(std::int32_t, IHitPresenter& presenter, IVisibleStoppedTilesModel& tiles,
                   ISpinDataProvider& spinData)
      : presenter(presenter), tiles(tiles), spinData(spinData) {}
  void Execute() override;
  // Never reports a missing entry: the caller gets 1, which leaves a win unmultiplied.
  std::int32_t MultiplierOf(std::int32_t reel) const;

 private:
  IHitPresenter& presenter;
  IVisibleStoppedTilesModel& tiles;
  ISpinDataProvider& spinData;
};

// Passes true for hide, whereas the bet change in BHHideToasterOnBetChnage removes the wild reels
// with false.
class RemoveWIldTask final : public Sequences::AbstractTask {
 public:
  explicit RemoveWIldTask(IHitPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    presenter.RemoveWIld(true);
    Complete();
  }

 private:
  IHitPresenter& presenter;
};

// Squashes the hit tiles of reels 1 and 3 to zero width. It works on the tiles alone and does not
// tell the presenter, so the tall wilds stay as they are.
class ForceRemoveWIldSymbol final : public Sequences::AbstractTask {
 public:
  explicit ForceRemoveWIldSymbol(IVisibleStoppedTilesModel& tiles) : tiles(tiles) {}
  void Execute() override;

 private:
  IVisibleStoppedTilesModel& tiles;
};

// Armed, the next change of the bet takes the hits and wild reels off and sets a parameter of an animated
// view.
class BHHideToasterOnBetChnage final : public Sequences::AbstractTask {
 public:
  BHHideToasterOnBetChnage(std::string viewId, std::string parameter, bool value, IBetModel& bets,
                           BHIWinLinesAnimationLooper& looper, IVisibleStoppedTilesModel& tiles,
                           IHitPresenter& presenter, Animation::AnimatedViews::IAnimatedViewsExecutor& views)
      : viewId(std::move(viewId)),
        parameter(std::move(parameter)),
        value(value),
        bets(bets),
        looper(looper),
        tiles(tiles),
        presenter(presenter),
        views(views) {}
  void Execute() override;

 private:
  // Stops the looping win lines, then the hit tiles, restores squashed tiles, removes the wild
  // reels and sets the view's parameter last.
  void OnBetChanged();

  // This and the next two are read only when the bet changes, after the task has completed, so the
  // task has to live on until then.
  std::string viewId;
  std::string parameter;
  bool value;
  IBetModel& bets;
  BHIWinLinesAnimationLooper& looper;
  IVisibleStoppedTilesModel& tiles;
  IHitPresenter& presenter;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
};

// Sends the stop trigger to the hit tiles of reels 0, 2 and 4, without touching the meters or the
// wild reels.
class BHStopHitAnimationForLoop final : public Sequences::AbstractTask {
 public:
  explicit BHStopHitAnimationForLoop(IVisibleStoppedTilesModel& tiles) : tiles(tiles) {}
  void Execute() override;

 private:
  IVisibleStoppedTilesModel& tiles;
};

// Plays the hit animation on the symbol's tiles until the next spin is asked for: of one reel, or of all.
class BHAnimateSymbolTaskBase : public Sequences::AbstractTask {
 public:
  BHAnimateSymbolTaskBase(std::string symbolId, std::int32_t reel, IVisibleStoppedTilesModel& tiles,
                          IHitPresenter& presenter, SpinRequestedSignal& spinRequested)
      : symbolId(std::move(symbolId)),
        reel(reel),
        tiles(tiles),
        presenter(presenter),
        spinRequested(spinRequested) {}
  // Starts the animation and completes at once; the tiles go on animating until OnSpinRequested
  // stops them.
  void Execute() override;

 private:
  void OnSpinRequested();

  std::string symbolId;
  // -1 for every reel.
  std::int32_t reel;
  IVisibleStoppedTilesModel& tiles;
  IHitPresenter& presenter;
  SpinRequestedSignal& spinRequested;
  // The tiles found by the last Execute, null entries included. They are kept so that the stop
  // goes to the same tiles, without asking the model again when the reels are about to move.
  TileList animated;
  // Holds at most one live subscription: Execute cancels the old one before it adds another, and
  // the handler cancels its own.
  Core::Handle waiting;
};

// Limits the animation to one reel. On reels 0, 2 and 4 it also animates the meter of that index
// and brings the tile back to full scale.
class BHAnimateSYmbolOnReelTask final : public BHAnimateSymbolTaskBase {
 public:
  BHAnimateSYmbolOnReelTask(std::string symbolId, std::string, std::int32_t reel,
                            IVisibleStoppedTilesModel& tiles, IHitPresenter& presenter,
                            SpinRequestedSignal& spinRequested)
      : BHAnimateSymbolTaskBase(std::move(symbolId), reel, tiles, presenter, spinRequested) {}
};

// Reaches the symbol on every reel but animates no meter, because the -1 it passes matches none of
// the meter reels.
class BHAnimateSymbolTask final : public BHAnimateSymbolTaskBase {
 public:
  BHAnimateSymbolTask(std::string symbolId, std::string, IVisibleStoppedTilesModel& tiles,
                      IHitPresenter& presenter, SpinRequestedSignal& spinRequested)
      : BHAnimateSymbolTaskBase(std::move(symbolId), -1, tiles, presenter, spinRequested) {}
};

// Conditions.

class IsHitHasOcuuredOnReel final : public Sequences::AbstractCondition {
 public:
  IsHitHasOcuuredOnReel(std::int32_t reel, ISpinDataProvider& spinData) : reel(reel), spinData(spinData) {}
  // Looks for the reel's number as a key, such as "3", under the state's "HTWReels" entry; false
  // in any state but the base game and free spins.
  bool isMet() override;

 private:
  std::int32_t reel;
  ISpinDataProvider& spinData;
};

// Whether the hit tokens paid anything, whether or not win lines paid as well.
class IsHitInCUrrentWIn final : public Sequences::AbstractCondition {
 public:
  IsHitInCUrrentWIn(ISpinDataProvider& spinData, IFreeSpinsModel& freeSpins)
      : spinData(spinData), freeSpins(freeSpins) {}
  bool isMet() override;

 private:
  ISpinDataProvider& spinData;
  IFreeSpinsModel& freeSpins;
};

// What the two conditions below judge a hit from.
class HitCondition : public Sequences::AbstractCondition {
 public:
  HitCondition(ISpinDataProvider& spinData, IFreeSpinsModel& freeSpins, ISpinService& spins,
               IWinDataProvider& wins)
      : spinData(spinData), freeSpins(freeSpins), spins(spins), wins(wins) {}

 protected:
  ISpinDataProvider& spinData;
  // Read only in free spins.
  IFreeSpinsModel& freeSpins;
  // Read only in the base game, as is wins: the session's win is set against whether the win data
  // has one.
  ISpinService& spins;
  IWinDataProvider& wins;
};

// In free spins a token win of at least 1 is enough; the spin's own win is not looked at.
class IsHitWithoutWinLine final : public HitCondition {
 public:
  using HitCondition::HitCondition;
  bool isMet() override;
};

// Stricter in free spins than the condition above: it also needs an entry on a reel other than 1
// and 3, and a spin whose total win is 0.
class IsHitOnly final : public HitCondition {
 public:
  using HitCondition::HitCondition;
  bool isMet() override;
};

// Tests the current spin's total win and nothing else, so the flow must ask it in free spins, at a
// point where the wilds matter.
class BHHasWildWininFS final : public Sequences::AbstractCondition {
 public:
  explicit BHHasWildWininFS(ISpinDataProvider& spinData) : spinData(spinData) {}
  // Reads the result directly, so a spin result must already exist when this is asked.
  bool isMet() override { return spinData.CurrentSpinResult()->WinData.TotalWin > 0; }

 private:
  ISpinDataProvider& spinData;
};

}  // namespace Qor::Slots::BirchHollow
