/*
 * Keeps an offset between the app's running time and Unix time, and answers time queries from it.
 * Sync finds the live component and starts Synchronise, which requests the time, verifies its
 * signature through Signature and stores the new offset. Now adds the running time to that offset,
 * or reads the device's clock when no live component exists. The static methods share the
 * instance, the key and the warning counters through one state record of the current runtime. Init
 * has to supply the address and key before a synchronisation can verify anything.
 */
#include "app/gilded_engine/current_time.h"

#include "core/crypto.h"
#include "core/json.h"
#include "core/runtime.h"
#include "engine/net/network.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "weft/environment.h"

namespace Qor::Modules::GildedEngine {
namespace {

constexpr char kTimePath[] = "facebook/rest/api/liveOps/currenttime";
constexpr std::int32_t kNowInstFailMaxWarnCount = 30;
// A tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Kept in the runtime instead of in static variables, so the instance, the key and the counters
// belong to the runtime that is current.
struct ClockState {
  Core::Ref<CurrentTime> inst;
  bool warnedSyncInstFail = false;
  std::int32_t warnedNowInstFail = 0;
  std::string publicKey;
};

ClockState& State() {
  return Core::Runtime::Current().Local<ClockState>();
}

// Real seconds since the app started.
double TimeNow() {
  return Core::RealTime();
}

// Finds the first such element by plain text search, so an opening tag with attributes does not
// match. A missing or misordered tag gives an empty string. For <Exponent>AQAB</Exponent> the
// closing tag is at 14 and the opening one is 10 long, which leaves the 4 characters AQAB.
std::string Element(const std::string& xml, const std::string& name) {
  const std::string open = "<" + name + ">";
  const std::size_t start = xml.find(open);
  const std::size_t end = xml.find("</" + name + ">");
  if (start == std::string::npos || end == std::string::npos || end < start) return {};
  return xml.substr(start + open.size(), end - start - open.size());
}

// Modulus, exponent and signature must all decode from Base64 before the RSA check runs. A key
// text without a modulus fails here, so no signature passes while no key is set.
bool Verified(const std::string& data, const std::string& signature64, const std::string& keyXml) {
  const std::optional<std::string> modulus = Core::TryFromBase64(Element(keyXml, "Modulus"));
  const std::optional<std::string> exponent = Core::TryFromBase64(Element(keyXml, "Exponent"));
  const std::optional<std::string> signature = Core::TryFromBase64(signature64);
  if (!modulus || !exponent || !signature || modulus->empty()) return false;
  return Core::RsaVerify(Core::HashAlgorithm::Sha1, *modulus, *exponent, data, *signature);
}

}  // namespace

// Gives a reference into the shared state, so a later SetPublicKey changes what it reads.
const std::string& Signature::PUBLIC_KEY() {
  return State().publicKey;
}

void Signature::SetPublicKey(std::string keyXml) {
  State().publicKey = std::move(keyXml);
}

double Signature::LegacyVerify(const std::string& json, double failedValue, const std::string& signatureName,
                               const std::string& dataName) {
  std::string signature;
  return LegacyVerify(json, failedValue, signature, signatureName, dataName);
}

// The signature covers the text of the data member exactly as it stands, so that text is verified
// before it is parsed. The caller should choose a failedValue that no real answer can have,
// because it is the sole sign of failure.
double Signature::LegacyVerify(const std::string& json, double failedValue, std::string& outSignature,
                               const std::string& signatureName, const std::string& dataName) {
  outSignature.clear();
  const std::optional<Core::Value> envelope = Core::TryParseJson(json);
  const bool wellFormed = envelope && envelope->IsMap() && (*envelope)[signatureName].TryText() &&
                          (*envelope)[dataName].TryText();
  if (!wellFormed) {
    Core::LogError("Invalid data");
    return failedValue;
  }
  const std::string data = *(*envelope)[dataName].TryText();
  const std::string signature = *(*envelope)[signatureName].TryText();
  if (!Verified(data, signature, PUBLIC_KEY())) return failedValue;
  // Set as soon as the signature passes. If the signed text then turns out not to be a number, the
  // caller gets failedValue together with a filled outSignature.
  outSignature = signature;
  const std::optional<Core::Value> parsed = Core::TryParseJson(data);
  // A number without a decimal point reads as an integer; either serves.
  if (!parsed || !parsed->IsNumber()) return failedValue;
  return parsed->ToDouble();
}

std::optional<Core::Value> Signature::Verify(const std::string& json, const std::string& signature,
                                             const std::string& publicKeyXml) {
  return VerifyInternal(json, signature, publicKeyXml);
}

// Malformed JSON is logged, while an empty signature or key and a failed check give nothing
// without a log entry. The check runs on the raw text, not on the parsed value, so even a changed
// space makes it fail.
std::optional<Core::Value> Signature::VerifyInternal(const std::string& json, const std::string& signature,
                                                     const std::string& publicKeyXml) {
  std::optional<Core::Value> parsed = Core::TryParseJson(json);
  if (!parsed) {
    Core::LogError("Invalid data");
    return std::nullopt;
  }
  if (signature.empty() || publicKeyXml.empty()) return std::nullopt;
  if (!Verified(json, signature, publicKeyXml)) return std::nullopt;
  return parsed;
}

// Turns each printable character, codes 32 to 126, back by the text's length plus its index,
// modulo 95. The one-character text B has a shift of 1: 66 - 32 - 1 is 33, which gives 65, an A. A
// space there gives -1, which Wrap brings to 94, a tilde. Other bytes stay as they are but still
// count towards length and index.
std::optional<std::string> Signature::DecompressData(const std::optional<std::string>& compressedData) {
  if (!compressedData) return std::nullopt;
  std::string text = *compressedData;
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < length; ++i) {
    const auto code = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if (code < 32 || code > 126) continue;
    text[static_cast<std::size_t>(i)] = static_cast<char>(32 + Wrap(code - 32 - (length + i) % 95, 0, 95));
  }
  return text;
}

