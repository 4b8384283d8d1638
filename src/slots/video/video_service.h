// Plays a game's videos by name.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/content/template.h"
#include "engine/device/device.h"
#include "engine/render/graphic.h"
#include "engine/scene/context.h"
#include "host/game_shell.h"
#include "slots/sequences/event_task.h"

namespace Qor::Slots::Video {

// Knows which videos the game has in its download cache.
class IVideoPathService {
 public:
  virtual ~IVideoPathService() = default;
  virtual std::optional<std::filesystem::path> TryGetVideoPath(const std::string& videoName) const = 0;
};

class VideoPathService final : public Core::Object, public IVideoPathService {
 public:
  VideoPathService(const std::vector<std::string>& videos,
                   Modules::Games::IFolderResolverProxy& folderResolver);

  std::optional<std::filesystem::path> TryGetVideoPath(const std::string& videoName) const override;

 private:
  std::map<std::string, std::filesystem::path> videoPathMap;
};

class IVideoPlayerService {
 public:
  virtual ~IVideoPlayerService() = default;

  virtual bool IsPlaying() const = 0;
  // Ignored while a video plays. For an unknown name, or where there is no video, both are called at once.
  virtual void PlayVideo(const std::string& videoName, Core::Action<> onReadyToPlay,
                         Core::Action<> onCompleted) = 0;
  // Plays whatever the platform, and whether or not another is playing.
  virtual void PlayVideo(const std::string& videoName) = 0;

  Core::Event<> VideoFirstFrameReady;
  Core::Event<> VideoCompleted;
};

// The bars above and below a video that does not fill the screen.
class VideoBlackBarView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VideoBlackBarView>& type);

  void Show(float videoHeight);
  void Hide() { SetShown(false); }

  Core::Ref<Engine::Node> TopBar;
  Core::Ref<Engine::Node> BottomBar;

 private:
  void OnCreate() override { Hide(); }
  void SetShown(bool shown);
};

// Makes an instance of the media player's template for each video, and lowers the frame rate meanwhile.
class VideoPlayer final : public Engine::Component, public IVideoPlayerService {
 public:
  static void Describe(Core::TypeTable<VideoPlayer>& type);

  void Init(IVideoPathService& videoPathService, Engine::Application& app, Engine::Device& machine);

  bool IsPlaying() const override { return playing; }
  void SetIsPlaying(bool isPlaying) { playing = isPlaying; }
  void PlayVideo(const std::string& videoName, Core::Action<> onReadyToPlay,
                 Core::Action<> onCompleted) override;
  void PlayVideo(const std::string& videoName) override;

  // The instance's own player calls the three handlers below.
  void InstantiateMediaPlayer();
  void OnPlayerReady();
  void OnVideoFirstFrameReady();
  void OnVideoEnd();

  // Carries the clip, in a player on its root or below.
  Core::Own<Engine::Template> MediaPlayerPrefab;
  Core::Ref<VideoBlackBarView> blackBars;
  int PlaybackTargetFramerate = 25;
  // What the video is drawn on; enabled at its first frame.
  Core::Ref<Engine::Graphic> videoRenderer;

 private:
  void OnDestroy() override { RestoreFrameRate(); }
  void RestoreFrameRate();
  Core::Routine TearDown(Core::Ref<Engine::Node> instance);

  Core::Ref<IVideoPathService> paths;
  Core::Ref<Engine::Application> application;
  Core::Ref<Engine::Device> device;
  Core::Ref<Engine::Node> mediaPlayerInstance;
  std::optional<int> targetFramerateSnapshot;
  Core::Action<> readyCallback;
  Core::Action<> completedCallback;
  bool playing = false;
};

// Starts a video from an animation, once for each time that the name is set.
class VideoPlayerAnimationHook final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VideoPlayerAnimationHook>& type);

  void PlayVideo() { videoPlayer->PlayVideo(std::exchange(videoToPlayName, {})); }

  std::string videoToPlayName;
  Core::Ref<VideoPlayer> videoPlayer;
};

template <Core::Event<> IVideoPlayerService::* Moment>
class WaitForVideoTask final : public Sequences::EventTask {
 public:
  explicit WaitForVideoTask(IVideoPlayerService& videoPlayer) : videoPlayer(videoPlayer) {}

 private:
  void Wait() override { CompleteOn(videoPlayer.*Moment); }

  IVideoPlayerService& videoPlayer;
};

using WaitForVideoFirstFrameTask = WaitForVideoTask<&IVideoPlayerService::VideoFirstFrameReady>;
using WaitForVideoCompleteTask = WaitForVideoTask<&IVideoPlayerService::VideoCompleted>;

struct VideoConfigVO {
  static void Describe(Core::TypeTable<VideoConfigVO>& type);

  std::vector<std::string> VideoFiles;
  // When it is not set, the game's first.
  Core::Ref<Video::VideoPlayer> VideoPlayer;
};

class VideoNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit VideoNormalInstaller(VideoConfigVO videoConfigVo) : config(std::move(videoConfigVo)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  VideoConfigVO config;
};

// The same from a scene.
class VideoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<VideoInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  std::vector<std::string> videoFiles;
  Core::Ref<VideoPlayer> videoPlayer;
};

}  // namespace Qor::Slots::Video
