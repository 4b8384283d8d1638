#pragma once

#include <cstdint>

#include "core/enum.h"
#include "core/event.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::WinTiersSystem {

CORE_ENUM(WinTiers, SmallWin1, SmallWin2, MediumWin1, MediumWin2, BigWin, HugeWin, MegaWin, UltimateWin);

// Celebrates a win with the animation of its tier, while the amount counts up.
class IWinTiersPresentation {
 public:
  virtual ~IWinTiersPresentation() = default;

  virtual bool IsShowingWin() const = 0;
  virtual void ShowWin(WinTiers tier, std::int64_t startingWinAmount, std::int64_t totalWinAmount,
                       float outroTimeDelay, Core::Action<> onCompleteCallback) = 0;
  virtual void Skip(WinSequence::Skip::SkipWinSequenceBehaviour behaviour) = 0;

  Core::Event<std::int64_t> OnWinAmountUpdate;
};

}  // namespace Qor::Slots::WinTiersSystem

namespace Qor::Slots {
using WinTiersSystem::IWinTiersPresentation;
using WinTiersSystem::WinTiers;
}  // namespace Qor::Slots
