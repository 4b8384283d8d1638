// Components that sit beside one of the engine's video players and wire it up.
#pragma once

#include <string>
#include <vector>

#include "engine/render/video_player.h"
#include "engine/scene/authored_event.h"
#include "host/presentation_services.h"

namespace Qor::Slots::Video {

// Gives the player a clip that was downloaded apart from the game.
class VideoPathResolver final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VideoPathResolver>& type);

  void Construct(std::string assetName) { videoAssetName = std::move(assetName); }
  void InjectDependencies(Qor::Services::Assets::IAssetLoadingService& assetLoadingService) {
    assets = assetLoadingService;
  }

 private:
  void OnCreate() override;

  std::string videoAssetName;
  Core::Ref<Qor::Services::Assets::IAssetLoadingService> assets;
};

// Announces a video's start only when its picture is there, and its end at once.
class VideoPlayerEvents final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VideoPlayerEvents>& type);

  Engine::AuthoredEvent<> onVideoStartedPlaying;
  Engine::AuthoredEvent<> onVideoFinishedPlaying;
  float firePlayingStartedDelay = 0;

 private:
  void OnCreate() override;
  Core::Routine AnnounceStart();

  Core::Ref<Engine::VideoPlayer> videoPlayer;
};

// Shows the video on an image, which it enables once the video has started.
class PlayVideoOnImage final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PlayVideoOnImage>& type);

  Core::Ref<Engine::Image> imageToPlayVideoOn;

 private:
  void OnEnable() override;
  void OnDisable() override { listening.Clear(); }
  void OnVideoStarted();

  Core::Scope listening{this};
};

// Prepares the player, and then has it draw on an image.
class PrepareVideoForCanvas final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PrepareVideoForCanvas>& type);

  Core::Ref<Engine::VideoPlayer> videoPlayer;
  Core::Ref<Engine::Image> image;

 private:
  void OnEnable() override { StartRoutine(Prepare()); }
  Core::Routine Prepare();
};

class VideoPlayerAutoPrepare final : public Engine::Component {
 private:
  void OnEnable() override;
};

struct VideoPlayerInfo {
  static void Describe(Core::TypeTable<VideoPlayerInfo>& type);

  std::string name;
  Core::Ref<Engine::VideoPlayer> videoPlayer;
};

// Plays one of several players by name.
class VideoPlayStarter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VideoPlayStarter>& type);

  // Throws for a name that is not listed.
  void StartPlayingVideo(const std::string& videoName);

  std::vector<VideoPlayerInfo> videoPlayers;
};

}  // namespace Qor::Slots::Video
