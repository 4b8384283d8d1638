/*
 * Prepares rigs and starts their animations. The two components look up the rig on their own node
 * and do nothing when it has none, while the free function works on whatever rig it is given.
 */
#include "games/video_bingo/animation/skeleton.h"

#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {

void SkeletonAnimationDataSerialiser::Describe(Core::TypeTable<SkeletonAnimationDataSerialiser>& type) {
  using Self = SkeletonAnimationDataSerialiser;
  type.Base<Engine::Component>()
      .Field("overriddenScale", &Self::overriddenScale)
      .Field("overriddenDefaultMix", &Self::overriddenDefaultMix);
}

void SkeletonAnimationDataSerialiser::OnStart() {
  Engine::Skeleton* skeleton = GetNode().Get<Engine::Skeleton>();
  if (skeleton == nullptr) return;
  skeleton->scale = overriddenScale;
  skeleton->defaultMix = overriddenDefaultMix;
  skeleton->Rebuild();
}

void SpineAutoReset::Describe(Core::TypeTable<SpineAutoReset>& type) {
  type.Base<Engine::Component>();
}

void SpineAutoReset::OnCreate() {
  _skeletonAnimation = GetNode().Get<Engine::Skeleton>();
}

void SpineAutoReset::OnStart() {
  if (_skeletonAnimation) _skeletonAnimation->Started.Add(this, &SpineAutoReset::OnAnimationStart);
}

void SpineAutoReset::OnAnimationStart(const std::string&) {
  StartRoutine(ResetAfterFrames());
}

Core::Routine SpineAutoReset::ResetAfterFrames() {
  for (int frame = 0; frame < FRAMES_BEFORE_RESET; ++frame) co_await Core::EndOfFrame();
  // The rig may have gone during the wait, so the reference is tested again here.
  if (_skeletonAnimation) _skeletonAnimation->SetToSetupPose();
}

float StartRigAnimation(Engine::Skeleton& rig, const std::string& name, bool loop) {
  const float length = rig.Length(name);
  // The length is tested first, so an animation of no length is never set on the rig.
  if (length <= 0 || !rig.SetAnimation(name, loop)) {
    VBLog::LeaveBreadcrumb("[SkeletonAnimation]: " + rig.GetNode().Path() + " has no animation " + name);
    return 0;
  }
  // At a time scale of 1.5 a 3 second animation lasts 2; a scale of 0 or below gives the unscaled
  // length, which avoids a division by zero.
  return rig.timeScale > 0 ? length / rig.timeScale : length;
}

}  // namespace com::qorgames::videobingo
