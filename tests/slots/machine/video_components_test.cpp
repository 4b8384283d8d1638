/*
 * Checks the components that sit around a video player: delayed start events, drawing on an image,
 * preparing, starting by name and finding a cached clip. SetUp puts a fake asset service into the
 * host, opens a machine from YAML and instantiates the Cinema tree under it. The tests then step
 * frames and read the state of players and images. The fake reads clips from the machine's own
 * bundle, so it needs its bundle pointer before any component asks it for a clip.
 */
#include <stdexcept>

#include "engine/render/image.h"
#include "engine/render/video_player.h"
#include "slots/video/player_components.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Video {
namespace {

using Qor::Services::Assets::IAssetLoadingService;

// The download cache holds one clip, "film", which the open machine's bundle has too.
class CachedClips final : public Core::Object, public IAssetLoadingService {
 public:
  std::string GetPathToCachedFile(const std::string& fileId) const override {
    // Film is the only id with a path. For any other id the resolver is expected to report an
    // error and load nothing.
    return fileId == "film" ? "cache/film" : "";
  }
  // Not owned. SetUp fills it once the machine's bundle exists, and LoadAsset dereferences it
  // unchecked.
  const Engine::Bundle* bundle = nullptr;
  int loads = 0;

  void LoadBundle(const std::string&, Core::Action<>, Core::Action<>) override { Refuse(); }
  void UnloadBundle(const std::string&, bool) override { Refuse(); }
  void InstantiatePrefab(const std::string&, Engine::Node*, InstanceCallback, InstanceCallback) override {
    Refuse();
  }
  void InstantiatePrefabInContext(Core::Container&, const std::string&, Engine::Node*, InstanceCallback,
                                  InstanceCallback) override {
    Refuse();
  }
  void DestroyInstance(Engine::Node&) override { Refuse(); }
  bool AssetExists(const std::string&) const override { Refuse(); }

 private:
  void LoadAsset(const std::string& id, AssetCallback callback) override {
    ++loads;
    // The callback runs before LoadAsset returns, so a caller has its clip without a frame
    // passing.
    callback(bundle->Load(id));
  }
  // Throwing makes an unexpected call fail the test instead of passing unnoticed. Being noreturn
  // also lets AssetExists end without returning a bool.
  [[noreturn]] static void Refuse() { throw std::logic_error("not used by the video components"); }
};

class VideoComponentsTest : public Testing::MachineTest {
 protected:
  void SetUp() override {
    // The fake must be bound before OpenYaml, so that whatever the machine resolves while opening
    // is already the fake.
    Host().Unbind<IAssetLoadingService>();
    Host().Bind<CachedClips>().As<IAssetLoadingService>();
    // The film has 4 frames at 4 fps and so lasts one second, which the timings in the tests rely
    // on. Uncached is a template of its own because its resolver reports an error on
    // instantiation, which would otherwise reach every test.
    OpenYaml(R"(
pictures:
  film: {size: 8, frames: 4, fps: 4, svg: <rect width="8" height="8"/>}
Cinema:
  children:
    Screen: {size: 8, Image: {enabled: false}}
    Canvas: {size: 8, Image: {}}
    Shown: {VideoPlayer: {clip: film}, SlotsVideoPlayerEvents: {firePlayingStartedDelay: 0.5},
            PlayVideoOnImage: {imageToPlayVideoOn: Screen}}
    Other: {VideoPlayer: {clip: film}}
    Ready: {VideoPlayer: {clip: film}, VideoPlayerAutoPrepare: {}}
    OnCanvas: {VideoPlayer: {clip: film}, PrepareVideoForCanvas: {videoPlayer: ., image: Canvas}}
    Starter: {VideoPlayStarter: {videoPlayers: [{name: intro, videoPlayer: Shown}, {name: outro, videoPlayer: Other}]}}
    Cached: {VideoPlayer: {}, VideoPathResolver: {videoAssetName: film}}
Uncached: {VideoPlayer: {}, VideoPathResolver: {videoAssetName: lost}}
Game: {extends: test_video/test_video_game}
)");
    clips = Host().Resolve<CachedClips>();
    // This has to precede the instantiation below: the resolver on Cached loads its clip while the
    // tree is being built.
    clips->bundle = bundle.Get();
    cinema = bundle->Load<Engine::Template>("Cinema")->Instantiate(&Machine(), &Game());
  }

