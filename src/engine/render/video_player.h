#pragma once

#include <string>

#include "core/event.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Engine {

/// Plays a frame sequence on an image. Its events are raised in its update, never inside a call.
class VideoPlayer final : public Component {
 public:
  static void Describe(Core::TypeTable<VideoPlayer>& type);

  void Prepare();
  /// Prepares first when that has not been done.
  void Play();
  void Pause();
  /// Rewinds, and undoes the preparation.
  void Stop();

  bool IsPrepared() const { return prepared; }
  bool IsPlaying() const { return playing; }
  /// None until it is prepared.
  Core::Own<Sprite> CurrentFrame() const;

  Core::Own<FrameSequence> clip;
  /// The image that shows the frames; by default the one on the same node, if any.
  Core::Ref<Image> target;
  bool playOnEnable = false;
  bool loop = false;
  float speed = 1;
  /// Seconds into the clip.
  float time = 0;

  Core::Event<> Prepared;
  Core::Event<> Started;
  /// At the end of the clip, each time round when it loops.
  Core::Event<> Ended;
  Core::Event<std::string> Failed;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void FinishPreparing();
  void Advance();
  void ShowFrame();

  bool preparing = false;
  bool prepared = false;
  bool starting = false;
  bool playing = false;
};

}  // namespace Engine
