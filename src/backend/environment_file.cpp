#include "backend/environment_file.h"

#include <fmt/core.h>

#include <array>

#include "core/crypto.h"
#include "core/json.h"
#include "engine/device/files.h"

namespace Backend {
namespace {

using Weft::SDK::WeftEnvironment;

constexpr std::size_t kSecretBytes = 32;

struct EnvironmentField {
  const char* name;
  std::string WeftEnvironment::* member;
};

constexpr std::array<EnvironmentField, 7> kPublishedFields{{{"region", &WeftEnvironment::region},
                                                            {"stage", &WeftEnvironment::stage},
                                                            {"endPoint", &WeftEnvironment::endPoint},
                                                            {"appId", &WeftEnvironment::appId},
                                                            {"appSecret", &WeftEnvironment::appSecret},
                                                            {"userSecret", &WeftEnvironment::userSecret},
                                                            {"timeKey", &WeftEnvironment::timeKey}}};

constexpr std::array<EnvironmentField, 3> kSecretFields{{{"appSecret", &WeftEnvironment::appSecret},
                                                         {"userSecret", &WeftEnvironment::userSecret},
                                                         {"masterSecret", &WeftEnvironment::masterSecret}}};

Core::Value ReadJsonMap(const std::filesystem::path& file) {
  const Core::Value json = Core::TryParseJson(Engine::ReadFile(file).value_or("")).value_or(Core::Value());
  return json.IsMap() ? json : Core::Value::Map();
}

}  // namespace

// Nothing stored depends on the secrets, so one that is lost is simply made anew.
WeftEnvironment LocalEnvironment(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / "secrets.json";
  const Core::Value stored = ReadJsonMap(file);
  WeftEnvironment environment{.region = "local", .stage = "local", .appId = "brightwell-hall"};
  Core::Value secrets;
  for (const auto& [name, member] : kSecretFields) {
    environment.*member = stored[name].TryText().value_or("");
    if ((environment.*member).empty())
      environment.*member = Core::ToHex(Core::SecureRandomBytes(kSecretBytes));
    secrets.Set(name, environment.*member);
  }
  // The key pair that signs the current time.
  environment.timeSigningKey = stored["timeSigningKey"].TryText().value_or("");
  environment.timeKey = stored["timeKey"].TryText().value_or("");
  if (environment.timeSigningKey.empty() || environment.timeKey.empty()) {
    const Core::RsaKey key = Core::GenerateRsaKey(1024);
    environment.timeSigningKey = Core::ToBase64(key.privateKey);
    environment.timeKey =
        fmt::format("<RSAKeyValue><Modulus>{}</Modulus><Exponent>{}</Exponent></RSAKeyValue>",
                    Core::ToBase64(key.modulus), Core::ToBase64(key.exponent));
  }
  secrets.Set("timeSigningKey", environment.timeSigningKey);
  secrets.Set("timeKey", environment.timeKey);
  if (secrets != stored) Engine::WriteFileAtomically(file, Core::ToJson(secrets, Core::JsonStyle::Indented));
  return environment;
}

void WriteEnvironmentFile(const std::filesystem::path& file, const WeftEnvironment& environment) {
  Core::Value json;
  for (const auto& [name, member] : kPublishedFields) json.Set(name, environment.*member);
  Engine::WriteFileAtomically(file, Core::ToJson(json, Core::JsonStyle::Indented) + "\n");
}

WeftEnvironment ReadEnvironmentFile(const std::filesystem::path& file) {
  const Core::Value json = ReadJsonMap(file);
  WeftEnvironment environment;
  for (const auto& [name, member] : kPublishedFields) {
    environment.*member = json[name].TryText().value_or("");
    if ((environment.*member).empty()) {
      throw std::runtime_error(
          fmt::format("{} is no environment file: it has no \"{}\".", file.string(), name));
    }
  }
  return environment;
}

}  // namespace Backend
