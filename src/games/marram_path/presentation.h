#pragma once

#include "games/marram_path/features.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/win_lines/loopers.h"

namespace Qor::Slots::MarramPath {

// The title's loop is the kit's looper interface; the flow's tasks resolve it under that name.
using IMRPWinLinesAnimatorLooper = InformationPhase::IWinLinesAnimationLooper;

// The kit's line loop, with the sticky wilds on each line shining as it is shown: those of the base game's
// bet, and in free spins those that the boosters placed.
class MRPWinlinesAnimatorLooper final : public InformationPhase::WinLinesAnimationLooper {
 public:
  static void Describe(Core::TypeTable<MRPWinlinesAnimatorLooper>& type);
  explicit MRPWinlinesAnimatorLooper(Features::CoinPixie::ICoinPixieAwardModel* award)
      : WinLinesAnimationLooper(award) {}
  void Init(IMRPStickyWildsModel& stickyWilds, IMRPFreeSpinsFeatureHandler& freeSpins);

 private:
  void AnimateLine(const WinLineVO& line) override;

  Core::Ref<IMRPStickyWildsModel> stickyWilds;
  Core::Ref<IMRPFreeSpinsFeatureHandler> freeSpins;
};

// Every sticky wild on the cells plays its win animation; in free spins, also those of the boosters.
void AnimateStickyWilds(const std::vector<GridCoord>& cells, const IMRPStickyWildsModel& stickyWilds,
                        const IMRPFreeSpinsFeatureHandler& freeSpins, const ISpinDataProvider& spins);

}  // namespace Qor::Slots::MarramPath
