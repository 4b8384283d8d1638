#include "plinth/feature_config/feature_proxies.h"

#include <stdexcept>

#include "engine/scene/node.h"

namespace Plinth::FeatureConfig {

void FeatureConfigProxy::Describe(Core::TypeTable<FeatureConfigProxy>& type) {
  type.Base<Component>()
      .Inject(&FeatureConfigProxy::Init)
      .Field("isActiveKey", &FeatureConfigProxy::isActiveKey)
      .Field("featureName", &FeatureConfigProxy::featureName);
}

bool FeatureConfigProxy::IsActive() const {
  bool isActive = false;
  featureConfig->TryGetConfigValueAsBool(isActiveKey, isActive);
  return isActive;
}

void FeatureConfigReactProxy::Check::Describe(Core::TypeTable<Check>& type) {
  type.Field("IfActive", &Check::IfActive).Field("Effect", &Check::Effect).Field("Target", &Check::Target);
}

void FeatureConfigReactProxy::Describe(Core::TypeTable<FeatureConfigReactProxy>& type) {
  type.Base<FeatureConfigProxy>().Field("checks", &FeatureConfigReactProxy::checks);
}

void FeatureConfigReactProxy::OnStart() {
  for (const Check& check : checks) {
    if (check.IfActive != IsActive()) break;
    Apply(check);
  }
}

void FeatureConfigReactProxy::Apply(const Check& check) {
  switch (check.Effect) {
    case FeatureEffect::DestroySelf:
      return GetNode().Destroy();
    case FeatureEffect::Destroy:
      return check.Target->DestroyComponent();
    case FeatureEffect::Disable:
      return check.Target->SetEnabled(false);
    case FeatureEffect::Enable:
      return check.Target->SetEnabled(true);
  }
  throw std::out_of_range("Unknown effect of a feature check.");
}

}  // namespace Plinth::FeatureConfig
