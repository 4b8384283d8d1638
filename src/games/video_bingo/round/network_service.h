// The game's one door to the backend: each operation is one request of the backend client's video bingo
// family. A failed request goes to the app's connection-error dialog, whose reconnect sends it again with the
// session token of that moment; the game itself retries nothing, and a callback runs once, with what the
// successful attempt brought.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/callback.h"
#include "core/object.h"
#include "core/routine.h"
#include "core/value.h"
#include "games/video_bingo/round/protocol.h"
#include "games/video_bingo/services/logging.h"
#include "weft/json/json_helpers.h"

namespace Qor::Modules::Games {
class IGameReconnectDialogService;
}
namespace Qor::Services::NetworkServices {
class INetworkUserService;
}
namespace Weft::SDK {
class IWeftService;
namespace videobingo {
class WeftVideobingo;
namespace Result {
struct PostPlayBingoHandlerResult;
struct PutPowerUpHandlerResult;
struct PutVerifyBingoHandlerResult;
struct GetEngineConfigResult;
}  // namespace Result
}  // namespace videobingo
}  // namespace Weft::SDK

namespace com::qorgames::videobingo {

// A meta game's session state; the meta games give it its members.
namespace meta {
class IMiniGameSpinParams;
}

class ILumoSessionState {
 public:
  virtual ~ILumoSessionState() = default;
  // The meta game's parameters that the session carries; none in a session without a meta game.
  virtual meta::IMiniGameSpinParams* GetMiniGameSpinParams() { return nullptr; }
};

using SpinResultCallback = Core::Action<VBSpinResultPtr>;
// The reply's "result" as it came; null when there was none.
using RecordCallback = Core::Action<Core::Value>;

// Reads a reply's "result" into a record as the general JSON reader does; null for a null result. Throws
// Core::ConversionError for one that does not fit.
template <class T>
std::shared_ptr<T> ReadRecord(const Core::Value& result) {
  if (!result.HasValue()) return nullptr;
  constexpr Weft::SDK::Utils::Json::JsonRules kRules{.CutShortIsNull = true, .MisfitFails = true};
  return std::make_shared<T>(Weft::SDK::Utils::Json::JsonHelpers::AutoDeserialize<T>(result, kRules));
}

class IVBNetworkService {
 public:
  virtual ~IVBNetworkService() = default;

  // Keeps both; `gameRelationCallback` runs at once when it is given.
  virtual void Init(Core::Action<> gameRelationCallback, Core::Action<> configReceivedCallback) = 0;
  // Asks for the engine configuration; `configReceivedCallback` runs after each reply, even one that did not
  // fit, which keeps the configuration held before.
  virtual void InitSpinService() = 0;
  // Null before a configuration has arrived.
  virtual const VbEngineConfig* GetVBConfig() const = 0;
  // The configuration's "result" as it came; null before one has arrived.
  virtual const Core::Value& EngineConfig() const = 0;
  virtual void GetInitialState(RecordCallback callback) = 0;
  virtual void PlayBingo(std::int64_t betPerCard, std::int32_t cardsSelected, const std::string& gameVersion,
                         bool isWildBallSelected, bool isBonusPatternSelected, bool isExtraPatternSelected,
                         bool applyFTUE, const VBFreeRoundParams& freeRoundData,
                         SpinResultCallback callback) = 0;
  virtual std::shared_ptr<ILumoSessionState> GetSessionState() const = 0;
  virtual void SetSessionState(std::shared_ptr<ILumoSessionState> state) = 0;
  // The callback may be empty.
  virtual void CollectibleDaub(std::int32_t collectibleID, std::int32_t collectibleCount,
                               const std::string& gameVersion, Core::Action<> callback) = 0;
  virtual void DebugCollectibleDaub(std::int32_t collectibleId, std::int32_t count,
                                    const std::string& gameVersion) = 0;
  // The four power-ups set their flag on the caller's parameters, which keep it.
  virtual void UseExtraBall(VBSpinParameters& parameters, SpinResultCallback callback) = 0;
  virtual void UseGuaranteedExtraDaub(VBSpinParameters& parameters, SpinResultCallback callback) = 0;
  virtual void UseGuaranteedSingleDaub(VBSpinParameters& parameters, SpinResultCallback callback) = 0;
  virtual void UseWildBall(VBSpinParameters& parameters, SpinResultCallback callback) = 0;
  virtual void VerifyBingo(const VBSpinParameters& parameters, SpinResultCallback callback) = 0;
  // The caller's own watchdog: calls `onTimeOut` once, on the first frame at which `timeOut` seconds of frame
  // time have passed. It touches no request.
  virtual Core::Routine CallbackTimeoutTimer(float timeOut, Core::Action<> onTimeOut) = 0;
  // The root is not sent; a failed save fetches with it instead of saving again.
  virtual void GetMiniGameData(const Core::Value& miniGameRootObj, RecordCallback callback) = 0;
  virtual void PostMiniGameData(const Core::Value& miniGameRootObj, RecordCallback callback) = 0;
  // Gets the body of the reply.
  virtual void ClearGameState(Core::Action<std::string> callback) = 0;