  // The name must be one in the Cinema tree, since the result is dereferenced directly.
  Engine::Node& Find(std::string_view name) const { return *cinema->FindDescendant(name); }
  Engine::VideoPlayer& Player(std::string_view name) const {
    return Find(name).Require<Engine::VideoPlayer>();
  }
  Engine::Image& Picture(std::string_view name) const { return Find(name).Require<Engine::Image>(); }

  Core::Ref<CachedClips> clips;
  Core::Ref<Engine::Node> cinema;
};

TEST_F(VideoComponentsTest, AStartedVideoIsAnnouncedOnceItsPictureHasShownForTheDelay) {
  auto& events = Find("Shown").Require<VideoPlayerEvents>();
  std::string heard;
  events.onVideoStartedPlaying.Add(&owner, [&] { heard += "started "; });
  events.onVideoFinishedPlaying.Add(&owner, [&] { heard += "finished "; });
  // Having a clip is not enough to start a player; these frames show that Shown waits to be asked.
  Step(2);
  EXPECT_FALSE(Picture("Screen").Enabled());
  EXPECT_FALSE(Player("Shown").IsPlaying());

  Find("Starter").Require<VideoPlayStarter>().StartPlayingVideo("intro");
  // At 0.3 s the player runs, but the delay of 0.5 s has not passed, so neither the event nor the
  // picture may appear.
  StepSeconds(0.3);
  EXPECT_TRUE(Player("Shown").IsPlaying());
  EXPECT_FALSE(Player("Other").IsPlaying());
  EXPECT_EQ(heard, "") << "the start waits for the delay";
  EXPECT_FALSE(Picture("Screen").Enabled());

  // This brings the clip to 0.7 s, past the delay and still short of its one second.
  StepSeconds(0.4);
  EXPECT_EQ(heard, "started ");
  EXPECT_TRUE(Picture("Screen").Enabled());
  EXPECT_TRUE(Picture("Screen").sprite);
  EXPECT_EQ(Player("Shown").target.Get(), &Picture("Screen")) << "later frames go to the image too";

  // At 1.2 s the clip has run out, and the finish is announced after the start, once.
  StepSeconds(0.5);
  EXPECT_EQ(heard, "started finished ");
  EXPECT_FALSE(Player("Shown").IsPlaying());
  EXPECT_THROW(Find("Starter").Require<VideoPlayStarter>().StartPlayingVideo("credits"),
               std::invalid_argument);
}

TEST_F(VideoComponentsTest, PlayersArePreparedAndDrawnOnTheirCanvasWithoutPlaying) {
  // Nothing is drawn during instantiation; preparing the player and filling the canvas need
  // frames.
  EXPECT_FALSE(Picture("Canvas").sprite);
  Step(2);
  EXPECT_TRUE(Player("Ready").IsPrepared());
  EXPECT_FALSE(Player("Ready").IsPlaying());
  EXPECT_TRUE(Player("OnCanvas").IsPrepared());
  EXPECT_FALSE(Player("OnCanvas").IsPlaying());
  ASSERT_TRUE(Picture("Canvas").sprite);
  // The canvas must hold the player's current frame itself, not merely some sprite.
  EXPECT_EQ(Picture("Canvas").sprite, Player("OnCanvas").CurrentFrame());
  EXPECT_FALSE(Player("Other").IsPrepared()) << "a player with none of these stays as it is";
}

TEST_F(VideoComponentsTest, OnlyACachedClipIsGivenToItsPlayer) {
  // The single load was made by Cached during SetUp.
  EXPECT_EQ(clips->loads, 1);
  EXPECT_TRUE(Player("Cached").clip);
  const Engine::Node& uncached = bundle->Load<Engine::Template>("Uncached")->Instantiate(&Machine(), &Game());
  EXPECT_TRUE(TakeError("The path to the video asset 'lost' is empty"));
  // The count has not moved, so the missing path stopped the resolver before it asked for the
  // asset.
  EXPECT_EQ(clips->loads, 1);
  EXPECT_FALSE(uncached.Require<Engine::VideoPlayer>().clip);
  // Playing shows that the clip handed over by the resolver is usable, and that the resolver had
  // not started it itself.
  Player("Cached").Play();
  Step(2);
  EXPECT_TRUE(Player("Cached").IsPlaying());
}

}  // namespace
}  // namespace Qor::Slots::Video
