/*
 * Defines how gifts of spins are redeemed and where their results are kept, with one
 * implementation of each that needs no backend. Redemption ends in a GiftResult, while a request
 * for spin data ends in a document. The data model is a separate store: the service below holds no
 * reference to it, so it contains only what other code writes there. Callers should ask
 * IsGiftedSpinEnabled before they request anything, because a request may never be answered.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/game_services.h"

namespace Qor::Slots::Services {
// The VO types are only named here, as they are used by reference or through shared_ptr. Code that
// reads their fields must include their definitions.
struct RemoteConfigVO;
namespace Data {
struct GameSessionVO;
struct SpinResultVO;
}  // namespace Data
}  // namespace Qor::Slots::Services

namespace Weft::SDK::gift::Model {
struct GiftV1Model;
}

namespace Qor::Services::DeepLinks {

CORE_ENUM(TriggerSource, Applink, PushNotification, InApp, Debugger, LocalNotification, Inbox, PartyCalendar);

}  // namespace Qor::Services::DeepLinks

namespace Qor::Modules::Gift {

// Build results with Success or Fail, which set the half that doesn't apply to a fixed value:
// Success(500) gives {true, 500, -1} and Fail(7) gives {false, 0, 7}. A default-constructed result
// is a failure.
struct GiftResult {
  static GiftResult Success(std::int64_t amount) { return {true, amount, -1}; }
  static GiftResult Fail(std::int32_t errorCode) { return {false, 0, errorCode}; }

  bool IsSuccess = false;
  std::int64_t GiftAmount = 0;
  // Success also leaves -1 here, so test IsSuccess, never this code, to learn the outcome.
  std::int32_t ErrorCode = -1;
};

}  // namespace Qor::Modules::Gift

namespace Qor::Modules::GiftedSpins {

using Services::DeepLinks::TriggerSource;
using Slots::Services::RemoteConfigVO;
using Slots::Services::Data::GameSessionVO;
using SpinResults = std::vector<std::shared_ptr<Slots::Services::Data::SpinResultVO>>;
using GiftCallback = Core::Action<Gift::GiftResult>;

// The spins that a gift has granted.
class IGiftedSpinDataModel {
 public:
  virtual ~IGiftedSpinDataModel() = default;

  virtual std::string GameId() const = 0;
  virtual void SetGameId(std::string value) = 0;
  virtual std::int32_t TotalSpinsWon() const = 0;
  virtual void SetTotalSpinsWon(std::int32_t value) = 0;
  virtual std::int64_t TotalWinFromGiftedSpins() const = 0;
  virtual void SetTotalWinFromGiftedSpins(std::int64_t value) = 0;
  // The vector is returned by value but its elements are shared pointers: adding to the result
  // leaves the model alone, while changing an element changes it for every holder.
  virtual SpinResults GiftedSpinsResults() const = 0;
  virtual void SetGiftedSpinsResults(SpinResults value) = 0;
  virtual std::string GiftKey() const = 0;
  virtual void SetGiftKey(std::string value) = 0;
};

// Keeps what it is given.
class GiftedSpinDataModelMock final : public Core::Object, public IGiftedSpinDataModel {
 public:
  std::string GameId() const override { return gameId; }
  void SetGameId(std::string value) override { gameId = std::move(value); }
  std::int32_t TotalSpinsWon() const override { return totalSpinsWon; }
  void SetTotalSpinsWon(std::int32_t value) override { totalSpinsWon = value; }
  std::int64_t TotalWinFromGiftedSpins() const override { return totalWinFromGiftedSpins; }
  // The value replaces the old total and is not added to it. To add a win of 50 to 300, a caller
  // must read the total and store 350.
  void SetTotalWinFromGiftedSpins(std::int64_t value) override { totalWinFromGiftedSpins = value; }
  SpinResults GiftedSpinsResults() const override { return giftedSpinsResults; }
  void SetGiftedSpinsResults(SpinResults value) override { giftedSpinsResults = std::move(value); }
  std::string GiftKey() const override { return giftKey; }
  void SetGiftKey(std::string value) override { giftKey = std::move(value); }

 private:
  std::string gameId;
  std::int32_t totalSpinsWon = 0;
  std::int64_t totalWinFromGiftedSpins = 0;
  SpinResults giftedSpinsResults;
  std::string giftKey;
};

// Redeems gifts of free spins.
class IGiftedSpinsService {
 public:
  virtual ~IGiftedSpinsService() = default;

  virtual void RequestGiftedSpinData(GameIntegration::GameProvider gameProvider,
                                     const RemoteConfigVO& remoteConfigVo, std::int32_t coinValue,
                                     std::int32_t baseBet, Games::DocumentCallback completedSpinCallback) = 0;
  // Starts from a gift code, whereas ProceedWithPreFetchedGiftResult starts from a response
  // already in hand; both report through a GiftCallback.
  virtual void FetchGiftDetails(const std::string& giftCode, GiftCallback redeemResultCallback,
                                TriggerSource source, const Core::Value& payload, bool isDirectRedeem) = 0;
  virtual void ProceedWithPreFetchedGiftResult(const Core::Value& giftedSpinResponseMap, TriggerSource source,
                                               GiftCallback onComplete) = 0;
  virtual bool IsGiftedSpinEnabled(const std::string& gameId) const = 0;
  virtual void SetGiftedSpinsEnabled(const std::string& gameId, bool value) = 0;
  virtual void ProcessGiftedSpin(const Weft::SDK::gift::Model::GiftV1Model& giftModel) = 0;
  virtual void PopulateGiftedSpinData(const GameSessionVO& resultVo, std::int32_t spinWon) = 0;
  virtual std::string GetFromWhereGiftedSpinTrigger() const = 0;
  virtual std::string GetTriggerPointGiftedSpinTrigger() const = 0;
};

// Gifted spins are off for every game, and requests get no answer.
class GiftedSpinsServiceMock final : public Core::Object, public IGiftedSpinsService {
 public:
  // The callback is dropped without being called, so no caller may wait on it.
  void RequestGiftedSpinData(GameIntegration::GameProvider, const RemoteConfigVO&, std::int32_t, std::int32_t,
                             Games::DocumentCallback) override {}
  void FetchGiftDetails(const std::string&, GiftCallback, TriggerSource, const Core::Value&, bool) override {}
  // Unlike the other requests this one does answer, and before it returns, so the caller's state
  // must be ready for the callback beforehand. The answer is a success with an amount of 0,
  // whatever the response map holds.
  void ProceedWithPreFetchedGiftResult(const Core::Value&, TriggerSource, GiftCallback onComplete) override {
    onComplete(Gift::GiftResult::Success(0));
  }
  bool IsGiftedSpinEnabled(const std::string&) const override { return false; }
  // The value is ignored: after SetGiftedSpinsEnabled(id, true), IsGiftedSpinEnabled(id) still
  // returns false.
  void SetGiftedSpinsEnabled(const std::string&, bool) override {}
  void ProcessGiftedSpin(const Weft::SDK::gift::Model::GiftV1Model&) override {}
  void PopulateGiftedSpinData(const GameSessionVO&, std::int32_t) override {}
  // Both trigger texts are empty, so analytics built from them must cope with empty values.
  std::string GetFromWhereGiftedSpinTrigger() const override { return {}; }
  std::string GetTriggerPointGiftedSpinTrigger() const override { return {}; }
};

}  // namespace Qor::Modules::GiftedSpins
