#pragma once

namespace Engine::Easing {

// The base formula of each family of easing curves, from linear to eased progress. None clamps.
// The mix of single and double precision is deliberate: count-ups truncate these values.
float QuadIn(float percent);
float CubicIn(float percent);
float QuartIn(float percent);
float QuintIn(float percent);
float SineOut(float percent);
float ExpoIn(float percent);
float CircOut(float percent);
float BackIn(float percent);
float ElasticOut(float percent);
float BounceOut(float percent);

// Turns an in curve into its out curve, and the other way round.
template <class Function>
float Mirror(float percent, const Function& ease) {
  return 1.0f - ease(1.0f - percent);
}

// The in-out curve of a family, given its out curve.
template <class Function>
float InOut(float percent, const Function& out) {
  if (percent < 0.5f) {
    return Mirror(2.0f * percent, out) * 0.5f;
  }
  return out(2.0f * percent - 1.0f) * 0.5f + 0.5f;
}

}  // namespace Engine::Easing
