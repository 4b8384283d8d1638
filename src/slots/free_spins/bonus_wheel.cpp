/*
 * Turns two discs so that the segments for the awarded spins and multiplier lie under the pointer.
 * SetReelsInPlace reads both values through the presenter, which takes them from the free spins
 * model, and RotateDisc finds each value in its configured list and turns the disc by that many
 * segments. Init has to run first, since it supplies the presenter and the lists.
 */
#include "slots/free_spins/bonus_wheel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/node.h"
#include "slots/free_spins/values.h"

namespace Qor::Slots::GameFeatures::Freespins {

void BonusWheelConfigurationVO::Describe(Core::TypeTable<BonusWheelConfigurationVO>& type) {
  using Self = BonusWheelConfigurationVO;
  type.Field("FreeSpinsValuesInClockWiseOrder", &Self::FreeSpinsValuesInClockWiseOrder)
      .Field("MultiplierValuesInClockWiseOrder", &Self::MultiplierValuesInClockWiseOrder);
}

TQBonusValuesVO BonusWheelPM::GetBonusValues() const {
  const Core::Value freespins = RequiredEntry(freeSpinsModel, FreespinsValues::freespins);
  const Core::Value multiplier = RequiredEntry(freeSpinsModel, FreespinsMultiplierValues::multiplier);
  // Both values are needed: one without the other counts as no award.
  if (!freespins.HasValue() || !multiplier.HasValue()) {
    throw std::invalid_argument(
        "[SpinBonusWheel] No free spins values. Probably running the task at the wrong moment.");
  }
  return {freespins.ToInt32(), multiplier.ToInt32()};
}

void TQBonusWheel::Describe(Core::TypeTable<TQBonusWheel>& type) {
  using Self = TQBonusWheel;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("FreeSpinsWheel", &Self::FreeSpinsWheel)
      .Field("MultiplierWheel", &Self::MultiplierWheel)
      .Field("MainGameAnimator", &Self::MainGameAnimator)
      .Method("SetReelsInPlace", &Self::SetReelsInPlace);
}

void TQBonusWheel::Init(IBonusWheelPM& pm, const BonusWheelConfigurationVO& configuration) {
  bonusWheelPm = pm;
  wheelConfigurationVo = configuration;
}

void TQBonusWheel::SetReelsInPlace() {
  // RotateDisc adds to the present angle, so both discs go back to zero first. Without this a
  // second award would start from where the first one left them.
  FreeSpinsWheel->SetLocalEuler(Engine::Vec3(0));
  MultiplierWheel->SetLocalEuler(Engine::Vec3(0));
  const TQBonusValuesVO award = bonusWheelPm->GetBonusValues();
  RotateDisc(*FreeSpinsWheel, wheelConfigurationVo.FreeSpinsValuesInClockWiseOrder, award.FreeSpinsValue);
  RotateDisc(*MultiplierWheel, wheelConfigurationVo.MultiplierValuesInClockWiseOrder, award.MultipliersValue);
}

void TQBonusWheel::RotateDisc(Engine::Node& wheel, const std::vector<int>& values, int target) {
  const auto segment = std::ranges::find(values, target);
  if (segment == values.end()) {
    throw std::invalid_argument(Core::Format("[TQ Bonus wheel] The value {0} is not configured.", target));
  }
  // With 8 values a segment is 45 degrees, so a target at index 3 adds 135. A value listed twice
  // resolves to its first position. An empty list has already thrown above, so the division never
  // meets zero.
  const float segmentDegrees = 360.0f / static_cast<float>(values.size());
  wheel.SetLocalAngle(wheel.LocalAngle() + segmentDegrees * static_cast<float>(segment - values.begin()));
}

}  // namespace Qor::Slots::GameFeatures::Freespins
