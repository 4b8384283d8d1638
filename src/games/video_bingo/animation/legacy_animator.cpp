#include "games/video_bingo/animation/legacy_animator.h"

#include <stdexcept>

#include "core/runtime.h"
#include "engine/animation/curve.h"

namespace com::qorgames::videobingo {
void LegacyAnimator::Describe(Core::TypeTable<LegacyAnimator>& type) {
  type.Base<Engine::Component>().Method("OnAnimationComplete", &LegacyAnimator::OnAnimationComplete);
}

Core::Own<Engine::AnimationClip> LegacyAnimator::GetRotationAnim(Engine::Vec3 fromRotation,
                                                                 Engine::Vec3 toRotation, float startTime,
                                                                 float endTime) {
  static constexpr const char* kFields[] = {"rotationX", "rotationY", "rotation"};
  auto clip = Core::Make<Engine::AnimationClip>();
  for (int axis = 0; axis < 3; ++axis) {
    Engine::Curve curve;
    curve.AddKey(startTime, fromRotation[axis]);
    for (int i = 1; i <= ROTATION_FACTOR; ++i) {
      curve.AddKey(endTime * static_cast<float>(i) / ROTATION_FACTOR,
                   toRotation[axis] * static_cast<float>(i) / ROTATION_FACTOR);
    }
    clip->motion.SetCurve("", kFields[axis], 0, curve);
  }
  return clip;
}

Core::Own<Engine::AnimationClip> LegacyAnimator::GetScaleAnim(Engine::Vec3 from, Engine::Vec3 to,
                                                              float startDuration, float endDuration) {
  auto clip = Core::Make<Engine::AnimationClip>();
  AppendScaleAnim(*clip, from, to, startDuration, endDuration);
  return clip;
}

Engine::AnimationClip& LegacyAnimator::AppendScaleAnim(Engine::AnimationClip& clip, Engine::Vec3 from,
                                                       Engine::Vec3 to, float startDuration,
                                                       float endDuration) {
  for (int axis = 0; axis < 3; ++axis) {
    clip.motion.SetCurve("", "scale", axis,
                         Engine::Curve::EaseInOut(startDuration, from[axis], endDuration, to[axis]));
  }
  return clip;
}

Core::Own<Engine::AnimationClip> LegacyAnimator::GetMoveAnim(Engine::Vec3 from, Engine::Vec3 to,
                                                             float startDuration, float endDuration) {
  auto clip = Core::Make<Engine::AnimationClip>();
  AppendMoveAnim(*clip, from, to, startDuration, endDuration);
  return clip;
}

Engine::AnimationClip& LegacyAnimator::AppendMoveAnim(Engine::AnimationClip& clip, Engine::Vec3 from,
                                                      Engine::Vec3 to, float startDuration,
                                                      float endDuration) {
  static constexpr const char* kFields[] = {"x", "y", "z"};
  for (int axis = 0; axis < 3; ++axis) {
    clip.motion.SetCurve("", kFields[axis], 0,
                         Engine::Curve::EaseInOut(startDuration, from[axis], endDuration, to[axis]));
  }
  return clip;
}

void LegacyAnimator::PlayAnim(Engine::ClipPlayer& animation, const Core::Own<Engine::AnimationClip>& animClip,
                              const std::string& animationName, bool fireEvent) {
  if (fireEvent) {
    Engine::TimedCall call;
    call.time = 0.9f;
    call.method = "OnAnimationComplete";
    call.argument = animationName;
    animClip->motion.AddCall(call);
  }
  animation.AddClip(animationName, animClip);
  animation.Play(animationName);
}

void LegacyAnimator::OnAnimationComplete(std::string animName) {
  Core::LogError("[ Legacy Animator - On Animation Complete ] - " + animName);
}

void LegacyAnimatorManager::PlayAnimation(Engine::ClipPlayer& animation,
                                          const Core::Own<Engine::AnimationClip>& clip,
                                          LegacyAnimCallback callBack,
                                          std::shared_ptr<ILegacyAnimVO> callBackParams) {
  if (!clip) throw std::invalid_argument("No clip to play");
  const float length = clip->Length();
  const std::string name = clip->AssetName();
  if (animation.FindClip(name) == nullptr || name.empty()) animation.AddClip(name, clip);
  animation.Play(name);
  if (callBack)
    StartRoutine(OnAnimationComplete(length + 0.1f, std::move(callBack), std::move(callBackParams)));
}

Core::Routine LegacyAnimatorManager::OnAnimationComplete(float duration, LegacyAnimCallback callBack,
                                                         std::shared_ptr<ILegacyAnimVO> callBackParams) {
  co_await Core::Seconds(duration);
  if (callBackParams) callBack(*callBackParams);
}

}  // namespace com::qorgames::videobingo