  // A record of the initial state, or null when none came or it did not fit.
  template <class T>
  void GetInitialState(Core::Action<std::shared_ptr<T>> callback) {
    GetInitialState(RecordCallback::Unowned(
        [callback](const Core::Value& result) { callback(ConvertOrNull<T>(result)); }));
  }

  template <class T>
  static std::shared_ptr<T> ConvertOrNull(const Core::Value& result) {
    try {
      return ReadRecord<T>(result);
    } catch (const std::exception& error) {
      VBLog::LogHandledException(error);
      return nullptr;
    }
  }
};

class VBWeftService final : public Core::Object, public IVBNetworkService {
 public:
  VBWeftService(Qor::Services::NetworkServices::INetworkUserService& userService,
                Qor::Modules::Games::IGameReconnectDialogService& reconnectDialogService,
                Weft::SDK::IWeftService& weftService);
  ~VBWeftService() override;

  void Init(Core::Action<> gameRelationCallback, Core::Action<> configReceivedCallback) override;
  void InitSpinService() override;
  const VbEngineConfig* GetVBConfig() const override { return vbSlotConfig.get(); }
  const Core::Value& EngineConfig() const override { return engineConfig; }
  void GetInitialState(RecordCallback callback) override;
  using IVBNetworkService::GetInitialState;
  void PlayBingo(std::int64_t betPerCard, std::int32_t cardsSelected, const std::string& gameVersion,
                 bool isWildBallSelected, bool isBonusPatternSelected, bool isExtraPatternSelected,
                 bool applyFTUE, const VBFreeRoundParams& freeRoundData,
                 SpinResultCallback callback) override;
  std::shared_ptr<ILumoSessionState> GetSessionState() const override { return lumoSessionState; }
  void SetSessionState(std::shared_ptr<ILumoSessionState> state) override {
    lumoSessionState = std::move(state);
  }
  void CollectibleDaub(std::int32_t collectibleID, std::int32_t collectibleCount,
                       const std::string& gameVersion, Core::Action<> callback) override;
  void DebugCollectibleDaub(std::int32_t collectibleId, std::int32_t count,
                            const std::string& gameVersion) override;
  void UseExtraBall(VBSpinParameters& parameters, SpinResultCallback callback) override;
  void UseGuaranteedExtraDaub(VBSpinParameters& parameters, SpinResultCallback callback) override;
  void UseGuaranteedSingleDaub(VBSpinParameters& parameters, SpinResultCallback callback) override;
  void UseWildBall(VBSpinParameters& parameters, SpinResultCallback callback) override;
  void VerifyBingo(const VBSpinParameters& parameters, SpinResultCallback callback) override;
  Core::Routine CallbackTimeoutTimer(float timeOut, Core::Action<> onTimeOut) override;
  void GetMiniGameData(const Core::Value& miniGameRootObj, RecordCallback callback) override;
  void PostMiniGameData(const Core::Value& miniGameRootObj, RecordCallback callback) override;
  void ClearGameState(Core::Action<std::string> callback) override;

  // Drops the client; the adapter is of no use afterwards.
  void Dispose();

 private:
  void PostPowerUp(const VBSpinParameters& parameters, SpinResultCallback callback);
  std::string SessionToken() const;
  // Hands a reply to the app's result processing; `retry` sends the request again.
  template <class Reply>
  Core::Action<const Reply&> OnReply(Core::Action<Reply> onSuccess, Core::Action<> retry);

  Qor::Services::NetworkServices::INetworkUserService& userService;
  Qor::Modules::Games::IGameReconnectDialogService& reconnectDialogService;
  Core::Own<Weft::SDK::videobingo::WeftVideobingo> weftVideoBingoService;
  std::shared_ptr<ILumoSessionState> lumoSessionState;
  std::shared_ptr<VbEngineConfig> vbSlotConfig;
  Core::Value engineConfig;
  Core::Action<> gameRelationCallback;
  Core::Action<> configReceivedCallback;
};

// Turns replies into records: the reply model's "result", read as the record. A reply without its model (any
// status but 200) throws std::invalid_argument; a null result gives null.
struct VBResponseConverter {
  template <class Reply>
  static VBSpinResultPtr ToSpinResult(const Reply& result);
  static VBSpinResultPtr FromPlayBingoResultToSpinResult(
      const Weft::SDK::videobingo::Result::PostPlayBingoHandlerResult& result);
  static VBSpinResultPtr FromPowerUpResultToSpinResult(
      const Weft::SDK::videobingo::Result::PutPowerUpHandlerResult& result);
  static VBSpinResultPtr FromVerifyBingoResultToSpinResult(
      const Weft::SDK::videobingo::Result::PutVerifyBingoHandlerResult& result);
  static std::shared_ptr<VbEngineConfig> FromEngineConfigResultToBingoConfig(
      const Weft::SDK::videobingo::Result::GetEngineConfigResult& result);
  template <class T>
  static std::shared_ptr<T> FromVBWeftInitialStateToSessionState(const Core::Value& result) {
    return ReadRecord<T>(result);
  }
  template <class U>
  static std::shared_ptr<U> FromMiniGameResponseToMetaSpinResult(const Core::Value& result) {
    return ReadRecord<U>(result);
  }
  static std::string ReadLocalMockData(const std::string&) { return "{}"; }
};

}  // namespace com::qorgames::videobingo
