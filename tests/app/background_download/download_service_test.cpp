#include "app/background_download/download_service.h"

#include <gmock/gmock.h>

#include "engine/net/network.h"
#include "plinth/assets/installer.h"
#include "support/app/game_host_test.h"

namespace {

using namespace Qor::Services::BackgroundDownloadService;
using ::testing::ElementsAre;

// Every bundle is refused, so each attempt shows as one request for a hash file.
class BackgroundDownloadTest : public Testing::GameHostTest {
 protected:
  BackgroundDownloadTest() {
    container.Install<Plinth::AssetLoading::AssetLoadingMonoInstaller>();
    auto& downloads = installer.GetNode().Add<BackgroundDownloadServiceInstaller>();
    downloads.HighPriorityBundles = {"first"};
    downloads.MaxRetriesPerBundle = 1;
    downloads.InstallBindings(container);
    backend.Refuse(".hash", 404, Testing::LocalBackend::kAlways);
    SignIn();
    Await([&](Core::Action<> done) {
      Get<Qor::Modules::Games::GameConfigurationHelper>().GetMachineConfigs({&owner, [done] { done(); }});
    });
    auto& maps = Get<Plinth::Progressions::IProgressionMapsModel>();
    maps.CreateProgressionMap("global-bw3");
    maps.GetMap("global-bw3")->AddLevel(1, {"tokens", "machine.oxbow"});
    maps.GetMap("global-bw3")->AddLevel(2, {"machine.classic_wheel", "machine.unknown"});
    Engine::Network::Current().ShouldDrop = {&owner, [this](const Engine::WebRequest& request) {
                                               const std::filesystem::path url = request.Url();
                                               if (url.extension() == ".hash") asked.push_back(url.stem());
                                               return false;
                                             }};
  }
  ~BackgroundDownloadTest() override { TakeError("Failed to download hash file"); }

  IBackgroundDownloadService& Service() { return Get<IBackgroundDownloadService>(); }

  std::vector<std::string> asked;
};

TEST_F(BackgroundDownloadTest, OneChainGoesByPriorityThenLevelAndSkipsWhatKeepsFailing) {
  Get<Plinth::Progressions::IProgressionsService>().ProgressionsLoaded.Raise();
  Service().Start();
  Step(60);
  EXPECT_THAT(asked, ElementsAre("first", "first", "oxbow_game", "oxbow_game", "classic_wheel_game",
                                 "classic_wheel_game"));
}

TEST_F(BackgroundDownloadTest, WaitsForTheNetworkAndForARestart) {
  Engine::Network::Current().offline = true;
  Service().Start();
  StepSeconds(6);
  EXPECT_TRUE(asked.empty());
  Engine::Network::Current().offline = false;
  StepUntil([&] { return !asked.empty(); }, 5);
  Service().Stop();
  Step(60);
  EXPECT_THAT(asked, ElementsAre("first"));
  Service().Restart();
  Step(60);
  EXPECT_EQ(asked.back(), "classic_wheel_game");
}

}  // namespace