std::int32_t Signature::Wrap(std::int32_t x, std::int32_t minInclusive, std::int32_t maxExclusive) {
  const std::int32_t range = maxExclusive - minInclusive;
  if (range <= 0 || (x >= minInclusive && x < maxExclusive)) return x;
  std::int32_t wrapped = (x - minInclusive) % range;
  // The remainder of a negative number is negative or zero in C++, so it is lifted into the range:
  // -1 in a range of 95 becomes 94.
  if (wrapped < 0) wrapped += range;
  return wrapped + minInclusive;
}

void CurrentTime::Describe(Core::TypeTable<CurrentTime>& type) {
  type.Base<Engine::Component>()
      .Inject(&CurrentTime::Init)
      .Field("devUrl", &CurrentTime::devUrl)
      .Field("prodUrl", &CurrentTime::prodUrl)
      .Field("timeOut", &CurrentTime::timeOut);
}

// The backend's own address and key stand in for fixed hosts and a built-in key.
void CurrentTime::Init(const Weft::SDK::WeftEnvironment& environment) {
  // Addresses set on the component win over the environment's. devUrl must be filled first, since
  // prodUrl copies it.
  if (devUrl.empty()) devUrl = environment.endPoint + kTimePath;
  if (prodUrl.empty()) prodUrl = devUrl;
  if (!environment.timeKey.empty()) Signature::SetPublicKey(environment.timeKey);
}

// Gives null for an instance that has lost its node or whose node is being destroyed, so the
// static methods do not use a dying component.
CurrentTime* CurrentTime::Live() {
  CurrentTime* live = State().inst.Get();
  return live != nullptr && live->HasNode() && !live->GetNode().IsBeingDestroyed() ? live : nullptr;
}

void CurrentTime::OnCreate() {
  State().inst = this;
}

void CurrentTime::OnDestroy() {
  // A newer instance may have registered itself already; clearing without this test would drop it.
  if (State().inst.Get() == this) State().inst.Reset();
}

void CurrentTime::Sync(float delay) {
  CurrentTime* live = Live();
  if (live == nullptr) {
    // The search includes inactive objects, and what it finds is kept for later calls.
    if (auto* found = Engine::Scene::Current().Find<CurrentTime>(Engine::Inactive::Include)) {
      State().inst = found;
      live = found;
    }
  }
  if (live == nullptr) {
    // The exchange sets the flag and gives its old value, so the error is logged once.
    if (!std::exchange(State().warnedSyncInstFail, true))
      Core::LogError("CurrentTime.Sync failed because no CurrentTime object exists");
    return;
  }
  if (live->syncInProgress) return;
  live->StartRoutine(live->Synchronise(delay));
}

