/*
 * Runs the tasks that load, instantiate and leave a game one at a time, mostly against an asset
 * service whose answers the test gives itself. A request names the game, the load task asks for
 * its bundle, the instantiating task makes the template, and unloading gives the bundle back.
 * Because the callbacks are kept, an abort or a new request can be placed between a question and
 * its answer. Later tests follow the activation state and the list of machines, and the last one
 * plays a packed slot machine from launch to exit.
 */
#include <gmock/gmock.h>

#include "app/games/game_tasks.h"
#include "engine/scene/context.h"
#include "host/network_services.h"
#include "host/play_signals.h"
#include "plinth/audio/audio_manager_installer.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/screens/screen_model_mock.h"
#include "slots/spin/signals.h"
#include "support/app/game_host_test.h"
#include "support/engine/content.h"

namespace Qor::Modules::Games {
namespace {

namespace Loading = Plinth::AssetLoading;
using Loading::ErrorCallback;
using Loading::InstanceCallback;
using Loading::ProgressCallback;
using Text = const std::string&;
using Texts = const std::vector<std::string>&;

// A load ends only when the test says so. Templates come from one bundle.
class ManualAssets final : public Core::Object, public Loading::IAssetLoadingService {
 public:
  explicit ManualAssets(Core::Container& container) : container(container) {}

  // Keeps the callbacks of the latest load alone, so a retry replaces those of the attempt before
  // it, and a test answers the newest one.
  void LoadBundle(Text id, Core::Action<> complete, ErrorCallback error, ProgressCallback) override {
    log.push_back("load " + id);
    finishLoad = complete;
    failLoad = error;
  }
  void UnloadBundle(Text id, bool) override { log.push_back("unload " + id); }
  // With holdInstances set, the callback is put aside and the bundle is not touched, so such a
  // test needs no content. Otherwise the instance is made and handed over before this call
  // returns, which needs bundle to be set first. The second callback is not used.
  void InstantiatePrefab(Text id, Engine::Node* parent, InstanceCallback callback,
                         InstanceCallback) override {
    log.push_back("make " + id);
    if (holdInstances) {
      heldInstance = std::move(callback);
      return;
    }
    callback(&bundle->Load<Engine::Template>(id)->Instantiate(parent, &container));
  }

  // From here to IsBundleInCache the overrides do nothing, call no callback and return empty or
  // false values. Code that waited for one of them would not go on.
  Loading::BundleLoadingMode CurrentLoadingMode() const override { return {}; }
  void DownloadBundle(Text, Core::Action<>, ErrorCallback, ProgressCallback) override {}
  void LoadPrepackagedBundle(Text, Core::Action<>, ErrorCallback, ProgressCallback) override {}
  void LoadContentBundle(Text, Text, Text, Core::Action<>, ErrorCallback, ProgressCallback) override {}
  void LoadPrepackagedBundle(Text, Text, Text, Core::Action<>, ErrorCallback, ProgressCallback) override {}
  void InstantiatePrefabInContext(Core::Container&, Text, Engine::Node*, InstanceCallback,
                                  InstanceCallback) override {}
  Core::Handle InstantiatePrefabs(Texts, Engine::Node*, Core::Action<Loading::InstanceMap>,
                                  InstanceCallback) override {
    return {};
  }
  Core::Handle InstantiatePrefabs(Texts, const std::vector<Engine::Node*>&,
                                  Core::Action<Loading::InstanceMap>, InstanceCallback) override {
    return {};
  }
  void DestroyInstance(Engine::Node&) override {}
  bool AssetExists(Text) const override { return false; }
  std::string GetPathToCachedFile(Text) const override { return {}; }
  bool BundleIsLoaded(Text) const override { return false; }
  void CleanBundleCache() override {}
  void LogLoadedBundles() const override {}
  void DownloadBundleFromURL(Text, Core::Action<std::string>, ErrorCallback, ProgressCallback) override {}
  void DeleteBundles(Texts) override {}
  bool IsBundleInCache(Text, Text) const override { return false; }

  std::vector<std::string> log;
  Core::Action<> finishLoad;
  ErrorCallback failLoad;
  Core::Own<Engine::Bundle> bundle;
  // When set, an instance is handed over only through heldInstance.
  bool holdInstances = false;
  InstanceCallback heldInstance;

