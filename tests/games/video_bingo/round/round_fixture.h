// What the tests of the round's commands share: a backend that answers nothing unless a test says so, and the
// round's container with its models, signals and commands.
#pragma once

#include <memory>
#include <string>

#include "games/video_bingo/round/bindings.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/network_service.h"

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

// The round's models, signals and commands of both installers, the dialog queue and the views' signals;
// the test binds the services first and starts the container after.
inline void BindRoundCommands(Core::Container& round) {
  BindRoundModels(round);
  BindRoundSignals(round);
  BindCommonRoundCommands(round);
  BindMainRoundCommands(round);
  round.Bind<ShowDialogSignal>();
  round.Bind<PauseViewSignal>();
  round.Bind<ResumeViewSignal>();
  round.Bind<ResetViewSignal>();
  round.Bind<ResetViewPositionSignal>();
  round.Bind<ToggleInteraction>();
  round.Bind<HideLoadingScreenSignal>();
  round.Bind<LoadScreenSignal>();
}

}  // namespace com::qorgames::videobingo::Testing
