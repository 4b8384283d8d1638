#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "slots/animation/state_events.h"
#include "slots/providers/free_spins_model.h"

// Two discs that reveal the spins and the multiplier which the backend has already awarded.
namespace Qor::Slots::GameFeatures::Freespins {

// Each list starts with the segment that is under the pointer while its disc is not turned.
struct BonusWheelConfigurationVO {
  static void Describe(Core::TypeTable<BonusWheelConfigurationVO>& type);

  std::vector<int> FreeSpinsValuesInClockWiseOrder;
  std::vector<int> MultiplierValuesInClockWiseOrder;
};

struct TQBonusValuesVO {
  int FreeSpinsValue = 0;
  int MultipliersValue = 0;
};

class IBonusWheelPM {
 public:
  virtual ~IBonusWheelPM() = default;
  // Throws unless the latest result awards free spins.
  virtual TQBonusValuesVO GetBonusValues() const = 0;
};

class BonusWheelPM final : public Core::Object, public IBonusWheelPM {
 public:
  explicit BonusWheelPM(IFreeSpinsModel& freeSpinsModel) : freeSpinsModel(freeSpinsModel) {}

  TQBonusValuesVO GetBonusValues() const override;

 private:
  IFreeSpinsModel& freeSpinsModel;
};

class TQBonusWheelOutroCompletedEvent final : public MechanimAnimationEvent {};

// The wheel's animation spins the discs' parents by whole turns; this turns the discs within them.
class TQBonusWheel : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TQBonusWheel>& type);
  void Init(IBonusWheelPM& pm, const BonusWheelConfigurationVO& configuration);

  // For the animation to call.
  void SetReelsInPlace();
  // Throws when the disc has no such segment.
  static void RotateDisc(Engine::Node& wheel, const std::vector<int>& values, int target);

  Core::Ref<Engine::Node> FreeSpinsWheel;
  Core::Ref<Engine::Node> MultiplierWheel;
  Core::Ref<Engine::Animator> MainGameAnimator;

 private:
  Core::Ref<IBonusWheelPM> bonusWheelPm;
  BonusWheelConfigurationVO wheelConfigurationVo;
};

}  // namespace Qor::Slots::GameFeatures::Freespins