 private:
  void LoadAsset(Text, const Core::TypeInfo&, AssetCallback) override {}
  Core::Container& AppContainer() const override { return container; }

  Core::Container& container;
};

// Remembers whether the last call stopped the downloads, so that a test can see them make way for
// a game's load and resume after it.
class PausedDownload final : public Core::Object, public LoadGameAssetsTask::IBackgroundDownloadService {
 public:
  void Start() override { isPaused = false; }
  void Restart() override { isPaused = false; }
  void Stop() override { isPaused = true; }

  bool isPaused = false;
};

// Stands for the sequence that runs the task.
class AbortRelay final : public Core::Object, public Plinth::Orchestration::IAbortable {
 public:
  // The load task is created with this object as its sequence. Passing the abort on closes the
  // circle, so that an abort of the sequence reaches the task as it would in a running flow.
  void Abort() override { task->Abort(); }

  Core::Ref<IAbortable> task;
};

class GameLaunchTest : public Testing::GameHostTest {
 protected:
  GameLaunchTest() {
    // The replacements are bound before the lobby is entered.
    container.Bind<ManualAssets>().As<Loading::IAssetLoadingService>();
    container.Bind<PausedDownload>().As<LoadGameAssetsTask::IBackgroundDownloadService>();
    container.Bind<Plinth::ScreenManagement::Mocks::ScreenModelMock>()
        .As<Plinth::ScreenManagement::IScreenModel>();
    EnterLobby();
    // With LOAD_GAME ignored, a request does not set off the game's own flow, and the test can run
    // the tasks singly and in the order it needs.
    Get<Plinth::Orchestration::AppOrchestrator>().Configure("GAME").Ignore("LOAD_GAME");
    load = container.Create<LoadGameAssetsTask>(sequence);
    // The task needs the sequence to be created and the sequence needs the task to abort it, so
    // the second link can be set only now.
    sequence->task = load;
  }

  // Builds a small mixer, with Music and FX below Master, and lets the installer add its bindings
  // to the container. Tests that make no real game do without it.
  void InstallAudio() {
    const auto bundle = Testing::PackYaml(R"(
Mixer:
  type: AudioMixer
  groups:
    - {name: Master, parameter: MasterVolume}
    - {name: Music, parent: Master, parameter: MusicVolume}
    - {name: FX, parent: Master, parameter: FXVolume}
Audio: {AudioManagerInstaller: {gameAudioMixer: Mixer}})",
                                          app.Types());
    Engine::Node& audio = bundle->Load<Engine::Template>("Audio")->Instantiate(nullptr, &container);
    audio.Require<Plinth::AudioManager::AudioManagerInstaller>().InstallBindings(container);
  }

  ManualAssets& Assets() { return Get<ManualAssets>(); }
  void Request(Text game) { Get<IGameActivationService>().LoadGame(game, "lobby", -1); }

