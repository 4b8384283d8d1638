#pragma once

#include <cstdint>

#include "core/event.h"
#include "slots/animation/ease_type.h"
#include "slots/spin/data.h"

namespace Qor::Slots {

// Keys of a result's game-specific values.
namespace FreespinsValues {
inline constexpr char freespins[] = "freespins";
inline constexpr char freespinsRemaining[] = "freespinsRemaining";
inline constexpr char runningTotalWin[] = "runningTotalWin";
}  // namespace FreespinsValues

namespace FreespinsMultiplierValues {
inline constexpr char multiplier[] = "multiplier";
}

namespace Services::Providers {

// Where the latest result stands in a round of free spins. The counts keep their values after the round.
class IFreeSpinsModel {
 public:
  virtual ~IFreeSpinsModel() = default;

  // At most one of these holds: the result starts the round, is a free spin with another after it, or is
  // the last free spin.
  virtual bool IsEnteringFreespins() const = 0;
  virtual bool IsInFreespins() const = 0;
  virtual bool IsExitingFreeSpins() const = 0;
  virtual bool IsRetriggeringFreespins() const = 0;

  // At the start, or by the latest retrigger.
  virtual std::int32_t FreeSpinsAwarded() const = 0;
  virtual std::int32_t RemainingFreeSpins() const = 0;
  virtual std::int32_t TotalFreeSpins() const = 0;
  virtual std::int32_t FreeSpinsMultiplier() const = 0;

  // The round's win before the latest spin; 0 outside a round.
  virtual std::int64_t LastSpinRunningTotalWin() const = 0;
  // The round's win so far. Throws when the result does not carry it.
  virtual std::int64_t GetRunningTotalWin() const = 0;
  // The win of the spin that started the round.
  virtual std::int64_t BaseGameTotalWin() const = 0;
  // The latest result's map; absent before the first.
  virtual Core::Value GameSpecificValues() const = 0;

  // From the game's FreeSpinsRetriggerConfigVO.
  virtual bool HasRetriggerFeature() const = 0;
  virtual bool RunningTotalShouldIncludeBaseGameWin() const = 0;
  virtual bool ShouldDoInitialRollUp() const = 0;
  virtual bool PlaySoundEachTick() const = 0;
  virtual Slots::EaseType EaseType() const = 0;

  // Raises Updated.
  virtual void UpdateFreeSpinsModel() = 0;

  // After each result, unless the game leaves that to the task "UpdateFreeSpinsCount".
  Core::Event<> Updated;
  Core::Event<> EnteringFreeSpins;
  Core::Event<> ExitingFreeSpins;
};

}  // namespace Services::Providers

using Services::Providers::IFreeSpinsModel;

}  // namespace Qor::Slots
