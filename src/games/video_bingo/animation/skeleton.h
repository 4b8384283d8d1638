// The rigs' set-up: a rig rebuilt at the scale and mix the game plays it at, and one that puts itself back in
// its set-up pose shortly after each animation starts.
#pragma once

#include <string>

#include "core/routine.h"
#include "engine/animation/skeleton.h"

namespace com::qorgames::videobingo {

// Gives the rig of its node the game's scale and mix when it starts, and rebuilds it with them.
class SkeletonAnimationDataSerialiser final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SkeletonAnimationDataSerialiser>& type);

  float overriddenScale = 2;
  float overriddenDefaultMix = 0.2f;

 protected:
  void OnStart() override;
};

// Nine frames after each animation of its node's rig starts, puts the rig back in its set-up pose, so that no
// bone keeps what an earlier animation left it.
class SpineAutoReset final : public Engine::Component {
 public:
  static constexpr int FRAMES_BEFORE_RESET = 9;

  static void Describe(Core::TypeTable<SpineAutoReset>& type);

  Core::Ref<Engine::Skeleton> _skeletonAnimation;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void OnAnimationStart(const std::string& name);
  Core::Routine ResetAfterFrames();
};

// Starts an animation of a rig and answers its length at the rig's speed: 0, with a breadcrumb, for an
// animation that the rig lacks or one of no length.
float StartRigAnimation(Engine::Skeleton& rig, const std::string& name, bool loop);

}  // namespace com::qorgames::videobingo
