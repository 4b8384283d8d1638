#pragma once

#include <cstdint>

namespace Qor::Slots::Animation {

// Counts a token amount up, or down, at an even pace.
class ICountUpTween {
 public:
  virtual ~ICountUpTween() = default;

  virtual void Init(std::int64_t valueFrom, std::int64_t valueTo, float timeInSeconds) = 0;
  // Returns the new current value.
  virtual std::int64_t Tick(float deltaTime) = 0;
  virtual std::int64_t CurrentValue() const = 0;
  virtual bool IsFinished() const = 0;

  // The seconds by which the last tick that reached the end overshot it.
  double LastTickExcessTime = 0;
};

// Has no identity, so it can be a plain member.
class CountUpTween final : public ICountUpTween {
 public:
  void Init(std::int64_t valueFrom, std::int64_t valueTo, float timeInSeconds) override;
  std::int64_t Tick(float deltaTime) override;
  std::int64_t CurrentValue() const override;
  bool IsFinished() const override { return elapsedTime >= tweenDuration; }

  std::int64_t FromValue = 0;
  std::int64_t ToValue = 0;

 private:
  double tweenDuration = 0;
  double elapsedTime = 0;
};

}  // namespace Qor::Slots::Animation
