// A rig of parts whose named animations are clips of the clip player on the same node. It reports the
// length of each animation, which the boosts wait on.
#pragma once

#include <string>

#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"

namespace com::qorgames::videobingo {

class SkeletonAnimation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SkeletonAnimation>& type);

  // Plays the animation from its first pose and answers its length in seconds at the rig's speed. A name
  // that the rig lacks, or a clip of no length, is logged and answers 0.
  float SetAnimation(const std::string& name, bool loop);
  // The animation that plays starts again from its first pose.
  void SetToSetupPose();
  // Its length at the rig's speed; 0 for a name that the rig lacks.
  float Duration(const std::string& name) const;
  bool IsPlaying() const;
  const std::string& AnimationName() const { return animationName; }

  // The drawing layer that the game puts the rig on; kept for the authoring tool.
  std::string sortingLayer;

 private:
  Engine::ClipPlayer* Player() const;

  std::string animationName;
  bool looping = false;
};

}  // namespace com::qorgames::videobingo
