#pragma once

#include <string>
#include <vector>

#include "core/callback.h"
#include "slots/spin/data.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::InformationPhase {

struct LoopingOptions {
  bool withDarkOverlay = false;
  bool withAudio = false;
  bool shouldShowMessage = false;
  bool withIconsOnMessage = false;
  std::string messageContainerId;
  std::string messageFormat;
  Utils::CoinFormat coinFormat{};
  bool withWaysMessageFormat = false;
  std::string waysMessageFormat;
  Utils::CoinFormat winLineCoinFormat{};
};

// Shows the win lines one after another, over and over, while the game is idle.
class IWinLinesAnimationLooper {
 public:
  virtual ~IWinLinesAnimationLooper() = default;
  virtual void StartLooping(std::vector<WinLineVO> winLineVOs, const LoopingOptions& options) = 0;
  virtual void StopLooping(Core::Action<> onStopComplete) = 0;
};

}  // namespace Qor::Slots::InformationPhase