Core::Routine CurrentTime::Synchronise(float delay) {
  if (syncInProgress) co_return;
  // Before the first answer the offset comes from the device's clock. Without it, Now would count
  // from 1970 while the request runs.
  if (isFirstTime) {
    const double deviceSeconds = (Core::UtcNow() - Core::DateTime::UnixEpoch()).TotalSeconds();
    timeDiffInSec = deviceSeconds - TimeNow();
  }
  // Set before the first wait, so that a further Sync returns early instead of starting a second
  // request.
  syncInProgress = true;
  everStartedSync = true;
  isSynched = false;
  if (delay > 0) co_await Core::NextFrame();
  bool timedOut = false;
  try {
    const std::int64_t deviceTicks = Core::UtcNow().ToLocalTime().Ticks();
    request = Core::Make<Engine::WebRequest>("GET", devUrl + "?" + std::to_string(deviceTicks));
    request->Send();
  } catch (const std::exception&) {
    // A request that cannot be made or sent is dropped, and the routine goes on to its end. If the
    // exception escaped, syncInProgress would stay set and block later synchronisations.
    request.Reset();
  }
  if (request) {
    const double sent = Core::Time().seconds;
    while (!request->IsDone()) {
      if (Core::Time().seconds - sent > timeOut) {
        timedOut = true;
        // Leaves the loop with the request unfinished; timedOut keeps its response from being
        // read.
        break;
      }
      co_await Core::NextFrame();
    }
    if (!timedOut && request->Succeeded()) {
      // Zero is the failure value, so an unverified or unreadable answer leaves the offset
      // untouched.
      const double serverTime = Signature::LegacyVerify(request->ResponseBody(), 0, "signature", "time");
      if (serverTime != 0) {
        // If the server says 1,000,000 when the app has run 50 seconds, the offset is 999,950; ten
        // seconds later Now gives 999,950 + 60, which is 1,000,010.
        timeDiffInSec = serverTime - TimeNow();
        isSynched = true;
      }
    }
  }
  // As it has always done, a failed check trusts the device's time while the device is online.
  if (!isSynched && Engine::Network::Current().IsReachable()) isSynched = true;
  // Cleared after a failed run too, so later runs keep the last offset instead of taking the
  // device's again.
  isFirstTime = false;
  syncInProgress = false;
}

Core::DateTime CurrentTime::Now() {
  if (CurrentTime* live = Live()) {
    return Core::DateTime::UnixEpoch().WithKind(Core::DateTimeKind::Utc) +
           Core::TimeSpan::FromSeconds(live->timeDiffInSec + TimeNow());
  }
  // The counter limits this to the first 30 calls, as Now may be called very often.
  if (State().warnedNowInstFail++ < kNowInstFailMaxWarnCount)
    Core::LogWarning("CurrentTime doesn't exist! using device time...");
  return Core::UtcNow();
}

bool CurrentTime::IsSynched() {
  CurrentTime* live = Live();
  return live != nullptr && live->isSynched;
}

// Division drops the fraction: 25,000,000 ticks are 2 seconds here and 2,500 in
// CurrentMillisecond.
std::int64_t CurrentTime::CurrentSecond() {
  return Now().Ticks() / kTicksPerSecond;
}

std::int64_t CurrentTime::CurrentMillisecond() {
  return Now().Ticks() / 10'000;
}

// Waiting also on everStartedSync keeps it from ending before the first run has begun. It ends
// after a failed run as well, so the caller must ask IsSynched for the outcome.
Core::Handle CurrentTime::WaitForSync() {
  // The instance is passed as a parameter because a coroutine copies its parameters into its
  // frame. A capture would live in the lambda object, which is gone once this statement ends.
  return StartRoutine([](CurrentTime* self) -> Core::Routine {
    co_await Core::Until([self] { return self->everStartedSync && !self->syncInProgress; });
  }(this));
}

}  // namespace Qor::Modules::GildedEngine
