/*
 * Plays the backend from text files in the package, so the game can run without a server. Each
 * request names a file; Read loads it after a pause, ReadRecord parses it as JSON, and
 * ReadSpinResult also converts it to a spin result. Requests that return no record just wait a
 * random time. Init must come before InitSpinService, which uses the callback stored there.
 */
#include "games/video_bingo/round/mock_network_service.h"

#include <fmt/core.h>

#include "core/json.h"
#include "core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo {

VBMockNetworkService::VBMockNetworkService() : random(Core::SharedRandom().NextBits()) {}

void VBMockNetworkService::Init(Core::Action<> onGameRelation, Core::Action<> onConfigReceived) {
  gameRelationCallback = onGameRelation;
  configReceivedCallback = onConfigReceived;
  // The game relation is reported at once, inside Init, while the configuration callback waits for
  // InitSpinService to finish its read.
  if (gameRelationCallback) gameRelationCallback();
}

// The name and the callback are taken by value because the routine goes on after the caller has
// returned, when references to the caller's arguments could be dead.
Core::Routine VBMockNetworkService::Read(std::string name, Core::Action<std::string> deliver) {
  co_await Core::Seconds(2);
  const std::filesystem::path file =
      Engine::Device::Current().PackageFolder() / "MockResponse" / (name + ".txt");
  // A file that can't be read and an empty one both give empty text, which is logged and still
  // delivered, so the request gets an answer.
  const std::string text = Engine::ReadFile(file).value_or("");
  if (text.empty()) Core::LogError(fmt::format("Reading empty mockdata for {}. Is this intentional?", name));
  deliver(text);
}

void VBMockNetworkService::ReadRecord(const std::string& name, RecordCallback callback) {
  CoroutineManager::StartCoroutine(COROUTINE_KEY,
                                   Read(name, {this, [callback](const std::string& text) {
                                                 // Text that is not valid JSON becomes a default
                                                 // value, so the callback runs in that case too.
                                                 callback(Core::TryParseJson(text).value_or(Core::Value()));
                                               }}));
}

void VBMockNetworkService::ReadSpinResult(const std::string& name, SpinResultCallback callback) {
  ReadRecord(name, RecordCallback::Unowned([callback](const Core::Value& record) {
               // The result is null when the record can't be converted, so the callback has to
               // allow for that.
               callback(ConvertOrNull<VBSpinResult>(record));
             }));
}

void VBMockNetworkService::InitSpinService() {
  ReadRecord("VBConfig",
             {this, [this](const Core::Value& record) {
                // The typed configuration and its raw record change together. If the conversion
                // fails, both keep what they had, and the callback below still runs.
                if (std::shared_ptr<VbEngineConfig> config = ConvertOrNull<VbEngineConfig>(record)) {
                  vbSlotConfig = std::move(config);
                  engineConfig = record;
                }
                if (configReceivedCallback) configReceivedCallback();
              }});
}

void VBMockNetworkService::GetInitialState(RecordCallback callback) {
  ReadRecord("GetInitialState", callback);
}

// The bet and the other arguments are ignored, so each round plays the same recorded reply.
void VBMockNetworkService::PlayBingo(std::int64_t, std::int32_t, const std::string&, bool, bool, bool, bool,
                                     const VBFreeRoundParams&, SpinResultCallback callback) {
  ReadSpinResult("PlayBingo", callback);
}

void VBMockNetworkService::UseExtraBall(VBSpinParameters&, SpinResultCallback callback) {
  ReadSpinResult("ExtraBalls", callback);
}

void VBMockNetworkService::UseGuaranteedExtraDaub(VBSpinParameters&, SpinResultCallback callback) {
  ReadSpinResult("ExtraDaub", callback);
}

void VBMockNetworkService::UseGuaranteedSingleDaub(VBSpinParameters&, SpinResultCallback callback) {
  ReadSpinResult("SingleDaub", callback);
}

void VBMockNetworkService::UseWildBall(VBSpinParameters&, SpinResultCallback callback) {
  ReadSpinResult("WildBall", callback);
}

void VBMockNetworkService::VerifyBingo(const VBSpinParameters&, SpinResultCallback callback) {
  ReadSpinResult("VerifyBingo", callback);
}

void VBMockNetworkService::GetMiniGameData(const Core::Value&, RecordCallback callback) {
  ReadRecord("GetMiniGameData", callback);
}

void VBMockNetworkService::PostMiniGameData(const Core::Value&, RecordCallback callback) {
  ReadRecord("PostMiniGameData", callback);
}

Core::Routine VBMockNetworkService::CallbackTimeoutTimer(float timeOut, Core::Action<> onTimeOut) {
  double elapsed = 0;
  // Adds up frame times and ends on the first frame that reaches the limit: with frames of 0.2
  // seconds, a limit of 0.5 ends at about 0.6. A limit of zero or less calls back without waiting
  // for a frame.
  while (elapsed < timeOut) {
    co_await Core::NextFrame();
    elapsed += Core::Time().delta;
  }
  if (onTimeOut) onTimeOut();
}

Core::Routine VBMockNetworkService::AfterRandomWait(Core::Action<> then) {
  // Waits between half a second and three seconds, so replies don't all take equally long.
  co_await CallbackTimeoutTimer(random.Range(0.5f, 3.0f), then);
}

void VBMockNetworkService::CollectibleDaub(std::int32_t, std::int32_t, const std::string&,
                                           Core::Action<> callback) {
  // The callback may be empty, so it is tested when the wait ends.
  CoroutineManager::StartCoroutine(COROUTINE_KEY, AfterRandomWait({this, [callback] {
                                                                     if (callback) callback();
                                                                   }}));
}

// No state is cleared here; after the wait the caller gets a fixed text.
void VBMockNetworkService::ClearGameState(Core::Action<std::string> callback) {
  CoroutineManager::StartCoroutine(COROUTINE_KEY,
                                   AfterRandomWait({this, [callback] { callback("Mocked!"); }}));
}

}  // namespace com::qorgames::videobingo