  Core::Own<AbortRelay> sequence = Core::Make<AbortRelay>();
  Core::Own<LoadGameAssetsTask> load;
};

TEST_F(GameLaunchTest, SwitchingGamesReleasesTheBundleThatWasLoaded) {
  Request("First");
  load->Execute();
  Assets().finishLoad();
  // The request changes while the first bundle is loaded. Unloading has to go by the bundle that
  // was loaded, not by the game now asked for, or "second_game" would be released instead.
  Request("second");
  Run(container.Create<UnloadGameAssetsTask>());
  // Once the bundle is given back there is nothing left to release, so the second run adds no line
  // to the log.
  Run(container.Create<UnloadGameAssetsTask>());
  Step();
  EXPECT_THAT(Assets().log, testing::ElementsAre("load first_game", "unload first_game"));
}

TEST_F(GameLaunchTest, AGamesBundleIsNamedInLowerCaseAndItsTemplateAsTheGameIsWritten) {
  // The capital letter shows the two rules apart: "First" gives the bundle "first_game" but the
  // template "First_game".
  Request("First");
  load->Execute();
  Assets().finishLoad();
  Assets().holdInstances = true;
  const Core::Own<InstantiateGameTask> instantiate = container.Create<InstantiateGameTask>();
  instantiate->Execute();
  // The held instance is never delivered, so the abort is what ends this task before the bundle is
  // unloaded.
  instantiate->Abort();
  Run(container.Create<UnloadGameAssetsTask>());
  Step();
  EXPECT_THAT(Assets().log, testing::ElementsAre("load first_game", "make First_game", "unload first_game"));
}

TEST_F(GameLaunchTest, ABundleThatArrivesAfterTheAbortIsGivenBack) {
  Request("first");
  load->Execute();
  load->Abort();
  // The bundle arrives when nobody wants it any more. It has to be unloaded here, since the
  // aborted load would otherwise leave it in memory.
  Assets().finishLoad();
  EXPECT_THAT(Assets().log, testing::ElementsAre("load first_game", "unload first_game"));
}

TEST_F(GameLaunchTest, AFailedLoadCanBeRetriedOrCancelled) {
  Request("first");
  load->Execute();
  Assets().failLoad("gone");
  AwaitDialog().accept();
  // Accepting asks for the bundle a second time, which makes two lines in the log.
  EXPECT_EQ(Assets().log.size(), 2);
  // Background downloads stay paused through the retry, as the load is still going on; declining
  // below ends it and lets them resume.
  EXPECT_TRUE(Get<PausedDownload>().isPaused);
  Assets().failLoad("gone");
  AwaitDialog().decline();
  EXPECT_FALSE(Get<PausedDownload>().isPaused);
  EXPECT_TRUE(TakeError("Load Game Assets failed. Error: gone"));
}

TEST_F(GameLaunchTest, AnInstanceThatArrivesAfterTheAbortIsNotRegistered) {
  Request("first");
  Assets().holdInstances = true;
  const Core::Own<InstantiateGameTask> instantiate = container.Create<InstantiateGameTask>();
  bool completed = false;
  instantiate->Completed.Add(&owner, [&] { completed = true; });
  instantiate->Execute();
  instantiate->Abort();
  // The abort completes the task although the instance is still outstanding, so the flow does not
  // wait for it.
  EXPECT_TRUE(completed);

  const Core::Own<Engine::Node> late = Core::Make<Engine::Node>("Late");
  // The node belongs to the test and arrives after the abort; the model must go on without an
  // instance.
  Assets().heldInstance(late.Get());
  EXPECT_EQ(Get<IGameActivationModel>().GameInstance(), nullptr);
}

TEST_F(GameLaunchTest, AGameThatCannotBeMadeIsAnErrorAndKeepsTheTaskWaiting) {
  Request("first");
  Assets().holdInstances = true;
  const Core::Own<InstantiateGameTask> instantiate = container.Create<InstantiateGameTask>();
  bool completed = false;
  instantiate->Completed.Add(&owner, [&] { completed = true; });
  instantiate->Execute();
  // A null instance is the failure case. It raises an error that names the template and leaves the
  // task incomplete, so that a flow does not carry on without a game.
  Assets().heldInstance(nullptr);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(TakeError("first_game could not be instantiated"));
}

TEST_F(GameLaunchTest, EachChangeOfTheGamesStateIsHeardOnce) {
  using enum GameActivationState;
  const auto& entered = Record<GameEnteredSignal>();
  const auto& closed = Record<GameClosedSignal>();
  IGameActivationModel& model = Get<IGameActivationModel>();
  std::vector<GameActivationState> heard;
  model.StateChanged.Add(&owner, [&](GameActivationState state) { heard.push_back(state); });

  Request("first");
  EXPECT_FALSE(model.IsInGame()) << "the request alone starts no game";
  Get<IGameActivationService>().UpdateGameActivateState(Loading);
  EXPECT_TRUE(model.IsInGame()) << "a game is being played from the start of its load";
  EXPECT_EQ(model.GameInstance(), nullptr);
  // Both states are set twice in a row. The repeats change nothing, so three changes are heard in
  // all and the entered and closed signals come once each.
  for (GameActivationState state : {Started, Started, NotRequested, NotRequested})
    Get<IGameActivationService>().UpdateGameActivateState(state);

  EXPECT_THAT(heard, testing::ElementsAre(Loading, Started, NotRequested));
  EXPECT_EQ(entered.size(), 1);
  EXPECT_EQ(closed.size(), 1);
  EXPECT_EQ(model.GameId(), "first") << "the game last asked for is remembered after it is left";
}

TEST_F(GameLaunchTest, TheMachineBeingPlayedIsFoundOnlyInAGameOfItsOwnId) {
  GameConfigurationHelper& configurations = Get<GameConfigurationHelper>();
  // Wraps the callback in a wait, so that a fetch and an answer from the list already held read
  // alike in the test.
  const auto current = [&](bool forceFetch = false) {
    return AwaitResult<Rewards::MachinePtr>(
               [&](auto done) { configurations.GetCurrentMachineConfig(done, forceFetch); })
        .value();
  };
  // Entering the lobby may already have asked the store, so requests are compared with this count
  // rather than with zero.
  const std::size_t asked = backend.Requests("/category/").size();
  // Even a forced fetch is not sent while no game is being played.
  EXPECT_EQ(current(true), nullptr);
  EXPECT_EQ(backend.Requests("/category/").size(), asked) << "outside a game the store is not asked";

  Request("test_video");
  Get<IGameActivationService>().UpdateGameActivateState(GameActivationState::Loading);
  const Rewards::MachinePtr machine = current();
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->GameId(), "test_video");

