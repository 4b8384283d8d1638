/*
 * Makes the wild features known to the type registry. Components, installers and animation events
 * are added by type, while sequence tasks and a condition are added under text names. Those names
 * are independent of the class names, so renaming a class leaves them as they are.
 */
#include "slots/wilds/register.h"

#include "slots/sequences/registry.h"
#include "slots/wilds/expanding_wilds.h"
#include "slots/wilds/game_value_condition.h"
#include "slots/wilds/sliding_wilds.h"
#include "slots/wilds/sticky_wilds.h"

namespace Qor::Slots {

void RegisterWilds(Core::TypeRegistry& registry) {
  using namespace GameFeatures::ExpandingWild;
  using namespace GameFeatures::SlidingWild;
  using namespace GameFeatures::StickyWilds;
  registry.Add<ExpandingWildView, ExpandingWildInstaller, ExpandingWildAnimationEvent,
               ExpandingWildFadeOutCompleteAnimationEvent, SlidingWildView, SlidingWildInstaller>();

  // The declared parameter corresponds to expandAll, the first argument of the task's constructor,
  // so the two must keep the same type and place.
  RFKTask<ExpandWildsTask>(registry, "ExpandWilds", {RFKParameter<bool>("Expand all wilds")}).Description =
      "If boolean parameter is false then only wilds that part of the wins will be expanded.Otherwise all "
      "visible wilds will be expanded.";
  RFKTask<ClearExpandedWildsTask>(registry, "ClearExpandedWilds");
  RFKTask<SlideAllWildsTask>(registry, "SlideAllWilds");
  RFKTask<StickAllPresentWildsTask>(registry, "StickAllPresentWilds");
  RFKTask<HideStickyWildsIfWildUnderneathTask>(registry, "HideStickyWildsIfWildUnderneath");
  RFKTask<ShowAllStickyWildsTask>(registry, "ShowAllStickyWilds");
  RFKTask<RemoveStickyWildsTask>(registry, "RemoveStickyWilds");
  // Likewise, "name" corresponds to paramName, the key that the condition looks up.
  RFKCondition<GameFeatures::General::HasGameSpecificValueCondition>(registry, "HasGameSpecificValue",
                                                                     {RFKParameter<std::string>("name")});
}

}  // namespace Qor::Slots
