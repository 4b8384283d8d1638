// What the tests of the round share: a backend that answers nothing unless a test says so, the round's
// container with its models, signals and commands, and a scene that holds the round's views.
#pragma once

#include <memory>
#include <string>

#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/round/bindings.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/fake_container_manager.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/services/routines.h"
#include "support/engine/scene_test.h"

namespace com::qorgames::videobingo::Testing {

class SilentNetworkService : public Core::Object, public IVBNetworkService {
 public:
  void Init(Core::Action<>, Core::Action<>) override {}
  void InitSpinService() override {}
  const VbEngineConfig* GetVBConfig() const override { return nullptr; }
  const Core::Value& EngineConfig() const override { return none; }
  void GetInitialState(RecordCallback) override {}
  using IVBNetworkService::GetInitialState;
  void PlayBingo(std::int64_t, std::int32_t, const std::string&, bool, bool, bool, bool,
                 const VBFreeRoundParams&, SpinResultCallback) override {}
  std::shared_ptr<ILumoSessionState> GetSessionState() const override { return nullptr; }
  void SetSessionState(std::shared_ptr<ILumoSessionState>) override {}
  void CollectibleDaub(std::int32_t, std::int32_t, const std::string&, Core::Action<>) override {}
  void DebugCollectibleDaub(std::int32_t, std::int32_t, const std::string&) override {}
  void UseExtraBall(VBSpinParameters&, SpinResultCallback) override {}
  void UseGuaranteedExtraDaub(VBSpinParameters&, SpinResultCallback) override {}
  void UseGuaranteedSingleDaub(VBSpinParameters&, SpinResultCallback) override {}
  void UseWildBall(VBSpinParameters&, SpinResultCallback) override {}
  void VerifyBingo(const VBSpinParameters&, SpinResultCallback) override {}
  Core::Routine CallbackTimeoutTimer(float, Core::Action<>) override { co_return; }
  void GetMiniGameData(const Core::Value&, RecordCallback) override {}
  void PostMiniGameData(const Core::Value&, RecordCallback) override {}
  void ClearGameState(Core::Action<std::string>) override {}

  Core::Value none;
};

// The signals that every view of the round hears through its mediator's base.
inline void BindViewSignals(Core::Container& round) {
  round.Bind<PauseViewSignal>();
  round.Bind<ResumeViewSignal>();
  round.Bind<ResetViewSignal>();
  round.Bind<ResetViewPositionSignal>();
  round.Bind<ToggleInteraction>();
}

// The round's models, signals and commands of both installers, the dialog queue and the views' signals;
// the test binds the services first and starts the container after.
inline void BindRoundCommands(Core::Container& round) {
  BindRoundModels(round);
  BindRoundSignals(round);
  BindCommonRoundCommands(round);
  BindMainRoundCommands(round);
  round.Bind<ShowDialogSignal>();
  BindViewSignals(round);
  round.Bind<HideLoadingScreenSignal>();
  round.Bind<LoadScreenSignal>();
}

// A scene with the round's container below the root one, the routines' runner and the door to the app. The
// test binds the round with one of the two calls below, adds what its views need more, and starts it.
class RoundScene : public ::Testing::SceneTest {
 protected:
  RoundScene() {
    CoroutineManager::Init(scene.CreateNode("Routines"));
    round->BindInstance<IContainerManager>(*host);
  }
  ~RoundScene() override {
    if (board != nullptr) board->DestroyNow();
    CoroutineManager::Cleanup();
  }

  // The models and signals without the commands, with the signals that the commands would otherwise bind
  // and the views hear: the pauses, the analytics and the valid daubs.
  void BindRoundViews() {
    BindRoundModels(*round);
    BindRoundSignals(*round);
    round->Bind<PauseGameSignal>();
    round->Bind<ResumeGameSignal>();
    round->Bind<VbSendAnalytics>();
    round->Bind<OnValidDaub>();
    BindViewSignals(*round);
  }
  // The whole round with its commands, its requests going to a backend that never answers.
  void BindRoundWithCommands() {
    round->BindInstance<IVBNetworkService>(*silentBackend);
    BindRoundCommands(*round);
  }

  template <class T>
  T& Get() {
    return round->Resolve<T>();
  }

  Core::Own<FakeContainerManager> host = Core::Make<FakeContainerManager>();
  Core::Own<SilentNetworkService> silentBackend = Core::Make<SilentNetworkService>();
  Core::Own<Core::Container> round = Core::Make<Core::Container>(&container);
  // The views the test instantiated under the round, destroyed before the routines end.
  Engine::Node* board = nullptr;
};

// Pairs each view of the list with its mediator, as a scene's binder does:
//   using CardBinder = Testing::PairsBinder<Pair<CellView, CellMediator>, Pair<CardView, CardMediator>>;
template <class V, class M>
struct Pair {
  using View = V;
  using Mediator = M;
};

template <class... Pairs>
class PairsBinder final : public injection::ViewMediatorBinder {
 public:
  void InstallViewMediatorBindings() override {
    (BindViewMediator<typename Pairs::View, typename Pairs::Mediator>(), ...);
  }
};

}  // namespace com::qorgames::videobingo::Testing
