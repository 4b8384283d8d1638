/*
 * Registers the animation types and ties the authored notations to the functions that expand them.
 */
#include "engine/animation/register.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_notation.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/motion_notation.h"
#include "engine/animation/skeleton.h"

namespace Engine {

void RegisterAnimation(Core::TypeRegistry& registry) {
  registry.Add<Animator, AnimatorGraph, AnimationClip, ClipPlayer, Skeleton>();
  // AnimatorGraph gets no notation of its own; the other four types are each paired with their
  // expander.
  AddNotation<Animator>(registry, ExpandAnimator);
  AddNotation<AnimationClip>(registry, ExpandAnimationClip);
  AddNotation<ClipPlayer>(registry, ExpandClipPlayer);
  AddNotation<Skeleton>(registry, ExpandSkeleton);
}

}  // namespace Engine
