#pragma once

#include <string>
#include <utility>

#include "plinth/feature_config/feature_config_model.h"
#include "plinth/orchestration/task.h"

namespace Plinth::FeatureConfig {

// A feature's switch. Derive an interface from it virtually, so that a Feature can implement that interface.
class IFeatureModel {
 public:
  virtual ~IFeatureModel() = default;

  virtual std::string FeatureName() const = 0;
  virtual bool IsActive() const = 0;
};

// The base of a service that one boolean key switches on. The key is read anew each time.
class Feature : public Core::Object, public virtual IFeatureModel {
 public:
  static void Describe(Core::TypeTable<Feature>& type) { type.Inject(&Feature::Init); }

  void Init(IFeatureConfigModel& model) { switches = &model; }

  std::string FeatureName() const override { return featureName; }
  bool IsActive() const override {
    bool isActive = false;
    switches->TryGetConfigValueAsBool(IsActiveKey, isActive);
    return isActive;
  }

 protected:
  explicit Feature(std::string isActiveKey = "", std::string featureName = "")
      : IsActiveKey(std::move(isActiveKey)), featureName(std::move(featureName)) {}

  IFeatureConfigModel& FeatureConfigs() const { return *switches; }

  std::string IsActiveKey;

 private:
  std::string featureName;
  Core::Ref<IFeatureConfigModel> switches;
};

// A task that completes at once while its feature is switched off.
template <class T>
class FeatureTask : public Orchestration::TimedAbstractTask {
 public:
  static void Describe(Core::TypeTable<FeatureTask>& type) {
    type.template Base<TimedAbstractTask>().Inject(&FeatureTask::InitFeature);
  }

  T& GetFeatureModel() const { return *feature; }

  void Execute() override {
    TimedAbstractTask::Execute();
    if (feature->IsActive()) {
      ExecuteIfActive();
    } else {
      Complete();
    }
  }

 protected:
  virtual void ExecuteIfActive() = 0;

 private:
  void InitFeature(T& model) { feature = &model; }

  T* feature = nullptr;
};

}  // namespace Plinth::FeatureConfig