  // The game is still active and differs from the machine's id in its capitals alone, which is
  // enough to find nothing.
  Request("Test_Video");
  EXPECT_EQ(current(), nullptr) << "ids are matched as they are written";
  Request("test_video");
  const std::size_t machines = configurations.MachineConfigs().size();
  // From here on the store refuses. The forced fetch yields no machine although the list kept from
  // before still holds it; an answer from that old list would hide the failure.
  backend.Refuse("/category/", 400);
  EXPECT_EQ(current(true), nullptr) << "a failed fetch finds no machine";
  EXPECT_EQ(configurations.MachineConfigs().size(), machines) << "and keeps the list it had";
  TakeError("400");

  // A helper for a category without machines. Its empty list does not count as fetched, so two
  // questions make two requests, hence before + 2.
  GameConfigurationHelper none("no.machines", Get<IGameActivationModel>(),
                               Get<Plinth::Purchases::IStoreService>());
  const std::size_t before = backend.Requests("/category/").size();
  for (int ask = 0; ask < 2; ++ask) {
    EXPECT_EQ(
        AwaitResult<Rewards::MachinePtr>([&](auto done) { none.GetCurrentMachineConfig(done); }).value(),
        nullptr);
  }
  EXPECT_EQ(backend.Requests("/category/").size(), before + 2) << "an empty list is fetched again";
}

TEST_F(GameLaunchTest, ASlotMachineRunsOnTheAppsServices) {
  const auto& entered = Record<GameEnteredSignal>();
  const auto& sessions = Record<SpinSessionCompletedSignal>();
  const auto& closed = Record<GameClosedSignal>();
  // The audio bindings have to be in the container before the game is instantiated from it.
  InstallAudio();
  Assets().bundle = Testing::PackFolder("test_video", app.Types());
  Run(container.Create<FetchGameConfigsTask>());
  Request("test_video");
  // The tasks follow the order of a launch: the state turns to Loading, the instance is made, and
  // the wait ends once the state is Started.
  Run(container.Create<ChangeGameActivationStateTask>(GameActivationState::Loading));
  Run(container.Create<InstantiateGameTask>());
  ASSERT_TRUE(Run(container.Create<WaitForGameStateTask>(GameActivationState::Started)));
  EXPECT_EQ(entered.size(), 1);
  StepSeconds(2);

  // The outcome is forced before the spin is requested, so the win checked below does not hang on
  // chance.
  backend.ForceOutcome("win");
  // The game has a container of its own, reached through the context on its instance. The spin is
  // requested there, while the completed session is recorded on the app's side, so the test covers
  // the way between the two.
  Core::Container& game =
      Get<IGameActivationModel>().GameInstance()->Require<Engine::Context>().GetContainer();
  game.Resolve<Slots::SpinRequestedSignal>().Fire();
  ASSERT_TRUE(StepUntil([&] { return !sessions.empty(); }));
  EXPECT_GT(sessions[0].SpinData.win, 0);
  // After the spin the app's balance has to agree with the one the backend keeps for this user.
  EXPECT_EQ(Get<Qor::Services::NetworkServices::IBalanceModel>().Balance(), backend.Balance(UserId()));

  // The instance is disposed of first and the state is reset after it; the closed signal is then
  // expected exactly once.
  Run(container.Create<DisposeGameInstanceTask>());
  Run(container.Create<ChangeGameActivationStateTask>(GameActivationState::NotRequested));
  Step();
  EXPECT_EQ(closed.size(), 1);
}

}  // namespace
}  // namespace Qor::Modules::Games
