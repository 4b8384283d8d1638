/*
 * Carries a trigger from a screen to the orchestrator. TriggerTransition starts a routine that
 * waits for the delay and then calls Trigger, which can also be called directly to skip the wait.
 * Trigger drops what the orchestrator cannot fire, and puts a trigger listed in
 * featuredProtectedTriggers through its feature check. Init has to supply the three services
 * before that.
 */
#include "plinth/orchestration/trigger_transition_proxy.h"

#include <algorithm>
#include <stdexcept>

#include "plinth/utils/scene_proxies.h"

namespace Plinth::Orchestration {

void TriggerTransitionProxy::TriggerTransitionFeatured::Describe(
    Core::TypeTable<TriggerTransitionFeatured>& type) {
  type.Field("Trigger", &TriggerTransitionFeatured::Trigger)
      .Field("FeatureName", &TriggerTransitionFeatured::FeatureName)
      .Field("IsActiveKey", &TriggerTransitionFeatured::IsActiveKey);
}

void TriggerTransitionProxy::Describe(Core::TypeTable<TriggerTransitionProxy>& type) {
  type.Base<Component>()
      .Inject(&TriggerTransitionProxy::Init)
      .Field("location", &TriggerTransitionProxy::location)
      .Field("delay", &TriggerTransitionProxy::delay)
      .Field("featuredProtectedTriggers", &TriggerTransitionProxy::featuredProtectedTriggers)
      .Method("TriggerTransition", &TriggerTransitionProxy::TriggerTransition);
}

void TriggerTransitionProxy::Init(IOrchestrator& machine, FeatureConfig::IFeatureConfigModel& features,
                                  ScreenManagement::IPopupService& popups) {
  orchestrator = machine;
  featureConfig = features;
  popupService = popups;
}

void TriggerTransitionProxy::OnCreate() {
  for (const TriggerTransitionFeatured& featured : featuredProtectedTriggers) {
    // FindFeatured returns the first match, so a repeated trigger shows by its address: with shop,
    // map, shop, the third entry finds the first one and throws.
    if (FindFeatured(featured.Trigger) != &featured) {
      throw std::invalid_argument("The trigger " + featured.Trigger + " is protected twice");
    }
  }
}

// The trigger is taken by value, as the routine outlives the call that started it.
Core::Routine TriggerTransitionProxy::TriggerAfterDelay(std::string trigger) {
  co_await Core::Seconds(delay);
  // Whether the trigger can fire is judged after the wait, by the state of that moment.
  Trigger(trigger);
}

void TriggerTransitionProxy::Trigger(const std::string& trigger) {
  // A tap that comes as the app leaves for elsewhere does nothing.
  if (!orchestrator->CanFire(trigger)) return;
  const TriggerTransitionFeatured* featured = FindFeatured(trigger);
  if (featured == nullptr ||
      Utils::RequireFeature(*featureConfig, *popupService, featured->IsActiveKey, featured->FeatureName)) {
    orchestrator->Fire(trigger, location);
  }
}

auto TriggerTransitionProxy::FindFeatured(const std::string& trigger) const
    -> const TriggerTransitionFeatured* {
  const auto found =
      std::ranges::find(featuredProtectedTriggers, trigger, &TriggerTransitionFeatured::Trigger);
  // The pointer leads into the vector and holds only while the vector is unchanged; null means
  // that the trigger is not protected.
  return found != featuredProtectedTriggers.end() ? &*found : nullptr;
}

}  // namespace Plinth::Orchestration
