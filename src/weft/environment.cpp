#include "weft/environment.h"

#include "core/json_mapping.h"
#include "weft/client.h"
#include "weft/json/json_attributes.h"

namespace Weft::SDK {
namespace {

constexpr std::string_view kBuiltInEnvironments = "{\"environments\":{}}";

}  // namespace

void WeftEnvironment::Describe(Core::TypeTable<WeftEnvironment>& type) {
  type.Attribute(Utils::Json::JsonSerializationAttribute())
      .Field("region", &WeftEnvironment::region)
      .Field("stage", &WeftEnvironment::stage)
      .Field("endPoint", &WeftEnvironment::endPoint)
      .Field("appId", &WeftEnvironment::appId)
      .Field("appSecret", &WeftEnvironment::appSecret)
      .Field("userSecret", &WeftEnvironment::userSecret)
      .Field("masterSecret", &WeftEnvironment::masterSecret)
      .Field("timeKey", &WeftEnvironment::timeKey);
}

WeftEnvironment WeftEnvironment::Integration() {
  return {.region = "us-east-1",
          .stage = "integration",
          .endPoint = kDevelopmentEndPoint,
          .appId = "brightwell-hall"};
}

void WeftFeatureEnvironments::Describe(Core::TypeTable<WeftFeatureEnvironments>& type) {
  type.Attribute(Utils::Json::JsonSerializationAttribute())
      .Field("environments", &WeftFeatureEnvironments::environments);
}

WeftFeatureEnvironments WeftFeatureEnvironments::DefaultValue() {
  return {.environments = {{"integration", SDK::WeftEnvironment::Integration()}}};
}

WeftEnvironment WeftFeatureEnvironments::WeftEnvironment() {
  const auto builtIn = Core::FromJson<WeftFeatureEnvironments>(kBuiltInEnvironments);
  if (builtIn.environments.contains(Environment)) return builtIn.environments.at(Environment);
  return DefaultValue().environments.at("integration");
}

}  // namespace Weft::SDK
