/*
 * Turns each spin result into a list of wheel spins, hands them out from the front and turns the
 * wheel's node to a slice. A raised SpinDataUpdated leads to Read, which refills the list;
 * DispatchNextPrizeWheelSpin then removes one entry per call. That call needs at least one spin
 * left in the list.
 */
#include "games/classic_wheel/prize_wheel.h"

namespace Qor::Slots::ZelClassic {

PrizeWheelModel::PrizeWheelModel(ISpinDataProvider& spinData, PrizeWheelConfiguration config)
    : config(std::move(config)) {
  spinData.SpinDataUpdated.Add(this,
                               [this, &spinData] { Read(spinData.CurrentSpinResult()->GameSpecificValues); });
}

void PrizeWheelModel::Read(const Core::Value& values) {
  // A result without this key leaves the earlier list and its total as they were.
  if (values.Contains(ZelClassicValues::PRIZES)) {
    prizes.clear();
    for (const Core::Value& spin : values[ZelClassicValues::PRIZES].Items())
      prizes.push_back({spin["id"].ToInt32(), spin["prize"].ToInt64()});
    TotalPrizes = PrizesRemaining();
  }
  if (values.Contains(ZelClassicValues::TOTAL_WIN))
    TotalWin = values[ZelClassicValues::TOTAL_WIN].TryInt64().value_or(0);
}

PrizeWheelSpin PrizeWheelModel::DispatchNextPrizeWheelSpin() {
  CurrentPrizeWheelSpin = prizes.at(0);
  prizes.pop_front();
  return CurrentPrizeWheelSpin;
}

void PrizeWheelView::Describe(Core::TypeTable<PrizeWheelView>& type) {
  type.Base<Engine::Component>()
      .Inject(&PrizeWheelView::Init)
      .Field("prizeWheelTransform", &PrizeWheelView::prizeWheelTransform);
}

void PrizeWheelView::Spin(int prizeIndex, int prizesCount) {
  // Whole degrees: 8 slices give 45, so index 3 turns the wheel to 135. A count of zero gives 0
  // instead of dividing by zero.
  const int degreesPerSlice = prizesCount == 0 ? 0 : 360 / prizesCount;
  prizeWheelTransform->SetLocalEuler({0, 0, degreesPerSlice * prizeIndex});
}

void ZelPaytableView::Describe(Core::TypeTable<ZelPaytableView>& type) {
  using Self = ZelPaytableView;
  type.Base<Engine::Component>()
      .Field("animator", &Self::animator)
      .Field("parameter", &Self::parameter)
      .Method("OpenPaytable", &Self::OpenPaytable)
      .Method("ClosePaytable", &Self::ClosePaytable);
}

}  // namespace Qor::Slots::ZelClassic
