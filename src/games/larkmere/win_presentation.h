#pragma once

// The title's win-line loop: the kit's, with the random and wandering wilds on a line winning with it.
#include <vector>

#include "slots/coin_pixie/award_model.h"
#include "slots/win_lines/loopers.h"

namespace Qor::Slots::Larkmere {

class ILMRandomWildsModel;
class ILMWonderingWildFeature;

class LMWinlinesAnimatorLooper final : public InformationPhase::WinLinesLooperBase,
                                       public InformationPhase::IWinLinesAnimationLooper {
 public:
  static void Describe(Core::TypeTable<LMWinlinesAnimatorLooper>& type);
  void InitWilds(Features::CoinPixie::ICoinPixieAwardModel* award, ILMRandomWildsModel& random,
                 ILMWonderingWildFeature& wandering);

  void StartLooping(std::vector<WinLineVO> winLineVOs,
                    const InformationPhase::LoopingOptions& options) override;
  void StopLooping(Core::Action<> onStopComplete) override { End(std::move(onStopComplete)); }
  // The wilds on these cells play their win.
  void PlayWildWins(const std::vector<GridCoord>& cells) const;

 private:
  void DrawLine(const WinLineVO& line, std::size_t position) override;
  void AnimateLine(const WinLineVO& line) override;

  Features::CoinPixie::ICoinPixieAwardModel* award = nullptr;
  Core::Ref<ILMRandomWildsModel> randomWilds;
  Core::Ref<ILMWonderingWildFeature> wanderingWilds;
};

}  // namespace Qor::Slots::Larkmere
