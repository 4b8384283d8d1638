/*
 * Connects engine video players to their clips, to images and to authored events.
 * VideoPlayerEvents turns the player's own signals into announcements, and PlayVideoOnImage waits
 * for its start announcement before showing anything. PrepareVideoForCanvas does not use those
 * events but polls the player until it is prepared. Both then draw through the same helper.
 */
#include "slots/video/player_components.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime.h"
#include "engine/scene/node.h"

namespace Qor::Slots::Video {
namespace {

// Besides making the image the player's target, puts the current frame on it at once, which
// replaces whatever sprite it had.
void DrawVideoOn(Engine::VideoPlayer& player, Engine::Image& image) {
  player.target = image;
  image.sprite = player.CurrentFrame();
}

}  // namespace

void VideoPathResolver::Describe(Core::TypeTable<VideoPathResolver>& type) {
  type.Base<Engine::Component>()
      .Inject(&VideoPathResolver::InjectDependencies)
      .Field("videoAssetName", &VideoPathResolver::videoAssetName);
}

void VideoPathResolver::OnCreate() {
  // Without a cached file the error is logged and the player's clip stays as it was.
  if (assets->GetPathToCachedFile(videoAssetName).empty()) {
    Core::LogError("The path to the video asset '" + videoAssetName + "' is empty");
    return;
  }
  // Ownership of the loaded clip moves through this callback into the player on the same node.
  const auto useClip = [this](Core::Own<Engine::FrameSequence> clip) {
    GetNode().Require<Engine::VideoPlayer>().clip = std::move(clip);
  };
  assets->Instantiate<Engine::FrameSequence>(videoAssetName, {this, useClip});
}

void VideoPlayerEvents::Describe(Core::TypeTable<VideoPlayerEvents>& type) {
  using Self = VideoPlayerEvents;
  type.Base<Engine::Component>()
      .Field("onVideoStartedPlaying", &Self::onVideoStartedPlaying)
      .Field("onVideoFinishedPlaying", &Self::onVideoFinishedPlaying)
      .Field("firePlayingStartedDelay", &Self::firePlayingStartedDelay);
}

void VideoPlayerEvents::OnCreate() {
  videoPlayer = GetNode().Require<Engine::VideoPlayer>();
  // The start goes through a routine because it may have to wait for a picture; the end is raised
  // directly.
  videoPlayer->Started.Add(this, [this] { StartRoutine(AnnounceStart()); });
  videoPlayer->Ended.Add(this, [this] { onVideoFinishedPlaying.Raise(); });
}

// The player's Started signal is not enough here: this checks once a frame until there is a
// picture and the player is playing, and only then counts the delay.
Core::Routine VideoPlayerEvents::AnnounceStart() {
  while (!videoPlayer->CurrentFrame() || !videoPlayer->IsPlaying()) co_await Core::NextFrame();
  co_await Core::Seconds(firePlayingStartedDelay);
  onVideoStartedPlaying.Raise();
}

void PlayVideoOnImage::Describe(Core::TypeTable<PlayVideoOnImage>& type) {
  type.Base<Engine::Component>().Field("imageToPlayVideoOn", &PlayVideoOnImage::imageToPlayVideoOn);
}

void PlayVideoOnImage::OnEnable() {
  // Adds the events component if the node has none. The subscription belongs to `listening`, which
  // OnDisable clears, so enabling again does not make the handler run twice.
  GetNode().GetOrAdd<VideoPlayerEvents>().onVideoStartedPlaying.Add(&listening, [this] { OnVideoStarted(); });
}

void PlayVideoOnImage::OnVideoStarted() {
  // The frame is set before the image is enabled, so the image does not appear with an old sprite.
  DrawVideoOn(GetNode().Require<Engine::VideoPlayer>(), *imageToPlayVideoOn);
  imageToPlayVideoOn->SetEnabled(true);
}

void PrepareVideoForCanvas::Describe(Core::TypeTable<PrepareVideoForCanvas>& type) {
  type.Base<Engine::Component>()
      .Field("videoPlayer", &PrepareVideoForCanvas::videoPlayer)
      .Field("image", &PrepareVideoForCanvas::image);
}

Core::Routine PrepareVideoForCanvas::Prepare() {
  videoPlayer->Prepare();
  while (!videoPlayer->IsPrepared()) co_await Core::NextFrame();
  DrawVideoOn(*videoPlayer, *image);
}

void VideoPlayerAutoPrepare::OnEnable() {
  GetNode().Require<Engine::VideoPlayer>().Prepare();
}

void VideoPlayerInfo::Describe(Core::TypeTable<VideoPlayerInfo>& type) {
  type.Field("name", &VideoPlayerInfo::name).Field("videoPlayer", &VideoPlayerInfo::videoPlayer);
}

void VideoPlayStarter::Describe(Core::TypeTable<VideoPlayStarter>& type) {
  type.Base<Engine::Component>()
      .Field("videoPlayers", &VideoPlayStarter::videoPlayers)
      .Method("StartPlayingVideo", &VideoPlayStarter::StartPlayingVideo);
}

void VideoPlayStarter::StartPlayingVideo(const std::string& videoName) {
  // If two entries share a name, the first one is played.
  const auto found = std::ranges::find(videoPlayers, videoName, &VideoPlayerInfo::name);
  if (found == videoPlayers.end()) throw std::invalid_argument("There is no video named " + videoName);
  found->videoPlayer->Play();
}

}  // namespace Qor::Slots::Video
