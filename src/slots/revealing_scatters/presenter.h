/*
 * Defines the data, the two interfaces and the tasks of the scatter reveal. A task starts it
 * through IRevealingScatterExecutor and waits for Completed, while the view follows through
 * IRevealingScatterContainerPM, whose events tell it what to show and whose methods take its
 * reports. RevealingScatterContainerPM implements both sides and so links the task to the view.
 */
#pragma once

#include "engine/animation/curve.h"
#include "slots/animation/ticker.h"
#include "slots/providers/free_spins_model.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/event_task.h"

namespace Qor::Slots::GameFeatures::RevealingScatter {

CORE_ENUM(ScatterAwardType, Multipler, Spins);
// The keys of the award in the free spins' game-specific values.
CORE_ENUM(RevealingScatterValues, freespins, multiplier);
CORE_ENUM(RevealingScatterSound, Loop, ShiftIntoPlace, StartRevealing, Revealed);

// What one scatter reveals: a share of the spins, or the whole multiplier.
struct ScatterInfo {
  ScatterAwardType AwardType{};
  int AwardAmount = 0;
};

struct RevealingScatterVO {
  static void Describe(Core::TypeTable<RevealingScatterVO>& type);

  std::string scatterSymbolID;
  // Seconds between the starts of two reveals; the first has no wait.
  float DelayBetweenReveal = 0.5f;
  // Seconds that the awards stay on show after the last scatter is revealed.
  float TimeToWaitToDispose = 2;
  Engine::Curve SlidingCurve;
};

// Three scatters leave the reels and each shows a part of the free-spins award.
class IRevealingScatterExecutor {
 public:
  virtual ~IRevealingScatterExecutor() = default;
  // Takes the first three tiles. With fewer, it completes at once.
  virtual void ShowScattersFromPosition(TileList scatterPositions, int freespinsAmount,
                                        int multiplierAmount) = 0;
  // Brings back the tiles that the reveal hid.
  virtual void SetScattersVisible() = 0;

  Core::Event<> Completed;
};

// Scatters are numbered from 1, like the reels that they slide to.
class IRevealingScatterContainerPM {
 public:
  virtual ~IRevealingScatterContainerPM() = default;
  // The view's report that the scatters have arrived and the background is ready; it starts the
  // reveals.
  virtual void ScattersInPosition() = 0;
  // The view's last report, sent once its background is gone.
  virtual void ScattersCompleted() = 0;

  // Carries the tile's world position and the scatter's number.
  Core::Event<Engine::Vec2, int> MoveScatterFromPosition;
  Core::Event<int, ScatterInfo> RevealScatter;
};

class RevealingScatterContainerPM final : public Core::Object,
                                          public IRevealingScatterExecutor,
                                          public IRevealingScatterContainerPM {
 public:
  RevealingScatterContainerPM(const RevealingScatterVO& settings, Animation::ITicker& ticker);

  void ShowScattersFromPosition(TileList scatterPositions, int freespins, int multiplier) override;
  void SetScattersVisible() override;
  void ScattersInPosition() override;
  void ScattersCompleted() override { Completed.Raise(); }

 private:
  // One award waiting for its turn.
  struct Delay {
    ScatterInfo scatterInfo;
    float secondsLeft;
    int reelIndex;
  };

  std::vector<ScatterInfo> DrawAwards() const;
  void OnTick(float seconds);

  float delayBetweenReveal;
  int freespinsAmount = 0;
  int multiplierAmount = 0;
  TileList scatterTiles;
  // Holds only reveals still to come; it is empty outside that phase.
  std::vector<Delay> revealScatterDelays;
};

class RevealScatterSymbolsTask : public Sequences::EventTask {
 public:
  // Only the symbol ID is taken from the settings, and it is copied, so they may be a temporary.
  // The three references must outlive the task.
  RevealScatterSymbolsTask(IRevealingScatterExecutor& executor, IVisibleStoppedTilesModel& tiles,
                           IFreeSpinsModel& freeSpins, const RevealingScatterVO& settings)
      : executor(executor), tiles(tiles), freeSpins(freeSpins), symbolId(settings.scatterSymbolID) {}

 private:
  void Wait() override;

  IRevealingScatterExecutor& executor;
  IVisibleStoppedTilesModel& tiles;
  IFreeSpinsModel& freeSpins;
  std::string symbolId;
};

// The same task for one fixed symbol, usable without bound settings.
struct ShowRevealingScatterTask final : RevealScatterSymbolsTask {
  static constexpr char SCATTER_SYMBOL[] = "S";

  // The zeros and the empty curve are placeholders that the base task does not read.
  ShowRevealingScatterTask(IRevealingScatterExecutor& executor, IVisibleStoppedTilesModel& tiles,
                           IFreeSpinsModel& freeSpins)
      : RevealScatterSymbolsTask(executor, tiles, freeSpins, {SCATTER_SYMBOL, 0, 0, {}}) {}
};

}  // namespace Qor::Slots::GameFeatures::RevealingScatter
