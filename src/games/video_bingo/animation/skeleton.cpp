#include "games/video_bingo/animation/skeleton.h"

#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {

void SkeletonAnimation::Describe(Core::TypeTable<SkeletonAnimation>& type) {
  type.Base<Engine::Component>().Field("sortingLayer", &SkeletonAnimation::sortingLayer);
}

Engine::ClipPlayer* SkeletonAnimation::Player() const {
  return GetNode().Get<Engine::ClipPlayer>();
}

float SkeletonAnimation::Duration(const std::string& name) const {
  const Engine::ClipPlayer* player = Player();
  if (player == nullptr || player->FindClip(name) == nullptr) return 0;
  const float speed = player->speed > 0 ? player->speed : 1;
  return player->Length(name) / speed;
}

float SkeletonAnimation::SetAnimation(const std::string& name, bool loop) {
  Engine::ClipPlayer* player = Player();
  const float length = Duration(name);
  if (player == nullptr || player->FindClip(name) == nullptr || length <= 0) {
    VBLog::LeaveBreadcrumb("[SkeletonAnimation]: " + GetNode().Path() + " has no animation " + name);
    return 0;
  }
  animationName = name;
  looping = loop;
  // A clip authored without a loop is started again at its end while the rig should loop.
  player->Play(name, Core::Action<>(this, [this, name] {
                 if (looping && animationName == name) SetAnimation(name, true);
               }));
  return length;
}

void SkeletonAnimation::SetToSetupPose() {
  if (!animationName.empty()) SetAnimation(animationName, looping);
}

bool SkeletonAnimation::IsPlaying() const {
  const Engine::ClipPlayer* player = Player();
  return player != nullptr && player->IsPlaying();
}

}  // namespace com::qorgames::videobingo
