#pragma once

#include <cstdint>

#include "core/event.h"

namespace Qor::Slots::GiftedSpins {

// Counts the gifted spins that are still to be played.
class IGiftedSpinsModel {
 public:
  virtual ~IGiftedSpinsModel() = default;

  virtual bool IsGiftedSpins() const = 0;
  virtual std::int32_t SpinsLeft() const = 0;
  virtual void UpdateGiftedSpinsModel() = 0;
  virtual void TriggerGiftSpinCompletion() = 0;
  virtual void RequestSpins(std::int32_t spinsRequested) = 0;
  // The last one has been counted, and the completion is not announced yet.
  virtual bool IsAllSpinExecuted() const = 0;

  Core::Event<> GiftedSpinsUpdated;
  Core::Event<> OnSpinsCompleted;
};

}  // namespace Qor::Slots::GiftedSpins
