#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "engine/animation/playback.h"

namespace Engine {

// A rig whose bones are its node and every node below it. As the bones stand when the rig is first used, they
// are its set-up pose. Its animations are written like clips, but a key of a bone's place or turn is added to
// the set-up pose and a key of its scale multiplies it, so that one animation suits any set-up pose. A change
// of animation mixes from the pose that stands over `defaultMix` seconds. Deactivating the node stops it.
class Skeleton final : public Component {
 public:
  static void Describe(Core::TypeTable<Skeleton>& type);

  bool HasAnimation(std::string_view name) const { return animations.contains(name); }
  // The seconds of one pass, without `timeScale`; 0 for an unknown name.
  float Length(std::string_view name) const;

  // Starts the animation afresh; `loop` overrides the clip's own looping. An unknown name is a warning and
  // gives false.
  bool SetAnimation(const std::string& name, bool loop);
  // Stops the animation and leaves the bones where they stand.
  void ClearAnimation();
  // Stops any animation and poses the bones as the named one stands `seconds` into its first pass, as a
  // meter that is driven by its own value does. An unknown name is a warning and gives false.
  bool ShowPose(const std::string& name, float seconds);
  // Puts every bone back in its set-up pose. An animation that plays goes on posing its keyed bones.
  void SetToSetupPose();
  // Builds the rig again from the authored set-up pose under the present `scale`: the bones are put in that
  // pose and the animation that played starts again.
  void Rebuild();

  // Empty when none plays.
  const std::string& AnimationName() const;
  bool IsPlaying() const { return run != nullptr; }
  // Seconds into the animation that plays, at `timeScale`.
  float Time() const;
  // The node first, then its descendants in order.
  std::vector<Node*> Bones() const;

  Core::OrderedMap<std::string, Core::Own<AnimationClip>> animations;
  // The animation that starts whenever the component is enabled, looping, if any.
  std::string startAnimation;
  // Multiplies the set-up scale of the rig's own node, and so the whole rig.
  float scale = 1;
  float defaultMix = 0;
  float timeScale = 1;
  // Raised with the name of each animation as it starts.
  Core::Event<std::string> Started;
  // Raised with the name at the end of each pass.
  Core::Event<std::string> Completed;

 private:
  struct Pose {
    Core::Ref<Node> bone;
    Vec3 position{0};
    Vec3 euler{0};
    Vec3 scale{1};
  };
  struct Run;

  void OnEnable() override;
  void OnDisable() override;
  void OnCreate() override;
  void OnFrame();
  // Reads the authored pose the first time, then applies the set-up pose and binds every animation to it.
  void Build();
  // Where the bones that the motion keys stand now. Only those are mixed: the others keep their place.
  std::vector<Pose> KeyedPose(const Motion& motion) const;
  void MixFrom(const std::vector<Pose>& from, float weight) const;

  std::vector<Pose> authored;
  std::unique_ptr<AnimatedFields> fields;
  std::shared_ptr<Run> run;
  bool built = false;
  bool startDue = false;
};

}  // namespace Engine
