#pragma once

#include <string>
#include <string_view>

#include "core/ordered_map.h"
#include "core/type_table.h"

namespace Weft::SDK {

// Where a backend is, and the credentials that sign requests to it. The secrets must never be logged.
struct WeftEnvironment {
  static void Describe(Core::TypeTable<WeftEnvironment>& type);

  // A backend on the developer's own machine, without secrets.
  static WeftEnvironment Integration();

  std::string region;
  std::string stage;
  std::string endPoint;
  std::string appId;
  std::string appSecret;
  std::string userSecret;
  std::string masterSecret;
  // The public key that signs the backend's current time, as an XML Signature RSAKeyValue.
  std::string timeKey;
  // Its private key, which only the backend holds: PKCS #8 in Base64.
  std::string timeSigningKey;
};

// A table of environments by name.
struct WeftFeatureEnvironments {
  static constexpr std::string_view Environment = "production";

  static void Describe(Core::TypeTable<WeftFeatureEnvironments>& type);

  static WeftFeatureEnvironments DefaultValue();
  // The built-in table's entry for `Environment`, or else the integration default.
  static SDK::WeftEnvironment WeftEnvironment();

  Core::OrderedMap<std::string, SDK::WeftEnvironment> environments;
};

}  // namespace Weft::SDK
