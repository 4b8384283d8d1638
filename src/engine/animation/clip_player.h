#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/event.h"
#include "engine/animation/playback.h"

namespace Engine {

// Plays one clip at a time by name, for motion that needs no state machine. Deactivating the node stops it.
class ClipPlayer final : public Component {
 public:
  static void Describe(Core::TypeTable<ClipPlayer>& type);

  // Replaces a clip of the same name.
  void AddClip(std::string name, Core::Own<AnimationClip> clip) { clips[name] = std::move(clip); }
  // Null when there is none. Here and below, an empty name means the first clip.
  AnimationClip* FindClip(std::string_view name = {}) const;

  // Its length in seconds, without speed; 0 for an unknown name.
  float Length(std::string_view name = {}) const;

  // Starts the clip afresh and shows its first pose. An unknown name is a warning and gives false.
  bool Play(const std::string& name = {}) { return PlayFrom(name, 0); }
  bool PlayFrom(const std::string& name, float seconds);
  // The same, and `onEnd` runs once when the clip reaches its end (a loop, its first pass). It is dropped
  // when another clip starts or the player stops first. With an unknown name it runs at once.
  bool Play(const std::string& name, Core::Action<> onEnd);
  // Leaves the fields where they are.
  void Stop();
  // With no name, whether any clip is.
  bool IsPlaying(std::string_view name = {}) const;
  // Seconds into the clip that is playing.
  float Time() const;

  Core::OrderedMap<std::string, Core::Own<AnimationClip>> clips;
  // The clip that starts whenever the component is enabled, if any.
  std::string playOnEnable;
  float speed = 1;
  // Raised with the name of a clip that has reached its end.
  Core::Event<std::string> Finished;

 private:
  struct Run;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame();

  AnimatedFields fields;
  // Shared with the frame in progress, since a clip's calls may start another clip.
  std::shared_ptr<Run> run;
  bool startDue = false;
};

}  // namespace Engine
