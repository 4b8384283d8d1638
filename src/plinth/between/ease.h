#pragma once

#include <memory>

#include "plinth/between/named_function.h"

namespace Between {

// From linear to eased progress.
using EaseFunc = NamedFunction<float, float>;

// A family of easing curves. Progress outside 0 to 1 goes through the formulas unclamped.
class IEase {
 public:
  virtual ~IEase() = default;

  virtual float In(float percent) const = 0;
  virtual float Out(float percent) const = 0;
  virtual float InOut(float percent) const = 0;

  // The variants in the form that a tween takes: `Ease::Back().OutFunc()`. The family must outlive them.
  EaseFunc InFunc() const;
  EaseFunc OutFunc() const;
  EaseFunc InOutFunc() const;
};

// A family that derives the variants it was not given.
class GenericEaseImpl final : public IEase {
 public:
  // Throws std::invalid_argument when given neither an in nor an out function.
  GenericEaseImpl(EaseFunc easeInFunc, EaseFunc easeOutFunc, EaseFunc easeInOutFunc = {});

  static GenericEaseImpl From(EaseFunc easeInFunc, EaseFunc easeOutFunc, EaseFunc easeInOutFunc = {});
  static GenericEaseImpl FromIn(EaseFunc easeInFunc, EaseFunc easeInOutFunc = {});
  static GenericEaseImpl FromOut(EaseFunc easeOutFunc, EaseFunc easeInOutFunc = {});

  float In(float percent) const override;
  float Out(float percent) const override;
  float InOut(float percent) const override;

 private:
  float GenericIn(float percent) const;
  float GenericOut(float percent) const;
  float GenericInOut(float percent) const;

  EaseFunc easeInFunc;
  EaseFunc easeOutFunc;
  EaseFunc easeInOutFunc;
};

namespace Ease {

float Linear(float percent);
EaseFunc LinearFunc();

const IEase& Quad();
const IEase& Cubic();
const IEase& Quart();
const IEase& Quint();
const IEase& Sine();
// Unlike the other families, In starts fast and Out slowly; authored timings rely on it.
const IEase& Expo();
const IEase& Circ();
const IEase& Back();
const IEase& Elastic();
const IEase& Bounce();

namespace Generic {

std::unique_ptr<IEase> Create(EaseFunc easeInFunc, EaseFunc easeOutFunc, EaseFunc easeInOutFunc = {});
std::unique_ptr<IEase> CreateFromIn(EaseFunc easeInFunc, EaseFunc easeInOutFunc = {});
std::unique_ptr<IEase> CreateFromOut(EaseFunc easeOutFunc, EaseFunc easeInOutFunc = {});

float Reverse(float percent, const EaseFunc& easeFunc);
float InOut(float percent, const EaseFunc& out);

}  // namespace Generic
}  // namespace Ease
}  // namespace Between
