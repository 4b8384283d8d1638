/*
 * Plays one clip at a time through a Run, which bundles a copy of the motion with its playback and
 * end action. Starting a clip swaps in a new Run, and the Animate phase advances and shows it
 * every frame. Calls and end actions may start or stop clips in the middle of a frame, so the
 * frame keeps its own hold on the Run and checks that it is still current before ending it.
 */
#include "engine/animation/clip_player.h"

#include "core/runtime.h"

namespace Engine {

struct ClipPlayer::Run {
  std::string name;
  // A copy, because code that builds clips goes on changing them.
  Motion motion;
  // Built from the copy above once that is filled in, and declared after it so that it is
  // destroyed first.
  std::optional<Playback> playback;
  Core::Action<> onEnd;
};

void ClipPlayer::Describe(Core::TypeTable<ClipPlayer>& type) {
  type.Base<Component>()
      .Field("clips", &ClipPlayer::clips)
      .Field("playOnEnable", &ClipPlayer::playOnEnable)
      .Field("speed", &ClipPlayer::speed)
      .Method("Play", static_cast<bool (ClipPlayer::*)(const std::string&)>(&ClipPlayer::Play))
      .Method("Stop", &ClipPlayer::Stop);
}

AnimationClip* ClipPlayer::FindClip(std::string_view name) const {
  const auto found = name.empty() ? clips.begin() : clips.find(name);
  return found != clips.end() ? found->second.Get() : nullptr;
}

float ClipPlayer::Length(std::string_view name) const {
  const AnimationClip* clip = FindClip(name);
  return clip != nullptr ? clip->Length() : 0;
}

bool ClipPlayer::Play(const std::string& name, Core::Action<> onEnd) {
  if (!PlayFrom(name, 0)) {
    onEnd();
    return false;
  }
  run->onEnd = std::move(onEnd);
  return true;
}

bool ClipPlayer::PlayFrom(const std::string& name, float seconds) {
  const AnimationClip* clip = FindClip(name);
  if (clip == nullptr) {
    Core::LogWarning("'" + GetNode().Path() + "' has no clip '" + name + "'");
    return false;
  }
  const auto next = std::make_shared<Run>();
  // FindClip has succeeded, so for an empty name there is a first clip to take the name from.
  next->name = name.empty() ? clips.begin()->first : name;
  next->motion = clip->motion;
  Playback& playback = next->playback.emplace(next->motion, GetNode(), fields);
  playback.Prepare();
  // An explicit start replaces one that is still waiting for the frame.
  startDue = false;
  if (const auto previous = std::exchange(run, next)) previous->playback->Settle();
  playback.Begin(seconds);
  playback.Show();
  return true;
}

void ClipPlayer::Stop() {
  startDue = false;
  // `run` is already null while the playback stops.
  if (const auto stopped = std::exchange(run, nullptr)) stopped->playback->Stop();
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  // A start that is still due counts as playing, although there is no Run yet.
  if (startDue) return name.empty() || name == playOnEnable;
  return run && (name.empty() || name == run->name);
}

float ClipPlayer::Time() const {
  return run ? static_cast<float>(run->playback->Seconds()) : 0;
}

void ClipPlayer::OnCreate() {
  Core::Runtime::Current().On(Core::Phase::Animate).Add(this, &ClipPlayer::OnFrame);
}

// The start waits for the frame, so that whoever made the node can place it first.
void ClipPlayer::OnEnable() {
  // A Run that outlived a disabled component carries on instead of starting again.
  startDue = !run && !playOnEnable.empty();
}

void ClipPlayer::OnDisable() {
  // Disabling just the component keeps the Run, which pauses because OnFrame returns early.
  if (!GetNode().ActiveInHierarchy()) Stop();
}

void ClipPlayer::OnFrame() {
  if (!IsActiveAndEnabled()) return;
  if (std::exchange(startDue, false)) Play(playOnEnable);
  // Keeps the Run alive even if one of its calls replaces or stops it.
  const std::shared_ptr<Run> current = run;
  if (!current) return;

  Playback& playback = *current->playback;
  playback.Advance(Core::Time().delta * speed);
  playback.Show();
  playback.RunDueCalls();
  if (run == current && playback.HasShownEnd()) {
    // Stopping comes before the event and the action, so a clip that either of them starts is not
    // stopped again here.
    Stop();
    const Core::Action<> onEnd = std::move(current->onEnd);
    Finished.Raise(current->name);
    onEnd();
  } else if (run == current && current->onEnd && playback.AtEndOfPass()) {
    // Emptied before it is called, so later passes of a loop do not repeat it.
    std::exchange(current->onEnd, {})();
  }
}

}  // namespace Engine
