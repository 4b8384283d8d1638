/*
 * Plays one video at a time from a prefab and tells the caller when it is ready and when it is
 * over. PlayVideo checks the name with the path service, then creates the media player, whose
 * signals drive the rest: prepared changes the frame rate, the first frame reports readiness, and
 * the end or a failure cleans up and reports completion. The installers at the end bind the path
 * service and the player for other code.
 */
#include "slots/video/video_service.h"

#include <stdexcept>

#include "engine/render/video_player.h"

namespace Qor::Slots::Video {
namespace {

// The field is emptied before the call, so a callback runs at most once, and one that stores a new
// callback in the same field does not have it wiped afterwards. An empty callback is skipped.
void CallAndForget(Core::Action<>& callback) {
  if (const Core::Action<> pending = std::exchange(callback, {})) pending();
}

}  // namespace

VideoPathService::VideoPathService(const std::vector<std::string>& videos,
                                   Modules::Games::IFolderResolverProxy& folderResolver) {
  for (const std::string& name : videos) {
    // An empty name would map to the cache folder itself, so it is left out. A repeated name keeps
    // its first entry.
    if (!name.empty()) videoPathMap.emplace(name, folderResolver.CacheFolder() / name);
  }
}

std::optional<std::filesystem::path> VideoPathService::TryGetVideoPath(const std::string& videoName) const {
  const auto found = videoPathMap.find(videoName);
  if (found == videoPathMap.end()) return std::nullopt;
  return found->second;
}

void VideoBlackBarView::Describe(Core::TypeTable<VideoBlackBarView>& type) {
  using Self = VideoBlackBarView;
  type.Base<Engine::Component>()
      .Field("TopBar", &Self::TopBar)
      .Field("BottomBar", &Self::BottomBar)
      .Method("Show", &Self::Show)
      .Method("Hide", &Self::Hide);
}

void VideoBlackBarView::Show(float videoHeight) {
  SetShown(true);
  // The bars sit half the height from the center: for a height of 400, at 200 and -200.
  TopBar->SetLocalPosition(Engine::Vec3(0, videoHeight / 2, 0));
  BottomBar->SetLocalPosition(Engine::Vec3(0, -videoHeight / 2, 0));
}

void VideoBlackBarView::SetShown(bool shown) {
  TopBar->SetActive(shown);
  BottomBar->SetActive(shown);
}

void VideoPlayer::Describe(Core::TypeTable<VideoPlayer>& type) {
  type.Base<Engine::Component>()
      .Inject(&VideoPlayer::Init)
      .Field("MediaPlayerPrefab", &VideoPlayer::MediaPlayerPrefab)
      .Field("blackBars", &VideoPlayer::blackBars)
      .Field("PlaybackTargetFramerate", &VideoPlayer::PlaybackTargetFramerate)
      .Field("videoRenderer", &VideoPlayer::videoRenderer);
}

void VideoPlayer::Init(IVideoPathService& videoPathService, Engine::Application& app,
                       Engine::Device& machine) {
  paths = videoPathService;
  application = app;
  device = machine;
}

void VideoPlayer::PlayVideo(const std::string& videoName, Core::Action<> onReadyToPlay,
                            Core::Action<> onCompleted) {
  // A request made during playback is dropped along with its callbacks; those of the running video
  // stay in place.
  if (playing) return;
  readyCallback = std::move(onReadyToPlay);
  completedCallback = std::move(onCompleted);
  if (device->Platform() != Engine::Platform::Other) return PlayVideo(videoName);
  // No video is played on this platform, but both callbacks still run, in their usual order, so a
  // caller waiting for them can go on.
  CallAndForget(readyCallback);
  CallAndForget(completedCallback);
}

void VideoPlayer::PlayVideo(const std::string& videoName) {
  if (paths->TryGetVideoPath(videoName)) return InstantiateMediaPlayer();
  // A name that is not listed finishes at once in the same way.
  CallAndForget(readyCallback);
  CallAndForget(completedCallback);
}

void VideoPlayer::InstantiateMediaPlayer() {
  if (mediaPlayerInstance) mediaPlayerInstance->Destroy();
  mediaPlayerInstance = MediaPlayerPrefab->Instantiate(&GetNode());
  auto* media = mediaPlayerInstance->GetInChildren<Engine::VideoPlayer>();
  if (media == nullptr) throw std::logic_error("MediaPlayerPrefab has no player");
  // The handlers are attached before Play, so that no early signal is missed. A failure shares the
  // handler of a normal end, so the caller gets its completion either way.
  media->Prepared.Add(this, &VideoPlayer::OnPlayerReady);
  media->Started.Add(this, &VideoPlayer::OnVideoFirstFrameReady);
  media->Ended.Add(this, &VideoPlayer::OnVideoEnd);
  media->Failed.Add(this, &VideoPlayer::OnVideoEnd);
  media->Play();
  playing = true;
}

void VideoPlayer::OnPlayerReady() {
  // Saves the rate only if none is saved yet. Otherwise a second signal, with a game rate of 60
  // and a playback rate of 30, would save 30 as the rate to return to.
  if (!targetFramerateSnapshot) targetFramerateSnapshot = application->targetFrameRate;
  application->targetFrameRate = PlaybackTargetFramerate;
}

void VideoPlayer::OnVideoFirstFrameReady() {
  if (videoRenderer) videoRenderer->SetEnabled(true);
  CallAndForget(readyCallback);
  VideoFirstFrameReady.Raise();
}

void VideoPlayer::OnVideoEnd() {
  // The instance leaves the field first, so the teardown holds on to this one even if the
  // completion callback starts another video. Clearing `playing` before that callback is what lets
  // such a request through.
  StartRoutine(TearDown(std::exchange(mediaPlayerInstance, nullptr)));
  playing = false;
  CallAndForget(completedCallback);
  RestoreFrameRate();
  VideoCompleted.Raise();
}

void VideoPlayer::RestoreFrameRate() {
  // Emptying the snapshot makes a repeated call harmless and lets the next video save the rate
  // anew.
  const std::optional<int> saved = std::exchange(targetFramerateSnapshot, std::nullopt);
  if (saved && application) application->targetFrameRate = *saved;
}

// The end signal comes from the instance's own player, so the instance is kept for two more frames
// rather than destroyed inside its own handler.
Core::Routine VideoPlayer::TearDown(Core::Ref<Engine::Node> instance) {
  if (blackBars) blackBars->Hide();
  co_await Core::NextFrame();
  co_await Core::NextFrame();
  if (instance) instance->Destroy();
}

void VideoPlayerAnimationHook::Describe(Core::TypeTable<VideoPlayerAnimationHook>& type) {
  using Self = VideoPlayerAnimationHook;
  type.Base<Engine::Component>()
      .Field("videoToPlayName", &Self::videoToPlayName)
      .Field("videoPlayer", &Self::videoPlayer)
      .Method("PlayVideo", &Self::PlayVideo);
}

void VideoConfigVO::Describe(Core::TypeTable<VideoConfigVO>& type) {
  type.Field("VideoFiles", &VideoConfigVO::VideoFiles);
}

void VideoNormalInstaller::InstallBindings(Core::Container& container) {
  container.Bind<VideoPathService>().As<IVideoPathService>().With(config.VideoFiles);
  // An authored player takes precedence; otherwise one is looked for under the default parent,
  // even among inactive nodes. One of the two has to exist, since it is bound by reference below.
  if (!config.VideoPlayer)
    config.VideoPlayer =
        Engine::DefaultParent(container)->GetInChildren<VideoPlayer>(Engine::Inactive::Include);
  container.BindInstance(*config.VideoPlayer).As<IVideoPlayerService>();
}

void VideoInstaller::Describe(Core::TypeTable<VideoInstaller>& type) {
  type.Base<Engine::InstallerComponent>()
      .Field("VideoFiles", &VideoInstaller::videoFiles)
      .Field("VideoPlayer", &VideoInstaller::videoPlayer);
}

void VideoInstaller::InstallBindings(Core::Container& container) {
  // Passes the authored fields on as a separate settings object, so a player found by the search
  // is not written back to this component.
  container.Install<VideoNormalInstaller>(VideoConfigVO{videoFiles, videoPlayer});
}

}  // namespace Qor::Slots::Video
