#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/screens/popup_service.h"

namespace Plinth::Orchestration {

// Lets a screen's buttons fire triggers of the app's state machine.
class TriggerTransitionProxy final : public Engine::Component {
 public:
  // A trigger that is fired only while a feature switch is on.
  struct TriggerTransitionFeatured {
    static void Describe(Core::TypeTable<TriggerTransitionFeatured>& type);

    std::string Trigger;
    // The title of the dialog that shows otherwise.
    std::string FeatureName;
    std::string IsActiveKey;
  };

  static void Describe(Core::TypeTable<TriggerTransitionProxy>& type);
  void Init(IOrchestrator& machine, FeatureConfig::IFeatureConfigModel& features,
            ScreenManagement::IPopupService& popups);

  // Fires after the delay.
  void TriggerTransition(const std::string& trigger) { StartRoutine(TriggerAfterDelay(trigger)); }
  void Trigger(const std::string& trigger);

  std::string location;
  float delay = 0;
  std::vector<TriggerTransitionFeatured> featuredProtectedTriggers;

 private:
  void OnCreate() override;
  Core::Routine TriggerAfterDelay(std::string trigger);
  const TriggerTransitionFeatured* FindFeatured(const std::string& trigger) const;

  Core::Ref<IOrchestrator> orchestrator;
  Core::Ref<FeatureConfig::IFeatureConfigModel> featureConfig;
  Core::Ref<ScreenManagement::IPopupService> popupService;
};

}  // namespace Plinth::Orchestration
