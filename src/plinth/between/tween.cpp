/*
 * Supplies the blending functions of the tweens for whole numbers, rotations and plain timers.
 */
#include "plinth/between/tween.h"

#include <cmath>

#include "core/numbers.h"

namespace Between {

// 0 to 10 at 0.25 gives 2.5 and so 2; 0 to -10 gives -2.5 and so -3.
std::int32_t LerpFunction::IntLerp(std::int32_t start, std::int32_t end, float percent) {
  const float value = Engine::LerpUnclamped(static_cast<float>(start), static_cast<float>(end), percent);
  return Core::Saturate<std::int32_t>(std::floor(value));
}

namespace Runtime {
namespace {

Engine::Quat BlendRotations(Engine::Quat start, Engine::Quat end, float percent) {
  // A quaternion and its negative are the same rotation; a negative dot product means that the
  // other sign is nearer.
  const Engine::Quat nearEnd = glm::dot(start, end) < 0 ? -end : end;
  // The weighted sum can be shorter than 1: about 0.71 halfway when the dot product is 0.
  return glm::normalize(start * (1 - percent) + nearEnd * percent);
}

}  // namespace

IntTween::IntTween(std::int32_t start, std::int32_t end, float duration, EaseFunc easeFunc)
    : Tween(start, end, duration, {LerpFunction::IntLerp, "LerpFunction", "IntLerp"}, std::move(easeFunc)) {}

QuaternionTween::QuaternionTween(Engine::Quat start, Engine::Quat end, float duration, EaseFunc easeFunc)
    : Tween(start, end, duration, {BlendRotations, "QuaternionTween", "BlendRotations"},
            std::move(easeFunc)) {}

// No easing is passed, so the value stays linear: a timer of 3 seconds holds 1.5 halfway.
TimerTween::TimerTween(float duration)
    : Tween(0, duration, duration, {&Engine::Lerp<float>, "Engine", "Lerp"}) {}

}  // namespace Runtime
}  // namespace Between
