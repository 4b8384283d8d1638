/*
 * Plays named animations on a tree of nodes treated as bones. Build records the set-up pose once
 * and binds the keyed fields while the bones stand in it. SetAnimation then starts a Run, and
 * OnFrame advances it, mixes it with the pose left by the previous animation, runs its calls and
 * raises Completed. Events and calls may change the animation from within, so a Run is shared and
 * `run` is compared again after them.
 */
#include "engine/animation/skeleton.h"

#include <algorithm>
#include <array>

#include "core/runtime.h"

namespace Engine {
namespace {

// A bone's own transform keys are read against its set-up pose.
Motion ToSkeletal(const Motion& motion, bool loop) {
  static constexpr std::array<std::string_view, 7> added = {"at",       "x",         "y",        "z",
                                                            "rotation", "rotationX", "rotationY"};
  static constexpr std::array<std::string_view, 3> multiplied = {"scale", "scaleX", "scaleY"};
  Motion skeletal = motion;
  // Asking for a loop keeps a looping mode the motion already has and only replaces Once.
  if (loop && skeletal.looping == Looping::Once) skeletal.looping = Looping::Repeat;
  if (!loop) skeletal.looping = Looping::Once;
  for (Track& track : skeletal.tracks) {
    // Only plain keys of the bone itself change their meaning: with a rest rotation of 30, a key
    // of 10 shows 40. Tracks of components, tracks with a written mode and those starting from the
    // current value stay as they are.
    if (!track.component.empty() || track.mode != TrackMode::Replace || track.fromCurrent) continue;
    if (std::ranges::find(added, track.field) != added.end()) track.mode = TrackMode::Add;
    if (std::ranges::find(multiplied, track.field) != multiplied.end()) track.mode = TrackMode::Multiply;
  }
  return skeletal;
}

void CollectBones(Node& node, std::vector<Node*>& bones) {
  // The parent goes in before its children, so the first entry is the skeleton's own node, which
  // SetToSetupPose relies on.
  bones.push_back(&node);
  for (const Core::Own<Node>& child : node.Children()) CollectBones(*child, bones);
}

}  // namespace

struct Skeleton::Run {
  std::string name;
  // The playback keeps a pointer to this motion, so the motion is filled in first and the Run
  // stays in one place on the heap.
  Motion motion;
  std::optional<Playback> playback;
  // The pose that the change of animation left, and how far the mix from it has come.
  std::vector<Pose> mixFrom;
  float mixed = 0;
};

void Skeleton::Describe(Core::TypeTable<Skeleton>& type) {
  type.Base<Component>()
      .Field("animations", &Skeleton::animations)
      .Field("startAnimation", &Skeleton::startAnimation)
      .Field("scale", &Skeleton::scale)
      .Field("defaultMix", &Skeleton::defaultMix)
      .Field("timeScale", &Skeleton::timeScale)
      .Method("SetToSetupPose", &Skeleton::SetToSetupPose)
      .Method("ClearAnimation", &Skeleton::ClearAnimation);
}

float Skeleton::Length(std::string_view name) const {
  const auto found = animations.find(name);
  return found != animations.end() ? found->second->Length() : 0;
}

std::vector<Node*> Skeleton::Bones() const {
  std::vector<Node*> bones;
  CollectBones(GetNode(), bones);
  return bones;
}

void Skeleton::Build() {
  // The pose is recorded only the first time, so a later Build does not take an animated pose for
  // the set-up one. The flag is set before SetToSetupPose, which would otherwise call Build again.
  if (!std::exchange(built, true)) {
    for (Node* bone : Bones()) {
      authored.push_back(
          {Core::Ref<Node>(*bone), bone->LocalPosition(), bone->LocalEuler(), bone->LocalScale()});
    }
  }
  SetToSetupPose();
  // Every field that an animation keys is bound while it stands in the set-up pose, which is then its rest.
  fields = std::make_unique<AnimatedFields>();
  for (const auto& [name, clip] : animations) {
    const Motion motion = ToSkeletal(clip->motion, false);
    // This playback is made only to bind the fields and is never run.
    Playback(motion, GetNode(), *fields).Prepare();
  }
}

void Skeleton::Rebuild() {
  // The old run must stop before Build replaces the fields its tracks point to. With `run` empty,
  // the animation restarts from its beginning and without a mix.
  const std::shared_ptr<Run> previous = std::exchange(run, nullptr);
  if (previous) previous->playback->Stop();
  Build();
  if (previous) SetAnimation(previous->name, previous->motion.looping != Looping::Once);
}

void Skeleton::SetToSetupPose() {
  if (!built) return Build();
  for (std::size_t i = 0; i < authored.size(); ++i) {
    const Pose& pose = authored[i];
    if (!pose.bone) continue;
    pose.bone->SetLocalPosition(pose.position);
    pose.bone->SetLocalEuler(pose.euler);
    // Only the root takes the skeleton's scale; its children inherit it through the hierarchy.
    pose.bone->SetLocalScale(i == 0 ? pose.scale * scale : pose.scale);
  }
}

bool Skeleton::SetAnimation(const std::string& name, bool loop) {
  const auto found = animations.find(name);
  if (found == animations.end()) {
    Core::LogWarning("'" + GetNode().Path() + "' has no animation '" + name + "'");
    return false;
  }
  if (!built) Build();
  const auto next = std::make_shared<Run>();
  next->name = name;
  next->motion = ToSkeletal(found->second->motion, loop);
  // The pose has to be taken before the new animation shows itself.
  if (run && defaultMix > 0) next->mixFrom = KeyedPose(next->motion);
  startDue = false;
  // The old run is stopped and not settled, so fields that the new one does not key stay where
  // they were.
  if (const auto previous = std::exchange(run, next)) previous->playback->Stop();
  Playback& playback = next->playback.emplace(next->motion, GetNode(), *fields);
  playback.Prepare();
  playback.Begin();
  playback.Show();
  // At weight 0 this puts the old pose back over the one just shown, so the first frame does not
  // jump.
  MixFrom(next->mixFrom, 0);
  Started.Raise(name);
  return true;
}

void Skeleton::ClearAnimation() {
  startDue = false;
  if (const auto stopped = std::exchange(run, nullptr)) stopped->playback->Stop();
}

bool Skeleton::ShowPose(const std::string& name, float seconds) {
  const auto found = animations.find(name);
  if (found == animations.end()) {
    Core::LogWarning("'" + GetNode().Path() + "' has no animation '" + name + "'");
    return false;
  }
  if (!built) Build();
  ClearAnimation();
  const Motion motion = ToSkeletal(found->second->motion, false);
  Playback playback(motion, GetNode(), *fields);
  playback.Prepare();
  playback.Begin();
  // Advancing, unlike starting at that time, lets the full length count as the end, so a looped
  // clip is not needed to show its last moment. Timed calls are not run.
  playback.Advance(std::clamp(seconds, 0.f, found->second->Length()));
  playback.Show();
  return true;
}

const std::string& Skeleton::AnimationName() const {
  static const std::string none;
  return run ? run->name : none;
}

float Skeleton::Time() const {
  return run ? static_cast<float>(run->playback->Seconds()) : 0;
}

std::vector<Skeleton::Pose> Skeleton::KeyedPose(const Motion& motion) const {
  std::vector<Pose> pose;
  for (const Pose& each : authored) {
    const auto keys = [&](const Track& track) {
      // Bones that the new animation does not key are left out, so the mix does not hold them to
      // an old pose.
      return track.component.empty() && GetNode().Find(track.path) == each.bone.Get();
    };
    if (each.bone && std::ranges::any_of(motion.tracks, keys))
      pose.push_back(
          {each.bone, each.bone->LocalPosition(), each.bone->LocalEuler(), each.bone->LocalScale()});
  }
  return pose;
}

void Skeleton::MixFrom(const std::vector<Pose>& from, float weight) const {
  for (const Pose& pose : from) {
    if (!pose.bone) continue;
    Node& bone = *pose.bone;
    // Show must have written the new pose just before, since it is read back here as the far end
    // of the mix.
    bone.SetLocalPosition(glm::mix(pose.position, bone.LocalPosition(), weight));
    bone.SetLocalEuler(glm::mix(pose.euler, bone.LocalEuler(), weight));
    bone.SetLocalScale(glm::mix(pose.scale, bone.LocalScale(), weight));
  }
}

void Skeleton::OnCreate() {
  Core::Runtime::Current().On(Core::Phase::Animate).Add(this, &Skeleton::OnFrame);
}

// The start waits for the frame, so that whoever made the node can place it first.
void Skeleton::OnEnable() {
  startDue = !run && !startAnimation.empty();
}

void Skeleton::OnDisable() {
  // Disabling the component alone keeps the run, which goes on when it is enabled again; an
  // inactive node drops it.
  if (!GetNode().ActiveInHierarchy()) ClearAnimation();
}

void Skeleton::OnFrame() {
  if (!IsActiveAndEnabled()) return;
  if (std::exchange(startDue, false)) SetAnimation(startAnimation, true);
  // This copy keeps the Run alive if a call or event replaces it during the frame.
  const std::shared_ptr<Run> current = run;
  if (!current) return;

  Playback& playback = *current->playback;
  const float seconds = Core::Time().delta * timeScale;
  playback.Advance(seconds);
  playback.Show();
  if (!current->mixFrom.empty()) {
    current->mixed += seconds;
    // With a defaultMix of 0.2, 0.05 seconds give a weight of 0.25. If defaultMix has been set to
    // 0 meanwhile, the mix ends at once.
    const float weight = defaultMix > 0 ? std::min(current->mixed / defaultMix, 1.f) : 1.f;
    MixFrom(current->mixFrom, weight);
    if (weight >= 1) current->mixFrom.clear();
  }
  playback.RunDueCalls();
  if (run != current) return;
  if (playback.AtEndOfPass()) Completed.Raise(current->name);
  // A loop never reports a shown end, so only a single pass is cleared here, and it leaves its
  // last pose standing.
  if (run == current && playback.HasShownEnd()) ClearAnimation();
}

}  // namespace Engine
