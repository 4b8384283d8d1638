// The backend adapter over canned replies, so that the game can run without a backend. The installer binds
// the real adapter; this one is chosen only by changing that binding.
#pragma once

#include <string>

#include "core/event.h"
#include "core/random.h"
#include "games/video_bingo/round/network_service.h"

namespace com::qorgames::videobingo {

class VBMockNetworkService final : public Core::Object, public IVBNetworkService {
 public:
  static constexpr char COROUTINE_KEY[] = "VBMockNetworkService";

  // Each reply is the file NAME.txt of the folder "MockResponse" in the game's read-only data, holding the
  // record that a reply's "result" would.
  VBMockNetworkService();

  void Init(Core::Action<> gameRelationCallback, Core::Action<> configReceivedCallback) override;
  void InitSpinService() override;
  const VbEngineConfig* GetVBConfig() const override { return vbSlotConfig.get(); }
  const Core::Value& EngineConfig() const override { return engineConfig; }
  void GetInitialState(RecordCallback callback) override;
  using IVBNetworkService::GetInitialState;
  void PlayBingo(std::int64_t, std::int32_t, const std::string&, bool, bool, bool, bool,
                 const VBFreeRoundParams&, SpinResultCallback callback) override;
  std::shared_ptr<ILumoSessionState> GetSessionState() const override { return lumoSessionState; }
  void SetSessionState(std::shared_ptr<ILumoSessionState> state) override {
    lumoSessionState = std::move(state);
  }
  void CollectibleDaub(std::int32_t, std::int32_t, const std::string&, Core::Action<> callback) override;
  void DebugCollectibleDaub(std::int32_t, std::int32_t, const std::string&) override {}
  // The power-ups leave the caller's parameters as they are.
  void UseExtraBall(VBSpinParameters&, SpinResultCallback callback) override;
  void UseGuaranteedExtraDaub(VBSpinParameters&, SpinResultCallback callback) override;
  void UseGuaranteedSingleDaub(VBSpinParameters&, SpinResultCallback callback) override;
  void UseWildBall(VBSpinParameters&, SpinResultCallback callback) override;
  void VerifyBingo(const VBSpinParameters&, SpinResultCallback callback) override;
  Core::Routine CallbackTimeoutTimer(float timeOut, Core::Action<> onTimeOut) override;
  void GetMiniGameData(const Core::Value&, RecordCallback callback) override;
  void PostMiniGameData(const Core::Value&, RecordCallback callback) override;
  void ClearGameState(Core::Action<std::string> callback) override;

  // Can be subscribed to; nothing raises it.
  Core::Event<VBSpinResultPtr> OnGameResultReceived;

 private:
  // Two seconds, then the file's text.
  Core::Routine Read(std::string name, Core::Action<std::string> deliver);
  void ReadSpinResult(const std::string& name, SpinResultCallback callback);
  void ReadRecord(const std::string& name, RecordCallback callback);
  // Between half a second and three.
  Core::Routine AfterRandomWait(Core::Action<> then);

  std::shared_ptr<ILumoSessionState> lumoSessionState;
  std::shared_ptr<VbEngineConfig> vbSlotConfig;
  Core::Value engineConfig;
  Core::Action<> gameRelationCallback;
  Core::Action<> configReceivedCallback;
  Core::Random random;
};

}  // namespace com::qorgames::videobingo
