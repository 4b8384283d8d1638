// Clips of rotation, scale and movement built in code, and played on a node's clip player. Their curves are
// addressed by the property paths "localPosition.x" to ".z", "localScale.x" to ".z" and "localRotation.x"
// to ".w" (the components of the local rotation's quaternion), which stand for the node's own position,
// scale and rotation.
#pragma once

#include <string>
#include <string_view>

#include "core/routine.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/motion.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace com::qorgames::videobingo {

// The record handed to a clip's completion handler.
class ILegacyAnimVO {
 public:
  virtual ~ILegacyAnimVO() = default;
  Core::Ref<Engine::Node> go;
  bool boolFlag = false;
  std::int32_t intFlag = 0;
};

class LegacyAnimVO final : public ILegacyAnimVO {};

using LegacyAnimCallback = Core::Action<const ILegacyAnimVO&>;

class LegacyAnimator final : public Engine::Component {
 public:
  static constexpr int ROTATION_FACTOR = 3;

  static void Describe(Core::TypeTable<LegacyAnimator>& type);

  // Sets the curve of one of the property paths above on the node at `relativePath` (empty for the node
  // that plays the clip), replacing any curve it had. Any other path is an invalid_argument.
  static void SetCurve(Engine::AnimationClip& clip, std::string_view relativePath,
                       std::string_view propertyName, Engine::Curve curve);

  // Four curves on the rotation's quaternion: the first key holds the start; the next ones a third, two
  // thirds and all of the end rotation, each Euler angle scaled.
  static Core::Own<Engine::AnimationClip> GetRotationAnim(Engine::Vec3 fromRotation, Engine::Vec3 toRotation,
                                                          float startTime, float endTime);
  static Core::Own<Engine::AnimationClip> GetScaleAnim(Engine::Vec3 from, Engine::Vec3 to,
                                                       float startDuration, float endDuration);
  static Engine::AnimationClip& AppendScaleAnim(Engine::AnimationClip& clip, Engine::Vec3 from,
                                                Engine::Vec3 to, float startDuration, float endDuration);
  static Core::Own<Engine::AnimationClip> GetMoveAnim(Engine::Vec3 from, Engine::Vec3 to, float startDuration,
                                                      float endDuration);
  static Engine::AnimationClip& AppendMoveAnim(Engine::AnimationClip& clip, Engine::Vec3 from,
                                               Engine::Vec3 to, float startDuration, float endDuration);
  // With `fireEvent`, the clip calls OnAnimationComplete with its name at 0.9 seconds.
  static void PlayAnim(Engine::ClipPlayer& animation, const Core::Own<Engine::AnimationClip>& animClip,
                       const std::string& animationName, bool fireEvent);
  void OnAnimationComplete(std::string animName);
};

class LegacyAnimatorManager final : public Engine::Component {
 public:
  // The handler, when given, runs 0.1 seconds after the clip's length, whether or not it was stopped.
  void PlayAnimation(Engine::ClipPlayer& animation, const Core::Own<Engine::AnimationClip>& clip,
                     LegacyAnimCallback callBack, std::shared_ptr<ILegacyAnimVO> callBackParams);
  static Core::Routine OnAnimationComplete(float duration, LegacyAnimCallback callBack,
                                           std::shared_ptr<ILegacyAnimVO> callBackParams);
};

}  // namespace com::qorgames::videobingo
