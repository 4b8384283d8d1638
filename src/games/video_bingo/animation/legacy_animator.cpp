/*
 * Builds animation clips in code for a node's position, scale and rotation, and plays them on a
 * clip player. The builders turn start and end values into one curve per number and pass each
 * through SetCurve, which translates the property path into the node's own field. The Append
 * builders add to a clip that the caller already has, so one clip can both move and scale. For
 * playing there are two ways to learn of the end: a timed call stored in the clip, or a handler
 * that the manager runs after waiting out the clip's length.
 */
#include "games/video_bingo/animation/legacy_animator.h"

#include <stdexcept>

#include "core/runtime.h"
#include "engine/animation/curve.h"

namespace com::qorgames::videobingo {
// The name registered here is the one PlayAnim writes into its timed call as a string. Change both
// together, as the compiler does not link them.
void LegacyAnimator::Describe(Core::TypeTable<LegacyAnimator>& type) {
  type.Base<Engine::Component>().Method("OnAnimationComplete", &LegacyAnimator::OnAnimationComplete);
}

namespace {

// Names the field and the number within it. Scale and rotation are single fields of several
// numbers, so localScale.y is element 1 of scale; the three position numbers are fields of their
// own and use element 0.
struct LegacyProperty {
  std::string_view path;
  const char* field;
  int element;
};

// Where each property path lands among the node's own animated properties.
constexpr LegacyProperty kProperties[] = {
    {"localPosition.x", "x", 0},
    {"localPosition.y", "y", 0},
    {"localPosition.z", "z", 0},
    {"localScale.x", "scale", 0},
    {"localScale.y", "scale", 1},
    {"localScale.z", "scale", 2},
    {"localRotation.x", "localRotation", 0},
    {"localRotation.y", "localRotation", 1},
    {"localRotation.z", "localRotation", 2},
    {"localRotation.w", "localRotation", 3},
};

// The builders index these lists by axis or component, so their order must stay x, y, z and, for
// rotation, w last, in step with the quaternion's own indexing.
constexpr std::string_view kPositionPaths[] = {"localPosition.x", "localPosition.y", "localPosition.z"};
constexpr std::string_view kScalePaths[] = {"localScale.x", "localScale.y", "localScale.z"};
constexpr std::string_view kRotationPaths[] = {"localRotation.x", "localRotation.y", "localRotation.z",
                                               "localRotation.w"};

float QuatNumber(const Engine::Quat& rotation, int index) {
  return rotation[index];
}

}  // namespace

// Only paths listed in the table are accepted. Any other throws before the clip is touched, so a
// misspelt path shows at once.
void LegacyAnimator::SetCurve(Engine::AnimationClip& clip, std::string_view relativePath,
                              std::string_view propertyName, Engine::Curve curve) {
  for (const LegacyProperty& property : kProperties) {
    if (property.path != propertyName) continue;
    clip.motion.SetCurve(relativePath, property.field, property.element, std::move(curve));
    return;
  }
  throw std::invalid_argument("No node property answers to " + std::string(propertyName));
}

// Gives each of the four quaternion numbers its own curve, with a key for the starting rotation
// and then ROTATION_FACTOR steps towards the end. The steps matter because a quaternion does not
// tell a full turn from none: with 4 steps a full turn gets keys at each quarter and so really
// spins.
Core::Own<Engine::AnimationClip> LegacyAnimator::GetRotationAnim(Engine::Vec3 fromRotation,
                                                                 Engine::Vec3 toRotation, float startTime,
                                                                 float endTime) {
  auto clip = Core::Make<Engine::AnimationClip>();
  const Engine::Quat from = Engine::FromEuler(fromRotation);
  for (int component = 0; component < 4; ++component) {
    Engine::Curve curve;
    curve.AddKey(startTime, QuatNumber(from, component));
    for (int i = 1; i <= ROTATION_FACTOR; ++i) {
      // The cast keeps this from being an integer division, which would give 0 for each step but
      // the last. The last share is 1, so the final key holds the whole turn at endTime.
      const float share = static_cast<float>(i) / ROTATION_FACTOR;
      curve.AddKey(endTime * share, QuatNumber(Engine::FromEuler(toRotation * share), component));
    }
    SetCurve(*clip, "", kRotationPaths[component], std::move(curve));
  }
  return clip;
}

Core::Own<Engine::AnimationClip> LegacyAnimator::GetScaleAnim(Engine::Vec3 from, Engine::Vec3 to,
                                                              float startDuration, float endDuration) {
  auto clip = Core::Make<Engine::AnimationClip>();
  AppendScaleAnim(*clip, from, to, startDuration, endDuration);
  return clip;
}

// Despite their names, the two durations are moments on the clip's timeline: 0.2 and 0.5 give a
// change that lasts 0.3. The same clip is returned, so calls can be chained.
Engine::AnimationClip& LegacyAnimator::AppendScaleAnim(Engine::AnimationClip& clip, Engine::Vec3 from,
                                                       Engine::Vec3 to, float startDuration,
                                                       float endDuration) {
  for (int axis = 0; axis < 3; ++axis) {
    SetCurve(clip, "", kScalePaths[axis],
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
  for (int axis = 0; axis < 3; ++axis) {
    SetCurve(clip, "", kPositionPaths[axis],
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
    // The name travels with the call and arrives as the argument of OnAnimationComplete, which
    // tells apart several clips on one node.
    call.argument = animationName;
    animClip->motion.AddCall(call);
  }
  animation.AddClip(animationName, animClip);
  animation.Play(animationName);
}

void LegacyAnimator::OnAnimationComplete(std::string animName) {
  Core::LogError("[ Legacy Animator - On Animation Complete ] - " + animName);
}

// Plays the clip under its asset name and reports the end by a timer, not by the player: a clip of
// 1.5 seconds calls back after about 1.6. Stopping the player early does not hold the callback
// back. A null clip throws before anything is changed.
void LegacyAnimatorManager::PlayAnimation(Engine::ClipPlayer& animation,
                                          const Core::Own<Engine::AnimationClip>& clip,
                                          LegacyAnimCallback callBack,
                                          std::shared_ptr<ILegacyAnimVO> callBackParams) {
  if (!clip) throw std::invalid_argument("No clip to play");
  const float length = clip->Length();
  const std::string name = clip->AssetName();
  // A name the player already knows is not added again, so clips played on one player need
  // distinct names; a second clip under a known name would play the first.
  if (animation.FindClip(name) == nullptr || name.empty()) animation.AddClip(name, clip);
  animation.Play(name);
  if (callBack)
    StartRoutine(OnAnimationComplete(length + 0.1f, std::move(callBack), std::move(callBackParams)));
}

// Holds the handler and the shared record by value, which keeps both alive through the wait even
// if the caller has let go of them.
Core::Routine LegacyAnimatorManager::OnAnimationComplete(float duration, LegacyAnimCallback callBack,
                                                         std::shared_ptr<ILegacyAnimVO> callBackParams) {
  co_await Core::Seconds(duration);
  // A handler given without a record still runs, with an empty one.
  if (callBackParams) {
    callBack(*callBackParams);
  } else {
    // This record is a temporary that goes when the handler returns, so a handler must not keep a
    // reference to it.
    callBack(LegacyAnimVO());
  }
}

}  // namespace com::qorgames::videobingo
