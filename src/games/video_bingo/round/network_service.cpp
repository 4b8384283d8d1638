/*
 * Sends the round's requests to the backend through the Weft client and turns the replies into the
 * records that the game reads. A method builds its request, adds the current session token and
 * gives OnReply two actions, one for success and one for retry, which go to
 * WEFTTools::ProcessResult together with the reply. Except for the mini-game save, the retry
 * repeats the same call with copied arguments. Replies that carry a record are read inside a
 * guard: a failure is logged and the callback still runs, with a null result or an empty record.
 * Init comes before InitSpinService, as it stores the callback that the latter reports to.
 */
#include "games/video_bingo/round/network_service.h"

#include <stdexcept>

#include "core/json.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "host/game_services.h"
#include "host/network_services.h"
#include "weft/families/videobingo.h"
#include "weft/weft_service.h"

namespace com::qorgames::videobingo {
namespace {

namespace Model = Weft::SDK::videobingo::Model;
namespace Result = Weft::SDK::videobingo::Result;
using Qor::Services::NetworkServices::WEFTTools;

// Keeps the lower 32 bits. Bets within the range of int32 pass unchanged, while 4294967297, which
// is 2^32 + 1, comes out as 1.
std::int32_t LowBits(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// A wild number that is no number goes as 0.
std::int32_t WildNumber(const std::optional<std::string>& text) {
  // Absent text ends as 0 too, so the request does not distinguish it from a wild number of "0".
  return text ? Core::TryParseInt32(*text).value_or(0) : 0;
}

// The reference points into the reply, so the result has to be copied or converted while the reply
// is alive. The exception for a reply without content is what the guards around the callers catch.
template <class Model>
const Core::Value& ResultOf(const std::optional<Model>& model) {
  if (!model) throw std::invalid_argument("The reply has no content.");
  return model->result;
}

// A mini-game reply's record for the callback; an empty one when the reply has none.
template <class Reply, class Callback>
auto PassMiniGameRecord(Callback callback) {
  return [callback](const Reply& result) {
    Core::Value record;
    try {
      record = ResultOf(result.MiniGameResponseModel);
    } catch (const std::exception& error) {
      VBLog::LogHandledException(error);
    }
    // Stands outside the guard, so the caller hears back after a failure as well, and an exception
    // from the callback itself is not logged as a bad reply.
    callback(record);
  };
}

}  // namespace

// Picks the member that holds the content by the reply's type, at compile time. The last branch
// takes whatever is not a bingo or power-up reply, so a further reply type needs a branch of its
// own unless it has a VerifyBingoResponseModel.
template <class Reply>
VBSpinResultPtr VBResponseConverter::ToSpinResult(const Reply& result) {
  if constexpr (std::is_same_v<Reply, Result::PostPlayBingoHandlerResult>) {
    return ReadRecord<VBSpinResult>(ResultOf(result.PlayBingoResponseModel));
  } else if constexpr (std::is_same_v<Reply, Result::PutPowerUpHandlerResult>) {
    return ReadRecord<VBSpinResult>(ResultOf(result.PowerUpResponseModel));
  } else {
    return ReadRecord<VBSpinResult>(ResultOf(result.VerifyBingoResponseModel));
  }
}

// Has no guard, unlike Delivering: a reply without content throws std::invalid_argument to the
// caller. The next two conversions behave alike.
VBSpinResultPtr VBResponseConverter::FromPlayBingoResultToSpinResult(
    const Result::PostPlayBingoHandlerResult& result) {
  return ToSpinResult(result);
}

VBSpinResultPtr VBResponseConverter::FromPowerUpResultToSpinResult(
    const Result::PutPowerUpHandlerResult& result) {
  return ToSpinResult(result);
}

VBSpinResultPtr VBResponseConverter::FromVerifyBingoResultToSpinResult(
    const Result::PutVerifyBingoHandlerResult& result) {
  return ToSpinResult(result);
}

// Can return null as well as throw, and InitSpinService handles both.
std::shared_ptr<VbEngineConfig> VBResponseConverter::FromEngineConfigResultToBingoConfig(
    const Result::GetEngineConfigResult& result) {
  return ReadRecord<VbEngineConfig>(ResultOf(result.EngineConfigResponseModel));
}

// The client is fetched once, here, whereas the session token is asked for anew with each request.
VBWeftService::VBWeftService(Qor::Services::NetworkServices::INetworkUserService& userService,
                             Qor::Modules::Games::IGameReconnectDialogService& reconnectDialogService,
                             Weft::SDK::IWeftService& weftService)
    : userService(userService),
      reconnectDialogService(reconnectDialogService),
      weftVideoBingoService(weftService.GetWeftVideobingoClient()) {}

VBWeftService::~VBWeftService() = default;

// No request may follow, a retry included, because the methods call through this pointer without
// checking it.
void VBWeftService::Dispose() {
  weftVideoBingoService = nullptr;
}

// Read at the moment of sending, so a retry carries the token of the session that is current by
// then and not the one that the failed call used.
std::string VBWeftService::SessionToken() const {
  return userService.CurrentSession().SessionToken;
}

template <class Reply>
Core::Action<const Reply&> VBWeftService::OnReply(Core::Action<Reply> onSuccess, Core::Action<> retry) {
  // Copies both actions into the lambda, since the reply can arrive after the calling method has
  // returned. Which of them runs is left to ProcessResult.
  return {this, [this, onSuccess, retry](const Reply& result) {
            WEFTTools::ProcessResult(result, reconnectDialogService, onSuccess, retry);
          }};
}

// Sends nothing: the relation callback runs at once, and the configuration callback waits for
// InitSpinService. If that ran first, the configuration would be stored with nobody told.
void VBWeftService::Init(Core::Action<> onGameRelation, Core::Action<> onConfigReceived) {
  gameRelationCallback = onGameRelation;
  configReceivedCallback = onConfigReceived;
  if (gameRelationCallback) gameRelationCallback();
}

void VBWeftService::InitSpinService() {
  const auto onSuccess = [this](const Result::GetEngineConfigResult& result) {
    try {
      std::shared_ptr<VbEngineConfig> read = VBResponseConverter::FromEngineConfigResultToBingoConfig(result);
      // A null record or an exception keeps the earlier configuration. Typed record and raw value
      // are replaced together, so they describe the same reply.
      if (read) {
        vbSlotConfig = std::move(read);
        engineConfig = ResultOf(result.EngineConfigResponseModel);
      }
    } catch (const std::exception& error) {
      VBLog::LogHandledException(error);
    }
    // Runs after a failed read too, so being called does not prove that a configuration has
    // arrived; the receiver has to look at what is stored.
    if (configReceivedCallback) configReceivedCallback();
  };
  weftVideoBingoService->getEngineConfig(
      SessionToken(),
      OnReply<Result::GetEngineConfigResult>({this, onSuccess}, {this, [this] { InitSpinService(); }}));
}

// Hands on the raw record without converting it. A reply without content gives the callback a
// default-constructed value.
void VBWeftService::GetInitialState(RecordCallback callback) {
  const auto onSuccess = [callback](const Result::GetInitialStateResult& result) {
    Core::Value state;
    try {
      state = ResultOf(result.InitialStateResponseModel);
    } catch (const std::exception& error) {
      VBLog::LogHandledException(error);
    }
    callback(state);
  };
  const auto retry = [this, callback] { GetInitialState(callback); };
  weftVideoBingoService->getInitialState(
      SessionToken(), OnReply<Result::GetInitialStateResult>({this, onSuccess}, {this, retry}));
}

// Converts in a guard: a reply that does not fit is reported and delivered as null.
template <class Reply>
static Core::Action<Reply> Delivering(Core::Object* owner, SpinResultCallback callback) {
  return {owner, [callback](const Reply& result) {
            VBSpinResultPtr converted;
            try {
              converted = VBResponseConverter::ToSpinResult(result);
            } catch (const std::exception& error) {
              VBLog::LogHandledException(error);
            }
            // A null here stands for a reply that could not be read, so receivers must test the
            // pointer before using it.
            if (callback) callback(converted);
          }};
}

void VBWeftService::PlayBingo(std::int64_t betPerCard, std::int32_t cardsSelected,
                              const std::string& gameVersion, bool isWildBallSelected,
                              bool isBonusPatternSelected, bool isExtraPatternSelected, bool applyFTUE,
                              const VBFreeRoundParams& freeRoundData, SpinResultCallback callback) {
  // The bet goes out per card and not as a total: 250 on four cards is a betUnit of 250 with a
  // cardCount of 4. An empty game version is left out of the request instead of being sent as
  // empty text.
  const Model::PlayBingoRequestModel request{
      .betUnit = LowBits(betPerCard),
      .cardCount = cardsSelected,
      .isWildBallSelected = isWildBallSelected,
      .isBonusPatternSelected = isBonusPatternSelected,
      .isExtraPatternSelected = isExtraPatternSelected,
      .applyFTUE = applyFTUE,
      .isFreeRoundSelected = freeRoundData.isFreeRoundSelected,
      .gameVersion = gameVersion.empty() ? std::nullopt : std::optional(gameVersion)};
  // Capturing by value copies gameVersion and freeRoundData although they are reference
  // parameters. The retry may run long after the caller's objects are gone, so a capture by
  // reference would dangle.
  const auto retry = [=, this] {
    PlayBingo(betPerCard, cardsSelected, gameVersion, isWildBallSelected, isBonusPatternSelected,
              isExtraPatternSelected, applyFTUE, freeRoundData, callback);
  };
  weftVideoBingoService->postPlayBingoHandler(
      request, SessionToken(),
      OnReply<Result::PostPlayBingoHandlerResult>(
          Delivering<Result::PostPlayBingoHandlerResult>(this, callback), {this, retry}));
}

// The game version is sent as given, even when empty, unlike in PlayBingo.
void VBWeftService::CollectibleDaub(std::int32_t collectibleID, std::int32_t collectibleCount,
                                    const std::string& gameVersion, Core::Action<> callback) {
  const Model::CollectibleRequestModel request{
      .id = collectibleID, .count = collectibleCount, .gameVersion = gameVersion};
  // Reads no content, so there is nothing to guard: the callback learns just that the update went
  // through, and the reply's text goes to the breadcrumb.
  const auto onSuccess = [callback](const Result::UpdateCollectableHandlerResult& result) {
    if (callback) callback();
    VBLog::LeaveBreadcrumb("Collectible Daub Response:" + result.getResponseJson());
  };
  const auto retry = [=, this] { CollectibleDaub(collectibleID, collectibleCount, gameVersion, callback); };
  weftVideoBingoService->updateCollectableHandler(
      request, SessionToken(),
      OnReply<Result::UpdateCollectableHandlerResult>({this, onSuccess}, {this, retry}));
}

void VBWeftService::DebugCollectibleDaub(std::int32_t collectibleId, std::int32_t count,
                                         const std::string& gameVersion) {
  VBLog::LeaveBreadcrumb("Debug collectible daub id:" + std::to_string(collectibleId) +
                         "; count:" + std::to_string(count) + "; gameVersion:" + gameVersion);
  // The empty action is why CollectibleDaub tests its callback before calling it.
  CollectibleDaub(collectibleId, count, gameVersion, {});
}

// Writes the flag into the caller's own object, and nothing here clears it. If the same object
// then goes to UseWildBall, that request carries both applyExtraBall and applyWildBall. The three
// methods below mark their flags in the same way.
void VBWeftService::UseExtraBall(VBSpinParameters& parameters, SpinResultCallback callback) {
  parameters.applyExtraBall = true;
  PostPowerUp(parameters, callback);
}

void VBWeftService::UseGuaranteedExtraDaub(VBSpinParameters& parameters, SpinResultCallback callback) {
  parameters.applyGuaranteedDoubleDaub = true;
  PostPowerUp(parameters, callback);
}

void VBWeftService::UseGuaranteedSingleDaub(VBSpinParameters& parameters, SpinResultCallback callback) {
  parameters.applyGuaranteedSingleDaub = true;
  PostPowerUp(parameters, callback);
}

void VBWeftService::UseWildBall(VBSpinParameters& parameters, SpinResultCallback callback) {
  parameters.applyWildBall = true;
  PostPowerUp(parameters, callback);
}

// Shared end of the four power-ups, which differ just in the flag set beforehand. The wild number
// is sent with each of them, as 0 when there is none.
void VBWeftService::PostPowerUp(const VBSpinParameters& parameters, SpinResultCallback callback) {
  const Model::PowerUpRequestModel request{.betUnit = LowBits(parameters.BetUnit),
                                           .cardCount = parameters.cardCount,
                                           .applyWildBall = parameters.applyWildBall,
                                           .wildNumber = WildNumber(parameters.wildNumber),
                                           .applyGuaranteedSingleDaub = parameters.applyGuaranteedSingleDaub,
                                           .applyGuaranteedDoubleDaub = parameters.applyGuaranteedDoubleDaub,
                                           .powerUpType = parameters.powerUpType,
                                           .applyExtraBall = parameters.applyExtraBall};
  // Holds a copy of the parameters as they were when sent, flag included. It can therefore repeat
  // this method directly, and later changes to the caller's object do not reach it.
  const auto retry = [=, this] { PostPowerUp(parameters, callback); };
  weftVideoBingoService->putPowerUpHandler(
      request, SessionToken(),
      OnReply<Result::PutPowerUpHandlerResult>(Delivering<Result::PutPowerUpHandlerResult>(this, callback),
                                               {this, retry}));
}

// The daubs travel as one string that holds JSON text.
void VBWeftService::VerifyBingo(const VBSpinParameters& parameters, SpinResultCallback callback) {
  // Builds one inner array per card, in card order, with the numbers kept as strings: cards {"5",
  // "12"} and {} become [["5","12"],[]]. A card without daubs keeps its empty array, so the
  // positions of the others do not shift.
  Core::Value daubs = Core::Value::Array();
  for (const std::vector<std::string>& card : parameters.daubedBallList) {
    Core::Value numbers = Core::Value::Array();
    for (const std::string& number : card) numbers.Add(number);
    daubs.Add(numbers);
  }
  const Model::VerifyBingoRequestModel request{.betUnit = LowBits(parameters.BetUnit),
                                               .cardCount = parameters.cardCount,
                                               .verifyBingo = parameters.verifyBingo,
                                               .daubedBallList = Core::ToJson(daubs),
                                               .isBonusPatternSelected = parameters.isBonusPatternSelected,
                                               .isExtraPatternSelected = parameters.isExtraPatternSelected};
  // Goes through the whole method again, so the daub text is rebuilt from the copied parameters.
  const auto retry = [=, this] { VerifyBingo(parameters, callback); };
  weftVideoBingoService->putVerifyBingoHandler(
      request, SessionToken(),
      OnReply<Result::PutVerifyBingoHandlerResult>(
          Delivering<Result::PutVerifyBingoHandlerResult>(this, callback), {this, retry}));
}

// Adds up frame times, so it fires on the first frame that reaches the limit: with 0.04 seconds a
// frame, a limit of 0.1 is met on the third, at 0.12. A limit of zero or less calls back without
// waiting for a frame. It knows nothing of any reply, so whoever runs it must stop it once the
// answer is there.
Core::Routine VBWeftService::CallbackTimeoutTimer(float timeOut, Core::Action<> onTimeOut) {
  double elapsed = 0;
  while (elapsed < timeOut) {
    co_await Core::NextFrame();
    elapsed += Core::Time().delta;
  }
  if (onTimeOut) onTimeOut();
}

// The root object is not part of the request; it is carried along just for the retry's call.
void VBWeftService::GetMiniGameData(const Core::Value& miniGameRootObj, RecordCallback callback) {
  const auto onSuccess = PassMiniGameRecord<Result::GetMiniGameHandlerResult>(callback);
  const auto retry = [=, this] { GetMiniGameData(miniGameRootObj, callback); };
  weftVideoBingoService->getMiniGameHandler(
      SessionToken(), OnReply<Result::GetMiniGameHandlerResult>({this, onSuccess}, {this, retry}));
}

// The callback receives the record of the save's reply or, after a retry, that of the fetch.
// Nothing tells it which, so a record alone does not confirm that the data was saved.
void VBWeftService::PostMiniGameData(const Core::Value& miniGameRootObj, RecordCallback callback) {
  const auto onSuccess = PassMiniGameRecord<Result::PostMiniGameHandlerResult>(callback);
  // After a failed save the state is fetched, not saved again.
  const auto retry = [=, this] { GetMiniGameData(miniGameRootObj, callback); };
  weftVideoBingoService->postMiniGameHandler(
      {.request = miniGameRootObj}, SessionToken(),
      OnReply<Result::PostMiniGameHandlerResult>({this, onSuccess}, {this, retry}));
}

// Passes the reply's JSON text on unparsed, so unlike the record calls it needs no guard.
void VBWeftService::ClearGameState(Core::Action<std::string> callback) {
  const auto onSuccess = [callback](const Result::DeleteGameStateHandlerResult& result) {
    if (callback) callback(result.getResponseJson());
  };
  const auto retry = [=, this] { ClearGameState(callback); };
  weftVideoBingoService->deleteGameStateHandler(
      SessionToken(), OnReply<Result::DeleteGameStateHandlerResult>({this, onSuccess}, {this, retry}));
}

}  // namespace com::qorgames::videobingo
