/*
 * Steps through a frame sequence by time and puts the current frame on an image. Prepare, Play,
 * Pause and Stop only set flags and the time; the update acts on them, first finishing a
 * preparation, then starting or advancing. Play may therefore be called on an unprepared clip, and
 * starts in the update that prepares it.
 */
#include "engine/render/video_player.h"

#include <algorithm>

#include "core/runtime.h"
#include "engine/scene/node.h"

namespace Engine {

void VideoPlayer::Describe(Core::TypeTable<VideoPlayer>& type) {
  type.Base<Component>()
      .Field("clip", &VideoPlayer::clip)
      .Field("target", &VideoPlayer::target)
      .Field("playOnEnable", &VideoPlayer::playOnEnable)
      .Field("loop", &VideoPlayer::loop)
      .Field("speed", &VideoPlayer::speed)
      .Method("Prepare", &VideoPlayer::Prepare)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Prepare() {
  preparing = !prepared;
}

void VideoPlayer::Play() {
  Prepare();
  // Play during playback changes nothing, and Started is not raised again.
  starting = !playing;
}

void VideoPlayer::Pause() {
  starting = playing = false;
}

void VideoPlayer::Stop() {
  Pause();
  preparing = prepared = false;
  time = 0;
}

Core::Own<Sprite> VideoPlayer::CurrentFrame() const {
  if (!prepared || !clip || clip->frames.empty()) return nullptr;
  const auto frame = static_cast<std::size_t>(std::clamp(time, 0.f, clip->Length()) * clip->framesPerSecond);
  // At the very end the time gives an index one past the last frame: 60 frames at 30 per second
  // end at 2 * 30 = 60, which becomes 59.
  return clip->frames[std::min(frame, clip->frames.size() - 1)];
}

void VideoPlayer::OnEnable() {
  if (playOnEnable) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
}

void VideoPlayer::OnUpdate() {
  if (preparing) FinishPreparing();
  if (starting && prepared) {
    starting = false;
    playing = true;
    // After the end it starts over, while after a pause it goes on where it was.
    if (clip && time >= clip->Length()) time = 0;
    ShowFrame();
    Started.Raise();
  } else if (playing) {
    Advance();
  }
}

void VideoPlayer::FinishPreparing() {
  preparing = false;
  prepared = clip && clip->Length() > 0;
  if (prepared) return Prepared.Raise();
  starting = false;
  Failed.Raise("The video has no frames");
}

void VideoPlayer::Advance() {
  const float length = clip ? clip->Length() : 0;
  time += Core::Time().delta * speed;
  const bool ended = time >= length;
  if (ended) {
    playing = loop && length > 0;
    // With a length of 2, a time of 2.1 becomes 0.1 when looping and otherwise stays at 2, on the
    // last frame.
    time = playing ? Wrap(time, length) : length;
  }
  ShowFrame();
  if (ended) Ended.Raise();
}

void VideoPlayer::ShowFrame() {
  if (Image* image = target ? target.Get() : GetNode().Get<Image>()) image->sprite = CurrentFrame();
}

}  // namespace Engine
