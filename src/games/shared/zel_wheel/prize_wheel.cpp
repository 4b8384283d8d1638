#include "games/shared/zel_wheel/prize_wheel.h"

#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"

namespace Qor::Slots::ZelWheel {

PrizeWheelModelBase::PrizeWheelModelBase(ISpinDataProvider& spinData, PrizeWheelConfiguration config)
    : config(std::move(config)) {
  spinData.SpinDataUpdated.Add(this,
                               [this, &spinData] { Read(spinData.CurrentSpinResult()->GameSpecificValues); });
}

// A reply that names a slice the wheel does not have would otherwise stop the message that tells its prize,
// and the wheel's phase with it.
int PrizeWheelModelBase::CurrentMultiplier() const {
  const std::int32_t slice = CurrentPrizeWheelSpin.id;
  if (Core::HasIndex(config.wheelPrizes, slice)) return Core::At(config.wheelPrizes, slice);
  Core::LogError(Core::Format("The prize wheel has no multiplier for the slice {0}", slice));
  return 0;
}

PrizeWheelSpin PrizeWheelModelBase::DispatchNextPrizeWheelSpin() {
  CurrentPrizeWheelSpin = prizes.at(0);
  prizes.pop_front();
  return CurrentPrizeWheelSpin;
}

void PrizeWheelView::Describe(Core::TypeTable<PrizeWheelView>& type) {
  type.Base<Engine::Component>()
      .Inject(&PrizeWheelView::Init)
      .Field("prizeWheelTransform", &PrizeWheelView::prizeWheelTransform);
}

// The landing turns count whole degrees; the slices that they count start at the first slice's id.
void PrizeWheelView::Spin(int prizeIndex, int prizesCount) {
  const int slices = prizesCount - firstSliceId;
  const int degreesPerSlice = slices <= 0 ? 0 : 360 / slices;
  prizeWheelTransform->SetLocalEuler({0, 0, degreesPerSlice * (prizeIndex - firstSliceId)});
}

void ZelPaytableView::Describe(Core::TypeTable<ZelPaytableView>& type) {
  using Self = ZelPaytableView;
  type.Base<Engine::Component>()
      .Field("animator", &Self::animator)
      .Field("parameter", &Self::parameter)
      .Method("OpenPaytable", &Self::OpenPaytable)
      .Method("ClosePaytable", &Self::ClosePaytable);
}

}  // namespace Qor::Slots::ZelWheel
