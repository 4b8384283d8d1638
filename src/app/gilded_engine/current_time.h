// A UTC clock taken from the backend's signed current time, which falls back on the device's clock whenever
// no verified time is at hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/routine.h"
#include "core/value.h"
#include "engine/net/web_request.h"
#include "engine/scene/component.h"

namespace Weft::SDK {
struct WeftEnvironment;
}

namespace Qor::Modules::GildedEngine {

// Verifies JSON that carries an RSA signature (RSASSA-PKCS1-v1_5 with SHA-1) against a key in the XML
// Signature RSAKeyValue form.
struct Signature {
  // The backend's key. Not built in: the environment's setting gives it.
  static const std::string& PUBLIC_KEY();
  static void SetPublicKey(std::string keyXml);

  // An envelope whose member `dataName` holds the signed text, and `signatureName` its Base64 signature; the
  // text is parsed as JSON and given as a number, or `failedValue`.
  static double LegacyVerify(const std::string& json, double failedValue,
                             const std::string& signatureName = "signature",
                             const std::string& dataName = "data");
  static double LegacyVerify(const std::string& json, double failedValue, std::string& outSignature,
                             const std::string& signatureName, const std::string& dataName);
  // A whole JSON text against a signature given apart.
  static std::optional<Core::Value> Verify(const std::string& json, const std::string& signature,
                                           const std::string& publicKeyXml);
  static std::optional<Core::Value> VerifyInternal(const std::string& json, const std::string& signature,
                                                   const std::string& publicKeyXml);
  // Undoes the rotation of printable characters that scrambled texts are written with.
  static std::optional<std::string> DecompressData(const std::optional<std::string>& compressedData);
  // x brought into [minInclusive, maxExclusive).
  static std::int32_t Wrap(std::int32_t x, std::int32_t minInclusive, std::int32_t maxExclusive);
};

class CurrentTime final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CurrentTime>& type);
  void Init(const Weft::SDK::WeftEnvironment& environment);

  static void Sync(float delay);
  static Core::DateTime Now();
  static bool IsSynched();
  // Whole seconds, and milliseconds, since 0001-01-01 UTC.
  static std::int64_t CurrentSecond();
  static std::int64_t CurrentMillisecond();

  const std::string& url() const { return devUrl; }
  // Ends in the first frame in which a synchronisation has been started and none runs.
  Core::Handle WaitForSync();

  std::string devUrl;
  std::string prodUrl;
  float timeOut = 15;
  double timeDiffInSec = 0;
  bool syncInProgress = false;
  bool isSynched = false;
  bool isFirstTime = true;
  bool everStartedSync = false;

 private:
  static CurrentTime* Live();
  void OnCreate() override;
  void OnStart() override { Sync(0); }
  void OnDestroy() override;
  Core::Routine Synchronise(float delay);

  Core::Own<Engine::WebRequest> request;
};

}  // namespace Qor::Modules::GildedEngine
