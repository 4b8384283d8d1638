#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "plinth/feature_config/feature.h"

namespace Plinth::FeatureConfig {

// A feature switch for content.
class FeatureConfigProxy : public Engine::Component, public virtual IFeatureModel {
 public:
  static void Describe(Core::TypeTable<FeatureConfigProxy>& type);

  void Init(IFeatureConfigModel& model) { featureConfig = &model; }

  std::string FeatureName() const override { return featureName; }
  bool IsActive() const override;

  std::string isActiveKey;
  std::string featureName;

 private:
  Core::Ref<IFeatureConfigModel> featureConfig;
};

CORE_ENUM(FeatureEffect, DestroySelf, Destroy, Disable, Enable);

// At its start, applies its checks in order up to the first one that does not match the switch.
class FeatureConfigReactProxy final : public FeatureConfigProxy {
 public:
  struct Check {
    static void Describe(Core::TypeTable<Check>& type);

    bool IfActive = false;
    FeatureEffect Effect = FeatureEffect::DestroySelf;
    Core::Ref<Engine::Component> Target;
  };

  static void Describe(Core::TypeTable<FeatureConfigReactProxy>& type);

  std::vector<Check> checks;

 private:
  void OnStart() override;
  void Apply(const Check& check);
};

}  // namespace Plinth::FeatureConfig
