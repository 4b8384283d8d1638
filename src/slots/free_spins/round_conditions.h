// What a flow asks after a spin to learn where it stands in a round of free spins.
#pragma once

#include <optional>

#include "slots/game_states/names.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GameFeatures::Freespins::Conditions {

// Compares the modes of the spin just played and of the next one. An empty mode stands for any.
class GameModeCondition : public Sequences::AbstractCondition {
 public:
  using Mode = GameStates::GameModeEnum;

  // A side left empty passes without its mode being read from the spin data.
  bool isMet() override;

 protected:
  GameModeCondition(ISpinDataProvider& spinData, std::optional<Mode> played, std::optional<Mode> next)
      : spinData(spinData), played(played), next(next) {}

 private:
  ISpinDataProvider& spinData;
  std::optional<Mode> played;
  std::optional<Mode> next;
};

// A free spin with another after it, so not the last one.
class IsFreespinsCondition : public GameModeCondition {
 public:
  explicit IsFreespinsCondition(ISpinDataProvider& spinData)
      : GameModeCondition(spinData, Mode::FREESPINS, Mode::FREESPINS) {}
};

// Met on the last free spin too, because the next mode is left open.
class IsThisRoundFreespinsCondition final : public GameModeCondition {
 public:
  explicit IsThisRoundFreespinsCondition(ISpinDataProvider& spinData)
      : GameModeCondition(spinData, Mode::FREESPINS, {}) {}
};

// Looks only ahead, so it is met on the spin that leads into a round and on free spins with
// another to follow.
class IsNextRoundFreespinsCondition final : public GameModeCondition {
 public:
  explicit IsNextRoundFreespinsCondition(ISpinDataProvider& spinData)
      : GameModeCondition(spinData, {}, Mode::FREESPINS) {}
};

// Met after the last free spin that returns to the base game, and equally between two ordinary
// spins.
class IsNextRoundBaseGameCondition final : public GameModeCondition {
 public:
  explicit IsNextRoundBaseGameCondition(ISpinDataProvider& spinData)
      : GameModeCondition(spinData, {}, Mode::BASEGAME) {}
};

// Met only on the step from the base game into free spins, not on the free spins that follow.
class IsNextRoundEnterFreespinsCondition final : public GameModeCondition {
 public:
  explicit IsNextRoundEnterFreespinsCondition(ISpinDataProvider& spinData)
      : GameModeCondition(spinData, Mode::BASEGAME, Mode::FREESPINS) {}
};

// The opposite step. A last free spin that leads to some mode other than the base game does not
// meet it.
class IsNextRoundExitFreespinsCondition final : public GameModeCondition {
 public:
  explicit IsNextRoundExitFreespinsCondition(ISpinDataProvider& spinData)
      : GameModeCondition(spinData, Mode::FREESPINS, Mode::BASEGAME) {}
};

// Never met on the last free spin.
class IsRetriggeringFreeSpinsCondition final : public IsFreespinsCondition {
 public:
  IsRetriggeringFreeSpinsCondition(ISpinDataProvider& spinData, IFreeSpinsModel& model)
      : IsFreespinsCondition(spinData), model(model) {}

  // Asks the model only after the mode test has passed, and asks whether a retrigger is happening
  // only when the game has that feature.
  bool isMet() override;

 private:
  IFreeSpinsModel& model;
};

// Base for conditions that question the free spins model instead of comparing modes. It keeps a
// reference, so the model must outlive the condition.
class FreeSpinsModelCondition : public Sequences::AbstractCondition {
 public:
  explicit FreeSpinsModelCondition(IFreeSpinsModel& model) : model(model) {}

 protected:
  IFreeSpinsModel& model;
};

// Met when exactly one free spin remains, so the spin still to come is the last. With 0 or 2
// remaining it is not met.
class IsNextRoundLastFreespinsCondition final : public FreeSpinsModelCondition {
 public:
  using FreeSpinsModelCondition::FreeSpinsModelCondition;
  bool isMet() override { return model.RemainingFreeSpins() == 1; }
};

// Relies on the model's own exit state, where IsNextRoundExitFreespinsCondition compares the two
// modes.
class IsPreviousRoundFreespinsCondition final : public FreeSpinsModelCondition {
 public:
  using FreeSpinsModelCondition::FreeSpinsModelCondition;
  bool isMet() override { return model.IsExitingFreeSpins(); }
};

// Throws outside free spins.
class HasWinInFreespinsCondition final : public FreeSpinsModelCondition {
 public:
  using FreeSpinsModelCondition::FreeSpinsModelCondition;
  // A running total of exactly 0 does not count as a win.
  bool isMet() override { return model.GetRunningTotalWin() > 0; }
};

// Looks at the win lines alone, so it can be met in the base game as well as in free spins.
class IsOnlyScattersOnWinLine final : public Sequences::AbstractCondition {
 public:
  explicit IsOnlyScattersOnWinLine(IWinDataProvider& winDataProvider) : winDataProvider(winDataProvider) {}

  bool isMet() override;

 private:
  IWinDataProvider& winDataProvider;
};

}  // namespace Qor::Slots::GameFeatures::Freespins::Conditions
