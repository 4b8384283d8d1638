// The classic wheel's values: a list of wheel spins and their total.
#pragma once

#include <optional>
#include <vector>

#include "games/shared/zel_wheel/prize_wheel.h"

namespace Qor::Slots::ZelClassic {

using ZelWheel::IPrizeWheelExecutor;
using ZelWheel::IPrizeWheelModel;
using ZelWheel::IPrizeWheelPresenter;
using ZelWheel::IPrizeWheelView;
using ZelWheel::PrizeWheelConfiguration;
using ZelWheel::PrizeWheelPresenter;
using ZelWheel::PrizeWheelSpin;
using ZelWheel::PrizeWheelView;
using ZelWheel::ZelPaytableView;

namespace ZelClassicValues {
inline constexpr char PRIZES[] = "prizes";
inline constexpr char TOTAL_WIN[] = "totalWin";
inline constexpr int NUMBER_OF_LINES = 5;
}  // namespace ZelClassicValues

// The wheel's values in a result, as the backend sends them; a null total counts as none won.
struct ZelClassicGameValues {
  std::vector<PrizeWheelSpin> prizes;
  std::optional<std::int64_t> totalWin;
};

// Every spin of the wheel that a result lists, with their total.
class PrizeWheelModel final : public ZelWheel::PrizeWheelModelBase {
 public:
  using PrizeWheelModelBase::PrizeWheelModelBase;

 private:
  void Read(const Core::Value& values) override;
};

}  // namespace Qor::Slots::ZelClassic
