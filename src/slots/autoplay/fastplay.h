#pragma once

#include "slots/sequences/task.h"

namespace Qor::Slots::GameFeatures::Fastplay {

// The player's switch for quicker spins without anticipation. Every game starts with it off.
class IFastplayModel {
 public:
  virtual ~IFastplayModel() = default;

  virtual void ToggleFastPlay() = 0;
  virtual bool IsEnabled() const = 0;

  Core::Event<bool> Updated;
};

class FastplayModel final : public Core::Object, public IFastplayModel {
 public:
  void ToggleFastPlay() override { SetEnabled(!enabled); }
  bool IsEnabled() const override { return enabled; }
  // Raises Updated even when nothing changes.
  void SetEnabled(bool value) {
    enabled = value;
    Updated.Raise(value);
  }

 private:
  bool enabled = false;
};

// Bound in the container for other conditions to use; flows cannot name it.
class IsFastplayCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsFastplayCondition(IFastplayModel& model) : model(model) {}

  bool isMet() override { return model.IsEnabled(); }

 private:
  IFastplayModel& model;
};

}  // namespace Qor::Slots::GameFeatures::Fastplay

namespace Qor::Slots {
using GameFeatures::Fastplay::IFastplayModel;
using GameFeatures::Fastplay::IsFastplayCondition;
}  // namespace Qor::Slots
